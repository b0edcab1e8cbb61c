// One input line: history, the four expansions, then the splitter, which
// runs each segment as soon as it is cut out. Pipes run through two scratch
// files that the stages on either side of a '|' write and read in turn.
#include "core/runline.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/execute.h"
#include "core/loop.h"
#include "core/redirect.h"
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
    unsigned used = 0;     // raised when a segment naming the file is built
    unsigned outer = 0;    // enclosing lines (of outer loops) that use the file
    bool replaced = false; // this loop removed the enclosing line's file
};
std::array<PipeFile, PipeNesting::kFiles> pipes{{{"/tmp/shtmp1"}, {"/tmp/shtmp2"}}};

// The file the next pipe stage uses, and whether the segment just run ended
// in a pipe.
int pipeturn = 0;
bool pipepending = false;
// A pipe file found cut short: the rest of its pipeline does not run.
bool pipecut = false;

Executor executor = execute;
StatusReader statusreader = laststatus;

// Appends "<" or ">" and the current pipe file to text.
void pipeword(std::string& text, std::string_view op) {
    PipeFile& pipe = pipes[pipeturn];
    // An outer line may still read its file of this name through an open
    // handle (sh reading a pipe): the stage writes a fresh file instead of
    // emptying that one.
    if (op == ">" && pipe.outer && !pipe.replaced) {
        dos::remove(pipe.name);
        pipe.replaced = true;
    }
    std::optional<std::string> list(std::move(text));
    addword(list, op, true);
    addword(list, pipe.name, true);
    ++pipe.used;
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
    if (pipecut)
        return;
    watchoutput();
    executor(text);
    if (!writtenwhole(pipes[pipeturn].name)) {
        cutshort(pipes[pipeturn].name);
        pipecut = true;
    }
}

// A segment that ends a pipeline or stands alone.
void run(std::string text) {
    if (!pipecut)
        executor(text);
    pipecut = false;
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
    pipeturn = 0;
    pipepending = false;
    pipecut = false;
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

PipeNesting::PipeNesting() : turn_(pipeturn), pending_(pipepending), cut_(pipecut) {
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        PipeFile& pipe = pipes[i];
        used_[i] = pipe.used;
        replaced_[i] = pipe.replaced;
        pipe.outer += pipe.used ? 1 : 0;
        pipe.used = 0;
        pipe.replaced = false;
    }
}

PipeNesting::~PipeNesting() {
    delpipes(); // this loop's own
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        PipeFile& pipe = pipes[i];
        // The outer line's file gave way to this loop's own. What the outer
        // stage had put in it is nothing: no command of a nested loop
        // writes to the handles of the stage that runs the loop.
        if (pipe.replaced)
            dos::close(dos::create(pipe.name, 0));
        pipe.outer -= used_[i] ? 1 : 0;
        pipe.used = used_[i];
        pipe.replaced = replaced_[i];
    }
    pipeturn = turn_;
    pipepending = pending_;
    pipecut = cut_;
}

void setexecutor(Executor run) {
    executor = run ? run : execute;
}

void setstatusreader(StatusReader read) {
    statusreader = read ? read : laststatus;
}

} // namespace shell
