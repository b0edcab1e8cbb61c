// The floor of cat to a file: standard input to standard output with a CR
// put before every LF by the streams' own translation, read and written in
// the streams' block size on the host's calls, with nothing else around it.
// Usage: textcopy < in > out
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "runtime/crlf.h"
#include "runtime/runtime.h"

namespace {

bool writeall(const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t put = ::write(1, p, n);
        if (put <= 0)
            return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

int main() {
    constexpr std::size_t kBlock = rt::kStreamBuffer;
    auto in = std::make_unique_for_overwrite<char[]>(kBlock);
    // What is held, and room for the translation of a whole block after it.
    auto out = std::make_unique_for_overwrite<char[]>(kBlock + 2 * kBlock + rt::kChunk);
    std::size_t held = 0;
    bool ended = false;
    while (!ended) {
        ssize_t got = ::read(0, in.get(), kBlock);
        if (got < 0)
            return 1;
        if (got == 0)
            break;
        // Whole blocks go out, as the streams write a file: each piece
        // translated fills the block held, so little is left to move.
        for (std::size_t at = 0, n; at < static_cast<std::size_t>(got) && !ended; at += n) {
            n = std::min(static_cast<std::size_t>(got) - at, kBlock - held);
            held += rt::translatetext(in.get() + at, n, out.get() + held, ended);
            std::size_t whole = held / kBlock * kBlock;
            if (!writeall(out.get(), whole))
                return 1;
            std::memmove(out.get(), out.get() + whole, held - whole);
            held -= whole;
        }
    }
    return writeall(out.get(), held) ? 0 : 1;
}
