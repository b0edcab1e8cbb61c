// The canonical form of a DOS path: its drive, and its parts from the
// drive's root with "." and ".." taken and each written part checked.
#include <string_view>

#include "dos/dos.h"
#include "dos/host/drives.h"
#include "dos/host/names.h"
#include "dos/host/pathparts.h"

namespace dos::host {

namespace {

constexpr std::string_view kIllegal = "[,;=";

// Text of one written component: 0, or the DOS error code for it.
int checkpart(std::string_view part, bool last, bool wild) {
    for (char c : part) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || kIllegal.find(c) != std::string_view::npos || c == ':')
            return ePathNotFound;
        if ((c == '*' || c == '?') && !(last && wild))
            return last ? eFileNotFound : ePathNotFound;
    }
    return 0;
}

// The drive a path names (its "X:" taken off the text), or the current one.
int takedrive(std::string_view& text, int& drive) {
    drive = currentdrive();
    if (text.size() < 2 || text[1] != ':')
        return 0;
    char letter = upper(text.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z' || !mounted(letter - 'A'))
        return eBadDrive;
    drive = letter - 'A';
    text.remove_prefix(2);
    return 0;
}

} // namespace

int canonical(std::string_view text, bool wild, DosPath& out) {
    ensuredrives();
    text = text.substr(0, text.find('\0'));
    if (text.empty())
        return eFileNotFound;
    if (text.size() > kMaxPathText)
        return ePathNotFound;
    out = {};
    if (int e = takedrive(text, out.drive))
        return e;
    bool absolute = !text.empty() && issep(text.front());
    out.trailing = !text.empty() && issep(text.back());
    if (!absolute)
        out.parts = drivecwd(out.drive);
    out.step = text.empty();
    return eachpart(text, [&](std::string_view part, bool last) {
        out.step = alldots(part);
        if (out.step) {
            for (std::size_t up = 1; up < part.size() && !out.parts.empty(); ++up)
                out.parts.pop_back();
            return 0;
        }
        if (last && part.back() == ':' && devicename(part))
            part.remove_suffix(1);
        if (int e = checkpart(part, last, wild))
            return e;
        out.parts.emplace_back(part);
        return 0;
    });
}

} // namespace dos::host
