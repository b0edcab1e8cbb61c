// One input line: comments, history, the expansions, the splitter and pipes.
#pragma once

#include <optional>
#include <string>

namespace shell {

// -1 for a comment or a failed expansion (not counted in the history), else 0.
int runline(const std::string& line);

// The two stages runline takes a line through after the history, for
// tests: the four expansions (none after a failed one), then the splitter,
// which hands each segment to the executor as soon as it is cut out.
std::optional<std::string> expandline(const std::string& line);
void splitline(std::string& text);

// Without their shortcuts, for tests (see general in base/words.h).
namespace general {
std::optional<std::string> expandline(const std::string& line);
void splitline(std::string& text);
} // namespace general

// What runs each segment: execute, or a recorder in tests and the fuzzer.
using Executor = void (*)(std::string& segment);
void setexecutor(Executor run);

// Where "&&" and "||" read the status of the segment just run: laststatus,
// or what a recorder reports.
using StatusReader = int (*)();
void setstatusreader(StatusReader read);

} // namespace shell
