// What Tab completes a command's first word from at the console: the
// shell's own commands and the path its search goes along.
#pragma once

namespace shell {

// Hands the console the shell's command names, from now on.
void offercommands();

} // namespace shell
