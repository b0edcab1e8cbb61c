// commands: the builtin names in table order, four 16-character fields a row.
#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "core/execute.h"

namespace shell::cmd {

namespace {
constexpr std::size_t kField = 16;
constexpr int kPerRow = 4;
} // namespace

int commands(int, char**) {
    CommandOutput out("commands");
    int column = 1;
    std::string field;
    for (const BuiltinEntry& entry : builtins()) {
        field.assign(entry.name);
        if (field.size() < kField)
            field.append(kField - field.size(), ' ');
        out.put(field);
        if (column == kPerRow) {
            column = 1;
            out.put("\r\n");
        } else {
            ++column;
        }
    }
    out.put("\r\n");
    return out.end();
}

} // namespace shell::cmd
