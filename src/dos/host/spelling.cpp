// A path spelled for the other side: a host path in DOS form (the PATH
// given to the shell), a DOS path in host form (the PATH handed to
// children), and a word as a host program must be given it.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/pathparts.h"

namespace dos::host {

namespace {

bool hasdrive(std::string_view word) {
    return word.size() >= 2 && word[1] == ':';
}

// A relative word that names an entry, spelled part by part with the host
// names from the current directory on; empty where only an absolute path
// says the same (a ".." above the drive's root, which DOS keeps there).
std::string relativespelling(std::string_view word) {
    int current = currentdrive();
    const std::string& root = driveroot(current);
    std::vector<std::string> names = drivecwd(current);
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
            spelled = findcomponent(joinall(root, names, names.size()), part);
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
    ensuredrives();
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
    std::string dir = driveroot(d);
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
