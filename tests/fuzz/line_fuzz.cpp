// Fuzzes the line processor. Every input line goes through runline (aliases,
// history, variables, wildcards and the splitter) with the segments recorded
// instead of run, and through history expansion against a ring of the lines
// before it, as an interactive loop would keep them. Patterns meet a small
// scratch tree mounted as drive C:.
//
// Input: the first byte picks the ring size and the search attribute; the
// rest is lines. A line "@text" is handed to putenv (variables and aliases),
// "%n" resizes the ring as "history n" does.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "core/loop.h"
#include "core/runline.h"
#include "dos/dos.h"
#include "dos/host/host.h"
#include "expand/env.h"
#include "expand/glob.h"
#include "expand/history.h"
#include "expand/varsubst.h"

namespace {

namespace fs = std::filesystem;

int status = 0;

// A segment's length decides its status, so that "&&" and "||" take both ways.
void record(std::string& segment) {
    status = segment.size() % 3 == 0 ? 1 : 0;
}
int recordedstatus() {
    return status;
}

fs::path tree;

void removetree() {
    std::error_code ignored;
    fs::remove_all(tree, ignored);
}

void maketree() {
    std::random_device random;
    tree = fs::temp_directory_path() / ("line_fuzz-" + std::to_string(random()));
    fs::create_directories(tree / "sub" / "deeper");
    std::atexit(removetree);
}

void touch(const char* path) {
    int h = dos::create(path, 0);
    if (h >= 0)
        dos::close(h);
}

// The variables and aliases every input starts with.
void freshenvironment() {
    shell::envinit();
    for (const char* text : {"`ll=ls -l", "`all=echo $X !! *.c ; pwd | more && !-1:2",
                             "`q='unclosed", "X=a b;c", "P=*.c", "Q='x", "D=sub", "PROMPT=$p$g"})
        shell::putenv(text);
}

void runlines(std::string_view text, shell::HistoryRing& ring) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line[0] == '@') {
            shell::putenv(std::string_view(line).substr(1));
            continue;
        }
        if (!line.empty() && line[0] == '%') {
            ring.resize(std::string_view(line).substr(1));
            continue;
        }
        ring.keep(line);
        if (auto h = shell::histexpand(line, ring)) {
            if (auto v = shell::varsubst(*h)) {
                ring.keep(*v);
                ring.advance();
            }
        }
        try {
            shell::runline(line);
        } catch (const shell::LoopExit&) {
            // "Command line too long!!" ends the innermost loop.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maketree();
    dos::startup();
    // The layer's clean-up on fatal signals would take the fuzzer's own
    // (its timer among them); at their default, the fuzzer installs its
    // handlers after this.
    for (int sig : {SIGALRM, SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGTERM, SIGUSR1, SIGUSR2})
        std::signal(sig, SIG_DFL);
    dos::host::mountdrives("C:" + tree.string());
    dos::setdrive(2);
    for (const char* name : {"c:/a.c", "c:/b.c", "c:/readme", "c:/Documents.txt", "c:/.hidden",
                             "c:/x$y.c", "c:/sub/x.c", "c:/sub/deeper/y.txt"})
        touch(name);
    // Messages go nowhere: the fuzzer looks for crashes, not for texts.
    int nul = dos::open("NUL", dos::rdwr);
    dos::forcedup(nul, 1);
    dos::forcedup(nul, 2);
    dos::close(nul);
    shell::setexecutor(record);
    shell::setstatusreader(recordedstatus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    freshenvironment();
    shell::setfindattr(data[0] & 0x80 ? 0x16 : 0x10);
    shell::HistoryRing ring(true);
    ring.resize(std::to_string(1 + data[0] % 12));
    runlines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), ring);
    return 0;
}
