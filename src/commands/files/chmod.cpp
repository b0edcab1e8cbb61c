// chmod: shows and changes the DOS attribute bits of files. Option words
// add to a set mask and a clear mask that every later file receives.
#include <string_view>

#include "base/doserror.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

struct Masks {
    unsigned set = 0;
    unsigned clear = 0xFFFF;
};

// One letter after '+' (on) or '-' (off). r is the inverse of h (readable
// means visible), w the inverse of read-only.
bool apply(char letter, bool on, Masks& m) {
    unsigned bit = 0;
    switch (letter | 0x20) {
    case 'a':
        bit = dos::aArchive;
        break;
    case 'h':
        bit = dos::aHidden;
        break;
    case 's':
        bit = dos::aSystem;
        break;
    case 'r':
        bit = dos::aHidden;
        on = !on;
        break;
    case 'w':
        bit = dos::aReadOnly;
        on = !on;
        break;
    default:
        return false;
    }
    if (on)
        m.set |= bit;
    else
        m.clear &= ~bit;
    return true;
}

// The current and the new attributes of one file; -1 when DOS refused.
int change(const char* file, const Masks& m) {
    auto refused = [] {
        doserror("chmod", dos::lasterror());
        return -1;
    };
    int attr = dos::getattr(file);
    if (attr < 0)
        return refused();
    rt::eprintf("current attribute for %s = %x\n", file, static_cast<unsigned>(attr));
    if (dos::setattr(file, (static_cast<unsigned>(attr) | m.set) & m.clear) != 0)
        return refused();
    attr = dos::getattr(file);
    if (attr < 0)
        return refused();
    rt::eprintf("new attribute for %s = %x\n", file, static_cast<unsigned>(attr));
    return 0;
}

} // namespace

int chmod(int argc, char** argv) {
    if (argc < 2) {
        rt::eprintf("Usage : chmod +|-[ahrsw] file [file ...]\n");
        return -1;
    }
    Masks masks;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word.empty() || (word[0] != '+' && word[0] != '-')) {
            if (change(argv[i], masks) != 0)
                status = -1;
            continue;
        }
        for (char letter : word.substr(1)) {
            if (!apply(letter, word[0] == '+', masks)) {
                writebytes(2, "invalid attribute\r\n");
                return -1;
            }
        }
    }
    return status;
}

} // namespace shell::cmd
