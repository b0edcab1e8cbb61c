// Aliases depend only on a directory's contents (host names sorted
// byte-wise before any ~N is given) and, once given, stay: a rescan keeps
// the DOS name of every entry still present, and our own changes patch the
// one entry instead of rescanning. Lookups are hash lookups, so the cost
// per entry stays flat however large the directory.
#include "dos/host/dircache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"

namespace dos::host {

namespace {

// Directories held at once; the least recently used one goes first.
constexpr std::size_t kMaxDirs = 1024;
// Bytes of directory entries asked of the host at once.
constexpr std::size_t kDirBuffer = 32 * 1024;
// Changes announced and not yet made; older ones are forgotten.
constexpr std::size_t kMaxExpected = 16;

using Index = std::unordered_map<std::string, std::size_t>;

struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};

    explicit Stamp(const struct stat& st) : dev(st.st_dev), ino(st.st_ino), mtime(st.st_mtim) {}
    Stamp() = default;
    bool operator==(const Stamp& o) const {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// The host names that are one name without regard to case: the first in
// byte order answers for all.
struct Fold {
    std::size_t first;
    unsigned count;
};

struct Listing {
    Stamp stamp;
    bool stale = false;
    bool assigned = false;     // DOS names given out; until then only the host names are read
    std::uint64_t checked = 0; // the moment its stamp was last found current in
    std::uint64_t used = 0;
    std::vector<DirEntry> entries; // removed ones left with empty names
    std::size_t removed = 0;
    Index byhost, bydos;
    std::unordered_map<std::string, Fold> byfold;        // by host name in lower case
    std::unordered_map<std::string, unsigned> nextalias; // per alias family
};

// A change we are about to make: if the directory is still as we last saw
// it afterwards, the one name is patched in or out.
struct Expected {
    std::string dir, name;
    Stamp before;
};

std::unordered_map<std::string, std::unique_ptr<Listing>> dirs;
std::vector<Expected> expected;
std::uint64_t tick = 0;

// The OneMoment in force (0: none), and how many are open.
std::uint64_t moment = 0, moments = 0;
unsigned momentdepth = 0;

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The names of an open directory, read straight from the descriptor: the
// stamp of a first listing comes from the same descriptor, one call fewer
// than a stat and an opendir.
bool readnames(int fd, std::vector<DirEntry>& out) {
    // Left uninitialised: the host fills what it returns.
    static const std::unique_ptr<char[]> buffer(new char[kDirBuffer]);
    for (;;) {
        long got = ::getdents64(fd, buffer.get(), kDirBuffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (long at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer.get() + at);
            std::string_view name = e->d_name;
            if (name != "." && name != "..")
                out.push_back({std::string(name), {}});
            at += e->d_reclen;
        }
    }
}

int opendirectory(const std::string& hostdir) {
    return ::open(hostdir.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
}

bool claim(Listing& l, std::size_t i, const std::string& dos) {
    if (dos.empty() || !l.bydos.emplace(dos, i).second)
        return false;
    l.entries[i].dos = dos;
    return true;
}

void givealias(Listing& l, std::size_t i) {
    const std::string& host = l.entries[i].host;
    unsigned& n = l.nextalias.try_emplace(aliasfamily(host), 1).first->second;
    for (;; ++n) {
        std::string a = makealias(host, n);
        if (a.empty() || claim(l, i, a))
            return; // out of numbers: the entry stays without a DOS name
    }
}

void index(Listing& l, std::size_t i) {
    l.byhost.emplace(l.entries[i].host, i);
    auto [fold, added] = l.byfold.emplace(lower(l.entries[i].host), Fold{i, 0});
    if (!added && l.entries[i].host < l.entries[fold->second.first].host)
        fold->second.first = i;
    ++fold->second.count;
}

// Gives every entry its DOS name: first those it had before, then the
// valid 8.3 names, then aliases, each pass in byte order of host names.
void assign(Listing& l, const Listing* old) {
    l.assigned = true;
    std::vector<std::size_t> order(l.entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return l.entries[a].host < l.entries[b].host; });
    std::vector<std::size_t> fresh, rest;
    for (std::size_t i : order) {
        index(l, i);
        auto k = old ? old->byhost.find(l.entries[i].host) : Index::const_iterator();
        bool kept = old && k != old->byhost.end() && claim(l, i, old->entries[k->second].dos);
        if (!kept)
            fresh.push_back(i);
    }
    for (std::size_t i : fresh)
        if (!claim(l, i, dosform(l.entries[i].host)))
            rest.push_back(i);
    for (std::size_t i : rest)
        givealias(l, i);
}

void add(Listing& l, const std::string& name) {
    if (l.byhost.count(name))
        return;
    l.entries.push_back({name, {}});
    std::size_t i = l.entries.size() - 1;
    index(l, i);
    if (!claim(l, i, dosform(name)))
        givealias(l, i);
}

void drop(Listing& l, const std::string& name) {
    auto it = l.byhost.find(name);
    if (it == l.byhost.end())
        return;
    DirEntry& e = l.entries[it->second];
    auto fold = l.byfold.find(lower(name));
    if (fold != l.byfold.end() && --fold->second.count == 0)
        l.byfold.erase(fold);
    else if (fold != l.byfold.end() && fold->second.first == it->second)
        l.stale = true; // which spelling comes first now needs a rescan
    l.bydos.erase(e.dos);
    l.byhost.erase(it);
    e = {};
    ++l.removed;
}

// The listing with every DOS name given, as when it was read.
Listing* ready(Listing& l) {
    if (!l.assigned)
        assign(l, nullptr);
    return &l;
}

void evictoldest() {
    auto oldest = std::min_element(dirs.begin(), dirs.end(), [](const auto& a, const auto& b) {
        return a.second->used < b.second->used;
    });
    dirs.erase(oldest);
}

Listing* scan(const std::string& hostdir, int fd, const struct stat& st, Listing* old) {
    auto l = std::make_unique<Listing>();
    l->stamp = Stamp(st);
    l->used = ++tick;
    if (!readnames(fd, l->entries))
        return nullptr;
    // A first listing is only read: the names are given when asked for.
    if (old && old->stamp.dev == st.st_dev && old->stamp.ino == st.st_ino)
        assign(*l, ready(*old));
    auto it = dirs.find(hostdir);
    if (it != dirs.end()) {
        it->second = std::move(l);
        return it->second.get();
    }
    if (dirs.size() >= kMaxDirs)
        evictoldest();
    return dirs.emplace(hostdir, std::move(l)).first->second.get();
}

// The cached listing of hostdir, rescanned when the directory changed.
Listing* fresh(const std::string& hostdir) {
    auto it = dirs.find(hostdir);
    Listing* old = it == dirs.end() ? nullptr : it->second.get();
    if (old && moment && old->checked == moment && !old->stale) {
        old->used = ++tick;
        return old;
    }
    struct stat st;
    FdCloser dir{-1};
    if (!old) {
        dir.fd = opendirectory(hostdir);
        if (dir.fd < 0 || ::fstat(dir.fd, &st) != 0)
            return nullptr;
    } else {
        if (stat(hostdir.c_str(), &st) != 0)
            return nullptr;
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return nullptr;
        }
        bool compact = old->removed > old->entries.size() / 2;
        if (!old->stale && !compact && old->stamp == Stamp(st)) {
            old->used = ++tick;
            old->checked = moment;
            return old;
        }
        dir.fd = opendirectory(hostdir);
        if (dir.fd < 0)
            return nullptr;
    }
    Listing* l = scan(hostdir, dir.fd, st, old);
    if (l)
        l->checked = moment;
    return l;
}

std::string hostat(const Listing& l, const Index& index, const std::string& key) {
    auto it = index.find(key);
    return it == index.end() ? std::string() : l.entries[it->second].host;
}

std::string foldedat(const Listing& l, const std::string& key) {
    auto it = l.byfold.find(key);
    return it == l.byfold.end() ? std::string() : l.entries[it->second.first].host;
}

// Whether a valid 8.3 host name has its own name as DOS name without the
// whole directory being given names: it does when it is there and no name
// before it in byte order is the same in upper case.
bool ownsdosform(const Listing& l, std::string_view hostname) {
    bool found = false;
    for (const DirEntry& e : l.entries) {
        if (e.host.size() != hostname.size())
            continue;
        if (e.host == hostname)
            found = true;
        else if (e.host < hostname && sameupper(e.host, hostname))
            return false;
    }
    return found;
}

bool present(const std::string& dir, const std::string& name) {
    struct stat st;
    return lstat(hostjoin(dir, name).c_str(), &st) == 0;
}

} // namespace

const std::vector<DirEntry>* listing(const std::string& hostdir) {
    Listing* l = fresh(hostdir);
    return l ? &ready(*l)->entries : nullptr;
}

std::string lookupname(const std::string& hostdir, std::string_view written) {
    Listing* l = fresh(hostdir);
    if (!l || written.empty())
        return {};
    ready(*l);
    std::string found = hostat(*l, l->bydos, upper(written));
    if (found.empty())
        found = foldedat(*l, lower(written));
    if (found.empty())
        found = hostat(*l, l->bydos, cut83(written));
    return found;
}

bool entrynamed(const std::string& hostdir, const std::string& dosname, const DirEntry*& found) {
    found = nullptr;
    Listing* l = fresh(hostdir);
    if (!l)
        return false;
    if (!l->assigned && dosname.find('~') == std::string::npos) {
        // No alias can be the name: the first host name that is it in upper
        // case in byte order has it.
        for (const DirEntry& e : l->entries)
            if (sameupper(e.host, dosname) && (!found || e.host < found->host))
                found = &e;
        return true;
    }
    ready(*l);
    auto it = l->bydos.find(dosname);
    found = it == l->bydos.end() ? nullptr : &l->entries[it->second];
    return true;
}

std::string dosnameof(const std::string& hostdir, std::string_view hostname) {
    Listing* l = fresh(hostdir);
    if (!l)
        return {};
    if (!l->assigned) {
        std::string dos = dosform(hostname);
        if (!dos.empty() && ownsdosform(*l, hostname))
            return dos;
        ready(*l);
    }
    auto it = l->byhost.find(std::string(hostname));
    return it == l->byhost.end() ? std::string() : l->entries[it->second].dos;
}

void expect(const std::string& hostdir, std::string_view name) {
    settlepath();
    Listing* l = fresh(hostdir);
    if (!l)
        return;
    std::erase_if(expected, [&](const Expected& e) { return e.dir == hostdir && e.name == name; });
    if (expected.size() >= kMaxExpected)
        expected.erase(expected.begin());
    expected.push_back({hostdir, std::string(name), l->stamp});
}

OneMoment::OneMoment() {
    if (momentdepth++ == 0)
        moment = ++moments;
}

OneMoment::~OneMoment() {
    if (--momentdepth == 0)
        moment = 0;
}

void forgetdirs() {
    settlepath();
    dirs.clear();
    expected.clear();
}

void touched(std::string_view hostdir) {
    std::string dir(hostdir);
    std::vector<Expected> mine;
    auto split = std::stable_partition(expected.begin(), expected.end(),
                                       [&](const Expected& e) { return e.dir != dir; });
    mine.assign(split, expected.end());
    expected.erase(split, expected.end());
    auto it = dirs.find(dir);
    if (it == dirs.end())
        return;
    Listing& l = *it->second;
    struct stat st;
    bool patchable = !mine.empty() && !l.stale && stat(dir.c_str(), &st) == 0;
    for (const Expected& e : mine)
        patchable = patchable && e.before == l.stamp;
    if (!patchable) {
        l.stale = true;
        return;
    }
    ready(l);
    for (const Expected& e : mine) {
        if (present(dir, e.name))
            add(l, e.name);
        else
            drop(l, e.name);
    }
    l.stamp = Stamp(st);
}

} // namespace dos::host
