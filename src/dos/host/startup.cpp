// The program's start and end: what start-up brings up, in order, and what
// the end puts back.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos {
namespace {

// Programs the layer starts see only the descriptors DOS gives them.
void hideinherited() {
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

} // namespace

namespace host {

void startwarning(std::string_view name, std::string_view what) {
    std::string line(name);
    line.append(" : ").append(what).append("\r\n");
    (void)!::write(STDERR_FILENO, line.data(), line.size());
}

} // namespace host

void startup() {
    hideinherited();
    host::startbreak();
    host::startdrives();
    host::startconsole();
    host::starthandles();
    host::startscratch();
    host::takeenvironment();
    setswitchar('/');
}

void terminate(int code) {
    host::hostmodes();
    host::endscratch();
    std::exit(code & 0xFF);
}

} // namespace dos
