// The free-space line du prints and a long listing of ls ends with, and
// the drive letters they and the drive commands read.
#pragma once

#include <string>

namespace shell {

// "F out of T bytes available on X:" and CR LF for a drive (0 = current,
// 1 = A), from the host filesystem's byte counts; empty when DOS rejects
// the drive.
std::string freespace(int drive);

// What drivenumber gives for a character that is no drive letter.
constexpr int kNoDrive = -1;

// The number of a drive letter of either case: 1 for A to 26 for Z;
// kNoDrive for any other character.
int drivenumber(char letter);

} // namespace shell
