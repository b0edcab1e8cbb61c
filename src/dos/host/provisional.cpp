// The file a move is making beside its target: what a fatal signal's
// clean-up removes, so that a move cut short leaves no part of a copy.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

#include "dos/host/io.h"

namespace dos {

namespace {

// Fixed storage: the clean-up runs in a signal handler, which may neither
// allocate nor take a lock.
struct Provisional {
    char path[PATH_MAX] = {};
    dev_t device = 0;
    ino_t inode = 0;
    pid_t owner = 0;
};
Provisional made;
volatile std::sig_atomic_t held = 0;

} // namespace

void settle() {
    held = 0;
}

namespace host {

void provisional(const std::string& hostpath, int fd) {
    held = 0; // the handler never sees a half-written entry
    struct stat st {};
    if (hostpath.size() >= sizeof made.path || ::fstat(fd, &st) != 0)
        return;
    std::memcpy(made.path, hostpath.c_str(), hostpath.size() + 1);
    made.device = st.st_dev;
    made.inode = st.st_ino;
    made.owner = ::getpid();
    guardfatal();
    held = 1;
}

void removeprovisional() {
    // Only while the name still names the file made here: another
    // program's file that took the name after a rename stays.
    struct stat st {};
    if (!held || made.owner != ::getpid() || ::lstat(made.path, &st) != 0 ||
        st.st_dev != made.device || st.st_ino != made.inode)
        return;
    ::unlink(made.path);
    held = 0;
}

} // namespace host

} // namespace dos
