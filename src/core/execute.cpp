// Running one command segment: a builtin, a script through sh, or an
// external program, with the standard handles its command loop's commands
// start on and the command's own redirections; its return code becomes
// laststatus and the variable status.
#include "core/execute.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <new>
#include <vector>

#include "base/handle.h"
#include "base/interrupt.h"
#include "base/output.h"
#include "base/words.h"
#include "core/dosprogram.h"
#include "core/level.h"
#include "core/loop.h"
#include "core/program.h"
#include "core/redirect.h"
#include "core/stdhandles.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

// The words of a command and the null entry after them. Most commands have
// few, which stay on the stack; more move to the heap, so a handler gets
// every word however many a pattern gave.
class ArgVector {
  public:
    void push(char* word) {
        if (count_ < small_.size()) {
            small_[count_++] = word;
            return;
        }
        if (large_.empty())
            large_.assign(small_.begin(), small_.end());
        large_.push_back(word);
        ++count_;
    }
    char** data() { return large_.empty() ? small_.data() : large_.data(); }
    int size() const { return static_cast<int>(count_); }

  private:
    std::array<char*, 256> small_;
    std::vector<char*> large_;
    std::size_t count_ = 0;
};

std::int16_t status = 0;

std::span<const BuiltinEntry> registered;

// Undoes the redirections also when the command is abandoned.
struct Unredirect {
    Unredirect() = default;
    Unredirect(const Unredirect&) = delete;
    Unredirect& operator=(const Unredirect&) = delete;
    ~Unredirect() { unredirect(); }
};

void setstatus(int value) {
    status = static_cast<std::int16_t>(value);
}

// The variable status set to laststatus, its entry made without a string
// of its own: it is stored after every command.
void storestatus(bool report) {
    constexpr std::string_view kStatus = "status=";
    std::array<char, kStatus.size() + 8> entry{}; // room for any int16_t
    std::copy(kStatus.begin(), kStatus.end(), entry.begin());
    char* end =
        std::to_chars(entry.data() + kStatus.size(), entry.data() + entry.size(), status).ptr;
    putenv(std::string_view(entry.data(), static_cast<std::size_t>(end - entry.data())), report);
}

// Takes the quoted argument that starts at text[at], just after its quote,
// in place: its escaped quotes become the quotes themselves and a NUL ends
// it. Returns its length; at moves past the closing quote.
std::size_t quotedargument(std::string& text, std::size_t& at, char quote) {
    const std::size_t n = text.size(), begin = at;
    std::size_t w = at;
    for (; at < n && text[at] != quote; ++at) {
        if (text[at] == '\\' && at + 1 < n && text[at + 1] == quote)
            ++at;
        text[w++] = text[at];
    }
    if (w < n)
        text[w] = '\0'; // over the closing quote, or behind what moved up
    if (at < n)
        ++at;
    return w - begin;
}

// Splits text into the argument vector and calls handler with it.
template <class Handler>
int callwith(std::string& text, Handler&& handler) {
    ArgVector argv;
    std::size_t i = 0, n = text.size();
    char* chars = text.data(); // text keeps its size: its bytes stay here
    auto blank = [chars](std::size_t at) { return chars[at] == ' ' || chars[at] == '\t'; };
    for (;;) {
        while (i < n && blank(i))
            ++i;
        if (i >= n)
            break;
        std::size_t begin = i;
        char quote = chars[i];
        if (quote == '\'' || quote == '"') {
            begin = ++i;
            quotedargument(text, i, quote);
        } else {
            // Every byte above the space is part of a word; the string's
            // NUL after its end stops the scan at the latest.
            while (static_cast<unsigned char>(chars[i]) > ' ' || (i < n && !blank(i)))
                ++i;
            if (i < n)
                chars[i++] = '\0';
        }
        argv.push(chars + begin);
    }
    int argc = argv.size();
    argv.push(nullptr);
    return handler(argc, argv.data());
}

// Ctrl-C while a builtin or a script runs abandons it and leaves laststatus
// as it was. Outside them it stays ignored, as start-up set it.
template <class Handler>
void guarded(std::string& text, Handler&& handler) {
    catchinterrupt([&] { setstatus(callwith(text, handler)); });
}

// The script's commands read what the command was given: its own input
// when it was redirected (a file, a pipe, a here document), else the
// enclosing loop's. Handle 0 itself is about to become the script.
void runscript(const std::string& text, const std::string& path) {
    Handle input(inputredirected() ? dos::dup(0) : -1);
    if (inputredirected() && (!input.ok() || dos::noinherit(input.get()) != 0)) {
        rt::perror(path);
        return;
    }
    std::optional<std::string> withinput(text);
    addword(withinput, "<", true);
    addword(withinput, path, true);
    // The second redirect points handle 0 at the script; its own result
    // would be undone by the same unredirect.
    if (auto words = redirect(*withinput))
        guarded(*words, [&](int argc, char** argv) { return nestedloop(argc, argv, input.get()); });
}

bool quoted(std::string_view word) {
    return !word.empty() && (word[0] == '\'' || word[0] == '"');
}

// A program word loses its opening quote and everything from its closing
// quote on: the grouping does not reach the child.
std::string unquote(std::string_view word) {
    if (!quoted(word))
        return std::string(word);
    std::string text(word);
    std::size_t at = 1;
    return text.substr(1, quotedargument(text, at, word[0]));
}

// A DOS program gets the words in one command tail; a host program gets
// each word as one argument, whatever it holds and however long the whole.
void runprogram(const std::string& text, const std::string& cmd) {
    std::optional<std::string> program;
    std::vector<dos::HostArg> hostargs;
    WordScanner words(text);
    for (Word w = words.next(); w.found(); w = words.next()) {
        std::string word = unquote(w.text);
        if (program) // a quoted word is no file name to respell
            hostargs.push_back({word, !quoted(w.text)});
        addword(program, word, true);
    }
    setstatus(runprog(program ? *program : std::string(), &hostargs));
    if (status == kNoProgram)
        reportnoprogram(cmd);
}

// A command no builtin has the name of: a script named by the command's
// first word, or a program.
void runfound(const std::string& text, std::string_view first, const std::string& cmd) {
    if (auto path = findscript(std::string(first) + ".sh")) {
        runscript(text, *path);
        return;
    }
    runprogram(text, cmd);
}

// The command proper after its redirections: a builtin, a script or a
// program.
void dispatch(std::string& cmd, std::string_view first) {
    std::optional<std::string> text = redirect(cmd);
    if (!text)
        return;
    if (auto entry = findbuiltin(nthword(*text, 0).text)) {
        guarded(*text, builtins()[*entry].handler);
        return;
    }
    runfound(*text, first, cmd);
}

void run(std::string& cmd, std::string_view first) {
    if (verbose() && isconsole(2))
        rt::eprintf("%s\n", cmd.c_str());
    // Without the handles saved nothing could be put back: the command does
    // not run (savestd has reported it), so a script that calls itself ends
    // here and every enclosing script keeps its input.
    SavedStdHandles saved;
    if (savestd(saved, Level::innermost().start) < 0)
        return;
    Unredirect undo;
    try {
        dispatch(cmd, first);
    } catch (const std::bad_alloc&) {
        // The command fails, not the loop that runs it.
        heapreport();
        setstatus(-1);
    }
}

// The order of word in lower case against a lower-case name, as
// std::string_view::compare gives it, without a lowered copy.
int comparelower(std::string_view word, std::string_view name) {
    std::size_t n = std::min(word.size(), name.size());
    for (std::size_t i = 0; i < n; ++i) {
        char c = lowerchar(word[i]);
        if (c != name[i])
            return static_cast<unsigned char>(c) < static_cast<unsigned char>(name[i]) ? -1 : 1;
    }
    return word.size() < name.size() ? -1 : word.size() > name.size() ? 1 : 0;
}

} // namespace

void usebuiltins(std::span<const BuiltinEntry> builtins) {
    registered = builtins;
}

std::span<const BuiltinEntry> builtins() {
    return registered;
}

std::optional<std::size_t> findbuiltin(std::string_view word) {
    auto low = 0L, high = static_cast<long>(registered.size()) - 1;
    while (low <= high) {
        long middle = (low + high) / 2;
        int order = comparelower(word, registered[middle].name);
        if (order < 0)
            high = middle - 1;
        else if (order > 0)
            low = middle + 1;
        else
            return static_cast<std::size_t>(middle);
    }
    return std::nullopt;
}

int callbuiltin(std::string& text, BuiltinHandler handler) {
    return callwith(text, handler);
}

void execute(std::string& cmd) {
    Word first = nthword(cmd, 0);
    std::size_t refused = envrefusals();
    if (first.found())
        run(cmd, first.text);
    // A command that found the block full has said so once already.
    storestatus(envrefusals() == refused);
}

int laststatus() {
    return status;
}

void setlaststatus(int value) {
    setstatus(value);
}

void heapreport() {
    dos::seterror(dos::eNoMemory);
    rt::perror("malloc");
}

} // namespace shell
