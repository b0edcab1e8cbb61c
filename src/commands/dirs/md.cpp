// md and mkdir: DOS make directory on the path as typed.
#include "core/builtins.h"
#include "core/util.h"

namespace shell::cmd {

int md(int argc, char** argv) {
    if (argc < 2) {
        writes(2, "usage : md newdir\r\n");
        return 0;
    }
    return doscall("mkdir", argv[1], 0x39);
}

} // namespace shell::cmd
