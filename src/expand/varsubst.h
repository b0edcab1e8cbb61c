// Variable substitution.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Variables replaced, double-quoted escapes applied; none without words or on
// an unclosed quote.
std::optional<std::string> varsubst(std::string_view line);

// The variable name that begins at text (just after a '$').
std::string_view varname(std::string_view text);

// Without its shortcuts, every word substituted a character at a time, for
// tests (see general in base/words.h).
namespace general {
std::optional<std::string> varsubst(std::string_view line);
} // namespace general

} // namespace shell
