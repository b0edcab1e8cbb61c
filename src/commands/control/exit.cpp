// exit: ends the innermost command loop.
#include "commands/builtins.h"
#include "core/loop.h"

namespace shell::cmd {

int exit(int, char**) {
    performexit();
}

} // namespace shell::cmd
