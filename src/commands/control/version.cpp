/*
 * Writes kVersion and a line end to handle 2, standard error.
 */
#include "core/builtins.h"
#include "core/util.h"

namespace shell::cmd {

int version(int, char**) {
    writes(2, kVersion);
    writes(2, "\r\n");
    return 0;
}

} // namespace shell::cmd
