// Delete, rename, directories, current directory and drive, with the DOS
// rules kept by the layer itself: we may run as root, and root would be
// allowed what DOS refuses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/names.h"

namespace dos::host {

namespace {

constexpr int kLastDrive = 26; // what 0Eh reports as the number of letters

bool sameobject(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string drivecwdpath(int drive) {
    std::string path = driveroot(drive);
    for (const std::string& name : drivecwd(drive))
        path = hostjoin(path, name);
    return path;
}

bool someonescwd(const std::string& hostpath) {
    for (int d = 0; d < kDrives; ++d)
        if (mounted(d) && sameobject(drivecwdpath(d), hostpath))
            return true;
    return false;
}

// A directory operand: missing or not a directory is "path not found".
int resolvedir(std::string_view path, Resolved& r) {
    if (resolve(path, Want::existing, r) != 0)
        return fail(lasterror() == eFileNotFound ? ePathNotFound : lasterror());
    if (r.device != Device::none || !isdirpath(r.host))
        return fail(ePathNotFound);
    return 0;
}

// The last component of a path as written, for a rename that changes only
// the spelling of a name.
std::string writtenname(std::string_view path) {
    DosPath p;
    if (canonical(path, false, p) != 0 || p.parts.empty())
        return {};
    return p.parts.back();
}

// "NEWD\" names the directory to be made, as "NEWD" does (rmdir and chdir
// take it through resolve, which finds the existing directory).
std::string_view newdirpath(std::string_view path) {
    std::size_t end = path.find_last_not_of("/\\");
    if (end == std::string_view::npos || path[end] == ':')
        return path; // a root: "\", "C:\"
    return path.substr(0, end + 1);
}

int drivearg(int drive) {
    int d = drive == 0 ? currentdrive() : drive - 1;
    return mounted(d) ? d : -1;
}

} // namespace

int renameends(std::string_view from, std::string_view to, Want want, Resolved& src,
               Resolved& dst) {
    if (resolve(from, Want::existing, src) != 0)
        return -1;
    DosPath target;
    if (int e = canonical(to, false, target))
        return fail(e);
    if (target.drive != src.drive)
        return fail(eNotSameDevice);
    return resolve(to, want, dst);
}

int renamehost(const Resolved& src, const Resolved& dst) {
    expect(src.parent, src.name);
    expect(dst.parent, dst.name);
    if (std::rename(src.host.c_str(), dst.host.c_str()) != 0)
        return failerrno(errno);
    touched(src.parent);
    if (dst.parent != src.parent)
        touched(dst.parent);
    return 0;
}

} // namespace dos::host

namespace dos {

// DOS notices Ctrl-C at these calls; remove does not check, because the
// clean-up after a command (here document, pipe files) runs it.
int remove(std::string_view path) {
    host::Resolved r;
    if (host::resolve(path, host::Want::existing, r) != 0)
        return -1;
    if (r.device != host::Device::none || host::isdirpath(r.host))
        return host::fail(eAccessDenied);
    int attr = host::hostattr(r.host);
    if (attr >= 0 && (attr & aReadOnly))
        return host::fail(eAccessDenied);
    host::expect(r.parent, r.name);
    if (::unlink(r.host.c_str()) != 0)
        return host::failerrno(errno);
    host::touched(r.parent);
    return 0;
}

int rename(std::string_view from, std::string_view to) {
    breakcheck();
    host::Resolved src, dst;
    if (host::renameends(from, to, host::Want::create, src, dst) != 0)
        return -1;
    if (src.device != host::Device::none || dst.device != host::Device::none || src.name.empty() ||
        (dst.scratch && host::isdirpath(src.host)))
        return host::fail(eAccessDenied);
    if (dst.exists) {
        // Only a new spelling of the same name may replace itself.
        std::string written = host::writtenname(to);
        if (!host::sameobject(src.host, dst.host) || written == dst.name ||
            dst.parent != src.parent)
            return host::fail(eAccessDenied);
        dst.host = host::hostjoin(dst.parent, written);
        dst.name = written;
    }
    return host::renamehost(src, dst);
}

int mkdir(std::string_view path) {
    breakcheck();
    host::Resolved r;
    if (host::resolve(host::newdirpath(path), host::Want::create, r) != 0)
        return -1;
    // The scratch names are files: a directory there would outlive the shell.
    if (r.device != host::Device::none || r.exists || r.scratch)
        return host::fail(eAccessDenied);
    if (::mkdir(r.host.c_str(), 0777) != 0)
        return host::failerrno(errno);
    host::touched(r.parent);
    return 0;
}

int rmdir(std::string_view path) {
    breakcheck();
    host::Resolved r;
    if (host::resolvedir(path, r) != 0)
        return -1;
    if (r.name.empty())
        return host::fail(eAccessDenied); // a drive's root
    if (host::someonescwd(r.host))
        return host::fail(eCurrentDir);
    host::expect(r.parent, r.name);
    if (::rmdir(r.host.c_str()) != 0)
        return host::failerrno(errno);
    host::touched(r.parent);
    return 0;
}

int chdir(std::string_view path) {
    breakcheck();
    host::Resolved r;
    if (host::resolvedir(path, r) != 0)
        return -1;
    host::DosPath p;
    host::Walk w;
    if (int e = host::canonical(path, false, p))
        return host::fail(e);
    if (int e = host::walkdirs(p, p.parts.size(), w))
        return host::fail(e);
    // A directory the user may not search would hold the shell where no
    // name can be reached.
    if (::faccessat(AT_FDCWD, w.host.c_str(), X_OK, AT_EACCESS) != 0)
        return host::failerrno(errno);
    host::setdrivecwd(p.drive, std::move(w.names));
    return 0;
}

int getcwd(int drive, std::string& out) {
    out.clear();
    int d = host::drivearg(drive);
    if (d < 0)
        return host::fail(eBadDrive);
    std::string dir = host::driveroot(d);
    for (const std::string& name : host::drivecwd(d)) {
        std::string dos = host::dosnameof(dir, name);
        if (!out.empty())
            out += '\\';
        out += dos.empty() ? host::upper(name) : dos;
        dir = host::hostjoin(dir, name);
    }
    return 0;
}

int getdrive() {
    return host::currentdrive();
}

int setdrive(int drive) {
    host::setcurrentdrive(drive);
    return host::kLastDrive;
}

} // namespace dos
