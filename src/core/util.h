// Small routines every part of the shell shares: words, heap texts, direct
// output, the standard handles around a command, DOS error messages.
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

// ---- Words ---------------------------------------------------------------------
//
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

// Appends src to dst unless the result would pass kLineMax characters: then
// "Command line too long!!" and the exit command (dst unchanged).
void strappend(std::string& dst, std::string_view src);

// ---- Output ------------------------------------------------------------------------

// One unbuffered write of the exact bytes to a handle.
void writes(int handle, std::string_view text);
// CR LF to handle 1.
void newline();
// One character to handle 1, a CR before each LF, one write each.
void rawputc(int c);
// Formatted, every character through rawputc.
void rawprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether a handle is the console: a device with its console-input or
// console-output bit (DOS 4400h).
bool isconsole(int handle);

// ---- The standard handles around a command ---------------------------------------

// Duplicates of handles 0, 1 and 2 taken by savestd. Restored and emptied by
// restorestd, or by the destructor when a command is abandoned.
struct SavedStdHandles {
    int in = -1, out = -1, err = -1;
    int outerin = -1; // origstdin of the enclosing savestd, back in force on restore
    bool filled = false;
    SavedStdHandles() = default;
    SavedStdHandles(const SavedStdHandles&) = delete;
    SavedStdHandles& operator=(const SavedStdHandles&) = delete;
    ~SavedStdHandles();
};

// Saves 0, 1, 2 and points them at the console; -1 when the console cannot
// be opened ("sh : can't open console" report, nothing changed).
int savestd(SavedStdHandles& rec);
// Puts the saved handles back; does nothing for an unfilled record.
void restorestd(SavedStdHandles& rec);
// The standard-input duplicate of the innermost savestd (here documents read
// it), or -1.
int origstdin();

// ---- DOS errors ---------------------------------------------------------------------

// Issues a path function (39h, 3Ah, 3Bh); on failure doserror(name, code).
int doscall(std::string_view name, std::string_view path, int func);
// "name : text" CR LF directly to handle 2, with the shell's own texts.
void doserror(std::string_view name, int code);

} // namespace shell
