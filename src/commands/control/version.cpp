#include "base/version.h"
#include "base/output.h"
#include "commands/builtins.h"

namespace shell::cmd {

int version(int, char**) {
    writebytes(2, kVersion);
    writebytes(2, "\r\n");
    return 0;
}

} // namespace shell::cmd
