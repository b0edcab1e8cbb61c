// The text rules as the streams apply them a block at a time: how many bytes
// pass through unchanged, and a block read translated into the bytes
// written for it. Nothing outside src/runtime/ includes this header but its
// unit test and the benchmark that measures cat's floor.
#pragma once

#include <cstddef>

namespace rt {

constexpr char kCtrlZ = 0x1A;

// Text is scanned this many bytes at a time.
constexpr std::size_t kChunk = 16;

// How many of the n bytes at p pass through unchanged: up to the first NUL,
// CR or Ctrl-Z, or LF when lf is set.
std::size_t plainrun(const char* p, std::size_t n, bool lf);

// Translates the n bytes read at p into the bytes written for them at out:
// NUL and CR dropped, LF as CR LF, nothing from a Ctrl-Z on. out has room
// for 2n + kChunk bytes (a whole chunk is stored at a time, also past where
// the text ends). Returns how many bytes of out hold text; ended tells a
// Ctrl-Z.
std::size_t translatetext(const char* p, std::size_t n, char* out, bool& ended);

// The two ways translatetext has, for the test that holds them to the same
// bytes: a chunk at a time, and, where the machine can shuffle bytes
// (spreads() tells), with every lone LF given its CR at once.
std::size_t translate(const char* p, std::size_t n, char* out, bool& ended);
bool spreads();
std::size_t translatespread(const char* p, std::size_t n, char* out, bool& ended);
// And where it has AVX2, long lines a wide chunk at a time (widens() tells).
bool widens();
std::size_t translatewide(const char* p, std::size_t n, char* out, bool& ended);

} // namespace rt
