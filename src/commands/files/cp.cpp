// cp and copy: one file to a file, one file into a directory, or several
// files into a directory, each through copyfile.
#include <string>
#include <string_view>

#include "base/output.h"
#include "base/path.h"
#include "commands/builtins.h"
#include "commands/files/copymove.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// "copying" before each file; on failure the system error report follows
// copyfile's own message.
int copyone(const Dest& dest, std::string_view src, std::string_view name) {
    rt::eprintf("copying %.*s to %s\n", static_cast<int>(src.size()), src.data(),
                dest.shown.c_str());
    if (copyfile(dest, src, name) != 0) {
        rt::perror(name);
        return -1;
    }
    return 0;
}

// The destination of the one source: onto a drive or into a directory
// under the source's own name, onto an existing file, or a new file.
Dest onedest(const std::string& target, std::string_view src) {
    if (isdrivealone(target) || (!isfile(target) && isdir(target)))
        return intodir(target, src);
    return named(target);
}

} // namespace

int cp(int argc, char** argv) {
    std::string_view name = argv[0];
    if (argc < 3) {
        writebytes(2, "cp : usage cp file1 [file2 . . fileN] target\r\n");
        return -1;
    }
    std::string target = targetof(argv[argc - 1]);
    if (argc == 3)
        return copyone(onedest(target, argv[1]), argv[1], name);
    return eachinto(argc, argv, target, "cp", [&](const Dest& dest, std::string_view src) {
        return copyone(dest, src, name);
    });
}

} // namespace shell::cmd
