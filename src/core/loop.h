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
// and its option letters (V) apply, then a command loop runs. 1 when a
// Ctrl-C cut the arguments short ("interrupted"), else 0.
int nestedloop(int argc, char** argv);

// Next byte of the handle (0..255), carriage returns skipped; -1 at end.
int readch(int handle);
// One logical line (backslash-newline joined) without its line end; false
// at end of input, also for an unfinished last line.
bool readln(int handle, std::string& line);

// The exit command: switch character back to savedswitchar, end the
// innermost loop (throws LoopExit).
[[noreturn]] void performexit();

int savedswitchar();

} // namespace shell
