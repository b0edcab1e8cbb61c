// a: to z:: selects the drive named by the command word. Selecting a drive
// never fails in DOS, so reading its current directory is what proves the
// drive exists.
#include <string>

#include "core/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int drive(int argc, char** argv) {
    if (argc != 1)
        return -1;
    char letter = argv[0][0];
    int number = (letter >= 'a' ? letter - 'a' : letter - 'A'); // 0 = A
    dos::setdrive(number);
    std::string probe;
    if (dos::getcwd(number + 1, probe) != 0) {
        rt::eprintf("%s : invalid drive\n", argv[0]);
        return -1;
    }
    return 0;
}

} // namespace shell::cmd
