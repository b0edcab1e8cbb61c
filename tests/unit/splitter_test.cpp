// The splitter through runline, with a recorder in place of execute: what
// each segment looks like when it is handed on, and which segments run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level.h"
#include "core/runline.h"
#include "shell_capture.h"

namespace {

std::vector<std::string> segments;
int status = 0;

// A segment whose first word is "false" fails; every other one succeeds.
void record(std::string& segment) {
    segments.push_back(segment);
    std::size_t at = segment.find_first_not_of(' ');
    status = at != std::string::npos && segment.compare(at, 5, "false") == 0 ? 1 : 0;
}

// A segment "nest ..." also runs a line of pipes in a nested loop, as a
// script or sh run as a pipe stage does.
void recordnested(std::string& segment) {
    record(segment);
    if (segment.find("nest") != std::string::npos) {
        shell::Level nesting(false);
        shell::runline("x | y");
    }
}

int recordedstatus() {
    return status;
}

class Splitter : public testing::Test {
  protected:
    void SetUp() override {
        segments.clear();
        status = 0;
        shell::setexecutor(record);
        shell::setstatusreader(recordedstatus);
    }
    void TearDown() override {
        shell::setexecutor(nullptr);
        shell::setstatusreader(nullptr);
    }
    testutil::ShellDrive drive; // where the pipe files are looked at
};

struct Case {
    const char* line;
    std::vector<std::string> run;
    const char* message = ""; // on standard error
};

constexpr const char* kUnclosed = "No closing quotes on command line!\r\n";

// Lines are written with single blanks between words, as variable
// substitution leaves them, so that only the splitter shapes the segments.
const Case cases[] = {
    {"ls", {"ls"}},
    {"ls;", {"ls", ""}},
    {";ls", {}},
    {"ls;;pwd", {"ls"}},
    {"ls; ; pwd", {"ls", " ", " pwd"}},
    {"a;b;c", {"a", "b", "c"}},
    // && and || against the status of the segment just run
    {"true && b; c", {"true ", " b", " c"}},
    {"false && b; c", {"false "}},
    {"true || b; c", {"true "}},
    {"false || b; c", {"false ", " b", " c"}},
    {"false || false || c", {"false ", " false ", " c"}},
    {"true && false && c", {"true ", " false "}},
    {"true&&b", {"true", "b"}},
    {"true &&", {"true ", ""}},
    {"&& a", {}},
    {"|| a", {}},
    {"true &&&b", {"true "}},
    // a single '&' is an ordinary character, except at a segment's start
    {"a & b", {"a & b"}},
    {"a&b", {"a&b"}},
    {"&a", {}},
    {"a; &b", {"a", " &b"}},
    {"a;&b", {"a"}},
    // escaped separators: the backslash goes, the character stays
    {"echo a\\;b", {"echo a;b"}},
    {"echo a\\&\\&b", {"echo a&&b"}},
    {"echo a\\|b", {"echo a|b"}},
    {"echo \\>x", {"echo >x"}},
    {"echo a\\\\;b", {"echo a\\", "b"}},
    {"echo a\\", {"echo a"}},
    // quoted sections keep their separators and quotes
    {"echo 'a;b' c", {"echo 'a;b' c"}},
    {"echo 'a|b' | c", {"echo 'a|b'  > /tmp/shtmp1", " c < /tmp/shtmp1"}},
    {"echo 'a\\;b' c", {"echo 'a;b' c"}}, // the backslash goes inside quotes too
    {"echo \"a&&b\" && c", {"echo \"a&&b\" ", " c"}},
    // an escaped quote of a quoted word keeps its backslash for the word
    // rules of the later stages; a quote inside a word is no word's quote
    {"echo \"a\\\"b\" z", {"echo \"a\\\"b\" z"}},
    {"echo 'a\\'b' z;'c\\'d'", {"echo 'a\\'b' z", "'c\\'d'"}},
    {"echo x'a\\'b' z", {"echo x'a'b' z"}},
    {"echo 'a\\\\' b", {"echo 'a\\' b"}}, // of two backslashes one stays
    // unclosed quotes: what was cut out before has run, nothing after
    {"echo ab'c", {}, kUnclosed},
    {"a; echo ab'c; d", {"a"}, kUnclosed},
    {"a; echo x'y\\'", {"a"}, kUnclosed},
    // pipes
    {"a|b|c|d",
     {"a > /tmp/shtmp1", "b < /tmp/shtmp1 > /tmp/shtmp2", "c < /tmp/shtmp2 > /tmp/shtmp1",
      "d < /tmp/shtmp1"}},
    {"a | b", {"a  > /tmp/shtmp1", " b < /tmp/shtmp1"}},
    {"ls |", {"ls  > /tmp/shtmp1", " < /tmp/shtmp1"}},
    {"| ls", {}},
    {"a || b", {"a "}},
    {"a | b && c", {"a  > /tmp/shtmp1", " b  < /tmp/shtmp1", " c"}},
    {"a | b ; c", {"a  > /tmp/shtmp1", " b  < /tmp/shtmp1", " c"}},
    {"a | false || c", {"a  > /tmp/shtmp1", " false  < /tmp/shtmp1", " c"}},
    {"a|b; c|d", {"a > /tmp/shtmp1", "b < /tmp/shtmp1", " c > /tmp/shtmp2", "d < /tmp/shtmp2"}},
    {"a||b|c", {"a"}},
    {"false||b|c", {"false", "b > /tmp/shtmp1", "c < /tmp/shtmp1"}},
};

TEST_F(Splitter, RunsTheSegmentsAsCut) {
    for (const Case& c : cases) {
        segments.clear();
        status = 0;
        std::string said = drive.messages([&] { EXPECT_EQ(shell::runline(c.line), 0) << c.line; });
        EXPECT_EQ(segments, c.run) << "line: " << c.line;
        EXPECT_EQ(said, c.message) << "line: " << c.line;
    }
}

TEST_F(Splitter, PipeStateStartsAfreshOnEachLine) {
    // A line cut short by an unclosed quote leaves a pipe pending; the next
    // line must not read it.
    EXPECT_EQ(drive.messages([] { shell::runline("a | echo x'y"); }), kUnclosed);
    segments.clear();
    shell::runline("b | c");
    EXPECT_EQ(segments, (std::vector<std::string>{"b  > /tmp/shtmp1", " c < /tmp/shtmp1"}));
}

// A loop nested in a pipe stage writes the stage's output file through its
// handles, and reads its input file: its own pipes use other files.
TEST_F(Splitter, ANestedLoopLeavesThePipeToTheOuterLine) {
    shell::setexecutor(recordnested);
    shell::runline("a | nest | b | c");
    EXPECT_EQ(segments,
              (std::vector<std::string>{"a  > /tmp/shtmp1", " nest  < /tmp/shtmp1 > /tmp/shtmp2",
                                        "x  > /tmp/shtmp3", " y < /tmp/shtmp3",
                                        " b  < /tmp/shtmp2 > /tmp/shtmp1", " c < /tmp/shtmp1"}));
    // Not in a pipe, or in the first stage, the nested line takes the first
    // files the enclosing line leaves free.
    segments.clear();
    auto line = [](const char* text) {
        shell::Level::innermost().pipes.removeused(); // as the loop does before each line
        shell::runline(text);
    };
    line("nest");
    line("nest | b");
    EXPECT_EQ(segments, (std::vector<std::string>{"nest", "x  > /tmp/shtmp1", " y < /tmp/shtmp1",
                                                  "nest  > /tmp/shtmp1", "x  > /tmp/shtmp2",
                                                  " y < /tmp/shtmp2", " b < /tmp/shtmp1"}));
}

TEST_F(Splitter, CommentsAreNeitherRunNorCounted) {
    EXPECT_EQ(shell::runline("#ls; pwd"), -1);
    EXPECT_TRUE(segments.empty());
    // Only the very first character makes a comment.
    EXPECT_EQ(shell::runline(" #ls"), 0);
    EXPECT_EQ(segments, std::vector<std::string>{"#ls"});
}

} // namespace
