// The command loop over a file on handle 0, with a recorder in place of
// execute: which lines run, how exit and an exhausted heap end the loop,
// and that nested loops give the enclosing one its state back.
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <string>
#include <vector>

#include "commands/builtins.h"
#include "core/execute.h"
#include "core/level.h"
#include "core/loop.h"
#include "core/runline.h"
#include "expand/env.h"
#include "expand/history.h"
#include "runtime/runtime.h"
#include "shell_capture.h"

namespace {

std::vector<std::string> ran;
std::vector<unsigned> counts;
std::vector<shell::HistoryRing*> rings;

void record(std::string& segment) {
    ran.push_back(segment);
    counts.push_back(shell::currenthistory()->count());
    rings.push_back(shell::currenthistory());
    if (segment == "stop")
        throw shell::LoopExit{};
    if (segment == "starve")
        throw std::bad_alloc{};
    if (segment == "nest") {
        shell::commandloop();
        rings.push_back(shell::currenthistory());
    }
}

class Loop : public testing::Test {
  protected:
    void SetUp() override {
        ran.clear();
        counts.clear();
        rings.clear();
        shell::setexecutor(record);
        saved_ = dos::dup(0);
    }
    void TearDown() override {
        shell::setexecutor(shell::execute);
        if (saved_ < 0) {
            dos::close(0);
            return;
        }
        dos::forcedup(saved_, 0);
        dos::close(saved_);
    }
    // Runs a loop over input on handle 0; what it wrote to handle 2.
    std::string loop(const std::string& input) {
        testutil::writefile(drive.dir() / "script", input);
        int h = dos::open("c:/script", dos::rdonly);
        if (h != 0) {
            dos::forcedup(h, 0);
            dos::close(h);
        }
        return drive.captured(2, [] { shell::commandloop(); });
    }
    testutil::ShellDrive drive;
    int saved_ = -1;
};

using Lines = std::vector<std::string>;

TEST_F(Loop, RunsEveryLineAndCountsThem) {
    EXPECT_EQ(loop("a\n\nb\\\nc\n# note\nd\nunfinished"), "");
    EXPECT_EQ(ran, (Lines{"a", "bc", "d", "unfinished"}));
    EXPECT_EQ(counts, (std::vector<unsigned>{0, 1, 2, 3})); // the comment is not counted
    EXPECT_EQ(shell::currenthistory(), nullptr);
    EXPECT_FALSE(shell::interactive());
}

TEST_F(Loop, ExitEndsTheLoopAndTheRestOfTheLine) {
    EXPECT_EQ(loop("a\nstop; b\nc\n"), "");
    EXPECT_EQ(ran, (Lines{"a", "stop"}));
    EXPECT_EQ(shell::currenthistory(), nullptr);
}

TEST_F(Loop, AnExhaustedHeapEndsTheLoopAfterItsReport) {
    EXPECT_EQ(loop("a\nstarve\nc\n"), "malloc: Insufficient memory\r\n");
    EXPECT_EQ(ran, (Lines{"a", "starve"}));
    EXPECT_EQ(shell::currenthistory(), nullptr);
}

// Builtins of a table of the test's own, run by execute itself.
int starve(int, char**) {
    throw std::bad_alloc{};
}
int mark(int, char** argv) {
    ran.push_back(argv[0]);
    return 0;
}
constexpr shell::BuiltinEntry kHungry[] = {{"mark", mark}, {"starve", starve}};

TEST_F(Loop, ABuiltinThatExhaustsTheHeapFailsAndTheLoopGoesOn) {
    shell::setexecutor(shell::execute);
    shell::usebuiltins(kHungry);
    if (!shell::envready())
        shell::envinit();
    // The report goes to the command's own standard error.
    EXPECT_EQ(loop("starve >& c:/err\nmark\nstarve >>& c:/err; mark\nstarve >>& c:/err && mark\n"),
              "");
    shell::usebuiltins(shell::cmd::table());
    EXPECT_EQ(testutil::readfile(drive.dir() / "err"), "malloc: Insufficient memory\r\n"
                                                       "malloc: Insufficient memory\r\n"
                                                       "malloc: Insufficient memory\r\n");
    EXPECT_EQ(ran, (Lines{"mark", "mark"}));
    EXPECT_EQ(shell::laststatus(), -1);
    EXPECT_EQ(shell::getenv("status"), "-1");
    shell::putenv("status=");
}

TEST_F(Loop, ANestedLoopHasItsOwnRingAndGivesTheOuterOneBack) {
    EXPECT_EQ(loop("a\nnest\nb\nstop\nc\n"), "");
    // The nested loop reads on from the same handle; its exit ends only it.
    EXPECT_EQ(ran, (Lines{"a", "nest", "b", "stop", "c"}));
    EXPECT_EQ(counts, (std::vector<unsigned>{0, 1, 0, 1, 2}));
    ASSERT_EQ(rings.size(), 6u);
    EXPECT_NE(rings[2], rings[0]); // b ran in the nested ring
    EXPECT_EQ(rings[4], rings[0]); // back in the outer ring after the nest
    EXPECT_EQ(rings[5], rings[0]); // c too
    EXPECT_EQ(shell::currenthistory(), nullptr);
}

struct Outer {};
void outerhandler(int) {
    throw Outer{};
}

// A Ctrl-C that DOS notices while sh reports an unknown option: sh says so,
// keeps what it stored, and gives the caller's disposition back.
TEST(Sh, AnInterruptWhileTakingTheArgumentsGives1) {
    testutil::startlayer();
    testutil::ShellDrive drive;
    if (!shell::envready())
        shell::envinit();
    std::string words[] = {"sh", "a", "-q", "b"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    rt::signal(outerhandler);
    int result = 0;
    std::string err = drive.captured(2, [&] {
        std::raise(SIGINT);
        result = shell::cmd::sh(4, argv);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(err, "interrupted\r\n");
    EXPECT_EQ(shell::getenv("1"), "a");
    EXPECT_EQ(shell::getenv("2"), std::nullopt);
    EXPECT_EQ(rt::signal(rt::intrdefault()), outerhandler);
    shell::putenv("1=");
    testutil::startlayer();
}

} // namespace
