// dirs: the saved directories, the newest first.
#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "commands/dirs/dirstack.h"

namespace shell::cmd {

int dirs(int, char**) {
    const std::vector<std::string>& stack = dirstack();
    CommandOutput out("dirs");
    for (auto entry = stack.rbegin(); entry != stack.rend() && !out.failed(); ++entry)
        out.put(*entry + "\r\n");
    return out.end();
}

} // namespace shell::cmd
