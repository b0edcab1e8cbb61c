// Helpers for the file-system tests of the DOS layer: a scratch tree
// mounted as a drive, and the names a search returns.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/host/attrs.h"
#include "dos/host/host.h"
#include "dos_testutil.h"

namespace fstest {

// A scratch directory mounted as drive A: (current, at its root) for the
// life of the fixture; the drives come back from the environment after.
class Drive : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        dos::host::mountdrives("A:" + dir.path());
        dos::setdrive(0);
    }
    void TearDown() override {
        dos::setdta(nullptr);
        dos::host::startdrives();
    }
    std::string host(const std::string& rel) const { return dir / rel; }
    void file(const std::string& rel, const std::string& text = "") {
        testutil::writefile(host(rel), text);
    }
    void folder(const std::string& rel) { ASSERT_EQ(::mkdir(host(rel).c_str(), 0755), 0) << rel; }
    void storeattr(const std::string& rel, unsigned attr) {
        std::string blob = dos::host::dosattrib(attr);
        ASSERT_EQ(::setxattr(host(rel).c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0), 0);
    }
    testutil::TempDir dir;
};

// Every name a search returns, in order; the code that ended it in *end.
inline std::vector<std::string> findall(std::string_view pattern, unsigned attr,
                                        int* end = nullptr) {
    dos::FindBuffer buf{};
    dos::setdta(&buf);
    std::vector<std::string> names;
    int rc = dos::findfirst(pattern, attr);
    while (rc == 0) {
        names.emplace_back(buf.found.name);
        rc = dos::findnext();
    }
    if (end)
        *end = dos::lasterror();
    return names;
}

} // namespace fstest
