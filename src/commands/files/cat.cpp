// cat: the named files one after another, or standard input, to standard
// output as text.
#include "base/interrupt.h"
#include "commands/builtins.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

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
        written = rt::fcopy(in.get(), out.get()) == 0;
    }
    for (int i = 1; i < argc && written; ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            rt::eprintf("can't open %s\n", argv[i]);
            continue;
        }
        written = rt::fcopy(in.get(), out.get()) == 0;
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
