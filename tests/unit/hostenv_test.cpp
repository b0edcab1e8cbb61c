// The shell started by a parent that passes environment entries DOS has no
// form for: they are named once and every variable store still works.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "dos_testutil.h"

namespace {

TEST(HostEnvironment, EntriesWithoutEqualsOrEmptyAreNamedAndLeftOut) {
    testutil::TempDir dir;
    std::string drives = "DOSDRIVES=C:" + dir.path();
    std::string tmp = "TMPDIR=" + dir.path();
    auto r = testutil::runchild(
        [&] {
            char* argv[] = {const_cast<char*>(SHELL_BINARY), nullptr};
            char noeq[] = "NOEQ", empty[] = "", after[] = "AFTER=kept";
            char* envp[] = {drives.data(), noeq, empty, after, tmp.data(), nullptr};
            ::execve(SHELL_BINARY, argv, envp);
            ::_exit(127);
        },
        "set X=1\nalias ll=echo\nset\n");
    EXPECT_TRUE(r.exited(0)) << r.status;
    EXPECT_EQ(r.err, "shell : environment full, dropped: NOEQ \"\"\r\n");
    EXPECT_EQ(r.out, drives + "\r\nAFTER=kept\r\n" + tmp + "\r\nX=1\r\nstatus=0\r\n");
}

} // namespace
