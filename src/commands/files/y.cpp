// y: standard input to standard output, then the named files after it, as
// cat writes them.
#include <string_view>

#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/files/filters.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kY = "y";

int ycopy(int argc, char** argv) {
    rt::StreamPtr in = rt::fdopen(0, "r");
    if (!in) {
        errorline({msg::kCantOpen, msg::kStdin});
        return -1;
    }
    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        errorline({msg::kCantOpen, msg::kStdout});
        return -1;
    }
    bool whole = true, written = true; // whole: standard input was all shown
    if (Outputs(1).refuse(kY, 0, msg::kStdin)) {
        whole = false;
    } else {
        written = copyinput(kY, in.get(), out.get(), msg::kStdin, whole);
    }
    // All of standard input reaches handle 1 before the first named file.
    if (!written || rt::fflush(out.get()) < 0) {
        errorline({"y : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    int status = 0;
    if (argc < 2) {
        status = rt::fclose(out);
    } else {
        // cat opens and closes handle 1 for itself; this stream holds
        // nothing more, so its close has nothing left to report.
        status = cmd::cat(argc, argv);
        rt::fclose(out);
    }
    return whole && status == 0 ? 0 : -1;
}

} // namespace

int y(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return ycopy(argc, argv); });
}

} // namespace shell::cmd
