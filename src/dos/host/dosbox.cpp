// DOS programs and batch files in DOSBox, started for each command and
// headless. DOSBox shows what a DOS program writes only on its own screen,
// and its command line cannot carry a command tail or an environment
// unchanged, so a run goes through files in a directory of its own,
// mounted in DOSBox as a scratch drive: the host writes the job, the input
// and a batch; DOSBox runs the batch, whose helper (dosboxhelper.asm) runs
// the program on handles pointed at files there; when DOSBox has ended,
// the host copies the output and the error to the command's handles and
// reads the exit code the batch wrote.
#include "dos/host/dosbox.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "dos/host/drives.h"
#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos::host {
namespace {

// Z: is DOSBox's own drive (its COMMAND.COM and tools): no mount replaces it.
constexpr int kDosboxOwn = 25;
// The preferred letter of the scratch drive, when no drive of ours has it.
constexpr int kScratchLetter = 'S' - 'A';

// The layout of the helper's JOB file (see dosboxhelper.asm).
constexpr std::size_t kJobPath = 130;
constexpr std::size_t kJobDrive = 260;
constexpr std::size_t kJobDirs = 261;
constexpr std::size_t kJobSize = 4096;
constexpr std::size_t kMaxProgramPath = kJobDrive - kJobPath - 1;
// The largest environment the helper reads (a DOS block holds 32 KB).
constexpr std::size_t kMaxEnvironment = 0x8000;

// DOSBox's settings for a run: no window, no sound, no devices, as fast as
// the host goes.
constexpr std::string_view kConfig = "[sdl]\nfullscreen=false\noutput=surface\n"
                                     "[render]\nframeskip=0\n"
                                     "[cpu]\ncore=auto\ncycles=max\n"
                                     "[mixer]\nnosound=true\n"
                                     "[midi]\nmpu401=none\nmididevice=none\n"
                                     "[sblaster]\nsbtype=none\noplmode=none\n"
                                     "[gus]\ngus=false\n"
                                     "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
                                     "[joystick]\njoysticktype=none\n"
                                     "[serial]\nserial1=disabled\nserial2=disabled\n"
                                     "serial3=disabled\nserial4=disabled\n"
                                     "[ipx]\nipx=false\n";

// What a batch file's environment may take of the about 1 KB DOSBox's
// command interpreter has for it, leaving room for the batch's own SET.
constexpr std::size_t kBatchEnvironment = 640;

// The highest exit code DOS has: the batch tests ERRORLEVEL from it down.
constexpr int kMaxExitCode = 255;

// ---- the environment block --------------------------------------------------------

std::vector<std::string_view> entries(const char* block) {
    std::vector<std::string_view> out;
    for (const char* p = block; *p; p += std::string_view(p).size() + 1)
        out.emplace_back(p);
    return out;
}

std::optional<std::string_view> envvalue(const char* block, std::string_view name) {
    for (std::string_view entry : entries(block))
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    return std::nullopt;
}

// Its bytes, the final empty entry's NUL included.
std::size_t blocksize(const char* block) {
    std::size_t size = 1;
    for (std::string_view entry : entries(block))
        size += entry.size() + 1;
    return size;
}

// ---- finding DOSBox ----------------------------------------------------------------

bool executable(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The DOSBox to start: the one DOSBOX names (a host path), else the first
// "dosbox" along PATH as a program started now would get it. Empty when
// there is none.
std::string findengine(const char* env) {
    auto named = envvalue(env, "DOSBOX");
    if (named && !named->empty())
        return executable(std::string(*named)) ? std::string(*named) : std::string();
    auto path = envvalue(env, "PATH");
    if (!path)
        return {};
    std::string hostlist = childpathlist(*path);
    std::size_t start = 0;
    while (start <= hostlist.size()) {
        std::size_t end = std::min(hostlist.find(':', start), hostlist.size());
        std::string candidate = hostlist.substr(start, end - start);
        if (!candidate.empty() && executable(candidate + "/dosbox"))
            return candidate + "/dosbox";
        start = end + 1;
    }
    return {};
}

// ---- the run's directory ----------------------------------------------------------

// A directory of the shell's scratch directory for one run, removed with
// everything DOSBox left in it when the run ends, however it ends.
class RunDir {
  public:
    RunDir() {
        const std::string& base = scratchdir();
        if (base.empty())
            return;
        std::string name = base + "/dosbox.XXXXXX";
        if (::mkdtemp(name.data()))
            path_ = name;
    }
    ~RunDir() {
        if (!path_.empty())
            removetree(path_);
    }
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;
    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  private:
    std::string path_;
};

// False when a write fails or comes back short (a full disk).
bool writeall(int fd, std::string_view data) {
    while (!data.empty()) {
        long put = hostwrite(fd, data.data(), data.size());
        if (put <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool writefile(const std::string& path, std::string_view data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeall(fd, data);
    return ::close(fd) == 0 && ok;
}

// Appends what fd gives from offset on (or, with offset < 0, from where it
// stands) to the end.
void readall(int fd, long offset, std::string& out) {
    char buf[64 * 1024];
    for (;;) {
        long got =
            offset < 0 ? hostread(fd, buf, sizeof buf) : ::pread(fd, buf, sizeof buf, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        out.append(buf, static_cast<std::size_t>(got));
        if (offset >= 0)
            offset += got;
    }
}

std::optional<std::string> readfile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    readall(fd, 0, data);
    ::close(fd);
    return data;
}

// What the program reads: a file from where handle 0 stands, everything
// a pipe holds. A terminal or another device gives nothing: DOSBox could
// only wait there for keys on a screen no one sees.
std::string readinput(int fd) {
    std::string data;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return data;
    if (S_ISREG(st.st_mode))
        readall(fd, std::max<long>(0, ::lseek(fd, 0, SEEK_CUR)), data);
    else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        readall(fd, -1, data);
    return data;
}

// What the program wrote, to the command's handle (a full disk loses the
// rest, as it would the program's own writes).
void copyout(const std::optional<std::string>& data, int fd) {
    if (data && fd >= 0)
        writeall(fd, *data);
}

// ---- what DOSBox is given -----------------------------------------------------------

char letter(int drive) {
    return static_cast<char>('A' + drive);
}

// Every drive of ours DOSBox can mount at its own letter: not Z:, and not
// a directory whose name would break DOSBox's quoted mount argument.
std::vector<int> dosboxdrives() {
    std::vector<int> drives;
    for (int d = 0; d < kDosboxOwn; ++d)
        if (mounted(d) && driveroot(d).find('"') == std::string::npos)
            drives.push_back(d);
    return drives;
}

// S: when it is free, else the last free letter before Z:; -1 when none is.
int scratchdrive() {
    if (!mounted(kScratchLetter))
        return kScratchLetter;
    for (int d = kDosboxOwn - 1; d >= 2; --d)
        if (!mounted(d))
            return d;
    return -1;
}

bool has(const std::vector<int>& drives, int d) {
    return std::find(drives.begin(), drives.end(), d) != drives.end();
}

// The helper's JOB: the tail record, the program's path, the current drive
// and each drive's current directory.
std::string job(std::string_view tail, const std::string& dospath, int current,
                const std::vector<int>& drives) {
    std::string out(kJobDirs, '\0');
    out[0] = static_cast<char>(tail.size());
    out.replace(1, tail.size(), tail);
    out[1 + tail.size()] = '\r';
    out.replace(kJobPath, dospath.size(), dospath);
    out[kJobDrive] = static_cast<char>(current);
    for (int d : drives) {
        std::string cwd;
        if (getcwd(d + 1, cwd) == 0)
            out += std::string(1, letter(d)) + ":\\" + cwd + '\0';
    }
    out += '\0';
    return out;
}

std::string doubledpercent(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// DOSBox's command line takes these as redirections wherever they stand.
bool redirects(std::string_view text) {
    return text.find_first_of("<>|") != std::string_view::npos;
}

// Batch lines that write ERRORLEVEL, tested from 255 down, to the file
// RC of the scratch drive s ("S:\\"), then go to the label END.
std::string savelevel(const std::string& s) {
    std::string out;
    for (int n = kMaxExitCode; n > 0; --n)
        out += "@if errorlevel " + std::to_string(n) + " goto c" + std::to_string(n) + "\r\n";
    for (int n = 0; n <= kMaxExitCode; ++n)
        out += ":c" + std::to_string(n) + "\r\n@echo " + std::to_string(n) + " >" + s +
               "RC\r\n@goto end\r\n";
    return out;
}

// What a run is, decided before anything is written.
struct Plan {
    DosKind kind = DosKind::program;
    std::string dospath;   // the program or batch file, as DOSBox names it
    std::string_view tail; // as the program gets it: at most 127 characters
    const char* env = nullptr;
    std::vector<int> drives; // mounted at their own letters
    int scratch = -1;        // the run's own drive
    int current = 0;
    std::string scratchroot() const { return std::string(1, letter(scratch)) + ":\\"; }
};

// The SET lines that give DOSBox's command interpreter the environment,
// for a batch file. It holds about 1 KB, and the batch's own SET needs
// room too, so the entries take at most kBatchEnvironment bytes: PATH
// first, then the newest (the user's own) before the older ones (the
// host's), each that still fits. Aliases and entries holding what DOSBox
// would take as a redirection are left out.
std::string setlines(const char* env) {
    auto ispath = [](std::string_view e) { return e.starts_with("PATH="); };
    std::vector<std::string_view> all = entries(env);
    std::reverse(std::stable_partition(all.begin(), all.end(), ispath), all.end());
    std::string out;
    std::size_t room = kBatchEnvironment;
    for (std::string_view entry : all) {
        if (entry.starts_with('`') || redirects(entry) || entry.size() + 1 > room)
            continue;
        room -= entry.size() + 1;
        out += "SET " + doubledpercent(entry) + "\r\n";
    }
    return out;
}

// The batch DOSBox runs: the helper prepares the drives and the handles,
// the program runs (through the helper, or a batch file by CALL in this
// interpreter: in a COMMAND.COM of its own its ERRORLEVEL would be lost),
// its ERRORLEVEL goes to RC, and EXIT ends DOSBox.
std::string runbatch(const Plan& p) {
    std::string s = p.scratchroot();
    std::string helper = "@" + s + "HELPER.COM ";
    std::string out = "@echo off\r\n";
    if (p.kind == DosKind::batch)
        out += setlines(p.env);
    out += helper + "R " + s[0] + "\r\n@if errorlevel 1 goto end\r\n";
    if (p.kind == DosKind::batch)
        out += "@CALL " + doubledpercent(p.dospath) + doubledpercent(p.tail) + "\r\n";
    else
        out += helper + "X " + s[0] + "\r\n";
    return out + savelevel(s) + ":end\r\n@exit\r\n";
}

// ---- DOSBox's process -------------------------------------------------------------

// Starts DOSBox on the run's files: no input, its own messages into a log.
int startengine(const std::string& engine, std::vector<std::string> args, const RunDir& dir,
                pid_t& pid) {
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "HOME=" + dir.path()};
    args.insert(args.begin(), engine);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    std::string log = dir.file("DOSBOX.LOG");
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attrs;
    ::posix_spawnattr_init(&attrs);
    ::posix_spawnattr_setsigdefault(&attrs, &childdefaults());
    ::posix_spawnattr_setflags(&attrs, POSIX_SPAWN_SETSIGDEF);
    int err = ::posix_spawn(&pid, engine.c_str(), &actions, &attrs, argv.data(), envp.data());
    ::posix_spawnattr_destroy(&attrs);
    ::posix_spawn_file_actions_destroy(&actions);
    return err;
}

// SIGINT stays blocked while set, except inside the wait for DOSBox.
class BlockBreak {
  public:
    BlockBreak() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        ::sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~BlockBreak() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    BlockBreak(const BlockBreak&) = delete;
    BlockBreak& operator=(const BlockBreak&) = delete;
    const sigset_t& old() const { return old_; }

  private:
    sigset_t old_;
};

// Waits for DOSBox to end. A Ctrl-C ends it at once (SIGKILL: SDL takes
// SIGINT as a request to quit, which DOSBox may answer late or not at
// all); true when one did. SIGINT comes in only while the wait sleeps, so
// none slips in between the look at the flag and the sleep.
bool waitengine(pid_t pid) {
    engineruns(pid);
    BlockBreak blocked;
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    bool interrupted = false;
    for (;;) {
        if (!interrupted && takebreak()) {
            interrupted = true;
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            break;
        pollfd p{pidfd, POLLIN, 0};
        timespec poll{0, 50'000'000}; // without a pidfd (before Linux 5.3): look again
        ::ppoll(&p, pidfd >= 0 ? 1 : 0, pidfd >= 0 ? nullptr : &poll, &blocked.old());
    }
    if (pidfd >= 0)
        ::close(pidfd);
    engineruns(0);
    clearbreak();
    return interrupted;
}

// The exit code the batch wrote ("N \r\n"), or -1.
int exitcode(const std::optional<std::string>& rc) {
    if (!rc || rc->empty() || rc->front() < '0' || rc->front() > '9')
        return -1;
    return std::atoi(rc->c_str());
}

// 0, or -1 with eDosbox when DOSBox cannot run it: no letter is free for
// the scratch drive, the program lies on a drive DOSBox cannot mount, its
// path or the environment is too long for the helper, a batch file's
// arguments hold what DOSBox would take as a redirection.
int makeplan(const std::string& hostpath, DosKind kind, const ExecBlock& block, const char* env,
             Plan& p) {
    p.kind = kind;
    p.env = env;
    p.drives = dosboxdrives();
    p.scratch = scratchdrive();
    p.dospath = todospath(hostpath);
    if (block.tail)
        p.tail =
            std::string_view(block.tail->text, std::min<std::size_t>(block.tail->length, kMaxTail));
    int programdrive = p.dospath.empty() ? -1 : p.dospath[0] - 'A';
    p.current = has(p.drives, currentdrive()) ? currentdrive() : programdrive;
    if (p.scratch < 0 || !has(p.drives, programdrive) || p.dospath.size() > kMaxProgramPath ||
        blocksize(env) > kMaxEnvironment || (kind == DosKind::batch && redirects(p.tail)))
        return fail(eDosbox);
    return 0;
}

// The run's files: the helper with its JOB and ENV, the input, the batch,
// DOSBox's configuration.
bool writefiles(const RunDir& dir, const Plan& p, int input) {
    std::string jobtext = job(p.tail, p.dospath, p.current, p.drives);
    auto helper = dosboxhelper();
    std::string_view helperbytes(reinterpret_cast<const char*>(helper.data()), helper.size());
    return jobtext.size() <= kJobSize && writefile(dir.file("JOB"), jobtext) &&
           writefile(dir.file("ENV"), std::string_view(p.env, blocksize(p.env))) &&
           writefile(dir.file("IN"), readinput(input)) &&
           writefile(dir.file("HELPER.COM"), helperbytes) &&
           writefile(dir.file("RUN.BAT"), runbatch(p)) &&
           writefile(dir.file("DOSBOX.CNF"), kConfig);
}

// DOSBox's arguments: the configuration, a mount for every drive and the
// scratch drive, and the batch to run.
std::vector<std::string> engineargs(const RunDir& dir, const Plan& p) {
    std::vector<std::string> args{"-conf", dir.file("DOSBOX.CNF")};
    auto mount = [&](int d, const std::string& root) {
        args.push_back("-c");
        args.push_back(std::string("mount ") + letter(d) + " \"" + root + "\"");
    };
    for (int d : p.drives)
        mount(d, driveroot(d));
    mount(p.scratch, dir.path());
    args.push_back("-c");
    args.push_back(p.scratchroot() + "RUN.BAT");
    return args;
}

} // namespace

int rundosbox(const std::string& hostpath, DosKind kind, const ExecBlock& block, int& code) {
    const char* env = block.environment ? block.environment : environment().c_str();
    std::string engine = findengine(env);
    if (engine.empty())
        return fail(eNoDosbox);
    Plan plan;
    if (makeplan(hostpath, kind, block, env, plan) < 0)
        return -1;
    RunDir dir;
    std::array<int, kMaxHandles> fds = childfds();
    pid_t pid = 0;
    if (!dir.made() || !writefiles(dir, plan, fds[0]) ||
        startengine(engine, engineargs(dir, plan), dir, pid) != 0)
        return fail(eDosbox);
    if (waitengine(pid)) {
        // What DOSBox had not written out when it was ended is lost, and
        // the rest may be holes: none of it is given.
        code = 0x100; // as a program that Ctrl-C ended
        return 0;
    }
    copyout(readfile(dir.file("OUT")), fds[1]);
    copyout(readfile(dir.file("ERR")), fds[2]);
    code = exitcode(readfile(dir.file("RC")));
    if (code < 0 || readfile(dir.file("FAIL")))
        return fail(eDosbox);
    return 0;
}

} // namespace dos::host
