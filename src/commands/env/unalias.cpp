// unalias: removes an alias, as set removes a variable.
#include <string>

#include "commands/builtins.h"
#include "commands/env/setwith.h"
#include "expand/alias.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int unalias(int argc, char** argv) {
    if (argc != 2) {
        rt::eprintf("unalias : usage unalias name\n");
        return -1;
    }
    // An argument with '=' is handed on as typed, so "unalias ll=ls" defines.
    std::string text = aliaskey(argv[1]);
    if (text.find('=') == std::string::npos)
        text += '=';
    return setwith(argc, argv, text);
}

} // namespace shell::cmd
