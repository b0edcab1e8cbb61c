// Find-first takes a snapshot of the matching names; find-next reads each
// entry's attributes, date and size as it hands it out. The search lives in
// a slot of this file; the DTA's private bytes only name the slot, so a
// garbage DTA is caught by its stamp and never followed.
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "dos/dos.h"
#include "dos/host/attrs.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"

namespace dos::host {

namespace {

// Searches kept at once. DOS has no call that ends a search, so the least
// recently used one is given up when a new one needs its slot.
constexpr std::size_t kSearches = 32;
constexpr std::array<std::uint8_t, 4> kStamp = {'h', 'f', 'n', 'd'};
constexpr unsigned kSelecting = aHidden | aSystem | aDirectory;
constexpr std::uint32_t kMaxSize = 0xFFFFFFFF;

struct Candidate {
    std::string dos;
    std::string host;      // name in the search's directory
    bool dotentry = false; // "." or "..": a plain directory whatever the host says
};

struct Search {
    std::uint32_t id = 0; // 0: free
    std::uint64_t used = 0;
    unsigned attr = 0;
    std::string dir;
    std::vector<Candidate> items;
    std::size_t next = 0;
    int hosterror = 0; // errno of an entry that could not be read: the search ends there
};

std::array<Search, kSearches> slots;
std::uint32_t serial = 0;
std::uint64_t tick = 0;
FindBuffer defaultdta{};
FindBuffer* dta = &defaultdta;

// The full size of the entry last put into a record, kept beside the
// record's 32-bit field.
struct WideSize {
    const FindRecord* record = nullptr;
    std::uint64_t size = 0;
};
WideSize lastfound;

// The DTA's private bytes: stamp, search id, slot number.
struct Private {
    std::uint32_t id;
    std::uint8_t slot;
};

void writeprivate(FindBuffer& b, Private p) {
    std::memset(b.reserved, 0, sizeof b.reserved);
    std::memcpy(b.reserved, kStamp.data(), kStamp.size());
    std::memcpy(b.reserved + 4, &p.id, sizeof p.id);
    b.reserved[8] = p.slot;
}

Search* searchof(const FindBuffer& b) {
    if (std::memcmp(b.reserved, kStamp.data(), kStamp.size()) != 0)
        return nullptr;
    Private p;
    std::memcpy(&p.id, b.reserved + 4, sizeof p.id);
    p.slot = b.reserved[8];
    if (p.id == 0 || p.slot >= kSearches || slots[p.slot].id != p.id)
        return nullptr;
    return &slots[p.slot];
}

std::size_t freeslot() {
    std::size_t best = 0;
    for (std::size_t i = 0; i < kSearches; ++i) {
        if (slots[i].id == 0)
            return i;
        if (slots[i].used < slots[best].used)
            best = i;
    }
    return best;
}

void setname(FindRecord& r, std::string_view name) {
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, name.data(), std::min(name.size(), sizeof r.name - 1));
}

// Through locals: the record's packed fields take no reference.
void stamp(FindRecord& r, std::time_t t) {
    std::uint16_t date, time;
    packstamp(t, date, time);
    r.date = date;
    r.time = time;
}

bool selected(unsigned entryattr, unsigned searchattr) {
    return (entryattr & kSelecting & ~searchattr) == 0;
}

// The next candidate that still exists and passes the attribute filter.
// One that exists but cannot be read (its path past the host's limit)
// ends the search with an error: a listing must not leave it out unseen.
bool advance(Search& s, FindRecord& r) {
    while (s.next < s.items.size()) {
        const Candidate& c = s.items[s.next++];
        std::string path = hostjoin(s.dir, c.host);
        struct stat st;
        if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                continue; // gone since the snapshot
            s.hosterror = errno;
            return false;
        }
        unsigned attr = c.dotentry ? aDirectory : statattr(path, st);
        if (!selected(attr, s.attr))
            continue;
        r.attr = static_cast<std::uint8_t>(attr);
        stamp(r, st.st_mtime);
        bool dir = S_ISDIR(st.st_mode);
        std::uint64_t size = dir ? 0 : static_cast<std::uint64_t>(st.st_size);
        r.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, kMaxSize));
        lastfound = {&r, size};
        setname(r, c.dos);
        return true;
    }
    return false;
}

// Starts a search over the candidates in a fresh slot.
int start(const std::string& dir, std::vector<Candidate> items, unsigned attr) {
    std::size_t i = freeslot();
    Search& s = slots[i];
    s = Search{};
    s.id = ++serial ? serial : ++serial;
    s.used = ++tick;
    s.attr = attr;
    s.dir = dir;
    s.items = std::move(items);
    if (!advance(s, dta->found)) {
        int error = s.hosterror;
        s = Search{};
        return error ? failerrno(error) : fail(eNoMoreFiles);
    }
    writeprivate(*dta, {s.id, static_cast<std::uint8_t>(i)});
    return 0;
}

int device(std::string_view part) {
    std::string name = upper(part.substr(0, part.find_first_of(".:")));
    FindRecord& r = dta->found;
    r.attr = aDevice;
    r.size = 0;
    lastfound = {&r, 0};
    stamp(r, std::time(nullptr));
    setname(r, name);
    return 0;
}

// The directory a path step reached, as its own entry in its parent:
// "SUB\." finds SUB, "." at a drive's root finds nothing.
int self(const DosPath& p, unsigned attr) {
    Walk w;
    if (int e = walkdirs(p, p.parts.size(), w))
        return fail(e);
    if (w.names.empty())
        return fail(eNoMoreFiles);
    Walk up;
    walkdirs(p, p.parts.size() - 1, up);
    const std::string& name = w.names.back();
    std::string dos = dosnameof(up.host, name);
    return start(up.host, {{dos.empty() ? cut83(name) : dos, name}}, attr);
}

// A pattern without wildcards that is a DOS name matches that name alone.
std::string exactname(const std::string& part) {
    return part.find_first_of("*?") == std::string::npos ? dosform(part) : std::string();
}

// Entries whose DOS names match the pattern's fields.
int matches(const Walk& w, const std::string& part, const Fields& pattern,
            std::vector<Candidate>& items) {
    if (!w.names.empty()) {
        for (std::string_view dot : {".", ".."})
            if (fieldsmatch(pattern, entryfields(dot)))
                items.push_back({std::string(dot), std::string(dot), true});
    }
    if (std::string exact = exactname(part); !exact.empty()) {
        const DirEntry* e = nullptr;
        if (!entrynamed(w.host, exact, e))
            return failerrno(errno);
        if (e)
            items.push_back({e->dos, e->host});
        return 0;
    }
    const std::vector<DirEntry>* entries = listing(w.host);
    if (!entries)
        return failerrno(errno);
    for (const DirEntry& e : *entries)
        if (!e.dos.empty() && fieldsmatch(pattern, entryfields(e.dos)))
            items.push_back({e.dos, e.host});
    return 0;
}

// A plain name that no 8.3 field matches may still be a host name (the long
// "Documents", "notes.tar.gz"): found as a path component would be, it
// answers with its DOS name, so isdir and isfile agree with open.
void byhostname(const Walk& w, const std::string& part, std::vector<Candidate>& items) {
    if (part.find_first_of("*?") != std::string::npos)
        return;
    std::string name = findcomponent(w.host, part);
    std::string dos = name.empty() ? std::string() : dosnameof(w.host, name);
    if (!dos.empty())
        items.push_back({dos, name});
}

// The scratch files are found where they are opened: in the private
// directory, not in the host's /tmp.
int scratchsearch(const std::string& name, unsigned attr) {
    const std::string& dir = scratchdir();
    struct stat st;
    if (dir.empty() || ::lstat(hostjoin(dir, name).c_str(), &st) != 0)
        return fail(eNoMoreFiles);
    return start(dir, {{upper(name), name}}, attr);
}

int search(const DosPath& p, unsigned attr) {
    if (std::string name = scratchname(p); !name.empty())
        return scratchsearch(name, attr);
    Walk w;
    if (int e = walkdirs(p, p.parts.size() - 1, w))
        return fail(e);
    const std::string& part = p.parts.back();
    if (devicename(part))
        return device(part);
    Fields pattern;
    int bad = patternfields(part, pattern);
    std::vector<Candidate> items;
    if (!bad && matches(w, part, pattern, items) != 0)
        return -1;
    if (items.empty())
        byhostname(w, part, items);
    if (bad && items.empty())
        return fail(bad);
    return start(w.host, std::move(items), attr);
}

} // namespace

} // namespace dos::host

namespace dos {

void setdta(FindBuffer* buffer) {
    host::dta = buffer ? buffer : &host::defaultdta;
}

FindBuffer* getdta() {
    return host::dta;
}

int findfirst(std::string_view pattern, unsigned attr) {
    using namespace host;
    breakcheck();
    writeprivate(*dta, {0, 0}); // a failed find-first leaves nothing to continue
    DosPath p;
    if (int e = canonical(pattern, true, p))
        return fail(e);
    if (p.trailing) {
        Walk w;
        int e = walkdirs(p, p.parts.size(), w);
        return fail(e ? e : eNoMoreFiles);
    }
    if (p.step || p.parts.empty())
        return self(p, attr);
    return search(p, attr);
}

int findnext() {
    using namespace host;
    Search* s = searchof(*dta);
    if (!s)
        return fail(eNoMoreFiles);
    s->used = ++tick;
    if (advance(*s, dta->found))
        return 0;
    int error = s->hosterror;
    *s = Search{};
    return error ? failerrno(error) : fail(eNoMoreFiles);
}

std::uint64_t foundsize() {
    using namespace host;
    return lastfound.record == &dta->found ? lastfound.size : dta->found.size;
}

} // namespace dos
