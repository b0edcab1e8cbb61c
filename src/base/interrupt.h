// Ctrl-C as a way out of what runs: the one exit type an interrupt throws,
// and the scope that takes it.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/runtime.h"

namespace shell {

// Thrown by the handler catchinterrupt puts in force.
struct Interrupt {};

// That handler: further Ctrl-C off, so that a second one cannot cut the
// way out short, then Interrupt.
void onintr(int);

// Runs body with onintr in force: true when body ran to its end, false
// when a Ctrl-C left it (its destructors have closed what it held), after
// after has run, still with Ctrl-C off. The disposition in force before is
// back afterwards on every way out. A template, as it runs around every
// builtin.
template <class Body, class After>
bool catchinterrupt(Body&& body, After&& after) {
    rt::Disposition intr(onintr);
    try {
        body();
        return true;
    } catch (const Interrupt&) {
        after();
        return false;
    }
}

template <class Body>
bool catchinterrupt(Body&& body) {
    return catchinterrupt(body, [] {});
}

// Commands that run long take Ctrl-C for themselves: body's result, or,
// after an interrupt, message written directly to handle 2 and -1.
int interruptible(std::string_view message, const std::function<int()>& body);

} // namespace shell
