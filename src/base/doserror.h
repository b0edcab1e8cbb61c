// The shell's own texts for DOS error codes, and the path functions that
// report with them.
#pragma once

#include <string_view>

namespace shell {

// Issues a path function (39h, 3Ah, 3Bh); on failure doserror(name, code).
int doscall(std::string_view name, std::string_view path, int func);
// "name : text" CR LF directly to handle 2, with the shell's own texts.
void doserror(std::string_view name, int code);

} // namespace shell
