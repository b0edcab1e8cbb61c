// The copy and move routines cp, copy and mv share.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dos/dos.h"

namespace shell {

// Where a copy or a move goes: the path opened or renamed to, and how its
// last part is looked up (exact for a source's host name put in a
// directory), and the path the "copying" and "moving" lines show.
struct Dest {
    std::string path;
    dos::Match match = dos::Match::dos;
    std::string shown;
};

// A path the user names as the destination: taken as written.
Dest named(std::string_view path);
// Inside directory dir (a separator added unless dir is a drive alone or
// already ends in one) under src's host name, or that of an entry there
// whose name differs from it only in case; shown under its DOS name. A
// device stays the device.
Dest intodir(std::string_view dir, std::string_view src);

// Whether path names a device (NUL, CON, ... in any directory).
bool isdevice(std::string_view path);

// The target word of cp and mv with one trailing separator dropped, so
// that "dir/" and "dir" name the same place.
std::string targetof(std::string_view word);

// The several-sources form of cp and mv (cmd names the command in its
// messages): target must be a directory or end in a colon; each ordinary
// file among the sources (argv[1] to the last but one; "." and ".."
// skipped silently, what is no file named) goes to one with its place in
// target, until one fails. 0 or -1.
int eachinto(int argc, char** argv, const std::string& target, std::string_view cmd,
             const std::function<int(const Dest&, std::string_view)>& one);

// Whether dest already names the file src names (then a copy would empty
// it and a move would delete it); says so, with the error code 5.
bool samefile(const Dest& dest, std::string_view src, std::string_view cmdname);

// Copies src to dest byte for byte with its date and time; the messages
// begin with cmdname. 0 or -1. copied, when given, receives the identity
// of the file that was copied.
int copyfile(const Dest& dest, std::string_view src, std::string_view cmdname,
             dos::FileId* copied = nullptr);

enum class Moved { no, renamed, copied };
// Moves src to dest: a rename on one drive, else a copy. Never deletes src;
// after a copy, copied names the file that was copied.
Moved movefile(const Dest& dest, std::string_view src, std::string_view cmdname,
               dos::FileId& copied);

} // namespace shell
