// The unit tests run commands through the shell's own builtin table, as the
// program's entry hands it over.
#include "commands/builtins.h"

namespace {

const bool registered = (shell::usebuiltins(shell::cmd::table()), true);

} // namespace
