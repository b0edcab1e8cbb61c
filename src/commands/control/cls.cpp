// cls: the ANSI erase-display sequence; the console driver clears the screen.
#include "commands/builtins.h"
#include "dos/dos.h"

namespace shell::cmd {

namespace {
constexpr std::string_view kErase = "\x1b[2J";
}

int cls(int, char**) {
    // Only a write that transferred nothing fails; an error result does not.
    return dos::write(2, kErase.data(), kErase.size()) == 0 ? -1 : 0;
}

} // namespace shell::cmd
