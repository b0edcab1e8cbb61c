// copyfile's buffer: 64512 bytes of DOS memory, the largest free block when
// less is free, and a failed copy (not the end of the shell) when none is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/files/copymove.h"
#include "dos/dos.h"
#include "shell_capture.h"

namespace {

// Takes DOS memory until only `left` paragraphs are free; gives it back at
// the end.
class MemoryTaken {
  public:
    explicit MemoryTaken(unsigned left) {
        unsigned largest = 0;
        dos::allocmem(0xFFFFFFFF, largest);
        while (largest > left) {
            unsigned chunk = std::min(largest - left, 0xFFFFu);
            unsigned got = 0;
            unsigned seg = dos::allocmem(chunk, got);
            if (seg == 0)
                break;
            segments_.push_back(seg);
            dos::allocmem(0xFFFFFFFF, largest);
        }
    }
    ~MemoryTaken() {
        for (unsigned seg : segments_)
            dos::freemem(seg);
    }
    MemoryTaken(const MemoryTaken&) = delete;
    MemoryTaken& operator=(const MemoryTaken&) = delete;

  private:
    std::vector<unsigned> segments_;
};

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

class CopyBuffer : public ::testing::Test {
  protected:
    int copy(const std::string& dest, const std::string& src, std::string& err) {
        int rc = 0;
        err = drive.captured(2, [&] { rc = shell::copyfile(shell::named(dest), src, "cp"); });
        return rc;
    }
    testutil::ShellDrive drive;
};

TEST_F(CopyBuffer, SmallerBlockWhenLessIsFree) {
    const std::string data = pattern(100000);
    testutil::writefile(drive.dir() / "src", data);
    // All the memory free, one paragraph short of the full buffer, and less.
    for (unsigned left : {40960u, 4031u, 100u, 1u}) {
        MemoryTaken taken(left);
        std::string err;
        EXPECT_EQ(copy("c:/dst", "c:/src", err), 0) << left;
        EXPECT_EQ(err, "") << left;
        std::string got = testutil::readfile(drive.dir() / "dst");
        EXPECT_EQ(got.size(), data.size()) << left;
        EXPECT_TRUE(got == data) << left; // not printed: 100,000 bytes
    }
}

TEST_F(CopyBuffer, NoMemoryFailsTheCopyAlone) {
    testutil::writefile(drive.dir() / "src", "source\n");
    testutil::writefile(drive.dir() / "dst", "kept\n");
    std::string err;
    {
        MemoryTaken taken(0);
        EXPECT_EQ(copy("c:/dst", "c:/src", err), -1);
    }
    EXPECT_EQ(err, "no memory available\r\n");
    EXPECT_EQ(dos::lasterror(), dos::eNoMemory);
    EXPECT_EQ(testutil::readfile(drive.dir() / "dst"), "kept\n");
    // With memory back, the next copy runs.
    EXPECT_EQ(copy("c:/dst", "c:/src", err), 0);
    EXPECT_EQ(testutil::readfile(drive.dir() / "dst"), "source\n");
}

} // namespace
