/*
 * Turns Ctrl-C into an exception, so that a command's destructors run on the way out to
 * catchinterrupt.
 */
#include "base/interrupt.h"

#include "base/output.h"

namespace shell {

void onintr(int) {
    rt::signal(rt::intrignore());
    throw Interrupt{};
}

int interruptible(std::string_view message, const std::function<int()>& body) {
    // Stays -1 when the interrupt leaves body before it returns.
    int result = -1;
    catchinterrupt([&] { result = body(); }, [&] { writebytes(2, message); });
    return result;
}

} // namespace shell
