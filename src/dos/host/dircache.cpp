// DOS names depend only on what a directory holds now: every process that
// reads the same directory gives the same names, and a rescan gives them
// afresh. Own names and the host names are indexed as entries come and go;
// aliases, which depend on the whole directory, are given when first asked
// for after a change. Lookups are hash lookups, so the cost per entry stays
// flat however large the directory.
#include "dos/host/dircache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string_view>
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
// A directory read less than this after its last change may change again
// within the same tick of the host's file clock, leaving its stamp as it
// was: such a listing is read again at its next use.
constexpr long kRacyNanoseconds = 20'000'000;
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
// byte order answers for all. They are also the names that share an 8.3
// form, when they have one.
struct Fold {
    std::size_t first;
    unsigned count;
    bool form; // its names upper-cased are a valid 8.3 name
};

struct Listing {
    Stamp stamp;
    bool stale = false;
    bool racy = false;         // read so soon after a change that another may share its stamp
    bool named = false;        // aliases given since the last change
    std::uint64_t checked = 0; // the moment its stamp was last found current in
    std::uint64_t used = 0;
    std::vector<DirEntry> entries; // removed ones left with empty names
    std::size_t removed = 0;
    Index byhost;
    std::unordered_map<std::string, Fold> byfold; // by host name in lower case
    // Aliases shown as BASIS~1, and keys. Own names are found by fold.
    Index byshown, bykey;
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

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Replacement keys tried for an entry whose key is not free.
constexpr unsigned kMaxVariants = 1000;

// Which of the entries sharing an 8.3 form (a fold with its form) has it
// as its own name: the one spelled in lower case, else the one in upper
// case, else the first in byte order. The others need aliases.
std::size_t ownerin(const Listing& l, const std::string& lowered, const Fold& fold) {
    if (fold.count == 1)
        return fold.first;
    for (const std::string& spelling : {lowered, upper(lowered)})
        if (auto it = l.byhost.find(spelling); it != l.byhost.end())
            return it->second;
    return fold.first;
}

// The entry that has an upper-case 8.3 name as its own name, or kNone.
std::size_t ownerof(const Listing& l, const std::string& form) {
    if (std::any_of(form.begin(), form.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return kNone;
    std::string lowered = lower(form); // no copy on the heap: 8.3 names are short
    auto fold = l.byfold.find(lowered);
    if (fold == l.byfold.end() || !fold->second.form)
        return kNone;
    return ownerin(l, lowered, fold->second);
}

bool owns(const Listing& l, std::size_t i, const std::string& form) {
    return !form.empty() && ownerof(l, form) == i;
}

// A name some entry has as its own name, shown alias or key.
bool taken(const Listing& l, const std::string& name) {
    return ownerof(l, name) != kNone || l.byshown.count(name) || l.bykey.count(name);
}

void index(Listing& l, std::size_t i) {
    const std::string& host = l.entries[i].host;
    l.byhost.emplace(host, i);
    auto [fold, added] = l.byfold.emplace(lower(host), Fold{i, 0, false});
    if (added)
        fold->second.form = hasdosform(host);
    else if (host < l.entries[fold->second.first].host)
        fold->second.first = i;
    ++fold->second.count;
}

// An entry that needs an alias, with what its alias is made of.
struct Needing {
    std::size_t i;
    std::string key, basis;
};

// How many of the entries needing aliases have each key or basis; the
// views are into those entries, which stay where they are.
using Counts = std::unordered_map<std::string_view, unsigned>;

Counts countof(const std::vector<Needing>& need, std::string Needing::*part) {
    Counts count;
    count.reserve(need.size());
    for (const Needing& n : need)
        ++count[n.*part];
    return count;
}

// Gives the entries their own names, one per form; returns those that have
// none.
std::vector<Needing> giveown(Listing& l) {
    for (DirEntry& e : l.entries)
        e.dos.clear();
    for (const auto& [lowered, fold] : l.byfold) {
        if (fold.form) {
            DirEntry& owner = l.entries[ownerin(l, lowered, fold)];
            owner.dos = upper(owner.host);
        }
    }
    std::vector<Needing> need;
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        const DirEntry& e = l.entries[i];
        if (!e.host.empty() && e.dos.empty())
            need.push_back({i, aliaskey(e.host), aliasbasis(e.host)});
    }
    return need;
}

// Samba's key where no other entry would have it too and no own name is
// it (names that differ only in case share one, and hashes may clash);
// otherwise, for each such entry in byte order of host names, its first
// free variant, so that a key never passes to a newcomer.
void givekeys(Listing& l, std::vector<Needing>& need) {
    Counts count = countof(need, &Needing::key);
    l.bykey.reserve(need.size());
    std::vector<Needing*> clashed;
    for (Needing& n : need) {
        if (count[n.key] == 1 && ownerof(l, n.key) == kNone)
            l.bykey.emplace(n.key, n.i);
        else
            clashed.push_back(&n);
    }
    std::sort(clashed.begin(), clashed.end(), [&](const Needing* a, const Needing* b) {
        return l.entries[a->i].host < l.entries[b->i].host;
    });
    // Given once all are chosen: the counts look at the keys first made.
    std::vector<std::string> variants(clashed.size());
    for (std::size_t c = 0; c < clashed.size(); ++c) {
        for (unsigned v = 1; v <= kMaxVariants && variants[c].empty(); ++v) {
            std::string key = aliaskey(l.entries[clashed[c]->i].host, v);
            if (!taken(l, key) && !count.count(key))
                variants[c] = std::move(key);
        }
        if (!variants[c].empty())
            l.bykey.emplace(variants[c], clashed[c]->i);
    }
    for (std::size_t c = 0; c < clashed.size(); ++c)
        clashed[c]->key = std::move(variants[c]);
}

// BASIS~1.EXT for an entry alone with its basis when nothing else is called
// so; the key for the others. The entries needing aliases never share a
// BASIS~1.EXT, so the order they are given in changes nothing.
void giveshown(Listing& l, std::vector<Needing>& need) {
    Counts count = countof(need, &Needing::basis);
    for (Needing& n : need) {
        std::string first = count[n.basis] == 1 ? firstalias(n.basis) : std::string();
        if (!first.empty() && !taken(l, first)) {
            l.entries[n.i].dos = first;
            l.byshown.emplace(std::move(first), n.i);
        } else {
            l.entries[n.i].dos = std::move(n.key); // empty when no key was free: no DOS name
        }
    }
}

// Own names first, then keys, then the aliases shown.
void name(Listing& l) {
    l.named = true;
    l.byshown.clear();
    l.bykey.clear();
    std::vector<Needing> need = giveown(l);
    givekeys(l, need);
    giveshown(l, need);
}

void add(Listing& l, const std::string& name) {
    if (l.byhost.count(name))
        return;
    l.entries.push_back({name, {}});
    index(l, l.entries.size() - 1);
    l.named = false;
}

void drop(Listing& l, const std::string& name) {
    auto it = l.byhost.find(name);
    if (it == l.byhost.end())
        return;
    std::size_t i = it->second;
    auto fold = l.byfold.find(lower(name));
    if (fold != l.byfold.end() && --fold->second.count == 0)
        l.byfold.erase(fold);
    else if (fold != l.byfold.end() && fold->second.first == i)
        l.stale = true; // which spelling comes first, and owns a form, needs a rescan
    l.byhost.erase(it);
    l.entries[i] = {};
    ++l.removed;
    l.named = false;
}

// The listing with every DOS name given.
Listing* ready(Listing& l) {
    if (!l.named)
        name(l);
    return &l;
}

void evictoldest() {
    auto oldest = std::min_element(dirs.begin(), dirs.end(), [](const auto& a, const auto& b) {
        return a.second->used < b.second->used;
    });
    dirs.erase(oldest);
}

// The clock is read without a system call (the vDSO).
bool racy(const timespec& mtime) {
    timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    long long ns = (static_cast<long long>(now.tv_sec) - mtime.tv_sec) * 1'000'000'000LL +
                   (now.tv_nsec - mtime.tv_nsec);
    return ns < kRacyNanoseconds;
}

Listing* scan(const std::string& hostdir, int fd, const struct stat& st) {
    auto l = std::make_unique<Listing>();
    l->stamp = Stamp(st);
    l->racy = racy(st.st_mtim);
    l->used = ++tick;
    if (!readnames(fd, l->entries))
        return nullptr;
    for (std::size_t i = 0; i < l->entries.size(); ++i)
        index(*l, i);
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
        if (!old->stale && !old->racy && !compact && old->stamp == Stamp(st)) {
            old->used = ++tick;
            old->checked = moment;
            return old;
        }
        dir.fd = opendirectory(hostdir);
        if (dir.fd < 0)
            return nullptr;
    }
    Listing* l = scan(hostdir, dir.fd, st);
    if (l)
        l->checked = moment;
    return l;
}

std::string foldedat(const Listing& l, const std::string& key) {
    auto it = l.byfold.find(key);
    return it == l.byfold.end() ? std::string() : l.entries[it->second.first].host;
}

// The entry an upper-case 8.3 name names: its own name, a shown alias or a
// key. Every alias holds a '~', so a name without one needs no aliases
// given: creating files one by one never names the whole directory.
std::size_t entryof(Listing& l, const std::string& dosname) {
    if (dosname.find('~') == std::string::npos) {
        std::size_t i = ownerof(l, dosname);
        if (i != kNone)
            l.entries[i].dos = dosname; // current even before the others are named
        return i;
    }
    ready(l);
    if (std::size_t i = ownerof(l, dosname); i != kNone)
        return i;
    for (const Index* index : {&l.byshown, &l.bykey})
        if (auto it = index->find(dosname); it != index->end())
            return it->second;
    return kNone;
}

std::string hostof(Listing& l, const std::string& dosname) {
    std::size_t i = dosname.empty() ? kNone : entryof(l, dosname);
    return i == kNone ? std::string() : l.entries[i].host;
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
    std::string dos = dosform(written);
    if (dos == written) {
        if (std::string found = hostof(*l, dos); !found.empty())
            return found; // DOS's own spelling: the entry DOS calls so
    }
    if (auto it = l->byhost.find(std::string(written)); it != l->byhost.end())
        return it->first;
    if (!dos.empty())
        return hostof(*l, dos);
    std::string found = foldedat(*l, lower(written));
    return found.empty() ? hostof(*l, cut83(written)) : found;
}

bool entrynamed(const std::string& hostdir, const std::string& dosname, const DirEntry*& found) {
    found = nullptr;
    Listing* l = fresh(hostdir);
    if (!l)
        return false;
    std::size_t i = entryof(*l, dosname);
    found = i == kNone ? nullptr : &l->entries[i];
    return true;
}

std::string dosnameof(const std::string& hostdir, std::string_view hostname) {
    Listing* l = fresh(hostdir);
    if (!l)
        return {};
    auto it = l->byhost.find(std::string(hostname));
    if (it == l->byhost.end())
        return {};
    if (std::string form = dosform(hostname); owns(*l, it->second, form))
        return form;
    return ready(*l)->entries[it->second].dos;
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
    if (l.racy) {
        // Read while another writer could still share its stamp: what that
        // writer did before our change is read now, with the change in it.
        FdCloser fd{opendirectory(dir)};
        Listing* again = fd.fd >= 0 && ::fstat(fd.fd, &st) == 0 ? scan(dir, fd.fd, st) : nullptr;
        if (again)
            again->racy = false;
        else
            l.stale = true;
        return;
    }
    // Our own change set the stamp: only a writer racing with us could
    // share it, and reading the directory again after each of a run of
    // creations would cost the whole directory each time.
    for (const Expected& e : mine) {
        if (present(dir, e.name))
            add(l, e.name);
        else
            drop(l, e.name);
    }
    l.stamp = Stamp(st);
}

} // namespace dos::host
