// execute when the standard handles cannot be saved: the command is
// reported and nothing of it happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/execute.h"
#include "core/stdhandles.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "shell_capture.h"

namespace {

// Takes all but `spare` of the free handles for its lifetime.
class HandleFill {
  public:
    explicit HandleFill(int spare) {
        for (int h; (h = dos::open("nul", dos::rdwr)) >= 0;)
            taken_.push_back(h);
        for (; spare > 0 && !taken_.empty(); --spare) {
            dos::close(taken_.back());
            taken_.pop_back();
        }
    }
    ~HandleFill() {
        for (int h : taken_)
            dos::close(h);
    }
    HandleFill(const HandleFill&) = delete;
    HandleFill& operator=(const HandleFill&) = delete;

  private:
    std::vector<int> taken_;
};

int freehandles() {
    std::vector<int> open;
    for (int h; (h = dos::open("nul", dos::rdwr)) >= 0;)
        open.push_back(h);
    for (int h : open)
        dos::close(h);
    return static_cast<int>(open.size());
}

TEST(Savestd, WithTooFewHandlesChangesNothing) {
    testutil::ShellDrive drive;
    int info[3];
    for (int h = 0; h <= 2; ++h)
        info[h] = dos::devinfo(h);
    int origin = shell::origstdin();
    // The console and three duplicates: with fewer free handles it fails
    // either at the console or at a duplicate.
    for (int spare = 0; spare < 4; ++spare) {
        std::string err = drive.captured(2, [&] {
            HandleFill fill(spare);
            shell::SavedStdHandles rec;
            EXPECT_EQ(shell::savestd(rec), -1) << spare;
            EXPECT_FALSE(rec.filled);
            EXPECT_EQ(freehandles(), spare) << "a handle kept";
        });
        EXPECT_EQ(err, "sh : can't open console: Too many open files\r\n") << spare;
        for (int h = 0; h <= 1; ++h)
            EXPECT_EQ(dos::devinfo(h), info[h]) << spare << " handle " << h;
        EXPECT_EQ(shell::origstdin(), origin);
    }
    (void)info[2]; // handle 2 was the capture file meanwhile
}

TEST(Execute, RunsNothingWhenTheHandlesCannotBeSaved) {
    testutil::ShellDrive drive;
    if (!shell::envready())
        shell::envinit();
    std::string history = "history";
    shell::execute(history); // -1: no command loop runs
    ASSERT_EQ(shell::laststatus(), -1);
    std::string err = drive.captured(2, [] {
        HandleFill fill(0);
        std::string cmd = "set RAN=1 > c:/made";
        shell::execute(cmd);
    });
    EXPECT_EQ(err, "sh : can't open console: Too many open files\r\n");
    EXPECT_EQ(shell::laststatus(), -1);
    EXPECT_EQ(shell::getenv("status"), "-1");
    EXPECT_FALSE(shell::getenv("RAN"));
    EXPECT_EQ(testutil::readfile(drive.dir() / "made"), "<missing>");
    shell::putenv("status=");
}

} // namespace
