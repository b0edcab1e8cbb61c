// The console device. With a controlling terminal it is /dev/tty: handle
// reads are line reads (the console's line editor's on a terminal that moves
// its cursor, the terminal's canonical ones otherwise), keys come raw,
// Ctrl-Z is a character (DOS's end of text) rather than the suspend key and
// Ctrl-\ an ordinary key rather than the quit signal. Without one, reading
// ends at once. Writing goes to the terminal while the shell's own standard
// output and error are the terminal, and otherwise follows them.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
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
    // The shell's own standard output and error, for no terminal: copied
    // at the first need (the layer never moves the host's 1 and 2, so a
    // later copy is the same): kUncopied until then, -1 when closed.
    int out = -1;
    int err = -1;
    // Whether the shell's own standard output and error are the terminal;
    // when not, console output follows them there.
    bool outtty = true;
    bool errtty = true;
    bool havemodes = false;
    termios host{};  // as the shell found the terminal
    termios shell{}; // the same with the suspend and quit characters off
    // The rest of the line last read from the terminal, as DOS's CON
    // hands it out: the line end as CR LF.
    std::string line;
    std::size_t linepos = 0;
    std::unique_ptr<LineEditor> editor; // when the terminal can show edits
    // The scan code of an extended key, for the next key read.
    std::string keys;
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

constexpr int kUncopied = -2;

// The shell's own standard output (false) or error (true).
[[gnu::noinline]] int copyoutput(bool err) {
    return (err ? con.err : con.out) = duphigh(err ? 2 : 1);
}

int ownoutput(bool err) {
    int fd = err ? con.err : con.out;
    return fd != kUncopied ? fd : copyoutput(err);
}

bool editline();

// Where console output through a handle goes: handle 2 to the shell's
// standard error, the others to its standard output, each being the
// terminal or what the shell's own output was redirected to.
int outputfd(int handle) {
    bool err = handle == 2;
    if (con.tty >= 0 && (err ? con.errtty : con.outtty))
        return con.tty;
    return ownoutput(err);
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

// How long the rest of a terminal's key sequence may take to follow its
// Escape; a terminal sends it in one write, a user types no faster.
constexpr int kSequenceWaitMs = 50;
constexpr std::size_t kSequenceMax = 16;

// The next byte of a key sequence, or -1 when none follows in time.
int sequencebyte() {
    pollfd p{con.tty, POLLIN, 0};
    if (::poll(&p, 1, kSequenceWaitMs) != 1)
        return -1;
    unsigned char c = 0;
    return ::read(con.tty, &c, 1) == 1 ? c : -1;
}

// The PC scan code of a terminal's key sequence: its final byte, and for
// "ESC [ n ~" its number. 0 for a key a PC keyboard does not have.
int scancode(char final, std::string_view number) {
    if (final == '~') {
        static constexpr struct {
            std::string_view number;
            int scan;
        } tilde[] = {{"1", 0x47},  {"2", 0x52},  {"3", 0x53},  {"4", 0x4F},  {"5", 0x49},
                     {"6", 0x51},  {"7", 0x47},  {"8", 0x4F},  {"11", 0x3B}, {"12", 0x3C},
                     {"13", 0x3D}, {"14", 0x3E}, {"15", 0x3F}, {"17", 0x40}, {"18", 0x41},
                     {"19", 0x42}, {"20", 0x43}, {"21", 0x44}, {"23", 0x85}, {"24", 0x86}};
        for (const auto& k : tilde) {
            if (k.number == number)
                return k.scan;
        }
        return 0;
    }
    static constexpr std::string_view finals = "ABCDHFPQRS";
    static constexpr int scans[] = {0x48, 0x50, 0x4D, 0x4B, 0x47, 0x4F, 0x3B, 0x3C, 0x3D, 0x3E};
    std::size_t at = finals.find(final);
    return at == std::string_view::npos ? 0 : scans[at];
}

// After an Escape from the terminal: a cursor, editing or function key
// arrives as DOS delivers an extended key, 0 now and its scan code next;
// an Escape on its own stays 1Bh.
int escapekey() {
    int intro = sequencebyte();
    if (intro != '[' && intro != 'O') {
        // Typed after the Escape, not part of it: the next read of either
        // kind has it.
        if (intro >= 0) {
            con.line.assign(1, static_cast<char>(intro));
            con.linepos = 0;
        }
        return 0x1B;
    }
    std::string params;
    int c;
    while ((c = sequencebyte()) >= 0x20 && c < 0x40 && params.size() < kSequenceMax)
        params += static_cast<char>(c);
    // The number before any modifier ("ESC [ 5 ; 2 ~").
    std::string_view number = std::string_view(params).substr(0, params.find(';'));
    con.keys += static_cast<char>(c < 0 ? 0 : scancode(static_cast<char>(c), number));
    return 0;
}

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
    con.keys.clear();

    con.out = kUncopied;
    con.err = kUncopied;
    int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return;
    con.tty = highfd(tty);
    guardfatal(); // the terminal's modes must come back however the shell ends
    // A closed standard output has nothing to follow: the terminal shows it.
    con.outtty = ownoutput(false) < 0 || isterminal(con.out);
    con.errtty = ownoutput(true) < 0 || isterminal(con.err);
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
        con.editor = LineEditor::open(con.tty);
        // The editor takes every line read, so the terminal keeps no lines
        // of its own: keys typed ahead reach it as typed (a ^D the terminal
        // took would be left as a NUL).
        if (con.editor) {
            con.shell.c_lflag &= ~ICANON;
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
    if (!con.keys.empty()) {
        unsigned char c = static_cast<unsigned char>(con.keys.front());
        con.keys.erase(0, 1);
        return c;
    }
    RawMode raw;
    unsigned char c = 0;
    for (;;) {
        long got = ::read(con.tty, &c, 1);
        if (got == 1)
            return c == 0x1B ? escapekey() : c;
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
