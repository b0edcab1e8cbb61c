// The stack of saved directories pushd, popd and dirs share: one per shell
// run (scripts share it). An entry is the directory as DOS reports it,
// behind a backslash and without a drive, so popd goes back on whatever
// drive is current then.
#pragma once

#include <string>
#include <vector>

namespace shell::cmd {

constexpr std::size_t kStackDepth = 10;

// The entries, the newest last; room for kStackDepth is kept from the
// first push on.
std::vector<std::string>& dirstack();

} // namespace shell::cmd
