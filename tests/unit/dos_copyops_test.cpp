// What copies and moves ask of the layer: a file's host name and identity,
// a new copy's mode, a name that must be fresh, and a rename that replaces
// in one step or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dos_fstest.h"

namespace {

class CopyOps : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        file("My Notes.txt", "notes");
        file("report final.txt", "report");
        file("f", "data");
        ASSERT_EQ(::link(host("f").c_str(), host("g").c_str()), 0);
        folder("d");
        dos::host::mountdrives("A:" + dir.path() + ";B:" + other.path());
        dos::setdrive(0);
    }
    testutil::TempDir other;
    mode_t mode(const std::string& rel) {
        struct stat st {};
        ::stat(host(rel).c_str(), &st);
        return st.st_mode & 07777;
    }
    // The mode of a new copy of a file with the given mode.
    mode_t copymode(mode_t source) {
        file("src", "x");
        ::chmod(host("src").c_str(), source);
        ::unlink(host("dst").c_str());
        int in = dos::open("src", dos::rdonly);
        int out = dos::createcopy("dst", in);
        dos::close(out);
        dos::close(in);
        return out < 0 ? 07777 : mode("dst");
    }
};

int code(int rc) {
    return rc >= 0 ? 0 : dos::lasterror();
}

TEST_F(CopyOps, HostNamesAndIdentities) {
    std::string name;
    ASSERT_EQ(dos::longname("MYNOTE~1.TXT", name), 0);
    EXPECT_EQ(name, "My Notes.txt");
    dos::FileId a, b, c;
    ASSERT_EQ(dos::fileid("f", a), 0);
    ASSERT_EQ(dos::fileid("./G", b), 0);
    EXPECT_EQ(a, b) << "a hard link is the same file";
    ASSERT_EQ(dos::fileid("d\\..\\MYNOTE~1.TXT", c), 0);
    EXPECT_NE(a, c);
    // An exact host name matches only itself: never another case or an alias.
    EXPECT_EQ(code(dos::fileid("F", c, dos::Match::exact)), dos::eFileNotFound);
    EXPECT_EQ(code(dos::fileid("MYNOTE~1.TXT", c, dos::Match::exact)), dos::eFileNotFound);
    EXPECT_EQ(code(dos::fileid("nul", c)), dos::eFileNotFound);
}

TEST_F(CopyOps, NewCopiesAreNoMoreReadable) {
    mode_t saved = ::umask(022);
    EXPECT_EQ(copymode(0640), 0640u);
    EXPECT_EQ(copymode(0600), 0600u);
    EXPECT_EQ(copymode(0444), 0644u) << "the owner may write the copy";
    EXPECT_EQ(copymode(0755), 0755u);
    EXPECT_EQ(copymode(0004), 0604u);
    // An existing file keeps its own mode.
    file("kept", "old");
    ::chmod(host("kept").c_str(), 0600);
    int in = dos::open("f", dos::rdonly);
    ::chmod(host("f").c_str(), 0644);
    int out = dos::createcopy("kept", in);
    EXPECT_GE(out, 0);
    dos::close(out);
    dos::close(in);
    EXPECT_EQ(mode("kept"), 0600u);
    EXPECT_EQ(testutil::readfile(host("kept")), "");
    ::umask(saved);
}

TEST_F(CopyOps, FreshAndExactNames) {
    int in = dos::open("f", dos::rdonly);
    ASSERT_GE(in, 0);
    // fresh never opens what exists, by its own name or any other, nor
    // what another program made there after the name was looked up (a
    // link to nothing: missing to a lookup, there to the exclusive create).
    ASSERT_EQ(::symlink("nowhere", host("made").c_str()), 0);
    for (const char* name : {"f", "d", "made"})
        EXPECT_EQ(code(dos::createcopy(name, in, dos::Match::fresh)), dos::eFileExists) << name;
    EXPECT_EQ(testutil::readfile(host("f")), "data");
    // exact makes "report final.TXT" beside "report final.txt", never the
    // file whose alias is alike.
    int out = dos::createcopy("report final.TXT", in, dos::Match::exact);
    ASSERT_GE(out, 0);
    dos::close(out);
    dos::close(in);
    EXPECT_EQ(testutil::readfile(host("report final.txt")), "report");
    EXPECT_TRUE(testutil::exists(host("report final.TXT")));
}

TEST_F(CopyOps, ReplacingRenames) {
    file("new", "new");
    file("ronly", "kept");
    ASSERT_EQ(::chmod(host("ronly").c_str(), 0444), 0);
    struct {
        const char* what;
        int rc;
        int expected;
    } refused[] = {
        {"onto a read-only file", code(dos::replace("new", "ronly")), dos::eAccessDenied},
        {"onto a directory", code(dos::replace("new", "d")), dos::eAccessDenied},
        {"onto itself by a link", code(dos::replace("f", "g")), dos::eAccessDenied},
        {"a directory", code(dos::replace("d", "x")), dos::eAccessDenied},
        {"a missing file", code(dos::replace("nosuch", "x")), dos::eFileNotFound},
        {"across drives", code(dos::replace("new", "b:x")), dos::eNotSameDevice},
        {"a device", code(dos::replace("nul", "x")), dos::eAccessDenied},
    };
    for (const auto& c : refused)
        EXPECT_EQ(c.rc, c.expected) << c.what;
    EXPECT_EQ(testutil::readfile(host("ronly")), "kept");
    EXPECT_EQ(testutil::readfile(host("new")), "new");
    // Onto an existing file (found by its alias) in one step.
    EXPECT_EQ(dos::replace("new", "REPORT~1.TXT"), 0);
    EXPECT_EQ(testutil::readfile(host("report final.txt")), "new");
    EXPECT_FALSE(testutil::exists(host("new")));
}

} // namespace
