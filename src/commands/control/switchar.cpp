// switchar: shows or sets the DOS switch character, unchecked.
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int switchar(int argc, char** argv) {
    if (argc < 2) {
        rt::eprintf("%c\n", dos::getswitchar());
        return 0;
    }
    dos::setswitchar(static_cast<unsigned char>(argv[1][0]));
    return 0;
}

} // namespace shell::cmd
