// copyfile's buffer: 64512 bytes of DOS memory, the largest free block when
// less is free, and a failed copy (not the end of the shell) when none is;
// and the host kernel's copy, which the buffer finishes or stands in for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/files/copymove.h"
#include "dos/dos.h"
#include "kernelcopy.h"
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

namespace {

// The date and time DOS gives the file at the DOS path.
std::pair<std::uint16_t, std::uint16_t> stamp(const std::string& path) {
    std::uint16_t date = 0, time = 0;
    int h = dos::open(path, dos::rdonly);
    dos::getftime(h, date, time);
    dos::close(h);
    return {date, time};
}

class KernelCopy : public ::testing::Test {
  protected:
    int copy(const std::string& dest, const std::string& src) {
        int rc = 0;
        err = drive.captured(2, [&] { rc = shell::copyfile(shell::named(dest), src, "cp"); });
        return rc;
    }
    std::string host(const std::string& rel) const { return drive.dir() / rel; }
    // The source, with a date and time of its own.
    void source(const std::string& data) {
        testutil::writefile(host("src"), data);
        timespec times[2] = {{981173106, 0}, {981173106, 0}}; // 2001-02-03, even seconds
        ::utimensat(AT_FDCWD, host("src").c_str(), times, 0);
    }
    testutil::ShellDrive drive;
    std::string err;
};

// The kernel's copy is a fast path of the loop: the two give one file.
TEST_F(KernelCopy, KernelAndLoopGiveTheSameFile) {
    for (std::size_t size : {0u, 1u, 64511u, 64512u, 64513u, 100000u, (1u << 20) + 7}) {
        const std::string data = pattern(size);
        source(data);
        std::uint64_t moved = 0;
        {
            testutil::KernelCalls kernel;
            ASSERT_EQ(copy("c:/bykernel", "c:/src"), 0) << size << err;
            moved = kernel.log().moved;
        }
        {
            testutil::KernelCalls refused({.answer = EOPNOTSUPP});
            ASSERT_EQ(copy("c:/byloop", "c:/src"), 0) << size << err;
        }
        EXPECT_EQ(moved, size) << "the kernel moved every byte";
        std::string bykernel = testutil::readfile(host("bykernel"));
        EXPECT_EQ(bykernel.size(), size);
        EXPECT_TRUE(bykernel == data) << size;
        EXPECT_TRUE(testutil::readfile(host("byloop")) == data) << size;
        EXPECT_EQ(stamp("c:/bykernel"), stamp("c:/src")) << size;
        EXPECT_EQ(stamp("c:/byloop"), stamp("c:/src")) << size;
        EXPECT_EQ(dos::getattr("c:/bykernel"), dos::getattr("c:/byloop")) << size;
    }
}

// Wherever the kernel stops, refusing or failing once, the buffer copies
// the rest from there: no byte twice, none left out.
TEST_F(KernelCopy, TheBufferGoesOnWhereTheKernelStopped) {
    const std::string data = pattern(300000);
    source(data);
    struct {
        const char* what;
        testutil::KernelLog how;
        std::uint64_t moved;
    } cases[] = {
        {"refused at once", {.answer = EXDEV}, 0},
        {"refused after two calls", {.answer = EXDEV, .after = 2, .limit = 5000}, 10000},
        {"a passing failure", {.answer = EIO, .after = 1, .limit = 70000}, 70000},
        {"a file system without it", {.answer = EOPNOTSUPP}, 0},
        {"a kernel without it", {.answer = ENOSYS}, 0},
        {"a kernel that finds no bytes", {.none = true}, 0},
    };
    for (const auto& c : cases) {
        testutil::KernelCalls kernel(c.how);
        EXPECT_EQ(copy("c:/dst", "c:/src"), 0) << c.what << err;
        EXPECT_EQ(kernel.log().moved, c.moved) << c.what;
        EXPECT_TRUE(testutil::readfile(host("dst")) == data) << c.what;
        EXPECT_EQ(stamp("c:/dst"), stamp("c:/src")) << c.what;
    }
}

// A directory on another file system (/dev/shm), removed at the end;
// empty where the machine has none.
class OtherFileSystem {
  public:
    OtherFileSystem() {
        char templ[] = "/dev/shm/copytest-XXXXXX";
        if (::mkdtemp(templ))
            path_ = templ;
    }
    ~OtherFileSystem() {
        if (!path_.empty() && std::system(("rm -rf '" + path_ + "'").c_str()) != 0)
            std::perror("rm");
    }
    OtherFileSystem(const OtherFileSystem&) = delete;
    OtherFileSystem& operator=(const OtherFileSystem&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Devices and another file system are copied by the buffer: the kernel is
// not asked, or refuses. (A pipe is refused before: no copy is made onto
// one or from one; the layer's own call refuses one too.)
TEST_F(KernelCopy, DevicesAndOtherFileSystemsGoThroughTheBuffer) {
    const std::string data = pattern(100000);
    source(data);
    ASSERT_EQ(::symlink("/dev/null", host("devnull").c_str()), 0);
    {
        testutil::KernelCalls kernel;
        EXPECT_EQ(copy("c:/fromnul", "nul"), 0) << err;
        EXPECT_EQ(copy("c:/fromdev", "c:/devnull"), 0) << err;
        EXPECT_EQ(copy("nul", "c:/src"), 0) << err;
        EXPECT_EQ(kernel.log().calls, 0) << "a device is never the kernel's";
    }
    EXPECT_EQ(testutil::readfile(host("fromnul")), "");
    EXPECT_EQ(testutil::readfile(host("fromdev")), "");
    OtherFileSystem other;
    if (other.path().empty()) {
        std::printf("no /dev/shm: the copy across file systems is not tried\n");
        return;
    }
    dos::host::mountdrives("C:" + drive.dir().path() + ";D:" + other.path());
    dos::setdrive(2);
    // Whatever the kernel answers across file systems, the file is the same;
    // where it refuses (as Linux does from 5.19 on), the buffer made it.
    int probein = ::open(host("src").c_str(), O_RDONLY);
    int probeout = ::open((other.path() + "/probe").c_str(), O_WRONLY | O_CREAT, 0644);
    bool refuses = ::copy_file_range(probein, nullptr, probeout, nullptr, 1, 0) < 0;
    ::close(probein);
    ::close(probeout);
    {
        testutil::KernelCalls kernel;
        EXPECT_EQ(copy("d:/dst", "c:/src"), 0) << err;
        EXPECT_EQ(kernel.log().moved, refuses ? 0u : data.size());
    }
    EXPECT_TRUE(testutil::readfile(other.path() + "/dst") == data);
    EXPECT_EQ(stamp("d:/dst"), stamp("c:/src"));
    EXPECT_EQ(copy("c:/back", "d:/dst"), 0) << err;
    EXPECT_TRUE(testutil::readfile(host("back")) == data);
    EXPECT_EQ(stamp("c:/back"), stamp("c:/src"));
}

} // namespace
