// DOS paths on host directories: the canonical form, the three lookup
// forms, aliases, devices, scratch names, drives and their current
// directories.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/names.h"
#include "dos_fstest.h"

namespace {

using dos::host::DosPath;
using dos::host::Resolved;
using dos::host::Want;

struct TwinCase;

class Paths : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        folder("sub");
        ASSERT_EQ(dos::chdir("A:\\SUB"), 0);
    }
    Resolved resolved(std::string_view path, Want want = Want::existing) {
        Resolved r;
        EXPECT_EQ(dos::host::resolve(path, want, r), 0) << path;
        return r;
    }
    int failure(std::string_view path, Want want = Want::existing) {
        Resolved r;
        return dos::host::resolve(path, want, r) == 0 ? 0 : dos::lasterror();
    }
    void expectowner(const std::string& d, const TwinCase& c);
};

struct CanonCase {
    std::string text;
    int error;
    std::vector<std::string> parts;
    // trailing marks a path that ends in a separator, as "x\" does; step marks one that ends in a
    // dot step or is a bare drive, as "." and "a:" do.
    bool trailing = false;
    bool step = false;
};

TEST_F(Paths, CanonicalForm) {
    // A relative path takes its first parts from the current directory, hence "sub" in front of
    // "x", while a rooted one starts empty. Three dots climb one level like "..", so "\sub\...\x"
    // leaves just "x". A zero byte ends the text: "abc\0def" gives "abc", and the explicit length
    // 7 is what carries the bytes after the zero into the call.
    const CanonCase cases[] = {
        {"A:\\X\\Y", 0, {"X", "Y"}},
        {"x/y", 0, {"sub", "x", "y"}},
        {"x\\y/z", 0, {"sub", "x", "y", "z"}},
        {"x//y", 0, {"sub", "x", "y"}},
        {"..\\x", 0, {"x"}},
        {"\\..\\..\\x", 0, {"x"}}, // ".." at the root stays there
        {"\\sub\\...\\x", 0, {"x"}},
        {".\\x\\.", 0, {"sub", "x"}, false, true},
        {".", 0, {"sub"}, false, true},
        {"..", 0, {}, false, true},
        {"a:", 0, {"sub"}, false, true},
        {"a:/", 0, {}, true},
        {"x\\", 0, {"sub", "x"}, true},
        {"NUL:", 0, {"sub", "NUL"}},
        {"caf\xe9", 0, {"sub", "caf\xe9"}},
        {std::string("abc\0def", 7), 0, {"sub", "abc"}},
        {"", 2, {}},
        {"B:x", 15, {}},
        {"1:x", 15, {}},
        {"[:x", 15, {}},
        {"a[b", 3, {}},
        {"a,b", 3, {}},
        {"x;y\\z", 3, {}},
        {"a=b", 3, {}},
        {"a:b:c", 3, {}},
        {"a\x01", 3, {}},
        {"a*", 2, {}},
        {"d?\\x", 3, {}},
    };
    for (const auto& c : cases) {
        DosPath p;
        int e = dos::host::canonical(c.text, false, p);
        EXPECT_EQ(e, c.error) << "[" << c.text << "]";
        // The parts are compared only after a success; an error leaves nothing to check in p.
        if (e != 0 || c.error != 0)
            continue;
        EXPECT_EQ(p.drive, 0) << c.text;
        EXPECT_EQ(p.parts, c.parts) << c.text;
        EXPECT_EQ(p.trailing, c.trailing) << c.text;
        EXPECT_EQ(p.step, c.step) << c.text;
    }
    // With true as second argument wildcards are allowed, but in the last part only: "a*.?" passes
    // and "d*\x" still gives 3. With false, the table above expects 2 for a wildcard in the last
    // part and 3 for one before it.
    DosPath p;
    EXPECT_EQ(dos::host::canonical("a*.?", true, p), 0);
    EXPECT_EQ(dos::host::canonical("d*\\x", true, p), 3);
    EXPECT_EQ(dos::host::canonical(std::string(5000, 'a'), false, p), 3);
}

TEST_F(Paths, ThreeLookupForms) {
    file("sub/readme.md");
    folder("sub/Documents");
    file("sub/MiXeD.tXt");
    // Exactly eight letters before the dot, so that "verylongname.txt", cut to VERYLONG.TXT, lands
    // on it.
    file("sub/verylong.txt");
    EXPECT_EQ(resolved("readme.md").name, "readme.md"); // the exact host name
    EXPECT_EQ(resolved("README.MD").name, "readme.md"); // its DOS name
    EXPECT_EQ(resolved("docume~1").name, "Documents");  // an alias
    EXPECT_EQ(resolved("documents").name, "Documents"); // the host name in any case
    EXPECT_EQ(resolved("mixed.TXT").name, "MiXeD.tXt");
    EXPECT_EQ(resolved("verylongname.txt").name, "verylong.txt"); // the 8.3 cut
    Resolved r = resolved("\\SUB\\Documents");
    EXPECT_EQ(r.host, host("sub/Documents"));
    EXPECT_EQ(r.parent, host("sub"));
    EXPECT_TRUE(r.exists);
}

TEST_F(Paths, CollidingSpellings) {
    file("sub/readme", "lower");
    file("sub/README", "upper");
    EXPECT_EQ(resolved("readme").name, "readme");
    // The lower-case spelling owns the DOS name README, which a search
    // returns and wildcards give: written so, it names readme.
    EXPECT_EQ(resolved("README").name, "readme");
    EXPECT_EQ(resolved("Readme").name, "readme");
    EXPECT_EQ(resolved("README~1").name, "README");
}

TEST_F(Paths, NewNamesAsWritten) {
    // With Want::create a missing last part is no error, and the name is kept uncut and in its own
    // case for the file to be made.
    Resolved r = resolved("New.File.Name", Want::create);
    EXPECT_FALSE(r.exists);
    EXPECT_EQ(r.name, "New.File.Name");
    EXPECT_EQ(r.host, host("sub/New.File.Name"));
}

// The error depends on which part fails. A missing last part is "file not found"; a missing or
// non-directory part before it is "path not found". A separator at the end asks for a directory,
// so "f\" and the new name "new\" fail with the second error too.
TEST_F(Paths, FileNotFoundVersusPathNotFound) {
    file("sub/f");
    EXPECT_EQ(failure("nosuch"), dos::eFileNotFound);
    EXPECT_EQ(failure("nosuch\\x"), dos::ePathNotFound);
    EXPECT_EQ(failure("f\\x"), dos::ePathNotFound); // a file on the way
    EXPECT_EQ(failure("f\\"), dos::ePathNotFound);
    EXPECT_EQ(failure("nosuch\\x", Want::create), dos::ePathNotFound);
    EXPECT_EQ(failure("new\\", Want::create), dos::ePathNotFound);
    EXPECT_EQ(failure("q:\\x"), dos::eBadDrive);
    EXPECT_EQ(failure(""), dos::eFileNotFound);
}

TEST_F(Paths, DotsAreSteps) {
    Resolved up = resolved("..");
    EXPECT_EQ(up.host, dir.path());
    // A path that ends in a step has no last part to look up, so the name stays empty and host is
    // the directory itself.
    EXPECT_EQ(up.name, "");
    EXPECT_EQ(resolved("\\..\\..").host, dir.path());
    EXPECT_EQ(resolved(".").host, host("sub"));
    EXPECT_EQ(resolved("nosuch\\..\\.").host, host("sub")); // lexical, as DOS does
}

TEST_F(Paths, DevicesInAnyDirectory) {
    using dos::host::Device;
    // The text before the first dot decides, in any case and with or without a colon: "NuL.a.b" is
    // NUL. AUX and PRN are both answered as the nul device; only CON has a value of its own.
    struct {
        const char* path;
        Device device;
    } cases[] = {{"NUL", Device::nul},        {"nul.txt", Device::nul},   {"con", Device::con},
                 {"CON:", Device::con},       {"aux", Device::nul},       {"Prn.Out", Device::nul},
                 {"\\sub\\NUL", Device::nul}, {"..\\con.c", Device::con}, {"con.", Device::con},
                 {"NuL.a.b", Device::nul},    {"aux:", Device::nul}};
    for (const auto& c : cases)
        EXPECT_EQ(resolved(c.path).device, c.device) << c.path;
    EXPECT_EQ(failure("nosuch\\nul"), dos::ePathNotFound); // the directory must exist
    // Near misses must stay ordinary names. They do not exist here, so Want::create is needed for
    // them to resolve at all.
    for (const char* name : {"nulx", "co", "conx.txt", "nul-"})
        EXPECT_EQ(resolved(name, Want::create).device, Device::none) << name << " is not a device";
}

TEST_F(Paths, ScratchNamesOnEveryDrive) {
    testutil::startlayer(); // makes the scratch directory
    dos::host::mountdrives("A:" + dir.path());
    ASSERT_FALSE(dos::host::scratchdir().empty());
    for (const char* path : {"/tmp/shtmp1", "\\TMP\\SHTMP2", "A:/tmp/Here", "c:\\tmp\\here",
                             "/tmp/./shtmp1.", "/TMP./HERE.", "/tmp/shtmp3", "/tmp/SHTMP16"}) {
        Resolved r = resolved(path, Want::create);
        EXPECT_TRUE(r.scratch) << path;
        EXPECT_EQ(r.parent, dos::host::scratchdir()) << path;
    }
    // The pipe files of nested loops run to shtmp16, spelled one way.
    for (const char* path : {"/tmp/other", "/tmp/shtmp", "/tmp/shtmp0", "/tmp/shtmp01",
                             "/tmp/shtmp17", "/tmp/shtmp1x", "/tmp/shtmp100"})
        EXPECT_FALSE(resolved(path, Want::create).scratch) << path;
    EXPECT_EQ(failure("/tmp/here/x", Want::create), dos::ePathNotFound);
}

// Runs body with TMPDIR set to dir, then puts TMPDIR back.
template <class Body>
void withtmpdir(const std::string& dir, Body body) {
    const char* saved = std::getenv("TMPDIR");
    std::string before = saved ? saved : "";
    ::setenv("TMPDIR", dir.c_str(), 1);
    body();
    saved ? ::setenv("TMPDIR", before.c_str(), 1) : ::unsetenv("TMPDIR");
}

// The directory under base that holds this user's scratch directories.
std::string userdir(const testutil::TempDir& base) {
    return base / ("shell-" + std::to_string(::geteuid()));
}

// What a shell killed by SIGKILL left is swept at the next start: only a
// directory of this user's, named for a process that no longer runs, and
// only in this user's own private directory.
TEST(Scratch, SweepTakesOnlyWhatKilledShellsOfThisUserLeft) {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0); // its id runs no process now
    std::string dead = std::to_string(child) + "-abcdef";
    std::string alive = std::to_string(::getpid()) + "-abcdef";
    std::string other = std::to_string(child) + "-uvwxyz";
    bool root = ::geteuid() == 0;
    // How the user's directory is: the sweep reads only a private one of
    // this user's that is no link.
    enum Home { private_, shared, link, foreign };
    for (Home home : {private_, shared, link, foreign}) {
        if (home == foreign && !root)
            continue; // another user's directory needs root to make
        testutil::TempDir tmp, elsewhere;
        std::string users = home == link ? elsewhere / "d" : userdir(tmp);
        ASSERT_EQ(::mkdir(users.c_str(), home == shared ? 0755 : 0700), 0);
        ASSERT_EQ(::chmod(users.c_str(), home == shared ? 0755 : 0700), 0);
        if (home == link) {
            ASSERT_EQ(::symlink(users.c_str(), userdir(tmp).c_str()), 0);
        }
        for (const std::string& name : {dead, alive, other}) {
            ASSERT_EQ(::mkdir((users + "/" + name).c_str(), 0700), 0);
            testutil::writefile(users + "/" + name + "/shtmp1", "x");
        }
        if (root) { // another user's: never this shell's to remove
            ASSERT_EQ(::chown((users + "/" + other).c_str(), 65534, 65534), 0);
            if (home == foreign) {
                ASSERT_EQ(::chown(users.c_str(), 65534, 65534), 0);
            }
        }
        // A directory of the old kind straight in TMPDIR is no longer read.
        std::string loose = tmp / ("shell-" + dead);
        ASSERT_EQ(::mkdir(loose.c_str(), 0700), 0);
        withtmpdir(tmp.path(), [] { dos::host::sweepscratch(); });
        EXPECT_EQ(testutil::exists(users + "/" + dead), home != private_) << home;
        EXPECT_TRUE(testutil::exists(users + "/" + alive + "/shtmp1")) << home;
        EXPECT_EQ(testutil::exists(users + "/" + other + "/shtmp1"), root || home != private_)
            << home;
        EXPECT_TRUE(testutil::exists(loose)) << home;
    }
    if (!root)
        GTEST_SKIP() << "another user's directory needs root to make";
}

// The scratch directory goes in the user's private directory under
// TMPDIR, made 0700 at first use; where a file or a link holds that name,
// in the one under /tmp.
TEST(Scratch, MadeInTheUsersOwnDirectory) {
    enum Home { missing, made, file, link };
    for (Home home : {missing, made, file, link}) {
        testutil::TempDir tmp, elsewhere, out;
        std::string users = userdir(tmp);
        if (home == made) {
            ASSERT_EQ(::mkdir(users.c_str(), 0700), 0);
        }
        if (home == file)
            testutil::writefile(users, "");
        if (home == link) {
            ASSERT_EQ(::mkdir((elsewhere / "d").c_str(), 0700), 0);
            ASSERT_EQ(::symlink((elsewhere / "d").c_str(), users.c_str()), 0);
        }
        std::string report = out / "report";
        auto r = testutil::runchild([&] {
            ::setenv("TMPDIR", tmp.path().c_str(), 1);
            testutil::startlayer();
            testutil::writefile(report, std::to_string(::getpid()) + " " + dos::host::scratchdir());
            dos::terminate(0);
        });
        EXPECT_TRUE(r.exited(0)) << home;
        std::string got = testutil::readfile(report);
        std::string pid = got.substr(0, got.find(' '));
        std::string scratch = got.substr(got.find(' ') + 1);
        std::string leaf = scratch.substr(scratch.rfind('/') + 1);
        bool own = home == missing || home == made;
        std::string where = own ? users : "/tmp/shell-" + std::to_string(::geteuid());
        EXPECT_EQ(scratch.substr(0, scratch.rfind('/')), where) << home;
        EXPECT_EQ(leaf.rfind(pid + "-", 0), 0u) << home << " " << leaf;
        struct stat st {};
        if (own) {
            ASSERT_EQ(::lstat(users.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << home;
            EXPECT_EQ(st.st_mode & 0777, 0700u) << home;
        }
        EXPECT_FALSE(testutil::exists(scratch)) << home;
        ::unlink(users.c_str());
    }
}

TEST_F(Paths, CurrentDirectoryPerDrive) {
    folder("sub/Long Directory");
    testutil::TempDir other;
    dos::host::mountdrives("A:" + dir.path() + ";B:" + other.path());
    ASSERT_EQ(::mkdir((other / "x").c_str(), 0755), 0);
    // setdrive answers with the number of drives, 26, and not with a success code. It counts from
    // A: = 0.
    ASSERT_EQ(dos::setdrive(0), 26);
    ASSERT_EQ(dos::chdir("sub\\long directory"), 0);
    ASSERT_EQ(dos::chdir("B:\\X"), 0);
    EXPECT_EQ(dos::getdrive(), 0) << "a path on another drive moves only that drive";
    std::string cwd;
    // getcwd counts differently from setdrive: 0 is the current drive, 1 is A: and 2 is B:. The
    // answer has DOS names and neither drive nor leading backslash, so a root gives an empty
    // string.
    ASSERT_EQ(dos::getcwd(0, cwd), 0);
    EXPECT_EQ(cwd, "SUB\\LONGDI~1");
    ASSERT_EQ(dos::getcwd(2, cwd), 0);
    EXPECT_EQ(cwd, "X");
    EXPECT_EQ(dos::host::hostcwd(), host("sub/Long Directory"));
    dos::setdrive(1);
    EXPECT_EQ(dos::getdrive(), 1);
    EXPECT_EQ(dos::host::hostcwd(), other / "x");
    EXPECT_EQ(resolved("..").host, other.path());
    dos::setdrive(16); // Q: is not mounted: nothing changes
    EXPECT_EQ(dos::getdrive(), 1);
    // Q: is 16 for setdrive but 17 here, because 0 is taken by the current drive.
    EXPECT_EQ(dos::getcwd(17, cwd), -1);
    EXPECT_EQ(dos::lasterror(), dos::eBadDrive);
    // B: is still current, so this moves A: alone, and A: has to be asked for by its number below.
    ASSERT_EQ(dos::chdir("a:\\"), 0);
    ASSERT_EQ(dos::getcwd(1, cwd), 0);
    EXPECT_EQ(cwd, "");
}

TEST_F(Paths, StartsOnTheDriveHoldingTheHostDirectory) {
    folder("d");
    folder("d/Inner");
    std::string mounts = "C:" + dir.path() + ";D:" + dir.path() + "/d/";
    std::string saved(4096, '\0');
    ASSERT_NE(::getcwd(saved.data(), saved.size()), nullptr);
    testutil::SavedVariable drives("DOSDRIVES");
    ASSERT_EQ(::setenv("DOSDRIVES", mounts.c_str(), 1), 0);
    ASSERT_EQ(::chdir(host("d/Inner").c_str()), 0);
    dos::host::startdrives();
    int drive = dos::getdrive();
    std::string cwd;
    dos::getcwd(0, cwd);
    std::string hostcwd = dos::host::hostcwd();
    ASSERT_EQ(::chdir(saved.c_str()), 0);
    EXPECT_EQ(drive, 3) << "the longest root wins";
    EXPECT_EQ(cwd, "INNER");
    EXPECT_EQ(hostcwd, host("d/Inner"));
}

TEST_F(Paths, TheHostDirectoryThroughALinkIsFoundOnItsDrive) {
    folder("d");
    folder("d/Inner");
    ASSERT_EQ(::symlink(host("d").c_str(), host("link").c_str()), 0);
    std::string mounts = "C:" + dir.path() + ";D:" + host("link");
    std::string saved(4096, '\0');
    ASSERT_NE(::getcwd(saved.data(), saved.size()), nullptr);
    const char* pwd = std::getenv("PWD");
    std::string savedpwd = pwd ? pwd : "";
    testutil::SavedVariable drives("DOSDRIVES");
    ASSERT_EQ(::setenv("DOSDRIVES", mounts.c_str(), 1), 0);
    ASSERT_EQ(::chdir(host("link/Inner").c_str()), 0);
    ::setenv("PWD", host("link/Inner").c_str(), 1); // as a shell that followed the link sets it
    dos::host::startdrives();
    int drive = dos::getdrive();
    std::string cwd;
    dos::getcwd(0, cwd);
    ASSERT_EQ(::chdir(saved.c_str()), 0);
    ::setenv("PWD", savedpwd.c_str(), 1);
    EXPECT_EQ(drive, 3);
    EXPECT_EQ(cwd, "INNER");
}

TEST_F(Paths, HostPathsInDosFormAndBack) {
    folder("sub/Long Directory");
    EXPECT_EQ(dos::host::todospath(host("sub/Long Directory")), "A:\\SUB\\LONGDI~1");
    EXPECT_EQ(dos::host::todospath(dir.path()), "A:\\");
    EXPECT_EQ(dos::host::tohostpath("A:\\SUB\\LONGDI~1"), host("sub/Long Directory"));
    // Parts that exist take the host's spelling, so "Sub" becomes sub; from the first missing part
    // on, the text is kept as written. A drive that is not mounted gives an empty string.
    EXPECT_EQ(dos::host::tohostpath("a:/Sub/nosuch/Bin"), host("sub/nosuch/Bin"));
    EXPECT_EQ(dos::host::tohostpath("q:\\x"), "");
}

TEST_F(Paths, HostPathsWithDotsAreResolvedBeforeTheirDrive) {
    // A: and D: side by side: ".." must leave A:, not be held at its root.
    for (const char* d : {"a", "a/sub", "d", "d/bin"})
        folder(d);
    ASSERT_EQ(::symlink(host("d/bin").c_str(), host("a/link").c_str()), 0);
    dos::host::mountdrives("A:" + host("a") + ";D:" + host("d"));
    // Take "a/sub/./../../d/bin/": the "." is dropped, the two ".." climb from a/sub to the
    // directory that holds both a and d, and d/bin then lies under D:'s root, giving D:\BIN. Held
    // at A:'s root, the same path would have ended in A:\D\BIN.
    struct Case {
        std::string hostpath;
        std::string dos;
    } cases[] = {
        {host("a/../d/bin"), "D:\\BIN"},
        {host("a/sub/./../../d/bin/"), "D:\\BIN"},
        {host("a/link/.."), "D:\\"},          // ".." of a link is its target's parent
        {host("a/link"), "A:\\LINK"},         // without dots the path stays as written
        {host("a/nosuch/../sub"), "A:\\SUB"}, // a missing part: its ".." as written
        {host("a/./sub/."), "A:\\SUB"},
        {host("a/../../../../.."), "C:\\"}, // the host root, C: unless moved
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::host::todospath(c.hostpath), c.dos) << c.hostpath;
}

// Whether a host path or a search asks first, a directory's names are the
// ones a full listing gives: the lower-case spelling owns the 8.3 name, the
// others take keys of their own (they share Samba's, so neither has it).
TEST_F(Paths, NamesThatDifferInCaseOnly) {
    using fstest::findall;
    using Names = std::vector<std::string>;
    for (std::string d : {"one", "two"}) {
        folder("sub/" + d);
        for (const char* name : {"abc", "ABC", "Abc", "plain"})
            folder("sub/" + d + "/" + name);
        std::string dos = "A:\\SUB\\" + dos::host::upper(d) + "\\";
        if (d == "two") {
            EXPECT_EQ(findall(dos + "ABC", 0x10), Names{"ABC"});
        }
        EXPECT_EQ(dos::host::todospath(host("sub/" + d + "/abc")), dos + "ABC");
        EXPECT_EQ(dos::host::todospath(host("sub/" + d + "/plain")), dos + "PLAIN");
        std::set<std::string> keys;
        for (const char* name : {"ABC", "Abc"}) {
            std::string path = dos::host::todospath(host("sub/" + d + "/" + name));
            std::string key = path.substr(dos.size());
            EXPECT_EQ(key.size(), 8u) << path;
            EXPECT_NE(key, dos::host::aliaskey(name)) << name;
            EXPECT_TRUE(keys.insert(key).second) << key;
            EXPECT_EQ(findall(path, 0x10), Names{key});
            EXPECT_EQ(dos::host::tohostpath(path), host("sub/" + d + "/" + name));
        }
        EXPECT_EQ(findall(dos + "ABC", 0x10), Names{"ABC"});
        EXPECT_EQ(findall(dos + "ABC~1", 0x10), Names{});
        EXPECT_EQ(findall(dos + dos::host::aliaskey("abc"), 0x10), Names{});
    }
}

struct TwinCase {
    std::vector<std::string> names;
    std::string owner; // the one whose DOS name is the 8.3 form
};

// Each name's DOS name in the directory d of sub is the same whether asked
// for alone (before the directory is named as a whole) or from a full
// listing, and opens that entry; the owner's is the 8.3 form ABC.TXT.
void Paths::expectowner(const std::string& d, const TwinCase& c) {
    std::vector<std::string> alone;
    for (const std::string& name : c.names)
        alone.push_back(dos::host::dosnameof(host(d), name));
    std::vector<dos::host::DirEntry> entries = *dos::host::listing(host(d));
    std::set<std::string> shown;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        const std::string& name = c.names[i];
        auto e = std::find_if(entries.begin(), entries.end(),
                              [&](const dos::host::DirEntry& e) { return e.host == name; });
        ASSERT_NE(e, entries.end()) << name;
        EXPECT_EQ(alone[i], e->dos) << name;
        EXPECT_EQ(e->dos == "ABC.TXT", name == c.owner) << name << " " << e->dos;
        EXPECT_TRUE(shown.insert(e->dos).second) << e->dos;
        EXPECT_EQ(resolved(d.substr(4) + "\\" + e->dos).name, name) << e->dos;
        // as ls shows it
        EXPECT_EQ(resolved(d.substr(4) + "\\" + dos::host::lower(e->dos)).name, name) << e->dos;
    }
}

// Among names that differ only in case the lower-case one owns the 8.3
// name, else the upper-case one, else the first in byte order.
TEST_F(Paths, OwnerAmongCaseTwins) {
    const TwinCase cases[] = {
        {{"Abc.txt", "abc.txt"}, "abc.txt"},
        {{"ABC.TXT", "abc.txt"}, "abc.txt"},
        {{"Abc.txt", "ABC.TXT"}, "ABC.TXT"},
        {{"aBC.txt", "Abc.txt"}, "Abc.txt"},
        {{"Abc.txt", "aBc.txt", "ABC.TXT", "abc.txt"}, "abc.txt"},
        {{"Abc.txt", "aBc.txt", "ABC.TXT"}, "ABC.TXT"},
    };
    int n = 0;
    for (const TwinCase& c : cases) {
        std::string d = "sub/t" + std::to_string(n++);
        folder(d);
        for (const std::string& name : c.names)
            file(d + "/" + name, name);
        dos::host::forgetdirs();
        expectowner(d, c);
    }
}

struct RemovalCase {
    TwinCase before;
    std::string removed;
    TwinCase after;
};

// A twin removed through DOS passes the 8.3 name to the one the rule
// names among those left, whichever of them it was.
TEST_F(Paths, OwnerAmongCaseTwinsAfterARemoval) {
    const RemovalCase cases[] = {
        {{{"Abc.txt", "abc.txt"}, "abc.txt"}, "abc.txt", {{"Abc.txt"}, "Abc.txt"}},
        {{{"Abc.txt", "abc.txt"}, "abc.txt"}, "Abc.txt", {{"abc.txt"}, "abc.txt"}},
        {{{"Abc.txt", "aBc.txt", "ABC.TXT"}, "ABC.TXT"},
         "ABC.TXT",
         {{"Abc.txt", "aBc.txt"}, "Abc.txt"}},
        {{{"Abc.txt", "aBc.txt", "ABC.TXT"}, "ABC.TXT"},
         "aBc.txt",
         {{"Abc.txt", "ABC.TXT"}, "ABC.TXT"}},
        {{{"Abc.txt", "aBc.txt", "ABC.TXT", "abc.txt"}, "abc.txt"},
         "abc.txt",
         {{"Abc.txt", "aBc.txt", "ABC.TXT"}, "ABC.TXT"}},
    };
    int n = 0;
    for (const RemovalCase& c : cases) {
        std::string d = "sub/r" + std::to_string(n++);
        folder(d);
        for (const std::string& name : c.before.names)
            file(d + "/" + name, name);
        dos::host::forgetdirs();
        expectowner(d, c.before);
        std::string dos = dos::host::dosnameof(host(d), c.removed);
        ASSERT_EQ(dos::remove(d.substr(4) + "\\" + dos), 0) << c.removed;
        expectowner(d, c.after);
    }
}

// Within one moment a directory is checked once: a change made meanwhile
// is seen by the first lookup after it.
TEST_F(Paths, OneMomentChecksEachDirectoryOnce) {
    folder("sub/m");
    {
        // The moment lasts as long as this object, so the closing brace of the block is what ends
        // it.
        dos::host::OneMoment moment;
        EXPECT_EQ(dos::host::todospath(host("sub/m")), "A:\\SUB\\M");
        folder("sub/Long Directory");
        // The listing of sub was checked by the lookup above, before this folder existed. It is
        // not checked again, so the name is unknown there and comes back as written.
        EXPECT_EQ(dos::host::todospath(host("sub/Long Directory")), "A:\\SUB\\Long Directory");
    }
    EXPECT_EQ(dos::host::todospath(host("sub/Long Directory")), "A:\\SUB\\LONGDI~1");
}

// An alias opens the entry it was given to or nothing: BASIS~1 belongs to
// an entry only while it is alone with its basis; keys stay with the name.
TEST_F(Paths, AnAliasOpensItsHolderOrNothing) {
    std::string key1 = dos::host::aliaskey("longname1.txt");
    std::string key0 = dos::host::aliaskey("longname0.txt");
    file("sub/longname1.txt");
    EXPECT_EQ(resolved("LONGNA~1.TXT").name, "longname1.txt");
    EXPECT_EQ(resolved(key1).name, "longname1.txt");
    file("sub/longname0.txt"); // sorts first, came later
    EXPECT_EQ(failure("LONGNA~1.TXT"), dos::eFileNotFound);
    EXPECT_EQ(failure("LONGNA~2.TXT"), dos::eFileNotFound);
    EXPECT_EQ(resolved(key1).name, "longname1.txt");
    EXPECT_EQ(resolved(key0).name, "longname0.txt");
    ASSERT_EQ(::unlink(host("sub/longname1.txt").c_str()), 0);
    EXPECT_EQ(failure(key1), dos::eFileNotFound);
    EXPECT_EQ(resolved("LONGNA~1.TXT").name, "longname0.txt"); // alone again
    EXPECT_EQ(resolved(key0).name, "longname0.txt");
}

TEST_F(Paths, AliasesDependOnlyOnTheContents) {
    for (const char* d : {"one", "two"})
        folder(std::string("sub/") + d);
    for (const char* n : {"longname_c.txt", "longname_a.txt", "longname_b.txt", "Solo Name"})
        file(std::string("sub/one/") + n);
    for (const char* n : {"Solo Name", "longname_b.txt", "longname_c.txt", "longname_a.txt"})
        file(std::string("sub/two/") + n);
    for (const char* d : {"one", "two"}) {
        std::string base = std::string(d) + "\\";
        for (const char* n : {"longname_a.txt", "longname_b.txt", "longname_c.txt"}) {
            std::string key = dos::host::aliaskey(n);
            EXPECT_EQ(dos::host::dosnameof(host(std::string("sub/") + d), n), key) << d;
            EXPECT_EQ(resolved(base + key).name, n) << d;
        }
        EXPECT_EQ(resolved(base + "SOLONA~1").name, "Solo Name") << d;
        EXPECT_EQ(failure(base + "LONGNA~1.TXT"), dos::eFileNotFound) << d;
    }
}

TEST_F(Paths, ManyAliasesOfOneFamily) {
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
        file("sub/same prefix " + std::to_string(i) + ".text");
    std::set<std::string> aliases;
    std::vector<dos::host::DirEntry> entries = *dos::host::listing(host("sub"));
    for (const auto& e : entries) {
        EXPECT_TRUE(aliases.insert(e.dos).second) << e.dos;
        EXPECT_LE(e.dos.size(), 12u) << e.dos;
        EXPECT_EQ(resolved(e.dos).name, e.host);
    }
    EXPECT_EQ(aliases.size(), static_cast<std::size_t>(kFiles));
}

// Another writer's entry made between the listing's read and our own
// change, in the same tick of the file clock, is not lost to the patch.
TEST_F(Paths, AnotherWritersEntryBeforeOurChangeIsKept) {
    folder("sub/race");
    std::string dir = host("sub/race");
    // Its stamp one second ahead: read "just after a change" however slowly
    // this test runs.
    timespec ahead[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), ahead, 0), 0);
    ASSERT_NE(dos::host::listing(dir), nullptr);
    dos::host::expect(dir, "ours.txt");
    file("sub/race/theirs.txt");
    file("sub/race/ours.txt");
    dos::host::touched(dir);
    std::set<std::string> names;
    for (const auto& e : *dos::host::listing(dir))
        names.insert(e.host);
    EXPECT_EQ(names, (std::set<std::string>{"ours.txt", "theirs.txt"}));
}

TEST_F(Paths, OwnChangesShowAtOnce) {
    ASSERT_EQ(dos::mkdir("Made By Us"), 0);
    EXPECT_EQ(resolved("MADEBY~1").name, "Made By Us");
    ASSERT_EQ(dos::rename("MADEBY~1", "renamed"), 0);
    EXPECT_EQ(resolved("RENAMED").name, "renamed");
    EXPECT_EQ(failure("MADEBY~1"), dos::eFileNotFound);
    ASSERT_EQ(dos::rmdir("renamed"), 0);
    EXPECT_EQ(failure("RENAMED"), dos::eFileNotFound);
    file("sub/BETA.long.name");
    file("sub/Beta.long.name");
    EXPECT_EQ(resolved("beta.long.name").name, "BETA.long.name");
    ASSERT_EQ(dos::remove("BETA.long.name"), 0);
    EXPECT_EQ(resolved("beta.long.name").name, "Beta.long.name");
    EXPECT_EQ(resolved("BETALO~1.NAM").name, "Beta.long.name"); // alone now
}

} // namespace

TEST_F(Paths, TheHostRootGetsADriveOfItsOwn) {
    // Drives count from A: = 0, so 25 is Z:. With Z: taken, the root moves down to Y:, 24.
    struct {
        std::string mounts;
        int rootdrive; // -1: none shows it
    } cases[] = {
        {"C:" + dir.path(), 25},                      // the last free letter
        {"C:" + dir.path() + ";Z:" + dir.path(), 24}, // Z: is taken
        {"C:" + dir.path() + ";/:r", 17},             // named
        {"C:" + dir.path() + ";M:/", 12},             // already shown
        {"C:" + dir.path() + ";/:-", -1},             // turned off
        {"A:" + dir.path(), 2},                       // C: stays the root
    };
    for (const auto& c : cases) {
        // Each call must replace the whole drive table: M: left over from the fourth row would
        // make the fifth find 12 instead of -1.
        dos::host::mountdrives(c.mounts);
        int found = -1;
        for (int d = 0; d < dos::host::kDrives; ++d)
            if (dos::host::mounted(d) && dos::host::driveroot(d) == "/")
                found = d;
        EXPECT_EQ(found, c.rootdrive) << c.mounts;
    }
}
