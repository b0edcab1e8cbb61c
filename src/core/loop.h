// Start-up and the command loops: the state they own and the line reader.
#pragma once

#include <string>

namespace shell {

struct HistoryRing;

// Thrown to end the innermost command loop: the exit command, and running
// out of memory.
struct LoopExit {};

// The program's entry.
[[noreturn]] void start(int argc, char** argv);

// Runs lines from handle 0 until end of input or the exit command.
void commandloop();

// Next byte of the handle (0..255), carriage returns skipped; -1 at end.
int readch(int handle);
// One logical line (backslash-newline joined) without its line end; false
// at end of input, also for an unfinished last line.
bool readln(int handle, std::string& line);

// The exit command: switch character back to savedswitchar, end the
// innermost loop (throws LoopExit).
[[noreturn]] void performexit();

bool verbose();
void setverbose(bool on);
bool interactive();
int savedswitchar();

// The ring of the innermost running loop (null before the first loop).
HistoryRing* currenthistory();

} // namespace shell
