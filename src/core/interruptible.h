// Commands that run long take Ctrl-C for themselves: each ends with its own
// message and status -1, having closed what it held.
#pragma once

#include <functional>
#include <string_view>

namespace shell {

// Runs body with a Ctrl-C handler of its own in force. An interrupt turns
// further Ctrl-C off, so that a second one cannot cut the way out, leaves
// body (its destructors close its streams and files), writes message
// directly to handle 2 and gives -1. The handler in force before is back
// afterwards on every way out.
int interruptible(std::string_view message, const std::function<int()>& body);

} // namespace shell
