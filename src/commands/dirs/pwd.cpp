// pwd: the current drive's directory in the shell's own form: '/' between
// the names, small letters, no drive.
#include <string>

#include "base/cmdoutput.h"
#include "base/words.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int pwd(int, char**) {
    std::string dir;
    if (dos::getcwd(0, dir) != 0) {
        rt::perror("pwd");
        return -1;
    }
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    CommandOutput out("pwd");
    out.put("/" + strlower(dir) + "\r\n");
    return out.end();
}

} // namespace shell::cmd
