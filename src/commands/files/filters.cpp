// The text filters' checks on their inputs.
#include "commands/files/filters.h"

#include <algorithm>

#include "base/messages.h"
#include "base/output.h"

namespace shell {

void Outputs::add(int handle) {
    dos::FileId id;
    // A handle that yields no id adds nothing and reports nothing, so the list may stay empty.
    if (dos::handleid(handle, id) == 0)
        files_.push_back(id);
}

void Outputs::addfile(std::string_view path) {
    dos::FileId id;
    // A path that names nothing yet is skipped, as with the new file tee is about to create.
    if (dos::fileid(path, id) == 0)
        files_.push_back(id);
}

bool Outputs::holds(int handle) const {
    dos::FileId id;
    // With nothing recorded the input's id is not even looked up, and an input without an id never
    // matches.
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

bool copyinput(std::string_view command, rt::Stream* in, rt::Stream* out, std::string_view name,
               bool& whole) {
    // Returns before the read check, leaving whole as it was and printing nothing here.
    if (rt::fcopy(in, out) != 0)
        return false;
    if (rt::ferror(in)) {
        readerror(command, name);
        whole = false;
    }
    // True even after a failed read, so only whole tells the caller of it.
    return true;
}

} // namespace shell
