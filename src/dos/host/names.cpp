/*
 * Fits host file names into DOS's 8.3 form and matches DOS names against wildcard patterns. A name
 * that already fits comes back from dosform in upper case; for others makealias builds a numbered
 * alias from the same parts that aliasfamily joins into a key. For matching, entryfields and
 * patternfields spread name and pattern over the same blank-padded places, eight and three, which
 * fieldsmatch compares one by one. Nothing is remembered between calls, so choosing a free alias
 * number is up to the caller.
 */
#include "dos/host/names.h"

#include <algorithm>

namespace dos::host {

namespace {

constexpr std::size_t kNameLen = 8;
constexpr std::size_t kExtLen = 3;
constexpr std::string_view kDosPunct = "!#$%&'()-@^_`{}~";

char down(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Fills a field from text: '*' turns the rest of the field into '?'.
void fill(char* field, std::size_t width, std::string_view text) {
    std::fill(field, field + width, ' ');
    for (std::size_t i = 0; i < width && i < text.size(); ++i) {
        if (text[i] == '*') {
            std::fill(field + i, field + width, '?');
            return;
        }
        field[i] = upperchar(text[i]);
    }
}

// The characters of s that may stand in an alias, upper case: blanks and
// dots dropped, anything else DOS refuses (bytes 80h-FFh too) as '_'.
std::string aliaschars(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '.')
            continue;
        // Upper case has to come first, since doschar refuses small letters and would turn them
        // into '_'.
        char u = upperchar(c);
        out += doschar(static_cast<unsigned char>(u)) ? u : '_';
    }
    return out;
}

struct AliasParts {
    std::string base, ext;
};

AliasParts aliasparts(std::string_view hostname) {
    std::string_view s = hostname;
    // Otherwise ".bashrc" would be all extension; this way its base is "BASHRC" and its extension
    // empty.
    while (!s.empty() && s.front() == '.')
        s.remove_prefix(1);
    // The last dot counts: "archive.tar.gz" gives "ARCHIV" and "GZ", the inner dot dropped by
    // aliaschars.
    std::size_t dot = s.rfind('.');
    AliasParts p;
    p.base = aliaschars(dot == std::string_view::npos ? s : s.substr(0, dot));
    if (dot != std::string_view::npos)
        p.ext = aliaschars(s.substr(dot + 1)).substr(0, kExtLen);
    if (p.base.empty())
        p.base.assign(1, '_');
    // Six characters leave room for "~1" within eight.
    p.base.resize(std::min<std::size_t>(p.base.size(), 6));
    return p;
}

} // namespace

std::string upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upperchar);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), down);
    return out;
}

bool doschar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kDosPunct.find(static_cast<char>(c)) != std::string_view::npos;
}

bool devicename(std::string_view name) {
    // Both "con:" and "con.txt" name the device, as the colon and anything from the first dot on
    // are ignored.
    if (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    std::string base = upper(name.substr(0, name.find('.')));
    return base == "CON" || base == "NUL" || base == "AUX" || base == "PRN";
}

std::string dosform(std::string_view hostname) {
    std::string u = upper(hostname);
    std::size_t dot = u.find('.');
    std::size_t namelen = dot == std::string::npos ? u.size() : dot;
    // A leading dot gives length 0, so "." and ".." are refused here as well.
    if (namelen == 0 || namelen > kNameLen)
        return {};
    if (dot != std::string::npos) {
        std::size_t extlen = u.size() - dot - 1;
        if (extlen == 0 || extlen > kExtLen || u.find('.', dot + 1) != std::string::npos)
            return {};
    }
    for (char c : u)
        if (c != '.' && !doschar(static_cast<unsigned char>(c)))
            return {};
    if (devicename(u))
        return {};
    return u;
}

std::string cut83(std::string_view written) {
    std::size_t dot = written.rfind('.');
    std::string_view name = written.substr(0, dot);
    std::string out = upper(name.substr(0, kNameLen));
    // A dot at the very end is dropped: "foo." gives "FOO", while "longfilename.html" gives
    // "LONGFILE.HTM".
    if (dot != std::string_view::npos && dot + 1 < written.size()) {
        out += '.';
        out += upper(written.substr(dot + 1, kExtLen));
    }
    return name.empty() ? std::string() : out;
}

std::string makealias(std::string_view hostname, unsigned n) {
    AliasParts p = aliasparts(hostname);
    std::string tail = std::to_string(n);
    tail.insert(tail.begin(), '~');
    // Reached from n = 1000000 on, when the tail alone fills the name and no character of the base
    // would be left.
    if (tail.size() >= kNameLen)
        return {};
    // A longer number takes the place of base characters: "LONGFI~1" but "LONG~123".
    std::string alias = p.base.substr(0, kNameLen - tail.size());
    alias += tail;
    if (!p.ext.empty()) {
        alias += '.';
        alias += p.ext;
    }
    return alias;
}

std::string aliasfamily(std::string_view hostname) {
    AliasParts p = aliasparts(hostname);
    p.base += '.';
    p.base += p.ext;
    return p.base;
}

Fields entryfields(std::string_view dosname) {
    Fields f;
    if (dosname == "." || dosname == "..") {
        fill(f.data(), kNameLen, dosname.substr(1));
        fill(f.data() + kNameLen, kExtLen, "");
        return f;
    }
    std::size_t dot = dosname.find('.');
    fill(f.data(), kNameLen, dosname.substr(0, dot));
    fill(f.data() + kNameLen, kExtLen,
         dot == std::string_view::npos ? std::string_view() : dosname.substr(dot + 1));
    return f;
}

int patternfields(std::string_view pattern, Fields& out) {
    // A refused pattern, empty or with two dots, leaves out as it was. "*.c" gives eight '?' and
    // "C  ", while "*" leaves the extension blank and so matches only names without one.
    if (pattern.empty())
        return 2;
    std::size_t dot = pattern.find('.');
    if (dot != std::string_view::npos && pattern.find('.', dot + 1) != std::string_view::npos)
        return 2;
    fill(out.data(), kNameLen, pattern.substr(0, dot));
    fill(out.data() + kNameLen, kExtLen,
         dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1));
    return 0;
}

bool fieldsmatch(const Fields& pattern, const Fields& entry) {
    // A '?' also matches the padding, so "A?" finds "A" as well as "AB".
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != entry[i])
            return false;
    return true;
}

} // namespace dos::host
