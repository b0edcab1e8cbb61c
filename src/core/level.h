// One command loop nesting level and the state it owns. Loops nest: the
// start-up script, every sh and every script run as a command runs one
// inside the loop that started it. Each has its own history ring, flags,
// pipes and the standard handles its commands start on; when it ends, by
// end of input, exit or an interrupt, the enclosing level is back in force
// as it was.
#pragma once

#include "core/pipes.h"
#include "core/stdhandles.h"
#include "expand/history.h"

namespace shell {

class Level {
  public:
    // The innermost level from now on; interactive when it reads the
    // console. Its verbose flag starts as the enclosing one's.
    explicit Level(bool interactive, StartHandles start = {});
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // The innermost running level, or the shell's own state outside every
    // loop (start-up, and lines run without one), which keeps no lines.
    static Level& innermost() { return inner_ ? *inner_ : outside(); }
    // Whether this level is a command loop's.
    bool isloop() const { return outer_ != nullptr; }

    bool interactive;
    bool verbose;
    HistoryRing history;
    Pipes pipes;
    const StartHandles start;

  private:
    struct Outside {};
    explicit Level(Outside);
    static Level& outside();

    static inline Level* inner_ = nullptr;
    Level* outer_;
};

// The flags of the innermost level.
bool verbose();
void setverbose(bool on);
bool interactive();

// The ring of the innermost running loop, or null when no loop runs.
HistoryRing* currenthistory();

} // namespace shell
