// Program loading: the file-name parser for FCBs, EXEC of host executables
// (ELF files and "#!" scripts; DOS programs go to dosbox.cpp) and the
// child's return code.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "dos/host/dosbox.h"
#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos {
namespace {

// ---- 29h: parse a file name into an FCB -----------------------------------------

constexpr std::size_t kFcbName = 8;
constexpr std::size_t kFcbExt = 3;

bool isblank(char c) {
    return c == ' ' || c == '\t';
}

// Characters that end a file name in an FCB parse.
bool isterminator(char c) {
    return static_cast<unsigned char>(c) <= ' ' ||
           std::string_view("\"/\\[]:|<>+=;,.").find(c) != std::string_view::npos;
}

bool validdrive(int drive) {
    int saved = lasterror();
    std::string cwd;
    bool ok = getcwd(drive, cwd) == 0;
    seterror(saved);
    return ok;
}

// Fills one field (name or extension) from text at pos; '*' fills the rest
// with '?'. False when the text gave no character for it.
bool parsefield(std::string_view text, std::size_t& pos, std::uint8_t* field, std::size_t width,
                bool& wild) {
    std::size_t start = pos;
    std::size_t n = 0;
    for (; pos < text.size() && !isterminator(text[pos]); ++pos) {
        char c = text[pos];
        if (c == '*') {
            wild = true;
            for (; n < width; ++n)
                field[n] = '?';
        } else if (n < width) {
            wild |= c == '?';
            field[n++] = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (pos == start)
        return false;
    for (; n < width; ++n)
        field[n] = ' ';
    return true;
}

// ---- EXEC ---------------------------------------------------------------------------

int childreturn = 0;

// Whether path ends in ext (given in lower case), in any case.
bool hasext(std::string_view path, std::string_view ext) {
    if (path.size() <= ext.size())
        return false;
    std::string_view tail = path.substr(path.size() - ext.size());
    return std::equal(tail.begin(), tail.end(), ext.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool hasprogramext(std::string_view path) {
    return hasext(path, ".com") || hasext(path, ".exe");
}

enum class Kind { host, dos, batch };

// The formatted part of an MZ header: signature, the last page's bytes,
// pages, relocations, header paragraphs, ...
constexpr std::size_t kMzHeader = 28;

// Whether an MZ header can be loaded from: all of it there, a page or more,
// and its own size within the file. Anything less gives DOSBox a program
// that never ends.
bool mzloadable(std::string_view header, off_t filesize) {
    if (header.size() < kMzHeader)
        return false;
    auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(header[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(header[at + 1])) << 8;
    };
    unsigned pages = word(4), paragraphs = word(8);
    return pages > 0 && static_cast<off_t>(paragraphs) * 16 <= filesize;
}

// 0 when the file is a program, and which kind, told by its content
// first: a host executable (an ELF file or a "#!" script), a DOS program
// (an MZ header, or a .COM, which has no header), a DOS batch file (.BAT).
int loadable(const std::string& hostpath, Kind& kind) {
    struct stat st {};
    if (::stat(hostpath.c_str(), &st) != 0)
        return host::failerrno(errno);
    // A directory, a FIFO or a device is no program; opening a FIFO to look
    // at it would wait for a writer.
    if (!S_ISREG(st.st_mode))
        return host::fail(eAccessDenied);
    int fd = ::open(hostpath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return host::failerrno(errno);
    char head[kMzHeader] = {};
    long got = ::read(fd, head, sizeof head);
    ::close(fd);
    std::string_view magic(head, got > 0 ? static_cast<std::size_t>(got) : 0);
    kind = Kind::host;
    if (magic.starts_with("\x7f"
                          "ELF") ||
        magic.starts_with("#!"))
        return 0;
    kind = Kind::dos;
    if (magic.starts_with("MZ") || magic.starts_with("ZM"))
        return mzloadable(magic, st.st_size) ? 0 : host::fail(eBadFormat);
    if (hasext(hostpath, ".com"))
        return 0;
    kind = Kind::batch;
    if (hasext(hostpath, ".bat"))
        return 0;
    return host::fail(eBadFormat);
}

// The host file to run for path and its kind. A .COM or .EXE name that
// does not exist runs the host executable named without the extension, so
// the DOS search finds "git" as "git.com".
int findprogram(std::string_view path, std::string& hostpath, Kind& kind) {
    host::Resolved r;
    if (host::resolve(path, host::Want::existing, r) == 0) {
        if (r.device != host::Device::none)
            return host::fail(eAccessDenied);
        hostpath = r.host;
        return loadable(hostpath, kind);
    }
    int err = lasterror();
    if (err != eFileNotFound || !hasprogramext(path))
        return -1;
    std::string_view bare = path.substr(0, path.size() - 4);
    if (host::resolve(bare, host::Want::existing, r) != 0 || r.device != host::Device::none ||
        loadable(r.host, kind) != 0 || kind != Kind::host)
        return host::fail(err);
    hostpath = r.host;
    return 0;
}

// The program's name: the word as typed where a Unix shell would have
// found the same file by it, else its host path.
std::string programname(const std::string& hostpath, std::string_view typed) {
    std::string_view file = std::string_view(hostpath).substr(hostpath.rfind('/') + 1);
    return !typed.empty() && file == typed ? std::string(typed) : hostpath;
}

std::vector<std::string> arguments(const std::string& argv0, const ExecBlock& block) {
    std::vector<std::string> args{argv0};
    if (block.args) {
        for (const HostArg& a : *block.args)
            args.push_back(a.name ? host::hostspelling(a.text) : a.text);
        return args;
    }
    const CommandTail* tail = block.tail;
    if (!tail)
        return args;
    std::string_view text(tail->text, std::min<std::size_t>(tail->length, kMaxTail));
    text = text.substr(0, text.find('\r'));
    std::string word;
    for (char c : text) {
        if (!isblank(c)) {
            word += c;
        } else if (!word.empty()) {
            args.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        args.push_back(std::move(word));
    return args;
}

// A DOS PATH list in host form: ';' to ':', each DOS path to its host path.
std::string hostpathlist(std::string_view doslist) {
    std::string out;
    std::size_t start = 0;
    while (start <= doslist.size()) {
        std::size_t end = std::min(doslist.find(';', start), doslist.size());
        std::string_view element = doslist.substr(start, end - start);
        std::string dir = element.empty() ? "" : host::tohostpath(element);
        if (!dir.empty()) {
            if (!out.empty())
                out += ':';
            out += dir;
        }
        start = end + 1;
    }
    return out;
}

bool samelist(std::string_view a, std::string_view b) {
    auto slash = [](char c) { return c == '\\' ? '/' : c; };
    return std::ranges::equal(a, b, {}, slash, slash);
}

// While PATH is the list start-up made (the shell turns its backslashes into
// slashes), a child gets the host's own PATH back, with the elements no
// drive shows.
std::string childpath(std::string_view doslist) {
    const host::StartPath& start = host::startpath();
    return start.given && samelist(doslist, start.dos) ? start.host : hostpathlist(doslist);
}

std::vector<std::string> hostenvironment(const char* block) {
    if (!block)
        block = environment().c_str();
    std::vector<std::string> env;
    for (const char* p = block; *p; p += std::string_view(p).size() + 1) {
        std::string_view entry(p);
        if (entry.starts_with("PATH="))
            env.push_back("PATH=" + childpath(entry.substr(5)));
        else
            env.emplace_back(entry);
    }
    return env;
}

// What the child is set up with before it starts. Handles 0-19 become its
// descriptors 0-19 (a closed handle is a closed descriptor; every source
// lies at 20 or above, so no mapping overwrites another's source), it
// starts in the current directory, and the signals only the shell ignores
// are at their default again.
class ChildSetup {
  public:
    ChildSetup() : cwd_(host::hostcwd()) {
        ::posix_spawn_file_actions_init(&actions_);
        std::array<int, kMaxHandles> fds = host::childfds();
        for (int h = 0; h < kMaxHandles; ++h) {
            if (fds[h] >= 0)
                ::posix_spawn_file_actions_adddup2(&actions_, fds[h], h);
            else
                ::posix_spawn_file_actions_addclose(&actions_, h);
        }
        ::posix_spawn_file_actions_addchdir_np(&actions_, cwd_.c_str());
        ::posix_spawnattr_init(&attrs_);
        ::posix_spawnattr_setsigdefault(&attrs_, &host::childdefaults());
        ::posix_spawnattr_setflags(&attrs_, POSIX_SPAWN_SETSIGDEF);
    }
    ~ChildSetup() {
        ::posix_spawnattr_destroy(&attrs_);
        ::posix_spawn_file_actions_destroy(&actions_);
    }
    ChildSetup(const ChildSetup&) = delete;
    ChildSetup& operator=(const ChildSetup&) = delete;
    int spawn(pid_t& pid, const std::string& path, char* const argv[], char* const envp[]) const {
        return ::posix_spawn(&pid, path.c_str(), &actions_, &attrs_, argv, envp);
    }

  private:
    std::string cwd_; // the chdir action keeps a pointer to it
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attrs_;
};

// While a child runs, the terminal has its own settings (its quit and
// suspend keys among them) and its quit key is the child's.
class Foreground {
  public:
    Foreground() {
        host::childrunning(true);
        host::hostmodes();
    }
    ~Foreground() {
        host::shellmodes();
        host::childrunning(false);
    }
    Foreground(const Foreground&) = delete;
    Foreground& operator=(const Foreground&) = delete;
};

// The child ends; the shell ignores what Ctrl-C was typed meanwhile (the
// terminal sent it to the child as well).
int waitchild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    host::clearbreak();
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGINT ? 0x100 : 0x200 | (WTERMSIG(status) & 0xFF);
    return WEXITSTATUS(status);
}

// Why the child did not start. The program was there a moment ago, so a
// missing file may be the current directory the child was to start in.
int spawnfailed(int err) {
    if ((err == ENOENT || err == ENOTDIR) && !host::isdirpath(host::hostcwd()))
        return host::fail(ePathNotFound);
    return host::failerrno(err);
}

} // namespace

int parsefcb(std::string_view text, Fcb& fcb, int mode, std::size_t& consumed) {
    std::size_t pos = 0;
    while (pos < text.size() && isblank(text[pos]))
        ++pos;
    if ((mode & 1) && pos < text.size() &&
        std::string_view(":.;,=+").find(text[pos]) != std::string_view::npos) {
        ++pos;
        while (pos < text.size() && isblank(text[pos]))
            ++pos;
    }
    int result = 0;
    if (pos + 1 < text.size() && text[pos + 1] == ':' &&
        std::isalpha(static_cast<unsigned char>(text[pos]))) {
        int drive = std::toupper(static_cast<unsigned char>(text[pos])) - 'A' + 1;
        if (!validdrive(drive))
            result = 0xFF;
        fcb.bytes[0] = static_cast<std::uint8_t>(drive);
        pos += 2;
    } else if (!(mode & 2)) {
        fcb.bytes[0] = 0;
    }
    bool wild = false;
    std::uint8_t name[kFcbName];
    std::uint8_t ext[kFcbExt];
    if (parsefield(text, pos, name, kFcbName, wild))
        std::copy(name, name + kFcbName, fcb.bytes + 1);
    else if (!(mode & 4))
        std::fill(fcb.bytes + 1, fcb.bytes + 1 + kFcbName, ' ');
    bool gotext = false;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        gotext = parsefield(text, pos, ext, kFcbExt, wild);
    }
    if (gotext)
        std::copy(ext, ext + kFcbExt, fcb.bytes + 1 + kFcbName);
    else if (!(mode & 8))
        std::fill(fcb.bytes + 1 + kFcbName, fcb.bytes + 1 + kFcbName + kFcbExt, ' ');
    std::fill(fcb.bytes + 1 + kFcbName + kFcbExt, fcb.bytes + sizeof fcb.bytes, 0);
    consumed = pos;
    return result ? result : wild ? 1 : 0;
}

int exec(std::string_view path, const ExecBlock& block) {
    breakcheck();
    std::string hostpath;
    Kind kind = Kind::host;
    if (findprogram(path, hostpath, kind) < 0)
        return -1;
    if (kind != Kind::host)
        return host::rundosbox(hostpath,
                               kind == Kind::dos ? host::DosKind::program : host::DosKind::batch,
                               block, childreturn);
    std::vector<std::string> args = arguments(programname(hostpath, block.typed), block);
    std::vector<std::string> env = hostenvironment(block.environment);
    std::vector<char*> argv = host::pointers(args);
    std::vector<char*> envp = host::pointers(env);
    ChildSetup setup;

    Foreground child;
    pid_t pid = 0;
    int err = setup.spawn(pid, hostpath, argv.data(), envp.data());
    if (err != 0)
        return spawnfailed(err);
    childreturn = waitchild(pid);
    return 0;
}

std::vector<char*> host::pointers(std::vector<std::string>& texts) {
    std::vector<char*> ptrs;
    for (auto& t : texts)
        ptrs.push_back(t.data());
    ptrs.push_back(nullptr);
    return ptrs;
}

std::string host::childpathlist(std::string_view doslist) {
    return childpath(doslist);
}

int childcode() {
    return childreturn;
}

} // namespace dos
