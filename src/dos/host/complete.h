// Tab completion at the console: the names DOS's search finds for the
// beginning of a word, spelled as the wildcard expansion spells them (the
// word's directory part as written, with '/' for '\', then the DOS name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

struct FoundName {
    std::string name; // the DOS name, "NAME.EXT"
    bool dir = false;
    bool operator==(const FoundName&) const = default;
};

// The word's directory part as the expansion writes it ("sub/", "c:", "").
std::string dirprefix(std::string_view word);

// Files and directories whose DOS names begin with the rest of the word
// (in any case), in the word's directory or the drive's current one; "."
// and ".." left out; sorted. The search disturbs neither the program's
// transfer area nor its last error.
std::vector<FoundName> findnames(std::string_view word);

// Whether the word that begins at from is a command's first word: nothing
// but blanks before it since the line's start or a ';', '|' or '&'.
bool commandword(std::string_view line, std::size_t from);

// What a command's first word (no directory part) may become, sorted: the
// shell's own commands, then in the current directory and along the search
// path the .sh scripts and .com and .exe programs by their names without
// the extension and host executables by their host names, and the current
// directory's subdirectories. Names are host names, as typed on the host;
// a name that would not stand as one word is left out, and so are hidden
// ones (beginning with '.') unless the word begins so. Without a source of
// command names set, the file names findnames gives.
std::vector<FoundName> findcommands(std::string_view word);

struct Completion {
    std::string word;  // what the word becomes
    bool list = false; // nothing more to add: the choices are to be shown
};

// One name completes the word (a directory with '/' after it, a file with a
// blank, when the word ends there); several give their common beginning,
// and when that adds nothing, the list.
Completion complete(std::string_view word, const std::vector<FoundName>& found, bool wordend);

} // namespace dos::host
