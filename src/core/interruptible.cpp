/*
 * Carries Ctrl-C out of body as an exception thrown by the handler and turns it into a status.
 */
#include "core/interruptible.h"

#include "core/util.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

struct Interrupted {};

void oninterrupt(int) {
    rt::signal(rt::intrignore());
    throw Interrupted{};
}

} // namespace

int interruptible(std::string_view message, const std::function<int()>& body) {
    // Declared outside the try, so it is still alive while the message is written.
    rt::Disposition intr(oninterrupt);
    try {
        return body();
    } catch (const Interrupted&) {
        // Written while Ctrl-C is still ignored.
        writes(2, message);
        return -1;
    }
}

} // namespace shell
