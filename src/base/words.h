// Words as every stage of the shell cuts a line into them, and the short
// texts built from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The longest command text (a 128-byte buffer with its NUL).
constexpr std::size_t kLineMax = 127;

// White space for all word splitting: blank, tab, LF, VT, FF, CR.
constexpr bool iswhite(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Words are separated by white space. A word that begins with a quote runs to
// the next occurrence of that quote and keeps both quotes; inside it a
// backslash takes the next character along, so an escaped quote does not end
// the word. Without its closing quote the word is "unclosed".

enum class WordKind { none, word, unclosed };
struct Word {
    WordKind kind = WordKind::none;
    std::string_view text; // a view into the text scanned
    bool found() const { return kind != WordKind::none; }
};

// Word n (0-based) of s.
Word nthword(std::string_view s, int n);

// The words of s one after another, as nthword(s, 0), nthword(s, 1), ...
// would give them, in one pass.
class WordScanner {
  public:
    explicit WordScanner(std::string_view s) : text_(s) {}
    Word next();

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Writes "No closing quotes on command line" to standard error.
void unclosedquote();

// The walk over a line's words that the expansions share: each(word, first)
// for every word in turn; false after the unclosed-quote message, or when
// each returns false.
template <class Each>
bool forwords(std::string_view line, Each each) {
    WordScanner words(line);
    for (bool first = true;; first = false) {
        Word word = words.next();
        if (word.kind == WordKind::none)
            return true;
        if (word.kind == WordKind::unclosed) {
            unclosedquote();
            return false;
        }
        if (!each(word.text, first))
            return false;
    }
}

// Whether the words of s, joined by single blanks, give s itself: what every
// expansion stage leaves alone when it has nothing else to do.
bool plainline(std::string_view s);

// The general paths. A routine that takes a shortcut where a line needs no
// work has its general path, the routine without the shortcut, declared
// beside it in namespace general, so that tests can hold every shortcut
// against the word rules it restates; the shell never calls them. Inside,
// the routine is a template on the Path it takes. What is there only for
// tests takes in all it calls (flatten), so that each helper is still
// called from the shell's own path alone and inlined there as before.
enum class Path { shortcut, general };
namespace general {
// plainline word by word, without the pre-scan of its unquoted part.
bool plainline(std::string_view s);
} // namespace general

// The number of the last word of s (count minus one); -1 without words.
int wordcount(std::string_view s);

// Appends word to list: a missing list becomes the word alone; otherwise one
// blank goes before the word when blank is set.
void addword(std::optional<std::string>& list, std::string_view word, bool blank);

// An ASCII capital as its small letter; any other byte as it is.
constexpr char lowerchar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Turns ASCII capitals into small letters in place; returns s.
std::string& strlower(std::string& s);

// Appends src to dst unless the result would pass kLineMax characters:
// then "Command line too long!!", dst unchanged, and false (the caller ends
// its command loop).
[[nodiscard]] bool strappend(std::string& dst, std::string_view src);

} // namespace shell
