// Filename expansion against the layer's 8.3 view of a scratch drive A:, and
// the search routines over the shared find buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dos_fstest.h"
#include "expand/glob.h"
#include "shell_capture.h"

namespace {

using shell::globexpand;

class Glob : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        // Messages are caught on a drive of their own, out of the patterns' way.
        dos::host::mountdrives("A:" + dir.path() + ";B:" + messagedir.path());
        // Drive 0 is A:, so patterns without a drive letter search the test's own files.
        dos::setdrive(0);
        // The long names are there for their 8.3 forms, DOCUME~1.TXT and LONGNA~1.C, and .secret
        // is the one the layer shows as hidden.
        for (const char* name : {"a.c", "b.c", "readme", "Documents.txt", "Long Name.c", ".secret"})
            file(name);
        folder("sub");
        file("sub/x.c");
        folder("src");
        file("src/y.c");
        // The attribute is shared by all searches in the process, so it is set before each test
        // and put back after it.
        shell::setfindattr(dos::aDirectory);
    }
    void TearDown() override {
        shell::setfindattr(dos::aDirectory);
        fstest::Drive::TearDown();
    }
    // What body writes to standard error.
    std::string messages(const std::function<void()>& body) {
        return testutil::captured(2, "b:/stderr.out", body);
    }
    testutil::TempDir messagedir;
    // The names the layer returns for a pattern, in its order.
    std::vector<std::string> names(const char* pattern) {
        std::vector<std::string> all;
        // nextname goes on with the search that findname began in the shared buffer, so each name
        // is copied before the next call.
        for (const char* n = shell::findname(pattern); n; n = shell::nextname())
            all.emplace_back(n);
        return all;
    }
};

// Splits at every single blank, so a doubled or trailing blank gives an empty word and shows up in
// a comparison. No line gives no words.
std::vector<std::string> words(const std::optional<std::string>& line) {
    std::vector<std::string> out;
    if (!line)
        return out;
    std::size_t at = 0;
    while (at <= line->size()) {
        // Without a further blank, find gives npos and min cuts it to the line's end. In "cp A.C
        // x" the words start at 0, 3 and 7; then at is 9, past the size of 8, and the loop ends.
        std::size_t end = std::min(line->find(' ', at), line->size());
        out.push_back(line->substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// This stands outside the fixture, whose SetUp sets the attribute itself and would hide the
// starting value.
TEST(findattr, startsWithDirectories) {
    EXPECT_EQ(shell::findattr(), 0x10u);
}

struct Case {
    const char* line;
    // nullopt means that globexpand gives no line at all, which differs from a line whose patterns
    // matched nothing and stayed as typed.
    std::optional<std::string> result;
    const char* message = ""; // on standard error
};

// Patterns with one match each, so that directory order does not matter.
const Case single[] = {
    {"echo *.txt", "echo DOCUME~1.TXT"},
    {"echo docume~1.*", "echo DOCUME~1.TXT"},
    {"echo READ*", "echo README"},
    {"echo read?e", "echo README"},
    {"echo readme?", "echo README"}, // '?' also matches nothing at the end
    {"echo sub/*.c", "echo sub/X.C"},
    {"echo sub\\*.c", "echo sub/X.C"},
    {"echo a:/src\\*.c", "echo a:/src/Y.C"},
    {"echo a:\\src/*.c", "echo a:/src/Y.C"},
    {"echo a:sub/*.C", "echo a:sub/X.C"},
    {"echo a:*.txt", "echo a:DOCUME~1.TXT"},
    {"echo l*", "echo l*"},               // '*' stops at the dot: no name without extension
    {"echo x *.xyz y", "echo x *.xyz y"}, // no match: the word stays as typed
    {"echo nosuch/*.c", "echo nosuch/*.c"},
    {"echo sub\\*.xyz", "echo sub\\*.xyz"}, // its separators too
    {"*.xyz", "*.xyz"},
    {"*.xyz nosuch/*", "*.xyz nosuch/*"},
    {"echo '*.c' \"*.c\"", "echo '*.c' \"*.c\""},
    {"echo x'*'", "echo x'*'"},
    {"echo   a\tb  ", "echo a b"},
    {"echo '*", std::nullopt, "No closing quotes on command line\r\n"},
    {"", std::nullopt},
};

TEST_F(Glob, patternsWithOneMatch) {
    for (const auto& c : single) {
        std::optional<std::string> result;
        // One call yields both the result and the message, and rows without a message check that
        // nothing is printed.
        EXPECT_EQ(messages([&] { result = globexpand(c.line); }), c.message) << c.line;
        EXPECT_EQ(result, c.result) << c.line;
    }
}

TEST_F(Glob, manyMatchesInDirectoryOrder) {
    std::vector<std::string> found = names("*.c");
    // The order comes from the directory and is not fixed, so the names are checked sorted, and
    // the expansion is then compared with the unsorted list: globexpand must keep the layer's
    // order.
    std::vector<std::string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A.C", "B.C", "LONGNA~1.C"}));

    std::vector<std::string> want = {"cp"};
    want.insert(want.end(), found.begin(), found.end());
    want.push_back("x");
    EXPECT_EQ(words(globexpand("cp *.c x")), want);
}

TEST_F(Glob, dotEntriesOnlyInSubdirectories) {
    // The star does not match past the dot of X.C, so only the two dot entries are left.
    EXPECT_EQ(names("sub/*"), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(globexpand("echo sub/*"), "echo sub/. sub/..");
    std::vector<std::string> root = names("*");
    EXPECT_EQ(std::count(root.begin(), root.end(), "."), 0);
    EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);
    ASSERT_EQ(dos::chdir("sub"), 0);
    EXPECT_EQ(globexpand("echo *"), "echo . ..");
    // The layer's current directory outlasts this block, so it goes back to the root.
    ASSERT_EQ(dos::chdir(".."), 0);
}

TEST_F(Glob, hiddenFilesOnlyWithTheRaisedAttribute) {
    std::vector<std::string> plain = names("*.*");
    // 0x16 is the directory bit 0x10 with the system bit 0x04 and the hidden bit 0x02.
    shell::setfindattr(0x16);
    std::vector<std::string> all = names("*.*");
    ASSERT_EQ(all.size(), plain.size() + 1);
    std::vector<std::string> extra;
    // set_difference needs both ranges sorted.
    std::sort(plain.begin(), plain.end());
    std::sort(all.begin(), all.end());
    std::set_difference(all.begin(), all.end(), plain.begin(), plain.end(),
                        std::back_inserter(extra));
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(dos::getattr(extra[0]) & dos::aHidden, dos::aHidden) << extra[0];
    // The expansion follows the raised attribute too; the one word more is echo itself.
    EXPECT_EQ(words(globexpand("echo *.*")).size(), all.size() + 1);
}

TEST_F(Glob, recordsCarryTheEntry) {
    const dos::FindRecord* r = shell::findentry("SUB");
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->name, "SUB");
    EXPECT_EQ(r->attr & dos::aDirectory, dos::aDirectory);
    // A name without wildcards matches once, so the search ends here.
    EXPECT_EQ(shell::nextentry(), nullptr);
    file("four.txt", "abcd");
    r = shell::findentry("four.txt");
    ASSERT_NE(r, nullptr);
    std::uint32_t size = r->size; // a packed field binds to no reference
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(shell::findentry("nosuch.*"), nullptr);
}

TEST_F(Glob, anotherTransferAreaBetweenCallsDoesNoHarm) {
    std::vector<std::string> all;
    for (const char* n = shell::findname("*.c"); n; n = shell::nextname()) {
        all.emplace_back(n);
        dos::FindBuffer other{};
        // The layer now points at a local that is gone after this round, so nextname has to set
        // its own buffer again before it goes on.
        dos::setdta(&other); // as isdir and friends do
    }
    EXPECT_EQ(all.size(), 3u);
}

} // namespace
