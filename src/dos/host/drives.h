// Drives, their current directories and DOS path canonicalisation, as the
// file-system parts of the host layer share them. Each section names the
// file that defines what it declares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

constexpr int kDrives = 26;
// Longest path text accepted: the host's own limit.
constexpr std::size_t kMaxPathText = 4096;

struct DosPath {
    int drive = 0;                  // 0 = A
    std::vector<std::string> parts; // from the drive's root: the current
                                    // directory's host names, then the
                                    // components as written
    bool trailing = false;          // the text ended in a separator
    bool step = false; // the path ends at a directory reached by ".", ".." or a drive alone
};

// ---- canonical.cpp: the canonical form of a DOS path ----------------------------

// The one canonicaliser of DOS paths: drive (error 15 when unmounted),
// '/' and '\', "." and ".." (one level per dot after the first, staying at
// the root), a device's trailing colon, illegal characters (3). With wild,
// '*' and '?' may stand in the last part. 0 or the DOS error code.
int canonical(std::string_view text, bool wild, DosPath& out);

// ---- drives.cpp: the drive table and host paths ---------------------------------

bool mounted(int drive);
const std::string& driveroot(int drive); // host path, no trailing '/' except for "/"
int currentdrive();
void setcurrentdrive(int drive);
const std::vector<std::string>& drivecwd(int drive); // host names below the root
void setdrivecwd(int drive, std::vector<std::string> parts);

std::string hostjoin(std::string_view dir, std::string_view name);
// Whether a host path is a directory, a link to one included.
bool isdirpath(const std::string& hostpath);

// ---- resolve.cpp: components looked up on the host ------------------------------

// The host name of a written component in a host directory: the exact
// host name, then the name cache's forms (a DOS name in upper case first).
// Empty when there is none.
std::string findcomponent(const std::string& hostdir, std::string_view written);

// The host name of the scratch file a path names ("shtmp1" to "shtmp16",
// "here"), or empty when it names none.
std::string scratchname(const DosPath& p);

// Walks the first n parts as directories from the drive's root.
struct Walk {
    std::string host;               // host path reached
    std::vector<std::string> names; // host names of the parts
};
int walkdirs(const DosPath& p, std::size_t n, Walk& out); // 0 or 3

} // namespace dos::host
