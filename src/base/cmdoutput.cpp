/*
 * Reports lost output in one line on handle 2; any handle other than 2 is named stdout.
 */
#include "base/cmdoutput.h"

#include "base/messages.h"
#include "base/output.h"

namespace shell {

int cantwrite(std::string_view command, int handle) {
    errorline({command, " : ", msg::kCantWrite, handle == 2 ? msg::kStderr : msg::kStdout});
    return -1;
}

} // namespace shell
