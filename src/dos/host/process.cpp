// The program's life: start-up and end, what DOS hands it (the environment,
// the scratch directory), the switch character, the clock and memory blocks.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dos/host/dircache.h"
#include "dos/host/host.h"
#include "dos/host/io.h"

extern char** environ;

namespace dos {
namespace {

// ---- The scratch directory --------------------------------------------------

struct Scratch {
    bool on = false; // after start-up; the directory is made at first use
    std::string dir;
    pid_t owner = 0; // a forked copy of the layer makes its own
};
Scratch scratch;

void makescratch() {
    if (!scratch.dir.empty() && scratch.owner == ::getpid())
        return;
    scratch.dir.clear();
    host::guardfatal(); // a fatal signal must find the directory to remove
    const char* tmp = std::getenv("TMPDIR");
    for (std::string base : {std::string(tmp && *tmp ? tmp : "/tmp"), std::string("/tmp")}) {
        std::string templ = base + "/shell-XXXXXX";
        if (::mkdtemp(templ.data())) { // mkdtemp makes it 0700
            scratch.dir = templ;
            scratch.owner = ::getpid();
            // However the program ends, the directory goes with it.
            static const bool registered = std::atexit(host::removescratch) == 0;
            (void)registered;
            return;
        }
    }
}

// ---- The environment in DOS form ---------------------------------------------

// Calls f with each element of a host PATH list.
template <class F>
void eachelement(std::string_view hostlist, F f) {
    std::size_t start = 0;
    while (start <= hostlist.size()) {
        std::size_t end = std::min(hostlist.find(':', start), hostlist.size());
        f(hostlist.substr(start, end - start));
        start = end + 1;
    }
}

bool relative(std::string_view dir) {
    return dir.empty() || dir[0] != '/';
}

// A host PATH as DOS paths; a relative directory means the same in both
// and stays. One on no drive cannot be named in DOS: it is left out.
std::string dospath(std::string_view hostlist) {
    host::OneMoment moment; // the elements share their first directories
    std::string out;
    eachelement(hostlist, [&](std::string_view dir) {
        std::string element = relative(dir) ? std::string(dir) : host::todospath(dir);
        if (element.empty())
            return;
        if (!out.empty())
            out += ';';
        out += element;
    });
    return out;
}

// At most how long dospath's result is, without reading a directory; the
// elements on no drive go to missing.
std::size_t dospathbound(std::string_view hostlist, std::string& missing) {
    std::size_t bound = 0;
    eachelement(hostlist, [&](std::string_view dir) {
        std::size_t size = relative(dir) ? dir.size() : host::todospathbound(dir);
        if (size > 0) {
            bound += (bound > 0) + size;
        } else if (!dir.empty()) {
            missing += missing.empty() ? "" : ":";
            missing += dir;
        }
    });
    return bound;
}

// PATH as the host gave it and as it is in DOS form.
host::StartPath givenpath;

// The host environment. An entry without '=' names no variable and an
// empty one would end the block: both are left out and kept in rejected.
// The block is made when first wanted: putting PATH in DOS form reads
// every directory on it, which a script that never looks need not pay.
struct Environment {
    // The host's entries in host order; the strings stay (the C library
    // never frees an environment string).
    std::vector<std::string_view> entries;
    std::vector<std::string> rejected;
    std::string draft; // PATH's value a stand-in of its size at most
    bool pending = false;
    std::string block;
};
Environment env;

// PATH's entry in the draft: its value a stand-in as long as its DOS form
// can be. The elements no drive shows are named once, at start.
void draftpath(std::string_view value) {
    std::string missing;
    env.draft += "PATH=" + std::string(dospathbound(value, missing), '.');
    givenpath = {true, std::string(value), {}};
    if (!missing.empty())
        host::startwarning("PATH", "no drive shows " + missing);
}

void takeenvironment() {
    env = {};
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.find('=') == std::string_view::npos) {
            env.rejected.emplace_back(entry);
            continue;
        }
        if (entry.starts_with("PATH="))
            draftpath(entry.substr(5));
        else
            env.draft += entry;
        env.draft += '\0';
        env.entries.push_back(entry);
    }
    env.draft += '\0';
    env.pending = true;
}

void makeblock() {
    env.pending = false;
    for (std::string_view entry : env.entries) {
        if (entry.starts_with("PATH=")) {
            givenpath.dos = dospath(entry.substr(5));
            env.block += "PATH=" + givenpath.dos;
        } else {
            env.block += entry;
        }
        env.block += '\0';
    }
    env.block += '\0';
}

// ---- Memory blocks --------------------------------------------------------------

// The conventional memory DOS programs share: what "largest free" measures.
constexpr unsigned kMemoryParagraphs = 640 * 1024 / 16;
constexpr unsigned kFirstSegment = 0x1000;

struct Block {
    unsigned paragraphs;
    std::unique_ptr<std::byte[]> bytes;
};
std::map<unsigned, Block> blocks;
unsigned nextsegment = kFirstSegment;

unsigned usedparagraphs() {
    unsigned used = 0;
    for (const auto& [segment, block] : blocks)
        used += block.paragraphs;
    return used;
}

int switchar = '/';

// Programs the layer starts see only the descriptors DOS gives them.
void hideinherited() {
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

} // namespace

namespace host {

void startwarning(std::string_view name, std::string_view what) {
    std::string line(name);
    line.append(" : ").append(what).append("\r\n");
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

const StartPath& startpath() {
    settlepath();
    return givenpath;
}

void settlepath() {
    if (env.pending)
        makeblock();
}

bool scratchon() {
    return scratch.on;
}

const std::string& scratchdir() {
    if (scratch.on)
        makescratch();
    return scratch.dir;
}

void removescratch() {
    // Runs in signal handlers too: no allocation, raw directory reads.
    constexpr std::size_t kDirBuffer = 4096;
    if (scratch.dir.empty() || scratch.owner != ::getpid())
        return;
    int dfd = ::open(scratch.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        alignas(dirent64) char buf[kDirBuffer];
        long got;
        while ((got = ::getdents64(dfd, buf, sizeof buf)) > 0) {
            for (long at = 0; at < got;) {
                auto* entry = reinterpret_cast<dirent64*>(buf + at);
                std::string_view name(entry->d_name);
                if (name != "." && name != "..")
                    ::unlinkat(dfd, entry->d_name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(dfd);
    }
    ::rmdir(scratch.dir.c_str());
}

} // namespace host

void startup() {
    hideinherited();
    host::startbreak();
    host::startdrives();
    host::startconsole();
    host::starthandles();
    scratch.on = true;
    takeenvironment();
    switchar = '/';
}

void terminate(int code) {
    host::hostmodes();
    host::removescratch();
    scratch = {};
    std::exit(code & 0xFF);
}

const std::string& environment() {
    host::settlepath();
    return env.block;
}

const std::string& environmentdraft(bool& pending) {
    pending = env.pending;
    return pending ? env.draft : env.block;
}

const std::vector<std::string>& envrejects() {
    return env.rejected;
}

int getswitchar() {
    return switchar;
}
void setswitchar(int c) {
    switchar = c & 0xFF;
}

// ---- Clock ------------------------------------------------------------------------

Date getdate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    return Date{year, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

Time gettime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return Time{local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_nsec / 10'000'000)};
}

std::uint16_t packdate(int year, int month, int day) {
    if (year < 1980)
        return packdate(1980, 1, 1);
    if (year > 2107)
        return packdate(2107, 12, 31);
    return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}

std::uint16_t packtime(int hour, int minute, int second) {
    return static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
}

// ---- Memory blocks ------------------------------------------------------------------

unsigned allocmem(unsigned paragraphs, unsigned& largest) {
    unsigned free = kMemoryParagraphs - usedparagraphs();
    if (paragraphs > free) {
        largest = free;
        host::fail(eNoMemory);
        return 0;
    }
    largest = 0;
    unsigned segment = nextsegment++;
    // At least one byte, so that even an empty block has an address.
    std::size_t size = std::max<std::size_t>(std::size_t{paragraphs} * 16, 1);
    blocks[segment] = Block{paragraphs, std::make_unique<std::byte[]>(size)};
    return segment;
}

int freemem(unsigned segment) {
    if (blocks.erase(segment) == 0) {
        host::fail(eBadBlock);
        return eBadBlock;
    }
    return 0;
}

void* memblock(unsigned segment) {
    auto it = blocks.find(segment);
    return it == blocks.end() ? nullptr : it->second.bytes.get();
}

} // namespace dos
