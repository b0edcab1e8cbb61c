// cat: the named files one after another, or standard input, to standard
// output as text.
#include <string>
#include <string_view>

#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/files/filters.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kCat = "cat";

int catfiles(int argc, char** argv) {
    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        rt::perror(std::string("cat : ").append(msg::kCantOpenStdout));
        return -1;
    }
    const Outputs outputs(1);
    bool written = true, whole = true; // whole: every input was shown
    if (argc < 2) {
        rt::StreamPtr in = rt::fdopen(0, "r");
        if (!in) {
            rt::perror("cat : Can't open stdin");
            return -1;
        }
        if (outputs.refuse(kCat, 0, msg::kStdin))
            whole = false;
        else
            written = copyinput(kCat, in.get(), out.get(), msg::kStdin, whole);
    }
    for (int i = 1; i < argc && written; ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            errorline({msg::kCantOpen, argv[i]});
            whole = false;
        } else if (outputs.refuse(kCat, rt::fileno(in.get()), argv[i])) {
            whole = false;
        } else {
            written = copyinput(kCat, in.get(), out.get(), argv[i], whole);
        }
    }
    if (rt::fclose(out) < 0 || !written) {
        errorline({"cat : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    return whole ? 0 : -1;
}

} // namespace

int cat(int argc, char** argv) {
    return interruptible("Interrupt received\n", [&] { return catfiles(argc, argv); });
}

} // namespace shell::cmd
