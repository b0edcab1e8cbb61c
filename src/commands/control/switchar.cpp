// switchar: shows or sets the DOS switch character, unchecked.
#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int switchar(int argc, char** argv) {
    if (argc < 2) {
        CommandOutput out("switchar", 2);
        out.puttext(rt::format("%c\n", dos::getswitchar()));
        return out.end();
    }
    dos::setswitchar(static_cast<unsigned char>(argv[1][0]));
    return 0;
}

} // namespace shell::cmd
