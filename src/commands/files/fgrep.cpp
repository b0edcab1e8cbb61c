// fgrep: the lines of text files, or of standard input, that hold a fixed
// string, matched byte for byte with case distinguished.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kCouldntOpen = "couldn't open ";

// Searches whole lines, however long: text is read in large pieces and the
// pattern is looked for across every complete line they hold, so no match
// is lost at a piece's edge.
class Search {
  public:
    Search(std::string_view pattern, rt::Stream* out) : pattern_(pattern), out_(out) {
        // A line ends at its LF, so a pattern with a LF before its last
        // character is in no line.
        std::size_t lf = pattern.find('\n');
        never_ = lf != std::string_view::npos && lf + 1 < pattern.size();
    }

    // Prints the matching lines of in under name; true when there was one.
    bool input(std::string_view name, rt::Stream* in) {
        name_ = name;
        line_ = 1;
        bool matched = false;
        std::string text;
        std::size_t start = 0; // the first line not yet searched
        for (;;) {
            std::size_t before = text.size();
            bool ended = rt::fread(text, rt::kStreamBuffer, in) == 0;
            std::size_t end = text.size();
            if (!ended) {
                // Only the new text can hold the last line end.
                std::size_t lf = std::string_view(text).substr(before).rfind('\n');
                if (lf == std::string_view::npos)
                    continue;
                end = before + lf + 1;
            }
            matched |= lines(std::string_view(text).substr(0, end), start);
            if (ended || failed_)
                return matched;
            text.erase(0, end);
            start = 0;
        }
    }

    bool failed() const { return failed_; }

  private:
    // Searches the complete lines of text from pos on.
    bool lines(std::string_view text, std::size_t pos) {
        bool matched = false;
        while (pos < text.size() && !failed_) {
            std::size_t at = never_ ? std::string_view::npos : text.find(pattern_, pos);
            if (at == std::string_view::npos) {
                count(text.substr(pos));
                break;
            }
            std::size_t before = text.substr(pos, at - pos).rfind('\n');
            std::size_t begin = before == std::string_view::npos ? pos : pos + before + 1;
            count(text.substr(pos, begin - pos));
            std::size_t lf = text.find('\n', at);
            std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
            print(text.substr(begin, end - begin));
            matched = true;
            ++line_;
            pos = end;
        }
        return matched;
    }

    void count(std::string_view text) { line_ += std::count(text.begin(), text.end(), '\n'); }

    // "%s %d: %s": the name, the line number and the line, put together
    // here rather than formatted, as there may be millions of them.
    void print(std::string_view line) {
        char number[24];
        char* end = std::to_chars(number, number + sizeof number, line_).ptr;
        shown_.assign(name_);
        shown_ += ' ';
        shown_.append(number, end);
        shown_ += ": ";
        shown_ += line;
        if (rt::fputs(shown_, out_) < 0)
            failed_ = true;
    }

    std::string_view pattern_;
    std::string shown_; // the output line, its room kept from line to line
    rt::Stream* out_;
    bool never_ = false;
    bool failed_ = false;
    std::string_view name_;
    long long line_ = 1;
};

int fgrepfiles(int argc, char** argv) {
    if (argc < 2) {
        rt::eprintf("usage: fgrep pattern [file ...]\n");
        return 1;
    }
    if (argv[1][0] == '-') {
        rt::eprintf("invalid argument %s\n", argv[1]);
        return 1;
    }
    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        rt::perror(std::string("fgrep : ").append(msg::kCantOpenStdout));
        return -1;
    }
    Search search(argv[1], out.get());
    bool found = false;
    if (argc == 2) {
        rt::StreamPtr in = rt::fdopen(0, "r");
        if (in)
            found = search.input(msg::kStdin, in.get());
        else
            errorline({kCouldntOpen, msg::kStdin});
    }
    for (int i = 2; i < argc && !search.failed(); ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            errorline({kCouldntOpen, argv[i]});
            continue;
        }
        found |= search.input(argv[i], in.get());
    }
    if (rt::fclose(out) < 0 || search.failed()) {
        errorline({"fgrep : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    return found ? 0 : 1;
}

} // namespace

int fgrep(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return fgrepfiles(argc, argv); });
}

} // namespace shell::cmd
