// The scratch directory: a private 0700 directory for the pipe and
// here-document files, made at first use and removed however the program
// ends.
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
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

void makescratch() {
    if (!scratch.dir.empty() && scratch.owner == ::getpid())
        return;
    scratch.dir.clear();
    guardfatal(); // a fatal signal must find the directory to remove
    const char* tmp = std::getenv("TMPDIR");
    for (std::string base : {std::string(tmp && *tmp ? tmp : "/tmp"), std::string("/tmp")}) {
        std::string templ = base + "/shell-XXXXXX";
        if (::mkdtemp(templ.data())) { // mkdtemp makes it 0700
            scratch.dir = templ;
            scratch.owner = ::getpid();
            // However the program ends, the directory goes with it.
            static const bool registered = std::atexit(removescratch) == 0;
            (void)registered;
            return;
        }
    }
}

// Removes what the directory open on dfd holds; with descend, a
// subdirectory (a DOSBox run's, which holds only files) is emptied and
// removed too. Runs in signal handlers: no allocation, raw directory reads.
void removeentries(int dfd, bool descend) {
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
                removeentries(sub, false);
                ::close(sub);
            }
            ::unlinkat(dfd, entry->d_name, AT_REMOVEDIR);
        }
    }
}

} // namespace

void startscratch() {
    scratch.on = true;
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
    if (scratch.dir.empty() || scratch.owner != ::getpid())
        return;
    int dfd = ::open(scratch.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        removeentries(dfd, true);
        ::close(dfd);
    }
    ::rmdir(scratch.dir.c_str());
}

} // namespace dos::host
