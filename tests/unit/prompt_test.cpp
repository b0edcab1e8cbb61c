// The prompt from PROMPT's escapes, on a scratch drive C:.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "expand/env.h"
#include "expand/history.h"
#include "expand/prompt.h"
#include "shell_capture.h"

namespace {

class Prompt : public testing::Test {
  protected:
    void TearDown() override { shell::putenv("PROMPT="); }
    std::string prompt(const char* templ, unsigned count = 0) {
        shell::putenv(std::string("PROMPT=") + templ);
        shell::HistoryRing ring;
        ring.count = count;
        return shell::prompttext(ring);
    }
    testutil::ShellDrive drive;
};

TEST_F(Prompt, defaultShowsTheEventNumber) {
    shell::putenv("PROMPT=");
    shell::HistoryRing ring;
    EXPECT_EQ(shell::prompttext(ring), "0% ");
    ring.count = 12;
    EXPECT_EQ(shell::prompttext(ring), "12% ");
}

struct Case {
    const char* templ;
    const char* text;
};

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

TEST_F(Prompt, timeAndDate) {
    EXPECT_TRUE(
        std::regex_match(prompt("$t"), std::regex("[ 12][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{2}")))
        << prompt("$t");
    std::string date = prompt("$d");
    EXPECT_TRUE(std::regex_match(
        date, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [ 1][0-9]-[0-3][0-9]-(19|20|21)[0-9]{2}")))
        << date;
}

TEST_F(Prompt, writtenRawToStandardError) {
    shell::putenv("PROMPT=a$_b>");
    shell::HistoryRing ring;
    EXPECT_EQ(drive.captured(2, [&] { shell::showprompt(ring); }), "a\nb>");
    shell::putenv("PROMPT=");
    EXPECT_EQ(drive.captured(2, [&] { shell::showprompt(ring); }), "0% ");
}

} // namespace
