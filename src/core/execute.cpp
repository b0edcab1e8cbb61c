// Running one command segment: a builtin, a script through sh, or an
// external program, with fresh standard handles and the command's own
// redirections; its return code becomes laststatus and the variable status.
#include "core/execute.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/builtins.h"
#include "core/loop.h"
#include "core/program.h"
#include "core/redirect.h"
#include "core/util.h"
#include "dos/dos.h"
#include "expand/env.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

// A handler gets at most this many words, its own name included.
constexpr int kMaxArgs = 255;

std::int16_t status = 0;

// Ctrl-C while a builtin or a script runs abandons it.
struct Interrupted {};
void onintr(int) {
    throw Interrupted{};
}

// Outside builtins and scripts Ctrl-C is ignored, however the command ended.
struct IgnoreAfter {
    IgnoreAfter() = default;
    IgnoreAfter(const IgnoreAfter&) = delete;
    IgnoreAfter& operator=(const IgnoreAfter&) = delete;
    ~IgnoreAfter() { rt::signal(rt::intrignore()); }
};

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

// Runs handler under onintr; an interrupt leaves laststatus as it was.
void guarded(std::string& text, BuiltinHandler handler) {
    try {
        rt::signal(onintr);
        setstatus(callbuiltin(text, handler));
    } catch (const Interrupted&) {
    }
}

void runscript(const std::string& text, const std::string& path) {
    IgnoreAfter ignore;
    std::optional<std::string> withinput(text);
    addword(withinput, "<", true);
    addword(withinput, path, true);
    // The second redirect points handle 0 at the script; its own result
    // would be undone by the same unredirect.
    if (auto words = redirect(*withinput))
        guarded(*words, cmd::sh);
}

// A program word loses an opening quote and everything from the last
// occurrence of that quote on: the grouping does not reach the child.
std::string_view unquote(std::string_view word) {
    if (word.empty() || (word[0] != '\'' && word[0] != '"'))
        return word;
    std::string_view rest = word.substr(1);
    return rest.substr(0, rest.rfind(word[0]));
}

void runprogram(const std::string& text, const std::string& cmd) {
    std::optional<std::string> program;
    WordScanner words(text);
    for (Word w = words.next(); w.found(); w = words.next())
        addword(program, unquote(w.text), true);
    setstatus(runprog(program ? *program : std::string()));
    if (status == kNoProgram)
        rt::perror(cmd);
}

void run(std::string& cmd, const std::string& script) {
    if (verbose() && isconsole(2))
        rt::eprintf("%s\n", cmd.c_str());
    SavedStdHandles saved;
    savestd(saved);
    Unredirect undo;
    std::optional<std::string> text = redirect(cmd);
    if (!text)
        return;
    if (auto entry = findbuiltin(nthword(*text, 0).text)) {
        IgnoreAfter ignore;
        guarded(*text, builtins()[*entry].handler);
        return;
    }
    if (auto path = findscript(script)) {
        runscript(*text, *path);
        return;
    }
    runprogram(*text, cmd);
}

// The order of word in lower case against a lower-case name, as
// std::string_view::compare gives it, without a lowered copy.
int comparelower(std::string_view word, std::string_view name) {
    std::size_t n = std::min(word.size(), name.size());
    for (std::size_t i = 0; i < n; ++i) {
        char c =
            word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        if (c != name[i])
            return static_cast<unsigned char>(c) < static_cast<unsigned char>(name[i]) ? -1 : 1;
    }
    return word.size() < name.size() ? -1 : word.size() > name.size() ? 1 : 0;
}

} // namespace

std::optional<std::size_t> findbuiltin(std::string_view word) {
    std::span<const BuiltinEntry> table = builtins();
    auto low = 0L, high = static_cast<long>(table.size()) - 1;
    while (low <= high) {
        long middle = (low + high) / 2;
        int order = comparelower(word, table[middle].name);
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
    std::array<char*, kMaxArgs + 1> argv; // the words and the null entry
    int argc = 0;
    std::size_t i = 0, n = text.size();
    auto blank = [&](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
    for (;;) {
        while (i < n && blank(i))
            ++i;
        if (i >= n)
            break;
        std::size_t begin = i;
        char quote = text[i];
        if (quote == '\'' || quote == '"') {
            begin = i + 1;
            std::size_t close = text.find(quote, begin);
            i = close == std::string::npos ? n : close + 1;
            if (close != std::string::npos)
                text[close] = '\0';
        } else {
            while (i < n && !blank(i))
                ++i;
            if (i < n)
                text[i++] = '\0';
        }
        if (argc == kMaxArgs) {
            writes(2, "Too many args.");
            dos::terminate(200);
        }
        argv[argc++] = text.data() + begin;
    }
    argv[argc] = nullptr;
    return handler(argc, argv.data());
}

void execute(std::string& cmd) {
    Word first = nthword(cmd, 0);
    if (first.found())
        run(cmd, std::string(first.text) + ".sh");
    putenv("status=" + std::to_string(status));
}

int laststatus() {
    return status;
}

} // namespace shell
