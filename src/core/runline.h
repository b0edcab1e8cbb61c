// One input line: comments, history, the expansions, the splitter and pipes.
#pragma once

#include <string>

namespace shell {

// -1 for a comment or a failed expansion (not counted in the history), else 0.
int runline(const std::string& line);

// What runs each segment: execute, or a recorder in tests and the fuzzer.
using Executor = void (*)(std::string& segment);
void setexecutor(Executor run);

// Where "&&" and "||" read the status of the segment just run: laststatus,
// or what a recorder reports.
using StatusReader = int (*)();
void setstatusreader(StatusReader read);

} // namespace shell
