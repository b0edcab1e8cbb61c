// printf-style formatting into a string, for output that goes out through
// the shell's own write routines rather than a runtime stream.
#pragma once

#include <cstdarg>
#include <string>

namespace shell {

// The conversions d i u o x X c s p % with flags, width, precision and the
// length modifiers hh h l ll z j t.
std::string vformat(const char* format, va_list args);
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace shell
