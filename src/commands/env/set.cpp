// set: lists, sets and deletes variables. alias and unalias are set with a
// name marked as an alias (setwith.h), so they share this algorithm.
#include <string>
#include <string_view>

#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "expand/env.h"

namespace shell::cmd {

int set(int argc, char** argv) {
    if (!envready())
        envinit();
    if (argc < 2) {
        CommandOutput out("set");
        envlist(false, out);
        return out.end();
    }
    if (argc == 2)
        return putenv(argv[1]);
    std::string_view name = argv[1], second = argv[2];
    std::string_view third = argc > 3 ? argv[3] : "";
    bool nameassigns = name.find('=') != std::string_view::npos;
    std::string text;
    if (!nameassigns && second.starts_with('=')) {
        // set NAME =value, set NAME = value
        text.append(name).append(second).append(third);
    } else if (!nameassigns && second.find('=') == std::string_view::npos) {
        // set NAME value: further words are ignored
        text.append(name).append("=").append(second);
    } else {
        writebytes(2, msg::kImproperEnvironment);
        return -1;
    }
    return putenv(text);
}

} // namespace shell::cmd
