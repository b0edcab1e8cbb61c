// The drives every unit test starts on, whatever DOSDRIVES the machine
// has: C: is a scratch directory made for the run and the current
// directory, and the host root gets the last free letter, as the shell
// gives it when C: moves (so the inherited PATH is shown). A test that
// needs other drives mounts them (fstest::Drive, ShellDrive, HostRootDrive).
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "dos/host/host.h"
#include "dos_testutil.h"

namespace {

class Drives : public ::testing::Environment {
  public:
    void SetUp() override {
        scratch_ = std::make_unique<testutil::TempDir>();
        ASSERT_FALSE(scratch_->path().empty());
        std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
        ASSERT_NE(cwd, nullptr);
        home_ = cwd.get();
        saved_ = std::make_unique<testutil::SavedVariable>("DOSDRIVES");
        ASSERT_EQ(::setenv("DOSDRIVES", ("C:" + scratch_->path()).c_str(), 1), 0);
        ASSERT_EQ(::chdir(scratch_->path().c_str()), 0);
        dos::host::startdrives();
    }
    void TearDown() override {
        if (!home_.empty() && ::chdir(home_.c_str()) != 0)
            std::perror("chdir");
        saved_.reset();
        scratch_.reset();
    }

  private:
    std::unique_ptr<testutil::TempDir> scratch_;
    std::string home_;
    std::unique_ptr<testutil::SavedVariable> saved_;
};

::testing::Environment* const drives = ::testing::AddGlobalTestEnvironment(new Drives);

} // namespace
