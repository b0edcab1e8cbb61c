// One input line: history, the four expansions, then the splitter, which
// runs each segment as soon as it is cut out. Pipes run through two scratch
// files that the stages on either side of a '|' write and read in turn.
#include "core/runline.h"

#include <algorithm>
#include <optional>

#include "base/messages.h"
#include "base/output.h"
#include "base/words.h"
#include "core/execute.h"
#include "core/level.h"
#include "core/redirect.h"
#include "dos/dos.h"
#include "expand/alias.h"
#include "expand/env.h"
#include "expand/glob.h"
#include "expand/history.h"
#include "expand/varsubst.h"

namespace shell {

namespace {

Executor executor = execute;
StatusReader statusreader = laststatus;

Pipes& pipes() {
    return Level::innermost().pipes;
}

// Whether the disk (or the file-size limit) has room for one byte more at
// the end of the file: it is tried there and taken back.
bool roomafter(std::string_view name) {
    int handle = dos::open(name, dos::wronly);
    if (handle < 0)
        return true; // nothing written; the reader reports the missing file
    long end = dos::seek(handle, 0, dos::fromend);
    char probe = 0;
    bool room = dos::write(handle, &probe, 1) == 1;
    if (room && dos::seek(handle, end, dos::fromstart) == end)
        dos::write(handle, &probe, 0); // a write of nothing ends the file there
    dos::close(handle);
    return room;
}

// Whether the pipe file a stage has just written took all it was given. The
// shell's own writes to it say so themselves. A program writes the file
// past the shell, which sees only how it ended: a program that filled the
// room to the byte and ended well has written all it had, one that ended
// badly with no room left was cut short.
bool writtenwhole(std::string_view name) {
    if (outputcut())
        return false;
    return statusreader() == 0 || roomafter(name);
}

// A stage that writes the current pipe file; it runs unless the pipe
// before it was cut short.
void runstage(std::string text) {
    if (pipes().cut)
        return;
    if (!pipes().clearcurrent()) {
        pipes().cut = true;
        return;
    }
    watchoutput();
    executor(text);
    std::string_view file = pipes().current();
    if (!writtenwhole(file)) {
        cutshort(file);
        pipes().cut = true;
    }
}

// A segment that ends a pipeline or stands alone.
void run(std::string text) {
    if (!pipes().cut)
        executor(text);
    pipes().cut = false;
}

// The segment reads the pipe file when the one before ended in a pipe.
std::string pipein(std::string segment) {
    pipes().input(segment);
    return segment;
}

bool globskipped(std::string_view text) {
    Word first = nthword(text, 0);
    if (first.kind == WordKind::word && (first.text == "ls" || first.text == "dir"))
        return true; // ls expands its own patterns
    auto noglob = getenv("NOGLOB");
    return noglob && *noglob == "1";
}

// A line that no expansion would change: plain words, nothing for history,
// variables or wildcards, no alias for its first word. It skips the stages.
bool untouched(const std::string& line) {
    auto acted = [](char c) { return c == '!' || c == '$' || c == '"' || c == '*' || c == '?'; };
    return std::none_of(line.begin(), line.end(), acted) && plainline(line) &&
           !aliasof(nthword(line, 0).text);
}

template <Path path>
std::optional<std::string> expand(const std::string& line) {
    if (path == Path::shortcut && untouched(line))
        return line;
    auto text = aliasexpand(line);
    if (text)
        text = histexpand(*text, Level::innermost().history);
    if (text)
        text = varsubst(*text);
    if (text && !globskipped(*text))
        text = globexpand(*text);
    return text;
}

// Cuts text at unquoted ';', "&&", "||" and '|' and runs the segments. A
// backslash protects the next character from the splitter only. The text is
// compacted in place as backslashes go (w trails r), so a line of any
// length costs one pass.
template <Path path>
void split(std::string& text) {
    auto cuts = [](char c) {
        return c == '\\' || c == '"' || c == '\'' || c == ';' || c == '&' || c == '|';
    };
    if (path == Path::shortcut && std::none_of(text.begin(), text.end(), cuts)) {
        run(pipein(std::move(text))); // one segment, nothing to take out
        return;
    }
    const std::size_t n = text.size();
    std::size_t w = 0, s = 0; // write position; start of the segment
    auto keep = [&](std::size_t r) { text[w++] = text[r]; };
    for (std::size_t r = 0; r < n; ++r) {
        char c = text[r];
        if (c == '\\') {
            if (++r < n)
                keep(r); // the character after it is taken literally
        } else if (c == '"' || c == '\'') {
            // The quote of a word: its escaped quotes keep their backslash,
            // so that the word rules of the later stages still see one word.
            bool wordquote = w == s || iswhite(static_cast<unsigned char>(text[w - 1]));
            keep(r);
            for (++r; r < n && text[r] != c; ++r) {
                if (text[r] == '\\') {
                    if (wordquote && r + 1 < n && text[r + 1] == c)
                        keep(r);
                    if (++r == n)
                        break; // an escaped quote does not end the section
                }
                keep(r);
            }
            if (r >= n) {
                errorline({msg::kNoClosingQuotes, "!"});
                return;
            }
            keep(r);
        } else if (c == ';' || c == '&' || c == '|') {
            bool doubled = c != ';' && r + 1 < n && text[r + 1] == c;
            if (w == s)
                return; // an empty segment ends the line silently
            if (c == '&' && !doubled) {
                keep(r); // a single '&' is an ordinary character
                continue;
            }
            std::string segment = text.substr(s, w - s);
            if (c == '|' && !doubled) {
                pipes().output(segment);
                runstage(std::move(segment));
            } else {
                run(pipein(std::move(segment)));
                if (doubled) {
                    ++r;
                    bool ok = statusreader() == 0;
                    if (c == '&' ? !ok : ok)
                        return;
                }
            }
            s = w;
        } else {
            keep(r);
        }
    }
    // The last segment is what is left of the text itself.
    text.resize(w);
    text.erase(0, s);
    run(pipein(std::move(text)));
}

} // namespace

int runline(const std::string& line) {
    pipes().startline();
    if (!line.empty() && line[0] == '#')
        return -1;
    HistoryRing& history = Level::innermost().history;
    history.keep(line);
    auto text = expand<Path::shortcut>(line);
    if (!text)
        return -1;
    history.keep(*text);
    split<Path::shortcut>(*text);
    return 0;
}

[[gnu::flatten]] std::optional<std::string> expandline(const std::string& line) {
    return expand<Path::shortcut>(line);
}

[[gnu::flatten]] void splitline(std::string& text) {
    split<Path::shortcut>(text);
}

[[gnu::flatten]] std::optional<std::string> general::expandline(const std::string& line) {
    return expand<Path::general>(line);
}

[[gnu::flatten]] void general::splitline(std::string& text) {
    split<Path::general>(text);
}

void setexecutor(Executor run) {
    executor = run ? run : execute;
}

void setstatusreader(StatusReader read) {
    statusreader = read ? read : laststatus;
}

} // namespace shell
