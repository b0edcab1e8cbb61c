// Direct output: unbuffered writes to a handle, with or without CR LF line
// ends, and whether a handle is the console.
#pragma once

#include <initializer_list>
#include <string_view>

namespace shell {

// One unbuffered write of the bytes as they are to a handle.
void writebytes(int handle, std::string_view text);
// The parts one after another and CR LF, in one write to handle 2: a
// message of the shell's own.
void errorline(std::initializer_list<std::string_view> parts);
// CR LF to handle 1.
void newline();
// One character to handle 1, a CR before each LF, one write each.
void rawputc(int c);
// Formatted, every character through rawputc.
void rawprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether a handle is the console: a device with its console-input or
// console-output bit (DOS 4400h).
bool isconsole(int handle);

} // namespace shell
