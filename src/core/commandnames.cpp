// The console completes a command's first word; the names only the shell
// knows (its builtins and aliases) and the search path come from here.
#include "core/commandnames.h"

#include "base/words.h"
#include "core/execute.h"
#include "core/program.h"
#include "dos/dos.h"
#include "expand/alias.h"

namespace shell {

namespace {

bool beginswith(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerchar(name[i]) != lowerchar(prefix[i]))
            return false;
    }
    return true;
}

class ShellCommands final : public dos::CommandNames {
  public:
    std::vector<std::string> own(std::string_view prefix) const override {
        std::vector<std::string> names;
        for (const BuiltinEntry& b : builtins()) {
            if (beginswith(b.name, prefix))
                names.emplace_back(b.name);
        }
        for (std::string& a : aliasnames()) {
            if (beginswith(a, prefix))
                names.push_back(std::move(a));
        }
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
