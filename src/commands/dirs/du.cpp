// du: the free and total bytes of a drive, named by the first character of
// its argument (c, c: and c:/x all mean C).
#include <string>

#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "commands/dirs/diskfree.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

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
    CommandOutput out("du");
    if (std::string line = freespace(drive); !line.empty())
        out.put(line);
    return out.end();
}

} // namespace shell::cmd
