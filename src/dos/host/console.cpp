// The console device. With a controlling terminal it is /dev/tty: handle
// reads are canonical line reads, keys come raw, Ctrl-Z is a character
// (DOS's end of text) rather than the suspend key and Ctrl-\ an ordinary key
// rather than the quit signal. Without one, reading ends at once and
// writing goes to the shell's own standard output or error.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "dos/host/host.h"
#include "dos/host/io.h"

namespace dos::host {
namespace {

// The longest line a canonical terminal read returns.
constexpr std::size_t kTtyLine = 4096;
constexpr char kCtrlZ = 0x1A;

struct Console {
    int tty = -1;
    int out = -1; // the shell's own standard output and error, for no terminal
    int err = -1;
    bool havemodes = false;
    termios host{};  // as the shell found the terminal
    termios shell{}; // the same with the suspend and quit characters off
    // The rest of the line last read from the terminal, as DOS's CON
    // hands it out: the line end as CR LF.
    std::string line;
    std::size_t linepos = 0;
};

Console con;

void closefd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int duphigh(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, kFirstHostFd);
}

// Reads the next line from the terminal into con.line; false at its end.
bool readline() {
    char buf[kTtyLine];
    long got = hostread(con.tty, buf, sizeof buf);
    if (got <= 0)
        return false;
    con.line.assign(buf, static_cast<std::size_t>(got));
    con.linepos = 0;
    // A line that begins with Ctrl-Z is the end of input, as DOS's CON gives it.
    if (con.line[0] == kCtrlZ) {
        con.line.clear();
        return false;
    }
    if (con.line.back() == '\n') {
        con.line.back() = '\r';
        con.line += '\n';
    }
    return true;
}

// The raw-mode key read ends with the shell's modes back, also when it throws.
class RawMode {
  public:
    RawMode() {
        if (!con.havemodes)
            return;
        termios raw = con.shell;
        raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(con.tty, TCSANOW, &raw);
    }
    ~RawMode() { shellmodes(); }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;
};

} // namespace

void startconsole() {
    // However the program ends, the terminal gets its modes back.
    static const bool registered = std::atexit(hostmodes) == 0;
    (void)registered;
    if (con.havemodes)
        hostmodes();
    closefd(con.tty);
    closefd(con.out);
    closefd(con.err);
    con.havemodes = false;
    con.line.clear();
    con.linepos = 0;

    con.out = duphigh(1);
    con.err = duphigh(2);
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return;
    con.tty = highfd(tty);
    // A shell in the background leaves the modes to the foreground job;
    // changing them would stop it (SIGTTOU).
    if (con.tty >= 0 && ::tcgetpgrp(con.tty) == ::getpgrp() &&
        ::tcgetattr(con.tty, &con.host) == 0) {
        con.havemodes = true;
        con.shell = con.host;
        con.shell.c_cc[VSUSP] = _POSIX_VDISABLE;
        con.shell.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
        con.shell.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
        shellmodes();
    }
}

bool hasterminal() {
    return con.tty >= 0;
}

long conread(void* buf, std::size_t n) {
    if (con.tty < 0 || n == 0)
        return 0;
    if (con.linepos >= con.line.size() && !readline())
        return 0;
    std::size_t take = std::min(n, con.line.size() - con.linepos);
    std::memcpy(buf, con.line.data() + con.linepos, take);
    con.linepos += take;
    return static_cast<long>(take);
}

long conwrite(int handle, const void* buf, std::size_t n) {
    int fd = con.tty >= 0 ? con.tty : handle == 2 ? con.err : con.out;
    if (fd < 0)
        return static_cast<long>(n); // nowhere to show it: the text is dropped
    return hostwrite(fd, buf, n);
}

int conkey() {
    if (con.tty < 0)
        return -1;
    // Type-ahead from a line read is handed out first.
    if (con.linepos < con.line.size())
        return static_cast<unsigned char>(con.line[con.linepos++]);
    RawMode raw;
    unsigned char c = 0;
    for (;;) {
        long got = ::read(con.tty, &c, 1);
        if (got == 1)
            return c;
        if (got == 0 || errno != EINTR)
            return -1;
    }
}

int conchildfd(int handle) {
    if (con.tty >= 0)
        return con.tty;
    return handle == 0 ? nullfd() : handle == 2 ? con.err : con.out;
}

void hostmodes() {
    if (con.havemodes)
        ::tcsetattr(con.tty, TCSADRAIN, &con.host);
}

void shellmodes() {
    if (con.havemodes)
        ::tcsetattr(con.tty, TCSADRAIN, &con.shell);
}

} // namespace dos::host
