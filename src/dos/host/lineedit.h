// The console's line editor: the terminal's line reads, when it can move
// its cursor, are edited here instead of by the terminal's canonical mode.
// The line handed on is the one canonical mode would give for the same
// typed text: its characters and "\n" after Enter, or the characters alone
// after Ctrl-D on a non-empty line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "dos/host/linebuf.h"

namespace dos::host {

// Earlier lines read at the console, for Up and Down: the console's own
// list, apart from the shell's history.
class Recall {
  public:
    void add(const std::string& line);
    std::size_t size() const { return lines_.size(); }
    const std::string& at(std::size_t i) const { return lines_[i]; }

  private:
    std::vector<std::string> lines_;
};

class LineEditor {
  public:
    explicit LineEditor(int tty) : tty_(tty) {}

    // The editor for a terminal that TERM says moves its cursor; none for
    // "dumb" and the like (or no TERM), which keep canonical reads.
    static std::unique_ptr<LineEditor> open(int tty);

    // Edits one line; the terminal is in raw mode meanwhile. typed holds
    // bytes read from the terminal before the line began: they count first,
    // as keys typed, and what the line does not take stays there. False at
    // the end of input (Ctrl-D on an empty line, the terminal gone). A Ctrl-C
    // goes to DOS's break check, which may throw.
    bool readline(std::string& line, std::string& typed);

    // What the console writes to the terminal: where the prompt ends.
    void wrote(const void* buf, std::size_t n);
    // A child program had the terminal; its line is taken to start afresh.
    void forget() { shown_.reset(); }

  private:
    friend class Session;
    int tty_;
    ShownLine shown_;
    Recall recall_;
    std::string template_; // the last line entered, for F1 and F3
};

} // namespace dos::host
