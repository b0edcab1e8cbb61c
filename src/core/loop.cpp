// Start-up, the command loops and the line reader, and the sh and exit
// builtins. Loops nest (the start-up script, every sh and every script run
// as a command); each keeps its own history ring, and ending one, by end of
// input or by exit, puts the enclosing loop's state back in force.
#include "core/loop.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "commands/files/path.h"
#include "core/builtins.h"
#include "core/runline.h"
#include "core/util.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "expand/history.h"
#include "expand/prompt.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

bool verboseflag = false;
bool interactiveflag = false;
int savedswitch = '/';
HistoryRing* ring = nullptr;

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
            writes(1, kUsage);
        else if (arg == "--version")
            writes(1, std::string(kVersion) + "\n");
        else
            continue;
        return true;
    }
    return false;
}

// What an exhausted heap does inside a loop: the report xmalloc gives, then
// the exit command's switch character.
void outofmemory() {
    dos::seterror(dos::eNoMemory);
    rt::perror("malloc");
    dos::setswitchar(savedswitch);
}

// The enclosing loop's ring, back in force however this loop ends.
class Nesting {
  public:
    explicit Nesting(HistoryRing& mine) : outer_(ring) { ring = &mine; }
    ~Nesting() { ring = outer_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    HistoryRing* outer_;
};

void runlines(HistoryRing& hist) {
    std::string line;
    for (;;) {
        delpipes();
        hist.index = hist.size ? hist.count % hist.size : 0;
        for (;;) {
            if (interactiveflag)
                showprompt(hist);
            if (!readln(0, line))
                return;
            if (line.empty())
                continue;
            if (runline(line) != -1)
                break;
        }
        ++hist.count;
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
    commandloop();
    dos::close(0);
    restorestd(saved);
}

// The option letters of start-up and of sh (which knows no S): S runs the
// start-up script at once, V sets the verbose flag, others are reported.
void options(std::string_view arg, bool startup) {
    for (char c : arg.substr(1)) {
        char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == 'V')
            verboseflag = true;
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
            options(arg, true);
            continue;
        }
        putenv(std::to_string(position++) + "=" + std::string(arg));
    }
}

// sh's interrupt while it takes its arguments.
struct ShInterrupted {};
void shintr(int) {
    rt::signal(rt::intrignore());
    throw ShInterrupted{};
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
        dos::seterror(dos::eNoMemory);
        rt::perror("malloc");
        rt::exit(255);
    }
    savedswitch = dos::getswitchar();
    dos::setswitchar('-');
    commandloop();
    dos::setswitchar(savedswitch);
    rt::exit(0);
}

void commandloop() {
    interactiveflag = isconsole(0);
    HistoryRing hist;
    if (interactiveflag) {
        hist.haslines = true;
        hist.lines.assign(hist.size, std::nullopt);
    }
    Nesting nesting(hist);
    PipeNesting pipes;
    try {
        runlines(hist);
    } catch (const LoopExit&) {
    } catch (const std::bad_alloc&) {
        outofmemory();
    }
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
            return false;
        if (line.find('\r', old) != std::string::npos)
            line.erase(std::remove(line.begin() + static_cast<long>(old), line.end(), '\r'),
                       line.end());
        if (line.empty() || line.back() != '\n')
            continue;
        line.pop_back();
        if (trailingbackslashes(line, start) % 2 == 0)
            return true;
        line.pop_back();
        if (interactiveflag)
            writes(2, "> ");
        start = line.size();
    }
}

void performexit() {
    dos::setswitchar(savedswitch);
    throw LoopExit{};
}

bool verbose() {
    return verboseflag;
}
void setverbose(bool on) {
    verboseflag = on;
}
bool interactive() {
    return interactiveflag;
}
int savedswitchar() {
    return savedswitch;
}
HistoryRing* currenthistory() {
    return ring;
}

} // namespace shell

namespace shell::cmd {

int sh(int argc, char** argv) {
    bool wasverbose = verboseflag;
    rt::IntrHandler before = rt::signal(rt::intrignore());
    try {
        rt::signal(shintr);
        int position = 1;
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            if (arg.starts_with('-')) {
                options(arg, false);
                continue;
            }
            std::string text = std::to_string(position++) + "=";
            strappend(text, arg);
            putenv(text);
        }
    } catch (const ShInterrupted&) {
        rt::eprintf("interrupted\n");
        rt::signal(before);
        return 1;
    }
    // Ignore before the nested loop starts, so that a Ctrl-C can no longer
    // reach shintr once the arguments are done.
    rt::signal(rt::intrignore());
    bool wasinteractive = interactiveflag;
    commandloop();
    interactiveflag = wasinteractive;
    verboseflag = wasverbose;
    return 0;
}

int exit(int, char**) {
    performexit();
}

} // namespace shell::cmd
