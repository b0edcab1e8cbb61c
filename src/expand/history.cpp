// History references (!!, !N, !-N, !#, with word designators) over the
// ring of a command loop.
#include "expand/history.h"

#include <algorithm>

#include "base/output.h"
#include "base/words.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

// Beyond this a number names no event and no word, so reading may stop
// growing it.
constexpr long kNumberCap = 1000000;

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at text[at]; at moves past them.
long digits(std::string_view text, std::size_t& at) {
    long n = 0;
    for (; at < text.size() && isdigit(text[at]); ++at)
        n = std::min(n * 10 + (text[at] - '0'), kNumberCap);
    return n;
}

} // namespace

const std::string* HistoryRing::line(long event) const {
    if (lines_.empty() || event < 0)
        return nullptr;
    const auto& slot = lines_[static_cast<unsigned long>(event) % size_];
    return slot ? &*slot : nullptr;
}

void HistoryRing::empty() {
    count_ = 0;
    lines_.clear();
    if (keeps_)
        lines_.resize(size_);
}

namespace {

// Which words of the event's line a reference takes.
struct Selection {
    enum Kind { from, last, one } kind = from; // from: words n to the end
    int n = 0;
};

struct Reference {
    long event = 0;
    Selection words;
    std::string_view rest; // the characters after the designator
};

// Parses the event designator at word[at]; false when it is malformed or
// names an event whose line the ring no longer holds.
bool parseevent(const HistoryRing& ring, std::string_view word, std::size_t& at, long& event) {
    const long count = ring.count();
    if (at >= word.size())
        return false;
    char c = word[at];
    if (c == '#') {
        event = count;
        ++at;
        return true;
    }
    if (c == '!') {
        event = count - 1;
        ++at;
    } else if (isdigit(c) || c == '-') {
        bool negative = c == '-';
        if (negative)
            ++at;
        long n = digits(word, at);
        event = negative && n > 0 ? count - n : n;
    } else {
        return false;
    }
    return event >= 0 && event < count && event > count - static_cast<long>(ring.size());
}

// Parses the word designator; false when it is malformed. The end of the
// word takes the whole line.
bool parsewords(std::string_view word, std::size_t& at, Selection& sel) {
    if (at == word.size())
        return true;
    bool colon = word[at] == ':';
    if (colon)
        ++at;
    if (at == word.size())
        return false;
    switch (word[at]) {
    case '$':
        sel = {Selection::last, 0};
        ++at;
        return true;
    case '*':
        sel = {Selection::from, 1};
        ++at;
        return true;
    case '^':
        sel = {Selection::one, 1};
        ++at;
        return true;
    }
    if (!colon || !isdigit(word[at]))
        return false;
    int n = static_cast<int>(digits(word, at));
    bool range = at < word.size() && word[at] == '*';
    if (range)
        ++at;
    sel = {range ? Selection::from : Selection::one, n};
    return true;
}

bool parse(const HistoryRing& ring, std::string_view word, Reference& ref) {
    std::size_t at = 1;
    if (!parseevent(ring, word, at, ref.event) || !parsewords(word, at, ref.words))
        return false;
    ref.rest = word.substr(at);
    return true;
}

// Appends the selected words of line to result; false for '$' on a line
// without words. missing: a single word the line does not have. A word the
// scanner cannot close ends the line.
bool take(std::string_view line, Selection sel, std::optional<std::string>& result, bool& missing) {
    if (sel.kind == Selection::last) {
        sel.n = wordcount(line);
        if (sel.n < 0)
            return false;
    }
    bool single = sel.kind != Selection::from;
    missing = single;
    WordScanner words(line);
    for (int n = 0;; ++n) {
        Word w = words.next();
        if (w.kind != WordKind::word || (single && n > sel.n))
            return true;
        if (n >= sel.n) {
            addword(result, w.text, true);
            missing = false;
        }
    }
}

// The leading number of text as atoi reads it: blanks, a sign, digits.
long number(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && iswhite(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long n = digits(text, at);
    return negative ? -n : n;
}

void badexpression() {
    rt::eprintf("bad history expression\n");
}

template <Path path>
std::optional<std::string> histexpandby(std::string_view line, const HistoryRing& ring) {
    if (path == Path::shortcut && line.find('!') == std::string_view::npos && plainline(line))
        return std::string(line); // no reference, and the words stand joined
    std::optional<std::string> result;
    bool whole = forwords(line, [&](std::string_view word, bool) {
        if (word.front() != '!') {
            addword(result, word, true);
            return true;
        }
        Reference ref;
        const std::string* source = nullptr;
        if (parse(ring, word, ref))
            source = ring.line(ref.event);
        bool missing = false;
        if (!source || !take(*source, ref.words, result, missing)) {
            badexpression();
            return false;
        }
        if (!missing && !ref.rest.empty())
            addword(result, ref.rest, false);
        return true;
    });
    return whole ? result : std::nullopt;
}

} // namespace

std::optional<std::string> histexpand(std::string_view line, const HistoryRing& ring) {
    return histexpandby<Path::shortcut>(line, ring);
}

[[gnu::flatten]] std::optional<std::string> general::histexpand(std::string_view line,
                                                                const HistoryRing& ring) {
    return histexpandby<Path::general>(line, ring);
}

int HistoryRing::resize(std::string_view arg) {
    long n = number(arg);
    if (n < 1 || n > kHistoryMax)
        return -1;
    size_ = static_cast<unsigned>(n);
    empty();
    return 0;
}

} // namespace shell
