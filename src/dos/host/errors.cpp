// The DOS error code of the last failed call, and the one place where a
// host errno becomes a DOS code.
#include <cerrno>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace dos {

namespace {
int lastcode = eNone;
}

int lasterror() {
    return lastcode;
}
void seterror(int code) {
    lastcode = code;
}

} // namespace dos

namespace dos::host {

namespace {

int doscode(int err) {
    switch (err) {
    case ENOENT:
        return eFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ePathNotFound;
    case EMFILE:
    case ENFILE:
        return eTooManyOpen;
    case ENOMEM:
        return eNoMemory;
    case EBADF:
        return eBadHandle;
    case ENOEXEC:
        return eBadFormat;
    case E2BIG:
        return eBadEnvironment;
    case ENODEV:
    case ENXIO:
        return eBadDrive;
    case EXDEV:
        return eNotSameDevice;
    default: // EACCES, EPERM, EEXIST, ENOTEMPTY, EROFS, EBUSY, ENOSPC, ...
        return eAccessDenied;
    }
}

} // namespace

int fail(int code) {
    seterror(code);
    return -1;
}

int failerrno(int err) {
    return fail(doscode(err));
}

} // namespace dos::host
