// The builtin table: every command the shell runs inside its own process,
// sorted byte-wise by name for findbuiltin's binary search.
#include <algorithm>
#include <array>

#include "commands/builtins.h"

namespace shell::cmd {

namespace {

// One row a line, so that rows added apart merge apart.
// clang-format off
constexpr std::array kTable{
    BuiltinEntry{"a:", drive},
    BuiltinEntry{"alias", alias},
    BuiltinEntry{"b:", drive},
    BuiltinEntry{"c:", drive},
    BuiltinEntry{"cat", cat},
    BuiltinEntry{"cd", cd},
    BuiltinEntry{"chdir", cd},
    BuiltinEntry{"chmod", chmod},
    BuiltinEntry{"cls", cls},
    BuiltinEntry{"commands", commands},
    BuiltinEntry{"copy", cp},
    BuiltinEntry{"cp", cp},
    BuiltinEntry{"d:", drive},
    BuiltinEntry{"del", rm},
    BuiltinEntry{"dir", ls},
    BuiltinEntry{"dirs", dirs},
    BuiltinEntry{"du", du},
    BuiltinEntry{"dump", dump},
    BuiltinEntry{"e:", drive},
    BuiltinEntry{"echo", echo},
    BuiltinEntry{"era", rm},
    BuiltinEntry{"erase", rm},
    BuiltinEntry{"error", error},
    BuiltinEntry{"exit", exit},
    BuiltinEntry{"f:", drive},
    BuiltinEntry{"fgrep", fgrep},
    BuiltinEntry{"g:", drive},
    BuiltinEntry{"h:", drive},
    BuiltinEntry{"hd", dump},
    BuiltinEntry{"history", history},
    BuiltinEntry{"i:", drive},
    BuiltinEntry{"j:", drive},
    BuiltinEntry{"k:", drive},
    BuiltinEntry{"l:", drive},
    BuiltinEntry{"ls", ls},
    BuiltinEntry{"m:", drive},
    BuiltinEntry{"md", md},
    BuiltinEntry{"mkdir", md},
    BuiltinEntry{"mon", mon},
    BuiltinEntry{"more", more},
    BuiltinEntry{"mv", mv},
    BuiltinEntry{"n:", drive},
    BuiltinEntry{"o:", drive},
    BuiltinEntry{"p:", drive},
    BuiltinEntry{"popd", popd},
    BuiltinEntry{"pushd", pushd},
    BuiltinEntry{"pwd", pwd},
    BuiltinEntry{"q:", drive},
    BuiltinEntry{"r:", drive},
    BuiltinEntry{"rd", rd},
    BuiltinEntry{"read", read},
    BuiltinEntry{"rm", rm},
    BuiltinEntry{"rmdir", rd},
    BuiltinEntry{"s:", drive},
    BuiltinEntry{"set", set},
    BuiltinEntry{"sh", sh},
    BuiltinEntry{"switchar", switchar},
    BuiltinEntry{"t:", drive},
    BuiltinEntry{"tee", tee},
    BuiltinEntry{"touch", touch},
    BuiltinEntry{"u:", drive},
    BuiltinEntry{"unalias", unalias},
    BuiltinEntry{"v:", drive},
    BuiltinEntry{"version", version},
    BuiltinEntry{"w:", drive},
    BuiltinEntry{"x:", drive},
    BuiltinEntry{"y", y},
    BuiltinEntry{"y:", drive},
    BuiltinEntry{"z:", drive},
};
// clang-format on

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const BuiltinEntry& a, const BuiltinEntry& b) {
                                 // Checked while compiling, so a row put in the wrong place stops
                                 // the build instead of making a binary search miss names. The
                                 // order is that of the bytes, not of a dictionary: ':' comes
                                 // before every letter, so "c:" stands before "cat" and "d:"
                                 // before "del", and a name that begins another comes first, as
                                 // "y" before "y:". Two equal neighbours also pass this test, so
                                 // it does not tell of a name entered twice.
                                 return a.name < b.name;
                             }),
              "findbuiltin needs the table in byte order");

} // namespace

// Gives a read-only view of the rows, not a copy. The table has static storage, so the view may be
// kept for as long as the program runs. A new builtin needs its handler declared in builtins.h and
// a row at its sorted place; a second name for a command is just another row with the same
// handler, as "copy" and "cp" have.
std::span<const BuiltinEntry> table() {
    // The array's length is deduced from its rows and passes into the span, so no count has to be
    // kept in step.
    return kTable;
}

} // namespace shell::cmd
