// The DOS handle table: 20 entries naming shared open objects (a host file
// descriptor, the console or NUL). A duplicate is one more reference to the
// same object, so it shares the file position.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "dos/host/attrs.h"
#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos {
namespace {

enum class Kind { file, con, nul };

// Reads from a seekable file go through a buffer of this size, so that a
// script read byte by byte costs one host read per block. The host
// position is put back to the DOS position before anything else can see
// it: a write, a seek, a child, the end of the object.
constexpr std::size_t kReadAhead = 4096;

struct OpenObject {
    Kind kind;
    int fd;                  // host descriptor of a file, -1 for a device
    int access;              // Access
    int drive;               // 0 = A, for the device information of a file
    int seeks = -1;          // whether the host can seek it, once asked
    bool appending = false;  // the layer made the host append its writes
    bool cut = false;        // one of its writes came back short
    std::vector<char> ahead; // bytes read past the DOS position
    std::size_t used = 0;    // how many of them DOS has taken
    unsigned refs = 0;       // handles and saved references naming it

    OpenObject(Kind k, int f, int a, int d) : kind(k), fd(f), access(a), drive(d) {}
    ~OpenObject() {
        if (fd >= 0) {
            sync();
            ::close(fd);
        }
    }
    OpenObject(const OpenObject&) = delete;
    OpenObject& operator=(const OpenObject&) = delete;

    // A handle placed at the end writes at the end as the host's appends
    // do, also after others have written there; placed anywhere else it
    // writes where it stands. A host append the layer did not set stays.
    void append(bool on) {
        int flags = on == appending ? -1 : ::fcntl(fd, F_GETFL);
        if (flags < 0 || on == ((flags & O_APPEND) != 0))
            return;
        if (::fcntl(fd, F_SETFL, on ? flags | O_APPEND : flags & ~O_APPEND) == 0)
            appending = on;
    }

    // Asked at the first read: an object only written never needs to know.
    bool seekable() {
        if (seeks < 0)
            seeks = fd >= 0 && ::lseek(fd, 0, SEEK_CUR) >= 0;
        return seeks != 0;
    }

    // Gives back the bytes read ahead: the host position becomes DOS's.
    void sync() {
        if (used < ahead.size())
            ::lseek(fd, -static_cast<off_t>(ahead.size() - used), SEEK_CUR);
        ahead.clear();
        used = 0;
    }
};

// A reference to an open object, which goes with its last reference. The
// layer runs on one thread: the count needs no atomic operations, and a
// handle copied and dropped around every command costs a few instructions.
class ObjectPtr {
  public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    template <class... Args>
    static ObjectPtr make(Args&&... args) {
        ObjectPtr p;
        p.o_ = new OpenObject(std::forward<Args>(args)...);
        p.o_->refs = 1;
        return p;
    }
    ObjectPtr(const ObjectPtr& p) : o_(p.o_) {
        if (o_)
            ++o_->refs;
    }
    ObjectPtr(ObjectPtr&& p) noexcept : o_(std::exchange(p.o_, nullptr)) {}
    ObjectPtr& operator=(ObjectPtr p) noexcept {
        std::swap(o_, p.o_);
        return *this;
    }
    ~ObjectPtr() {
        if (o_ && --o_->refs == 0)
            delete o_;
    }
    void reset() { *this = ObjectPtr(); }
    OpenObject* get() const { return o_; }
    OpenObject* operator->() const { return o_; }
    // How many references name the object, as std::shared_ptr counts them.
    unsigned use_count() const { return o_ ? o_->refs : 0; }
    explicit operator bool() const { return o_ != nullptr; }

  private:
    OpenObject* o_ = nullptr;
};

std::array<ObjectPtr, kMaxHandles> table;
// Handles the program keeps for itself: the programs it starts do not get them.
std::array<bool, kMaxHandles> kept{};
int devnull = -1;

// Every handle entered anew is inheritable, a duplicate of a kept one too.
void put(int handle, ObjectPtr object) {
    table[handle] = std::move(object);
    kept[handle] = false;
}

OpenObject* lookup(int handle) {
    if (handle < 0 || handle >= kMaxHandles)
        return nullptr;
    return table[handle].get();
}

int lowestfree() {
    for (int h = 0; h < kMaxHandles; ++h) {
        if (!table[h])
            return h;
    }
    return -1;
}

// A device object holds nothing that changes, so each kind and access is
// made once and shared by every open of it (every command opens CON).
ObjectPtr device(host::Device d, int access) {
    Kind k = d == host::Device::con ? Kind::con : Kind::nul;
    static std::array<ObjectPtr, 6> made;
    ObjectPtr& o = made[(k == Kind::con ? 3 : 0) + static_cast<std::size_t>(access)];
    if (!o)
        o = ObjectPtr::make(k, -1, access, 0);
    return o;
}

int hostflags(int access) {
    int mode = access == wronly ? O_WRONLY : access == rdwr ? O_RDWR : O_RDONLY;
    return mode | O_CLOEXEC | O_NOCTTY;
}

// What DOS refuses before a file is opened for writing or created over:
// a directory, and a read-only file (also for root, who could write it).
int refusewrite(const host::Resolved& r, bool writing) {
    int attr = host::hostattr(r.host);
    if (attr >= 0 && ((attr & aDirectory) || (writing && (attr & aReadOnly))))
        return host::fail(eAccessDenied);
    return 0;
}

// A FIFO is read only by a writer that may never come, which the open
// cannot see: DOS has no such file and refuses to read one. The
// descriptor is closed then.
int refusefifo(int fd, int access) {
    struct stat st {};
    if (access == wronly || ::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode))
        return 0;
    ::close(fd);
    return host::fail(eAccessDenied);
}

// Opens the host file and enters it at the lowest free handle.
int enter(const host::Resolved& r, int flags, int access, mode_t mode = 0666) {
    int h = lowestfree();
    if (h < 0)
        return host::fail(eTooManyOpen);
    // Without O_NONBLOCK a FIFO would make the open wait for its other end;
    // for writing it is there or the open fails at once.
    int fd = ::open(r.host.c_str(), flags | O_NONBLOCK, mode);
    if (fd < 0)
        return errno == ENXIO ? host::fail(eAccessDenied) : host::failerrno(errno);
    fd = host::highfd(fd);
    if (fd < 0)
        return host::failerrno(errno);
    if (refusefifo(fd, access) < 0)
        return -1;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); // reads and writes wait as usual
    put(h, ObjectPtr::make(Kind::file, fd, access, r.drive));
    return h;
}

int enterdevice(host::Device d, int access) {
    int h = lowestfree();
    if (h < 0)
        return host::fail(eTooManyOpen);
    put(h, device(d, access));
    return h;
}

ObjectPtr inherited(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return {};
    int access = (flags & O_ACCMODE) == O_WRONLY ? wronly
                 : (flags & O_ACCMODE) == O_RDWR ? rdwr
                                                 : rdonly;
    if (::isatty(fd))
        return device(host::Device::con, access);
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, host::kFirstHostFd);
    if (copy < 0)
        return {};
    return ObjectPtr::make(Kind::file, copy, access, getdrive());
}

// Serves a read from the bytes read ahead, refilling them for small reads.
// A file read comes back short only at the end of the file, as in DOS.
long bufferedread(OpenObject& o, char* buf, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        if (o.used == o.ahead.size()) {
            if (n - done >= kReadAhead) {
                long got = host::hostread(o.fd, buf + done, n - done);
                if (got < 0 && done == 0)
                    return got;
                return static_cast<long>(done) + std::max(got, 0L);
            }
            // All taken while the host reads: a hook that throws there
            // leaves nothing to hand out or to give back.
            o.ahead.resize(kReadAhead);
            o.used = o.ahead.size();
            long got = host::hostread(o.fd, o.ahead.data(), o.ahead.size());
            o.ahead.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            o.used = 0;
            if (got <= 0)
                return done > 0 ? static_cast<long>(done) : got;
        }
        std::size_t take = std::min(n - done, o.ahead.size() - o.used);
        std::copy_n(o.ahead.data() + o.used, take, buf + done);
        o.used += take;
        done += take;
    }
    return static_cast<long>(done);
}

long fileread(OpenObject& o, void* buf, std::size_t n) {
    if (o.access == wronly)
        return host::fail(eAccessDenied);
    if (!o.seekable())
        return host::hostread(o.fd, buf, n);
    if (n == 1 && o.used < o.ahead.size()) { // a script, read a byte at a time
        *static_cast<char*>(buf) = o.ahead[o.used++];
        return 1;
    }
    return bufferedread(o, static_cast<char*>(buf), n);
}

// Takes read-ahead bytes up to and including the first stop byte.
long takeahead(OpenObject& o, char* buf, std::size_t n, char stop) {
    const char* from = o.ahead.data() + o.used;
    std::size_t take = std::min(n, o.ahead.size() - o.used);
    if (const void* hit = std::memchr(from, stop, take))
        take = static_cast<std::size_t>(static_cast<const char*>(hit) - from) + 1;
    std::copy_n(from, take, buf);
    o.used += take;
    return static_cast<long>(take);
}

long filewrite(OpenObject& o, const void* buf, std::size_t n) {
    if (o.access == rdonly)
        return host::fail(eAccessDenied);
    o.sync();
    // A write of no bytes sets the file's length to the current position.
    if (n == 0) {
        off_t here = ::lseek(o.fd, 0, SEEK_CUR);
        if (here < 0 || ::ftruncate(o.fd, here) != 0)
            return host::failerrno(errno);
        return 0;
    }
    long put = host::hostwrite(o.fd, buf, n);
    if (put != static_cast<long>(n))
        o.cut = true;
    return put;
}

} // namespace

namespace host {

int highfd(int fd) {
    if (fd >= kFirstHostFd) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        return fd;
    }
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstHostFd);
    int saved = errno;
    ::close(fd);
    errno = saved;
    return copy;
}

void starthandles() {
    for (int h = 0; h < kMaxHandles; ++h)
        put(h, nullptr);
    for (int fd = 0; fd < 3; ++fd)
        put(fd, inherited(fd));
    // DOS opens the auxiliary and printer devices for every program.
    put(3, device(Device::nul, rdwr));
    put(4, device(Device::nul, rdwr));
}

std::array<int, kMaxHandles> childfds() {
    std::array<int, kMaxHandles> fds{};
    for (int h = 0; h < kMaxHandles; ++h) {
        OpenObject* o = kept[h] ? nullptr : table[h].get();
        if (o && o->kind == Kind::file)
            o->sync(); // the child reads on from where DOS stands
        fds[h] = !o                      ? -1
                 : o->kind == Kind::file ? o->fd
                 : o->kind == Kind::nul  ? nullfd()
                                         : conchildfd(h);
    }
    return fds;
}

int nullfd() {
    if (devnull < 0) // opened at the first need: most scripts start no program
        devnull = highfd(::open("/dev/null", O_RDWR | O_CLOEXEC));
    return devnull;
}

long hostread(int fd, void* buf, std::size_t n) {
    for (;;) {
        long got = ::read(fd, buf, n);
        if (got >= 0)
            return got;
        if (errno != EINTR)
            return failerrno(errno);
        breakcheck();
    }
}

long hostwrite(int fd, const void* buf, std::size_t n) {
    const char* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        long put = ::write(fd, p + done, n - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            breakcheck();
        } else if (done > 0 || put == 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG) {
            break; // a short write: the disk is full
        } else {
            return failerrno(errno);
        }
    }
    return static_cast<long>(done);
}

} // namespace host

int open(std::string_view path, int access) {
    breakcheck();
    if (access != rdonly && access != wronly && access != rdwr)
        return host::fail(eBadAccess);
    if (host::Device d = host::devicealone(path); d != host::Device::none)
        return enterdevice(d, access);
    host::Resolved r;
    if (host::resolve(path, host::Want::existing, r) < 0)
        return -1;
    if (r.device != host::Device::none)
        return enterdevice(r.device, access);
    if (refusewrite(r, access != rdonly) < 0)
        return -1;
    return enter(r, hostflags(access), access);
}

int create(std::string_view path, unsigned attr) {
    breakcheck();
    host::Resolved r;
    if (host::resolve(path, host::Want::create, r) < 0)
        return -1;
    if (r.device != host::Device::none)
        return enterdevice(r.device, rdwr);
    if (r.exists && refusewrite(r, true) < 0)
        return -1;
    int h = enter(r, hostflags(rdwr) | O_CREAT | O_TRUNC, rdwr);
    if (h < 0)
        return -1;
    if (r.exists)
        host::clearattr(table[h]->fd);
    else
        host::touched(r.parent);
    // The handle stays writable whatever attributes the new file gets.
    if ((attr & (aReadOnly | aHidden | aSystem)) != 0)
        host::putattr(path, attr & (aReadOnly | aHidden | aSystem | aArchive));
    return h;
}

int createcopy(std::string_view path, int like, Match match) {
    breakcheck();
    const OpenObject* source = lookup(like);
    struct stat st {};
    st.st_mode = 0666; // a device's copy is an ordinary new file
    if (!source)
        return host::fail(eBadHandle);
    if (source->kind == Kind::file && ::fstat(source->fd, &st) != 0)
        return host::failerrno(errno);
    host::Resolved r;
    if (host::resolve(path, match == Match::dos ? host::Want::create : host::Want::exact, r) < 0)
        return -1;
    if (r.device != host::Device::none)
        return enterdevice(r.device, rdwr);
    bool fresh = match == Match::fresh;
    if (r.exists && fresh)
        return host::fail(eFileExists);
    if (r.exists && refusewrite(r, true) < 0)
        return -1;
    // The mode is the new file's from its first moment: a reader that opened
    // it before a later chmod would keep what it opened.
    mode_t mode = S_IRUSR | S_IWUSR | (st.st_mode & (S_IXUSR | 077));
    int flags = hostflags(rdwr) | O_CREAT | (fresh ? O_EXCL : O_TRUNC);
    errno = 0;
    int h = enter(r, flags, rdwr, mode);
    if (h < 0) // another program made the name a moment ago
        return fresh && errno == EEXIST ? host::fail(eFileExists) : -1;
    if (fresh)
        host::provisional(r.host, table[h]->fd);
    if (r.exists)
        host::clearattr(table[h]->fd);
    else
        host::touched(r.parent);
    return h;
}

int close(int handle) {
    if (!lookup(handle))
        return host::fail(eBadHandle);
    ObjectPtr o = std::move(table[handle]);
    put(handle, nullptr);
    // The last reference closes the host descriptor, and a host that could
    // not store what was written says so only here.
    if (o.use_count() == 1 && o->fd >= 0) {
        o->sync();
        int fd = std::exchange(o->fd, -1);
        if (::close(fd) != 0)
            return host::failerrno(errno);
    }
    return 0;
}

long read(int handle, void* buf, std::size_t n) {
    breakcheck();
    OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    switch (o->kind) {
    case Kind::nul:
        return 0;
    case Kind::con:
        return host::conread(buf, n);
    case Kind::file:
        break;
    }
    return fileread(*o, buf, n);
}

long readto(int handle, void* buf, std::size_t n, char stop) {
    OpenObject* o = lookup(handle);
    char* out = static_cast<char*>(buf);
    if (!o || o->kind != Kind::file || o->access == wronly || n == 0 || !o->seekable()) {
        std::size_t done = 0;
        while (done < n) {
            long got = read(handle, out + done, 1);
            if (got <= 0)
                return done > 0 ? static_cast<long>(done) : got;
            if (out[done++] == stop)
                break;
        }
        return static_cast<long>(done);
    }
    breakcheck();
    if (o->used < o->ahead.size())
        return takeahead(*o, out, n, stop);
    long got = fileread(*o, out, 1); // fills the read-ahead
    if (got != 1 || *out == stop || n == 1)
        return got;
    return 1 + takeahead(*o, out + 1, n - 1, stop);
}

long write(int handle, const void* buf, std::size_t n) {
    breakcheck();
    OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    switch (o->kind) {
    case Kind::nul:
        return static_cast<long>(n);
    case Kind::con:
        return host::conwrite(handle, buf, n);
    case Kind::file:
        break;
    }
    return filewrite(*o, buf, n);
}

long seek(int handle, long offset, int whence) {
    OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    if (whence != fromstart && whence != fromcurrent && whence != fromend)
        return host::fail(eBadFunction);
    if (o->kind != Kind::file)
        return 0;
    o->sync();
    int how = whence == fromstart ? SEEK_SET : whence == fromcurrent ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(o->fd, offset, how);
    if (pos < 0)
        return host::failerrno(errno);
    o->append(whence == fromend && offset == 0);
    return static_cast<long>(pos);
}

int dup(int handle) {
    if (!lookup(handle))
        return host::fail(eBadHandle);
    int h = lowestfree();
    if (h < 0)
        return host::fail(eTooManyOpen);
    put(h, table[handle]);
    return h;
}

int forcedup(int handle, int target) {
    if (!lookup(handle) || target < 0 || target >= kMaxHandles)
        return host::fail(eBadHandle);
    put(target, table[handle]);
    return 0;
}

int noinherit(int handle) {
    if (!lookup(handle))
        return host::fail(eBadHandle);
    kept[handle] = true;
    return 0;
}

long copyrange(int from, int to, std::size_t n) {
    breakcheck();
    OpenObject* in = lookup(from);
    OpenObject* out = lookup(to);
    if (!in || !out)
        return host::fail(eBadHandle);
    if (in->access == wronly || out->access == rdonly)
        return host::fail(eAccessDenied);
    if (in->kind != Kind::file || out->kind != Kind::file)
        return host::fail(eBadFunction);
    // The kernel works at the host positions: DOS's are put there first.
    in->sync();
    out->sync();
    return host::hostcopy(in->fd, out->fd, n);
}

bool shortwritten(int handle) {
    const OpenObject* o = lookup(handle);
    return o && o->cut;
}

int devinfo(int handle) {
    const OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    switch (o->kind) {
    case Kind::con:
        return diDevice | diConsoleIn | diConsoleOut;
    case Kind::nul:
        return diDevice | diNul;
    case Kind::file:
        break;
    }
    return o->drive & 0x3F;
}

ScreenSize screensize(int handle) {
    ScreenSize size;
    const OpenObject* o = lookup(handle);
    if (o && o->kind == Kind::con)
        host::conwindow(handle, size);
    return size;
}

int keyin(bool echo) {
    if (echo)
        breakcheck();
    OpenObject* o = lookup(0);
    int c = -1;
    if (o && o->kind == Kind::con) {
        // A Ctrl-C typed before the key read put the terminal in raw mode
        // came as a signal: it is the key this read waits for.
        c = !echo && host::takebreak() ? 0x03 : host::conkey();
    } else if (o && o->kind == Kind::file) {
        unsigned char byte = 0;
        if (fileread(*o, &byte, 1) == 1)
            c = byte;
    }
    if (c < 0)
        return 0x1A;
    if (echo && c == 0x03) {
        write(1, "^C\r\n", 4);
        host::notebreak();
        breakcheck();
    } else if (echo) {
        unsigned char byte = static_cast<unsigned char>(c);
        write(1, &byte, 1);
    }
    return c;
}

int handleid(int handle, FileId& out) {
    out = {};
    const OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    struct stat st {};
    if (o->kind != Kind::file || ::fstat(o->fd, &st) != 0 || !S_ISREG(st.st_mode))
        return host::fail(eAccessDenied);
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    return 0;
}

int getftime(int handle, std::uint16_t& date, std::uint16_t& time) {
    const OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    std::time_t when = std::time(nullptr); // a device's date is now
    struct stat st {};
    if (o->kind == Kind::file) {
        if (::fstat(o->fd, &st) != 0)
            return host::failerrno(errno);
        when = st.st_mtime;
    }
    packstamp(when, date, time);
    return 0;
}

int setftime(int handle, std::uint16_t date, std::uint16_t time) {
    const OpenObject* o = lookup(handle);
    if (!o)
        return host::fail(eBadHandle);
    if (o->kind != Kind::file)
        return 0;
    std::tm local{};
    local.tm_year = (date >> 9) + 80;
    local.tm_mon = ((date >> 5) & 0x0F) - 1;
    local.tm_mday = date & 0x1F;
    local.tm_hour = time >> 11;
    local.tm_min = (time >> 5) & 0x3F;
    local.tm_sec = (time & 0x1F) * 2;
    local.tm_isdst = -1;
    timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::mktime(&local);
    if (::futimens(o->fd, times) != 0)
        return host::failerrno(errno);
    return 0;
}

} // namespace dos
