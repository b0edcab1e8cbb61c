// The console: without a terminal (reads end at once, handle 2 to standard
// error, the rest to standard output), and on a pseudo-terminal (line reads,
// raw keys, Ctrl-Z as a character, modes put back at the end).
#include <gtest/gtest.h>
#include <string>
#include <termios.h>

#include "dos/dos.h"
#include "dos_testutil.h"

namespace {

using testutil::runchild;

void say(int handle, const std::string& text) {
    dos::write(handle, text.data(), text.size());
}

TEST(ConsoleWithoutTerminal, WritesGoToStandardOutputOrErrorByHandle) {
    auto r = runchild([] {
        testutil::startlayer();
        int con = dos::open("CON", dos::rdwr);
        dos::forcedup(con, 1);
        dos::forcedup(con, 2);
        say(1, "one\r\n");
        say(2, "two\r\n");
        say(con, "three\r\n");
        char c;
        long got = dos::read(con, &c, 1);
        dos::forcedup(con, 0);
        int key = dos::keyin(false);
        say(2, "read " + std::to_string(got) + " key " + std::to_string(key) + "\r\n");
        dos::terminate(0);
    });
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.out, "one\r\nthree\r\n");
    EXPECT_EQ(r.err, "two\r\nread 0 key 26\r\n");
}

TEST(ConsoleWithoutTerminal, StandardHandlesOnFilesAreFiles) {
    testutil::HostRootDrive root; // the files lie on C:
    auto r = runchild(
        [] {
            testutil::startlayer();
            std::string info;
            for (int h = 0; h < 3; ++h)
                info += std::to_string(dos::devinfo(h)) + " ";
            say(2, info);
            int a = dos::keyin(false);
            int b = dos::keyin(true); // echoed to handle 1
            int end = dos::keyin(false);
            say(2, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(end));
            dos::terminate(0);
        },
        "ab");
    EXPECT_EQ(r.err, "2 2 2 97 98 26");
    EXPECT_EQ(r.out, "b");
}

TEST(ConsoleWithoutTerminal, ChildConsoleHandlesMapTheSameWay) {
    testutil::HostRootDrive root;
    testutil::TempDir dir;
    testutil::writefile(dir / "prog", "#!/bin/sh\necho out\necho err >&2\ncat\necho done\n", 0755);
    const std::string prog = dir / "prog";
    auto r = runchild(
        [&] {
            testutil::startlayer();
            int con = dos::open("CON", dos::rdwr);
            for (int h = 0; h < 3; ++h)
                dos::forcedup(con, h);
            dos::CommandTail tail{};
            dos::ExecBlock block{nullptr, &tail, nullptr, nullptr};
            int rc = dos::exec(prog, block);
            dos::terminate(rc == 0 ? dos::childcode() : 99);
        },
        "standard input is not the console\n");
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.out, "out\ndone\n");
    EXPECT_EQ(r.err, "err\n");
}

// A child on a new pseudo-terminal: its controlling terminal.
class Terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        slavename = ::ptsname(master);
        slave = ::open(slavename.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_EQ(::pipe(ready), 0);
    }
    void TearDown() override {
        for (int fd : {master, slave, ready[0], ready[1]})
            ::close(fd);
    }
    // Runs body with the terminal as its console and standard handles; the
    // parent sends input once body's layer is up. A dumb terminal keeps the
    // terminal's own line reads; one that moves its cursor gets the
    // console's line editor.
    int run(const std::function<void()>& body, const std::string& input,
            const char* term = "dumb") {
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::setsid();
            ::setenv("TERM", term, 1);
            int tty = ::open(slavename.c_str(), O_RDWR); // becomes the controlling terminal
            for (int fd = 0; fd < 3; ++fd)
                ::dup2(tty, fd);
            testutil::startlayer();
            char go = 'r';
            if (::write(ready[1], &go, 1) != 1)
                ::_exit(98);
            body();
            ::_exit(0);
        }
        char go;
        if (::read(ready[0], &go, 1) != 1 ||
            ::write(master, input.data(), input.size()) != static_cast<long>(input.size()))
            return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }
    int master = -1;
    int slave = -1;
    int ready[2] = {-1, -1};
    std::string slavename;
    testutil::TempDir dir;
};

bool noticed = false;
void notice() {
    noticed = true;
}

TEST_F(Terminal, LinesKeysAndCtrlZ) {
    termios before{};
    ::tcgetattr(slave, &before);
    const std::string result = dir / "result";
    // ^V ^C puts a literal Ctrl-C in the queue while the line discipline is
    // still canonical; the raw key reads then find it.
    std::string input = "hello\n\x1a\nq\x16\x03\x16\x03";
    int status = run(
        [&] {
            std::string log;
            termios shell{};
            ::tcgetattr(0, &shell);
            log += shell.c_cc[VSUSP] == _POSIX_VDISABLE ? "suspend off\n" : "suspend on\n";
            char buf[64];
            long got = dos::read(0, buf, sizeof buf);
            log += std::string(buf, got > 0 ? static_cast<std::size_t>(got) : 0) + "|";
            log += std::to_string(dos::read(0, buf, sizeof buf)) + "|"; // the Ctrl-Z line
            log += std::to_string(dos::keyin(false)) + "|";
            log += std::to_string(dos::keyin(false)) + "|";
            dos::setbreakhook(notice);
            log += std::to_string(dos::keyin(true));
            log += noticed ? " noticed" : "";
            testutil::writefile(result, log);
            dos::terminate(0);
        },
        input);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testutil::readfile(result), "suspend off\nhello\r\n|0|113|3|3 noticed");
    termios after{};
    ::tcgetattr(slave, &after);
    EXPECT_EQ(after.c_cc[VSUSP], before.c_cc[VSUSP]);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(Terminal, EditedLinesReadAsTheTerminalsOwn) {
    termios before{};
    ::tcgetattr(slave, &before);
    const std::string result = dir / "result";
    std::string input = "helo\x1b[Dl\x1b[F\xc3\xa9\r\x1a\rq";
    int status = run(
        [&] {
            std::string log;
            char buf[64];
            long got = dos::read(0, buf, sizeof buf);
            log += std::string(buf, got > 0 ? static_cast<std::size_t>(got) : 0) + "|";
            log += std::to_string(dos::read(0, buf, sizeof buf)) + "|"; // the Ctrl-Z line
            log += std::to_string(dos::keyin(false));
            testutil::writefile(result, log);
            dos::terminate(0);
        },
        input, "xterm");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testutil::readfile(result), "hello\xc3\xa9\r\n|0|113");
    termios after{};
    ::tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(Terminal, KeyReadsGiveSequencesAsDosKeys) {
    const std::string result = dir / "result";
    // Down, F1, Ctrl-Left, F10, the keypad's Enter, Shift-Tab (no key here),
    // a sequence broken off by a control byte, Esc with a key typed at once
    // after it, and a lone Esc.
    std::string input = "\x1b[B\x1bOP\x1b[1;5D\x1b[21~\x1bOM\x1b[Z\x1b[1\x01\x1bq\x1b";
    int status = run(
        [&] {
            std::string log;
            for (int i = 0; i < 17; ++i)
                log += std::to_string(dos::keyin(false)) + " ";
            testutil::writefile(result, log);
            dos::terminate(0);
        },
        input);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testutil::readfile(result), "0 80 0 59 0 115 0 68 13 0 0 0 0 1 27 113 27 ");
}

// The key typed right after a lone Esc at a key read goes to the next line
// read as typed: the line editor edits it, a canonical read gives it first
// as the terminal gives the keys typed during a key read.
TEST_F(Terminal, AKeyTypedRightAfterAnEscGoesToTheNextLine) {
    struct Case {
        const char* term;
        const char* input;
        const char* log;
    };
    const Case cases[] = {
        {"xterm", "\x1bx\x7fok\r", "27|ok\r\n|"},
        {"dumb", "\x1bxok\n", "27|x|ok\r\n|"},
    };
    for (const Case& c : cases) {
        const std::string result = dir / "result";
        int status = run(
            [&] {
                std::string log = std::to_string(dos::keyin(false)) + "|";
                for (int reads = 0; log.find('\n') == std::string::npos && reads < 3; ++reads) {
                    char buf[64];
                    long got = dos::read(0, buf, sizeof buf);
                    log += std::string(buf, got > 0 ? static_cast<std::size_t>(got) : 0) + "|";
                }
                testutil::writefile(result, log);
                dos::terminate(0);
            },
            c.input, c.term);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(testutil::readfile(result), c.log) << c.term;
    }
}

TEST_F(Terminal, ChildrenRunInTheHostModes) {
    testutil::HostRootDrive root;
    const std::string result = dir / "result";
    testutil::writefile(dir / "prog", "#!/bin/sh\nstty -a > \"$1\"\n", 0755);
    const std::string prog = dir / "prog";
    int status = run(
        [&] {
            std::string text = " " + result;
            dos::CommandTail tail{};
            tail.length = static_cast<std::uint8_t>(text.size());
            text.copy(tail.text, text.size());
            dos::ExecBlock block{nullptr, &tail, nullptr, nullptr};
            dos::exec(prog, block);
            termios shell{};
            ::tcgetattr(0, &shell);
            dos::terminate(shell.c_cc[VSUSP] == _POSIX_VDISABLE ? 0 : 1);
        },
        "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(testutil::readfile(result).find("susp = ^Z"), std::string::npos);
}

} // namespace
