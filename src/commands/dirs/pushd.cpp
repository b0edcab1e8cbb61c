// pushd: saves the current directory on the stack and changes to another.
#include <string>
#include <string_view>

#include "base/doserror.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/dirs/dirstack.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kPushd = "pushd"; // as its reports name it

} // namespace

int pushd(int argc, char** argv) {
    if (argc < 2) {
        writebytes(2, "usage : pushd newdir");
        newline();
        return -1;
    }
    std::string here;
    if (dos::getcwd(0, here) != 0) {
        rt::perror(kPushd);
        return -1;
    }
    std::vector<std::string>& stack = dirstack();
    // Checked before moving, so a refused pushd never moves the user.
    if (stack.size() == kStackDepth) {
        writebytes(2, "pushd : dir stack overflow");
        newline();
        return -1;
    }
    // Room is made first: once the directory has changed, the entry is kept.
    std::string entry = "\\" + here;
    stack.reserve(kStackDepth);
    if (doscall(kPushd, argv[1], 0x3B) != 0)
        return -1;
    stack.push_back(std::move(entry));
    return 0;
}

} // namespace shell::cmd
