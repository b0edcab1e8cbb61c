// A DOS path resolved to a host path: its canonical form walked one
// component at a time from the drive's root, never through the process's
// working directory; devices and the scratch names are found on the way.
#include <sys/stat.h>

#include <algorithm>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"
#include "dos/host/pathparts.h"

namespace dos::host {

namespace {

// The pipe files "shtmp1" to "shtmp16" (the two of a line, and two more for
// each loop nested in a pipe stage) and the here document.
constexpr std::string_view kPipePrefix = "shtmp";

bool isscratch(std::string_view name) {
    if (name == "here")
        return true;
    if (!name.starts_with(kPipePrefix))
        return false;
    std::string_view digits = name.substr(kPipePrefix.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0')
        return false;
    unsigned n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    return n <= kPipeFiles;
}

bool exists(const std::string& hostpath) {
    struct stat st;
    return lstat(hostpath.c_str(), &st) == 0;
}

// A part as the scratch names compare it: DOS ignores a trailing dot.
std::string scratchform(std::string_view part) {
    std::string name = lower(part);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

// Before start-up there is no scratch directory, and the names are plain.
bool scratchpath(const DosPath& p) {
    if (!scratchon() || p.parts.size() != 2 || p.trailing || p.step ||
        scratchform(p.parts[0]) != "tmp")
        return false;
    return isscratch(scratchform(p.parts[1]));
}

// A device named without a directory part needs no walk: the current
// directory is not checked again (every command opens CON this way).
int resolvedevice(const DosPath& p, bool bare, Resolved& out) {
    Walk w;
    if (bare)
        w.host = joinall(driveroot(p.drive), p.parts, p.parts.size() - 1);
    else if (walkdirs(p, p.parts.size() - 1, w) != 0)
        return fail(ePathNotFound);
    std::string name = upper(p.parts.back().substr(0, p.parts.back().find_first_of(".:")));
    out.device = name == "CON" ? Device::con : Device::nul;
    out.parent = w.host;
    out.name = name;
    out.exists = true;
    return 0;
}

// Without a private directory the names are refused rather than taken
// from the host's shared /tmp.
int resolvescratch(const DosPath& p, Resolved& out) {
    if (scratchdir().empty())
        return fail(ePathNotFound);
    out.scratch = true;
    out.parent = scratchdir();
    out.name = scratchform(p.parts[1]);
    out.host = hostjoin(out.parent, out.name);
    out.exists = exists(out.host);
    return 0;
}

// The path names a directory already reached: "SUB\.", "..", "A:".
int resolvestep(const DosPath& p, Resolved& out) {
    Walk w;
    if (walkdirs(p, p.parts.size(), w) != 0)
        return fail(ePathNotFound);
    out.host = w.host;
    out.parent = joinall(driveroot(p.drive), w.names, w.names.size() - (w.names.empty() ? 0 : 1));
    out.name = w.names.empty() ? std::string() : w.names.back();
    out.exists = true;
    return 0;
}

// The last part of a path looked up in its directory, or taken as written
// for a new object.
int resolvename(const DosPath& p, Want want, Resolved& out) {
    Walk w;
    if (walkdirs(p, p.parts.size() - 1, w) != 0)
        return fail(ePathNotFound);
    out.parent = w.host;
    const std::string& last = p.parts.back();
    if (want == Want::exact)
        out.name = exists(hostjoin(w.host, last)) ? last : std::string();
    else
        out.name = findcomponent(w.host, last);
    out.exists = !out.name.empty();
    if (!out.exists) {
        if (want == Want::existing || p.trailing)
            return fail(p.trailing ? ePathNotFound : eFileNotFound);
        // DOS makes no name holding a quote; an existing host name holding
        // one is still found above, and one carried over (exact) is kept.
        if (want == Want::create && last.find('"') != std::string::npos)
            return fail(ePathNotFound);
        out.name = p.parts.back();
        expect(w.host, out.name);
    }
    out.host = hostjoin(w.host, out.name);
    if (p.trailing && !isdirpath(out.host))
        return fail(ePathNotFound);
    return 0;
}

} // namespace

std::string scratchname(const DosPath& p) {
    return scratchpath(p) ? scratchform(p.parts[1]) : std::string();
}

// ---- components -----------------------------------------------------------------

// A word in DOS's own upper case that is a DOS name (as a search returns
// names, so as wildcards give them) names the entry DOS calls so, before a
// host name spelled that way: with abc.txt and ABC.TXT side by side, ABC.TXT
// is abc.txt's DOS name and the other one is shown by its key.
bool dosspelled(std::string_view written) {
    return hasdosform(written) && std::none_of(written.begin(), written.end(),
                                               [](char c) { return c >= 'a' && c <= 'z'; });
}

// A directory that may be searched but not read still finds a name written
// as it stands.
std::string findcomponent(const std::string& hostdir, std::string_view written) {
    bool dos = dosspelled(written);
    if (dos) {
        if (std::string found = lookupname(hostdir, written); !found.empty())
            return found;
    }
    if (exists(hostjoin(hostdir, written)))
        return std::string(written);
    return dos ? std::string() : lookupname(hostdir, written);
}

int walkdirs(const DosPath& p, std::size_t n, Walk& out) {
    out.host = driveroot(p.drive);
    out.names.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // A directory by the name as written is what findcomponent would
        // find: one look at the host instead of two.
        std::string next = hostjoin(out.host, p.parts[i]);
        if (!dosspelled(p.parts[i]) && isdirpath(next)) {
            out.host = std::move(next);
            out.names.push_back(p.parts[i]);
            continue;
        }
        std::string name = findcomponent(out.host, p.parts[i]);
        if (name.empty())
            return ePathNotFound;
        next = hostjoin(out.host, name);
        if (!isdirpath(next))
            return ePathNotFound;
        out.host = std::move(next);
        out.names.push_back(std::move(name));
    }
    return 0;
}

// ---- resolve --------------------------------------------------------------------

// Characters that need no checking in a name: letters, digits, dots.
constexpr std::string_view kPlainChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.";

// Every device name has three letters; an extension of letters and digits
// may follow.
Device devicealone(std::string_view path) {
    std::string_view name = path;
    if (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    if (name.size() < 3 || (name.size() > 3 && name[3] != '.'))
        return Device::none;
    for (char c : name.substr(std::min<std::size_t>(name.size(), 4)))
        if (c == '.' || kPlainChars.find(c) == std::string_view::npos)
            return Device::none;
    const char base[] = {upperchar(name[0]), upperchar(name[1]), upperchar(name[2])};
    std::string_view b(base, sizeof base);
    if (b == "CON")
        return Device::con;
    return b == "NUL" || b == "AUX" || b == "PRN" ? Device::nul : Device::none;
}

int resolve(std::string_view path, Want want, Resolved& out) {
    out = {};
    // A device named alone, as every command opens CON: no path to take
    // apart. A host name (Want::exact) is never a device.
    Device d = want == Want::exact ? Device::none : devicealone(path);
    if (d != Device::none) {
        out.device = d;
        out.drive = currentdrive();
        out.name = upper(path.substr(0, 3));
        out.exists = true;
        return 0;
    }
    DosPath p;
    if (int e = canonical(path, false, p))
        return fail(e);
    out.drive = p.drive;
    bool written = !p.step && !p.parts.empty();
    if (written && !p.trailing && want != Want::exact && devicename(p.parts.back()))
        return resolvedevice(p, path.find_first_of("/\\") == std::string_view::npos, out);
    if (scratchpath(p))
        return resolvescratch(p, out);
    if (p.step || p.parts.empty())
        return resolvestep(p, out);
    return resolvename(p, want, out);
}

} // namespace dos::host
