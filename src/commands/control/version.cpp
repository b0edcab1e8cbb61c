#include "core/builtins.h"
#include "core/util.h"

namespace shell::cmd {

namespace {
constexpr std::string_view kVersion = "SHELL VERSION 2.9";
}

int version(int, char**) {
    writes(2, kVersion);
    writes(2, "\r\n");
    return 0;
}

} // namespace shell::cmd
