// popd: changes back to the directory last saved by pushd.
#include "base/doserror.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/dirs/dirstack.h"

namespace shell::cmd {

int popd(int, char**) {
    std::vector<std::string>& stack = dirstack();
    if (stack.empty()) {
        writebytes(2, "popd : dir stack underflow");
        newline();
        return -1;
    }
    // The entry goes whether or not the directory is still there.
    int result = doscall("popd", stack.back(), 0x3B);
    stack.pop_back();
    return result;
}

} // namespace shell::cmd
