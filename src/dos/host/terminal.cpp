// Writing to the terminal the way DOS's ANSI console driver showed the same
// bytes, and telling whether a descriptor is that terminal.
#include <string>
#include <string_view>
#include <unistd.h>

#include "dos/host/io.h"

namespace dos::host {
namespace {

// The console driver's erase-display also put the cursor at the top left;
// a terminal's leaves it where it was.
constexpr std::string_view kErase = "\x1b[2J";
constexpr std::string_view kHome = "\x1b[H";

// How much of kErase the bytes written so far end with: a sequence may
// arrive one character per write.
std::size_t erasematched = 0;

} // namespace

long ttywrite(int fd, const void* buf, std::size_t n) {
    std::string_view text(static_cast<const char*>(buf), n);
    std::string shown;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == kErase[erasematched])
            ++erasematched;
        else
            erasematched = text[i] == kErase[0] ? 1 : 0;
        if (erasematched == kErase.size()) {
            erasematched = 0;
            shown.append(text.substr(copied, i + 1 - copied));
            shown.append(kHome);
            copied = i + 1;
        }
    }
    if (copied == 0)
        return hostwrite(fd, buf, n);
    shown.append(text.substr(copied));
    long put = hostwrite(fd, shown.data(), shown.size());
    // The caller counts its own bytes, not the ones added for the terminal.
    return put == static_cast<long>(shown.size()) ? static_cast<long>(n) : put < 0 ? put : 0;
}

bool isterminal(int fd) {
    // Only the controlling terminal gives its foreground group to this process.
    return fd >= 0 && ::isatty(fd) && ::tcgetpgrp(fd) != -1;
}

} // namespace dos::host
