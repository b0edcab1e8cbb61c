// Scripts and external programs: the search along PATH and DOS EXEC.
#include "core/program.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/path.h"
#include "base/words.h"
#include "core/dosprogram.h"
#include "dos/dos.h"
#include "expand/env.h"

namespace shell {

namespace {

std::size_t skipwhite(std::string_view text, std::size_t at) {
    while (at < text.size() && iswhite(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

std::size_t skipword(std::string_view text, std::size_t at) {
    while (at < text.size() && !iswhite(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The child's PSP gets the first two arguments as DOS parses file names.
void parseargs(std::string_view tail, dos::Fcb& first, dos::Fcb& second) {
    std::size_t consumed = 0;
    dos::parsefcb(".", first, 0, consumed);
    dos::parsefcb(".", second, 0, consumed);
    std::size_t at = skipwhite(tail, 0);
    if (at == tail.size())
        return;
    dos::parsefcb(tail.substr(at), first, 0, consumed);
    at = skipwhite(tail, skipword(tail, at));
    if (at < tail.size())
        dos::parsefcb(tail.substr(at), second, 0, consumed);
}

// A child's command line holds no more than kMaxTail characters; the rest
// of a longer tail is cut off.
void filltail(std::string_view tail, dos::CommandTail& out) {
    std::size_t n = std::min(tail.size(), dos::kMaxTail);
    std::memcpy(out.text, tail.data(), n);
    out.length = static_cast<std::uint8_t>(n);
    out.text[n] = '\r';
    out.text[n + 1] = '\0';
}

// 0 when DOS loaded the program and it ran to its end; kNoProgram when the
// load failed (its DOS error stays in lasterror).
int execprog(const std::string& path, std::string_view text,
             const std::vector<dos::HostArg>* hostargs, std::string_view typed) {
    std::size_t start = skipword(text, skipwhite(text, 0));
    std::string_view tail = text.substr(start); // with its leading blank
    dos::Fcb first{}, second{};
    parseargs(tail, first, second);
    dos::CommandTail cmdtail{};
    filltail(tail, cmdtail);
    dos::ExecBlock block{envblock(), &cmdtail, &first, &second, hostargs, typed};
    return dos::exec(path, block) == 0 ? 0 : kNoProgram;
}

// "c:/bin" gets a '/', while "c:/", "/" and "c:" (no separator) stay as
// they are, so the word is found in exactly the place the element names.
std::string programdir(std::string_view dir) {
    std::string path(dir);
    std::size_t sep = path.find('/');
    if (sep == std::string::npos)
        sep = path.find('\\');
    if (sep != std::string::npos && sep + 1 < path.size())
        path += '/';
    return path;
}

// The INT 23h hook while a directory's children load and run. The child
// gets its own Ctrl-C from the terminal, so one that reaches the shell is
// dropped and the interrupted DOS call goes on.
void childintr() {}

// Keeps childintr in force for its lifetime, then puts the old vector back.
class ChildIntr {
  public:
    ChildIntr() : saved_(dos::getbreakhook()) { dos::setbreakhook(childintr); }
    ~ChildIntr() { dos::setbreakhook(saved_); }
    ChildIntr(const ChildIntr&) = delete;
    ChildIntr& operator=(const ChildIntr&) = delete;

  private:
    dos::BreakHook saved_;
};

// The word a program found along PATH may be given as its name: a bare
// name, as a Unix shell searches PATH only for those.
std::string_view typedname(std::string_view dir, std::string_view word) {
    bool bare = word.find_first_of("/\\:") == std::string_view::npos;
    return !dir.empty() && bare ? word : std::string_view();
}

// Tries dir/word.com, then dir/word.exe (a word with its own extension as
// written first), then dir/word.bat: the child's return code, or
// kNoProgram. A missing .bat leaves the error of the attempt before it; a
// DOS program found that could not run ends the search.
int tryprog(std::string_view dir, std::string_view text,
            const std::vector<dos::HostArg>* hostargs) {
    Word word = nthword(text, 0);
    if (!word.found()) {
        dos::seterror(dos::eFileNotFound);
        return kNoProgram;
    }
    std::string path = programdir(dir);
    path += word.text;
    if (word.text.find('.') == std::string::npos)
        path += ".com";
    std::string_view typed = typedname(dir, word.text);
    ChildIntr hook;
    auto runs = [&](const char* ext) {
        if (ext)
            path.replace(path.rfind('.'), std::string::npos, ext);
        return execprog(path, text, hostargs, typed) != kNoProgram;
    };
    if (runs(nullptr) || (!foundnotrun(dos::lasterror()) && runs(".exe")))
        return dos::childcode();
    int exeerror = dos::lasterror();
    if (foundnotrun(exeerror))
        return kNoProgram;
    if (runs(".bat"))
        return dos::childcode();
    if (dos::lasterror() == dos::eFileNotFound)
        dos::seterror(exeerror);
    return kNoProgram;
}

} // namespace

std::vector<std::string> pathelements() {
    std::vector<std::string> elements;
    auto path = getenv("PATH");
    if (!path)
        return elements;
    std::string_view rest = *path;
    while (!rest.empty()) {
        std::size_t end = std::min(rest.find(';'), rest.size());
        if (end > 0)
            elements.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return elements;
}

std::optional<std::string> findscript(std::string_view name) {
    if (isfile(name))
        return std::string(name);
    for (const std::string& element : pathelements()) {
        std::string path = element + "/" + std::string(name);
        if (isfile(path))
            return path;
    }
    return std::nullopt;
}

int runprog(std::string_view text, const std::vector<dos::HostArg>* hostargs) {
    int r = tryprog("", text, hostargs);
    if (r != kNoProgram)
        return r;
    for (const std::string& element : pathelements()) {
        if (foundnotrun(dos::lasterror()))
            return kNoProgram;
        r = tryprog(element, text, hostargs);
        if (r != kNoProgram)
            return r;
    }
    return kNoProgram;
}

} // namespace shell
