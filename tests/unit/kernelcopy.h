// The layer's in-kernel copy watched by a test: how often it was asked,
// how many bytes the kernel moved, and an answer the test chooses instead
// (a file system that refuses, a disk that fails after some calls).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "dos/host/io.h"

namespace testutil {

struct KernelLog {
    int answer = 0;               // errno to fail with; 0 = the kernel's own answer
    int after = 0;                // calls the kernel answers before answer is given
    std::size_t limit = SIZE_MAX; // most bytes one call moves
    bool none = false;            // finds no bytes, as in a /proc file
    int calls = 0;
    std::uint64_t moved = 0;
};
inline KernelLog kernellog;

inline ssize_t loggedcopy(int in, int out, std::size_t n) {
    KernelLog& k = kernellog;
    if (++k.calls > k.after && k.answer != 0) {
        errno = k.answer;
        return -1;
    }
    if (k.none)
        return 0;
    ssize_t got = ::copy_file_range(in, nullptr, out, nullptr, std::min(n, k.limit), 0);
    if (got > 0)
        k.moved += static_cast<std::uint64_t>(got);
    return got;
}

// The layer's copy call logged (and answered as given) while it lives.
class KernelCalls {
  public:
    explicit KernelCalls(KernelLog how = {}) {
        kernellog = how;
        previous_ = dos::host::setcopycall(loggedcopy);
    }
    ~KernelCalls() { dos::host::setcopycall(previous_); }
    KernelCalls(const KernelCalls&) = delete;
    KernelCalls& operator=(const KernelCalls&) = delete;
    const KernelLog& log() const { return kernellog; }

  private:
    dos::host::CopyCall previous_;
};

} // namespace testutil
