#include "core/level.h"

namespace shell {

Level::Level(Outside) : interactive(false), verbose(false), pipes(nullptr), outer_(nullptr) {}

Level::Level(bool reads, StartHandles handles)
    : interactive(reads), verbose(innermost().verbose), history(reads), pipes(&innermost().pipes),
      start(handles), outer_(&innermost()) {
    inner_ = this;
}

Level::~Level() {
    inner_ = outer_;
}

Level& Level::outside() {
    // Never destroyed: its pipe files are nobody's once the program ends.
    static Level* level = new Level(Outside{});
    inner_ = level;
    return *level;
}

bool verbose() {
    return Level::innermost().verbose;
}

void setverbose(bool on) {
    Level::innermost().verbose = on;
}

bool interactive() {
    return Level::innermost().interactive;
}

HistoryRing* currenthistory() {
    Level& level = Level::innermost();
    return level.isloop() ? &level.history : nullptr;
}

} // namespace shell
