// Direct output to a handle, past the runtime's streams.
#include "base/output.h"

#include <cstdarg>
#include <string>

#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

bool isconsole(int handle) {
    int info = dos::devinfo(handle);
    // The sign is tested first: a negative result such as -1 has its high bits set and could pass
    // the bit tests as a device.
    return info >= 0 && (info & dos::diDevice) && (info & (dos::diConsoleIn | dos::diConsoleOut));
}

void writebytes(int handle, std::string_view text) {
    dos::write(handle, text.data(), text.size());
}

void errorline(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts)
        line.append(part);
    // The line is joined beforehand so that message and line end leave in a single write.
    writebytes(2, line.append("\r\n"));
}

void newline() {
    writebytes(1, "\r\n");
}

void rawputc(int c) {
    if (c == '\n')
        writebytes(1, "\r");
    char byte = static_cast<char>(c);
    // The explicit length of 1 lets a NUL byte go out like any other.
    writebytes(1, std::string_view(&byte, 1));
}

void rawprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is complete before its first byte is written; "a\n" then takes three writes: a, CR,
    // LF.
    std::string text = rt::vformat(format, args);
    va_end(args);
    for (char c : text)
        rawputc(static_cast<unsigned char>(c));
}

} // namespace shell
