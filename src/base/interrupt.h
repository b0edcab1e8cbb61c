// Ctrl-C as a way out of what runs: the one exit type an interrupt throws,
// and the scope that takes it.
#pragma once

#include <functional>
#include <string_view>

namespace shell {

// Thrown by the handler catchinterrupt puts in force.
struct Interrupt {};

// Runs body with a Ctrl-C handler of its own in force: true when body ran
// to its end, false when a Ctrl-C left it (its destructors have closed what
// it held). The interrupt turns further Ctrl-C off, so that a second one
// cannot cut the way out short, and then runs after, when given. The
// disposition in force before is back afterwards on every way out.
bool catchinterrupt(const std::function<void()>& body,
                    const std::function<void()>& after = nullptr);

// Commands that run long take Ctrl-C for themselves: body's result, or,
// after an interrupt, message written directly to handle 2 and -1.
int interruptible(std::string_view message, const std::function<int()>& body);

} // namespace shell
