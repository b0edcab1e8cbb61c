// A move across drives copies beside its target under a side name of its
// own: a side name another shell takes is left to it, and a move cut short
// by a signal leaves no side file behind.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "commands/files/copymove.h"
#include "dos/dos.h"
#include "kernelcopy.h"
#include "shell_capture.h"

namespace {

class MoveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dos::host::mountdrives("C:" + c.path() + ";D:" + d.path());
        dos::setdrive(2);
        testutil::writefile(c / "a", "moved bytes");
    }
    void TearDown() override { dos::host::startdrives(); }
    shell::Moved move(const std::string& dest, const std::string& src) {
        shell::Moved done = shell::Moved::no;
        dos::FileId copied;
        err = testutil::captured(2, "c:/captured.out", [&] {
            done = shell::movefile(shell::named(dest), src, "mv", copied);
        });
        return done;
    }
    // The names in D:, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (DIR* dir = ::opendir(d.path().c_str())) {
            while (dirent* e = ::readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    out.emplace_back(e->d_name);
            ::closedir(dir);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    testutil::TempDir c, d;
    std::string err;
};

// Other shells' side files, whole or as links to nothing, stay as they are.
// (Two shells taking one side name at the same moment: files_host.py.)
TEST_F(MoveFile, SideNamesInUseAreLeftAndTheNextOneUsed) {
    struct {
        const char* what;
        std::vector<std::string> taken; // links to nothing
        std::vector<std::string> files; // whole files
    } cases[] = {
        {"the first name", {"~mv0.tmp"}, {}},
        {"the first name seen, the second taken", {"~mv1.tmp"}, {"~mv0.tmp"}},
    };
    for (const auto& c : cases) {
        testutil::writefile(this->c / "a", "moved bytes");
        for (const auto& name : c.taken)
            ASSERT_EQ(::symlink("their copy", (d / name).c_str()), 0);
        for (const auto& name : c.files)
            testutil::writefile(d / name, "their file");
        EXPECT_EQ(move("d:b", "c:a"), shell::Moved::copied) << c.what << err;
        EXPECT_EQ(testutil::readfile(d / "b"), "moved bytes") << c.what;
        for (const auto& name : c.taken)
            EXPECT_TRUE(testutil::exists(d / name)) << c.what << ": " << name;
        for (const auto& name : c.files)
            EXPECT_EQ(testutil::readfile(d / name), "their file") << c.what;
        std::vector<std::string> left = c.taken;
        left.insert(left.end(), c.files.begin(), c.files.end());
        left.push_back("b");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(names(), left) << c.what;
        for (const auto& name : names())
            ::unlink((d / name).c_str());
    }
}

int dying = 0; // the signal the copy is cut short by

ssize_t cutshort(int in, int out, std::size_t n) {
    ssize_t got = ::copy_file_range(in, nullptr, out, nullptr, std::min<std::size_t>(n, 1000), 0);
    std::raise(dying);
    return got;
}

TEST_F(MoveFile, ASignalDuringTheCopyRemovesTheSideFile) {
    // Forked, so that the child works in the fixture's own directories.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::string data(100000, 'x');
    testutil::writefile(c / "a", data);
    testutil::writefile(d / "b", "old target");
    for (int sig : {SIGTERM, SIGHUP}) {
        dying = sig;
        for (const char* target : {"d:a", "d:b"}) {
            EXPECT_EXIT(
                {
                    dos::host::setcopycall(cutshort);
                    move(target, "c:a");
                    std::_Exit(0);
                },
                ::testing::KilledBySignal(sig), "")
                << target;
            EXPECT_EQ(names(), std::vector<std::string>{"b"}) << sig << " " << target;
            EXPECT_EQ(testutil::readfile(d / "b"), "old target");
            EXPECT_TRUE(testutil::readfile(c / "a") == data);
        }
    }
}

} // namespace
