// Bytes moved from one file to another inside the host's kernel
// (copy_file_range), so that a copy never passes them through the program.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos::host {

namespace {

ssize_t kernelcopy(int in, int out, std::size_t n) {
    return ::copy_file_range(in, nullptr, out, nullptr, n, 0);
}

CopyCall copycall = kernelcopy;

bool regular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// What the host answers when it will not copy these two files itself,
// whatever their contents: another file system, a file system or kernel
// without the call, a file open for appending, one that is no regular file.
bool refusal(int err) {
    switch (err) {
    case EXDEV:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    case ENOTSUP:
#endif
    case ENOSYS:
    case EINVAL:
    case EBADF:
    case EPERM:
    case ETXTBSY:
        return true;
    default:
        return false;
    }
}

} // namespace

CopyCall setcopycall(CopyCall call) {
    CopyCall before = copycall;
    copycall = call ? call : kernelcopy;
    return before;
}

long hostcopy(int in, int out, std::size_t n) {
    // Only two regular files: a device or a pipe is read and written.
    if (!regular(in) || !regular(out))
        return fail(eBadFunction);
    for (;;) {
        ssize_t moved = copycall(in, out, n);
        if (moved >= 0)
            return static_cast<long>(moved);
        if (errno == EINTR) {
            breakcheck();
            continue;
        }
        return refusal(errno) ? fail(eBadFunction) : failerrno(errno);
    }
}

} // namespace dos::host
