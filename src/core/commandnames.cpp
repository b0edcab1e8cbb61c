// The console completes a command's first word; the names only the shell
// knows (its builtins and aliases) and the search path come from here.
#include "core/commandnames.h"

#include "core/execute.h"
#include "core/program.h"
#include "dos/dos.h"
#include "expand/alias.h"

namespace shell {

namespace {

class ShellCommands final : public dos::CommandNames {
  public:
    std::vector<std::string> own() const override {
        std::vector<std::string> names = aliasnames();
        for (const BuiltinEntry& b : builtins())
            names.emplace_back(b.name);
        return names;
    }
    std::vector<std::string> searchpath() const override { return pathelements(); }
};

} // namespace

void offercommands() {
    static const ShellCommands names;
    dos::setcommandnames(&names);
}

} // namespace shell
