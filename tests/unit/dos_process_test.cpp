// The program's life in the layer: the scratch directory, the environment
// DOS hands over, the switch character, the clock and memory blocks.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "dos/dos.h"
#include "dos/host/host.h"
#include "dos_testutil.h"

namespace {

using testutil::exists;
using testutil::readfile;

// The child passes the scratch path back through a file in the parent's TempDir, because the
// directory can only be seen to be gone after the child has ended. The report lies outside the
// scratch directory and so outlives it.
TEST(Scratch, APrivateDirectoryGoneAtTheEnd) {
    testutil::TempDir dir;
    const std::string report = dir / "report";
    auto r = testutil::runchild([&] {
        testutil::startlayer();
        const std::string& scratch = dos::host::scratchdir();
        int h = dos::create("/tmp/shtmp1", 0);
        dos::write(h, "pipe", 4);
        dos::close(h);
        testutil::writefile(report, scratch);
        dos::terminate(0);
    });
    EXPECT_TRUE(r.exited(0));
    std::string scratch = readfile(report);
    ASSERT_FALSE(scratch.empty());
    // readfile gives "<missing>" for an absent report, which is not empty either; the prefix tells
    // a real path from that.
    EXPECT_EQ(scratch.rfind("/tmp/", 0), 0u);
    EXPECT_FALSE(exists(scratch));
}

TEST(Scratch, GoneAlsoWhenTheProgramEndsWithoutTerminate) {
    testutil::TempDir dir;
    const std::string report = dir / "report";
    auto r = testutil::runchild([&] {
        testutil::startlayer();
        dos::close(dos::create("/tmp/here", 0));
        testutil::writefile(report, dos::host::scratchdir());
        // std::exit runs the atexit handlers and static destructors. Returning from the body would
        // end the child through runchild's _exit, which skips them.
        std::exit(0);
    });
    EXPECT_TRUE(r.exited(0));
    std::string scratch = readfile(report);
    ASSERT_FALSE(scratch.empty());
    EXPECT_FALSE(exists(scratch));
}

TEST(Scratch, HoldsThePipeFilesWithMode0700) {
    testutil::startlayer();
    const std::string& scratch = dos::host::scratchdir();
    struct stat st {};
    ASSERT_EQ(::stat(scratch.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, so the comparison is with the permission bits alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Slash or backslash, with or without a drive, in either case: each spelling must reach the
    // scratch directory under a lower-case name, so C:\TMP\SHTMP2 becomes shtmp2 there.
    for (const char* name : {"/tmp/shtmp1", "C:\\TMP\\SHTMP2", "/TMP/Here"}) {
        int h = dos::create(name, 0);
        ASSERT_GE(h, 0) << name;
        dos::close(h);
    }
    EXPECT_TRUE(exists(scratch + "/shtmp1"));
    EXPECT_TRUE(exists(scratch + "/shtmp2"));
    EXPECT_TRUE(exists(scratch + "/here"));
    // This layer runs in the test process itself, so the files are taken away again for the tests
    // that follow.
    for (const char* name : {"/tmp/shtmp1", "/tmp/shtmp2", "/tmp/here"})
        dos::remove(name);
}

// Starts a layer in a child that makes a scratch file and waits; the
// scratch directory's path in dir.
pid_t waitingshell(std::string& dir) {
    int report[2];
    if (::pipe(report) != 0)
        return -1;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        rlimit nocore{0, 0}; // the signals that dump core leave none behind
        ::setrlimit(RLIMIT_CORE, &nocore);
        testutil::startlayer();
        const std::string& scratch = dos::host::scratchdir();
        int h = dos::create("/tmp/here", 0);
        dos::close(h);
        // The path is sent only after the file has been made, so its arrival also tells the parent
        // that the child is ready for a signal.
        if (::write(report[1], scratch.data(), scratch.size()) < 0)
            ::_exit(1);
        ::close(report[1]);
        // pause returns after a handled signal; the loop keeps the child waiting until a signal
        // really ends it.
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    char buf[256];
    // This blocks until the child reports. The parent has closed its own write end, so a child
    // that dies early gives 0 here instead of a hang.
    long got = ::read(report[0], buf, sizeof buf);
    ::close(report[0]);
    // A failed or empty read leaves dir empty, which the caller must check. The caller also has to
    // reap the child.
    dir.assign(buf, got > 0 ? static_cast<std::size_t>(got) : 0);
    return pid;
}

TEST(Scratch, RemovedWhenTheShellIsTerminatedBySignal) {
    // Every signal whose default ends the program; SIGPIPE: the reader of
    // the shell's output went away. (The faults are below.)
    for (int sig :
         {SIGHUP, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL,
          SIGSYS, SIGXCPU, SIGSTKFLT, SIGPWR, SIGTRAP, SIGABRT, SIGRTMIN, SIGRTMAX}) {
        std::string scratch;
        pid_t pid = waitingshell(scratch);
        ASSERT_FALSE(scratch.empty()) << sig;
        // Seeing the file before the signal shows that the clean-up, and not a failed start,
        // accounts for its absence later.
        EXPECT_TRUE(exists(scratch + "/here")) << sig;
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child must still die of the signal it was sent: a clean-up that ended in a plain
        // exit would fail here. waitpid has returned by now, so the clean-up is over.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        EXPECT_FALSE(exists(scratch)) << sig;
    }
}

// Recurses until the stack runs out.
int deep(volatile int* depth) {
    // Each call takes at least 4096 bytes, so a stack of 8 MiB is used up in about 2000 calls.
    // volatile keeps the array from being optimized away.
    volatile char frame[4096];
    *depth = *depth + 1;
    frame[0] = static_cast<char>(*depth);
    // The depth counts up from 0 and the stack ends long before it could turn negative; the test
    // only gives the function a way to return.
    if (*depth < 0)
        return 0;
    // Reading the frame after the call keeps this from being a tail call, which could become a
    // loop that uses no more stack.
    return deep(depth) + frame[0];
}

TEST(Scratch, RemovedWhenTheShellCrashes) {
    // A fault, a stack that ran out and an abort (an exception nobody
    // caught): the clean-up runs, then the fault takes its course (a
    // sanitizer may report it).
    enum Crash { fault, overflow, abort };
    for (Crash crash : {fault, overflow, abort}) {
        testutil::TempDir dir;
        const std::string report = dir / "report";
        auto r = testutil::runchild([&] {
            rlimit nocore{0, 0};
            ::setrlimit(RLIMIT_CORE, &nocore);
            testutil::startlayer();
            dos::close(dos::create("/tmp/here", 0));
            testutil::writefile(report, dos::host::scratchdir());
            if (crash == fault) {
                // The page is mapped but allows no access, so the write below faults at a valid
                // address.
                void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                *static_cast<volatile char*>(page) = 1;
            }
            if (crash == overflow) {
                volatile int depth = 0;
                deep(&depth);
            }
            // Only the abort case gets this far; the other two have ended the child above.
            std::abort();
        });
        // Only a normal end with code 0 is ruled out, since a sanitizer may turn the signal into
        // an exit code of its own.
        EXPECT_FALSE(r.exited(0)) << crash;
        std::string scratch = readfile(report);
        ASSERT_FALSE(scratch.empty()) << crash;
        EXPECT_FALSE(exists(scratch)) << crash;
    }
}

TEST(Scratch, TheNamesAreFilesOnly) {
    // With C: on the host root, the host path of the directory below can be handed to dos::rename
    // as it is.
    testutil::HostRootDrive root;
    testutil::startlayer();
    const std::string& scratch = dos::host::scratchdir();
    EXPECT_EQ(dos::mkdir("/tmp/here"), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    testutil::TempDir dir;
    ASSERT_EQ(::mkdir((dir / "d").c_str(), 0755), 0);
    // Renaming a directory to a scratch name would bring a directory in by another way than mkdir,
    // so it must be refused as well.
    EXPECT_EQ(dos::rename(dir / "d", "/tmp/shtmp1"), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    EXPECT_FALSE(exists(scratch + "/here"));
    EXPECT_FALSE(exists(scratch + "/shtmp1"));
    // If a check above failed, a directory may be there after all; it must not stay for later
    // tests in this process. Otherwise rmdir just fails.
    for (const char* name : {"/here", "/shtmp1"})
        ::rmdir((scratch + name).c_str());
}

TEST(Environment, HostEntriesInOrderWithADosPath) {
    ::setenv("DOSTEST_A", "first", 1);
    ::setenv("PATH", "/usr/bin:relative:/bin", 1);
    testutil::startlayer();
    const std::string& env = dos::environment();
    ASSERT_GE(env.size(), 2u);
    // The length is given because a literal taken as a C string would end at its first zero.
    EXPECT_EQ(env.substr(env.size() - 2), std::string("\0\0", 2));
    std::vector<std::string> entries;
    // An empty entry ends the walk. In "A=1\0B=2\0\0" the entries start at 0 and 4, and the zero
    // at 8 stops the loop.
    for (std::size_t at = 0; at < env.size() && env[at]; at = env.find('\0', at) + 1)
        entries.push_back(env.substr(at, env.find('\0', at) - at));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "DOSTEST_A=first"), entries.end());
    auto path = std::find_if(entries.begin(), entries.end(),
                             [](const std::string& e) { return e.rfind("PATH=", 0) == 0; });
    ASSERT_NE(path, entries.end());
    // Colons become semicolons and the absolute directories take their DOS form, while a relative
    // one stays as it is.
    EXPECT_EQ(*path, "PATH=" + dos::host::todospath("/usr/bin") + ";relative;" +
                         dos::host::todospath("/bin"));
    std::size_t hostentries = 0;
    for (char** e = environ; *e; ++e)
        ++hostentries;
    EXPECT_EQ(entries.size(), hostentries);
}

TEST(Environment, EntriesDosCannotHoldAreLeftOutAndNamed) {
    // Any POSIX parent can pass these; an empty one would end the DOS block.
    char a[] = "DOSTEST_A=1", noeq[] = "NOEQ", empty[] = "", b[] = "DOSTEST_B=2";
    char* entries[] = {a, noeq, empty, b, nullptr};
    char** saved = environ;
    environ = entries;
    testutil::startlayer();
    // entries points into this function's locals, so environ goes back as soon as startup has read
    // it.
    environ = saved;
    // Each entry is 11 characters and a zero, so two make 24 bytes, and the zero that ends the
    // block makes 25.
    EXPECT_EQ(dos::environment(), std::string("DOSTEST_A=1\0DOSTEST_B=2\0\0", 25));
    EXPECT_EQ(dos::envrejects(), (std::vector<std::string>{"NOEQ", ""}));
    // A new start with the process's own environment must not keep the names rejected before.
    testutil::startlayer();
    EXPECT_TRUE(dos::envrejects().empty());
}

TEST(SwitchChar, StartsAsSlash) {
    testutil::startlayer();
    EXPECT_EQ(dos::getswitchar(), '/');
    dos::setswitchar('-');
    EXPECT_EQ(dos::getswitchar(), '-');
    // The switch character belongs to the whole process; starting again brings the slash back for
    // later tests.
    testutil::startlayer();
}

TEST(Clock, LocalDateAndTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    dos::Date d = dos::getdate();
    dos::Time t = dos::gettime();
    EXPECT_EQ(d.year, local.tm_year + 1900);
    EXPECT_EQ(d.weekday, local.tm_wday); // 0 = Sunday
    // The clock moves on between the two readings, so these fields are checked for their range
    // only.
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_LT(t.hour, 24);
    EXPECT_LT(t.hundredths, 100);
}

TEST(Memory, BlocksWithinConventionalMemory) {
    // It starts at 1 so that the 0 expected after a success shows that allocmem wrote it.
    unsigned largest = 1;
    unsigned a = dos::allocmem(4032, largest); // the copy buffer
    ASSERT_NE(a, 0u);
    EXPECT_EQ(largest, 0u);
    auto* bytes = static_cast<unsigned char*>(dos::memblock(a));
    ASSERT_NE(bytes, nullptr);
    bytes[0] = 1;
    // Sizes count paragraphs of 16 bytes: 4032 of them are 64512 bytes, and this is the last.
    bytes[4032 * 16 - 1] = 2;
    EXPECT_EQ(dos::allocmem(0xFFFF, largest), 0u);
    EXPECT_EQ(dos::lasterror(), dos::eNoMemory);
    // Conventional memory is 640 KiB, or 40960 paragraphs; with 4032 taken, 36928 remain.
    EXPECT_EQ(largest, 640u * 1024 / 16 - 4032);
    unsigned b = dos::allocmem(largest, largest);
    EXPECT_NE(b, 0u);
    // The two blocks fill the memory exactly, so even one paragraph is refused.
    EXPECT_EQ(dos::allocmem(1, largest), 0u);
    EXPECT_EQ(largest, 0u);
    EXPECT_EQ(dos::freemem(a), 0);
    EXPECT_EQ(dos::freemem(b), 0);
    // A block that is already free is reported as bad, and its number no longer leads to memory.
    EXPECT_EQ(dos::freemem(b), dos::eBadBlock);
    EXPECT_EQ(dos::memblock(b), nullptr);
}

} // namespace
