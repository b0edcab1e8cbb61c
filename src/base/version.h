// The version text: the version builtin, --version and the prompt's $v show it.
#pragma once

#include <string_view>

namespace shell {

inline constexpr std::string_view kVersion = "SHELL VERSION 2.9";

} // namespace shell
