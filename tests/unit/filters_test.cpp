// The text filters on inputs the end-to-end cases cannot give them: fgrep
// on a host pipe, which cannot go back to the start of a long line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "commands/builtins.h"
#include "dos_testutil.h"

namespace {

// Runs fgrep PATTERN in a child whose standard input is a host pipe that
// holds text, and gives what it wrote and its status.
testutil::ChildResult fgreppiped(const std::string& pattern, const std::string& text) {
    return testutil::runchild([&] {
        int fds[2];
        if (::pipe(fds) != 0 || ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20) < 0 ||
            ::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            ::_exit(90);
        ::close(fds[1]);
        ::dup2(fds[0], 0);
        ::close(fds[0]);
        testutil::startlayer();
        std::string name = "fgrep", word = pattern;
        char* argv[] = {name.data(), word.data(), nullptr};
        ::_exit(shell::cmd::fgrep(2, argv) & 0xFF);
    });
}

TEST(Fgrep, ALongLineFromAPipeIsPrintedWholeWhereverItsMatchLies) {
    const std::string piece(70000, 'x'); // longer than the pieces fgrep reads
    struct Case {
        std::string text, pattern, printed;
        int status;
    } cases[] = {
        {"first\n" + piece + "END\nlast END\n", "END",
         "stdin 2: " + piece + "END\r\nstdin 3: last END\r\n", 0},
        {"first\nSTART" + piece + "\nlast\n", "START", "stdin 2: START" + piece + "\r\n", 0},
        {piece + "\nEND\n", "END", "stdin 2: END\r\n", 0},
        {piece + piece, "none", "", 1},
        // Across the end of the first piece read.
        {std::string(65534, 'a') + "MATCHb\n", "MATCH",
         "stdin 1: " + std::string(65534, 'a') + "MATCHb\r\n", 0},
    };
    for (const Case& c : cases) {
        testutil::ChildResult r = fgreppiped(c.pattern, c.text);
        EXPECT_TRUE(r.exited(c.status)) << c.pattern << " " << r.status;
        EXPECT_EQ(r.out, c.printed) << c.pattern;
        EXPECT_EQ(r.err, "");
    }
}

} // namespace
