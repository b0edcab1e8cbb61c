// alias: lists the aliases, or defines one as set defines a variable, under
// the alias's environment name.
#include <string>

#include "commands/builtins.h"
#include "commands/env/setwith.h"
#include "expand/alias.h"
#include "expand/env.h"

namespace shell::cmd {

int alias(int argc, char** argv) {
    if (argc < 2) {
        CommandOutput out("alias");
        envlist(true, out);
        return out.end();
    }
    std::string text = aliaskey(argv[1]);
    return setwith(argc, argv, text);
}

} // namespace shell::cmd
