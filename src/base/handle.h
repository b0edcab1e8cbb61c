// A DOS handle owned by the command that opened it.
#pragma once

#include <utility>

#include "dos/dos.h"

namespace shell {

// Closed when it goes out of scope, unless closed before; close() gives
// the close's own result, for a host that reports a failed write only then.
class Handle {
  public:
    explicit Handle(int h) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    int get() const { return h_; }
    bool ok() const { return h_ >= 0; }
    int close() { return h_ >= 0 ? dos::close(std::exchange(h_, -1)) : 0; }

  private:
    int h_;
};

} // namespace shell
