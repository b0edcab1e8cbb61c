// DOS 8.3 names without any host calls: which host names are DOS names,
// the aliases for the others, and the 11-character fields find-first
// compares. Shared by the name cache, path resolution and the search.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dos::host {

// Name and extension blank-padded to 8 and 3 characters, as a directory
// entry holds them.
using Fields = std::array<char, 11>;

std::string upper(std::string_view s); // ASCII only: host bytes 80h-FFh stay
std::string lower(std::string_view s);

// upper for one character, and a comparison in upper case that makes no
// string: both stand on paths every command takes.
constexpr char upperchar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool sameupper(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperchar(a[i]) != upperchar(b[i]))
            return false;
    return true;
}

// The simple upper case of a character of the Basic Multilingual Plane,
// as Unicode gives it (the character itself when it has none).
char32_t simpleupper(char32_t c);

// A character DOS allows in a name or extension.
bool doschar(unsigned char c);
// CON, NUL, AUX or PRN, in any case, with or without an extension and a
// trailing colon.
bool devicename(std::string_view name);
// Whether the host name upper-cased is a valid 8.3 name that names no
// device: the same for every spelling of it in upper and lower case.
bool hasdosform(std::string_view hostname);
// The host name upper-cased, when it has that DOS form; empty otherwise.
std::string dosform(std::string_view hostname);
// The form DOS cuts a written name to: name and extension cut to 8 and 3
// characters, upper case. Empty when nothing of the name is left.
std::string cut83(std::string_view written);

// What an alias is made of when the host name needs one: "BASE.EXT", or
// "BASE" without an extension. Leading dots go, the last dot splits off the
// extension, blanks and other dots are dropped, a-z is upper-cased, each
// character DOS refuses (one per non-ASCII character, or per byte that is
// no UTF-8) becomes '_'; base cut to 6, extension to 3.
std::string aliasbasis(std::string_view hostname);
// The alias shown for the only entry of its directory with this basis:
// "BASE~1.EXT".
std::string firstalias(std::string_view basis);
// The key of a host name: with variant 0 the name Samba's hash2 mangling
// gives it (prefix 1), which a real smbd shows its DOS clients; variant
// i > 0 is the i-th replacement when that key is not free in a directory.
std::string aliaskey(std::string_view hostname, unsigned variant = 0);

// The fields of a directory entry's DOS name. "." and ".." are ("", "") and
// (".", ""), which is how DOS compares them with a pattern.
Fields entryfields(std::string_view dosname);

// A search pattern's last part parsed as DOS does: '*' fills the rest of
// its field with '?', fields are cut to 8 and 3, a trailing dot is ignored.
// Returns 0, or the DOS error code (2 for a second dot or an empty text).
int patternfields(std::string_view pattern, Fields& out);
// '?' matches any character or the blank padding; others compare exactly.
bool fieldsmatch(const Fields& pattern, const Fields& entry);

} // namespace dos::host
