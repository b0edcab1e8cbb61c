#include "dos/host/names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace dos::host {

namespace {

constexpr std::size_t kNameLen = 8;
constexpr std::size_t kExtLen = 3;
constexpr std::size_t kBasisLen = 6; // with "~1", the 8 of a name
constexpr std::string_view kDosPunct = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 4> kDevices = {"CON", "NUL", "AUX", "PRN"};

// The characters DOS allows in a name, by byte value.
constexpr std::array<bool, 256> kDosChars = [] {
    std::array<bool, 256> allowed{};
    for (int c = 0; c < 256; ++c)
        allowed[c] = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     kDosPunct.find(static_cast<char>(c)) != std::string_view::npos;
    return allowed;
}();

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

// One character of UTF-8 text: its code point and length in bytes. A byte
// that starts no valid sequence is a character of its own (kNotUtf8).
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

struct Utf8Char {
    char32_t code;
    std::size_t length;
};

Utf8Char utf8at(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80)
        return {b, 1};
    std::size_t n = b >= 0xC2 && b <= 0xDF   ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size())
        return {kNotUtf8, 1};
    char32_t code = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {kNotUtf8, 1};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return {kNotUtf8, 1};
    return {code, n};
}

// Writes c as UTF-8 into out (room for 4 bytes); returns its length.
std::size_t pututf8(char* out, char32_t c) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// FNV-1 as Samba's hash2 runs it: each byte XORed in as a signed char.
constexpr std::uint32_t kFnvStart = 0xA6B93095;
constexpr std::uint32_t kFnvPrime = 0x01000193;

std::uint32_t fnv(std::uint32_t v, std::string_view bytes) {
    for (char c : bytes) {
        v *= kFnvPrime;
        v ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return v;
}

// The hash of s in Unicode's simple upper case, as Samba upper-cases a
// name before it hashes it: characters of the Basic Multilingual Plane only
// (Samba works in UCS-2), bytes that are no UTF-8 kept as they are. Hashed
// as it is cased, without a copy of the name.
std::uint32_t fnvupper(std::uint32_t v, std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        Utf8Char c = utf8at(s, i);
        char cased[4];
        std::string_view bytes = s.substr(i, c.length);
        if (c.code < 0x80) {
            cased[0] = upperchar(static_cast<char>(c.code));
            bytes = {cased, 1};
        } else if (c.code != kNotUtf8 && c.code < 0x10000) {
            bytes = {cased, pututf8(cased, simpleupper(c.code))};
        }
        v = fnv(v, bytes);
        i += c.length;
    }
    return v;
}

// The characters of s that may stand in an alias basis, upper case: blanks
// and dots dropped, anything else DOS refuses as '_', one per character;
// the first `most` of them.
std::string basischars(std::string_view s, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < s.size() && out.size() < most;) {
        Utf8Char c = utf8at(s, i);
        i += c.length;
        if (c.code == ' ' || c.code == '.')
            continue;
        char u = c.code < 0x80 ? upperchar(static_cast<char>(c.code)) : '_';
        out += doschar(static_cast<unsigned char>(u)) ? u : '_';
    }
    return out;
}

// The characters Samba keeps in a key's first place and its extension.
bool keychar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '$' || c == '~';
}

// Samba hashes at most this many bytes of a name (its fixed string size).
constexpr std::size_t kHashedMax = 255;
constexpr std::string_view kBase36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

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
    return kDosChars[c];
}

bool devicename(std::string_view name) {
    if (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    std::string_view base = name.substr(0, name.find('.'));
    return std::any_of(kDevices.begin(), kDevices.end(),
                       [&](std::string_view device) { return sameupper(base, device); });
}

// Checked without a copy: most host names of a large directory are no 8.3
// names, and each costs a few comparisons.
bool hasdosform(std::string_view hostname) {
    std::size_t dot = hostname.find('.');
    std::size_t namelen = dot == std::string_view::npos ? hostname.size() : dot;
    if (namelen == 0 || namelen > kNameLen)
        return false;
    if (dot != std::string_view::npos) {
        std::size_t extlen = hostname.size() - dot - 1;
        if (extlen == 0 || extlen > kExtLen ||
            hostname.find('.', dot + 1) != std::string_view::npos)
            return false;
    }
    for (char c : hostname)
        if (c != '.' && !doschar(static_cast<unsigned char>(upperchar(c))))
            return false;
    return !devicename(hostname);
}

std::string dosform(std::string_view hostname) {
    return hasdosform(hostname) ? upper(hostname) : std::string();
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

std::string aliasbasis(std::string_view hostname) {
    std::string_view s = hostname;
    while (!s.empty() && s.front() == '.')
        s.remove_prefix(1);
    std::size_t dot = s.rfind('.');
    std::string basis = basischars(s.substr(0, dot), kBasisLen);
    if (basis.empty())
        basis.push_back('_');
    if (dot != std::string_view::npos) {
        std::string ext = basischars(s.substr(dot + 1), kExtLen);
        if (!ext.empty()) {
            basis.push_back('.');
            basis.append(ext);
        }
    }
    return basis;
}

std::string firstalias(std::string_view basis) {
    std::size_t dot = basis.find('.');
    std::string alias(basis.substr(0, dot));
    alias += "~1";
    if (dot != std::string_view::npos)
        alias += basis.substr(dot);
    return alias;
}

std::string aliaskey(std::string_view hostname, unsigned variant) {
    if (hostname.empty())
        return {};
    // The extension counts only when it is 1-3 of the key characters;
    // otherwise the whole name is hashed.
    std::size_t dot = hostname.rfind('.');
    std::string_view ext;
    if (dot != std::string_view::npos) {
        ext = hostname.substr(dot + 1);
        bool valid =
            !ext.empty() && ext.size() <= kExtLen && std::all_of(ext.begin(), ext.end(), keychar);
        if (!valid) {
            ext = {};
            dot = std::string_view::npos;
        }
    }
    std::uint32_t v;
    if (variant == 0) {
        std::string_view prefix = hostname.substr(0, std::min(dot, kHashedMax));
        v = fnvupper(kFnvStart, prefix);
    } else {
        // Over the name's own bytes, so that names differing only in case
        // get different replacements.
        v = fnv(fnv(fnv(kFnvStart, hostname), std::string_view("", 1)), std::to_string(variant));
    }
    v &= 0x7FFFFFFF;
    std::string key(kNameLen, '~');
    key[0] = keychar(hostname[0]) ? upperchar(hostname[0]) : '_';
    key[7] = kBase36[v % 36];
    for (std::size_t i = 5; i >= 1; --i) {
        v /= 36;
        key[i] = kBase36[v % 36];
    }
    if (!ext.empty()) {
        key.push_back('.');
        key.append(upper(ext));
    }
    return key;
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
