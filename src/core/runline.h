// One input line: comments, history, the expansions, the splitter and pipes.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace shell {

// -1 for a comment or a failed expansion (not counted in the history), else 0.
int runline(const std::string& line);

// Deletes the pipe files whose used flag is raised, clearing the flags.
void delpipes();

// Held by each command loop: the pipe state of the line that started it
// (which file is next, whether a pipe is pending, the files it uses) is
// put aside while the loop runs lines of its own and is back in force
// afterwards, so a script or sh run as a pipe stage leaves the pipe to the
// stage after it. The loop's own pipe files go when it ends; the outer
// line's stay for the outer loop.
class PipeNesting {
  public:
    static constexpr std::size_t kFiles = 2; // the pipe files lines take turns with
    PipeNesting();
    ~PipeNesting();
    PipeNesting(const PipeNesting&) = delete;
    PipeNesting& operator=(const PipeNesting&) = delete;

  private:
    int turn_;
    bool pending_;
    bool cut_;
    std::array<unsigned, kFiles> used_;
    std::array<bool, kFiles> replaced_;
};

// What runs each segment: execute, or a recorder in tests and the fuzzer.
using Executor = void (*)(std::string& segment);
void setexecutor(Executor run);

// Where "&&" and "||" read the status of the segment just run: laststatus,
// or what a recorder reports.
using StatusReader = int (*)();
void setstatusreader(StatusReader read);

} // namespace shell
