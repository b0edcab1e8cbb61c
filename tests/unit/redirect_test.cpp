// Redirection failures that stop before any handle changes, with handle 2
// caught in a file on a scratch drive. A directory stands where the
// here-document file would go, so that file cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "core/redirect.h"
#include "dos/dos.h"
#include "dos/host/host.h"

namespace fs = std::filesystem;

namespace {

class Redirect : public testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("redirect_test." + std::to_string(::getpid()));
        fs::create_directories(root);
        dos::host::mountdrives("C:" + root.string());
        dos::setdrive(2);
        ASSERT_EQ(dos::chdir("c:/"), 0);
        // Before start-up the scratch names are plain paths on the drive.
        const std::string& scratch = dos::host::scratchdir();
        here = scratch.empty() ? root / "tmp" / "here" : fs::path(scratch) / "here";
        fs::create_directories(here);
    }
    void TearDown() override {
        fs::remove(here);
        fs::remove_all(root);
    }

    // Runs redirect with handle 2 on a file; what it wrote there.
    std::string errors(const char* cmd, std::optional<std::string>& result) {
        int saved = dos::dup(2);
        int file = dos::create("c:/err", 0);
        dos::forcedup(file, 2);
        dos::close(file);
        result = shell::redirect(cmd);
        shell::unredirect();
        dos::forcedup(saved, 2);
        dos::close(saved);
        std::ifstream in(root / "err", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
    fs::path here;
};

struct Case {
    const char* cmd;
    std::optional<std::string> result;
    const char* message;
};

TEST_F(Redirect, FailuresBeforeAnyHandleChanges) {
    const Case cases[] = {
        {"read x <<END", std::nullopt, "can't open /tmp/here\r\n"},
        {"read x << END", std::nullopt, "can't open /tmp/here\r\n"},
        {"echo x >", std::nullopt, "redirect : missing name after >\r\n"},
        {"echo x >>&!", std::nullopt, "redirect : missing name after >>&!\r\n"},
        {"echo x <", std::nullopt, "redirect : missing name after <\r\n"},
        {"echo x <<", std::nullopt, "redirect : missing delimiter after <<\r\n"},
        {"echo 'a b", std::nullopt, "No closing quotes on command line\r\n"},
        {"echo < 'a b", std::nullopt, "No closing quotes on command line\r\n"},
        {"  echo   a  'b  c'd  a>b", "echo a 'b  c' d a>b", ""},
        {"", std::nullopt, ""},
        // without redirections the words still come back joined by one blank
        {"echo a b", "echo a b", ""},
        {"echo  a", "echo a", ""},
        {"echo\ta\r", "echo a", ""},
        {" echo a ", "echo a", ""},
        {"echo x'y z'", "echo x'y z'", ""},
        {"echo 'y  z'", "echo 'y  z'", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> result;
        EXPECT_EQ(errors(c.cmd, result), c.message) << c.cmd;
        EXPECT_EQ(result, c.result) << c.cmd;
    }
}

TEST_F(Redirect, AFailedHereDocumentLeavesWhatStoodThere) {
    std::optional<std::string> result;
    EXPECT_EQ(errors("read x <<END", result), "can't open /tmp/here\r\n");
    EXPECT_TRUE(fs::is_directory(here));
}

} // namespace
