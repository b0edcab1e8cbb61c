// The history ring of a command loop and history expansion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

constexpr unsigned kHistorySize = 10;

struct HistoryRing {
    unsigned count = 0; // event number of the line in hand
    unsigned index = 0; // count modulo size
    unsigned size = kHistorySize;
    bool haslines = false; // only interactive loops keep lines
    std::vector<std::optional<std::string>> lines;
};

// Every history reference replaced, or none after "bad history expression".
std::optional<std::string> histexpand(std::string_view line);
// The same against a given ring (the innermost loop's, or a test's).
std::optional<std::string> histexpand(std::string_view line, const HistoryRing& ring);

// "history N" on a ring: N empty slots, count 0; -1 and nothing changed for
// an N below 1 or above kHistoryMax.
constexpr long kHistoryMax = 32767;
int histresize(HistoryRing& ring, std::string_view n);

} // namespace shell
