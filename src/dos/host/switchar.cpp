// The switch character (3700h, 3701h): what DOS programs take to start an
// option.
#include "dos/dos.h"

namespace dos {
namespace {

int switchar = '/';

} // namespace

int getswitchar() {
    return switchar;
}

void setswitchar(int c) {
    switchar = c & 0xFF;
}

} // namespace dos
