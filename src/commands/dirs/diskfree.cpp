/*
 * Turns drive letters into drive numbers, and those into a free-space line.
 */
#include "commands/dirs/diskfree.h"

#include <cinttypes>

#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

std::string freespace(int drive) {
    dos::DiskBytes bytes;
    // kNoDrive is negative, so it stops here before DOS is asked.
    if (drive < 0 || dos::diskbytes(drive, bytes) != 0)
        return {};
    // Drive 3 gives 0x43, 'C'; getdrive counts from 0 for A.
    int letter = drive != 0 ? drive + 0x40 : 'A' + dos::getdrive();
    return rt::format("%" PRIu64 " out of %" PRIu64 " bytes available on %c:\r\n", bytes.free,
                      bytes.total, letter);
}

int drivenumber(char letter) {
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : kNoDrive;
}

} // namespace shell
