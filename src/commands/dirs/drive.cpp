// a: to z:: selects the drive named by the command word. Selecting a drive
// never fails in DOS, so reading its current directory is what proves the
// drive exists.
#include <string>

#include "base/doserror.h"
#include "commands/builtins.h"
#include "commands/dirs/diskfree.h"
#include "dos/dos.h"

namespace shell::cmd {

int drive(int argc, char** argv) {
    if (argc != 1)
        return -1;
    int number = drivenumber(argv[0][0]); // the table has only letters here
    dos::setdrive(number - 1);
    std::string probe;
    if (dos::getcwd(number, probe) != 0) {
        doserror(argv[0], dos::eBadDrive); // "a: : invalid drive"
        return -1;
    }
    return 0;
}

} // namespace shell::cmd
