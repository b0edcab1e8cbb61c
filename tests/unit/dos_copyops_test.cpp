// What copies and moves ask of the layer: a file's host name and identity,
// a new copy's mode, a name that must be fresh, and a rename that replaces
// in one step or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dos_fstest.h"
#include "kernelcopy.h"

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

// 3Ch over an existing file gives it what a new file has, not what it had.
TEST_F(CopyOps, CreatedOverHasTheAttributesOfANewFile) {
    int like = dos::open("f", dos::rdonly);
    struct {
        const char* what;
        std::function<int(const char*)> make;
        unsigned attr;
    } cases[] = {
        {"create", [](const char* name) { return dos::create(name, 0); }, dos::aArchive},
        {"create hidden", [](const char* name) { return dos::create(name, dos::aHidden); },
         dos::aHidden},
        {"createcopy", [&](const char* name) { return dos::createcopy(name, like); },
         dos::aArchive},
    };
    for (const auto& c : cases) {
        file("old", "old");
        storeattr("old", dos::aHidden | dos::aSystem | dos::aArchive);
        int h = c.make("old");
        EXPECT_GE(h, 0) << c.what;
        dos::close(h);
        EXPECT_EQ(dos::getattr("old"), static_cast<int>(c.attr)) << c.what;
        EXPECT_EQ(testutil::readfile(host("old")), "") << c.what;
    }
    dos::close(like);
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

namespace {

class CopyRange : public fstest::Drive {
  protected:
    void TearDown() override {
        closeall();
        fstest::Drive::TearDown();
    }
    void closeall() {
        for (int h : open_)
            dos::close(h);
        open_.clear();
    }
    int keep(int handle) {
        open_.push_back(handle);
        return handle;
    }
    int source(const std::string& text = "data") {
        file("src", text);
        return keep(dos::open("src", dos::rdonly));
    }
    int dest() { return keep(dos::create("dst", 0)); }

  private:
    std::vector<int> open_;
};

TEST_F(CopyRange, MovesBytesFromWhereEachHandleStands) {
    std::string data(10000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 13 + i / 256);
    testutil::KernelCalls kernel;
    int in = source(data);
    char head[10];
    // The read takes a block ahead: the kernel must start where DOS stands.
    ASSERT_EQ(dos::read(in, head, sizeof head), 10);
    int out = dest();
    ASSERT_EQ(dos::write(out, "xy", 2), 2);
    EXPECT_EQ(dos::copyrange(in, out, 100), 100);
    EXPECT_EQ(dos::copyrange(in, out, 1 << 20), 10000 - 110);
    EXPECT_EQ(dos::copyrange(in, out, 1 << 20), 0);
    EXPECT_EQ(dos::read(in, head, sizeof head), 0);
    EXPECT_EQ(dos::seek(out, 0, dos::fromcurrent), 2 + 10000 - 10);
    EXPECT_EQ(kernel.log().moved, 9990u);
    dos::close(out);
    EXPECT_TRUE(testutil::readfile(host("dst")) == "xy" + data.substr(10));
}

// Where the host will not copy, the answer is 1 and nothing was moved; a
// failure is no refusal and keeps the code a read or write would give it.
TEST_F(CopyRange, RefusedWhereTheHostWillNot) {
    ASSERT_EQ(::symlink("/dev/null", host("devnull").c_str()), 0);
    ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0644), 0);
    int reader = ::open(host("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct {
        const char* what;
        std::function<std::pair<int, int>()> ends;
        int answer; // the kernel's, where it is asked
        int code;
        int calls;
    } cases[] = {
        {"NUL as the source",
         [&] {
             return std::pair{keep(dos::open("nul", 0)), dest()};
         },
         0, dos::eBadFunction, 0},
        {"NUL as the destination",
         [&] {
             return std::pair{source(), keep(dos::create("nul", 0))};
         },
         0, dos::eBadFunction, 0},
        {"a host device",
         [&] {
             return std::pair{keep(dos::open("devnull", 0)), dest()};
         },
         0, dos::eBadFunction, 0},
        {"a pipe",
         [&] {
             return std::pair{source(), keep(dos::open("fifo", dos::wronly))};
         },
         0, dos::eBadFunction, 0},
        {"a file system without it",
         [&] {
             return std::pair{source(), dest()};
         },
         EOPNOTSUPP, dos::eBadFunction, 1},
        {"two file systems",
         [&] {
             return std::pair{source(), dest()};
         },
         EXDEV, dos::eBadFunction, 1},
        {"a kernel without it",
         [&] {
             return std::pair{source(), dest()};
         },
         ENOSYS, dos::eBadFunction, 1},
        {"a read error",
         [&] {
             return std::pair{source(), dest()};
         },
         EIO, dos::eAccessDenied, 1},
        {"a full disk",
         [&] {
             return std::pair{source(), dest()};
         },
         ENOSPC, dos::eAccessDenied, 1},
        {"a source open for writing only",
         [&] {
             return std::pair{keep(dos::open("src", dos::wronly)), dest()};
         },
         0, dos::eAccessDenied, 0},
        {"a bad handle",
         [&] {
             return std::pair{source(), 19};
         },
         0, dos::eBadHandle, 0},
    };
    for (const auto& c : cases) {
        testutil::KernelCalls kernel({.answer = c.answer});
        auto [in, out] = c.ends();
        ASSERT_GE(in, 0) << c.what;
        EXPECT_EQ(code(static_cast<int>(dos::copyrange(in, out, 4096))), c.code) << c.what;
        EXPECT_EQ(kernel.log().calls, c.calls) << c.what;
        EXPECT_EQ(kernel.log().moved, 0u) << c.what;
        closeall();
    }
    ::close(reader);
}

} // namespace
