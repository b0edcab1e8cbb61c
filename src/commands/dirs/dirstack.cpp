#include "commands/dirs/dirstack.h"

namespace shell::cmd {

std::vector<std::string>& dirstack() {
    static std::vector<std::string> stack;
    return stack;
}

} // namespace shell::cmd
