// The pipe files of a command loop's lines: the stages on either side of a
// '|' write and read two scratch files in turn.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dos/dos.h"

namespace shell {

// What one command loop keeps of its lines' pipes: which file the next
// stage uses, whether the segment just run ended in a pipe, whether a pipe
// file was found cut short, and which files its segments named. A loop
// nested in a pipe stage (a script, or sh) has its own, and two files that
// no enclosing line is using: the stage it runs in reads one of those and
// writes another, which the stage after it reads.
class Pipes {
  public:
    static constexpr std::size_t kFiles = 2;
    // Pipe files there are: "/tmp/shtmp1" to "/tmp/shtmp16". The command
    // running a nested loop holds three saved handles, so the twenty DOS
    // handles allow no more than five loops inside the top one, with two
    // files in use each.
    static constexpr unsigned kNames = dos::kPipeFiles;

    // outer: the pipes of the enclosing loop, or null. A loop whose
    // enclosing lines use no pipe file has the first two, as the top has.
    explicit Pipes(const Pipes* outer);
    // Removes the files this loop's lines named.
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
    // Deletes the files the lines named since the last call (after most
    // lines, none: checked here, before a call).
    void removeused() {
        if (used_[0] != 0 || used_[1] != 0)
            removefiles();
    }

    bool cut = false; // a pipe file was cut short: the rest of its pipeline does not run

  private:
    static_assert(kFiles == 2, "removeused checks each file");
    void removefiles();
    void word(std::string& text, std::string_view op);
    bool usedoutside(unsigned number) const;

    const Pipes* outer_;
    int pipeturn_ = 0;
    bool pipepending_ = false;
    std::array<unsigned, kFiles> numbers_{}; // of this loop's two files
    std::array<std::string_view, kFiles> names_;
    std::array<unsigned, kFiles> used_{}; // segments naming each file
};

} // namespace shell
