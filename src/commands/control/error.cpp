// error: shows the last return code and passes it on, so status keeps it.
#include "commands/builtins.h"
#include "core/execute.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int error(int, char**) {
    int code = laststatus();
    rt::printf("return code of last command %d\n", code);
    return code;
}

} // namespace shell::cmd
