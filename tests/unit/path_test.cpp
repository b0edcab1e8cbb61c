// The path predicates on a scratch tree mounted as drive C:, and the
// splitters on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "base/path.h"
#include "dos/dos.h"
#include "dos/host/host.h"

namespace fs = std::filesystem;

namespace {

// The tree is built once for the suite, while the mount and the current directory are set again
// before each test, so a test may change directory without upsetting the next.
class PathTree : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps the trees of test runs going on at the same time apart. root has to
        // be set before the first touch, which builds its names on it, and sub has to exist before
        // sub/g.c, since an ofstream creates no directories.
        root = fs::temp_directory_path() / ("path_test." + std::to_string(::getpid()));
        fs::create_directories(root / "sub" / "deeper");
        touch("f.txt");
        touch(".hid"); // hidden: its name begins with a dot
        touch("ro.txt");
        fs::permissions(root / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
        touch("sub/g.c");
    }
    static void TearDownTestSuite() {
        fs::permissions(root / "ro.txt", fs::perms::owner_all);
        fs::remove_all(root);
    }
    void SetUp() override {
        dos::host::mountdrives("C:" + root.string());
        // Drives count from A as 0, so 2 is C, and names without a drive resolve in the tree.
        dos::setdrive(2);
        ASSERT_EQ(dos::chdir("c:/"), 0);
    }
    static void touch(const char* name) { std::ofstream(root / name) << "x"; }
    static inline fs::path root;
};

struct Probe {
    const char* path;
    bool want;
};

TEST_F(PathTree, IsdirAtTheRoot) {
    const Probe cases[] = {
        {"c:", true},     {"z:", true},         {"/", true},        {"\\", true},
        {"c:/", true},    {"c:\\", true},       {"q:\\", true},     {"sub", true},
        {"SUB", true},    {"sub/deeper", true}, {"c:/sub", true},   {"sub\\deeper", true},
        {"f.txt", false}, {"sub/g.c", false},   {"missing", false}, {".hid", false},
        {"..", false},    {"c:..", false},
    };
    for (const Probe& c : cases)
        EXPECT_EQ(shell::isdir(c.path), c.want) << c.path;
}

TEST_F(PathTree, IsdirOfTheParentDependsOnTheCurrentDirectory) {
    ASSERT_EQ(dos::chdir("sub"), 0);
    EXPECT_TRUE(shell::isdir(".."));
    EXPECT_TRUE(shell::isdir("deeper"));
    EXPECT_FALSE(shell::isdir("g.c"));
}

TEST_F(PathTree, Isfile) {
    // A pattern is true when some file matches it, as *.txt does through f.txt. The hidden file is
    // there but does not count, while a read-only one does.
    const Probe cases[] = {
        {"f.txt", true},      {"F.TXT", true},        {"ro.txt", true},   {"sub/g.c", true},
        {"c:/sub/g.c", true}, {"c:\\sub\\g.c", true}, {"*.txt", true},    {"sub/*.*", true},
        {"sub", false},       {".hid", false},        {"missing", false}, {"*.zzz", false},
        {"nodir/x", false},   {"c:", false},          {"/", false},
    };
    for (const Probe& c : cases)
        EXPECT_EQ(shell::isfile(c.path), c.want) << c.path;
}

// A caller in the middle of its own search must set its transfer area again after asking either
// predicate.
TEST_F(PathTree, PredicatesLeaveTheirOwnTransferAreaSet) {
    dos::FindBuffer mine{};
    dos::setdta(&mine);
    shell::isfile("f.txt");
    EXPECT_NE(dos::getdta(), &mine);
    shell::isdir("sub");
    EXPECT_NE(dos::getdta(), &mine);
}

struct Split {
    const char* path;
    std::optional<std::string> want;
};

TEST(Path, Basename) {
    // A slash outranks a backslash: a/b\c is cut after the slash and keeps b\c, while c:\dir\f.c,
    // having no slash, is cut at its last backslash.
    const Split cases[] = {
        {"c:\\dir\\f.c", "f.c"}, {"c:f.c", "f.c"}, {"f.c", "f.c"}, {"dir/", ""},
        {"a/b\\c", "b\\c"},      {"/x", "x"},      {"c:", ""},     {"", ""},
    };
    for (const Split& c : cases)
        EXPECT_EQ(std::string(shell::basename(c.path)), *c.want) << c.path;
}

TEST(Path, BasenamePointsIntoItsArgument) {
    std::string path = "c:/a/name";
    std::string_view base = shell::basename(path);
    // The offset 5 is the length of c:/a/, so the result is valid only as long as path is.
    EXPECT_EQ(base.data(), path.data() + 5);
}

TEST(Path, Dirpart) {
    const std::string longdir = "c:/" + std::string(100, 'd') + "/";
    const std::string longpath = longdir + "f";
    // nullopt means no separator at all. The cut falls where basename makes it, and backslashes in
    // the part returned become slashes.
    const Split cases[] = {
        {"f.c", std::nullopt},
        {"c:f.c", "c:"},
        {"c:\\a\\b\\f.c", "c:/a/b/"},
        {"a:\\x\\y.c", "a:/x/"},
        {"sub/f", "sub/"},
        {"a/b\\c", "a/"},
        {"/", "/"},
        {"x:a:b", "x:a:"},
        {"", std::nullopt},
        {longpath.c_str(), longdir},
    };
    for (const Split& c : cases)
        EXPECT_EQ(shell::dirpart(c.path), c.want) << c.path;
}

TEST(Path, Drivepart) {
    const Split cases[] = {
        {"b:x/y", "b:"},      {"c:", "c:"},           {"x", std::nullopt},
        {"/a", std::nullopt}, {"abc:", std::nullopt}, {"", std::nullopt},
    };
    for (const Split& c : cases)
        EXPECT_EQ(shell::drivepart(c.path), c.want) << c.path;
}

} // namespace
