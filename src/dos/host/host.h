// What the host side of the DOS layer shares between its parts. Nothing
// above src/dos/ includes this header. Each section names the file that
// defines what it declares; drives.h holds the drive table and the DOS path
// form the file-system parts share, io.h what the handle, console and
// Ctrl-C parts share, dosbox.h what the loader hands to DOSBox.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// ---- errors.cpp: the one place errno becomes a DOS error code -------------------

// Sets the DOS error code and returns -1.
int fail(int doscode);
// Maps errno to a DOS code (ENOENT 2, ENOTDIR 3, EACCES/EPERM/EEXIST 5,
// EMFILE 4, ENOMEM 8, EXDEV 17, ...), stores it, returns -1.
int failerrno(int err);

// ---- drives.cpp: the mount table and the current directories --------------------

// Reads DOSDRIVES and sets the current drive and its directory from the
// host's current directory.
void startdrives();
// The same from a DOSDRIVES-like text instead of the environment, with the
// name cache emptied: lets tests mount a scratch tree as a drive.
void mountdrives(std::string_view mounts);
// The host path of the current drive's current directory: where programs
// start.
std::string hostcwd();

// ---- resolve.cpp: a DOS path resolved to a host path ----------------------------

enum class Device { none, con, nul }; // AUX and PRN are NUL

struct Resolved {
    Device device = Device::none; // the path names a device
    int drive = 0;                // 0 = A
    std::string host;             // host path of the object (may not exist yet)
    std::string parent;           // host path of its directory
    std::string name;             // last component as found on the host, or as written
    bool exists = false;
    bool scratch = false; // one of the shell's private scratch files
};

enum class Want {
    existing, // the object must exist: missing last part 2, missing directory 3
    create,   // the directory must exist; the last part is used as written when new
    exact,    // as create, but the last part is a host name: it matches only
              // itself, never a DOS name, an alias, another case or a device
};

// The device a device name written alone names ("CON", "nul.txt", "PRN:"),
// Device::none for any other path: what resolve finds for it.
Device devicealone(std::string_view path);

// Resolves a DOS path (drive, '/' or '\', ".", "..", the three lookup forms
// of each component, devices in any directory, the scratch names). -1 with
// the DOS error code on failure.
int resolve(std::string_view path, Want want, Resolved& out);

// ---- spelling.cpp: host paths in DOS form, DOS paths and words in host form -----

// DOS path for a host path (for PATH given to the shell), and back (for
// PATH handed to children). Empty when the path lies on no drive.
std::string todospath(std::string_view hostpath);
// At most how long todospath's result is, found without reading any
// directory (a name may become an alias or stay as written); 0 when the
// path lies on no drive.
std::size_t todospathbound(std::string_view hostpath);
std::string tohostpath(std::string_view dospath);

// How a host program must be given a word that may name a file: the host
// path of the existing file or directory it names (relative when the word
// is, spelled with the host's names), or the word itself when it names none
// or names a device.
std::string hostspelling(std::string_view word);

// ---- fsops.cpp: renames ---------------------------------------------------------

// The two ends of a rename: from an existing object, to on the same drive
// (17 otherwise) resolved as want says. -1 with the DOS error code.
int renameends(std::string_view from, std::string_view to, Want want, Resolved& src, Resolved& dst);
// The host's rename of src to dst, with the name cache told. 0, or -1 with
// the DOS error code.
int renamehost(const Resolved& src, const Resolved& dst);

// ---- dircache.cpp: the name cache told of our own changes -----------------------

// Tells the name cache that a host directory changed through our own call.
// After a resolve with Want::create of a new name there, it patches that one
// entry instead of rescanning the directory.
void touched(std::string_view hostdir);

// ---- attrs.cpp: DOS attributes of host objects ----------------------------------

// The DOS attributes of a host path (directory from the file type; hidden,
// system, archive, read-only from user.DOSATTRIB and the write bits), or -1
// with the DOS error code. What open checks before writing.
int hostattr(const std::string& hostpath);

// ---- startup.cpp: the program's start and end -----------------------------------

// "NAME : what" and CR LF on the shell's own standard error, which no
// handle redirects: what the host gave the shell that it cannot use.
void startwarning(std::string_view name, std::string_view what);

// ---- scratch.cpp: the scratch directory -----------------------------------------

// From start-up on, the scratch names are the shell's own; start-up first
// sweeps away what killed shells left (sweepscratch).
void startscratch();
// Removes the scratch directories in this user's directory under $TMPDIR
// and /tmp (shell-UID) that shells of this user left when killed past
// their clean-up: those named for a process that no longer runs.
void sweepscratch();
// Removes the scratch directory and forgets it: the names are plain again.
void endscratch();
// Whether the scratch names are the shell's own (from start-up on).
bool scratchon();
// Private 0700 directory holding the pipe and here-document files; made at
// first use in this user's private directory under $TMPDIR or /tmp,
// removed by terminate(). Empty when it cannot be made.
const std::string& scratchdir();

// ---- exec.cpp: what a program started now gets -----------------------------------

// A DOS PATH list as a child's PATH: the host's own while it is the list
// start-up made, else each DOS path's host path, ':' between them.
std::string childpathlist(std::string_view doslist);
// The argument or environment vector execve wants of texts, null at its
// end; valid while texts is unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts);

// ---- environment.cpp: the environment and the PATH given at start ---------------

// Takes the host's environment: the block is made when first wanted, its
// draft at once.
void takeenvironment();

struct StartPath {
    bool given = false;
    std::string host; // as the host environment held it
    std::string dos;  // the DOS list start-up made of it
};
const StartPath& startpath();
// Puts the PATH given at start in DOS form if that has not been done yet:
// called before any change of ours to a directory's names, so that the
// form is the one those directories had at start.
void settlepath();

} // namespace dos::host
