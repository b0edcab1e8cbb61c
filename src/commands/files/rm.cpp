// rm, del, era and erase: each named file deleted in turn, after a
// question answered from standard input with -q.
#include <string_view>

#include "base/output.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// One character from standard input, echoed, then a new line.
bool confirmed(const char* file) {
    rt::eprintf("delete %s? (y or n) : ", file);
    int c = dos::keyin(true);
    writebytes(2, "\r\n");
    return c == 'y' || c == 'Y';
}

} // namespace

int rm(int argc, char** argv) {
    int first = 1;
    bool query = false;
    if (argc > 1 && argv[1][0] == '-' && (argv[1][1] == 'q' || argv[1][1] == 'Q')) {
        query = true;
        first = 2;
    }
    int status = 0;
    for (int i = first; i < argc; ++i) {
        if (query && !confirmed(argv[i])) {
            status = -1; // the file is still there
            continue;
        }
        if (dos::remove(argv[i]) != 0) {
            rt::perror("rm");
            status = -1;
        }
    }
    return status;
}

} // namespace shell::cmd
