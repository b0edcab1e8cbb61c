#include "core/level.h"

namespace shell {

namespace {

Level* inner = nullptr;

} // namespace

Level::Level(Outside) : interactive(false), verbose(false), pipes(nullptr), outer_(nullptr) {}

Level::Level(bool reads)
    : interactive(reads), verbose(innermost().verbose), history(reads), pipes(&innermost().pipes),
      outer_(&innermost()) {
    inner = this;
}

Level::~Level() {
    inner = outer_;
}

Level& Level::innermost() {
    if (!inner) {
        // Never destroyed: its pipe files are nobody's once the program ends.
        static Level* outside = new Level(Outside{});
        inner = outside;
    }
    return *inner;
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
