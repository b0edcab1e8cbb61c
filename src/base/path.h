// Path predicates and splitters shared by the file commands and the core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

bool isdir(std::string_view path);  // a directory or a drive root
bool isfile(std::string_view path); // an ordinary file DOS finds
// A drive and its colon, nothing more ("x:"); the letter is not checked.
bool isdrivealone(std::string_view path);
std::string_view basename(std::string_view path);
std::optional<std::string> dirpart(std::string_view path);
std::optional<std::string> drivepart(std::string_view path);

} // namespace shell
