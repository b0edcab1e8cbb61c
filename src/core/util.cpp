// Words, heap texts, direct output, the standard handles around a command
// and the shell's own DOS error texts.
#include "core/util.h"

#include <array>
#include <cstdarg>

#include "core/loop.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

// ---- Handles -------------------------------------------------------------------

bool isconsole(int handle) {
    int info = dos::devinfo(handle);
    return info >= 0 && (info & dos::diDevice) && (info & (dos::diConsoleIn | dos::diConsoleOut));
}

// ---- Words -------------------------------------------------------------------------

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

} // namespace

bool plainline(std::string_view s) {
    if (Blanks b = blanksupto(s); b != Blanks::quoted)
        return b == Blanks::joined;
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

void unclosedquote() {
    rt::eprintf("No closing quotes on command line\n");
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

void strappend(std::string& dst, std::string_view src) {
    if (dst.size() + src.size() > kLineMax) {
        rt::eprintf("Command line too long!!\n");
        performexit();
    }
    dst.append(src);
}

// ---- Output ------------------------------------------------------------------------

void writes(int handle, std::string_view text) {
    dos::write(handle, text.data(), text.size());
}

void newline() {
    writes(1, "\r\n");
}

void rawputc(int c) {
    if (c == '\n')
        writes(1, "\r");
    char byte = static_cast<char>(c);
    writes(1, std::string_view(&byte, 1));
}

void rawprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = rt::vformat(format, args);
    va_end(args);
    for (char c : text)
        rawputc(static_cast<unsigned char>(c));
}

// ---- The standard handles around a command ---------------------------------------

namespace {

int stdindup = -1;

void restoreone(int saved, int handle) {
    if (saved < 0) {
        dos::close(handle); // it was closed before
        return;
    }
    dos::forcedup(saved, handle);
    dos::close(saved);
}

} // namespace

SavedStdHandles::~SavedStdHandles() {
    restorestd(*this);
}

int savestd(SavedStdHandles& rec) {
    int con = dos::open("con", dos::rdwr);
    if (con < 0) {
        rt::perror("sh : can't open console");
        return -1;
    }
    // A standard handle that is closed is saved as -1 and gets the console
    // at once, so that the duplicates below cannot land on 0, 1 or 2.
    int saved[3] = {-1, -1, -1};
    bool wasclosed[3] = {false, false, false};
    for (int h = 0; h <= 2; ++h) {
        wasclosed[h] = h == con || dos::devinfo(h) < 0;
        if (h != con && wasclosed[h])
            dos::forcedup(con, h);
    }
    // The duplicates are the shell's own: a program must not hold the
    // shell's output open or read its script.
    bool ok = true;
    for (int h = 0; h <= 2 && ok; ++h) {
        if (!wasclosed[h])
            ok = (saved[h] = dos::dup(h)) >= 0 && dos::noinherit(saved[h]) == 0;
    }
    if (!ok) {
        // Out of handles: put nothing in force, as when the console fails.
        for (int h = 0; h <= 2; ++h) {
            if (saved[h] >= 0)
                dos::close(saved[h]);
            if (wasclosed[h])
                dos::close(h);
        }
        if (con > 2)
            dos::close(con);
        rt::perror("sh : can't open console");
        return -1;
    }
    rec.in = saved[0];
    rec.out = saved[1];
    rec.err = saved[2];
    rec.outerin = stdindup;
    rec.filled = true;
    stdindup = rec.in;
    for (int h = 0; h <= 2; ++h)
        dos::forcedup(con, h);
    if (con > 2)
        dos::close(con);
    return 0;
}

void restorestd(SavedStdHandles& rec) {
    if (!rec.filled)
        return;
    rec.filled = false;
    restoreone(rec.in, 0);
    restoreone(rec.out, 1);
    restoreone(rec.err, 2);
    stdindup = rec.outerin;
    rec.in = rec.out = rec.err = -1;
}

int origstdin() {
    return stdindup;
}

// ---- DOS errors ---------------------------------------------------------------------

int doscall(std::string_view name, std::string_view path, int func) {
    int result = -1;
    switch (func) {
    case 0x39:
        result = dos::mkdir(path);
        break;
    case 0x3A:
        result = dos::rmdir(path);
        break;
    case 0x3B:
        result = dos::chdir(path);
        break;
    default:
        dos::seterror(dos::eBadFunction);
        break;
    }
    if (result >= 0)
        return 0;
    doserror(name, dos::lasterror());
    return -1;
}

namespace {

// The shell's own wording of DOS error codes 1 to 18; the last row for any other.
constexpr std::array<std::string_view, 19> kDosTexts{
    "bad function",
    "file not found",
    "path not found",
    "too many open files",
    "access denied",
    "invalid handle",
    "memory trashed",
    "insufficient memory",
    "invalid memory block address",
    "invalid environment",
    "invalid format",
    "invalid access code",
    "invalid data",
    "mysterious internal DOS error",
    "invalid drive",
    "can't remove current directory",
    "not same device",
    "no more files",
    "unknown error",
};

} // namespace

void doserror(std::string_view name, int code) {
    std::string_view text = code >= 1 && code <= 18 ? kDosTexts[code - 1] : kDosTexts.back();
    std::string line;
    line.reserve(name.size() + text.size() + 5);
    line.append(name).append(" : ").append(text).append("\r\n");
    writes(2, line);
}

} // namespace shell
