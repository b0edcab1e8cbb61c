// md and mkdir: DOS make directory on the path as typed.
#include "commands/builtins.h"
#include "commands/dirs/pathcmd.h"

namespace shell::cmd {

int md(int argc, char** argv) {
    return pathcommand(argc, argv, "usage : md newdir\r\n", "mkdir", 0x39);
}

} // namespace shell::cmd
