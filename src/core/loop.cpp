// Start-up, the command loops and the line reader. Each loop runs in a
// Level of its own (core/level.h), so ending one, by end of input, by exit
// or by an interrupt, leaves the enclosing loop's state as it was.
#include "core/loop.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "base/doserror.h"
#include "base/interrupt.h"
#include "base/output.h"
#include "base/path.h"
#include "base/version.h"
#include "base/words.h"
#include "core/commandnames.h"
#include "core/execute.h"
#include "core/level.h"
#include "core/runline.h"
#include "core/stdhandles.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "expand/history.h"
#include "expand/prompt.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

int savedswitch = '/';

constexpr std::string_view kStartScript = "shell.rc";

// What `shell --help` prints. These two answers are for the host's tools
// and people at its prompt, so their lines end in a plain LF.
constexpr std::string_view kUsage =
    "usage: shell [-s] [-v] [argument ...]\n"
    "  -s        run the start-up script shell.rc (current directory, then HOME)\n"
    "  -v        echo each command to standard error before it runs\n"
    "  argument  stored as the variables 1, 2, ... in order\n"
    "  --help    show this text and exit\n"
    "  --version show the version and exit\n"
    "Commands are read from standard input: type them, or run a script with\n"
    "shell < file. Options are letters after '-', in any case, and may be combined.\n"
    "DOSDRIVES maps drive letters to host directories. See shell(1).\n";

// --help or --version anywhere among the arguments answers and ends the
// program before anything else happens; false when there is neither.
bool longoption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help")
            writebytes(1, kUsage);
        else if (arg == "--version")
            writebytes(1, std::string(kVersion) + "\n");
        else
            continue;
        return true;
    }
    return false;
}

// What an exhausted heap does inside a loop: its report, then the exit
// command's switch character.
void outofmemory() {
    heapreport();
    dos::setswitchar(savedswitch);
}

void runlines(Level& level) {
    std::string line;
    for (;;) {
        level.pipes.removeused();
        for (;;) {
            if (level.interactive)
                showprompt(level.history);
            if (!readln(0, line))
                return;
            if (line.empty())
                continue;
            if (runline(line) != -1)
                break;
        }
        level.history.advance();
    }
}

// Runs lines from handle 0 in level until end of input or the exit command.
void runloop(Level& level) {
    try {
        runlines(level);
    } catch (const LoopExit&) {
    } catch (const std::bad_alloc&) {
        outofmemory();
    }
}

void startscript() {
    std::string name(kStartScript);
    if (!isfile(name)) {
        if (auto home = getenv("HOME"))
            name = std::string(*home) + "/" + std::string(kStartScript);
    }
    if (!isfile(name))
        return;
    SavedStdHandles saved;
    if (savestd(saved) < 0)
        return; // handle 0 must not be closed when nothing was saved
    dos::close(0);
    dos::open(name, dos::rdonly); // the lowest free handle: 0
    Level& outer = Level::innermost();
    {
        Level level(isconsole(0));
        runloop(level);
        outer.verbose = level.verbose; // "echo on" in the script holds for the session
    }
    dos::close(0);
    restorestd(saved);
}

// The option letters of start-up and of sh (which knows no S): S runs the
// start-up script at once, V raises verbose, others are reported.
void options(std::string_view arg, bool startup, bool& verbose) {
    for (char c : arg.substr(1)) {
        char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == 'V')
            verbose = true;
        else if (upper == 'S' && startup)
            startscript();
        else
            rt::eprintf("unknown option %c\n", c);
    }
}

void startup(int argc, char** argv) {
    rt::signal(rt::intrignore());
    dos::close(3);
    dos::close(4);
    envinit();
    if (!isdir("/tmp") && dos::mkdir("/tmp") != 0) {
        // Another shell starting at the same moment may have made it.
        int code = dos::lasterror();
        if (!isdir("/tmp"))
            doserror("main", code);
    }
    int position = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with('-')) {
            // The letters act in turn on the shell's own flag: V before S
            // makes the start-up script verbose, the script's echo on or
            // off holds after it.
            options(arg, true, Level::innermost().verbose);
            continue;
        }
        putenv(std::to_string(position++) + "=" + std::string(arg));
    }
}

} // namespace

void start(int argc, char** argv) {
    if (longoption(argc, argv))
        rt::exit(0);
    // exit in the start-up script puts back the switch character the shell
    // found, which is read again once the options are done.
    savedswitch = dos::getswitchar();
    try {
        startup(argc, argv);
    } catch (const std::bad_alloc&) {
        // No loop to end yet: the program ends, as when savestr fails.
        heapreport();
        rt::exit(255);
    }
    savedswitch = dos::getswitchar();
    dos::setswitchar('-');
    offercommands();
    // A script fed to the shell tells its caller (make, a CI job) how it
    // ended: the last command's status as a byte. A session at the console
    // ends well whatever the user typed last.
    bool fed = !isconsole(0);
    commandloop();
    dos::setswitchar(savedswitch);
    rt::exit(fed ? static_cast<unsigned char>(laststatus()) : 0);
}

void commandloop() {
    Level level(isconsole(0));
    runloop(level);
}

int nestedloop(int argc, char** argv, int input) {
    bool verbose = Level::innermost().verbose;
    bool whole = catchinterrupt(
        [&] {
            int position = 1;
            for (int i = 1; i < argc; ++i) {
                std::string_view arg = argv[i];
                if (arg.starts_with('-')) {
                    options(arg, false, verbose);
                    continue;
                }
                std::string text = std::to_string(position++) + "=";
                if (!strappend(text, arg))
                    performexit(); // ends the loop that runs this one
                putenv(text);
            }
        },
        [] { rt::eprintf("interrupted\n"); });
    if (!whole)
        return 1;
    // Outside its commands the nested loop ignores Ctrl-C, as the top one
    // does; catchinterrupt has put back the handler of the command running sh.
    rt::signal(rt::intrignore());
    int enclosing = Level::innermost().start.input;
    Level level(isconsole(0), {input >= 0 ? input : enclosing, false});
    level.verbose = verbose;
    setlaststatus(0);
    runloop(level);
    return laststatus();
}

int readch(int handle) {
    for (;;) {
        unsigned char byte = 0;
        if (dos::read(handle, &byte, 1) != 1)
            return -1;
        if (byte != '\r')
            return byte;
    }
}

// A line is read in pieces of this many bytes at most.
constexpr std::size_t kReadPiece = 256;

// Backslashes at the end of line from start on.
std::size_t trailingbackslashes(const std::string& line, std::size_t start) {
    std::size_t k = 0;
    while (line.size() - k > start && line[line.size() - k - 1] == '\\')
        ++k;
    return k;
}

namespace {

// What is left at end of input without a line end: a line of its own, as
// editors that write no final line end leave it, unless nothing was read
// but blanks and the Ctrl-Z that DOS editors end text with. At the console
// a line is ended by Enter, never by the end of input.
bool unfinished(int handle, const std::string& line) {
    return line.find_first_not_of(" \t\x1a") != std::string::npos && !isconsole(handle);
}

} // namespace

// A backslash takes the byte after it as it stands, carriage returns left
// out: an odd run of them before the line end joins the next line.
bool readln(int handle, std::string& line) {
    line.clear();
    std::size_t start = 0; // where the physical line being read begins
    for (;;) {
        std::size_t old = line.size();
        line.resize(old + kReadPiece);
        long got = dos::readto(handle, line.data() + old, kReadPiece, '\n');
        line.resize(old + static_cast<std::size_t>(std::max(got, 0L)));
        if (got <= 0)
            return unfinished(handle, line);
        if (line.find('\r', old) != std::string::npos)
            line.erase(std::remove(line.begin() + static_cast<long>(old), line.end(), '\r'),
                       line.end());
        if (line.empty() || line.back() != '\n')
            continue;
        line.pop_back();
        if (trailingbackslashes(line, start) % 2 == 0)
            return true;
        line.pop_back();
        if (interactive())
            writebytes(2, "> ");
        start = line.size();
    }
}

void performexit() {
    dos::setswitchar(savedswitch);
    throw LoopExit{};
}

int savedswitchar() {
    return savedswitch;
}

} // namespace shell
