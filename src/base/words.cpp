// Words as the expansions, the splitter and the commands all see them.
#include "base/words.h"

#include <array>

#include "base/messages.h"
#include "base/output.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr bool isquote(char c) {
    return c == '\'' || c == '"';
}

std::size_t skipwhite(std::string_view s, std::size_t i) {
    while (i < s.size() && iswhite(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Where the quoted word at i (on its quote) has its closing quote, or npos.
// A backslash takes the next character along, so an escaped quote does not
// end the word, whether the word is taken or passed over.
std::size_t closingquote(std::string_view s, std::size_t i) {
    char quote = s[i];
    std::size_t j = i + 1;
    while (j < s.size() && s[j] != quote)
        j += (s[j] == '\\' && j + 1 < s.size()) ? 2 : 1;
    return j < s.size() ? j : std::string_view::npos;
}

// The word at i as nthword hands it out.
Word copyword(std::string_view s, std::size_t i) {
    Word w;
    if (!isquote(s[i])) {
        std::size_t end = i;
        while (end < s.size() && !iswhite(static_cast<unsigned char>(s[end])))
            ++end;
        w.kind = WordKind::word;
        w.text = s.substr(i, end - i);
        return w;
    }
    std::size_t close = closingquote(s, i);
    if (close == std::string_view::npos) {
        w.kind = WordKind::unclosed;
        w.text = s.substr(i);
        return w;
    }
    w.kind = WordKind::word;
    w.text = s.substr(i, close + 1 - i);
    return w;
}

} // namespace

Word nthword(std::string_view s, int n) {
    WordScanner words(s);
    for (int k = 0;; ++k) {
        Word w = words.next();
        if (k == n || !w.found())
            return w;
    }
}

// Every stage steps past a word by the text it took, so they all agree on
// where the next word begins.
Word WordScanner::next() {
    pos_ = skipwhite(text_, pos_);
    if (pos_ == text_.size())
        return {};
    Word w = copyword(text_, pos_);
    pos_ += w.text.size();
    return w;
}

namespace {

// Up to the first quote the words are the runs between white space: the
// text is them joined by single blanks while it has no other white space.
// Nothing is known past a quote.
enum class Blanks { joined, not_joined, quoted };

// What each byte is to blanksupto: most are nothing, which costs one test.
enum CharClass : unsigned char { cOrdinary, cBlank, cWhite, cQuote };
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = c == ' '                        ? cBlank
               : iswhite(c)                    ? cWhite
               : isquote(static_cast<char>(c)) ? cQuote
                                               : cOrdinary;
    return t;
}();

Blanks blanksupto(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        switch (kCharClass[static_cast<unsigned char>(s[i])]) {
        case cOrdinary:
            break;
        case cBlank:
            if (i == 0 || s[i - 1] == ' ' || i + 1 == s.size())
                return Blanks::not_joined;
            break;
        case cWhite:
            return Blanks::not_joined;
        default:
            return Blanks::quoted;
        }
    }
    return s.empty() ? Blanks::not_joined : Blanks::joined;
}

template <Path path>
bool plainlineby(std::string_view s) {
    if (path == Path::shortcut) {
        if (Blanks b = blanksupto(s); b != Blanks::quoted)
            return b == Blanks::joined;
    }
    for (std::size_t i = 0;;) {
        if (i >= s.size() || iswhite(static_cast<unsigned char>(s[i])))
            return false; // no word where one must begin
        Word w = copyword(s, i);
        if (w.kind != WordKind::word)
            return false;
        std::size_t end = i + w.text.size();
        if (end == s.size())
            return true;
        if (s[end] != ' ')
            return false;
        i = end + 1;
    }
}

} // namespace

bool plainline(std::string_view s) {
    return plainlineby<Path::shortcut>(s);
}

[[gnu::flatten]] bool general::plainline(std::string_view s) {
    return plainlineby<Path::general>(s);
}

void unclosedquote() {
    errorline({msg::kNoClosingQuotes});
}

int wordcount(std::string_view s) {
    int last = -1;
    WordScanner words(s);
    while (words.next().found())
        ++last;
    return last;
}

void addword(std::optional<std::string>& list, std::string_view word, bool blank) {
    if (!list) {
        list.emplace(word);
        return;
    }
    if (blank)
        list->push_back(' ');
    list->append(word);
}

std::string& strlower(std::string& s) {
    for (char& c : s)
        c = lowerchar(c);
    return s;
}

bool strappend(std::string& dst, std::string_view src) {
    if (dst.size() + src.size() > kLineMax) {
        rt::eprintf("Command line too long!!\n");
        return false;
    }
    dst.append(src);
    return true;
}

} // namespace shell
