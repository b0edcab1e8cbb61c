// cd and chdir: DOS change directory on the path as typed. A path with a
// drive changes that drive's directory, not the current drive.
#include "core/builtins.h"
#include "core/util.h"

namespace shell::cmd {

int cd(int argc, char** argv) {
    if (argc < 2) {
        writes(2, "usage : cd newdir\r\n");
        return 0;
    }
    return doscall("chdir", argv[1], 0x3B);
}

} // namespace shell::cmd
