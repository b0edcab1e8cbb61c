// The environment block: its DOS form, lookups, changes that keep order,
// the space limit with every failure leaving the block as it was, the
// listings, and the forms of set.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "commands/builtins.h"
#include "expand/env.h"
#include "shell_capture.h"

namespace {

// The block is a run of zero-terminated strings closed by an empty one, so the walk ends where a
// string would start with a zero byte. "A=1\0B=2\0\0" gives A=1 and B=2. The entries are copies in
// block order, which lets callers change the block while they go through the list.
std::vector<std::string> entries() {
    std::vector<std::string> out;
    const char* p = shell::envblock();
    while (*p) {
        out.emplace_back(p);
        // The extra one steps over the string's own zero: after "A=1" the pointer moves 4 bytes.
        p += out.back().size() + 1;
    }
    return out;
}

// The block's bytes, through the last one in use.
std::string raw() {
    return std::string(shell::envblock(), shell::envsize());
}

// The block as a shell started with an empty environment builds it: the
// usual size, whatever this process inherited.
void emptyinherited() {
    char* none[] = {nullptr};
    char** saved = environ;
    environ = none;
    dos::host::takeenvironment();
    environ = saved;
    shell::envinit();
}

class Env : public testing::Test {
  protected:
    void SetUp() override {
        if (!shell::envready() || shell::envsize() != shell::kEnvSize)
            emptyinherited();
        for (const std::string& e : entries())
            shell::putenv(e.substr(0, e.find('=') + 1));
        ASSERT_TRUE(entries().empty());
    }
    void TearDown() override { SetUp(); }
    std::string err(const std::function<void()>& body) { return drive.captured(2, body); }
    std::string out(const std::function<void()>& body) { return drive.captured(1, body); }
    // Runs set with these words after the command name.
    int set(std::vector<std::string> words) {
        std::vector<char*> argv{const_cast<char*>("set")};
        for (std::string& w : words)
            argv.push_back(w.data());
        int argc = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        return shell::cmd::set(argc, argv.data());
    }
    testutil::ShellDrive drive;
};

using Entries = std::vector<std::string>;

TEST_F(Env, KeepsOrderWhenChanging) {
    shell::putenv("A=1");
    shell::putenv("B=2");
    shell::putenv("C=3");
    shell::putenv("A=one"); // keeps its place
    shell::putenv("D=4");   // a new one goes to the end
    EXPECT_EQ(entries(), (Entries{"A=one", "B=2", "C=3", "D=4"}));
    shell::putenv("A="); // the rest close up
    EXPECT_EQ(entries(), (Entries{"B=2", "C=3", "D=4"}));
    EXPECT_EQ(shell::getenv("D"), "4");
    EXPECT_EQ(shell::putenv("NONE="), 0); // nothing to delete: nothing happens
    EXPECT_EQ(entries(), (Entries{"B=2", "C=3", "D=4"}));
}

// A 300-character value is stored and deleted first, so that any byte not cleared would show up
// behind the short entry.
TEST_F(Env, LeavesNothingBehindTheFinalZero) {
    shell::putenv("LONG=" + std::string(300, 'v'));
    shell::putenv("LONG=");
    shell::putenv("S=1");
    std::string bytes = raw();
    EXPECT_EQ(bytes.substr(0, 5), std::string("S=1\0\0", 5));
    // Offset 3 holds the zero of "S=1" and offset 4 the one that ends the block; from there to the
    // end all must be zero.
    EXPECT_EQ(bytes.find_first_not_of('\0', 4), std::string::npos);
}

// PATHX is stored ahead of PATH, so a lookup that accepted a mere prefix would return 1 instead of
// 2.
TEST_F(Env, LooksNamesUpExactly) {
    shell::putenv("PATHX=1");
    shell::putenv("PATH=2");
    shell::putenv("path=3");
    shell::putenv("X=a=b");
    shell::putenv("SP=a b");
    EXPECT_EQ(shell::getenv("PATH"), "2");
    EXPECT_EQ(shell::getenv("path"), "3");
    EXPECT_EQ(shell::getenv("PAT"), std::nullopt);
    EXPECT_EQ(shell::getenv("PATHXY"), std::nullopt);
    EXPECT_EQ(shell::getenv("X"), "a=b"); // only the first '=' separates
    EXPECT_EQ(shell::getenv("SP"), "a b");
    EXPECT_EQ(shell::getenv(""), std::nullopt);
}

TEST_F(Env, ComparesTheFirst32CharactersOfAName) {
    std::string name32(32, 'N');
    shell::putenv(name32 + "=v");
    EXPECT_EQ(shell::getenv(name32 + "MORE"), "v");
    // Cutting off at 32 characters does not make shorter names match: 31 against 32 still differ.
    EXPECT_EQ(shell::getenv(name32.substr(0, 31)), std::nullopt);
}

TEST_F(Env, RefusesATextWithoutEquals) {
    shell::putenv("A=1");
    EXPECT_EQ(err([] { EXPECT_EQ(shell::putenv("TERM"), -1); }),
              "Improper environment string format!!\r\n");
    EXPECT_EQ(entries(), (Entries{"A=1"}));
}

TEST_F(Env, StopsShortOf1999Bytes) {
    // 1990 bytes in use with their zeros; 8 more reach 1998, one more 1999.
    shell::putenv("F=" + std::string(1987, 'f'));
    std::string before = raw();
    EXPECT_EQ(shell::putenv("G=1234"), 0); // 7 bytes: 1997
    // Takes G out again, so the next attempt also starts from 1990 bytes.
    EXPECT_EQ(shell::putenv("G="), 0);
    EXPECT_EQ(shell::putenv("G=12345"), 0); // 8 bytes: 1998, the most there is
    EXPECT_EQ(shell::putenv("G="), 0);
    EXPECT_EQ(raw(), before);
    // "G=123456" needs 9 bytes with its zero, and 1990 + 9 = 1999 already equals the top, which is
    // refused.
    EXPECT_EQ(err([] { EXPECT_EQ(shell::putenv("G=123456"), -1); }),
              "no more environment space current = 1999, top = 1999\r\n");
    EXPECT_EQ(raw(), before);
    // Growing a value in place counts the same way.
    EXPECT_EQ(err([] { EXPECT_EQ(shell::putenv("F=" + std::string(2100, 'f')), -1); }),
              "no more environment space current = 2103, top = 1999\r\n");
    EXPECT_EQ(raw(), before);
}

TEST_F(Env, ListsVariablesAndAliasesApart) {
    shell::putenv("A=1");
    shell::putenv("`ll=ls -l");
    shell::putenv("B=x`y");
    shell::CommandOutput listing("set");
    EXPECT_EQ(out([&] { shell::envlist(false, listing); }), "A=1\r\nB=xy\r\n");
    EXPECT_EQ(out([&] { shell::envlist(true, listing); }), "ll=ls -l\r\n");
}

TEST_F(Env, SetTakesEveryForm) {
    struct {
        std::vector<std::string> words;
        Entries after;
        const char* error;
    } cases[] = {
        {{"TERM=ansi"}, {"TERM=ansi"}, ""},
        {{"TERM="}, {}, ""},
        {{"TERM"}, {}, "Improper environment string format!!\r\n"},
        {{"TERM", "=", "ansi"}, {"TERM=ansi"}, ""},
        {{"TERM", "=ansi"}, {"TERM=ansi"}, ""},
        {{"TERM", "=an", "si"}, {"TERM=ansi"}, ""},
        {{"TERM", "ansi", "more"}, {"TERM=ansi"}, ""},
        {{"TERM", "a b"}, {"TERM=a b"}, ""},
        {{"A=1", "B=2"}, {}, "Improper environment string format!!\r\n"},
        {{"A", "B=2"}, {}, "Improper environment string format!!\r\n"},
        {{"X=a=b"}, {"X=a=b"}, ""},
    };
    for (auto& c : cases) {
        SetUp();
        int status = *c.error ? -1 : 0; // a refused form fails
        EXPECT_EQ(err([&] { EXPECT_EQ(set(c.words), status); }), c.error) << c.words[0];
        EXPECT_EQ(entries(), c.after) << c.words[0];
    }
    SetUp();
    shell::putenv("A=1");
    EXPECT_EQ(out([&] { EXPECT_EQ(set({}), 0); }), "A=1\r\n");
}

} // namespace
