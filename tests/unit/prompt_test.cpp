// The prompt from PROMPT's escapes, on a scratch drive C:.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "expand/env.h"
#include "expand/history.h"
#include "expand/prompt.h"
#include "shell_capture.h"

namespace {

// Sets PROMPT, builds the text with shell::prompttext and compares it with what the escapes must
// yield. The fixture holds a scratch drive for the length of a test and resets PROMPT afterwards,
// so a template does not reach the next test. The helper prompt() stores the template, advances a
// fresh history ring to the wanted count and returns the text for that ring.
class Prompt : public testing::Test {
  protected:
    void TearDown() override { shell::putenv("PROMPT="); }
    std::string prompt(const char* templ, unsigned count = 0) {
        shell::putenv(std::string("PROMPT=") + templ);
        shell::HistoryRing ring;
        while (ring.count() < count)
            ring.advance();
        return shell::prompttext(ring);
    }
    testutil::ShellDrive drive;
};

TEST_F(Prompt, defaultShowsTheEventNumber) {
    shell::putenv("PROMPT=");
    shell::HistoryRing ring;
    EXPECT_EQ(shell::prompttext(ring), "0% ");
    while (ring.count() < 12)
        ring.advance();
    EXPECT_EQ(shell::prompttext(ring), "12% ");
}

struct Case {
    const char* templ;
    const char* text;
};

// An escape is a $ and the character after it. In "$$$" the first two give one $, and the last,
// with nothing after it, gives nothing. The 7 in the first row is the count that the escapes test
// passes in.
const Case cases[] = {
    {"[$!]", "[7]"},
    {"$p$g", "C:/>"},
    {"$P$G", "C:/>"},
    {"$n:", "C:"},
    {"$$ $_$b$e$h$l$q$s$g", "$ \n|\x1b\b<= >"},
    {"a$x$Zb$1", "ab"}, // letters without a meaning show nothing
    {"ab$", "ab"},
    {"$", ""},
    {"$$$", "$"},
    {"$v", "SHELL VERSION 2.9"},
    {"$V!", "SHELL VERSION 2.9!"},
    {"plain\ttext", "plain\ttext"},
};

TEST_F(Prompt, escapes) {
    for (const auto& c : cases)
        EXPECT_EQ(prompt(c.templ, 7), c.text) << c.templ;
}

TEST_F(Prompt, directoryInDosCase) {
    ASSERT_EQ(dos::mkdir("c:/sub"), 0);
    ASSERT_EQ(dos::mkdir("c:/sub/deeper"), 0);
    ASSERT_EQ(dos::chdir("c:/sub/deeper"), 0);
    EXPECT_EQ(prompt("$p$g"), "C:/SUB/DEEPER>");
    ASSERT_EQ(dos::chdir("c:/"), 0);
}

// The text with every digit written as '9' (std::regex trips GCC's
// maybe-uninitialized warning in sanitized optimised builds).
std::string shape(std::string text) {
    for (char& c : text)
        if (c >= '0' && c <= '9')
            c = '9';
    return text;
}

TEST_F(Prompt, timeAndDate) {
    std::string time = prompt("$t");
    std::string form = shape(time);
    // In shape's form 09:05:07.31 would be 99:99:99.99, the same as 19:05:07.31, so the check for
    // a leading 0 below is needed as well.
    EXPECT_TRUE(form == " 9:99:99.99" || form == "99:99:99.99") << time;
    EXPECT_NE(time[0], '0') << time; // the hour is padded with a blank

    std::string date = prompt("$d");
    // Three letters for the day, a blank, and ten characters of date make 14; date[4] is therefore
    // the first place of the month.
    ASSERT_EQ(date.size(), 14u) << date;
    const std::string_view days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    EXPECT_NE(std::find(std::begin(days), std::end(days), date.substr(0, 3)), std::end(days))
        << date;
    form = shape(date.substr(3));
    EXPECT_TRUE(form == " 99-99-9999" || form == "  9-99-9999") << date;
    EXPECT_NE(date[4], '0') << date; // the month is padded with a blank
}

TEST_F(Prompt, writtenRawToStandardError) {
    shell::putenv("PROMPT=a$_b>");
    shell::HistoryRing ring;
    // The LF from $_ arrives without a CR before it.
    EXPECT_EQ(drive.captured(2, [&] { shell::showprompt(ring); }), "a\nb>");
    shell::putenv("PROMPT=");
    EXPECT_EQ(drive.captured(2, [&] { shell::showprompt(ring); }), "0% ");
}

} // namespace
