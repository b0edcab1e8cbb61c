// Interrupt dispositions over DOS's INT 23h hook: default ends the program,
// ignore drops the Ctrl-C, a handler runs with the disposition set back to
// default (the shell's handlers leave by throwing).
#include <csignal>

#include "dos/dos.h"
#include "runtime/intr.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

void dfl(int) {}
void ign(int) {}

IntrHandler disposition = dfl;
dos::BreakHook doshook = nullptr; // the hook in place before the runtime's
int deferred = 0;

void onbreak() {
    if (deferred > 0) {
        // Hand the Ctrl-C back to the layer's SIGINT flag for its next call.
        std::raise(SIGINT);
        return;
    }
    IntrHandler handler = disposition;
    if (handler == ign)
        return;
    if (handler == dfl) {
        doshook();
        return;
    }
    disposition = dfl;
    handler(SIGINT);
}

} // namespace

BreakDeferral::BreakDeferral() {
    ++deferred;
}
BreakDeferral::~BreakDeferral() {
    --deferred;
}

IntrHandler intrdefault() {
    return dfl;
}
IntrHandler intrignore() {
    return ign;
}

IntrHandler signal(IntrHandler handler) {
    // The runtime takes over INT 23h the first time a disposition is set.
    if (!doshook) {
        doshook = dos::getbreakhook();
        dos::setbreakhook(onbreak);
    }
    IntrHandler old = disposition;
    disposition = handler ? handler : dfl;
    return old;
}

} // namespace rt
