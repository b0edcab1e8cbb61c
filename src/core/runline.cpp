// One input line: history, the four expansions, then the splitter, which
// runs each segment as soon as it is cut out. Pipes run through two scratch
// files that the stages on either side of a '|' write and read in turn.
#include "core/runline.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/execute.h"
#include "core/loop.h"
#include "core/util.h"
#include "dos/dos.h"
#include "expand/alias.h"
#include "expand/env.h"
#include "expand/glob.h"
#include "expand/history.h"
#include "expand/varsubst.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

struct PipeFile {
    std::string_view name;
    unsigned used = 0; // raised when a segment naming the file is built
};
std::array<PipeFile, 2> pipes{{{"/tmp/shtmp1"}, {"/tmp/shtmp2"}}};

// The file the next pipe stage uses, and whether the segment just run ended
// in a pipe.
int pipeturn = 0;
bool pipepending = false;

Executor executor = execute;
StatusReader statusreader = laststatus;

// Appends "<" or ">" and the current pipe file to text.
void pipeword(std::string& text, std::string_view op) {
    std::optional<std::string> list(std::move(text));
    addword(list, op, true);
    addword(list, pipes[pipeturn].name, true);
    ++pipes[pipeturn].used;
    text = std::move(*list);
}

// The segment reads the pipe file when the one before ended in a pipe.
std::string pipein(std::string segment) {
    if (pipepending) {
        pipepending = false;
        pipeword(segment, "<");
        pipeturn ^= 1;
    }
    return segment;
}

void run(std::string text) {
    executor(text);
}

void remember(const std::string& text) {
    HistoryRing* ring = currenthistory();
    if (!interactive() || !ring || !ring->haslines || ring->index >= ring->lines.size())
        return;
    ring->lines[ring->index] = text;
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

std::optional<std::string> expand(const std::string& line) {
    if (untouched(line))
        return line;
    auto text = aliasexpand(line);
    if (text)
        text = histexpand(*text);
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
void split(std::string& text) {
    auto cuts = [](char c) {
        return c == '\\' || c == '"' || c == '\'' || c == ';' || c == '&' || c == '|';
    };
    if (std::none_of(text.begin(), text.end(), cuts)) {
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
            keep(r);
            for (++r; r < n && text[r] != c; ++r) {
                if (text[r] == '\\' && ++r == n)
                    break; // an escaped quote does not end the section
                keep(r);
            }
            if (r >= n) {
                rt::eprintf("No closing quotes on command line!\n");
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
                if (pipepending) {
                    pipeword(segment, "<");
                    pipeturn ^= 1;
                }
                pipeword(segment, ">");
                pipepending = true;
                run(std::move(segment));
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
    pipeturn = 0;
    pipepending = false;
    if (!line.empty() && line[0] == '#')
        return -1;
    remember(line);
    auto text = expand(line);
    if (!text)
        return -1;
    remember(*text);
    split(*text);
    return 0;
}

void delpipes() {
    for (PipeFile& pipe : pipes) {
        if (pipe.used) {
            pipe.used = 0;
            dos::remove(pipe.name);
        }
    }
}

void setexecutor(Executor run) {
    executor = run ? run : execute;
}

void setstatusreader(StatusReader read) {
    statusreader = read ? read : laststatus;
}

} // namespace shell
