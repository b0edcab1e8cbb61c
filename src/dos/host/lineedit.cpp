// The terminal side of the line editor: reads keys one byte at a time (so
// type-ahead stays in the terminal for whoever reads next) after those the
// console read ahead, waits briefly after a lone Esc, follows resizes, and
// redraws from the prompt's end.
#include "dos/host/lineedit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/host/complete.h"
#include "dos/host/io.h"
#include "dos/host/keys.h"

namespace dos::host {

namespace {

constexpr std::size_t kRecallLines = 100;
constexpr std::size_t kDefaultWidth = 80;
constexpr char kCtrlZ = 0x1A;

// What a wait for a byte of the terminal gives besides a byte.
constexpr int kEnd = -1;
constexpr int kTimeout = -2;
constexpr int kNoByte = -3;

volatile std::sig_atomic_t resized = 0;

void onwinch(int) {
    resized = 1;
}

// SIGWINCH interrupts the wait for a key while a line is edited. It is held
// back except during that wait, so one that comes while a key is handled is
// seen at the next wait instead of being lost before it.
class WinchWatch {
  public:
    WinchWatch() {
        struct sigaction sa {};
        sa.sa_handler = onwinch;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGWINCH, &sa, &old_);
        sigset_t winch;
        sigemptyset(&winch);
        sigaddset(&winch, SIGWINCH);
        ::pthread_sigmask(SIG_BLOCK, &winch, &mask_);
        waitmask_ = mask_;
        sigdelset(&waitmask_, SIGWINCH);
    }
    ~WinchWatch() {
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        ::sigaction(SIGWINCH, &old_, nullptr);
    }
    WinchWatch(const WinchWatch&) = delete;
    WinchWatch& operator=(const WinchWatch&) = delete;

    // The terminal's next byte, waiting up to ms (-1: without end) for it:
    // kTimeout when none came, kNoByte when a signal came first.
    int next(int fd, int ms) const {
        pollfd p{fd, POLLIN, 0};
        timespec limit{ms / 1000, (ms % 1000) * 1000000L};
        int ready = ::ppoll(&p, 1, ms < 0 ? nullptr : &limit, &waitmask_);
        if (ready == 0)
            return kTimeout;
        if (ready < 0)
            return errno == EINTR ? kNoByte : kEnd;
        unsigned char c = 0;
        long got = ::read(fd, &c, 1);
        if (got == 1)
            return c;
        return got < 0 && (errno == EINTR || errno == EAGAIN) ? kNoByte : kEnd;
    }

  private:
    struct sigaction old_ {};
    sigset_t mask_{};
    sigset_t waitmask_{};
};

std::size_t termwidth(int tty) {
    winsize ws{};
    if (::ioctl(tty, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return kDefaultWidth;
}

void put(int fd, std::string_view s) {
    while (!s.empty()) {
        long n = ::write(fd, s.data(), s.size());
        if (n > 0)
            s.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR)
            return;
    }
}

// The line end as the terminal echoes Enter: its output processing may
// already turn "\n" into "\r\n".
std::string_view newline(int tty) {
    termios t{};
    if (::tcgetattr(tty, &t) == 0 && (t.c_oflag & OPOST) && (t.c_oflag & ONLCR))
        return "\n";
    return "\r\n";
}

enum class Outcome { editing, line, flush, end };

// The control keys that do what a key of their own does. ^F is not Right:
// at the end of the line it copies nothing from the template.
KeyCode controlkey(char c) {
    switch (c) {
    case 0x01: // ^A
        return KeyCode::home;
    case 0x02: // ^B
        return KeyCode::left;
    case 0x05: // ^E
        return KeyCode::end;
    case 0x0E: // ^N
        return KeyCode::down;
    case 0x10: // ^P
        return KeyCode::up;
    default:
        return KeyCode::control;
    }
}

} // namespace

void Recall::add(const std::string& line) {
    if (!lines_.empty() && lines_.back() == line)
        return;
    lines_.push_back(line);
    if (lines_.size() > kRecallLines)
        lines_.erase(lines_.begin());
}

// One line's edit: the buffer, where the terminal's cursor is, and the place
// in the recall list.
class Session {
  public:
    explicit Session(LineEditor& ed)
        : ed_(ed), width_(termwidth(ed.tty_)), start_(ed.shown_.cells()), cell_(start_),
          recallat_(ed.recall_.size()) {
        std::string out;
        materialize(start_, out);
        put(ed_.tty_, out);
    }

    Outcome handle(const Key& k);
    void resize();
    const std::string& text() const { return buf_.text(); }
    bool literal = false; // ^V: the next byte goes in as it is
    void typeraw(char c) {
        buf_.type(std::string_view(&c, 1));
        redraw();
    }
    void finish(std::string_view tail);

  private:
    Layout layout() const { return {start_, width_}; }
    // After text that ends at the last column the cursor waits there for
    // the next character; a blank and a backspace take it to the row below,
    // so that every cell of the line is one the cursor can be moved to.
    void materialize(std::size_t end, std::string& out) const {
        if (end > 0 && end % width_ == 0)
            out += " \b";
    }
    void type(std::string_view ch);
    void redraw();
    void writeprompt(std::string& out);
    void tolineend(std::string& out);
    Outcome interrupt();
    void recall(std::size_t at);
    void completeword();
    void listnames(const std::vector<FoundName>& names);
    void bell() { put(ed_.tty_, "\a"); }

    LineEditor& ed_;
    LineBuffer buf_;
    std::size_t width_;
    std::size_t start_; // the prompt's end
    std::size_t cell_;  // the terminal's cursor
    std::size_t recallat_;
    std::string draft_; // the line typed before Up
    std::string drawn_; // the text the screen shows after the prompt
};

void Session::type(std::string_view ch) {
    bool append = buf_.cursor() == buf_.text().size();
    buf_.type(ch);
    if (!append)
        return redraw();
    drawn_ += ch;
    // Typing at the end writes just the character, as a terminal echoes it.
    Layout here{cell_, width_};
    std::string out = shown(ch, here);
    cell_ = cellof(ch, ch.size(), here);
    materialize(cell_, out);
    put(ed_.tty_, out);
}

void Session::redraw() {
    if (buf_.text() == drawn_) { // the cursor moved, nothing else
        std::size_t at = cellof(buf_.text(), buf_.cursor(), layout());
        put(ed_.tty_, moveto(cell_, at, width_));
        cell_ = at;
        return;
    }
    drawn_ = buf_.text();
    std::string out = moveto(cell_, start_, width_);
    out += "\x1b[J";
    out += shown(buf_.text(), layout());
    std::size_t end = cellof(buf_.text(), buf_.text().size(), layout());
    materialize(end, out);
    cell_ = cellof(buf_.text(), buf_.cursor(), layout());
    out += moveto(end, cell_, width_);
    put(ed_.tty_, out);
}

// The prompt written again at the start of a line, and the edit after it.
void Session::writeprompt(std::string& out) {
    const ShownLine& prompt = ed_.shown_;
    out += prompt.text();
    start_ = prompt.known() ? prompt.cells() : 0;
    cell_ = start_;
    materialize(start_, out);
    put(ed_.tty_, out);
    drawn_.clear();
    redraw();
}

void Session::resize() {
    std::size_t now = termwidth(ed_.tty_);
    if (now == width_)
        return;
    // Rows are where the old width put them; the prompt's row is found
    // from there, cleared, and the prompt and line drawn for the new width.
    std::string out = moveto(cell_, 0, width_);
    out += "\r\x1b[J";
    width_ = now;
    writeprompt(out);
}

void Session::tolineend(std::string& out) {
    std::size_t end = cellof(buf_.text(), buf_.text().size(), layout());
    out += moveto(cell_, end, width_);
    cell_ = end;
}

// The line stays on the screen with tail after it; the terminal's line goes
// on from there, or starts afresh after a line end.
void Session::finish(std::string_view tail) {
    std::string out;
    tolineend(out);
    out += tail;
    put(ed_.tty_, out);
    if (tail.find('\n') != std::string_view::npos) {
        ed_.shown_.reset();
    } else {
        ed_.shown_.write(shown(buf_.text(), layout()));
        ed_.shown_.write(tail);
    }
}

// Ctrl-C drops the keys typed after it and goes to DOS's break check. When
// that abandons the read, "^C" ends the row, as a terminal shows it. When
// it lets the read go on, a typed line is abandoned for a fresh one under
// a fresh prompt, as bash and DOS's prompt give it; at an empty line there
// is nothing to abandon.
Outcome Session::interrupt() {
    ::tcflush(ed_.tty_, TCIFLUSH);
    const std::string mark = "^C" + std::string(newline(ed_.tty_));
    notebreak();
    try {
        breakcheck();
    } catch (...) { // the way out of the read, whatever the hook throws
        finish(mark);
        throw;
    }
    if (buf_.text().empty())
        return Outcome::editing;
    std::string prompt = ed_.shown_.text();
    finish(mark);
    buf_.clear();
    recallat_ = ed_.recall_.size();
    ed_.shown_.write(prompt);
    std::string out;
    writeprompt(out);
    return Outcome::editing;
}

void Session::recall(std::size_t at) {
    const Recall& list = ed_.recall_;
    if (at == recallat_ || at > list.size())
        return;
    if (recallat_ == list.size())
        draft_ = buf_.text();
    recallat_ = at;
    buf_.assign(at == list.size() ? draft_ : list.at(at));
    redraw();
}

void Session::listnames(const std::vector<FoundName>& names) {
    std::size_t widest = 0;
    for (const FoundName& n : names)
        widest = std::max(widest, n.name.size() + (n.dir ? 1 : 0));
    std::size_t column = widest + 2;
    std::size_t perrow = std::max<std::size_t>(1, width_ / column);
    std::string_view nl = newline(ed_.tty_);
    std::string out;
    tolineend(out);
    out += nl;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i].name + (names[i].dir ? "/" : "");
        bool last = i + 1 == names.size() || (i + 1) % perrow == 0;
        out += name;
        out += last ? std::string(nl) : std::string(column - name.size(), ' ');
    }
    writeprompt(out);
}

void Session::completeword() {
    const std::string& text = buf_.text();
    std::size_t at = buf_.cursor();
    std::size_t from = wordstart(text, at);
    // The line is cut into commands at these, blanks or none, and a
    // redirection's file name begins after its sign.
    std::size_t cut = std::string_view(text).substr(from, at - from).find_last_of(";|&<>");
    if (cut != std::string_view::npos)
        from += cut + 1;
    std::string word = text.substr(from, at - from);
    if (!word.empty() && (word[0] == '"' || word[0] == '\''))
        return bell();
    // A command's first word names a command; with a directory part, or
    // nothing typed yet, it names files as any other word.
    bool command = !word.empty() && dirprefix(word).empty() && commandword(text, from);
    std::vector<FoundName> names = command ? findcommands(word) : findnames(word);
    if (names.empty())
        return bell();
    Completion c = complete(word, names, wordend(text, at) == at);
    if (c.word != word) {
        buf_.replacebefore(from, c.word);
        redraw();
    }
    if (c.list)
        listnames(names);
}

Outcome Session::handle(const Key& k) {
    switch (k.code) {
    case KeyCode::text:
        type(k.text);
        return Outcome::editing;
    case KeyCode::control:
        if (KeyCode same = controlkey(k.text[0]); same != KeyCode::control)
            return handle({same, {}});
        switch (k.text[0]) {
        case 0x03:
            return interrupt();
        case 0x04: // ^D, as a terminal's end-of-file character
            return buf_.text().empty() ? Outcome::end : Outcome::flush;
        case 0x06: // ^F
            buf_.right();
            break;
        case 0x0B: // ^K
            buf_.killtoend();
            break;
        case 0x11: // ^Q and ^S: flow control never reaches a line
        case 0x13:
            return Outcome::editing;
        case 0x12: // ^R
            break;
        case 0x15: // ^U
            buf_.killtostart();
            break;
        case 0x16: // ^V
            literal = true;
            return Outcome::editing;
        case 0x17: // ^W
            buf_.rubword();
            break;
        default: // ^Z and the others go into the line, as canonical mode puts them
            type(k.text);
            return Outcome::editing;
        }
        break;
    case KeyCode::enter:
        return Outcome::line;
    case KeyCode::backspace:
        buf_.backspace();
        break;
    case KeyCode::del:
        buf_.del();
        break;
    case KeyCode::tab:
        completeword();
        return Outcome::editing;
    case KeyCode::esc:
        buf_.clear();
        recallat_ = ed_.recall_.size();
        break;
    case KeyCode::left:
        buf_.left();
        break;
    case KeyCode::right:
        // At the end of the line Right copies from the template, as F1.
        if (buf_.cursor() == buf_.text().size())
            buf_.fromtemplate(ed_.template_, false);
        else
            buf_.right();
        break;
    case KeyCode::home:
        buf_.home();
        break;
    case KeyCode::end:
        buf_.end();
        break;
    case KeyCode::wordleft:
        buf_.wordleft();
        break;
    case KeyCode::wordright:
        buf_.wordright();
        break;
    case KeyCode::insert:
        buf_.toggleoverwrite();
        return Outcome::editing;
    case KeyCode::up:
        recall(recallat_ - 1);
        return Outcome::editing;
    case KeyCode::down:
        recall(recallat_ + 1);
        return Outcome::editing;
    case KeyCode::pageup:
        recall(0);
        return Outcome::editing;
    case KeyCode::pagedown:
        if (ed_.recall_.size() > 0)
            recall(ed_.recall_.size() - 1);
        return Outcome::editing;
    case KeyCode::f1:
    case KeyCode::f3:
        if (!buf_.fromtemplate(ed_.template_, k.code == KeyCode::f3)) {
            bell();
            return Outcome::editing;
        }
        break;
    default:
        return Outcome::editing;
    }
    redraw();
    return Outcome::editing;
}

std::unique_ptr<LineEditor> LineEditor::open(int tty) {
    const char* term = std::getenv("TERM");
    std::string_view name = term ? term : "";
    if (name.empty() || name == "dumb" || name == "emacs" || name == "cons25")
        return nullptr;
    return std::make_unique<LineEditor>(tty);
}

void LineEditor::wrote(const void* buf, std::size_t n) {
    shown_.write(std::string_view(static_cast<const char*>(buf), n));
}

bool LineEditor::readline(std::string& line, std::string& typed) {
    WinchWatch watch;
    resized = 0;
    Session s(*this);
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (;;) {
        keys.clear();
        int c = kNoByte;
        if (!typed.empty()) {
            c = static_cast<unsigned char>(typed.front());
            typed.erase(0, 1);
        } else {
            c = watch.next(tty_, decoder.waiting() ? kEscWaitMs : -1);
        }
        if (c == kEnd)
            return false;
        if (c == kTimeout) {
            decoder.timeout(keys);
        } else if (c >= 0 && s.literal) {
            s.literal = false;
            s.typeraw(static_cast<char>(c));
        } else if (c >= 0) {
            decoder.feed(static_cast<unsigned char>(c), keys);
        }
        if (resized) {
            resized = 0;
            s.resize();
        }
        breakcheck();
        for (const Key& k : keys) {
            switch (s.handle(k)) {
            case Outcome::editing:
                continue;
            case Outcome::end:
                return false;
            case Outcome::flush:
                line = s.text();
                s.finish("");
                return true;
            case Outcome::line:
                line = s.text();
                s.finish(newline(tty_));
                if (!line.empty() && line[0] != kCtrlZ) {
                    recall_.add(line);
                    template_ = line;
                }
                line += '\n';
                return true;
            }
        }
    }
}

} // namespace dos::host
