// Variable substitution word by word: references, escapes, quoting, and the
// blanks the result keeps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "expand/env.h"
#include "expand/varsubst.h"
#include "shell_capture.h"

namespace {

using shell::varname;
using shell::varsubst;

// text begins where the name does, behind the dollar that introduces it; an empty text stands for
// a dollar at the end of the line.
struct NameCase {
    const char* text;
    const char* name;
};

// A dollar in first place is a whole name by itself, while a later one ends the name before it.
const NameCase names[] = {
    {"HOME", "HOME"}, {"HOME/bin", "HOME/bin"}, // a slash does not end a name
    {"A$B", "A"},     {"$x", "$"},
    {"$", "$"},       {"", ""},
    {"X\"", "X"},     {"X'y", "X"},
    {"X Y", "X"},     {"X\tY", "X"},
    {"X\\n", "X\\n"},                 // nor does a backslash
    {"X\\\"", "X"},   {"X\\'y", "X"}, // one that escapes a quote is not the name's
    {"\"X", ""},
};

TEST(varname, endsAtQuoteBlankTabOrDollar) {
    for (const auto& c : names)
        EXPECT_EQ(varname(c.text), c.name) << c.text;
}

// No result at all differs from an empty one: "$NOSUCH" gives "", while a blank line or an
// unclosed quote gives nullopt, and only the quote also prints a message.
struct Case {
    const char* line;
    std::optional<std::string> result;
    const char* message = ""; // on standard error
};

// Unlike the text that the splitter tests expect from runline, this one has no exclamation mark,
// so the two are not interchangeable.
constexpr const char* kUnclosed = "No closing quotes on command line\r\n";

// Blanks typed in the line shrink to one, but those from a value stay, as with SPACED. In "$$$A"
// the first two dollars give a literal one and $A gives 1. Names are compared by 32 characters:
// the 36-character reference finds the variable set in SetUp, the 31-character one does not.
const Case cases[] = {
    {"echo   a    b", "echo a b"},
    {"  \techo a  ", "echo a"},
    {"echo $NOSUCH x", "echo  x"},
    {"$NOSUCH", ""},
    {"echo $$", "echo $"},
    {"echo $$$A", "echo $1"},
    {"echo $HOME", "echo /u"},
    {"echo $HOME/bin", "echo "},
    {"echo $A$B", "echo 12"},
    {"echo x$", "echo x"},
    {"echo \"$\"", "echo \"\""},
    {"echo \\$HOME", "echo \\$HOME"},
    {"echo a\\nb", "echo a\\nb"},
    {"echo a\\", "echo a\\"},
    {"echo '$HOME'", "echo '$HOME'"},
    {"echo 'x $y'", "echo 'x $y'"},
    {"echo x'$HOME'", "echo x'/u'"},
    {"echo \"$HOME \\n\"", "echo \"/u \n\""},
    {"echo \"\\n$HOME\"", "echo \"\n/u\""},
    {"echo \"$HOME\\n\"", "echo \"\""}, // the name runs on: HOME\n
    {"echo \"a\\tb\"", "echo \"atb\""},
    {"echo \"\\a\\b\\f\\r\\\\\\$\"", "echo \"\a\b\f\r\\$\""},
    // An escaped quote stays escaped, so that the later stages still see
    // one word.
    {"echo \"a\\\"b\" c", "echo \"a\\\"b\" c"},
    {"echo \"$A\\\"$B\" c", "echo \"1\\\"2\" c"},
    {"echo 'a\\'$A' c", "echo 'a\\'$A' c"},
    {"echo $SEMI", "echo a;b"},
    {"echo $SPACED", "echo x  y"},
    {"echo $ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "echo long"}, // by 32 characters
    {"echo $ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "echo "},
    {"echo \"abc", std::nullopt, kUnclosed},
    {"echo 'abc", std::nullopt, kUnclosed},
    {"", std::nullopt},
    {"  \t ", std::nullopt},
};

// The variables outlive a single test, so they are set before each one and cleared afterwards by
// assigning an empty value.
class Varsubst : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* v : {"HOME=/u", "A=1", "B=2", "SEMI=a;b", "SPACED=x  y",
                              "NOSUCH=", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345=long"})
            shell::putenv(v);
    }
    void TearDown() override {
        for (const char* v :
             {"HOME=", "A=", "B=", "SEMI=", "SPACED=", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345="})
            shell::putenv(v);
    }
    testutil::ShellDrive drive;
};

TEST_F(Varsubst, table) {
    for (const auto& c : cases) {
        std::optional<std::string> result;
        EXPECT_EQ(drive.messages([&] { result = varsubst(c.line); }), c.message) << c.line;
        EXPECT_EQ(result, c.result) << c.line;
    }
}

// TearDown does not know the lower-case name, so the test clears it itself.
TEST_F(Varsubst, namesAreCaseSensitive) {
    shell::putenv("home=/lower");
    EXPECT_EQ(varsubst("echo $home $HOME"), "echo /lower /u");
    shell::putenv("home=");
}

// "$$" first looks up a variable named "$" and falls back to a literal dollar only when there is
// none. It must be cleared again, because rows of the table rely on that fallback.
TEST_F(Varsubst, dollarVariableBeatsTheLiteralDollar) {
    shell::putenv("$=dollar");
    EXPECT_EQ(varsubst("echo $$"), "echo dollar");
    shell::putenv("$=");
}

} // namespace
