// Find-first and find-next on host directories: the attribute filter, the
// "." and ".." entries, the record's fields, snapshots and the DTA's state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "dos/host/names.h"
#include "dos_fstest.h"

namespace {

using fstest::findall;
using Names = std::vector<std::string>;

// Checks find-first and find-next against a real host directory tree. The fixture makes entries
// whose attributes come from three sources: the host mode, a stored attribute blob and a leading
// dot. The tests then search by pattern and compare names, attributes, dates, sizes and the code
// that ends a search. Results land in the buffer last given to setdta(), so that call has to come
// before findfirst(), and the buffer has to outlive the search. findall() and one() switch to a
// buffer of their own, so a search begun in another buffer goes on after setdta() names that
// buffer again.
class Find : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        file("plain.txt", "12345");
        file("ronly.txt");
        // RecordFields expects aReadOnly from this mode change alone; no attribute is stored for
        // the file.
        ASSERT_EQ(::chmod(host("ronly.txt").c_str(), 0444), 0);
        file("hidden.txt");
        storeattr("hidden.txt", dos::aHidden | dos::aArchive);
        file("system.sys");
        storeattr("system.sys", dos::aSystem);
        // Nothing is stored for this one either: its hidden attribute has to come from the leading
        // dot.
        file(".dotfile");
        folder("sub");
        folder("hiddir");
        storeattr("hiddir", dos::aHidden | dos::aDirectory);
        file("sub/inner.c");
    }

    // The record of the single entry a pattern finds.
    dos::FindRecord one(std::string_view pattern, unsigned attr = 0x16) {
        dos::FindBuffer buf{};
        dos::setdta(&buf);
        EXPECT_EQ(dos::findfirst(pattern, attr), 0) << pattern;
        // Copied before findnext() runs, since that call works on the same buffer and may change
        // it.
        dos::FindRecord r = buf.found;
        // A second match would return 0 here, so callers also check that their pattern finds
        // exactly one entry.
        EXPECT_EQ(dos::findnext(), -1) << pattern;
        return r;
    }
};

// attr is the search mask passed to findfirst(), not the attribute of the file; found tells
// whether the search must return an entry.
struct FilterCase {
    const char* pattern;
    unsigned attr;
    bool found;
};

TEST_F(Find, AttributeFilter) {
    // Hidden (02h), system (04h) and directory (10h) bits in the mask admit entries that carry
    // them. HIDDIR carries 02h and 10h, so 12h finds it while 10h or 02h alone does not. Ordinary
    // and read-only files pass with mask 00h, and extra bits such as 21h do not exclude PLAIN.TXT.
    const FilterCase cases[] = {
        {"PLAIN.TXT", 0x00, true},  {"RONLY.TXT", 0x00, true},   {"HIDDEN.TXT", 0x00, false},
        {"HIDDEN.TXT", 0x02, true}, {"SYSTEM.SYS", 0x02, false}, {"SYSTEM.SYS", 0x04, true},
        {"SUB", 0x00, false},       {"SUB", 0x10, true},         {"HIDDIR", 0x10, false},
        {"HIDDIR", 0x12, true},     {"HIDDIR", 0x02, false},     {"PLAIN.TXT", 0x21, true},
        {"HIDDEN.TXT", 0x27, true}, {"SUB", 0x08, false},        {"PLAIN.TXT", 0x08, true},
    };
    for (const auto& c : cases) {
        auto names = findall(c.pattern, c.attr);
        EXPECT_EQ(!names.empty(), c.found) << c.pattern << " attr " << c.attr;
    }
}

TEST_F(Find, DotEntriesFirstInSubdirectoriesOnly) {
    // The dot entries are directories, so the mask needs 10h for them; with 00h, further down,
    // INNER.C is what remains.
    auto sub = findall("sub\\*.*", 0x10);
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[0], ".");
    EXPECT_EQ(sub[1], "..");
    EXPECT_EQ(sub[2], "INNER.C");
    for (const auto& name : findall("*.*", 0x16))
        EXPECT_NE(name[0], '.') << "no dot entries at a drive's root";
    EXPECT_EQ(findall("sub\\*.*", 0x00), Names{"INNER.C"});
    // A dot entry can also be searched for by name, and then comes back once, as a directory.
    EXPECT_EQ(one("sub\\.", 0x10).attr, dos::aDirectory);
}

TEST_F(Find, DotFilesAreHiddenAliases) {
    // The DOS alias is subject to the same filter: with no hidden bit in the mask the file is not
    // found at all.
    EXPECT_EQ(findall("DOTFIL~1", 0x00), Names{});
    dos::FindRecord r = one("DOTFIL~1", 0x02);
    EXPECT_STREQ(r.name, "DOTFIL~1");
    EXPECT_EQ(r.attr, dos::aHidden | dos::aArchive);
}

TEST_F(Find, PlainHostNamesFindTheirEntries) {
    folder("Documents");
    file("notes.tar.gz");
    // A full host name that is no DOS name still finds its entry, in either case, but the record
    // carries the alias. Wildcards see the alias alone: notes.tar.gz is NOTEST~1.GZ to them, so
    // "notes.*" has nothing to match.
    EXPECT_EQ(findall("Documents", 0x10), Names{"DOCUME~1"});
    EXPECT_EQ(findall("documents", 0x00), Names{}) << "still a directory";
    EXPECT_EQ(findall("NOTES.TAR.GZ", 0x00), Names{"NOTEST~1.GZ"});
    EXPECT_EQ(findall("notes.*", 0x00), Names{}) << "patterns match DOS names only";
    EXPECT_EQ(findall(".dotfile", 0x00), Names{}) << "hidden all the same";
    EXPECT_EQ(findall(".dotfile", 0x02), Names{"DOTFIL~1"});
}

TEST_F(Find, RecordFields) {
    struct tm when {};
    // struct tm counts years from 1900 and months from 0, so month 1 is February.
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 7;
    // Lets mktime() work out daylight saving itself, so the local hour stays 4 in whatever time
    // zone the test runs.
    when.tm_isdst = -1;
    // utimensat() takes the access time first and the modification time second; both are set
    // alike.
    timespec times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host("plain.txt").c_str(), times, 0), 0);
    dos::FindRecord r = one("plain.txt", 0);
    EXPECT_STREQ(r.name, "PLAIN.TXT");
    EXPECT_EQ(r.attr, dos::aArchive);
    EXPECT_EQ(+r.size, 5u);
    // The date packs years since 1980, month and day: 21, 2 and 3 give 10752 + 64 + 3 = 10819. The
    // unary plus hands the macro a value instead of a reference to the record's member.
    EXPECT_EQ(+r.date, (21 << 9) | (2 << 5) | 3);
    // Seconds are kept in steps of two, so 7 is stored as 3 and the odd second is lost.
    EXPECT_EQ(+r.time, (4 << 11) | (5 << 5) | 3);
    EXPECT_EQ(one("ronly.txt", 0).attr, dos::aReadOnly | dos::aArchive);
    dos::FindRecord d = one("sub", 0x10);
    EXPECT_EQ(d.attr, dos::aDirectory);
    EXPECT_EQ(+d.size, 0u);
}

TEST_F(Find, DatesClampedToDosRange) {
    // Seven bits hold the year, 1980 to 2107. The whole date is clamped, not just its year: 15
    // June 1970 becomes 1 January 1980, and 15 June 2200 becomes 31 December 2107.
    for (auto [year, date] :
         {std::pair{1970, (0 << 9) | (1 << 5) | 1}, std::pair{2200, (127 << 9) | (12 << 5) | 31}}) {
        struct tm when {};
        when.tm_year = year - 1900;
        when.tm_mon = 5;
        when.tm_mday = 15;
        when.tm_hour = 12;
        when.tm_isdst = -1;
        timespec times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host("plain.txt").c_str(), times, 0), 0);
        EXPECT_EQ(+one("plain.txt", 0).date, date) << year;
    }
}

TEST_F(Find, SizesAbove4GiB) {
    file("big");
    file("edge");
    // truncate() sets the length without writing the data, so 5 GiB costs next to nothing on a
    // host filesystem with sparse files.
    ASSERT_EQ(::truncate(host("big").c_str(), 5LL << 30), 0);
    ASSERT_EQ(::truncate(host("edge").c_str(), (4LL << 30) - 1), 0);
    // The field is 32 bits wide and saturates. Cutting 5 GiB to its low 32 bits would give
    // 40000000h, a believable but wrong size.
    EXPECT_EQ(+one("big", 0).size, 0xFFFFFFFFu);
    // 4 GiB - 1 is exactly FFFFFFFFh, so that value alone cannot tell a true size from a saturated
    // one; one byte less is reported as it is.
    EXPECT_EQ(+one("edge", 0).size, 0xFFFFFFFFu);
    ASSERT_EQ(::truncate(host("edge").c_str(), (4LL << 30) - 2), 0);
    EXPECT_EQ(+one("edge", 0).size, 0xFFFFFFFEu);
}

// The full size sits beside the record, for the entry of the transfer area
// in use; the record itself is unchanged.
TEST_F(Find, FullSizeBesideTheRecord) {
    file("big");
    ASSERT_EQ(::truncate(host("big").c_str(), 5LL << 30), 0);
    dos::FindBuffer a{}, b{};
    dos::setdta(&a);
    ASSERT_EQ(dos::findfirst("big", 0), 0);
    // 5 GiB is 5368709120, which foundsize() returns in full while the record shows the saturated
    // field.
    EXPECT_EQ(dos::foundsize(), 5ULL << 30);
    EXPECT_EQ(+a.found.size, 0xFFFFFFFFu);
    dos::setdta(&b);
    ASSERT_EQ(dos::findfirst("plain.txt", 0), 0);
    EXPECT_EQ(dos::foundsize(), 5u);
    dos::setdta(&a); // a record found before the other search: its own field
    EXPECT_EQ(dos::foundsize(), 0xFFFFFFFFu);
    // A new search in the same buffer replaces the earlier answer; a directory has size 0.
    EXPECT_EQ(dos::findfirst("sub", 0x10), 0);
    EXPECT_EQ(dos::foundsize(), 0u);
}

// A host time DOS cannot store shows as the nearest one it can, date and
// time together: past 2107 the last moment of 2107, not its first.
TEST_F(Find, TimesOutsideTheDosRangeClamp) {
    // The inputs are local times, and date and time hold the packed fields expected for them. The
    // last second of 2107 becomes 58 because of the two-second steps, the June 2107 row lies in
    // range and passes unchanged, and 1975 loses its 12:30 along with its date.
    struct Case {
        int year, month, day, hour, minute, second;
        std::uint16_t date, time;
    } cases[] = {
        {2200, 6, 6, 12, 30, 0, dos::packdate(2107, 12, 31), dos::packtime(23, 59, 58)},
        {2108, 1, 1, 0, 0, 0, dos::packdate(2107, 12, 31), dos::packtime(23, 59, 58)},
        {2107, 12, 31, 23, 59, 59, dos::packdate(2107, 12, 31), dos::packtime(23, 59, 58)},
        {2107, 6, 5, 4, 3, 2, dos::packdate(2107, 6, 5), dos::packtime(4, 3, 2)},
        {1975, 6, 6, 12, 30, 0, dos::packdate(1980, 1, 1), dos::packtime(0, 0, 0)},
    };
    for (const Case& c : cases) {
        std::tm local{};
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        local.tm_isdst = -1;
        timespec when[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, host("plain.txt").c_str(), when, 0), 0) << c.year;
        dos::FindBuffer buf{};
        dos::setdta(&buf);
        ASSERT_EQ(dos::findfirst("plain.txt", 0), 0);
        EXPECT_EQ(+buf.found.date, c.date) << c.year;
        EXPECT_EQ(+buf.found.time, c.time) << c.year;
        // The same timestamp read through an open handle: getftime() has to clamp just as the
        // search record does.
        int h = dos::open("plain.txt", 0);
        std::uint16_t date = 0, time = 0;
        EXPECT_EQ(dos::getftime(h, date, time), 0);
        dos::close(h);
        EXPECT_EQ(date, c.date) << c.year;
        EXPECT_EQ(time, c.time) << c.year;
    }
}

// An entry whose host path is past the host's limit cannot be read: the
// search ends there with an error, not as if the directory had ended.
TEST_F(Find, AnEntryPastThePathLimitEndsTheSearchWithAnError) {
    // A directory whose own path fits, holding a name that takes it past.
    std::string deep = dir.path();
    // The tree is built through directory descriptors, so the host calls get short relative names
    // and the full path's length does not limit them.
    int fd = ::open(deep.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string part(100, 'd');
    // One level adds 101 characters, a slash and 100 letters. The loop ends with deep at 3899 to
    // 3999 characters, still under Linux's 4096-byte path limit.
    while (deep.size() + part.size() + 1 < 4000) {
        ASSERT_EQ(::mkdirat(fd, part.c_str(), 0755), 0);
        int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        deep += "/" + part;
    }
    ASSERT_EQ(::mkdirat(fd, "s", 0755), 0);
    // "/s/" and 250 letters add 253 characters, which takes even the shortest deep to 4152, while
    // the name itself keeps within the usual 255-byte limit.
    ASSERT_EQ(::mkdirat(fd, ("s/" + std::string(250, 'x')).c_str(), 0755), 0);
    ::close(fd);
    dos::host::mountdrives("B:" + deep);
    int end = 0;
    // The dot entries are delivered before the unreadable entry stops the search.
    EXPECT_EQ(findall("b:\\s\\*.*", 0x10, &end), (Names{".", ".."}));
    EXPECT_EQ(end, dos::ePathNotFound);
}

// What a walk compares: a link and what it leads to are one directory.
TEST_F(Find, FileIdFollowsLinks) {
    // A relative link is resolved from the directory that holds it, so sub/up leads to the drive's
    // root.
    ASSERT_EQ(::symlink("..", host("sub/up").c_str()), 0);
    dos::FileId root, up, sub, again;
    ASSERT_EQ(dos::fileid(".", root), 0);
    ASSERT_EQ(dos::fileid("sub/up", up), 0);
    ASSERT_EQ(dos::fileid("SUB", sub), 0);
    ASSERT_EQ(dos::fileid("a:\\sub\\.", again), 0);
    EXPECT_EQ(root, up);
    EXPECT_EQ(sub, again);
    EXPECT_FALSE(root == sub);
    EXPECT_EQ(dos::fileid("nosuch/x", up), -1);
    EXPECT_EQ(dos::lasterror(), dos::ePathNotFound);
}

TEST_F(Find, DevicesWhateverTheAttribute) {
    // Device names match in an existing directory, with or without an extension and in either
    // case, though no such host file exists.
    for (const char* name : {"NUL", "con.txt", "sub\\aux", "prn"}) {
        dos::FindRecord r = one(name, 0);
        EXPECT_EQ(r.attr, dos::aDevice) << name;
    }
    EXPECT_STREQ(one("con.txt", 0).name, "CON");
    int end = 0;
    // The directory in front of a device name still has to exist.
    EXPECT_EQ(findall("nosuch\\nul", 0, &end), Names{});
    EXPECT_EQ(end, dos::ePathNotFound);
}

TEST_F(Find, SearchIsASnapshot) {
    file("a1");
    file("a2");
    file("a3");
    dos::FindBuffer buf{};
    dos::setdta(&buf);
    ASSERT_EQ(dos::findfirst("A?", 0), 0);
    // The order in which a1, a2 and a3 come back is not assumed: whichever came first stays and
    // the other two are deleted, so the rest of the snapshot is gone.
    std::string first = buf.found.name;
    for (const char* n : {"a1", "a2", "a3"})
        if (first != dos::host::upper(n))
            ::unlink(host(n).c_str());
    // a4 matches "A?" as well, so findnext() would return it if it read the directory anew.
    file("a4");
    EXPECT_EQ(dos::findnext(), -1) << "removed entries are skipped, new ones not seen";
    EXPECT_EQ(dos::lasterror(), dos::eNoMoreFiles);
}

TEST_F(Find, SearchesInTwoBuffers) {
    file("x1");
    file("x2");
    dos::FindBuffer a{}, b{};
    dos::setdta(&a);
    ASSERT_EQ(dos::findfirst("X?", 0), 0);
    dos::setdta(&b);
    ASSERT_EQ(dos::findfirst("sub\\*.*", 0), 0);
    EXPECT_STREQ(b.found.name, "INNER.C");
    dos::setdta(&a);
    // The search in a resumes at its second entry, undisturbed by the one run in b meanwhile.
    EXPECT_EQ(dos::findnext(), 0);
    EXPECT_EQ(dos::findnext(), -1);
    dos::setdta(&b);
    EXPECT_EQ(dos::findnext(), -1);
    EXPECT_EQ(dos::getdta(), &b);
}

TEST_F(Find, FindNextWithoutASearch) {
    dos::FindBuffer zero{};
    dos::setdta(&zero);
    EXPECT_EQ(dos::findnext(), -1);
    EXPECT_EQ(dos::lasterror(), dos::eNoMoreFiles);
    dos::FindBuffer garbage;
    // A buffer that no findfirst() has filled must give "no more files" whatever bytes it holds,
    // not be followed as a search.
    std::memset(&garbage, 0xA5, sizeof garbage);
    dos::setdta(&garbage);
    EXPECT_EQ(dos::findnext(), -1);
    EXPECT_EQ(dos::lasterror(), dos::eNoMoreFiles);
    // The same garbage-filled buffer becomes usable once findfirst() succeeds in it.
    ASSERT_EQ(dos::findfirst("*.*", 0), 0);
    while (dos::findnext() == 0) {
    }
    EXPECT_EQ(dos::findnext(), -1) << "a finished search stays finished";
    EXPECT_EQ(dos::findfirst("nosuch.*", 0), -1);
    EXPECT_EQ(dos::findnext(), -1) << "nor does a failed one leave anything";
}

TEST_F(Find, AbandonedSearchesAreGivenUp) {
    // More searches than can stay open at once, so the oldest has to give way while the newest
    // still runs.
    constexpr int kSearches = 200;
    // Sized once and not grown afterwards, because setdta() is given the addresses of its
    // elements.
    std::vector<dos::FindBuffer> bufs(kSearches);
    for (auto& b : bufs) {
        dos::setdta(&b);
        ASSERT_EQ(dos::findfirst("*.*", 0), 0);
    }
    dos::setdta(&bufs.front());
    EXPECT_EQ(dos::findnext(), -1); // its slot went to a newer search
    dos::setdta(&bufs.back());
    EXPECT_EQ(dos::findnext(), 0);
}

TEST_F(Find, BadPatterns) {
    // The code depends on which part of the pattern fails: a missing, malformed or wildcard
    // directory part is a path error, an unmounted drive is a drive error, and a well-formed name
    // that matches nothing ends with "no more files".
    struct {
        const char* pattern;
        int error;
    } cases[] = {
        {"", dos::eFileNotFound},
        {"a.b.c", dos::eFileNotFound},
        {"sub\\", dos::eNoMoreFiles},
        {"\\", dos::eNoMoreFiles},
        {"nosuch\\*.*", dos::ePathNotFound},
        {"plain.txt\\*.*", dos::ePathNotFound},
        {"a[b", dos::ePathNotFound},
        {"s*\\*.*", dos::ePathNotFound},
        {"q:*.*", dos::eBadDrive},
        {"\xff\xfe*.*", dos::eNoMoreFiles},
    };
    for (const auto& c : cases) {
        int end = 0;
        EXPECT_EQ(findall(c.pattern, 0x16, &end), Names{}) << c.pattern;
        EXPECT_EQ(end, c.error) << c.pattern;
    }
    int end = 0;
    // Oversized input, first as the name and then as a directory part, has to end in an ordinary
    // error too.
    EXPECT_EQ(findall(std::string(10000, '?'), 0, &end), Names{});
    EXPECT_EQ(end, dos::ePathNotFound);
    EXPECT_EQ(findall(std::string(300, 'a') + "\\*", 0, &end), Names{});
    EXPECT_EQ(end, dos::ePathNotFound);
}

} // namespace
