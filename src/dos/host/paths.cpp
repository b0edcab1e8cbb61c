// Drives are host directories, each with its own current directory kept
// as host names below its root; a DOS path is resolved against them one
// component at a time and never through the process's working directory.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"

namespace dos::host {

namespace {

constexpr int kDriveC = 2;
constexpr std::string_view kIllegal = "[,;=";
constexpr std::array<std::string_view, 3> kScratchNames = {"shtmp1", "shtmp2", "here"};

struct Drive {
    bool mounted = false;
    std::string root;
    std::vector<std::string> cwd;
};

std::array<Drive, kDrives> drives;
int current = kDriveC;
bool started = false;

void ensure() {
    if (!started)
        startdrives();
}

bool issep(char c) {
    return c == '/' || c == '\\';
}

// Calls f(part, last) for each part of a DOS path's text between its
// separators, the empty ones skipped; a nonzero result of f ends the walk
// and is returned.
template <class F>
int eachpart(std::string_view text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && !issep(text[j]))
            ++j;
        std::string_view part = text.substr(i, j - i);
        bool last = j >= text.size();
        i = j + 1;
        if (part.empty())
            continue;
        if (int r = f(part, last))
            return r;
    }
    return 0;
}

std::vector<std::string> splithost(std::string_view path) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string_view::npos)
            j = path.size();
        if (j > i)
            out.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string joinall(std::string root, const std::vector<std::string>& names, std::size_t n) {
    for (std::size_t i = 0; i < n && i < names.size(); ++i)
        root = hostjoin(root, names[i]);
    return root;
}

// The mount root as the host spells it, so the longest-match rule sees the
// same text getcwd(3) gives.
std::string cleanroot(std::string_view path) {
    std::string p(path);
    std::unique_ptr<char, decltype(&std::free)> real(realpath(p.c_str(), nullptr), &std::free);
    if (real)
        return real.get();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// Whether a host path lies below a root (or is it).
bool below(const std::string& root, std::string_view path) {
    if (root == "/")
        return !path.empty() && path.front() == '/';
    return path.substr(0, root.size()) == root &&
           (path.size() == root.size() || path[root.size()] == '/');
}

// The drive whose root holds a host path (the longest root wins), or -1.
int driveholding(std::string_view path) {
    int best = -1;
    for (int d = 0; d < kDrives; ++d)
        if (drives[d].mounted && below(drives[d].root, path) &&
            (best < 0 || drives[d].root.size() > drives[best].root.size()))
            best = d;
    return best;
}

// What of a host path lies below the root of the drive holding it.
std::string_view belowroot(int drive, std::string_view path) {
    return drives[drive].root == "/" ? path : path.substr(drives[drive].root.size());
}

// The drive holding a host path and the names below its root.
int drivefor(std::string_view path, std::vector<std::string>& rest) {
    int d = driveholding(path);
    if (d >= 0)
        rest = splithost(belowroot(d, path));
    return d;
}

bool exists(const std::string& hostpath) {
    struct stat st;
    return lstat(hostpath.c_str(), &st) == 0;
}

// What the entry "/:X" or "/:-" asks of the host root's own drive.
struct RootChoice {
    bool off = false;
    int letter = -1; // -1: the last free one
};

// The message for an entry: the entry in double quotes, then what is wrong.
std::string entrymessage(std::string_view entry, std::string_view what) {
    std::string message(1, '"');
    message.append(entry).append("\" ").append(what);
    return message;
}

// One entry of the mount text: empty, or the message naming what is wrong.
std::string parseentry(std::string_view entry, RootChoice& root) {
    char letter = entry.size() > 1 ? upper(entry.substr(0, 1))[0] : 0;
    if (entry.size() == 3 && entry.substr(0, 2) == "/:") {
        char choice = upper(entry.substr(2))[0];
        if (choice == '-' || (choice >= 'A' && choice <= 'Z')) {
            root.off = choice == '-';
            root.letter = root.off ? -1 : choice - 'A';
            return {};
        }
    }
    if (entry.size() < 3 || entry[1] != ':' || letter < 'A' || letter > 'Z')
        return entrymessage(entry, "is not a drive mapping");
    std::string dir = cleanroot(entry.substr(2));
    if (!isdirpath(dir))
        return entrymessage(entry, "names no directory");
    drives[letter - 'A'] = {true, dir, {}};
    return {};
}

// Unless a drive shows the host root already, it gets one of its own, so
// every host path (and the host's PATH) has a DOS name.
void mountroot(const RootChoice& root) {
    if (root.off)
        return;
    for (const Drive& d : drives)
        if (d.mounted && d.root == "/")
            return;
    int letter = root.letter;
    for (int d = kDrives - 1; letter < 0 && d >= 0; --d)
        if (!drives[d].mounted)
            letter = d;
    if (letter >= 0)
        drives[letter] = {true, "/", {}};
}

// C: is the host's root unless the text moves it. Each wrong entry is left
// out and named in problems.
void parsedrives(std::string_view mounts, std::vector<std::string>& problems) {
    drives = {};
    drives[kDriveC] = {true, "/", {}};
    RootChoice root;
    std::size_t i = 0;
    while (i <= mounts.size()) {
        std::size_t j = std::min(mounts.find(';', i), mounts.size());
        std::string_view entry = mounts.substr(i, j - i);
        if (!entry.empty()) {
            std::string problem = parseentry(entry, root);
            if (!problem.empty())
                problems.push_back(std::move(problem));
        }
        i = j + 1;
    }
    mountroot(root);
}

// The drive holding the host's current directory, at the rest of that
// path; C: at its root when no drive holds it.
void choosecurrent() {
    current = kDriveC;
    // The physical path, as the roots are: $PWD may spell it through links.
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    std::vector<std::string> rest;
    int d = cwd ? drivefor(cwd.get(), rest) : -1;
    if (d >= 0) {
        current = d;
        drives[d].cwd = std::move(rest);
    }
}

void mount(std::string_view mounts, std::vector<std::string>& problems) {
    parsedrives(mounts, problems);
    choosecurrent();
    started = true;
}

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

bool alldots(std::string_view part) {
    return part.find_first_not_of('.') == std::string_view::npos;
}

// Characters that need no checking in a name: letters, digits, dots.
constexpr std::string_view kPlainChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.";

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
    std::string name = scratchform(p.parts[1]);
    for (std::string_view s : kScratchNames)
        if (name == s)
            return true;
    return false;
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
        out.name = p.parts.back();
        expect(w.host, out.name);
    }
    out.host = hostjoin(w.host, out.name);
    if (p.trailing && !isdirpath(out.host))
        return fail(ePathNotFound);
    return 0;
}

// The drive a path names (its "X:" taken off the text), or the current one.
int takedrive(std::string_view& text, int& drive) {
    drive = current;
    if (text.size() < 2 || text[1] != ':')
        return 0;
    char letter = upper(text.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z' || !drives[letter - 'A'].mounted)
        return eBadDrive;
    drive = letter - 'A';
    text.remove_prefix(2);
    return 0;
}

} // namespace

std::string scratchname(const DosPath& p) {
    return scratchpath(p) ? scratchform(p.parts[1]) : std::string();
}

// ---- canonical form ----------------------------------------------------------------

int canonical(std::string_view text, bool wild, DosPath& out) {
    ensure();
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
        out.parts = drives[out.drive].cwd;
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

// ---- drives --------------------------------------------------------------------------

void startdrives() {
    const char* mounts = std::getenv("DOSDRIVES");
    std::vector<std::string> problems;
    mount(mounts ? mounts : "", problems);
    for (const std::string& problem : problems)
        startwarning("DOSDRIVES", problem);
}

void mountdrives(std::string_view mounts) {
    forgetdirs();
    std::vector<std::string> problems;
    mount(mounts, problems);
}

bool mounted(int drive) {
    ensure();
    return drive >= 0 && drive < kDrives && drives[drive].mounted;
}

const std::string& driveroot(int drive) {
    ensure();
    return drives[drive].root;
}

int currentdrive() {
    ensure();
    return current;
}

void setcurrentdrive(int drive) {
    if (mounted(drive))
        current = drive;
}

const std::vector<std::string>& drivecwd(int drive) {
    ensure();
    return drives[drive].cwd;
}

void setdrivecwd(int drive, std::vector<std::string> parts) {
    ensure();
    drives[drive].cwd = std::move(parts);
}

std::string hostcwd() {
    ensure();
    return joinall(drives[current].root, drives[current].cwd, drives[current].cwd.size());
}

// ---- components ----------------------------------------------------------------------

std::string hostjoin(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

bool isdirpath(const std::string& hostpath) {
    struct stat st;
    return stat(hostpath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string findcomponent(const std::string& hostdir, std::string_view written) {
    if (exists(hostjoin(hostdir, written)))
        return std::string(written);
    return lookupname(hostdir, written);
}

int walkdirs(const DosPath& p, std::size_t n, Walk& out) {
    out.host = driveroot(p.drive);
    out.names.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // A directory by the name as written is what findcomponent would
        // find: one look at the host instead of two.
        std::string next = hostjoin(out.host, p.parts[i]);
        if (isdirpath(next)) {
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

// ---- resolve -----------------------------------------------------------------------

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

// ---- host paths in DOS form and back ------------------------------------------------

namespace {

bool hasdrive(std::string_view word) {
    return word.size() >= 2 && word[1] == ':';
}

// A relative word that names an entry, spelled part by part with the host
// names from the current directory on; empty where only an absolute path
// says the same (a ".." above the drive's root, which DOS keeps there).
std::string relativespelling(std::string_view word) {
    const Drive& d = drives[current];
    std::vector<std::string> names = d.cwd;
    std::string out;
    constexpr int kUnspelled = 1; // a part above the root, or missing
    int r = eachpart(word, [&](std::string_view part, bool) {
        std::string spelled = ".";
        if (alldots(part) && part.size() > 1) {
            spelled.clear();
            for (std::size_t up = 1; up < part.size(); ++up) {
                if (names.empty())
                    return kUnspelled;
                names.pop_back();
                spelled += spelled.empty() ? ".." : "/..";
            }
        } else if (!alldots(part)) {
            spelled = findcomponent(joinall(d.root, names, names.size()), part);
            if (spelled.empty())
                return kUnspelled;
            names.push_back(spelled);
        }
        out += out.empty() ? spelled : "/" + spelled;
        return 0;
    });
    if (r != 0)
        return {};
    if (!word.empty() && issep(word.back()))
        out += '/';
    return out;
}

// An absolute host path with its "." and ".." taken as the host takes them:
// ".." is the parent of the directory the part before it really is (a
// link's target), or of that part as written when it does not exist.
// Without dots the path stays as written, links and all.
std::string hostdots(const std::string& abs) {
    if (abs.find("/.") == std::string::npos)
        return abs; // no name of dots
    std::vector<std::string> names = splithost(abs);
    if (std::none_of(names.begin(), names.end(),
                     [](const std::string& n) { return n == "." || n == ".."; }))
        return abs;
    std::string path = "/";
    for (const std::string& name : names) {
        if (name == ".")
            continue;
        if (name != "..") {
            path = hostjoin(path, name);
            continue;
        }
        std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                         &std::free);
        if (real)
            path = real.get();
        std::size_t slash = path.rfind('/');
        path.erase(std::max<std::size_t>(slash, 1));
    }
    return path;
}

// A host path made absolute, its names of dots resolved as the host does:
// no name in it is "." or "..".
std::string hostabsolute(std::string_view hostpath) {
    ensure();
    std::string abs(hostpath);
    if (abs.empty() || abs.front() != '/')
        abs = hostjoin(hostcwd(), abs);
    return hostdots(abs);
}

} // namespace

std::string hostspelling(std::string_view word) {
    int saved = lasterror();
    Resolved r;
    bool found = !word.empty() && resolve(word, Want::existing, r) == 0 &&
                 r.device == Device::none && r.exists;
    seterror(saved);
    if (!found)
        return std::string(word);
    std::string spelled =
        r.scratch || hasdrive(word) || issep(word.front()) ? std::string() : relativespelling(word);
    if (!spelled.empty())
        return spelled;
    spelled = r.host;
    if (issep(word.back()) && spelled.back() != '/')
        spelled += '/';
    return spelled;
}

std::size_t todospathbound(std::string_view hostpath) {
    constexpr std::size_t kDosNameMax = 12; // 8.3, the dot included
    std::string abs = hostabsolute(hostpath);
    int d = driveholding(abs);
    if (d < 0)
        return 0;
    // Counted in place: start-up takes the bound of every PATH element.
    std::size_t bound = 2; // "C:"
    std::string_view rest = belowroot(d, abs);
    for (std::size_t i = 0; i < rest.size();) {
        std::size_t j = std::min(rest.find('/', i), rest.size());
        if (j > i)
            bound += 1 + std::max(j - i, kDosNameMax);
        i = j + 1;
    }
    return bound == 2 ? bound + 1 : bound; // the root is C:\ alone
}

std::string todospath(std::string_view hostpath) {
    std::vector<std::string> names;
    int d = drivefor(hostabsolute(hostpath), names);
    if (d < 0)
        return {};
    std::string out = std::string(1, static_cast<char>('A' + d)) + ":";
    std::string dir = drives[d].root;
    for (const std::string& name : names) {
        std::string dos = dosnameof(dir, name);
        out += "\\" + (dos.empty() ? name : dos);
        dir = hostjoin(dir, name);
    }
    return names.empty() ? out + "\\" : out;
}

std::string tohostpath(std::string_view dospath) {
    DosPath p;
    if (canonical(dospath, false, p) != 0)
        return {};
    std::string host = driveroot(p.drive);
    bool found = true;
    for (const std::string& part : p.parts) {
        std::string name = found ? findcomponent(host, part) : std::string();
        found = !name.empty();
        host = hostjoin(host, found ? name : part);
    }
    return host;
}

} // namespace dos::host
