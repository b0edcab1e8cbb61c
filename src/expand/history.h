// The history ring of a command loop and history expansion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

constexpr unsigned kHistorySize = 10;
// "history N" takes N from 1 to this.
constexpr long kHistoryMax = 32767;

// The events of one command loop: every line it counts gets the next event
// number, and the last size of them keep their lines when the loop reads
// the console (a script's loop keeps none). The slot of event e is
// e % size, so index() is always count() % size().
class HistoryRing {
  public:
    explicit HistoryRing(bool keepslines = false) : keeps_(keepslines) { empty(); }

    unsigned count() const { return count_; } // the event number of the line in hand
    unsigned index() const { return count_ % size_; }
    unsigned size() const { return size_; }
    // The slots, in slot order; empty when the ring keeps no lines.
    const std::vector<std::optional<std::string>>& lines() const { return lines_; }

    // The line an event left; null when the ring keeps no lines or the slot
    // is empty (event 0 after "history N").
    const std::string* line(long event) const;
    // The text of the line in hand, in its slot (nothing when no lines are
    // kept: a script's lines cost no copy).
    void keep(const std::string& text) {
        if (!lines_.empty())
            lines_[index()] = text;
    }
    // The line in hand is counted: the next one is a new event.
    void advance() { ++count_; }
    // "history N": N empty slots, count 0; -1 and nothing changed for an N
    // below 1 or above kHistoryMax.
    int resize(std::string_view n);

  private:
    void empty();

    unsigned count_ = 0;
    unsigned size_ = kHistorySize;
    bool keeps_;
    std::vector<std::optional<std::string>> lines_;
};

// Every history reference replaced by what it names in ring, or none after
// "bad history expression".
std::optional<std::string> histexpand(std::string_view line, const HistoryRing& ring);

// Without its shortcut, for tests (see general in base/words.h).
namespace general {
std::optional<std::string> histexpand(std::string_view line, const HistoryRing& ring);
} // namespace general

} // namespace shell
