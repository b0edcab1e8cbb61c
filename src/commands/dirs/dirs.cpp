// dirs: the saved directories, the newest first.
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/dirs/dirstack.h"

namespace shell::cmd {

int dirs(int, char**) {
    const std::vector<std::string>& stack = dirstack();
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry)
        writebytes(1, *entry + "\r\n");
    return 0;
}

} // namespace shell::cmd
