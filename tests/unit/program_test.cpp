// The program search and its Ctrl-C hook.
#include <csignal>
#include <gtest/gtest.h>

#include "core/program.h"
#include "dos/dos.h"
#include "dos_testutil.h"

namespace {

bool noticed = false;
void notice() {
    noticed = true;
}

// A Ctrl-C that DOS notices for the shell itself while it loads its children
// is dropped, whatever the hook in force outside the search would do; that
// hook is back afterwards.
TEST(Program, CtrlCNoticedAtTheLoadIsIgnored) {
    testutil::startlayer();
    dos::BreakHook old = dos::getbreakhook();
    dos::setbreakhook(notice);
    noticed = false;
    std::raise(SIGINT);
    EXPECT_EQ(shell::runprog("r2-no-such-program x"), shell::kNoProgram);
    EXPECT_FALSE(noticed);
    EXPECT_EQ(dos::getbreakhook(), notice);
    dos::setbreakhook(old);
}

} // namespace
