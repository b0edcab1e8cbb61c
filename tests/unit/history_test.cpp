// History expansion against a ring of known lines, and the resizing of the
// ring by "history N".
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "expand/history.h"
#include "shell_capture.h"

namespace {

using shell::histexpand;
using shell::HistoryRing;

// A ring as an interactive loop leaves it: past events hold the given lines,
// the slot of the current event holds current.
HistoryRing ringof(std::initializer_list<const char*> past, const char* current,
                   unsigned size = shell::kHistorySize) {
    HistoryRing ring(true);
    ring.resize(std::to_string(size));
    for (const char* line : past) {
        ring.keep(line);
        ring.advance();
    }
    ring.keep(current);
    return ring;
}

constexpr const char* kBad = "bad history expression\r\n";

// Expansion with its messages caught: a failed one says why on standard
// error, a successful one says nothing.
class History : public testing::Test {
  protected:
    // histexpand(line, ring), checking what it reports: message, or by
    // default nothing with a result and the usual complaint without one.
    std::optional<std::string> expand(const std::string& line, const HistoryRing& ring,
                                      const char* message = nullptr) {
        std::optional<std::string> result;
        std::string said = drive.messages([&] { result = histexpand(line, ring); });
        EXPECT_EQ(said, message ? message : result ? "" : kBad) << line;
        return result;
    }
    testutil::ShellDrive drive;
};

struct Case {
    const char* previous;
    const char* line;
    std::optional<std::string> result;
    const char* message = nullptr; // other than the usual one for the result
};

const Case cases[] = {
    {"cp a.c b.c", "!!", "cp a.c b.c"},
    {"cp a.c b.c", "!!$", "b.c"},
    {"cp a.c b.c", "!!:$", "b.c"},
    {"cp a.c b.c", "!!^", "a.c"},
    {"cp a.c b.c", "!!:^", "a.c"},
    {"cp a.c b.c", "!!:1", "a.c"},
    {"cp a.c b.c", "!!*", "a.c b.c"},
    {"cp a.c b.c", "!!:*", "a.c b.c"},
    {"cp a.c b.c", "!!:1*", "a.c b.c"},
    {"cp a.c b.c", "!!:2*", "b.c"},
    {"cp a.c b.c", "!!:0", "cp"},
    {"cp a.c b.c", "!-1:2", "b.c"},
    {"cp a.c b.c", "!0", "cp a.c b.c"},
    {"cp a.c b.c", "echo !!:5", "echo"},
    {"cp a.c b.c", "echo !!:5x", "echo"},
    {"cp a.c b.c", "!!:9*", std::nullopt, ""}, // no words, so no line, and nothing wrong
    {"cp a.c b.c", "echo   !!   x", "echo cp a.c b.c x"},
    {"cp a.c b.c", "echo !!$.bak", "echo b.c.bak"},
    {"cc prog.c", "!!:1.bak", "prog.c.bak"},
    {"ls", "echo !!*x", "echox"}, // nothing taken: the rest joins the last piece
    {"cp a.c b.c", "echo a!b '!!' \"!!\"", "echo a!b '!!' \"!!\""},
    {"cp a.c b.c", "!!x", std::nullopt},
    {"cp a.c b.c", "!!:", std::nullopt},
    {"cp a.c b.c", "!!:x", std::nullopt},
    {"cp a.c b.c", "!!1", std::nullopt},
    {"cp a.c b.c", "!abc", std::nullopt},
    {"cp a.c b.c", "!", std::nullopt},
    {"cp a.c b.c", "echo !", std::nullopt},
    {"cp a.c b.c", "!1", std::nullopt}, // the current event is !#
    {"cp a.c b.c", "!-2", std::nullopt},
    {"cp a.c b.c", "echo !!:1 'x", std::nullopt, "No closing quotes on command line\r\n"},
    {"", "!!$", std::nullopt}, // a line without words has no last word
};

TEST_F(History, designators) {
    for (const auto& c : cases) {
        HistoryRing ring = ringof({c.previous}, c.line);
        EXPECT_EQ(expand(c.line, ring, c.message), c.result) << c.line;
    }
}

TEST_F(History, currentLineAsTyped) {
    HistoryRing ring = ringof({"ls"}, "mv x.c !#:1.old");
    EXPECT_EQ(expand("mv x.c !#:1.old", ring), "mv x.c x.c.old");
    // The typed line is taken as it stands; its own reference is not resolved.
    EXPECT_EQ(expand("echo !#", ringof({}, "echo !#")), "echo echo !#");
}

TEST_F(History, eventsStillInTheRing) {
    HistoryRing ring =
        ringof({"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10", "e11"}, "now");
    ASSERT_EQ(ring.count(), 12u);
    const std::pair<const char*, std::optional<std::string>> refs[] = {
        {"!3", "e3"},
        {"!11", "e11"},
        {"!-1", "e11"},
        {"!-9", "e3"},
        {"!!", "e11"},
        {"!#", "now"},
        {"!2", std::nullopt},
        {"!-10", std::nullopt},
        {"!12", std::nullopt},
        {"!-0", std::nullopt},
        {"!99999999999", std::nullopt},
    };
    for (const auto& [line, result] : refs)
        EXPECT_EQ(expand(line, ring), result) << line;
}

TEST_F(History, noPreviousEvent) {
    EXPECT_EQ(expand("!!", ringof({}, "!!")), std::nullopt);
    EXPECT_EQ(expand("echo hi", ringof({}, "echo hi")), "echo hi");
}

TEST_F(History, ringWithoutLines) {
    HistoryRing script; // a loop that does not read the console keeps no lines
    for (int event = 0; event < 3; ++event)
        script.advance();
    EXPECT_EQ(expand("!!", script), std::nullopt);
    EXPECT_EQ(expand("!#", script), std::nullopt);
    EXPECT_EQ(expand("echo x", script), "echo x");
}

TEST_F(History, slotTakenByTheCurrentLine) {
    // With one slot the previous event's line is gone.
    HistoryRing ring = ringof({"a", "b"}, "!!", 1);
    EXPECT_EQ(expand("!!", ring), std::nullopt);
}

TEST(histresize, table) {
    const std::pair<const char*, unsigned> cases[] = {
        {"5", 5}, {" 7", 7}, {"+4", 4}, {"3abc", 3},  {"1", 1},         {"0", 0},
        {"x", 0}, {"-3", 0}, {"", 0},   {"32768", 0}, {"32767", 32767},
    };
    for (const auto& [arg, size] : cases) {
        HistoryRing ring = ringof({"a", "b", "c"}, "history");
        int rc = ring.resize(arg);
        if (size == 0) {
            EXPECT_EQ(rc, -1) << arg;
            EXPECT_EQ(ring.size(), shell::kHistorySize) << arg;
            EXPECT_EQ(ring.count(), 3u) << arg;
            EXPECT_EQ(ring.lines()[0], "a") << arg;
        } else {
            EXPECT_EQ(rc, 0) << arg;
            EXPECT_EQ(ring.size(), size) << arg;
            EXPECT_EQ(ring.count(), 0u) << arg;
            EXPECT_EQ(ring.index(), 0u) << arg;
            ASSERT_EQ(ring.lines().size(), size) << arg;
            for (const auto& slot : ring.lines())
                EXPECT_FALSE(slot) << arg;
        }
    }
}

TEST_F(History, resizedRingWithAnEmptySlotOfEventZero) {
    HistoryRing ring = ringof({"a"}, "history 5");
    ASSERT_EQ(ring.resize("5"), 0);
    ring.advance(); // the loop counts the history command itself
    ring.keep("echo !0");
    EXPECT_EQ(expand("echo !0", ring), std::nullopt);
    EXPECT_EQ(expand("echo !!", ring), std::nullopt);
}

TEST(histresize, ringWithoutLinesStaysWithout) {
    HistoryRing script;
    ASSERT_EQ(script.resize("4"), 0);
    EXPECT_EQ(script.size(), 4u);
    EXPECT_TRUE(script.lines().empty());
}

} // namespace
