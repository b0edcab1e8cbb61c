// cd and chdir: DOS change directory on the path as typed. A path with a
// drive changes that drive's directory, not the current drive.
#include "commands/builtins.h"
#include "commands/dirs/pathcmd.h"

namespace shell::cmd {

int cd(int argc, char** argv) {
    return pathcommand(argc, argv, "usage : cd newdir\r\n", "chdir", 0x3B);
}

} // namespace shell::cmd
