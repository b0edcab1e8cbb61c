// Alias expansion of the first word, and alias/unalias as forms of set.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/builtins.h"
#include "expand/alias.h"
#include "expand/env.h"

namespace {

using shell::aliasexpand;

// Checks alias expansion and the builtins that define and drop aliases. An alias is kept as an
// environment variable whose name starts with a backquote, so the fixture defines its aliases with
// putenv, and the builtin tests read back with getenv what a handler stored. The environment
// outlives a test, so a test that defines an alias ends by setting it to an empty value.
constexpr const char* kLongName = "abcdefghijklmnopqrstuvwxyz01234"; // 31 characters

struct Case {
    const char* line;
    std::optional<std::string> result;
};

// Words come back joined by single blanks, while blanks inside quotes stay. The first word is
// compared whole, so ll;pwd matches no alias, and a quoted ll is left alone.
const Case cases[] = {
    {"ll", "ls -l"},
    {"ll src", "ls -l src"},
    {"ll 'a  b' c", "ls -l 'a  b' c"},
    {"  ll \t src  ", "ls -l src"},
    {"'ll'", "'ll'"},
    {"\"ll\" x", "\"ll\" x"},
    {"echo ll", "echo ll"},
    {"LL", "LL"},
    {"ll;pwd", "ll;pwd"},
    {"x ; ll", "x ; ll"},
    {"ls", "ls -w"}, // its own name, expanded once
    {"la", "ll -a"}, // another alias's name, expanded once
    {"many", "echo $X !! * ; pwd"},
    {"abcdefghijklmnopqrstuvwxyz01234567", "long"}, // looked up by 31 characters
    {"nosuch a  b", "nosuch a b"},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"ll 'x", std::nullopt},
};

class Alias : public testing::Test {
  protected:
    void SetUp() override {
        // la must give "ll -a" and not "ls -l -a", which shows that a result is not expanded
        // again.
        for (const char* v : {"`ll=ls -l", "`ls=ls -w", "`la=ll -a", "`many=echo $X !! * ; pwd"})
            shell::putenv(v);
        shell::putenv(std::string("`") + kLongName + "=long");
    }
    void TearDown() override {
        for (const char* v : {"`ll=", "`ls=", "`la=", "`many="})
            shell::putenv(v);
        shell::putenv(std::string("`") + kLongName + "=");
    }
};

TEST_F(Alias, expandsTheFirstWordOnce) {
    for (const auto& c : cases)
        EXPECT_EQ(aliasexpand(c.line), c.result) << c.line;
}

// Calls a handler with the given words, as the executor would.
int run(int (*handler)(int, char**), std::vector<std::string> words) {
    // The pointers lead into words, a copy taken by value, so a handler that writes to them cannot
    // change the const tables.
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return handler(static_cast<int>(words.size()), argv.data());
}

std::optional<std::string> aliasvalue(const char* name) {
    auto v = shell::getenv(std::string("`") + name);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}

struct DefineCase {
    std::vector<std::string> words;
    std::optional<std::string> value; // of ll afterwards, ll being "old" before
    int status = 0;                   // -1 for a text the block refuses
};

// Only the first word of a value counts: ll, ls, -l stores "ls".
const DefineCase defines[] = {
    {{"alias", "ll=ls"}, "ls"},
    {{"alias", "ll", "ls -l"}, "ls -l"},
    {{"alias", "ll", "=", "ls -l"}, "ls -l"},
    {{"alias", "ll", "=ls"}, "ls"},
    {{"alias", "ll", "ls", "-l"}, "ls"},
    {{"alias", "ll="}, std::nullopt},
    {{"alias", "ll"}, "old", -1},
    {{"alias", "ll='ls", "-l'"}, "old", -1},
    {{"unalias", "ll"}, std::nullopt},
    {{"unalias", "ll=ls"}, "ls"},
    {{"unalias", "nosuch"}, "old"},
};

TEST(aliasBuiltin, formsOfSet) {
    for (const auto& c : defines) {
        // Start from "old" in each round, so that a refusal, which keeps it, can be told from a
        // removal.
        shell::putenv("`ll=old");
        auto handler = c.words[0] == "alias" ? shell::cmd::alias : shell::cmd::unalias;
        EXPECT_EQ(run(handler, c.words), c.status) << c.words[1];
        EXPECT_EQ(aliasvalue("ll"), c.value) << c.words[1];
        EXPECT_FALSE(shell::getenv("ll")) << "no plain variable is made";
    }
    shell::putenv("`ll=");
}

TEST(aliasBuiltin, unaliasWantsOneName) {
    shell::putenv("`ll=old");
    EXPECT_EQ(run(shell::cmd::unalias, {"unalias"}), -1);
    EXPECT_EQ(run(shell::cmd::unalias, {"unalias", "ll", "x"}), -1);
    EXPECT_EQ(aliasvalue("ll"), "old");
    shell::putenv("`ll=");
}

// The first check pins the pointer in argv, the second the bytes behind it: joining name and value
// must not happen in place.
TEST(aliasBuiltin, leavesTheCallersWords) {
    std::string name = "ll", value = "ls -l";
    char cmd[] = "alias";
    char* argv[] = {cmd, name.data(), value.data(), nullptr};
    shell::cmd::alias(3, argv);
    EXPECT_EQ(argv[1], name.data());
    EXPECT_STREQ(argv[1], "ll");
    shell::putenv("`ll=");
}

} // namespace
