// Texts the shell writes in more than one place, each named once here for
// every floor from expand up. A text that one file alone writes more than
// once is named in that file.
#pragma once

#include <string_view>

namespace shell::msg {

// ---- Ctrl-C -----------------------------------------------------------------------

// What a command that takes Ctrl-C for itself says when one ends it.
constexpr std::string_view kInterrupted = "Interrupted\r\n";

// ---- The environment ---------------------------------------------------------------

// An entry without NAME=, and a set whose words make none.
constexpr std::string_view kImproperEnvironment = "Improper environment string format!!\r\n";

} // namespace shell::msg
