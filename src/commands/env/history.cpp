// history: lists the events of the innermost loop's ring, or resizes it.
#include <string>

#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "core/level.h"
#include "expand/history.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

int list(const HistoryRing& ring) {
    CommandOutput out("history");
    unsigned first = ring.count() < ring.size() ? 0 : ring.count() - ring.size() + 1;
    for (unsigned e = first; e <= ring.count() && !out.failed(); ++e) {
        // Events without a line (a script's loop keeps none) are not shown.
        const std::string* line = ring.line(e);
        if (!line)
            continue;
        out.put(rt::format("%d : ", static_cast<int>(e)));
        out.puttext(*line);
        out.put("\r\n");
    }
    return out.end();
}

} // namespace

int history(int argc, char** argv) {
    HistoryRing* ring = currenthistory();
    if (!ring || argc > 2)
        return -1;
    if (argc == 2)
        return ring->resize(argv[1]);
    return list(*ring);
}

} // namespace shell::cmd
