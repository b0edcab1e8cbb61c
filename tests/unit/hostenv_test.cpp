// The shell started by a parent with environments DOS has no room or no form
// for: the block grows with what comes in, keeps its spare bytes, never loses
// DOSDRIVES or PATH, names what it leaves out once, and every variable store
// still works.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "dos_testutil.h"

namespace {

// Runs the shell on script with exactly these environment entries.
testutil::ChildResult shellwith(std::vector<std::string> env, const std::string& script) {
    return testutil::runchild(
        [&] {
            char* argv[] = {const_cast<char*>(SHELL_BINARY), nullptr};
            std::vector<char*> envp;
            for (std::string& e : env)
                envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(SHELL_BINARY, argv, envp.data());
            ::_exit(127);
        },
        script);
}

// The bytes entries take in a DOS block: each with its zero, and the final one.
std::size_t blockbytes(const std::vector<std::string>& env) {
    std::size_t n = 1;
    for (const std::string& e : env)
        n += e.size() + 1;
    return n;
}

// Long runs of one character as "<count c>", so that a failure stays readable.
std::string squeezed(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find_first_not_of(text[i], i);
        j = j == std::string::npos ? text.size() : j;
        if (j - i > 20)
            out += "<" + std::to_string(j - i) + " " + text[i] + ">";
        else
            out.append(text, i, j - i);
        i = j;
    }
    return out;
}

class HostEnvironment : public testing::Test {
  protected:
    testutil::TempDir dir;
    std::string drives = "DOSDRIVES=C:" + dir.path();
    std::string tmp = "TMPDIR=" + dir.path();
};

TEST_F(HostEnvironment, EntriesWithoutEqualsOrEmptyAreNamedAndLeftOut) {
    auto r = shellwith({drives, "NOEQ", "", "AFTER=kept", tmp}, "set X=1\nalias ll=echo\nset\n");
    EXPECT_TRUE(r.exited(0)) << r.status;
    EXPECT_EQ(r.err, "shell : environment full, dropped: NOEQ \"\"\r\n");
    EXPECT_EQ(r.out, drives + "\r\nAFTER=kept\r\n" + tmp + "\r\nX=1\r\nstatus=0\r\n");
}

// A desktop session's environment (one LS_COLORS is 1,753 bytes): every
// entry comes in, and the block is that and 1000 bytes more.
TEST_F(HostEnvironment, ALargeEnvironmentGetsABlockOfItsSizeAndSpareBytes) {
    std::vector<std::string> env{drives, tmp, "LS_COLORS=" + std::string(1743, 'c')};
    std::size_t size = blockbytes(env) + 1000;
    std::size_t top = size - 1;
    // With status=0 (9 bytes) in, X fills the block to the last byte it may.
    std::size_t used = blockbytes(env) - 1 + 9;
    std::string fill = "X=" + std::string(top - 1 - used - 3, 'x');
    auto r = shellwith(env, "echo a\nset " + fill + "\necho b\nset Y=1\necho c\nset Y=1\n" +
                                "set X=\nset Y=1\nset\n");
    EXPECT_TRUE(r.exited(0)) << r.status;
    std::string full = "no more environment space current = " + std::to_string(top + 3) +
                       ", top = " + std::to_string(top) + "\r\n";
    EXPECT_EQ(r.err, full + full); // once for each set that failed, never for status
    EXPECT_EQ(squeezed(r.out), squeezed("a\r\nb\r\nc\r\n" + env[0] + "\r\n" + env[1] + "\r\n" +
                                        env[2] + "\r\nstatus=0\r\nY=1\r\n"));
}

// The top a refused change names, for inherited environments of these sizes.
TEST_F(HostEnvironment, TheBlockSizeFollowsTheInheritedOne) {
    struct Row {
        std::size_t inherited, top;
    } rows[] = {{1000, 1999}, {1001, 2000}, {2500, 3499}, {31768, 32767}, {40000, 32767}};
    for (const Row& row : rows) {
        std::vector<std::string> env{drives, tmp, "P="};
        env[2] += std::string(row.inherited - blockbytes(env), 'p');
        ASSERT_EQ(blockbytes(env), row.inherited);
        auto r = shellwith(env, "set Q=" + std::string(40000, 'q') + "\n");
        std::string message = r.err.substr(r.err.find("no more"));
        EXPECT_EQ(message.substr(message.find(", top")),
                  ", top = " + std::to_string(row.top) + "\r\n")
            << row.inherited;
    }
}

// Beyond DOS's 32 KB, the entries that fit stay in order, DOSDRIVES and PATH
// among them wherever they stand, the others are named, and set still has
// its spare bytes.
TEST_F(HostEnvironment, BeyondTheLargestBlockDosdrivesAndPathStay) {
    std::string path = "PATH=" + dir.path();
    // A leaves 50 bytes beside DOSDRIVES and PATH: B, too long for them,
    // would have crowded both out; TMPDIR fits.
    std::size_t room = 31768 - 1 - (drives.size() + 1) - (path.size() + 1) - 50;
    std::vector<std::string> env{"A=" + std::string(room - 3, 'a'), "B=" + std::string(99, 'b'),
                                 drives, path, tmp};
    auto r = shellwith(env, "set V=" + std::string(990, 'v') + "\nset\n");
    EXPECT_TRUE(r.exited(0)) << r.status;
    EXPECT_EQ(r.err, "shell : environment full, dropped: B\r\n");
    EXPECT_EQ(squeezed(r.out), squeezed(env[0] + "\r\n" + drives + "\r\nPATH=C:/\r\n" + tmp +
                                        "\r\nV=" + std::string(990, 'v') + "\r\nstatus=0\r\n"));
}

} // namespace
