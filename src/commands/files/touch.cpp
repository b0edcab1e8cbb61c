// touch: the date and time of existing files set to now; never creates.
#include <cstdint>

#include "base/handle.h"
#include "commands/builtins.h"
#include "dos/dos.h"

namespace shell::cmd {

namespace {

// 0 when the file was stamped.
int stamp(const char* file) {
    Handle h(dos::open(file, dos::rdonly));
    if (!h.ok())
        return -1;
    dos::Date d = dos::getdate();
    dos::Time t = dos::gettime();
    std::uint16_t date = dos::packdate(d.year, d.month, d.day);
    std::uint16_t time = dos::packtime(t.hour, t.minute, t.second);
    int result = dos::setftime(h.get(), date, time);
    if (h.close() != 0)
        result = -1;
    return result;
}

} // namespace

int touch(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (stamp(argv[i]) != 0)
            status = -1;
    return status;
}

} // namespace shell::cmd
