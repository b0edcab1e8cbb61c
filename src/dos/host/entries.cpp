// What the copy and move routines ask of a file beyond DOS's own calls: its
// host name, and a rename that replaces in one step.
#include <sys/stat.h>

#include <cerrno>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"

namespace dos::host {

namespace {

Want wanted(Match match) {
    return match == Match::dos ? Want::create : Want::exact;
}

} // namespace

} // namespace dos::host

namespace dos {

int longname(std::string_view path, std::string& out) {
    out.clear();
    host::Resolved r;
    if (host::resolve(path, host::Want::existing, r) != 0)
        return -1;
    out = r.name;
    return 0;
}

int replace(std::string_view from, std::string_view to, Match match) {
    breakcheck();
    host::Resolved src, dst;
    if (host::renameends(from, to, host::wanted(match), src, dst) != 0)
        return -1;
    if (src.device != host::Device::none || dst.device != host::Device::none || src.name.empty())
        return host::fail(eAccessDenied);
    struct stat ss, ds;
    if (::lstat(src.host.c_str(), &ss) != 0)
        return host::failerrno(errno);
    if (S_ISDIR(ss.st_mode))
        return host::fail(eAccessDenied);
    if (dst.exists) {
        // What DOS would refuse to delete stays, and nothing replaces itself.
        int attr = host::hostattr(dst.host);
        if (::lstat(dst.host.c_str(), &ds) != 0)
            return host::failerrno(errno);
        if (attr < 0 || (attr & (aReadOnly | aDirectory)) || S_ISDIR(ds.st_mode) ||
            (ss.st_dev == ds.st_dev && ss.st_ino == ds.st_ino))
            return host::fail(eAccessDenied);
    }
    return host::renamehost(src, dst);
}

} // namespace dos
