// What the handle, console, Ctrl-C, start-up, scratch and loader parts of
// the host layer share. Nothing outside src/dos/host/ includes this header.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <string>
#include <sys/types.h>

#include "dos/dos.h"

namespace dos::host {

// Every descriptor the layer keeps lives at or above this number, close-on-exec,
// so that mapping handles 0-19 onto a child's descriptors never overwrites a
// source.
constexpr int kFirstHostFd = kMaxHandles;

// Moves fd to the lowest free descriptor >= kFirstHostFd with FD_CLOEXEC and
// closes the original. -1 (errno set) when that fails; fd is then closed.
int highfd(int fd);

// ---- ctrlc.cpp -------------------------------------------------------------------

// Installs the SIGINT flag handler; ignores SIGXFSZ.
void startbreak();
// For every other signal that would end the program, the clean-up of the
// terminal and the scratch directory, put in once there is something to
// clean up or to guard: a terminal, the scratch directory, a child. Until
// then such a signal ends the program as it would have anyway. About 50
// calls to the host, which a script without pipes does not pay at start.
void guardfatal();
// While a child runs, the terminal's quit key is the child's alone.
void childrunning(bool running);
// The signals the shell ignores for itself and its programs get back at
// their default.
const sigset_t& childdefaults();
// Drops a pending Ctrl-C: the shell ignores the ones typed while a child runs.
void clearbreak();
// The DOSBox running a DOS program now, or 0: a fatal signal that ends
// the shell ends it too, since it runs only for the command.
void engineruns(pid_t pid);
// A Ctrl-C read as a key where DOS notices it.
void notebreak();
// Takes a pending Ctrl-C: true when there was one.
bool takebreak();

// ---- console.cpp ------------------------------------------------------------------

// Opens the controlling terminal, if there is one, and turns its suspend and
// quit characters off.
void startconsole();
bool hasterminal();
long conread(void* buf, std::size_t n);
// Handle 2 goes to the shell's standard error and every other handle to its
// standard output, which may be the terminal.
long conwrite(int handle, const void* buf, std::size_t n);
// One key from the terminal in raw mode; -1 without a terminal or at its end.
// A cursor, editing or function key comes as DOS gives an extended key: 0,
// then its scan code at the next call.
int conkey();
// The size of the terminal window output through handle shows in; false
// when it goes to no terminal.
bool conwindow(int handle, ScreenSize& out);
// The descriptor a child's console handle maps to.
int conchildfd(int handle);
// Terminal modes: the host's (around children, at exit; async-signal-safe)
// and the shell's.
void hostmodes();
void shellmodes();

// ---- terminal.cpp ---------------------------------------------------------------

// Writes console output to the terminal, adding what it needs to show the
// bytes as DOS's ANSI console driver did (the erase-display homes the
// cursor). Returns the caller's count.
long ttywrite(int fd, const void* buf, std::size_t n);
// Whether fd is the controlling terminal.
bool isterminal(int fd);

// ---- handles.cpp -------------------------------------------------------------------

// Handles 0-2 on the host's descriptors 0-2, 3 and 4 on NUL.
void starthandles();
// For each handle, the descriptor a child gets there, or -1 when closed.
std::array<int, kMaxHandles> childfds();
// A descriptor open on /dev/null.
int nullfd();
// read(2) and write(2) with DOS's answers: EINTR notices a Ctrl-C and goes
// on; a short write is a full disk.
long hostread(int fd, void* buf, std::size_t n);
long hostwrite(int fd, const void* buf, std::size_t n);

// ---- copyrange.cpp --------------------------------------------------------------

// copy_file_range(2) between two descriptors at their positions, with DOS's
// answers: up to n bytes moved, 0 at the source's end; -1 with 1 (invalid
// function) where the host will not copy them itself (not two regular
// files, two file systems, no such call); EINTR notices a Ctrl-C and goes on.
long hostcopy(int in, int out, std::size_t n);

// What hostcopy calls for copy_file_range (in, out, n; the result and errno
// as the kernel gives them): tests put another in its place, to refuse as a
// file system without the call does or to fail as a disk does. nullptr
// brings the kernel's back; the one replaced is returned.
using CopyCall = ssize_t (*)(int in, int out, std::size_t n);
CopyCall setcopycall(CopyCall call);

// ---- provisional.cpp ------------------------------------------------------------

// The file just made at hostpath, open on fd, is the program's work in
// progress until dos::settle(): the clean-up after a fatal signal removes it.
void provisional(const std::string& hostpath, int fd);
// That clean-up; async-signal-safe.
void removeprovisional();

// ---- scratch.cpp ----------------------------------------------------------------

// Removes the scratch directory and its files; async-signal-safe.
void removescratch();
// Removes a directory and all it holds, links as links (not followed).
void removetree(const std::string& path);

} // namespace dos::host
