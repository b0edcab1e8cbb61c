// y: standard input to standard output, then the named files after it, as
// cat writes them.
#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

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
    bool written = rt::fcopy(in.get(), out.get()) == 0;
    // All of standard input reaches handle 1 before the first named file.
    if (!written || rt::fflush(out.get()) < 0) {
        errorline({"y : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    if (argc < 2)
        return rt::fclose(out) < 0 ? -1 : 0;
    // cat opens and closes handle 1 for itself; this stream holds nothing
    // more, so its close has nothing left to report.
    int status = cmd::cat(argc, argv);
    rt::fclose(out);
    return status;
}

} // namespace

int y(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return ycopy(argc, argv); });
}

} // namespace shell::cmd
