// DOS programs found but not run, and the report of a command no program
// ran for.
#include "core/dosprogram.h"

#include <string_view>

#include "base/words.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr std::string_view kNeedsDosbox = ": DOS program, needs dosbox (apt-get install dosbox)";
constexpr std::string_view kDosboxFailed = ": DOSBox could not run it";

} // namespace

bool foundnotrun(int doserror) {
    return doserror == dos::eNoDosbox || doserror == dos::eDosbox;
}

void reportnoprogram(const std::string& cmd) {
    int error = dos::lasterror();
    if (!foundnotrun(error)) {
        rt::perror(cmd);
        return;
    }
    std::string line(nthword(cmd, 0).text);
    line += error == dos::eNoDosbox ? kNeedsDosbox : kDosboxFailed;
    rt::eprintf("%s\n", line.c_str());
}

} // namespace shell
