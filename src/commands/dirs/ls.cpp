// ls and dir: the entries DOS finds for each pattern, sorted by name or by
// time, in columns or in a long format with attributes, size and date,
// optionally with hidden and system files and descending into
// subdirectories. Every entry of a directory is read before anything of it
// is shown.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bufwriter.h"
#include "base/cmdoutput.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/path.h"
#include "commands/builtins.h"
#include "commands/dirs/diskfree.h"
#include "dos/dos.h"
#include "expand/glob.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// What the searches of ls find; the raised value stays in force for
// filename expansion until the next ls.
constexpr unsigned kPlainAttr = dos::aDirectory;
constexpr unsigned kAllAttr = dos::aDirectory | dos::aHidden | dos::aSystem;

constexpr int kShortColumns = 4;
constexpr int kLongColumns = 2;
// Field widths: a short entry takes 16 characters, a long directory entry
// 26 before its date.
constexpr std::size_t kShortDir = 15;
constexpr std::size_t kLongDir = 19;
// Output gathered up to this size goes out in one write.
constexpr std::size_t kWriteAt = 16384;

enum Sort : unsigned { byname = 0, bynamedown = 1, oldest = 2, newest = 3 };

struct Options {
    bool longformat = false;
    int columns = kShortColumns;
    bool recursive = false;
    bool quiet = false;
    unsigned sort = byname;
};

struct Entry {
    dos::FindRecord found;
    std::uint64_t size; // the full size; the record's field stops at 4 GiB
};

// The drive a pattern names for the free-space line: 1 for A; 0 without a
// drive; kNoDrive, which no drive answers, for no letter before the colon.
int driveof(std::string_view word) {
    if (word.size() < 2 || word[1] != ':')
        return 0;
    return drivenumber(word[0]);
}

bool isdriveroot(std::string_view word) {
    return word.size() == 3 && word[1] == ':' && (word[2] == '/' || word[2] == '\\');
}

// Where the entries of a pattern live: its text up to the last separator
// or the drive's colon. A sub-pattern is this followed by the
// subdirectory's name.
std::string_view dirof(std::string_view pattern) {
    std::size_t at = pattern.find_last_of("/\\:");
    return at == std::string_view::npos ? std::string_view() : pattern.substr(0, at + 1);
}

std::string_view nameof(const Entry& e) {
    return e.found.name;
}

bool isdirectory(const Entry& e) {
    return (e.found.attr & dos::aDirectory) != 0;
}

// "." and ".." are the only DOS names that begin with a dot.
bool isdotentry(const Entry& e) {
    return e.found.name[0] == '.';
}

// Date and time in one number, compared unsigned: 2044 and later (the high
// bit of the date) are the newest, not the oldest.
std::uint32_t whenof(const Entry& e) {
    return static_cast<std::uint32_t>(e.found.date) << 16 | e.found.time;
}

// Names compare as DOS gives them, in capitals, so "_A" sorts after "B".
// Entries of the same time keep the name order, and the reversed time
// order is the exact reverse.
bool namefirst(const Entry& a, const Entry& b) {
    return nameof(a) < nameof(b);
}
bool newerfirst(const Entry& a, const Entry& b) {
    return whenof(a) != whenof(b) ? whenof(a) > whenof(b) : namefirst(a, b);
}

void sortentries(std::vector<Entry>& table, unsigned sort) {
    auto order = [sort](const Entry& a, const Entry& b) {
        switch (sort) {
        case bynamedown:
            return namefirst(b, a);
        case oldest:
            return newerfirst(b, a);
        case newest:
            return newerfirst(a, b);
        default:
            return namefirst(a, b);
        }
    };
    std::sort(table.begin(), table.end(), order);
}

// "drw--", "-rw-a", "-r--a": directory, not hidden, not read-only, system,
// archive.
std::string modeof(unsigned attr) {
    std::string mode = "-rw--";
    if (attr & dos::aDirectory)
        mode[0] = 'd';
    if (attr & dos::aHidden)
        mode[1] = '-';
    if (attr & dos::aReadOnly)
        mode[2] = '-';
    if (attr & dos::aSystem)
        mode[3] = 's';
    if (attr & dos::aArchive)
        mode[4] = 'a';
    return mode;
}

// Month, day and time for this year's entries; month and year (from 2000 on
// three digits: 105 for 2005) for the others. 12 characters with years
// before 2000.
std::string dateof(const Entry& e, int thisyear) {
    int year = (e.found.date >> 9) + 80; // since 1900
    int month = (e.found.date >> 5) & 0x0F;
    if (year == thisyear)
        return rt::format("%02d/%02d %02d:%02d ", month, e.found.date & 0x1F, e.found.time >> 11,
                          (e.found.time >> 5) & 0x3F);
    return rt::format("%02d/%02d       ", month, year);
}

std::string blanks(std::size_t width, std::size_t used) {
    return std::string(used < width ? width - used : 0, ' ');
}

std::string shortfield(const Entry& e) {
    std::string_view name = nameof(e);
    if (isdirectory(e))
        return std::string(name) + "/" + blanks(kShortDir, name.size());
    return rt::format("%-13s   ", e.found.name);
}

std::string longfield(const Entry& e, int thisyear) {
    std::string mode = modeof(e.found.attr);
    std::string_view name = nameof(e);
    std::string field =
        isdirectory(e) ? mode + " " + std::string(name) + "/" + blanks(kLongDir, name.size())
                       : rt::format("%s %-12s %-6" PRIu64 " ", mode.c_str(), e.found.name, e.size);
    return field + dateof(e, thisyear);
}

class Lister {
  public:
    explicit Lister(int thisyear) : thisyear_(thisyear) {}
    // A listing that Ctrl-C abandons shows nothing more of it.
    ~Lister() { out_.drop(); }
    Lister(const Lister&) = delete;
    Lister& operator=(const Lister&) = delete;

    // Applies the letters of an option word; false after a conflict.
    bool options(std::string_view letters);
    // The pattern for an argument; none (after the report) when the
    // current directory of a drive named alone cannot be read.
    std::optional<std::string> patternof(std::string_view word, int drive);
    // Lists one pattern, and with -R its subdirectories: 0 or -1.
    int list(const std::string& pattern, int drive);
    // The command's result, once the last output is out.
    int end(int result);
    bool failed() const { return out_.failed(); }

  private:
    int listdir(const std::string& pattern, int drive);
    bool gather(const std::string& pattern, std::vector<Entry>& table);
    void show(std::vector<Entry>& table, int drive);
    int descend(std::string_view pattern, const std::vector<Entry>& table, int drive);
    // Records a directory as listed; false when it was already.
    bool firstvisit(const std::string& dir);
    // A message to standard error, after everything written before it.
    void message(const std::string& text);

    Options opt_;
    int thisyear_;
    BufWriter out_{1, kWriteAt}; // handle 1, in large writes
    // Every directory this argument's listing has reached, by device and
    // inode: links between directories list each of them once.
    std::set<std::pair<std::uint64_t, std::uint64_t>> listed_;
};

bool Lister::options(std::string_view letters) {
    for (char c : letters) {
        switch (c) {
        case 'a':
        case 'A':
            setfindattr(kAllAttr);
            break;
        case 'c':
        case 'C':
            opt_.columns = 1;
            break;
        case 'l':
        case 'L':
            opt_.longformat = true;
            if (opt_.columns != 1)
                opt_.columns = kLongColumns;
            if (opt_.quiet) {
                message("ls : verbose and quiet conflict\n");
                return false;
            }
            break;
        case 'q':
        case 'Q':
            opt_.quiet = true;
            if (opt_.longformat) {
                message("ls : quiet and verbose conflict\n");
                return false;
            }
            break;
        case 'R':
            opt_.recursive = true;
            setfindattr(kAllAttr);
            break;
        case 'r':
            opt_.sort ^= 1;
            break;
        case 't':
        case 'T':
            opt_.sort = newest;
            break;
        default: // other letters are ignored
            break;
        }
    }
    return true;
}

std::optional<std::string> Lister::patternof(std::string_view word, int drive) {
    std::string pattern(word);
    if (word.find_first_of("*?") != std::string_view::npos || !isdir(word))
        return pattern;
    if (word == "/")
        return "/*.*";
    if (isdrivealone(word)) {
        // The drive's current directory, so the heading shows where it is.
        std::string cwd;
        if (drive == kNoDrive)
            dos::seterror(dos::eBadDrive);
        if (drive == kNoDrive || dos::getcwd(drive, cwd) != 0) {
            out_.flush();
            rt::perror(word);
            return std::nullopt;
        }
        return pattern + "/" + cwd + (cwd.empty() ? "*.*" : "/*.*");
    }
    if (isdriveroot(word))
        return pattern + "*.*";
    return pattern + "/*.*";
}

int Lister::list(const std::string& pattern, int drive) {
    listed_.clear();
    if (opt_.recursive)
        firstvisit(std::string(dirof(pattern)) + ".");
    return listdir(pattern, drive);
}

bool Lister::firstvisit(const std::string& dir) {
    dos::FileId id;
    if (dos::fileid(dir, id) != 0)
        return true; // unknown: listed, and its own listing says what fails
    return listed_.insert({id.device, id.inode}).second;
}

int Lister::end(int result) {
    out_.flush();
    return out_.failed() ? cantwrite("ls") : result;
}

int Lister::listdir(const std::string& pattern, int drive) {
    std::vector<Entry> table;
    if (!gather(pattern, table))
        return -1;
    sortentries(table, opt_.sort);
    if (!opt_.quiet)
        out_.puttext("\n" + pattern + "\n");
    show(table, drive);
    out_.flush(); // each directory reaches the screen when it is done
    if (out_.failed())
        return -1;
    return opt_.recursive ? descend(pattern, table, drive) : 0;
}

bool Lister::gather(const std::string& pattern, std::vector<Entry>& table) {
    const dos::FindRecord* found = findentry(pattern);
    if (!found) {
        message(rt::format("ls : no files matching %s\n", pattern.c_str()));
        return false;
    }
    try {
        // All of them: the find buffer is shared, and a listing that left
        // entries out would be wrong without a word.
        for (; found; found = nextentry())
            table.push_back({*found, dos::foundsize()});
    } catch (const std::bad_alloc&) {
        message("Not enough memory to do directory\n");
        return false;
    }
    // A search that ended on an entry it could not read (a path past the
    // host's length limit) would leave the rest out without a word.
    if (dos::lasterror() != dos::eNoMoreFiles) {
        out_.flush();
        rt::perror("ls : " + pattern);
        return false;
    }
    return true;
}

void Lister::show(std::vector<Entry>& table, int drive) {
    int column = 1;
    std::uint64_t total = 0;
    for (Entry& e : table) {
        if (isdotentry(e))
            continue;
        // In the table, so that sub-patterns carry the small name too.
        for (char* c = e.found.name; *c; ++c)
            if (*c >= 'A' && *c <= 'Z')
                *c = static_cast<char>(*c - 'A' + 'a');
        if (opt_.longformat) {
            out_.put(longfield(e, thisyear_));
            if (!isdirectory(e))
                total += e.size;
        } else {
            out_.put(shortfield(e));
        }
        if (column == opt_.columns) {
            out_.put("\r\n");
            column = 1;
        } else {
            ++column;
        }
    }
    out_.put("\r\n");
    if (opt_.longformat) {
        // The line stays open when DOS rejects the drive.
        out_.put(rt::format("%" PRIu64 " bytes in %zu files ", total, table.size()));
        out_.put(freespace(drive));
    }
}

int Lister::descend(std::string_view pattern, const std::vector<Entry>& table, int drive) {
    std::string_view dir = dirof(pattern);
    int result = 0;
    for (const Entry& e : table) {
        if (!isdirectory(e) || isdotentry(e))
            continue;
        std::string sub = std::string(dir) + e.found.name;
        // A link to a directory listed already would list it again, and
        // one back to a directory being listed would never end.
        if (!firstvisit(sub))
            continue;
        // One that cannot be listed gives its message; the others follow.
        if (listdir(sub + "/*.*", drive) != 0)
            result = -1;
        if (out_.failed())
            return -1;
    }
    return result;
}

void Lister::message(const std::string& text) {
    out_.flush();
    rt::eprintf("%s", text.c_str());
}

} // namespace

int ls(int argc, char** argv) {
    setfindattr(kPlainAttr);
    Lister lister(dos::getdate().year - 1900);
    if (argc < 2)
        return lister.end(lister.list("*.*", 0));
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word.starts_with('-')) {
            if (!lister.options(word.substr(1)))
                return lister.end(-1);
            // Options at the end apply to one more listing of everything.
            if (i == argc - 1)
                result = lister.list("*.*", 0);
        } else {
            int drive = driveof(word);
            std::optional<std::string> pattern = lister.patternof(word, drive);
            if (!pattern)
                return lister.end(-1);
            result = lister.list(*pattern, drive);
        }
        if (lister.failed())
            break; // nothing more can be written
    }
    return lister.end(result);
}

} // namespace shell::cmd
