// Directory searches through DOS find-first/next and filename expansion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dos/dos.h"

namespace shell {

// The search attribute for every directory search; 10h at start.
unsigned findattr();
void setfindattr(unsigned attr);

// First / next match in the shared find buffer, or null.
const dos::FindRecord* findentry(std::string_view pattern);
const dos::FindRecord* nextentry();
const char* findname(std::string_view pattern);
const char* nextname();

// Words with '*' or '?' replaced by the matching names; none when nothing
// is left or on an unclosed quote.
std::optional<std::string> globexpand(std::string_view line);

// Without its shortcut, for tests (see general in base/words.h).
namespace general {
std::optional<std::string> globexpand(std::string_view line);
} // namespace general

} // namespace shell
