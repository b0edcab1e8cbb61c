// The free-space line du prints and a long listing of ls ends with.
#pragma once

#include <string>

namespace shell {

// "F out of T bytes available on X:" and CR LF for a drive (0 = current,
// 1 = A), from the host filesystem's byte counts; empty when DOS rejects
// the drive.
std::string freespace(int drive);

} // namespace shell
