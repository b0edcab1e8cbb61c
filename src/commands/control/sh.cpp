// sh: a command loop nested in the one that runs it, reading handle 0.
#include "commands/builtins.h"
#include "core/loop.h"

namespace shell::cmd {

int sh(int argc, char** argv) {
    return nestedloop(argc, argv);
}

} // namespace shell::cmd
