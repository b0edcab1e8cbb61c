// pushd, popd and dirs: the stack of saved directories, one per shell run
// (scripts share it). An entry is the directory as DOS reports it, behind a
// backslash and without a drive, so popd goes back on whatever drive is
// current then.
#include <string>
#include <string_view>
#include <vector>

#include "base/doserror.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::size_t kStackDepth = 10;
constexpr std::string_view kPushd = "pushd"; // as its reports name it

std::vector<std::string> stack; // the newest entry last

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

int popd(int, char**) {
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

int dirs(int, char**) {
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry)
        writebytes(1, *entry + "\r\n");
    return 0;
}

} // namespace shell::cmd
