// commands: the builtin names in table order, four 16-character fields a row.
#include "base/output.h"
#include "commands/builtins.h"
#include "core/execute.h"

namespace shell::cmd {

namespace {
constexpr std::size_t kField = 16;
constexpr int kPerRow = 4;
} // namespace

int commands(int, char**) {
    int column = 1;
    std::string field;
    for (const BuiltinEntry& entry : builtins()) {
        field.assign(entry.name);
        if (field.size() < kField)
            field.append(kField - field.size(), ' ');
        writebytes(1, field);
        if (column == kPerRow) {
            column = 1;
            newline();
        } else {
            ++column;
        }
    }
    newline();
    return 0;
}

} // namespace shell::cmd
