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
    BuiltinEntry{"a:", cmd::drive},
    BuiltinEntry{"alias", cmd::alias},
    BuiltinEntry{"b:", cmd::drive},
    BuiltinEntry{"c:", cmd::drive},
    BuiltinEntry{"cat", cmd::cat},
    BuiltinEntry{"cd", cmd::cd},
    BuiltinEntry{"chdir", cmd::cd},
    BuiltinEntry{"chmod", cmd::chmod},
    BuiltinEntry{"cls", cmd::cls},
    BuiltinEntry{"commands", cmd::commands},
    BuiltinEntry{"copy", cmd::cp},
    BuiltinEntry{"cp", cmd::cp},
    BuiltinEntry{"d:", cmd::drive},
    BuiltinEntry{"del", cmd::rm},
    BuiltinEntry{"dir", cmd::ls},
    BuiltinEntry{"dirs", cmd::dirs},
    BuiltinEntry{"du", cmd::du},
    BuiltinEntry{"dump", cmd::dump},
    BuiltinEntry{"e:", cmd::drive},
    BuiltinEntry{"echo", cmd::echo},
    BuiltinEntry{"era", cmd::rm},
    BuiltinEntry{"erase", cmd::rm},
    BuiltinEntry{"error", cmd::error},
    BuiltinEntry{"exit", cmd::exit},
    BuiltinEntry{"f:", cmd::drive},
    BuiltinEntry{"fgrep", cmd::fgrep},
    BuiltinEntry{"g:", cmd::drive},
    BuiltinEntry{"h:", cmd::drive},
    BuiltinEntry{"hd", cmd::dump},
    BuiltinEntry{"history", cmd::history},
    BuiltinEntry{"i:", cmd::drive},
    BuiltinEntry{"j:", cmd::drive},
    BuiltinEntry{"k:", cmd::drive},
    BuiltinEntry{"l:", cmd::drive},
    BuiltinEntry{"ls", cmd::ls},
    BuiltinEntry{"m:", cmd::drive},
    BuiltinEntry{"md", cmd::md},
    BuiltinEntry{"mkdir", cmd::md},
    BuiltinEntry{"mon", cmd::mon},
    BuiltinEntry{"more", cmd::more},
    BuiltinEntry{"mv", cmd::mv},
    BuiltinEntry{"n:", cmd::drive},
    BuiltinEntry{"o:", cmd::drive},
    BuiltinEntry{"p:", cmd::drive},
    BuiltinEntry{"popd", cmd::popd},
    BuiltinEntry{"pushd", cmd::pushd},
    BuiltinEntry{"pwd", cmd::pwd},
    BuiltinEntry{"q:", cmd::drive},
    BuiltinEntry{"r:", cmd::drive},
    BuiltinEntry{"rd", cmd::rd},
    BuiltinEntry{"read", cmd::read},
    BuiltinEntry{"rm", cmd::rm},
    BuiltinEntry{"rmdir", cmd::rd},
    BuiltinEntry{"s:", cmd::drive},
    BuiltinEntry{"set", cmd::set},
    BuiltinEntry{"sh", cmd::sh},
    BuiltinEntry{"switchar", cmd::switchar},
    BuiltinEntry{"t:", cmd::drive},
    BuiltinEntry{"tee", cmd::tee},
    BuiltinEntry{"touch", cmd::touch},
    BuiltinEntry{"u:", cmd::drive},
    BuiltinEntry{"unalias", cmd::unalias},
    BuiltinEntry{"v:", cmd::drive},
    BuiltinEntry{"version", cmd::version},
    BuiltinEntry{"w:", cmd::drive},
    BuiltinEntry{"x:", cmd::drive},
    BuiltinEntry{"y", cmd::y},
    BuiltinEntry{"y:", cmd::drive},
    BuiltinEntry{"z:", cmd::drive},
};
// clang-format on

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const BuiltinEntry& a, const BuiltinEntry& b) {
                                 // Names compare as unsigned bytes, the same order comparelower
                                 // follows, and the two must agree or the search turns the wrong
                                 // way and misses a row. A colon sorts before the letters, so "a:"
                                 // stands before "alias", and a prefix goes first, so "y" stands
                                 // before "y:". Equal neighbours pass this check, so it does not
                                 // keep names unique. Names must be in lower case too, since
                                 // findbuiltin lowers only the typed word.
                                 return a.name < b.name;
                             }),
              "findbuiltin needs the table in byte order");

} // namespace

// An index from findbuiltin is valid only in this span, and run uses it there to pick the handler.
// With the 69 rows here, "MV" probes 34 (ls), 51 (rm), 42 (o:), 38 (mon) and then 40, its own row.
// A new row shifts the indexes after it, so keep no index as a constant.
std::span<const BuiltinEntry> builtins() {
    // The span refers to the constexpr table itself, which has static storage, so it copies no
    // rows and stays valid after the return.
    return kTable;
}

} // namespace shell
