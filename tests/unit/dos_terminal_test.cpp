// What the terminal is given for console output: the erase-display
// sequence also homes the cursor, as DOS's console driver did, however the
// sequence is cut into writes.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "dos/host/io.h"

namespace {

// The bytes the terminal gets for the writes, and each write's result.
std::string shown(const std::vector<std::string>& writes, std::vector<long>* counts = nullptr) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    for (const std::string& w : writes) {
        long n = dos::host::ttywrite(fds[1], w.data(), w.size());
        if (counts)
            counts->push_back(n);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    long got;
    while ((got = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(got));
    ::close(fds[0]);
    return out;
}

TEST(TerminalOutput, EraseDisplayAlsoHomesTheCursor) {
    struct Case {
        std::vector<std::string> writes;
        std::string want;
    };
    const std::vector<Case> cases = {
        {{"\x1b[2J"}, "\x1b[2J\x1b[H"},
        {{"a\x1b[2Jb\x1b[2J"}, "a\x1b[2J\x1b[Hb\x1b[2J\x1b[H"},
        {{"\x1b", "[", "2", "J"}, "\x1b[2J\x1b[H"},           // one byte per write
        {{"x\x1b[", "2Jy"}, "x\x1b[2J\x1b[Hy"},               // cut inside
        {{"\x1b[\x1b[2J"}, "\x1b[\x1b[2J\x1b[H"},             // a restart
        {{"\x1b[2K", "\x1b[1J", "[2J"}, "\x1b[2K\x1b[1J[2J"}, // other sequences
        {{"\x1b[2", "x", "J"}, "\x1b[2xJ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.writes), c.want) << testing::PrintToString(c.writes);
}

TEST(TerminalOutput, CountsTheCallersBytes) {
    std::vector<long> counts;
    shown({"\x1b[2J", "abc", ""}, &counts);
    EXPECT_EQ(counts, (std::vector<long>{4, 3, 0}));
}

} // namespace
