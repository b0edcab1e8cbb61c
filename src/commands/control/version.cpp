/*
 * Writes kVersion and a line end; the status is what out.end() returns.
 */
#include "base/version.h"
#include "base/cmdoutput.h"
#include "commands/builtins.h"

namespace shell::cmd {

int version(int, char**) {
    CommandOutput out("version", 2);
    out.put(kVersion);
    out.put("\r\n");
    return out.end();
}

} // namespace shell::cmd
