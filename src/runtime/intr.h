// What the runtime's parts share about Ctrl-C. Nothing outside src/runtime/
// includes this header.
#pragma once

namespace rt {

// While one lives, a Ctrl-C that DOS notices waits for the next DOS call
// instead of running the disposition: streams closed by destructors flush
// through DOS, and a handler must not throw out of a destructor.
class BreakDeferral {
  public:
    BreakDeferral();
    ~BreakDeferral();
    BreakDeferral(const BreakDeferral&) = delete;
    BreakDeferral& operator=(const BreakDeferral&) = delete;
};

} // namespace rt
