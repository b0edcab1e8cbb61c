// The interactive prompt.
#pragma once

#include <string>

namespace shell {

class HistoryRing;

// Writes the prompt from PROMPT (or "N% ") to standard error.
void showprompt(const HistoryRing& ring);
// The bytes showprompt writes.
std::string prompttext(const HistoryRing& ring);

} // namespace shell
