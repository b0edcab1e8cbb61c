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

} // namespace shell
