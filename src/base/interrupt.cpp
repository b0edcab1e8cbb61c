#include "base/interrupt.h"

#include "base/output.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

void onintr(int) {
    rt::signal(rt::intrignore());
    throw Interrupt{};
}

} // namespace

bool catchinterrupt(const std::function<void()>& body, const std::function<void()>& after) {
    rt::Disposition intr(onintr);
    try {
        body();
        return true;
    } catch (const Interrupt&) {
        if (after)
            after();
        return false;
    }
}

int interruptible(std::string_view message, const std::function<int()>& body) {
    int result = -1;
    catchinterrupt([&] { result = body(); }, [&] { writebytes(2, message); });
    return result;
}

} // namespace shell
