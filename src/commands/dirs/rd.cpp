// rd and rmdir: DOS remove directory on the path as typed.
#include "core/builtins.h"
#include "core/util.h"

namespace shell::cmd {

int rd(int argc, char** argv) {
    if (argc < 2) {
        writes(2, "usage : rmdir directory"); // the cursor stays on the line
        return 0;
    }
    return doscall("rmdir", argv[1], 0x3A);
}

} // namespace shell::cmd
