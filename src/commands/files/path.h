// Path predicates and splitters shared by the file commands and the core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

bool isdir(std::string_view path);  // a directory or a drive root
bool isfile(std::string_view path); // an ordinary file DOS finds
std::string_view basename(std::string_view path);
std::optional<std::string> dirpart(std::string_view path);
std::optional<std::string> drivepart(std::string_view path);

} // namespace shell
