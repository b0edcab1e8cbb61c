// Redirection words: each is carried out as it is met, the other words make
// the command proper.
#include "core/redirect.h"

#include <utility>

#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/path.h"
#include "base/words.h"
#include "core/loop.h"
#include "core/stdhandles.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr std::string_view kHereFile = "/tmp/here";

// What the last redirect opened for handles 0 and 1 (-1: nothing), and
// whether a here document was written since the last unredirect.
int redirin = -1;
int redirout = -1;
bool hereused = false;
// Pipe stages running (a stage may run sh, whose lines have stages of their
// own), and whether a write to the file the last command's output went to
// came back short, noted only while one runs.
int watchers = 0;
bool outcut = false;

enum class Op { input, here, truncate, append };

struct Operator {
    Op op;
    bool join = false;    // "&": handle 2 follows handle 1
    bool clobber = false; // "!": no-clobber off for the rest of the command
    std::string_view spelled;
    std::string_view rest; // a name written right after the operator
};

Operator parseop(std::string_view word) {
    Operator o;
    std::size_t n = 1;
    if (word[0] == '<') {
        o.op = Op::input;
        if (word.size() > 1 && word[1] == '<') {
            o.op = Op::here;
            n = 2;
        }
    } else {
        o.op = Op::truncate;
        if (word.size() > n && word[n] == '>') {
            o.op = Op::append;
            ++n;
        }
        if (word.size() > n && word[n] == '&') {
            o.join = true;
            ++n;
        }
        if (word.size() > n && word[n] == '!') {
            o.clobber = true;
            ++n;
        }
    }
    o.spelled = word.substr(0, n);
    o.rest = word.substr(n);
    return o;
}

// DOS gives an open file the lowest free handle, which is the one just
// closed; make sure it lands on the target all the same.
int place(int handle, int target) {
    if (handle < 0 || handle == target)
        return handle;
    dos::forcedup(handle, target);
    dos::close(handle);
    return target;
}

bool noclobberset() {
    auto value = getenv("NOCLOBBER");
    return value && !value->empty() && (*value)[0] == '1';
}

// A device (NUL, CON, ...) cannot be emptied, so for NOCLOBBER it is no
// existing file. Find-first marks it with the device attribute.
bool isdevice(const std::string& name) {
    dos::FindBuffer probe;
    dos::FindBuffer* before = dos::getdta();
    dos::setdta(&probe);
    bool device = dos::findfirst(name, 0) == 0 && (probe.found.attr & dos::aDevice);
    dos::setdta(before);
    return device;
}

bool redirectin(const std::string& name) {
    dos::close(0);
    redirin = place(dos::open(name, dos::rdonly), 0);
    if (redirin < 0) {
        rt::perror(name);
        return false;
    }
    return true;
}

int openappend(const std::string& name) {
    int handle = dos::open(name, dos::wronly);
    if (handle < 0)
        handle = dos::create(name, 0);
    if (handle >= 0)
        dos::seek(handle, 0, dos::fromend);
    return handle;
}

bool redirectout(const std::string& name, Op op, bool noclobber) {
    dos::close(1);
    redirout = -1;
    if (noclobber) {
        if (op == Op::truncate && isfile(name) && !isdevice(name)) {
            rt::eprintf("redirect : %s exists\n", name.c_str());
            return false;
        }
        if (op == Op::append && !isfile(name)) {
            rt::eprintf("redirect : %s doesn't exist\n", name.c_str());
            return false;
        }
    }
    int handle = op == Op::truncate ? dos::create(name, 0) : openappend(name);
    redirout = place(handle, 1);
    if (redirout < 0) {
        rt::perror(name);
        return false;
    }
    return true;
}

// Collects the lines after the command, from the shell's own input, up to
// the delimiter line, and makes them the command's input.
bool heredoc(const std::string& delimiter) {
    // A fresh file rather than the old one emptied: a sh reading an outer
    // here document keeps its own lines while its commands write theirs.
    dos::remove(kHereFile);
    rt::StreamPtr file = rt::fopen(kHereFile, "w");
    if (!file) {
        errorline({msg::kCantOpen, kHereFile});
        return false;
    }
    bool ended = false, whole = true;
    // Ctrl-C while the lines are typed ends the document and abandons the
    // command, as it abandons a builtin.
    bool typed = catchinterrupt([&] {
        std::string line;
        while (readln(origstdin(), line)) {
            if (line.starts_with(delimiter)) {
                ended = true;
                break;
            }
            // After a short write the rest is still read, so that the input
            // goes on after the document.
            whole = whole && rt::fputs(line, file.get()) >= 0 &&
                    rt::fputc('\n', file.get()) != rt::kEof;
        }
    });
    hereused = true;
    whole = rt::fclose(file) == 0 && whole;
    if (!typed)
        return false;
    if (!ended) {
        rt::eprintf("no termination of here document\n");
        return false;
    }
    if (!whole) {
        cutshort(kHereFile);
        return false;
    }
    dos::close(0);
    redirin = place(dos::open(kHereFile, dos::rdonly), 0);
    if (redirin < 0) {
        rt::perror(kHereFile);
        return false;
    }
    return true;
}

void reportmissing(const Operator& o) {
    if (o.op == Op::here)
        rt::eprintf("redirect : missing delimiter after <<\n");
    else
        rt::eprintf("redirect : missing name after %s\n", std::string(o.spelled).c_str());
}

// Text that is already its words joined by single blanks, none of them a
// redirection: the command proper is the text as it stands. A pass of its
// own rather than plainline and a search for the operators: it runs for
// every command, and the two passes cost more.
bool nothingtodo(std::string_view cmd) {
    if (cmd.empty() || cmd.front() == ' ' || cmd.back() == ' ')
        return false;
    char before = 0;
    for (char c : cmd) {
        bool blank = c == ' ';
        if ((blank && before == ' ') || c == '<' || c == '>' || c == '\'' || c == '"' ||
            (!blank && iswhite(static_cast<unsigned char>(c))))
            return false;
        before = c;
    }
    return true;
}

// Closes what the last redirect opened. Whether the output's file saw a
// short write is noted for each command that redirected anything: the last
// to end is the one whose output a pipe stage names.
void closeredirected() {
    if (watchers)
        outcut = redirout != -1 && dos::shortwritten(redirout);
    if (redirin != -1)
        dos::close(redirin);
    if (redirout != -1)
        dos::close(redirout);
    redirin = -1;
    redirout = -1;
}

// Taken into redirect whole, as it was its body: left to itself the
// compiler keeps a function this large out of line.
template <Path path>
[[gnu::always_inline]] inline std::optional<std::string> redirectby(std::string_view cmd) {
    redirin = -1;
    redirout = -1;
    if (path == Path::shortcut && nothingtodo(cmd))
        return std::string(cmd);
    bool noclobber = noclobberset();
    bool join = false;
    std::optional<std::string> kept;
    WordScanner words(cmd);
    for (Word word = words.next(); word.found(); word = words.next()) {
        if (word.kind == WordKind::unclosed) {
            unclosedquote();
            return std::nullopt;
        }
        char first = word.text[0];
        if (first != '<' && first != '>') {
            addword(kept, word.text, true);
            continue;
        }
        Operator o = parseop(word.text);
        std::string name(o.rest);
        if (name.empty()) {
            Word next = words.next();
            if (next.kind == WordKind::unclosed) {
                unclosedquote();
                return std::nullopt;
            }
            if (!next.found()) {
                reportmissing(o);
                return std::nullopt;
            }
            name = next.text;
        }
        if (o.clobber)
            noclobber = false;
        if (o.op == Op::here) {
            if (!heredoc(name))
                return std::nullopt;
            continue; // handle 2 is not joined after a here document
        }
        bool done = o.op == Op::input ? redirectin(name) : redirectout(name, o.op, noclobber);
        if (!done)
            return std::nullopt;
        join = join || o.join;
        if (join)
            dos::forcedup(1, 2);
    }
    return kept;
}

} // namespace

std::optional<std::string> redirect(std::string_view cmd) {
    return redirectby<Path::shortcut>(cmd);
}

[[gnu::flatten]] std::optional<std::string> general::redirect(std::string_view cmd) {
    return redirectby<Path::general>(cmd);
}

bool inputredirected() {
    return redirin != -1;
}

void cutshort(std::string_view name) {
    rt::eprintf("redirect : %s cut short: disk full\n", std::string(name).c_str());
}

void watchoutput() {
    ++watchers;
    outcut = false;
}

bool outputcut() {
    --watchers;
    return std::exchange(outcut, false);
}

void unredirect() {
    if (hereused) {
        dos::remove(kHereFile);
        hereused = false;
    }
    if (redirin != -1 || redirout != -1)
        closeredirected();
}

} // namespace shell
