// The console device. With a controlling terminal it is /dev/tty: handle
// reads are line reads (the console's line editor's on a terminal that moves
// its cursor, the terminal's canonical ones otherwise), keys come raw, and Ctrl-Z is a character
// (DOS's end of text) rather than the suspend key. Without one, reading ends
// at once. Writing goes to the terminal while the shell's own standard
// output and error are the terminal, and otherwise follows them.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "dos/host/host.h"
#include "dos/host/io.h"
#include "dos/host/lineedit.h"

namespace dos::host {
namespace {

// The longest line a canonical terminal read returns.
constexpr std::size_t kTtyLine = 4096;
constexpr char kCtrlZ = 0x1A;

struct Console {
    int tty = -1;
    int out = -1; // the shell's own standard output and error, for no terminal
    int err = -1;
    // Whether the shell's own standard output and error are the terminal;
    // when not, console output follows them there.
    bool outtty = true;
    bool errtty = true;
    bool havemodes = false;
    termios host{};  // as the shell found the terminal
    termios shell{}; // the same with the suspend character off
    // The rest of the line last read from the terminal, as DOS's CON
    // hands it out: the line end as CR LF.
    std::string line;
    std::size_t linepos = 0;
    std::unique_ptr<LineEditor> editor; // when the terminal can show edits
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

bool editline();

// Where console output through a handle goes: handle 2 to the shell's
// standard error, the others to its standard output, each being the
// terminal or what the shell's own output was redirected to.
int outputfd(int handle) {
    bool err = handle == 2;
    if (con.tty >= 0 && (err ? con.errtty : con.outtty))
        return con.tty;
    return err ? con.err : con.out;
}

// Reads the next line from the terminal into con.line; false at its end.
bool readline() {
    if (con.editor) {
        if (!editline())
            return false;
    } else {
        char buf[kTtyLine];
        long got = hostread(con.tty, buf, sizeof buf);
        if (got <= 0)
            return false;
        con.line.assign(buf, static_cast<std::size_t>(got));
    }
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

// The line editor works on the terminal in raw mode.
bool editline() {
    RawMode raw;
    return con.editor->readline(con.line);
}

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
    con.editor.reset();

    con.out = duphigh(1);
    con.err = duphigh(2);
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return;
    con.tty = highfd(tty);
    // A closed standard output has nothing to follow: the terminal shows it.
    con.outtty = con.out < 0 || isterminal(con.out);
    con.errtty = con.err < 0 || isterminal(con.err);
    // A shell in the background leaves the modes to the foreground job;
    // changing them would stop it (SIGTTOU).
    if (con.tty >= 0 && ::tcgetpgrp(con.tty) == ::getpgrp() &&
        ::tcgetattr(con.tty, &con.host) == 0) {
        con.havemodes = true;
        con.shell = con.host;
        con.shell.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
        con.shell.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
        con.editor = LineEditor::open(con.tty);
        // The editor takes every line read, so the terminal keeps no lines
        // of its own: keys typed ahead reach it as typed (a ^D the terminal
        // took would be left as a NUL) and show when it takes them.
        if (con.editor) {
            con.shell.c_lflag &= ~(ICANON | ECHO);
            con.shell.c_cc[VMIN] = 1;
            con.shell.c_cc[VTIME] = 0;
        }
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
    int fd = outputfd(handle);
    if (fd < 0)
        return static_cast<long>(n); // nowhere to show it: the text is dropped
    if (con.editor && fd == con.tty)
        con.editor->wrote(buf, n);
    return fd == con.tty ? ttywrite(fd, buf, n) : hostwrite(fd, buf, n);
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
    if (con.editor)
        con.editor->forget();
    if (handle == 0)
        return con.tty >= 0 ? con.tty : nullfd();
    return outputfd(handle);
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
