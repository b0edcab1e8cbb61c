// The shared routines: the word rules, word lists, the 127-character limit,
// the direct output routines, the standard handles around a command and
// the shell's DOS error texts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/doserror.h"
#include "base/output.h"
#include "base/words.h"
#include "core/loop.h"
#include "core/stdhandles.h"
#include "dos/dos.h"
#include "dos/host/host.h"
#include "shell_capture.h"

namespace {

using shell::Word;
using shell::WordKind;

// One call of shell::nthword and what it must give: n counts words from 0, and the loop below
// compares word only when kind is WordKind::word, so the text in an unclosed or none row is not
// checked there.
struct WordCase {
    const char* text;
    int n;
    WordKind kind;
    const char* word; // when found
};

// A quote opens a quoted word only where a word starts, and its closing quote ends the word even
// with no blank after it: "x 'ab'cd" gives 'ab' as word 1 and cd as word 2. In "a b'c d' e" the
// quote stands inside a word and is an ordinary character, so the blank after c still splits. The
// quotes stay part of the word returned.
TEST(Nthword, TakesWordsApart) {
    const WordCase cases[] = {
        {"  ls  -l ", 0, WordKind::word, "ls"},
        {"  ls  -l ", 1, WordKind::word, "-l"},
        {"  ls  -l ", 2, WordKind::none, ""},
        {"", 0, WordKind::none, ""},
        {" \t\n\v\f\r ", 0, WordKind::none, ""},
        {"a\tb\vc\fd\re\nf", 5, WordKind::word, "f"},
        {"echo 'a b' c", 1, WordKind::word, "'a b'"},
        {"echo 'a b' c", 2, WordKind::word, "c"},
        {"x 'ab'cd", 1, WordKind::word, "'ab'"},
        {"x 'ab'cd", 2, WordKind::word, "cd"},
        {"x \"a 'b\" c", 1, WordKind::word, "\"a 'b\""},
        {"say 'abc", 1, WordKind::unclosed, "'abc"},
        {"say 'abc", 2, WordKind::none, ""},
        {"a b'c d' e", 1, WordKind::word, "b'c"},
        {"a b'c d' e", 2, WordKind::word, "d'"},
        // A backslash keeps the quote after it from ending the word, both
        // when the word is taken and when it is passed over.
        {"p 'x\\'y' z", 1, WordKind::word, "'x\\'y'"},
        {"p 'x\\'y' z", 2, WordKind::word, "z"},
        {"p 'x\\'y' z", 3, WordKind::none, ""},
        {"p \"a\\\"b\" z", 2, WordKind::word, "z"},
        {"p 'a\\\\' z", 1, WordKind::word, "'a\\\\'"}, // an escaped backslash
        {"p 'a\\\\' z", 2, WordKind::word, "z"},
        {"p 'x\\", 1, WordKind::unclosed, "'x\\"},
        {"\x80\xff \xa0", 1, WordKind::word, "\xa0"}, // high bytes are never white
    };
    for (const WordCase& c : cases) {
        Word w = shell::nthword(c.text, c.n);
        EXPECT_EQ(w.kind, c.kind) << c.text << " #" << c.n;
        if (w.kind == WordKind::word) {
            EXPECT_EQ(w.text, c.word) << c.text << " #" << c.n;
        }
    }
}

// Words of 1000 and 602 characters must come back uncut: the 127-character limit belongs to
// strappend, not to taking words apart.
TEST(Nthword, KeepsLongWordsWhole) {
    std::string big(1000, 'w');
    EXPECT_EQ(shell::nthword("a " + big + " b", 1).text, big);
    std::string quoted = "'" + std::string(600, 'q') + "'";
    EXPECT_EQ(shell::nthword(quoted, 0).text, quoted);
}

// The scanner remembers its place between calls, so call number n of next() has to agree with
// nthword(text, n), which is asked for each word by number. Both are walked in step up to and
// including the first result that is not found.
TEST(WordScanner, GivesWhatNthwordGives) {
    const char* texts[] = {
        "",           "  ls  -l ",   "echo 'a b' c",     "x 'ab'cd",  "say 'abc",
        "a b'c d' e", "p 'x\\'y' z", "'a\\'b\\'c' d 'e", "\"\" '' x", "q\"r s\"t",
    };
    for (const char* text : texts) {
        shell::WordScanner words(text);
        for (int n = 0;; ++n) {
            Word want = shell::nthword(text, n);
            Word got = words.next();
            // Once the kinds differ the two are out of step and later comparisons would mean
            // nothing, so this check ends the test instead of going on.
            ASSERT_EQ(got.kind, want.kind) << text << " #" << n;
            EXPECT_EQ(got.text, want.text) << text << " #" << n;
            if (!want.found())
                break;
        }
    }
}

// The result is a zero-based index, not a count: three words give 2, one word gives 0, and a text
// without words gives -1.
TEST(Wordcount, IsTheNumberOfTheLastWord) {
    EXPECT_EQ(shell::wordcount("a b c"), 2);
    EXPECT_EQ(shell::wordcount(""), -1);
    EXPECT_EQ(shell::wordcount("   "), -1);
    EXPECT_EQ(shell::wordcount("one"), 0);
    EXPECT_EQ(shell::wordcount("say 'abc"), 1); // the unclosed word counts
    EXPECT_EQ(shell::wordcount("p 'x\\'y' z"), 2);
}

// A list without a value differs from an empty one. The first word goes in without a blank even
// when the flag asks for one, later words get the blank only with the flag set, and adding an
// empty word to a list without a value leaves it holding "".
TEST(Addword, BuildsLists) {
    std::optional<std::string> list;
    shell::addword(list, "x", true);
    EXPECT_EQ(list, "x"); // no blank before the first word
    std::optional<std::string> a("a");
    shell::addword(a, "b", false);
    EXPECT_EQ(a, "ab");
    std::optional<std::string> b("a");
    shell::addword(b, "b", true);
    EXPECT_EQ(b, "a b");
    std::optional<std::string> empty;
    shell::addword(empty, "", true);
    EXPECT_EQ(empty, "");
}

// The characters @ [ ` { sit directly beside the two ASCII letter ranges and catch a bound that is
// off by one; the two high bytes must stay as they are. Comparing addresses shows that the string
// is changed in place and returned by reference.
TEST(Strlower, TouchesAsciiCapitalsOnly) {
    std::string s = "ABC xyz @[`{ \xC4\xD6 Z";
    EXPECT_EQ(&shell::strlower(s), &s);
    EXPECT_EQ(s, "abc xyz @[`{ \xC4\xD6 z");
}

// Each test gets a fresh fixture and so an empty scratch directory as drive C:, which holds both
// the capture file and the files a test creates itself.
class Output : public testing::Test {
  protected:
    std::string captured(int handle, const std::function<void()>& body) {
        return drive.captured(handle, body);
    }
    testutil::ShellDrive drive;
};

// The line is the given name, " : ", the text for the code and a carriage return with line feed.
// Codes 19 and 200 show the fallback text for numbers beyond the last one with a text of its own,
// 18.
TEST_F(Output, DoserrorUsesTheShellsTexts) {
    struct {
        int code;
        const char* line;
    } cases[] = {
        {1, "x : bad function\r\n"},
        {3, "x : path not found\r\n"},
        {14, "x : mysterious internal DOS error\r\n"},
        {16, "x : can't remove current directory\r\n"},
        {18, "x : no more files\r\n"},
        {19, "x : unknown error\r\n"},
        {200, "x : unknown error\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captured(2, [&] { shell::doserror("x", c.code); }), c.line) << c.code;
}

// The first argument only labels the message; the last one is the DOS function number that does
// the work, 0x3B to change and 0x39 to make a directory. Failure gives -1 and a message on handle
// 2, success gives 0 and prints nothing.
TEST_F(Output, DoscallReportsAFailedPathFunction) {
    EXPECT_EQ(captured(2, [] { EXPECT_EQ(shell::doscall("chdir", "nowhere", 0x3B), -1); }),
              "chdir : path not found\r\n");
    EXPECT_EQ(captured(2, [] { EXPECT_EQ(shell::doscall("mkdir", "made", 0x39), 0); }), "");
    EXPECT_TRUE(testutil::exists(drive.dir() / "made"));
}

TEST_F(Output, RawOutputSpellsLineEnds) {
    EXPECT_EQ(captured(1, [] { shell::newline(); }), "\r\n");
    EXPECT_EQ(captured(1,
                       [] {
                           shell::rawputc('a');
                           shell::rawputc('\n');
                       }),
              "a\r\n");
    EXPECT_EQ(captured(1, [] { shell::rawprintf("%-4s|%6ld\n%lu\n", "ab", 123456L, 7UL); }),
              "ab  |123456\r\n7\r\n");
    EXPECT_EQ(captured(2, [] { shell::writebytes(2, "a\nb"); }), "a\nb");
}

TEST_F(Output, StrappendKeepsTheLimit) {
    std::string dst = "abc";
    EXPECT_TRUE(shell::strappend(dst, std::string(124, 'x')));
    EXPECT_EQ(dst.size(), 127u);
    std::string full = "abc";
    std::string err =
        captured(2, [&] { EXPECT_FALSE(shell::strappend(full, std::string(125, 'x'))); });
    EXPECT_EQ(err, "Command line too long!!\r\n");
    EXPECT_EQ(full, "abc");
}

// Handle 0 is first pointed at a file, so that devinfo can tell the user's input from the console
// that savestd puts in its place. origstdin follows the innermost record still filled and is -1
// when there is none.
TEST_F(Output, SavestdPutsTheConsoleInAndTakesItOut) {
    int before = dos::dup(0); // -1 when handle 0 is closed
    int file = dos::create("c:/in.txt", 0);
    // If handle 0 was closed, create can return 0 itself; the close below would then shut the very
    // handle under test.
    if (file != 0) {
        dos::forcedup(file, 0);
        dos::close(file);
    }
    EXPECT_EQ(shell::origstdin(), -1);
    {
        shell::SavedStdHandles outer;
        ASSERT_EQ(shell::savestd(outer), 0);
        EXPECT_TRUE(dos::devinfo(0) & dos::diDevice);
        EXPECT_TRUE(dos::devinfo(1) & dos::diConsoleOut);
        EXPECT_EQ(shell::origstdin(), outer.in);
        EXPECT_FALSE(dos::devinfo(outer.in) & dos::diDevice);
        {
            shell::SavedStdHandles inner;
            ASSERT_EQ(shell::savestd(inner), 0);
            EXPECT_EQ(shell::origstdin(), inner.in);
            shell::restorestd(inner);
            EXPECT_FALSE(inner.filled);
            shell::restorestd(inner); // a second restore does nothing
        }
        // Restoring the inner record makes the outer one current again, so records have to be
        // undone in the reverse order of saving.
        EXPECT_EQ(shell::origstdin(), outer.in);
        // Abandoned by an exception: the destructor restores.
        EXPECT_THROW(
            {
                shell::SavedStdHandles abandoned;
                shell::savestd(abandoned);
                throw shell::LoopExit{};
            },
            shell::LoopExit);
        EXPECT_EQ(shell::origstdin(), outer.in);
    }
    // No restorestd was called for outer: its destructor did the work at the closing brace.
    EXPECT_EQ(shell::origstdin(), -1);
    EXPECT_FALSE(dos::devinfo(0) & dos::diDevice); // the file again
    if (before >= 0) {
        dos::forcedup(before, 0);
        dos::close(before);
    } else {
        dos::close(0);
    }
}

// A standard handle that is closed on entry is recorded as -1, gets the console while the record
// lives, and is closed again by the restore.
TEST_F(Output, SavestdGivesAClosedHandleTheConsoleAndClosesItAgain) {
    int before[3];
    for (int h = 0; h <= 2; ++h)
        before[h] = dos::dup(h); // -1 when closed
    // open takes the lowest free handle, which may be 0, 1 or 2. The copies are therefore made
    // before handle 1 is closed, and nul is closed only above 2, since a lower one is either in
    // use for this setup or already closed.
    int nul = dos::open("nul", dos::rdwr);
    dos::forcedup(nul, 0);
    dos::forcedup(nul, 2);
    dos::close(1);
    if (nul > 2)
        dos::close(nul);
    {
        shell::SavedStdHandles rec;
        ASSERT_EQ(shell::savestd(rec), 0);
        EXPECT_EQ(rec.out, -1);
        // With handle 1 free, a plain dup would land there and be overwritten by the console, so
        // the saved copies must lie above the three standard handles.
        EXPECT_GT(rec.in, 2);
        EXPECT_GT(rec.err, 2);
        EXPECT_TRUE(dos::devinfo(1) & dos::diConsoleOut);
    }
    EXPECT_LT(dos::devinfo(1), 0);
    EXPECT_TRUE(dos::devinfo(2) & dos::diNul);
    for (int h = 0; h <= 2; ++h) {
        if (before[h] < 0) {
            dos::close(h);
            continue;
        }
        dos::forcedup(before[h], h);
        dos::close(before[h]);
    }
}

struct ReadCase {
    std::string input;
    std::vector<std::string> lines; // then end of input
};

TEST_F(Output, ReadlnJoinsDropsAndStopsLikeTheLoop) {
    const ReadCase cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"abc\\\ndef\n", {"abcdef"}},
        {"a\\b\n", {"a\\b"}},
        {"a\\\\\nb\n", {"a\\\\", "b"}},
        {"x\r\ny\rz\r\n", {"x", "yz"}},
        {"abc\\\r\ndef\r\n", {"abcdef"}},
        {"\n\nq\n", {"", "", "q"}},
        {"one\ntwo", {"one", "two"}},     // a last line without its line end
        {"one\ntwo\\", {"one", "two\\"}}, // a backslash at the very end stays
        {"a\\\nb", {"ab"}},               // a join that input ends
        {"one\r\n\x1a", {"one"}},         // a DOS editor's closing Ctrl-Z
        {"one\n \x1a\t", {"one"}},
        {"one\n\x1a"
         "b",
         {"one", "\x1a"
                 "b"}},
        {"\xff\x80\n", {"\xff\x80"}},
        {"a\\\n\\\nb\n", {"ab"}},       // each joined line starts afresh
        {"a\\\\\\\nb\n", {"a\\\\b"}},   // an odd run joins
        {"\\\r\\\nc\n", {"\\\\", "c"}}, // a pair split by a carriage return
        // lines longer than one read, across the read-ahead's blocks
        {std::string(5000, 'y') + "\\\n" + std::string(300, 'z') + "\nw\n",
         {std::string(5000, 'y') + std::string(300, 'z'), "w"}},
    };
    for (const ReadCase& c : cases) {
        testutil::writefile(drive.dir() / "in.txt", c.input);
        int h = dos::open("c:/in.txt", dos::rdonly);
        std::vector<std::string> got;
        std::string line;
        while (shell::readln(h, line))
            got.push_back(line);
        dos::close(h);
        EXPECT_EQ(got, c.lines) << c.input.substr(0, 40);
    }
}

// readln reads ahead but must leave the file position just behind the line, for the next reader of
// the handle. The first line takes 7 bytes up to its joined newline and 5 for "half" with its own,
// hence 12. readch then takes the 's', which is why the next line is "econd".
TEST_F(Output, ReadlnLeavesTheHandleRightAfterTheLine) {
    std::string text = "first\\\nhalf\nsecond\n" + std::string(2000, 'z') + "\nlast\n";
    testutil::writefile(drive.dir() / "in.txt", text);
    int h = dos::open("c:/in.txt", dos::rdonly);
    std::string line;
    ASSERT_TRUE(shell::readln(h, line));
    EXPECT_EQ(line, "firsthalf");
    EXPECT_EQ(dos::seek(h, 0, dos::fromcurrent), 12);
    EXPECT_EQ(shell::readch(h), 's');
    ASSERT_TRUE(shell::readln(h, line));
    EXPECT_EQ(line, "econd");
    ASSERT_TRUE(shell::readln(h, line));
    EXPECT_EQ(line, std::string(2000, 'z'));
    char rest[8] = {};
    EXPECT_EQ(dos::read(h, rest, sizeof rest), 5);
    EXPECT_EQ(std::string(rest, 5), "last\n");
    dos::close(h);
}

// All 256 byte values are tried, so a test that depends on the locale or takes other control
// characters as white would fail here.
TEST(Whitespace, IsExactlySixCharacters) {
    for (int c = 0; c < 256; ++c) {
        bool want = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        EXPECT_EQ(shell::iswhite(c), want) << c;
    }
}

} // namespace
