// tee: standard input to standard output and, at the same time, into one
// file.
#include <string>

#include "base/interrupt.h"
#include "commands/builtins.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// One of tee's two outputs; one that fails is reported once and dropped,
// and the copy goes on into the other.
struct Output {
    rt::StreamPtr stream;
    const char* name;
    bool failed = false;

    void put(const std::string& text) {
        if (stream && !failed && rt::fputs(text, stream.get()) < 0)
            fail();
    }
    void close() {
        if (stream && rt::fclose(stream) < 0 && !failed)
            fail();
    }
    void fail() {
        failed = true;
        rt::eprintf("tee : can't write %s\n", name);
    }
    bool open() const { return stream && !failed; }
};

int teecopy(int argc, char** argv) {
    // Only the first operand names the file; without one the name is empty.
    const char* name = argc > 1 ? argv[1] : "";
    Output file{rt::fopen(name, "w"), name};
    if (!file.stream)
        rt::eprintf("can't open %s\n", name);
    rt::StreamPtr in = rt::fdopen(0, "r");
    if (!in) {
        rt::eprintf("can't open stdin\n");
        return -1;
    }
    Output out{rt::fdopen(1, "w"), "stdout"};
    if (!out.stream) {
        rt::eprintf("can't open stdout\n");
        return -1;
    }
    std::string text;
    while (out.open() || file.open()) {
        text.clear();
        if (rt::fread(text, rt::kStreamBuffer, in.get()) == 0)
            break;
        out.put(text);
        file.put(text);
    }
    in.reset();
    out.close();
    file.close();
    return out.failed || file.failed ? -1 : 0;
}

} // namespace

int tee(int argc, char** argv) {
    return interruptible("Interrupted\r\n", [&] { return teecopy(argc, argv); });
}

} // namespace shell::cmd
