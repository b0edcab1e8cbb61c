// The interactive prompt.
#pragma once

namespace shell {

struct HistoryRing;

// Writes the prompt from PROMPT (or "N% ") to standard error.
void showprompt(const HistoryRing& ring);

} // namespace shell
