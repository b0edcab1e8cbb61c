// The pipe files of a command loop's lines: the stages on either side of a
// '|' write and read two scratch files in turn.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// What one command loop keeps of its lines' pipes: which file the next
// stage uses, whether the segment just run ended in a pipe, whether a pipe
// file was found cut short, and which files its segments named. A loop
// nested in a pipe stage (a script, or sh) has its own, so the stage after
// it still finds the enclosing line's pipe where it was.
class Pipes {
  public:
    static constexpr std::size_t kFiles = 2;

    // outer: the pipes of the enclosing loop, or null.
    explicit Pipes(const Pipes* outer) : outer_(outer) {}
    // Removes the files this loop's lines named. An enclosing line's file
    // that gave way to one of them is made again, empty: what the outer
    // stage put in it is nothing, since no command of a nested loop writes
    // to the handles of the stage that runs the loop.
    ~Pipes();
    Pipes(const Pipes&) = delete;
    Pipes& operator=(const Pipes&) = delete;

    // A new line: the first file, no pipe pending, nothing cut.
    void startline() {
        pipeturn_ = 0;
        pipepending_ = false;
        cut = false;
    }
    // The segment reads the current file when the one before ended in a pipe.
    void input(std::string& segment);
    // A segment before a '|': it reads the pipe before it, if any, and
    // writes the current file.
    void output(std::string& segment);
    // The file the stage just cut out writes.
    std::string_view current() const;
    // Removes what the current file holds before a stage writes it, a
    // read-only attribute included (the file is the shell's own). False,
    // after the message, when an old file stays: its stage must not run,
    // or the next would read the old contents.
    bool clearcurrent();
    // Deletes the files the lines named since the last call.
    void removeused();

    bool cut = false; // a pipe file was cut short: the rest of its pipeline does not run

  private:
    void word(std::string& text, std::string_view op);
    bool usedoutside(std::size_t file) const;

    const Pipes* outer_;
    int pipeturn_ = 0;
    bool pipepending_ = false;
    std::array<unsigned, kFiles> used_{}; // segments naming each file
    std::array<bool, kFiles> replaced_{}; // this loop removed the enclosing line's file
};

} // namespace shell
