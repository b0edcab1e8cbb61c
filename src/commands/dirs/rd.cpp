// rd and rmdir: DOS remove directory on the path as typed.
#include "commands/builtins.h"
#include "commands/dirs/pathcmd.h"

namespace shell::cmd {

int rd(int argc, char** argv) {
    // No line end after the usage: the cursor stays on the line.
    return pathcommand(argc, argv, "usage : rmdir directory", "rmdir", 0x3A);
}

} // namespace shell::cmd
