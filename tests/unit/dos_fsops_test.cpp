// Delete, rename, make and remove directories, change directory, disk
// space: the refusals DOS makes, kept even for root, and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>

#include "dos_fstest.h"

namespace {

// Runs the calls that change the tree or the current directory, and the disk-space queries, and
// checks both the DOS result and what is left on the host. The fixture builds a small tree on A:
// and mounts a second, empty one as B: for the cross-drive cases. code() turns a return value into
// the DOS error by reading lasterror(), so it has to wrap its call directly, before another DOS
// call can change that error.
class FsOps : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        file("f", "data");
        file("g");
        file("ronly");
        // On the host, deleting a file depends on its directory's permissions, so the refusal to
        // delete this one has to come from the DOS layer.
        ASSERT_EQ(::chmod(host("ronly").c_str(), 0444), 0);
        folder("d");
        folder("full");
        file("full/x");
        testutil::TempDir* o = &other;
        // The base fixture mounted A: alone; this call names both drives, and A: is then made
        // current again.
        dos::host::mountdrives("A:" + dir.path() + ";B:" + o->path());
        dos::setdrive(0);
    }
    testutil::TempDir other;
};

// The DOS code a failed call left, or 0 when it succeeded.
int code(int rc) {
    return rc == 0 ? 0 : dos::lasterror();
}

TEST_F(FsOps, DosRefusals) {
    // The calls run while this array is being initialised, from top to bottom and on one tree. A
    // refusal must therefore leave everything in place: "f" is the source of several later rows.
    struct {
        const char* what;
        int rc;
        int expected;
    } cases[] = {
        {"rename onto an existing name", code(dos::rename("f", "g")), dos::eAccessDenied},
        {"rename onto a directory", code(dos::rename("f", "D")), dos::eAccessDenied},
        {"rename across drives", code(dos::rename("f", "b:\\f")), dos::eNotSameDevice},
        {"rename a missing file", code(dos::rename("nosuch", "h")), dos::eFileNotFound},
        {"rename into a missing directory", code(dos::rename("f", "nosuch\\h")),
         dos::ePathNotFound},
        {"rename onto a trailing slash", code(dos::rename("f", "h\\")), dos::ePathNotFound},
        {"rename a device", code(dos::rename("nul", "h")), dos::eAccessDenied},
        {"delete a read-only file", code(dos::remove("ronly")), dos::eAccessDenied},
        {"delete a directory", code(dos::remove("d")), dos::eAccessDenied},
        {"delete a missing file", code(dos::remove("nosuch")), dos::eFileNotFound},
        {"delete in a missing directory", code(dos::remove("nosuch\\f")), dos::ePathNotFound},
        {"delete a device", code(dos::remove("con")), dos::eAccessDenied},
        {"make an existing directory", code(dos::mkdir("d")), dos::eAccessDenied},
        {"make over a file", code(dos::mkdir("F")), dos::eAccessDenied},
        {"make in a missing directory", code(dos::mkdir("nosuch\\d")), dos::ePathNotFound},
        {"make an existing one with a separator", code(dos::mkdir("d\\")), dos::eAccessDenied},
        {"make a drive's root", code(dos::mkdir("b:\\")), dos::eAccessDenied},
        {"make a name holding a quote", code(dos::mkdir("a\"b")), dos::ePathNotFound},
        {"create a name holding a quote", code(dos::create("\"c.txt\"", 0)), dos::ePathNotFound},
        {"rename to a name holding a quote", code(dos::rename("f", "d\\q\"")), dos::ePathNotFound},
        {"remove a non-empty directory", code(dos::rmdir("full")), dos::eAccessDenied},
        {"remove a missing directory", code(dos::rmdir("nosuch")), dos::ePathNotFound},
        {"remove a file as a directory", code(dos::rmdir("f")), dos::ePathNotFound},
        {"remove the root", code(dos::rmdir("b:\\")), dos::eAccessDenied},
        {"change to a file", code(dos::chdir("f")), dos::ePathNotFound},
        {"change to a missing directory", code(dos::chdir("nosuch")), dos::ePathNotFound},
        {"change to a device", code(dos::chdir("nul")), dos::ePathNotFound},
        {"change on a bad drive", code(dos::chdir("q:\\")), dos::eBadDrive},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, c.expected) << c.what;
    EXPECT_TRUE(testutil::exists(host("ronly")));
    // "f" holds "data", so a rename that had replaced "g" would show up here.
    EXPECT_EQ(testutil::readfile(host("g")), "");
}

TEST_F(FsOps, CurrentDirectoryCannotBeRemoved) {
    ASSERT_EQ(dos::chdir("d"), 0);
    // The current directory is recognised by its full path as well as by a dot. The root gives a
    // different code, access denied.
    EXPECT_EQ(code(dos::rmdir("\\d")), dos::eCurrentDir);
    EXPECT_EQ(code(dos::rmdir(".")), dos::eCurrentDir);
    EXPECT_EQ(code(dos::rmdir("\\")), dos::eAccessDenied);
    // Leaving the directory is what makes its removal possible.
    ASSERT_EQ(dos::chdir(".."), 0);
    EXPECT_EQ(dos::rmdir("D"), 0);
    EXPECT_FALSE(testutil::exists(host("d")));
}

TEST_F(FsOps, WhatIsAllowed) {
    EXPECT_EQ(dos::rename("f", "d\\moved"), 0);
    EXPECT_EQ(testutil::readfile(host("d/moved")), "data");
    // The source is found without regard to case, while the new name reaches the host spelled as
    // given.
    EXPECT_EQ(dos::rename("d\\MOVED", "d\\Moved.Txt"), 0);
    EXPECT_TRUE(testutil::exists(host("d/Moved.Txt")));
    EXPECT_EQ(dos::rename("ronly", "ronly2"), 0) << "read-only files may be renamed";
    EXPECT_EQ(dos::remove("d\\moved.txt"), 0);
    EXPECT_EQ(dos::mkdir("New Dir"), 0);
    EXPECT_TRUE(testutil::exists(host("New Dir")));
    // The host directory keeps its space; the DOS alias drops it and is enough to remove the
    // directory.
    EXPECT_EQ(dos::rmdir("NEWDIR~1"), 0);
    EXPECT_EQ(dos::mkdir("made\\"), 0) << "a trailing separator names the new directory";
    EXPECT_EQ(dos::mkdir("made2//"), 0);
    EXPECT_TRUE(testutil::exists(host("made")) && testutil::exists(host("made2")));
    // Once its one file is gone, the directory that DosRefusals could not remove can be removed.
    EXPECT_EQ(dos::remove("full\\x"), 0);
    EXPECT_EQ(dos::rmdir("full"), 0);
}

TEST_F(FsOps, ChangingOnlyTheSpelling) {
    file("readme");
    // In DOS both spellings name the same file, so the check for an existing target must not count
    // the file itself. A rename to the identical spelling, the last one here, is still refused.
    EXPECT_EQ(dos::rename("readme", "README"), 0);
    EXPECT_TRUE(testutil::exists(host("README")));
    EXPECT_FALSE(testutil::exists(host("readme")));
    EXPECT_EQ(code(dos::rename("README", "readme2")), 0);
    EXPECT_EQ(code(dos::rename("readme2", "README2")), 0);
    EXPECT_EQ(code(dos::rename("README2", "README2")), dos::eAccessDenied);
}

TEST_F(FsOps, DiskFreeFitsSixteenBits) {
    dos::DiskSpace d{};
    ASSERT_EQ(dos::diskfree(0, d), 0);
    struct statvfs vfs;
    ASSERT_EQ(::statvfs(dir.path().c_str(), &vfs), 0);
    for (unsigned v : {d.sectorspercluster, d.bytespersector, d.totalclusters, d.freeclusters})
        EXPECT_LE(v, 0xFFFFu);
    // 1ULL makes the products 64 bits wide, so they do not overflow the 32-bit fields.
    unsigned long long cluster = 1ULL * d.sectorspercluster * d.bytespersector;
    unsigned long long total = 1ULL * vfs.f_frsize * vfs.f_blocks;
    EXPECT_LE(cluster * d.totalclusters, total);
    // Together with the line above, this requires the cluster count to be the total rounded down.
    // With 32768-byte clusters, 100000 bytes would be 3 clusters: 98304 fits and 131072 does not.
    EXPECT_GT(cluster * (d.totalclusters + 1), total);
    EXPECT_LE(d.freeclusters, d.totalclusters);
    // Drives are numbered from 1 here, with 0 for the current one, so 2 is B:. 17 would be Q:,
    // which is not mounted, and 99 is past the letters.
    ASSERT_EQ(dos::diskfree(2, d), 0);
    EXPECT_EQ(dos::diskfree(17, d), -1);
    EXPECT_EQ(dos::lasterror(), dos::eBadDrive);
    EXPECT_EQ(dos::diskfree(99, d), -1);
}

// The byte counts themselves, in 64 bits, not multiplied out of the
// 16-bit geometry.
TEST_F(FsOps, DiskBytesAreTheHostFilesystems) {
    dos::DiskBytes bytes;
    ASSERT_EQ(dos::diskbytes(1, bytes), 0);
    struct statvfs vfs;
    ASSERT_EQ(::statvfs(dir.path().c_str(), &vfs), 0);
    EXPECT_EQ(bytes.total, 1ULL * vfs.f_frsize * vfs.f_blocks);
    // Free space can change between two queries, so it is only bounded, while the total is
    // compared exactly.
    EXPECT_LE(bytes.free, bytes.total);
    EXPECT_EQ(dos::diskbytes(0, bytes), 0);
    EXPECT_EQ(dos::diskbytes(17, bytes), -1);
    EXPECT_EQ(dos::lasterror(), dos::eBadDrive);
}

TEST_F(FsOps, BadInputIsAnError) {
    std::string longpath(5000, 'x');
    std::string longname(300, 'n');
    // The string holding one zero byte is built with an explicit length; from a literal it would
    // end up empty.
    const std::string cases[] = {
        longpath, longname, "1:x", "?:\\x", "a:\\x,y", std::string(1, '\0'), "a\\*\\b", "a:b:c"};
    for (const std::string& p : cases) {
        EXPECT_EQ(dos::remove(p), -1) << p.size();
        // The codes differ with the kind of bad name, so the loop asks just for some error.
        EXPECT_GT(dos::lasterror(), 0);
        EXPECT_EQ(dos::rmdir(p), -1);
        EXPECT_EQ(dos::rename(p, "x"), -1);
        // The bad name is tried as the target too, with a source that exists, so the failure can
        // only be due to the target.
        EXPECT_EQ(dos::rename("f", p), -1);
        EXPECT_EQ(dos::getattr(p), -1);
        EXPECT_EQ(dos::setattr(p, 0), -1);
        EXPECT_EQ(dos::chdir(p), -1);
    }
    EXPECT_EQ(code(dos::mkdir(longname)), dos::ePathNotFound);
    EXPECT_EQ(code(dos::mkdir(longpath)), dos::ePathNotFound);
    EXPECT_EQ(dos::mkdir("caf\xe9"), 0) << "bytes 80h-FFh make a host name as written";
    EXPECT_TRUE(testutil::exists(host("caf\xe9")));
    std::string cwd;
    // Drive numbers far outside the range, on both sides, must be refused.
    EXPECT_EQ(dos::getcwd(-5, cwd), -1);
    EXPECT_EQ(dos::getcwd(1000, cwd), -1);
}

} // namespace
