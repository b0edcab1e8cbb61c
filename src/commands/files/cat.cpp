// cat: the named files one after another, or standard input, to standard
// output as text.
#include <string>

#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

int catfiles(int argc, char** argv) {
    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        rt::perror(std::string("cat : ").append(msg::kCantOpenStdout));
        return -1;
    }
    bool written = true;
    if (argc < 2) {
        rt::StreamPtr in = rt::fdopen(0, "r");
        if (!in) {
            rt::perror("cat : Can't open stdin");
            return -1;
        }
        written = rt::fcopy(in.get(), out.get()) == 0;
    }
    for (int i = 1; i < argc && written; ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            errorline({msg::kCantOpen, argv[i]});
            continue;
        }
        written = rt::fcopy(in.get(), out.get()) == 0;
    }
    if (rt::fclose(out) < 0 || !written) {
        errorline({"cat : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    return 0;
}

} // namespace

int cat(int argc, char** argv) {
    return interruptible("Interrupt received\n", [&] { return catfiles(argc, argv); });
}

} // namespace shell::cmd
