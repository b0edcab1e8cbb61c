// mv: a new name, a move onto an existing file, or into a directory; on
// one drive by a rename, across drives by a copy and deleting the source.
#include <string>
#include <string_view>

#include "base/output.h"
#include "base/path.h"
#include "commands/builtins.h"
#include "commands/files/copymove.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kName = "mv"; // as its reports name it

void moving(std::string_view how, std::string_view src, std::string_view dest) {
    rt::eprintf("%.*smoving %.*s to %.*s\n", static_cast<int>(how.size()), how.data(),
                static_cast<int>(src.size()), src.data(), static_cast<int>(dest.size()),
                dest.data());
}

// After a copy the source goes, but only while its name still names the
// file that was copied: another file that took the name stays.
int dropsource(std::string_view src, const dos::FileId& copied) {
    dos::FileId now;
    if (dos::fileid(src, now) != 0 || now != copied) {
        rt::eprintf("mv : %.*s changed while it was copied, not deleted\n",
                    static_cast<int>(src.size()), src.data());
        return -1;
    }
    if (dos::remove(src) != 0) {
        rt::perror(kName);
        return -1;
    }
    return 0;
}

// movefile, then what is left of a move: nothing after a rename, the
// source after a copy.
int move(const Dest& dest, std::string_view src, std::string_view name, bool report) {
    dos::FileId copied;
    switch (movefile(dest, src, name, copied)) {
    case Moved::renamed:
        return 0;
    case Moved::copied:
        return dropsource(src, copied);
    case Moved::no:
        break;
    }
    if (report)
        rt::perror(kName);
    return -1;
}

// A device is no file to take away: it would become an ordinary file
// named after it.
bool device(std::string_view src) {
    if (!isdevice(src))
        return false;
    rt::eprintf("mv : %.*s is a device, not moved\n", static_cast<int>(src.size()), src.data());
    return true;
}

std::string dirtext(std::string_view path) {
    return dirpart(path).value_or(".");
}

// One source onto an existing ordinary file.
int ontofile(const std::string& target, std::string_view src, std::string_view name, bool verbose) {
    if (dirtext(target) != dirtext(src)) {
        moving(verbose ? "interdirectory file to file: " : "", src, target);
        return move(named(target), src, name, false);
    }
    moving(verbose ? "intradirectory delete then rename : " : "", src, target);
    if (samefile(named(target), src, name))
        return -1;
    // The target goes only as the source takes its place.
    if (dos::replace(src, target) != 0) {
        rt::perror(kName);
        return -1;
    }
    return 0;
}

// A new name: one rename, or a copy where the name lies on another host
// file system within the drive; across drives it is refused.
int tonewname(std::string_view typed, std::string_view src, std::string_view name) {
    moving("", src, typed);
    if (dos::rename(src, typed) == 0)
        return 0;
    bool onedrive = drivepart(src).value_or("") == drivepart(typed).value_or("");
    if (dos::lasterror() == dos::eNotSameDevice && onedrive && isfile(src))
        return move(named(typed), src, name, true);
    rt::perror(kName);
    return -1;
}

int onesource(const std::string& target, std::string_view typed, std::string_view src,
              std::string_view name, bool verbose) {
    if (device(src))
        return -1;
    if (isfile(target))
        return ontofile(target, src, name, verbose);
    if (!isdir(target))
        return tonewname(typed, src, name);
    Dest dest = intodir(target, src);
    moving(verbose ? "interdirectory copy same name : " : "", src, dest.shown);
    return move(dest, src, name, true);
}

} // namespace

int mv(int argc, char** argv) {
    std::string_view name = argv[0];
    if (argc < 3) {
        writebytes(2, "mv : usage mv [-v] file1 [file2 . . fileN] target\r\n");
        return -1;
    }
    std::string_view typed = argv[argc - 1];
    std::string target = targetof(typed);
    std::string_view first = argv[1];
    bool verbose = first == "-v" || first == "-V";
    if (verbose) {
        ++argv;
        --argc;
    }
    if (argc == 3)
        return onesource(target, typed, argv[1], name, verbose);
    return eachinto(argc, argv, target, kName, [&](const Dest& dest, std::string_view src) {
        if (device(src))
            return -1;
        moving("", src, dest.shown);
        return move(dest, src, name, true);
    });
}

} // namespace shell::cmd
