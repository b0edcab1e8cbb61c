// The system error report: the runtime's text for each DOS error code.
#include <array>

#include "dos/dos.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

// The position is the error code, so the order must stay; the empty text at 14 keeps "Invalid
// drive" at 15.
constexpr std::array<const char*, 23> kTexts = {
    "No error",
    "Invalid function number",
    "File not found",
    "Path not found",
    "Too many open files",
    "Access denied",
    "Bad file handle",
    "Memory control blocks destroyed",
    "Insufficient memory",
    "Invalid memory block address",
    "Invalid environment",
    "Invalid format",
    "Invalid access code",
    "Invalid data",
    "",
    "Invalid drive",
    "Attempt to remove the current directory",
    "Not same device",
    "No more files",
    "File exists",
    "Not a console device",
    "Result too large",
    "Argument out of domain",
};

} // namespace

const char* errtext(int code) {
    // The sign is tested first, before the code serves as an index.
    if (code < 0 || code >= static_cast<int>(kTexts.size()))
        return nullptr;
    return kTexts[code];
}

void perror(std::string_view name) {
    const char* text = errtext(dos::lasterror());
    // Code 14 passes this test, since its text is empty but not null.
    if (!text)
        return;
    // The precision bounds the name, which as a view need not end in a NUL.
    fprintf(err(), "%.*s: %s\n", static_cast<int>(name.size()), name.data(), text);
}

} // namespace rt
