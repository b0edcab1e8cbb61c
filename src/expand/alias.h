// Aliases: backquote entries of the environment block.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The first word replaced by its alias; none without words or on an unclosed
// quote.
std::optional<std::string> aliasexpand(std::string_view line);

// The environment name an alias is kept under: the name behind a backquote.
std::string aliaskey(std::string_view name);

// The alias a first word would be replaced by, or none (quoted words have
// none).
std::optional<std::string_view> aliasof(std::string_view word);

// The names of every alias, in the block's order.
std::vector<std::string> aliasnames();

// Without its shortcut, for tests (see general in base/words.h).
namespace general {
std::optional<std::string> aliasexpand(std::string_view line);
} // namespace general

} // namespace shell
