// The text filters' checks on their inputs.
#include "commands/files/filters.h"

#include <algorithm>

#include "base/messages.h"
#include "base/output.h"

namespace shell {

void Outputs::add(int handle) {
    dos::FileId id;
    if (dos::handleid(handle, id) == 0)
        files_.push_back(id);
}

void Outputs::addfile(std::string_view path) {
    dos::FileId id;
    if (dos::fileid(path, id) == 0)
        files_.push_back(id);
}

bool Outputs::holds(int handle) const {
    dos::FileId id;
    return !files_.empty() && dos::handleid(handle, id) == 0 &&
           std::find(files_.begin(), files_.end(), id) != files_.end();
}

bool Outputs::refuse(std::string_view command, int handle, std::string_view input) const {
    if (!holds(handle))
        return false;
    errorline({command, " : ", input, " is the output file"});
    return true;
}

void readerror(std::string_view command, std::string_view input) {
    errorline({command, " : ", msg::kErrorReading, input});
}

} // namespace shell
