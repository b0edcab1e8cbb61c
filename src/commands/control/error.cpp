// error: shows the last return code and passes it on, so status keeps it.
#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "core/execute.h"
#include "runtime/runtime.h"

namespace shell::cmd {

int error(int, char**) {
    int code = laststatus();
    CommandOutput out("error");
    out.puttext(rt::format("return code of last command %d\n", code));
    return out.end(code);
}

} // namespace shell::cmd
