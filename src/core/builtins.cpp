// The builtin table: every command the shell runs inside its own process,
// sorted byte-wise by name for findbuiltin's binary search.
#include <algorithm>
#include <array>

#include "core/builtins.h"
#include "core/execute.h"

namespace shell {

namespace {

// One row a line, so that rows added apart merge apart.
// clang-format off
constexpr std::array kTable{
    // The drive commands a: to z: and the file and directory commands take
    // their places here, in name order, as they arrive.
    BuiltinEntry{"alias", cmd::alias},
    BuiltinEntry{"chmod", cmd::chmod},
    BuiltinEntry{"cls", cmd::cls},
    BuiltinEntry{"commands", cmd::commands},
    BuiltinEntry{"copy", cmd::cp},
    BuiltinEntry{"cp", cmd::cp},
    BuiltinEntry{"del", cmd::rm},
    BuiltinEntry{"echo", cmd::echo},
    BuiltinEntry{"era", cmd::rm},
    BuiltinEntry{"erase", cmd::rm},
    BuiltinEntry{"error", cmd::error},
    BuiltinEntry{"exit", cmd::exit},
    BuiltinEntry{"history", cmd::history},
    BuiltinEntry{"mon", cmd::mon},
    BuiltinEntry{"mv", cmd::mv},
    BuiltinEntry{"read", cmd::read},
    BuiltinEntry{"rm", cmd::rm},
    BuiltinEntry{"set", cmd::set},
    BuiltinEntry{"sh", cmd::sh},
    BuiltinEntry{"switchar", cmd::switchar},
    BuiltinEntry{"touch", cmd::touch},
    BuiltinEntry{"unalias", cmd::unalias},
    BuiltinEntry{"version", cmd::version},
};
// clang-format on

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const BuiltinEntry& a, const BuiltinEntry& b) {
                                 return a.name < b.name;
                             }),
              "findbuiltin needs the table in byte order");

} // namespace

std::span<const BuiltinEntry> builtins() {
    return kTable;
}

} // namespace shell
