// The scratch directory: a private 0700 directory for the pipe and
// here-document files, made at first use and removed however the program
// ends. It lives in a private directory of the user's own, shell-UID under
// $TMPDIR or /tmp, and its name carries the shell's process id, so that a
// later shell can remove one left by a shell killed past its clean-up
// (SIGKILL) by reading only that directory, however full /tmp is.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos::host {

namespace {

struct Scratch {
    bool on = false; // after start-up; the directory is made at first use
    std::string dir;
    pid_t owner = 0; // a forked copy of the layer makes its own
};
Scratch scratch;

constexpr std::string_view kPrefix = "shell-";
constexpr std::size_t kUnique = 6; // the XXXXXX mkdtemp fills in

// Where scratch directories are made: $TMPDIR, and /tmp when that fails.
std::array<std::string, 2> scratchbases() {
    const char* tmp = std::getenv("TMPDIR");
    return {std::string(tmp && *tmp ? tmp : "/tmp"), std::string("/tmp")};
}

// The user's own directory in base that holds the scratch directories.
std::string userdir(const std::string& base) {
    return base + "/" + std::string(kPrefix) + std::to_string(::geteuid());
}

// Opens the user's directory at path: only a directory (never a link) of
// this user's that no one else may enter, so that everything in it is
// this user's shells' own. -1 for anything else.
int openuserdir(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the user's directory at path is there to hold a scratch
// directory, made 0700 when missing.
bool haveuserdir(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    int fd = openuserdir(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Removes what the directory open on dfd holds; with descend, a
// subdirectory (a DOSBox run's, which holds only files) is emptied and
// removed too. Runs in signal handlers: no allocation, raw directory reads.
void emptydir(int dfd, bool descend = true) {
    constexpr std::size_t kDirBuffer = 4096;
    alignas(dirent64) char buf[kDirBuffer];
    long got;
    while ((got = ::getdents64(dfd, buf, sizeof buf)) > 0) {
        for (long at = 0; at < got;) {
            auto* entry = reinterpret_cast<dirent64*>(buf + at);
            std::string_view name(entry->d_name);
            at += entry->d_reclen;
            if (name == "." || name == ".." || ::unlinkat(dfd, entry->d_name, 0) == 0 ||
                errno != EISDIR || !descend)
                continue;
            int sub = ::openat(dfd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                emptydir(sub, false);
                ::close(sub);
            }
            ::unlinkat(dfd, entry->d_name, AT_REMOVEDIR);
        }
    }
}

// The process id a scratch directory's name in the user's directory holds
// (PID-XXXXXX), or 0 for any other name.
pid_t ownerpid(std::string_view name) {
    std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != kUnique ||
        dash > 9)
        return 0; // up to 9 digits: always within pid_t
    pid_t pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Whether a process of that id runs, ours or another user's.
bool running(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes a scratch directory in the user's directory that a shell of this
// user left when it was killed: named for a process that no longer runs, a
// directory (never a link), this user's, 0700 as mkdtemp made it.
void sweepone(int basefd, const char* name) {
    pid_t pid = ownerpid(name);
    if (pid <= 0 || pid == ::getpid() || running(pid))
        return;
    int dfd = ::openat(basefd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0)
        return;
    struct stat st {};
    if (::fstat(dfd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700) {
        emptydir(dfd);
        ::unlinkat(basefd, name, AT_REMOVEDIR);
    }
    ::close(dfd);
}

// Makes the scratch directory in dir, its name starting with prefix.
bool makein(const std::string& dir, std::string_view prefix) {
    std::string templ = dir + "/" + std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(templ.data())) // mkdtemp makes it 0700
        return false;
    scratch.dir = templ;
    scratch.owner = ::getpid();
    // However the program ends, the directory goes with it.
    static const bool registered = std::atexit(removescratch) == 0;
    (void)registered;
    return true;
}

void makescratch() {
    if (!scratch.dir.empty() && scratch.owner == ::getpid())
        return;
    scratch.dir.clear();
    guardfatal(); // a fatal signal must find the directory to remove
    std::array<std::string, 2> bases = scratchbases();
    for (const std::string& base : bases) {
        std::string home = userdir(base);
        if (haveuserdir(home) && makein(home, ""))
            return;
    }
    // Someone else holds the user's directory: a directory of its own
    // still gives the shell its pipes, though no later shell sweeps it.
    for (const std::string& base : bases)
        if (makein(base, kPrefix))
            return;
}

} // namespace

void startscratch() {
    scratch.on = true;
    sweepscratch();
}

void sweepscratch() {
    std::array<std::string, 2> bases = scratchbases();
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (i > 0 && bases[i] == bases[0])
            continue;
        int fd = openuserdir(userdir(bases[i]));
        if (fd < 0)
            continue;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), ::closedir);
        if (!dir) {
            ::close(fd);
            continue;
        }
        while (const dirent* entry = ::readdir(dir.get()))
            sweepone(fd, entry->d_name);
    }
}

void endscratch() {
    removescratch();
    scratch = {};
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
    // Runs in signal handlers too: no allocation.
    if (scratch.dir.empty() || scratch.owner != ::getpid())
        return;
    int dfd = ::open(scratch.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        emptydir(dfd);
        ::close(dfd);
    }
    ::rmdir(scratch.dir.c_str());
}

void removetree(const std::string& path) {
    auto remove = [](const char* name, const struct stat*, int, FTW*) {
        ::remove(name);
        return 0; // what cannot go stays; the rest still goes
    };
    ::nftw(path.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace dos::host
