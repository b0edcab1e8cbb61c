// The one shape of cd, md and rd: a DOS path function on the operand.
#pragma once

#include <string_view>

#include "base/doserror.h"
#include "base/output.h"

namespace shell {

// The path function func (39h, 3Ah or 3Bh) on argv[1] as typed, its
// failures reported under name; without an operand the usage text alone,
// and status 0.
inline int pathcommand(int argc, char** argv, std::string_view usage, std::string_view name,
                       int func) {
    if (argc < 2) {
        writebytes(2, usage);
        return 0;
    }
    return doscall(name, argv[1], func);
}

} // namespace shell
