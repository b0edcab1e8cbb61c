// The builtin table: every command the shell runs inside its own process,
// sorted byte-wise by name for findbuiltin's binary search.
#include <algorithm>
#include <array>

#include "core/builtins.h"
#include "core/execute.h"

namespace shell {

namespace {

constexpr std::array kTable{
    // The drive commands a: to z: and the file and directory commands take
    // their places here, in name order, as they arrive.
    BuiltinEntry{"alias", cmd::alias},
    BuiltinEntry{"cat", cmd::cat},
    BuiltinEntry{"cls", cmd::cls},
    BuiltinEntry{"commands", cmd::commands},
    BuiltinEntry{"dump", cmd::dump},
    BuiltinEntry{"echo", cmd::echo},
    BuiltinEntry{"error", cmd::error},
    BuiltinEntry{"exit", cmd::exit},
    BuiltinEntry{"fgrep", cmd::fgrep},
    BuiltinEntry{"hd", cmd::dump},
    BuiltinEntry{"history", cmd::history},
    BuiltinEntry{"mon", cmd::mon},
    BuiltinEntry{"more", cmd::more},
    BuiltinEntry{"read", cmd::read},
    BuiltinEntry{"set", cmd::set},
    BuiltinEntry{"sh", cmd::sh},
    BuiltinEntry{"switchar", cmd::switchar},
    BuiltinEntry{"tee", cmd::tee},
    BuiltinEntry{"unalias", cmd::unalias},
    BuiltinEntry{"version", cmd::version},
    BuiltinEntry{"y", cmd::y},
};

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
