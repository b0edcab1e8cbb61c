// 36h: the host filesystem's real free and total space, told in a cluster
// geometry whose counts fit the 16-bit registers DOS returns them in, and
// as the byte counts themselves.
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "dos/dos.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"

namespace dos::host {

namespace {

constexpr std::uint64_t kMaxCount = 0xFFFF;
constexpr std::uint64_t kSector = 512;
constexpr std::uint64_t kMaxSectors = 0x8000; // per cluster, and bytes per sector

DiskSpace geometry(std::uint64_t total, std::uint64_t free) {
    std::uint64_t cluster = kSector;
    while (total / cluster > kMaxCount && cluster < kMaxSectors * kMaxSectors)
        cluster *= 2;
    std::uint64_t sectors = std::min(cluster / kSector, kMaxSectors);
    DiskSpace d;
    d.sectorspercluster = static_cast<unsigned>(sectors);
    d.bytespersector = static_cast<unsigned>(cluster / sectors);
    d.totalclusters = static_cast<unsigned>(std::min(total / cluster, kMaxCount));
    d.freeclusters = static_cast<unsigned>(std::min(free / cluster, kMaxCount));
    return d;
}

} // namespace

} // namespace dos::host

namespace dos {

int diskbytes(int drive, DiskBytes& out) {
    int d = drive == 0 ? host::currentdrive() : drive - 1;
    if (!host::mounted(d))
        return host::fail(eBadDrive);
    struct statvfs vfs;
    if (::statvfs(host::driveroot(d).c_str(), &vfs) != 0)
        return host::failerrno(errno);
    std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    out.total = unit * vfs.f_blocks;
    out.free = unit * vfs.f_bavail;
    return 0;
}

int diskfree(int drive, DiskSpace& out) {
    DiskBytes bytes;
    if (diskbytes(drive, bytes) != 0)
        return -1;
    out = host::geometry(bytes.total, bytes.free);
    return 0;
}

} // namespace dos
