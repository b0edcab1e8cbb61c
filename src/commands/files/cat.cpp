// cat: the named files one after another, or standard input, to standard
// output as text.
#include <string>

#include "core/builtins.h"
#include "core/interruptible.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// How much text goes from the input to the output in one step. The pieces
// join up again on the output, so a line of any length passes whole.
constexpr std::size_t kPiece = rt::kStreamBuffer;

// Copies in to out to the end of the input; false when out failed.
bool copy(rt::Stream* in, rt::Stream* out) {
    std::string text;
    for (;;) {
        text.clear();
        if (rt::fread(text, kPiece, in) == 0)
            return true;
        if (rt::fputs(text, out) < 0)
            return false;
    }
}

int catfiles(int argc, char** argv) {
    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        rt::perror("cat : Can't open stdout");
        return -1;
    }
    bool written = true;
    if (argc < 2) {
        rt::StreamPtr in = rt::fdopen(0, "r");
        if (!in) {
            rt::perror("cat : Can't open stdin");
            return -1;
        }
        written = copy(in.get(), out.get());
    }
    for (int i = 1; i < argc && written; ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            rt::eprintf("can't open %s\n", argv[i]);
            continue;
        }
        written = copy(in.get(), out.get());
    }
    if (rt::fclose(out) < 0 || !written) {
        rt::eprintf("cat : can't write stdout\n");
        return -1;
    }
    return 0;
}

} // namespace

int cat(int argc, char** argv) {
    return interruptible("Interrupt received\n", [&] { return catfiles(argc, argv); });
}

} // namespace shell::cmd
