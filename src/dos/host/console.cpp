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
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "dos/host/host.h"
#include "dos/host/io.h"
#include "dos/host/keys.h"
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
    // Bytes read from the terminal that no read has taken yet (typed after
    // a lone Escape at a key read): the next read of either kind has them.
    std::string typed;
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
bool canonicalline();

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
    if (!(con.editor ? editline() : canonicalline()))
        return false;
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

// The first byte of bytes waiting to be handed out, taken off them.
int takefirst(std::string& waiting) {
    unsigned char c = static_cast<unsigned char>(waiting.front());
    waiting.erase(0, 1);
    return c;
}

// The terminal's next byte, waiting up to ms (-1: without end): first
// those read ahead; -1 when none came.
int nextbyte(int ms) {
    if (!con.typed.empty())
        return takefirst(con.typed);
    for (;;) {
        pollfd p{con.tty, POLLIN, 0};
        int ready = ::poll(&p, 1, ms);
        if (ready < 0 && errno == EINTR)
            continue;
        unsigned char c = 0;
        long got = ready == 1 ? ::read(con.tty, &c, 1) : 0;
        if (got == 1)
            return c;
        if (got == 0 || errno != EINTR)
            return -1;
    }
}

// What DOS's keyboard gives for the keys a terminal sends as sequences: a
// cursor, editing or function key is an extended key, 0 and then its scan
// code; Esc and the keypad's Enter are characters. Any other sequence is an
// extended key of scan code 0.
struct DosKey {
    KeyCode code;
    unsigned char ch;
    unsigned char scan;
};
constexpr DosKey kDosKeys[] = {
    {KeyCode::esc, 0x1B, 0},      {KeyCode::enter, '\r', 0},     {KeyCode::up, 0, 0x48},
    {KeyCode::down, 0, 0x50},     {KeyCode::right, 0, 0x4D},     {KeyCode::left, 0, 0x4B},
    {KeyCode::home, 0, 0x47},     {KeyCode::end, 0, 0x4F},       {KeyCode::insert, 0, 0x52},
    {KeyCode::del, 0, 0x53},      {KeyCode::pageup, 0, 0x49},    {KeyCode::pagedown, 0, 0x51},
    {KeyCode::wordleft, 0, 0x73}, {KeyCode::wordright, 0, 0x74}, {KeyCode::f1, 0, 0x3B},
    {KeyCode::f2, 0, 0x3C},       {KeyCode::f3, 0, 0x3D},        {KeyCode::f4, 0, 0x3E},
    {KeyCode::f5, 0, 0x3F},       {KeyCode::f6, 0, 0x40},        {KeyCode::f7, 0, 0x41},
    {KeyCode::f8, 0, 0x42},       {KeyCode::f9, 0, 0x43},        {KeyCode::f10, 0, 0x44},
    {KeyCode::f11, 0, 0x85},      {KeyCode::f12, 0, 0x86},
};

DosKey doskey(KeyCode code) {
    for (const DosKey& k : kDosKeys) {
        if (k.code == code)
            return k;
    }
    return {code, 0, 0};
}

// After an Escape from the terminal: the key it begins, as DOS gives it.
// A byte that ends no part of that key (typed right after a lone Escape,
// or breaking a sequence off) stays read ahead for the next read of
// either kind.
int escapekey() {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(0x1B, keys);
    int c = -1;
    while (keys.empty()) {
        c = nextbyte(decoder.waiting() ? kEscWaitMs : -1);
        if (c < 0)
            decoder.timeout(keys);
        else
            decoder.feed(static_cast<unsigned char>(c), keys);
    }
    if (c >= 0 && (keys.size() > 1 || decoder.holds()))
        con.typed.insert(con.typed.begin(), static_cast<char>(c));
    DosKey k = doskey(keys.front().code);
    if (k.ch != 0)
        return k.ch;
    con.keys += static_cast<char>(k.scan);
    return 0;
}

// The line editor works on the terminal in raw mode.
bool editline() {
    RawMode raw;
    return con.editor->readline(con.line, con.typed);
}

// A canonical read. Bytes read ahead come first, on their own, as the
// terminal gives keys typed during a key read (unechoed, as they came) to
// the next line read.
bool canonicalline() {
    if (!con.typed.empty()) {
        con.line = std::exchange(con.typed, {});
        return true;
    }
    char buf[kTtyLine];
    long got = hostread(con.tty, buf, sizeof buf);
    if (got <= 0)
        return false;
    con.line.assign(buf, static_cast<std::size_t>(got));
    return true;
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
    con.typed.clear();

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
    if (!con.keys.empty())
        return takefirst(con.keys);
    RawMode raw;
    int c = nextbyte(-1);
    return c == 0x1B ? escapekey() : c;
}

bool conwindow(int handle, ScreenSize& out) {
    int fd = outputfd(handle);
    winsize ws{};
    if (fd < 0 || fd != con.tty || ::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 ||
        ws.ws_col == 0)
        return false;
    out = {ws.ws_row, ws.ws_col};
    return true;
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
