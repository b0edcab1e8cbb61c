// Directory searches through DOS find-first/next, and filename expansion:
// the pattern language is exactly DOS's, the shell matches nothing itself.
#include "expand/glob.h"

#include <algorithm>

#include "base/path.h"
#include "base/words.h"

namespace shell {

namespace {

constexpr unsigned kStartAttr = dos::aDirectory;

// One search at a time: starting a new one ends the last.
dos::FindBuffer findbuffer;
unsigned searchattr = kStartAttr;

bool ispattern(std::string_view word) {
    return word.front() != '\'' && word.front() != '"' &&
           word.find_first_of("*?") != std::string_view::npos;
}

// The directory the names are found in: DOS takes '/' and '\' alike, so it
// ends at the last separator of either kind ('\' written as '/'). Without
// one, the drive or nothing, as dirpart gives it.
std::optional<std::string> patterndir(std::string_view pattern) {
    std::size_t at = pattern.find_last_of("/\\");
    if (at == std::string_view::npos)
        return dirpart(pattern);
    std::string dir(pattern.substr(0, at + 1));
    std::replace(dir.begin(), dir.end(), '\\', '/');
    return dir;
}

// Appends every name matching pattern, each behind the pattern's directory
// part. A pattern that matches nothing stays as typed: removed, it would
// shift the words after it (copy *.c *.bak would copy one .c file over
// another), and DOS refuses to make a name holding '*' or '?'.
void expand(std::string_view pattern, std::optional<std::string>& result) {
    std::optional<std::string> prefix = patterndir(pattern);
    const char* name = findname(pattern);
    if (!name)
        addword(result, pattern, true);
    for (; name; name = nextname()) {
        if (prefix) {
            addword(result, *prefix, true);
            addword(result, name, false);
        } else {
            addword(result, name, true);
        }
    }
}

} // namespace

unsigned findattr() {
    return searchattr;
}
void setfindattr(unsigned attr) {
    searchattr = attr;
}

const dos::FindRecord* findentry(std::string_view pattern) {
    dos::setdta(&findbuffer);
    if (dos::findfirst(pattern, searchattr) != 0)
        return nullptr;
    return &findbuffer.found;
}

const dos::FindRecord* nextentry() {
    // Other code may have moved the transfer area since the last call.
    dos::setdta(&findbuffer);
    if (dos::findnext() != 0)
        return nullptr;
    return &findbuffer.found;
}

const char* findname(std::string_view pattern) {
    const dos::FindRecord* found = findentry(pattern);
    return found ? found->name : nullptr;
}

const char* nextname() {
    const dos::FindRecord* found = nextentry();
    return found ? found->name : nullptr;
}

namespace {

template <Path path>
std::optional<std::string> globexpandby(std::string_view line) {
    // Two searches of the whole line: find_first_of would search the set
    // once for every character of it.
    bool nopattern =
        line.find('*') == std::string_view::npos && line.find('?') == std::string_view::npos;
    if (path == Path::shortcut && nopattern && plainline(line))
        return std::string(line); // no pattern, and the words stand joined
    std::optional<std::string> result;
    bool whole = forwords(line, [&](std::string_view word, bool) {
        if (ispattern(word))
            expand(word, result);
        else
            addword(result, word, true);
        return true;
    });
    return whole ? result : std::nullopt;
}

} // namespace

std::optional<std::string> globexpand(std::string_view line) {
    return globexpandby<Path::shortcut>(line);
}

[[gnu::flatten]] std::optional<std::string> general::globexpand(std::string_view line) {
    return globexpandby<Path::general>(line);
}

} // namespace shell
