// The shell's own wording of DOS errors.
#include "base/doserror.h"

#include <array>

#include "base/output.h"
#include "dos/dos.h"

namespace shell {

// The three path functions share one failure path: result starts at -1, and only a call that gives
// zero or more gets past the error report. A success is always returned as 0, whatever the call
// gave.
int doscall(std::string_view name, std::string_view path, int func) {
    int result = -1;
    switch (func) {
    case 0x39:
        result = dos::mkdir(path);
        break;
    case 0x3A:
        result = dos::rmdir(path);
        break;
    case 0x3B:
        result = dos::chdir(path);
        break;
    default:
        // No call is made here, so the error code is set by hand for lasterror below to pick up.
        dos::seterror(dos::eBadFunction);
        break;
    }
    if (result >= 0)
        return 0;
    // The code is fetched as an argument, before the message's own DOS write can replace it.
    doserror(name, dos::lasterror());
    return -1;
}

namespace {

// The shell's own wording of DOS error codes 1 to 18; the last row for any other.
constexpr std::array<std::string_view, 19> kDosTexts{
    "bad function",
    "file not found",
    "path not found",
    "too many open files",
    "access denied",
    "invalid handle",
    "memory trashed",
    "insufficient memory",
    "invalid memory block address",
    "invalid environment",
    "invalid format",
    "invalid access code",
    "invalid data",
    "mysterious internal DOS error",
    "invalid drive",
    "can't remove current directory",
    "not same device",
    "no more files",
    "unknown error",
};

} // namespace

void doserror(std::string_view name, int code) {
    // Codes count from 1 and rows from 0: code 5 takes row 4, "access denied". Code 0, a negative
    // code or 19 takes the last row, "unknown error".
    std::string_view text = code >= 1 && code <= 18 ? kDosTexts[code - 1] : kDosTexts.back();
    errorline({name, " : ", text});
}

} // namespace shell
