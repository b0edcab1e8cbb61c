// The interactive prompt: PROMPT with '$' escapes, in the manner of the DOS
// prompt, or "N% " without it.
#include "expand/prompt.h"

#include <string>

#include "base/output.h"
#include "base/version.h"
#include "base/words.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "expand/history.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// DOS gives the current directory without drive or leading backslash, so both are put in front: on
// drive 2, SRC\LIB becomes C:/SRC/LIB. If the query fails, only the root is shown.
std::string directory() {
    int drive = 'A' + dos::getdrive();
    std::string cwd;
    if (dos::getcwd(0, cwd) != 0)
        return rt::format("%c:/", drive);
    for (char& c : cwd)
        if (c == '\\')
            c = '/';
    return rt::format("%c:/%s", drive, cwd.c_str());
}

// The hour is padded with a blank, the other fields with zeros, as in " 9:05:03.07".
std::string timetext() {
    dos::Time t = dos::gettime();
    return rt::format("%2d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredths);
}

std::string datetext() {
    dos::Date d = dos::getdate();
    // The remainder keeps the index inside the seven names.
    return rt::format("%s %2d-%02d-%04d", kDays[d.weekday % 7], d.month, d.day, d.year);
}

// Expects letter in lower case, as prompttext passes it. An unknown letter gives an empty string,
// so its whole pair vanishes from the prompt.
std::string escape(char letter, const HistoryRing& ring) {
    switch (letter) {
    case '!':
        return rt::format("%d", static_cast<int>(ring.count()));
    case '$':
        return "$";
    case '_':
        return "\n";
    case 'b':
        return "|";
    case 'd':
        return datetext();
    case 'e':
        return "\x1b";
    case 'g':
        return ">";
    case 'h':
        return "\b";
    case 'l':
        return "<";
    case 'n':
        return std::string(1, static_cast<char>('A' + dos::getdrive()));
    case 'p':
        return directory();
    case 'q':
        return "=";
    case 's':
        return " ";
    case 't':
        return timetext();
    case 'v':
        return std::string(kVersion);
    default:
        return "";
    }
}

} // namespace

// Without PROMPT, event 3 gives "3% ". With PROMPT set to $P$G in C:\SRC, the result is "C:/SRC>".
std::string prompttext(const HistoryRing& ring) {
    // The view lasts only until the next putenv, so nothing called in the loop may change the
    // environment.
    std::optional<std::string_view> value = getenv("PROMPT");
    if (!value)
        return rt::format("%d%% ", static_cast<int>(ring.count()));
    std::string text;
    for (std::size_t at = 0; at < value->size(); ++at) {
        char c = (*value)[at];
        if (c != '$')
            text += c;
        else if (++at < value->size())
            text += escape(lowerchar((*value)[at]), ring);
    }
    return text;
}

// Written raw in one piece, so that $_ stays a bare line feed.
void showprompt(const HistoryRing& ring) {
    writebytes(2, prompttext(ring));
}

} // namespace shell
