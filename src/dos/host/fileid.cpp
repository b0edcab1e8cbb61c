// The host identity of a path's object: what a directory walk compares to
// notice that a link has led it back into a directory it is already in, and
// what a copy compares to tell a file from itself.
#include <sys/stat.h>

#include <cerrno>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace dos {

int fileid(std::string_view path, FileId& out, Match match) {
    out = {};
    host::Resolved r;
    host::Want want = match == Match::dos ? host::Want::existing : host::Want::exact;
    if (host::resolve(path, want, r) != 0)
        return -1;
    if (!r.exists || r.device != host::Device::none)
        return host::fail(eFileNotFound);
    struct stat st;
    if (::stat(r.host.c_str(), &st) != 0)
        return host::failerrno(errno);
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    return 0;
}

} // namespace dos
