// Start-up, the command loops and the line reader.
#pragma once

#include <string>

namespace shell {

// Thrown to end the innermost command loop: the exit command, and sh's
// arguments grown past the line limit.
struct LoopExit {};

// The program's entry.
[[noreturn]] void start(int argc, char** argv);

// Runs lines from handle 0 in a level of their own until end of input or
// the exit command.
void commandloop();

// sh's loop, and a script's: its arguments become the variables 1, 2, ...
// and its option letters (V) apply, then a command loop runs, whose
// commands read input (a handle the caller keeps open; -1: the enclosing
// loop's input) and write where handles 1 and 2 are now. The status of the
// last command it ran (0 when none), or 1 when a Ctrl-C cut the arguments
// short ("interrupted").
int nestedloop(int argc, char** argv, int input = -1);

// Next byte of the handle (0..255), carriage returns skipped; -1 at end.
int readch(int handle);
// One logical line (backslash-newline joined) without its line end; false
// at end of input. A last line without its line end is a line too, unless
// it was typed at the console or holds nothing but blanks and a DOS
// editor's closing Ctrl-Z.
bool readln(int handle, std::string& line);

// The exit command: switch character back to savedswitchar, end the
// innermost loop (throws LoopExit).
[[noreturn]] void performexit();

int savedswitchar();

} // namespace shell
