// The handle table: lowest free handle, shared objects, the 20-entry limit,
// devices, the refusals DOS makes, dates on handles.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dos/dos.h"
#include "dos_testutil.h"

namespace {

using testutil::readfile;
using testutil::writefile;

// Drives the DOS handle calls and compares their results with the host's view: file contents, file
// positions and the process's open descriptors. A test begins with startlayer(), after which
// handles 0 to 4 are taken and the first open gets 5; TearDown() closes the rest of the table.
// openfds() and fdlist() both read /proc/self/fd. openfds() also counts the dot entries and its
// own directory stream, so its result is good for comparing two counts, not as a number in itself.
int openfds() {
    int n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    while (::readdir(d))
        ++n;
    ::closedir(d);
    return n;
}

// Lists the open descriptors in ascending order, the order std::set_difference() needs.
std::vector<int> fdlist() {
    std::vector<int> fds;
    DIR* d = ::opendir("/proc/self/fd");
    // The stream being read has a descriptor of its own, which would otherwise be listed although
    // it is closed on return.
    int self = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        // The dot entries are skipped because atoi() would turn them into descriptor 0.
        if (e->d_name[0] != '.' && std::atoi(e->d_name) != self)
            fds.push_back(std::atoi(e->d_name));
    }
    ::closedir(d);
    std::sort(fds.begin(), fds.end());
    return fds;
}

// Reads in pieces of 64 bytes until read() returns 0 or -1, so an error ends the text just as the
// end of the file does.
std::string readall(int handle) {
    std::string text;
    char buf[64];
    long got;
    while ((got = dos::read(handle, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(got));
    return text;
}

class Handles : public ::testing::Test {
  protected:
    void SetUp() override { testutil::startlayer(); }
    void TearDown() override {
        // Closing a handle that is not open merely fails with -1, so the loop need not know which
        // ones a test left open.
        for (int h = 5; h < dos::kMaxHandles; ++h)
            dos::close(h);
    }
    testutil::HostRootDrive root;
    testutil::TempDir dir;
};

TEST_F(Handles, AuxAndPrinterStartOnNul) {
    for (int h : {3, 4}) {
        EXPECT_EQ(dos::devinfo(h), dos::diDevice | dos::diNul) << h;
        char c;
        // NUL is at its end at once when read, and reports all bytes as written.
        EXPECT_EQ(dos::read(h, &c, 1), 0);
        EXPECT_EQ(dos::write(h, "abc", 3), 3);
    }
}

TEST_F(Handles, OpenAndCreateTakeTheLowestFreeHandle) {
    writefile(dir / "f", "x");
    int a = dos::open(dir / "f", dos::rdonly);
    EXPECT_EQ(a, 5);
    // Freeing 3 leaves a gap below the open file on 5. create() fills the gap, and with 0 to 5
    // taken again dup() gets 6.
    EXPECT_EQ(dos::close(3), 0);
    EXPECT_EQ(dos::create(dir / "g", 0), 3);
    EXPECT_EQ(dos::dup(a), 6);
}

TEST_F(Handles, DuplicatesShareTheFilePosition) {
    writefile(dir / "f", "abcdef");
    int h = dos::open(dir / "f", dos::rdonly);
    int d = dos::dup(h);
    char buf[2];
    ASSERT_EQ(dos::read(h, buf, 2), 2);
    // The duplicate reads on from where the first handle stopped, "cd" after "ab", and the first
    // handle then reports position 4.
    ASSERT_EQ(dos::read(d, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "cd");
    EXPECT_EQ(dos::seek(h, 0, dos::fromcurrent), 4);
    EXPECT_EQ(dos::close(h), 0);
    EXPECT_EQ(readall(d), "ef"); // the object lives while a handle names it
}

TEST_F(Handles, SmallReadsKeepTheDosPosition) {
    writefile(dir / "f", "line1\nline2\n");
    int h = dos::open(dir / "f", dos::rdwr);
    char c;
    // The position must count the bytes handed out, 6 here, however many the layer has fetched
    // from the host.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(dos::read(h, &c, 1), 1);
    EXPECT_EQ(dos::seek(h, 0, dos::fromcurrent), 6);
    ASSERT_EQ(dos::read(h, &c, 1), 1);
    // Seven bytes have been read, so X replaces the "i" at offset 7. Writing at a read-ahead
    // position instead would put it at the end of the file.
    EXPECT_EQ(dos::write(h, "X", 1), 1); // lands after the byte read
    EXPECT_EQ(readfile(dir / "f"), "line1\nlXne2\n");
    EXPECT_EQ(readall(h), "ne2\n");
    dos::close(h);
}

TEST_F(Handles, AFileReadIsShortOnlyAtItsEnd) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += static_cast<char>('a' + i % 26);
    writefile(dir / "f", text);
    int h = dos::open(dir / "f", dos::rdonly);
    std::string got(1, '\0');
    // One byte first, so that the larger reads start out of step with whatever was read ahead.
    ASSERT_EQ(dos::read(h, got.data(), 1), 1);
    // Sizes that straddle what was read ahead; DOS fills each in full.
    for (std::size_t n : {100u, 4095u, 4096u, 5000u}) {
        std::string buf(n, '\0');
        // The first three sizes are filled in full and bring the position to 8292; the last read
        // asks for 5000 and gets the remaining 1708.
        long want = static_cast<long>(std::min(n, text.size() - got.size()));
        ASSERT_EQ(dos::read(h, buf.data(), n), want) << n;
        got += buf.substr(0, static_cast<std::size_t>(want));
    }
    EXPECT_EQ(got, text);
    dos::close(h);
}

TEST_F(Handles, ClosingGivesTheHostItsPositionBack) {
    writefile(dir / "f", "abc\ndef\n");
    int fd = ::open((dir / "f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int h = dos::open(dir / "f", dos::rdonly);
    dos::close(h);
    // a host descriptor shared with a handle (the shell's own standard
    // input) stands where DOS stopped reading
    int stdin_copy = ::dup(0);
    ASSERT_GE(::dup2(fd, 0), 0);
    // Handle 0 has to be set up again after descriptor 0 was replaced.
    testutil::startlayer();
    char c;
    ASSERT_EQ(dos::read(0, &c, 1), 1);
    testutil::startlayer(); // drops the handle table: the host position stays at 1
    // A single byte was consumed, so bytes read ahead must have been given back; otherwise another
    // program sharing the descriptor would miss them.
    EXPECT_EQ(::lseek(0, 0, SEEK_CUR), 1);
    ::dup2(stdin_copy, 0);
    ::close(stdin_copy);
    ::close(fd);
    // Standard input has been restored, so the layer starts over and no longer refers to the test
    // file.
    testutil::startlayer();
}

struct Interrupt {};
// Counts the hook's calls and decides which one throws, so a test has to reset it before raising
// the first signal.
int breaks = 0;
// The first Ctrl-C DOS notices comes back at once; the second leaves by
// throwing, as the shell's handlers do.
void secondthrows() {
    if (++breaks == 1)
        std::raise(SIGINT);
    else
        throw Interrupt{};
}

TEST_F(Handles, ACreateThatReturnedLeavesNoHandleBehind) {
    dos::BreakHook old = dos::getbreakhook();
    dos::setbreakhook(secondthrows);
    breaks = 0;
    // The break is raised before create() runs. The hook raises another during its first call, and
    // that second one must not throw out of create(): the file would be open and the caller would
    // not know its handle.
    std::raise(SIGINT);
    int h = -1;
    EXPECT_NO_THROW(h = dos::create(dir / "f", dos::aReadOnly));
    EXPECT_EQ(h, 5);
    // The break left over surfaces in this later open or close instead.
    EXPECT_THROW(dos::close(dos::open(dir / "f", dos::rdonly)), Interrupt);
    dos::setbreakhook(old);
    EXPECT_EQ(dos::close(h), 0);
    // The read-only attribute asked for at creation was still applied despite the break.
    EXPECT_EQ(dos::getattr(dir / "f") & dos::aReadOnly, dos::aReadOnly);
}

TEST_F(Handles, HostDescriptorsLieAbove19AndCloseOnExec) {
    writefile(dir / "f", "x");
    // The descriptors open beforehand are the baseline: what a round adds is found by difference,
    // and closing has to lead back to the same list.
    const std::vector<int> before = fdlist();
    for (int round = 0; round < 3; ++round) {
        int a = dos::open(dir / "f", dos::rdonly);
        int b = dos::create(dir / "g", 0);
        int c = dos::dup(a);
        std::vector<int> now = fdlist(), added;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::back_inserter(added));
        // Three handles are open but two files: a and c share one descriptor.
        EXPECT_EQ(added.size(), 2u) << "a duplicate is no new descriptor";
        for (int fd : added) {
            EXPECT_GE(fd, dos::kMaxHandles);
            // Close-on-exec keeps these descriptors from reaching a program started with exec.
            EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
        }
        for (int h : {a, b, c})
            EXPECT_EQ(dos::close(h), 0);
        // Repeating the round shows a descriptor that leaks on close.
        EXPECT_EQ(fdlist(), before) << round;
    }
}

TEST_F(Handles, ForceDupClosesItsTargetFirst) {
    int a = dos::create(dir / "a", 0);
    int b = dos::create(dir / "b", 0);
    int before = openfds();
    EXPECT_EQ(dos::forcedup(a, b), 0);
    // The file b stood for is closed, and sharing a's file takes no new descriptor, so the count
    // drops by one.
    EXPECT_EQ(openfds(), before - 1);
    EXPECT_EQ(dos::write(b, "via b", 5), 5);
    EXPECT_EQ(readfile(dir / "a"), "via b");
    EXPECT_EQ(readfile(dir / "b"), "");
    // Duplicating a handle onto itself must not close it first, or the file would be lost.
    EXPECT_EQ(dos::forcedup(a, a), 0);
    EXPECT_EQ(dos::devinfo(a), 2); // still open
}

TEST_F(Handles, TheTableHoldsTwentyHandles) {
    writefile(dir / "f", "x");
    int opened = 0;
    while (dos::open(dir / "f", dos::rdonly) >= 0)
        ++opened;
    // Five of the twenty handles are taken from the start, which leaves 15 for files.
    EXPECT_EQ(opened, dos::kMaxHandles - 5);
    EXPECT_EQ(dos::lasterror(), dos::eTooManyOpen);
    // dup() needs a free entry as well, although it opens nothing on the host.
    EXPECT_EQ(dos::dup(0), -1);
    EXPECT_EQ(dos::lasterror(), dos::eTooManyOpen);
    EXPECT_EQ(dos::create(dir / "g", 0), -1);
    EXPECT_EQ(dos::lasterror(), dos::eTooManyOpen);
}

TEST_F(Handles, BadHandlesAreError6) {
    char c;
    // std::function<long(int)> gives calls that return int and calls that return long one common
    // type.
    struct Call {
        const char* name;
        std::function<long(int)> call;
    } calls[] = {
        {"close", [](int h) { return dos::close(h); }},
        {"read", [&](int h) { return dos::read(h, &c, 1); }},
        {"write", [](int h) { return dos::write(h, "x", 1); }},
        {"seek", [](int h) { return dos::seek(h, 0, dos::fromstart); }},
        {"dup", [](int h) { return dos::dup(h); }},
        {"forcedup from", [](int h) { return dos::forcedup(h, 9); }},
        {"devinfo", [](int h) { return dos::devinfo(h); }},
    };
    // 7 lies inside the table but is not open; the others lie below it, just past its end and far
    // past it.
    for (int h : {-1, 7, dos::kMaxHandles, 1000}) {
        for (const Call& call : calls) {
            // Cleared before the call, so an error left by the previous one cannot pass for this
            // one's.
            dos::seterror(0);
            EXPECT_EQ(call.call(h), -1) << call.name << " " << h;
            EXPECT_EQ(dos::lasterror(), dos::eBadHandle) << call.name << " " << h;
        }
    }
    // Here the source is valid and the target is what lies outside the table.
    for (int target : {-1, dos::kMaxHandles, 1000}) {
        dos::seterror(0);
        EXPECT_EQ(dos::forcedup(1, target), -1) << target;
        EXPECT_EQ(dos::lasterror(), dos::eBadHandle) << target;
    }
}

TEST_F(Handles, RefusalsAndErrors) {
    writefile(dir / "ro", "x", 0444);
    ::mkdir((dir / "sub").c_str(), 0755);
    const std::string ro = dir / "ro", sub = dir / "sub";
    // The calls are stored as functions and run in the loop below, after the error has been
    // cleared for each. The table also keeps a missing file apart from a missing directory on the
    // way to it.
    struct Case {
        const char* what;
        std::function<int()> call;
        int error;
    } cases[] = {
        {"read-only file for writing", [&] { return dos::open(ro, dos::wronly); },
         dos::eAccessDenied},
        {"read-only file for both", [&] { return dos::open(ro, dos::rdwr); }, dos::eAccessDenied},
        {"create over a read-only file", [&] { return dos::create(ro, 0); }, dos::eAccessDenied},
        {"directory", [&] { return dos::open(sub, dos::rdonly); }, dos::eAccessDenied},
        {"create over a directory", [&] { return dos::create(sub, 0); }, dos::eAccessDenied},
        {"missing file", [&] { return dos::open(dir / "none", dos::rdonly); }, dos::eFileNotFound},
        {"missing directory", [&] { return dos::open(dir / "no/f", dos::rdonly); },
         dos::ePathNotFound},
        {"bad access code", [&] { return dos::open(ro, 3); }, dos::eBadAccess},
    };
    for (const Case& c : cases) {
        dos::seterror(0);
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(dos::lasterror(), c.error) << c.what;
    }
    int h = dos::open(ro, dos::rdonly);
    ASSERT_GE(h, 0);
    // The read-only file opens for reading; writing through that handle is then refused.
    EXPECT_EQ(dos::write(h, "x", 1), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
}

TEST_F(Handles, AFullDiskIsAShortWrite) {
    int h = dos::open("/dev/full", dos::wronly);
    ASSERT_GE(h, 0);
    dos::seterror(0);
    // On Linux a write to /dev/full fails for lack of space. DOS reports that as a count of 0 with
    // no error set, so a caller has to compare the count with the length it asked for.
    EXPECT_EQ(dos::write(h, "abc", 3), 0);
    EXPECT_EQ(dos::lasterror(), 0);
    dos::close(h);
}

TEST_F(Handles, AFileSizeLimitIsAFullDisk) {
    // Past the limit the host would end the program with SIGXFSZ.
    const std::string file = dir / "f";
    // Run in a child because the limit stays with the process: the hard limit is lowered too and
    // could not simply be raised again.
    auto r = testutil::runchild([&] {
        testutil::startlayer();
        rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int h = dos::create(file, 0);
        // With a limit of 10 bytes, the first write takes 7, the second fits 3 of its 6 and the
        // third none. Another count ends the child with status 1, which the parent sees.
        if (dos::write(h, "0123456", 7) != 7 || dos::write(h, "789abc", 6) != 3 ||
            dos::write(h, "d", 1) != 0)
            ::_exit(1);
        dos::terminate(0);
    });
    EXPECT_TRUE(r.exited(0)) << r.status;
    EXPECT_EQ(readfile(file), "0123456789");
}

TEST_F(Handles, WritesAtTheEndKeepOtherWritersLines) {
    // Two shells appending to one log: each positions its handle at the end
    // once, then writes line after line.
    writefile(dir / "log", "start\n");
    int a = dos::open(dir / "log", dos::wronly);
    int b = dos::open(dir / "log", dos::wronly);
    // Both handles stand at offset 6. If b wrote there after a had written, it would overwrite
    // "a1"; instead its line lands at 9 and the next one from a at 12, which ends at 15.
    EXPECT_EQ(dos::seek(a, 0, dos::fromend), 6);
    EXPECT_EQ(dos::seek(b, 0, dos::fromend), 6);
    EXPECT_EQ(dos::write(a, "a1\n", 3), 3);
    EXPECT_EQ(dos::write(b, "b1\n", 3), 3);
    EXPECT_EQ(dos::write(a, "a2\n", 3), 3);
    EXPECT_EQ(dos::seek(a, 0, dos::fromcurrent), 15); // DOS sees where it wrote
    EXPECT_EQ(readfile(dir / "log"), "start\na1\nb1\na2\n");
    // Moved anywhere else, the handle writes where it stands again.
    EXPECT_EQ(dos::seek(b, 0, dos::fromstart), 0);
    EXPECT_EQ(dos::write(b, "S", 1), 1);
    EXPECT_EQ(readfile(dir / "log"), "Start\na1\nb1\na2\n");
    // Three before the end of 15 bytes is 12, a position inside the file, so the write replaces
    // "a2" and does not append.
    EXPECT_EQ(dos::seek(a, -3, dos::fromend), 12);
    EXPECT_EQ(dos::write(a, "A2", 2), 2);
    EXPECT_EQ(readfile(dir / "log"), "Start\na1\nb1\nA2\n");
    dos::close(a);
    dos::close(b);
}

TEST_F(Handles, FifosAreNeverWaitedOn) {
    // Without its other end a host open would wait. A read could only be
    // served by a writer yet to come, so reading is refused outright.
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (int access : {dos::rdonly, dos::wronly, dos::rdwr}) {
        EXPECT_EQ(dos::open(fifo, access), -1) << access;
        EXPECT_EQ(dos::lasterror(), dos::eAccessDenied) << access;
    }
    EXPECT_EQ(dos::create(fifo, 0), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    // With a reader there, writing goes to it as to the host's pipes, and
    // the descriptor a child would share waits as a pipe's does.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int h = dos::open(fifo, dos::wronly);
    ASSERT_GE(h, 0);
    EXPECT_EQ(dos::write(h, "hi", 2), 2);
    // Reading stays refused even now that the other end is open.
    EXPECT_EQ(dos::open(fifo, dos::rdonly), -1);
    // The test has no host descriptor for its handle, so it looks through the open ones for a
    // FIFO. Its own reader is left out, being non-blocking on purpose.
    for (int fd : fdlist()) {
        struct stat st {};
        if (fd != reader && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << fd;
        }
    }
    char buf[4] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 2);
    dos::close(h);
    ::close(reader);
}

TEST_F(Handles, DevicesByNameInAnyDirectory) {
    // A device name counts with a directory in front, an extension or a colon behind it, and in
    // either case. The printer reports the same bits as NUL.
    struct Case {
        std::string path;
        int info;
    } cases[] = {
        {"NUL", dos::diDevice | dos::diNul},
        {dir / "nul.txt", dos::diDevice | dos::diNul},
        {"con", dos::diDevice | dos::diConsoleIn | dos::diConsoleOut},
        {"CON:", dos::diDevice | dos::diConsoleIn | dos::diConsoleOut},
        {"prn", dos::diDevice | dos::diNul},
    };
    for (const Case& c : cases) {
        int h = dos::open(c.path, dos::rdwr);
        EXPECT_EQ(dos::devinfo(h), c.info) << c.path;
        dos::close(h);
        h = dos::create(c.path, 0); // creating a device opens it
        EXPECT_EQ(dos::devinfo(h), c.info) << c.path;
        dos::close(h);
    }
    // Opening and creating "nul.txt" went to the device, so no host file of that name may have
    // appeared.
    EXPECT_FALSE(testutil::exists(dir / "nul.txt"));
}

TEST_F(Handles, AHandleTellsTheRegularFileItIsOpenOn) {
    writefile(dir / "f", "x");
    ::link((dir / "f").c_str(), (dir / "hard").c_str());
    writefile(dir / "g", "x");
    // A hard link is a second name for the same file, so its handle must give the same identity as
    // the first, as must a duplicate and a lookup by name.
    int f = dos::open(dir / "f", dos::rdonly), hard = dos::create(dir / "hard", 0);
    int g = dos::open(dir / "g", dos::rdwr), copy = dos::dup(f);
    dos::FileId a, b, c, d, byname;
    ASSERT_EQ(dos::handleid(f, a), 0);
    ASSERT_EQ(dos::handleid(hard, b), 0);
    ASSERT_EQ(dos::handleid(g, c), 0);
    ASSERT_EQ(dos::handleid(copy, d), 0);
    ASSERT_EQ(dos::fileid(dir / "f", byname), 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, d);
    EXPECT_EQ(a, byname);
    EXPECT_NE(a, c);
    // Devices and pipes are no regular file; a closed handle is none.
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The FIFO needs a reader, or opening it for writing would be refused.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int nul = dos::open("NUL", dos::rdwr), piped = dos::open(fifo, dos::wronly);
    ASSERT_GE(piped, 0);
    // 19 is the last entry of the table and is not open, so its error differs from that of the
    // open handles that are no regular files.
    for (int h : {nul, piped, 19}) {
        EXPECT_EQ(dos::handleid(h, a), -1) << h;
        EXPECT_EQ(dos::lasterror(), h == 19 ? dos::eBadHandle : dos::eAccessDenied) << h;
    }
    dos::close(piped);
    ::close(reader);
}

TEST_F(Handles, FilesReportTheirDrive) {
    int h = dos::create(dir / "f", 0);
    // Drives count from A: as 0, so a file on C: reports 2 with no device bit set.
    EXPECT_EQ(dos::devinfo(h), 2); // C:, the host root
}

TEST_F(Handles, CreateTruncatesAndSeekMoves) {
    writefile(dir / "f", "old contents");
    // The old contents must be gone: the file read back later holds just the five bytes written
    // here.
    int h = dos::create(dir / "f", 0);
    EXPECT_EQ(dos::write(h, "hello", 5), 5);
    EXPECT_EQ(dos::seek(h, 1, dos::fromstart), 1);
    EXPECT_EQ(dos::write(h, "E", 1), 1);
    // The file is 5 bytes long, so one before its end is offset 4.
    EXPECT_EQ(dos::seek(h, -1, dos::fromend), 4);
    // 3 is no valid origin; the call fails and the handle stays usable.
    EXPECT_EQ(dos::seek(h, 0, 3), -1);
    EXPECT_EQ(dos::lasterror(), dos::eBadFunction);
    EXPECT_EQ(readfile(dir / "f"), "hEllo");
    // A write of nothing ends the file at the current position.
    EXPECT_EQ(dos::seek(h, 2, dos::fromstart), 2);
    EXPECT_EQ(dos::write(h, "", 0), 0);
    EXPECT_EQ(readfile(dir / "f"), "hE");
}

TEST_F(Handles, FileDateAndTime) {
    int h = dos::create(dir / "f", 0);
    std::uint16_t date = dos::packdate(2001, 2, 3);
    // An even second is used because packed times keep steps of two, and 6 comes back unchanged.
    std::uint16_t time = dos::packtime(4, 5, 6);
    EXPECT_EQ(dos::setftime(h, date, time), 0);
    std::uint16_t d = 0, t = 0;
    EXPECT_EQ(dos::getftime(h, d, t), 0);
    EXPECT_EQ(d, date);
    EXPECT_EQ(t, time);
    // The host's own timestamp is checked as well, in local time, since a packed date carries no
    // time zone.
    struct stat st {};
    ::stat((dir / "f").c_str(), &st);
    std::tm local{};
    ::localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year + 1900, 2001);
    EXPECT_EQ(local.tm_sec, 6);
}

TEST(PackedDates, ClampedToTheDosRange) {
    // Year 0, month 1 and day 1 pack to 32 + 1 = 33, the smallest date DOS can store.
    EXPECT_EQ(dos::packdate(1980, 1, 1), 0x21);
    EXPECT_EQ(dos::packdate(1970, 6, 6), dos::packdate(1980, 1, 1));
    EXPECT_EQ(dos::packdate(2200, 6, 6), dos::packdate(2107, 12, 31));
    // 59 seconds halves to 29, which unpacks as 58.
    EXPECT_EQ(dos::packtime(23, 59, 59), (23 << 11) | (59 << 5) | 29);
}

} // namespace
