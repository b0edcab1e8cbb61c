// du: the free and total bytes of a drive, named by the first character of
// its argument (c, c: and c:/x all mean C).
#include <cinttypes>

#include "base/output.h"
#include "commands/builtins.h"
#include "commands/dirs/diskfree.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

std::string freespace(int drive) {
    dos::DiskBytes bytes;
    if (drive < 0 || dos::diskbytes(drive, bytes) != 0)
        return {};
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

namespace shell::cmd {

int du(int argc, char** argv) {
    int drive = 0; // with no argument, or with several, the current drive
    if (argc == 2) {
        drive = drivenumber(argv[1][0]);
        if (drive == kNoDrive) {
            rt::eprintf("du : bad drive %s", argv[1]);
            return -1;
        }
    }
    // Nothing at all for a drive DOS rejects.
    std::string line = freespace(drive);
    if (!line.empty())
        writebytes(1, line);
    return 0;
}

} // namespace shell::cmd
