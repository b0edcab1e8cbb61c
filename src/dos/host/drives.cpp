// Drives are host directories, each with its own current directory kept
// as host names below its root: the mount table DOSDRIVES describes, the
// current drive, and which drive holds a host path.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"
#include "dos/host/pathparts.h"

namespace dos::host {

namespace {

constexpr int kDriveC = 2;

struct Drive {
    bool mounted = false;
    std::string root;
    std::vector<std::string> cwd;
};

std::array<Drive, kDrives> drives;
int current = kDriveC;
bool started = false;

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

} // namespace

// ---- the mount table ------------------------------------------------------------

void ensuredrives() {
    if (!started)
        startdrives();
}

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
    ensuredrives();
    return drive >= 0 && drive < kDrives && drives[drive].mounted;
}

const std::string& driveroot(int drive) {
    ensuredrives();
    return drives[drive].root;
}

int currentdrive() {
    ensuredrives();
    return current;
}

void setcurrentdrive(int drive) {
    if (mounted(drive))
        current = drive;
}

const std::vector<std::string>& drivecwd(int drive) {
    ensuredrives();
    return drives[drive].cwd;
}

void setdrivecwd(int drive, std::vector<std::string> parts) {
    ensuredrives();
    drives[drive].cwd = std::move(parts);
}

std::string hostcwd() {
    ensuredrives();
    return joinall(drives[current].root, drives[current].cwd, drives[current].cwd.size());
}

// ---- host paths below the roots -------------------------------------------------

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

int driveholding(std::string_view path) {
    int best = -1;
    for (int d = 0; d < kDrives; ++d)
        if (drives[d].mounted && below(drives[d].root, path) &&
            (best < 0 || drives[d].root.size() > drives[best].root.size()))
            best = d;
    return best;
}

std::string_view belowroot(int drive, std::string_view path) {
    return drives[drive].root == "/" ? path : path.substr(drives[drive].root.size());
}

int drivefor(std::string_view path, std::vector<std::string>& rest) {
    int d = driveholding(path);
    if (d >= 0)
        rest = splithost(belowroot(d, path));
    return d;
}

} // namespace dos::host
