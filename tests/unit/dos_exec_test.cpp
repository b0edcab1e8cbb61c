// Program loading: host executables and scripts, return codes, what the
// child gets (arguments, environment, handles, directory), and the FCB
// file-name parser.
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "dos/dos.h"
#include "dos_testutil.h"

namespace {

using testutil::readfile;
using testutil::writefile;

// The length byte counts the text alone; the carriage return stands after it uncounted, as DOS
// lays out a command tail. The text must leave one byte of tail.text for it, since nothing here
// checks the size.
dos::CommandTail maketail(const std::string& text) {
    dos::CommandTail tail{};
    tail.length = static_cast<std::uint8_t>(text.size());
    text.copy(tail.text, text.size());
    tail.text[text.size()] = '\r';
    return tail;
}

// The members are built before SetUp runs, so the root drive is already in place when the layer
// starts and full host paths such as dir / "prog" can be given to it as DOS names.
class Exec : public ::testing::Test {
  protected:
    void SetUp() override { testutil::startlayer(); }

    // The mode makes the file executable and the first line makes it a host script. A second
    // script of the same name replaces the first, which ReturnCodes relies on.
    std::string script(const std::string& name, const std::string& body) {
        writefile(dir / name, "#!/bin/sh\n" + body, 0755);
        return dir / name;
    }
    // Runs path with the tail; the return code, or -1 when it did not load.
    int run(const std::string& path, const std::string& tail = "", const char* env = nullptr) {
        // The block holds a pointer to this tail, so it must stay a named local that lives through
        // exec.
        dos::CommandTail t = maketail(tail);
        dos::ExecBlock block{env, &t, nullptr, nullptr};
        // The child codes expected in these tests are not negative, so -1 can't be mistaken for
        // one; the reason for it is then in lasterror.
        if (dos::exec(path, block) != 0)
            return -1;
        return dos::childcode();
    }
    testutil::HostRootDrive root;
    testutil::TempDir dir;
};

// The high byte tells how the child ended: 0 by itself, 1 by SIGINT, 2 by another signal. The low
// byte is the exit code, or the signal's number after a 2: exit 300 gives 44, and SIGTERM (15)
// gives 0x20F.
TEST_F(Exec, ReturnCodes) {
    struct Case {
        const char* body;
        int code;
    } cases[] = {
        {"exit 0\n", 0},
        {"exit 3\n", 3},
        {"exit 300\n", 300 & 0xFF},
        {"kill -INT $$\n", 0x100},
        {"kill -TERM $$\n", 0x200 | SIGTERM},
        {"kill -KILL $$\n", 0x200 | SIGKILL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(script("prog", c.body)), c.code) << c.body;
}

TEST_F(Exec, WhatCannotBeLoaded) {
    // It has execute permission but no #! line, so the refusal must come from the content and not
    // from the mode.
    writefile(dir / "text", "echo not a program\n", 0755);
    writefile(dir / "text.exe", "not a program\n", 0755);
    ::mkdir((dir / "sub").c_str(), 0755);
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {dir / "text", dos::eBadFormat},          {dir / "text.exe", dos::eBadFormat},
        {dir / "none", dos::eFileNotFound},       {dir / "none.com", dos::eFileNotFound},
        {dir / "nodir/prog", dos::ePathNotFound}, {dir / "sub", dos::eAccessDenied},
    };
    for (const Case& c : cases) {
        // Cleared so that the code checked below comes from this run and not from the case before
        // it.
        dos::seterror(0);
        EXPECT_EQ(run(c.path), -1) << c.path;
        EXPECT_EQ(dos::lasterror(), c.error) << c.path;
    }
}

// The kind is told by the content first, then by the name: a DOS program
// or batch file goes to DOSBox (here one that is missing), a host
// executable runs on the host whatever its name.
TEST_F(Exec, DosProgramsByContentThenName) {
    // The written NUL ends the variable and the literal's own NUL ends the block; without the
    // first, a reader of the block would run past the array.
    const char nodosbox[] = "DOSBOX=/nonexistent/dosbox\0";
    // The smallest header DOS loads from: one page, two paragraphs of header.
    std::string mz("MZ\x20\x00\x01\x00\x00\x00\x02\x00", 10);
    // Two paragraphs of 16 bytes: the file is just as long as the header it declares.
    mz.resize(32, '\0');
    writefile(dir / "prog.exe", mz, 0755);
    writefile(dir / "prog.bin", mz, 0755);
    writefile(dir / "short.exe", "MZ\n", 0755);
    // Offset 4 holds the low byte of the page count; zero pages leave nothing to load.
    writefile(dir / "nopages.exe", std::string(mz).replace(4, 1, 1, '\0'), 0755);
    // Offset 8 holds the header's size in paragraphs: 9 make 144 bytes, more than the 32 the file
    // has.
    writefile(dir / "longhead.exe", std::string(mz).replace(8, 1, 1, '\x09'), 0755);
    // A .com file has no signature to check, so the name alone sends this text to DOSBox. In the
    // same way go.bat and go.txt below hold the same bytes and differ in their result by name.
    writefile(dir / "text.com", "not a program\n", 0644);
    writefile(dir / "go.bat", "@echo off\r\n", 0644);
    writefile(dir / "go.txt", "@echo off\r\n", 0644);
    script("host.com", "exit 4\n");
    script("host.bat", "exit 5\n");
    struct Case {
        const char* name;
        int result; // the return code, or -1 and error
        int error;
    } cases[] = {
        {"prog.exe", -1, dos::eNoDosbox},
        {"prog.bin", -1, dos::eNoDosbox},
        {"short.exe", -1, dos::eBadFormat},
        {"nopages.exe", -1, dos::eBadFormat},
        {"longhead.exe", -1, dos::eBadFormat},
        {"text.com", -1, dos::eNoDosbox},
        {"go.bat", -1, dos::eNoDosbox},
        {"go.txt", -1, dos::eBadFormat},
        {"host.com", 4, 0},
        {"host.bat", 5, 0},
    };
    for (const Case& c : cases) {
        dos::seterror(0);
        EXPECT_EQ(run(dir / c.name, "", nodosbox), c.result) << c.name;
        // The rows that load carry 0 as a filler in the error column, so it is compared just for
        // the refused ones.
        if (c.result < 0) {
            EXPECT_EQ(dos::lasterror(), c.error) << c.name;
        }
    }
}

TEST_F(Exec, ProgramNamesFindHostExecutablesWithoutExtension) {
    script("frob", "exit 7\n");
    // Executable but without a #! line, so it doesn't count as a host executable; the error is
    // then about text.com, the name asked for, and not a bad format.
    writefile(dir / "text", "exit 1\n", 0755);
    EXPECT_EQ(run(dir / "frob.com"), 7);
    EXPECT_EQ(run(dir / "FROB.EXE"), 7);
    EXPECT_EQ(run(dir / "text.com"), -1); // no host executable under the bare name
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
}

TEST_F(Exec, ArgumentsAreTheTailSplitAtBlanksAndTabs) {
    // printf repeats its format for each argument, so every one ends in a bar and an empty
    // argument would show as two bars in a row. The output goes beside the script, which keeps its
    // name out of the arguments under test.
    std::string prog =
        script("args", "printf '%s|' \"$0\" \"$#\" \"$@\" > \"$(dirname \"$0\")/out\"\n");
    // The leading, doubled and trailing blanks must not make empty arguments: three are left.
    EXPECT_EQ(run(prog, " a  b\tc.txt "), 0);
    EXPECT_EQ(readfile(dir / "out"), prog + "|3|a|b|c.txt|");
    script("bare", "printf '%s|' \"$0\" > \"$(dirname \"$0\")/out\"\n");
    // The script sees the path of the file that was found, without the .com that was asked for.
    EXPECT_EQ(run(dir / "bare.com"), 0);
    EXPECT_EQ(readfile(dir / "out"), dir / "bare|");
}

TEST_F(Exec, TheEnvironmentBlockWithAHostPath) {
    std::string prog = script("env", "printf '%s|%s' \"$FOO\" \"$PATH\" > \"$1\"\n");
    // The length is given because the literal contains NULs: 12 bytes for FOO with its NUL and 30
    // for PATH. The NUL added next ends the block. In the host's PATH the drive letters go,
    // backslashes turn, semicolons become colons and the empty entry is dropped.
    std::string block("FOO=bar baz\0PATH=C:/usr/bin;C:\\bin;;/sbin\0", 42);
    block += '\0';
    std::string tail = " ";
    tail += dir / "out";
    EXPECT_EQ(run(prog, tail, block.c_str()), 0);
    EXPECT_EQ(readfile(dir / "out"), "bar baz|/usr/bin:/bin:/sbin");
}

TEST_F(Exec, HandlesBecomeTheChildsDescriptors) {
    // The braces put the shell's own complaint about descriptor 6 under the redirection to
    // /dev/null, so it stays out of the test's output.
    std::string prog = script("fds", "echo to-one\n"
                                     "echo to-five >&5\n"
                                     "{ echo x >&6; } 2>/dev/null || echo six-closed\n"
                                     "read line; echo \"got $line\"\n");
    writefile(dir / "input", "from zero\n");
    int in = dos::open(dir / "input", dos::rdonly);
    int out = dos::create(dir / "out", 0);
    dos::forcedup(in, 0);
    dos::forcedup(out, 1);
    // Handles 0 and 1 keep the files open. Left open, the two originals would reach the child as
    // well, and it expects descriptor 6 to be closed.
    dos::close(in);
    dos::close(out);
    dos::forcedup(1, 5);
    EXPECT_EQ(run(prog), 0);
    EXPECT_EQ(readfile(dir / "out"), "to-one\nto-five\nsix-closed\ngot from zero\n");
    // The child moved the shared position: the shell's handle writes after it.
    EXPECT_EQ(dos::write(5, "!", 1), 1);
    EXPECT_EQ(readfile(dir / "out").back(), '!');
    dos::close(5);
    // Handles 0 and 1 still stand on this test's files, so the layer is started anew before the
    // test ends.
    testutil::startlayer();
}

TEST_F(Exec, AChildReadsOnWhereTheShellStopped) {
    std::string prog = script("rest", "read line; echo \"$line\" > \"$1\"\n");
    writefile(dir / "input", "first\nsecond\nthird\n");
    int in = dos::open(dir / "input", dos::rdonly);
    dos::forcedup(in, 0);
    dos::close(in);
    char c;
    // The layer may have read further ahead than these 6 bytes, but the child must start at offset
    // 6, where DOS stands.
    for (int i = 0; i < 6; ++i) // "first\n", a byte at a time as a script is read
        ASSERT_EQ(dos::read(0, &c, 1), 1);
    std::string tail = " ";
    tail += dir / "out";
    EXPECT_EQ(run(prog, tail), 0);
    EXPECT_EQ(readfile(dir / "out"), "second\n");
    // The child's line took the shared position from 6 to 13. An s here would mean that the shell
    // went on from bytes it had read before the child ran.
    EXPECT_EQ(dos::read(0, &c, 1), 1);
    EXPECT_EQ(c, 't');
    testutil::startlayer();
}

TEST_F(Exec, ChildrenStartInTheCurrentDirectory) {
    std::string prog = script("where", "pwd > out\n");
    ASSERT_EQ(dos::chdir(dir.path()), 0);
    EXPECT_EQ(run(prog), 0);
    EXPECT_EQ(readfile(dir / "out"), dir.path() + "\n");
    // Leaves the directory before the fixture gives it up.
    dos::chdir("/");
}

TEST_F(Exec, ChildrenGetTheFileSizeSignalAtItsDefault) {
    // The shell ignores SIGXFSZ for itself; a program must not inherit that.
    std::string prog = script("sig", "grep SigIgn /proc/$$/status > \"$1\"\n");
    EXPECT_EQ(run(prog, " " + (dir / "out")), 0);
    std::string line = readfile(dir / "out");
    unsigned long long mask = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    // Signal n is bit n - 1 of the hexadecimal mask.
    EXPECT_EQ(mask & (1ULL << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(Exec, PrivateHandlesStayWithTheShell) {
    // $$ is the script's shell, so the list shows what the child was given and not the descriptors
    // of ls.
    std::string prog = script("fds", "ls /proc/$$/fd > \"$1\"\n");
    const std::string tail = " " + (dir / "out");
    int saved = dos::dup(1);
    // Handles 0 to 4 are the standard ones of DOS, so a new duplicate lands above them.
    ASSERT_GE(saved, 5);
    ASSERT_EQ(dos::noinherit(saved), 0);
    int again = dos::dup(saved); // a duplicate is inheritable again
    EXPECT_EQ(run(prog, tail), 0);
    std::string fds = readfile(dir / "out");
    // The newlines on both sides keep 5 from matching in 15. They work because the sorted list
    // starts with 0, so the number looked for is not on the first line.
    EXPECT_EQ(fds.find("\n" + std::to_string(saved) + "\n"), std::string::npos) << fds;
    EXPECT_NE(fds.find("\n" + std::to_string(again) + "\n"), std::string::npos) << fds;
    // A handle closed and opened again at the same number is inheritable.
    dos::close(saved);
    // The lowest free number is handed out, which gives the closed handle's number again; the
    // private mark must have gone with the old handle.
    ASSERT_EQ(dos::dup(1), saved);
    EXPECT_EQ(run(prog, tail), 0);
    fds = readfile(dir / "out");
    EXPECT_NE(fds.find("\n" + std::to_string(saved) + "\n"), std::string::npos) << fds;
    dos::close(saved);
    dos::close(again);
    EXPECT_EQ(dos::noinherit(saved), -1);
    EXPECT_EQ(dos::lasterror(), dos::eBadHandle);
}

TEST_F(Exec, SpecialFilesAreNoProgramsAndNeverWaitedOn) {
    // Opening a FIFO to look at it would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((dir / "frob").c_str(), 0755), 0);
    EXPECT_EQ(run(dir / "fifo"), -1);
    EXPECT_EQ(dos::lasterror(), dos::eAccessDenied);
    EXPECT_EQ(run(dir / "frob.com"), -1); // no host executable under the bare name
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
}

TEST_F(Exec, AGoneCurrentDirectoryIsNamedAsTheCause) {
    std::string prog = script("prog", "exit 0\n");
    ASSERT_EQ(::mkdir((dir / "gone").c_str(), 0755), 0);
    ASSERT_EQ(dos::chdir(dir / "gone"), 0);
    ASSERT_EQ(::rmdir((dir / "gone").c_str()), 0);
    // The program's full path still leads to it, so the error must speak of the directory the
    // child would start in.
    EXPECT_EQ(run(prog), -1);
    EXPECT_EQ(dos::lasterror(), dos::ePathNotFound);
    dos::chdir("/");
    EXPECT_EQ(run(prog), 0);
    // A program that is gone is still not found.
    EXPECT_EQ(run(dir / "nosuch"), -1);
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
}

bool noticed = false;
void notice() {
    noticed = true;
}

TEST_F(Exec, CtrlCWhileAChildRunsIsTheChilds) {
    // The child sends the shell a SIGINT, as the terminal would.
    std::string prog = script("intr", "kill -INT $PPID\nexit 0\n");
    dos::BreakHook old = dos::getbreakhook();
    dos::setbreakhook(notice);
    // The flag outlives a run of the test, so it is cleared before the child starts.
    noticed = false;
    EXPECT_EQ(run(prog), 0);
    // A Ctrl-C that the layer had kept for later would reach the hook here, so the flag is tested
    // after this call.
    dos::breakcheck();
    EXPECT_FALSE(noticed);
    dos::setbreakhook(old);
}

// The result is 0 for a plain name, 1 when the fields hold a ? and 0xFF for a drive that doesn't
// exist. The last field is how many characters of the text were taken.
struct FcbCase {
    const char* text;
    int mode;
    const char* fields; // drive digit, then name and extension
    int result;
    std::size_t consumed;
};

TEST(ParseFcb, Table) {
    const FcbCase cases[] = {
        {"a", 0, "0A          ", 0, 1},
        {"readme.txt rest", 0, "0README  TXT", 0, 10},
        {"c:frob.com", 0, "3FROB    COM", 0, 10},
        {"longername.text", 0, "0LONGERNATEX", 0, 15},
        {"*.c", 0, "0????????C  ", 1, 3},
        {"ab*.x*", 0, "0AB??????X??", 1, 6},
        {"f?o", 0, "0F?O        ", 1, 3},
        {".", 0, "0           ", 0, 1},
        {"", 0, "0           ", 0, 0},
        {"  name/opt", 0, "0NAME       ", 0, 6},
        {"a+b", 0, "0A          ", 0, 1},
        {";x", 1, "0X          ", 0, 2},
        {"q:x", 0, "\x11X          ", 0xFF, 3},
    };
    for (const FcbCase& c : cases) {
        dos::Fcb fcb{};
        // No row expects 99, so a parser that leaves the count unset fails the check.
        std::size_t consumed = 99;
        int result = dos::parsefcb(c.text, fcb, c.mode, consumed);
        std::string fields(
            1, static_cast<char>(fcb.bytes[0] < 10 ? '0' + fcb.bytes[0] : fcb.bytes[0]));
        fields.append(reinterpret_cast<const char*>(fcb.bytes + 1), 11);
        EXPECT_EQ(fields, c.fields) << c.text;
        EXPECT_EQ(result, c.result) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        // The block starts zeroed, so this catches anything written past the extension.
        for (int i = 12; i < 16; ++i)
            EXPECT_EQ(fcb.bytes[i], 0) << c.text;
    }
}

TEST(ParseFcb, ModeBitsKeepWhatTheTextLeavesOut) {
    dos::Fcb fcb{};
    std::size_t consumed = 0;
    dos::parsefcb("c:old.ext", fcb, 0, consumed);
    // The bit for the name is not set, so OLD is replaced and padded with blanks while drive 3 and
    // EXT stay from the first parse.
    dos::parsefcb("new", fcb, 2 | 8, consumed); // keep the drive and the extension
    EXPECT_EQ(fcb.bytes[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fcb.bytes + 1), 11), "NEW     EXT");
}

} // namespace
