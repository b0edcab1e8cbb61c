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
#include "commands/files/filters.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::string_view kFgrep = "fgrep";
constexpr std::string_view kCouldntOpen = "couldn't open ";

// Searches whole lines, however long, in bounded memory. Text comes in
// pieces that end at a line end; a piece without one is part of a line
// longer than a piece, of which only the pattern's length less one is kept
// to find a match across the pieces. Such a line that matches is printed
// whole: from the piece it starts with, and when the match comes later,
// read again from its start. An input that cannot go back (a device, a
// host pipe) keeps its long lines whole instead.
class Search {
  public:
    Search(std::string_view pattern, rt::Stream* out) : pattern_(pattern), out_(out) {
        // A line ends at its LF, so a pattern with a LF before its last
        // character is in no line.
        std::size_t lf = pattern.find('\n');
        never_ = lf != std::string_view::npos && lf + 1 < pattern.size();
    }

    // Prints the matching lines of in under name; true when there was one.
    // A read that failed ends the input (rt::ferror tells it).
    bool input(std::string_view name, rt::Stream* in) {
        name_ = name;
        line_ = 1;
        matched_ = midline_ = printing_ = again_ = unread_ = false;
        held_.clear();
        bool back = !isdevice(rt::fileno(in));
        std::string text;
        while (!failed_) {
            long at = back ? rt::ftell(in) : -1; // where the piece starts
            text.clear();
            if (rt::freadlines(text, rt::kStreamBuffer, in) == 0)
                break;
            if (piece(text, at))
                continue;
            // A long line matched past its first piece: read it again.
            if (rt::fseek(in, start_, dos::fromstart) < 0) {
                unread_ = true;
                break;
            }
            midline_ = false;
            again_ = true;
            held_.clear();
        }
        return matched_;
    }

    bool failed() const { return failed_; }
    // A long line that matched could not be read again to be printed.
    bool unread() const { return unread_; }

  private:
    static bool isdevice(int handle) {
        int info = dos::devinfo(handle);
        return info < 0 || (info & dos::diDevice);
    }

    bool holds(std::string_view text) const {
        return !never_ && text.find(pattern_) != std::string_view::npos;
    }

    // Takes one piece that starts at raw position at (-1: unknown). False
    // when the line in hand matched and must be read again from its start.
    bool piece(std::string_view text, long at) {
        bool lf = !text.empty() && text.back() == '\n'; // else the piece holds none
        std::size_t pos = 0;
        if (midline_) {
            pos = lf ? text.find('\n') + 1 : text.size();
            if (!goeson(text.substr(0, pos)))
                return false;
            if (!lf)
                return true;
            endline();
        }
        if (again_ && lf) { // the line came back shorter: the file changed
            std::size_t end = text.find('\n', pos) + 1;
            print(text.substr(pos, end - pos));
            ++line_;
            pos = end;
        }
        if (lf) {
            again_ = false;
            lines(text, pos);
            return true;
        }
        if (pos < text.size())
            startline(text.substr(pos), at);
        return true;
    }

    // The first piece of a line longer than a piece, or the last line of
    // the input without its LF.
    void startline(std::string_view text, long at) {
        midline_ = true;
        start_ = at;
        if (again_ || holds(text)) {
            again_ = false;
            print(text);
            printing_ = true;
        } else {
            keep(text);
        }
    }

    // The next part of a long line (up to its LF, when it ends here).
    // False when it matched and the line must be read again.
    bool goeson(std::string_view part) {
        if (printing_) {
            put(part);
            return true;
        }
        if (start_ < 0) {
            // Only what the new part can complete is searched again.
            std::size_t from = held_.size() - std::min(held_.size(), overlap());
            held_ += part;
            if (!never_ && held_.find(pattern_, from) != std::string::npos) {
                print(held_);
                held_.clear();
                printing_ = true;
            }
            return true;
        }
        std::string joined = held_;
        joined += part;
        if (holds(joined))
            return false;
        keep(joined);
        return true;
    }

    // What of a long line is kept to find a match that goes on into the
    // next piece: all of it where the input cannot go back.
    void keep(std::string_view text) {
        if (start_ < 0)
            held_.assign(text);
        else
            held_.assign(text.substr(text.size() - std::min(text.size(), overlap())));
    }

    // How much of the text before a piece a match can begin in.
    std::size_t overlap() const { return pattern_.empty() ? 0 : pattern_.size() - 1; }

    void endline() {
        midline_ = printing_ = false;
        held_.clear();
        ++line_;
    }

    // Searches the complete lines of text from pos on.
    void lines(std::string_view text, std::size_t pos) {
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
            ++line_;
            pos = end;
        }
    }

    void count(std::string_view text) { line_ += std::count(text.begin(), text.end(), '\n'); }

    // "%s %d: %s": the name, the line number and the line (or its first
    // piece), put together here rather than formatted, as there may be
    // millions of them.
    void print(std::string_view line) {
        char number[24];
        char* end = std::to_chars(number, number + sizeof number, line_).ptr;
        shown_.assign(name_);
        shown_ += ' ';
        shown_.append(number, end);
        shown_ += ": ";
        shown_ += line;
        put(shown_);
        matched_ = true;
    }

    void put(std::string_view text) {
        if (rt::fputs(text, out_) < 0)
            failed_ = true;
    }

    std::string_view pattern_;
    std::string shown_; // the output line, its room kept from line to line
    rt::Stream* out_;
    bool never_ = false;
    bool failed_ = false;
    bool unread_ = false;
    std::string_view name_;
    long long line_ = 1;
    bool matched_ = false;
    // A line longer than a piece: in hand, printed piece by piece once it
    // matched, read again from its start at start_ (-1: it cannot be).
    bool midline_ = false, printing_ = false, again_ = false;
    long start_ = -1;
    std::string held_; // the end of the long line in hand, or all of it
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
    const Outputs outputs(1);
    Search search(argv[1], out.get());
    bool found = false, whole = true; // whole: every input was searched
    auto searched = [&](std::string_view name, rt::Stream* in) {
        if (outputs.refuse(kFgrep, rt::fileno(in), name)) {
            whole = false;
            return;
        }
        found |= search.input(name, in);
        if (rt::ferror(in) || search.unread()) {
            readerror(kFgrep, name);
            whole = false;
        }
    };
    if (argc == 2) {
        rt::StreamPtr in = rt::fdopen(0, "r");
        if (in)
            searched(msg::kStdin, in.get());
        else
            errorline({kCouldntOpen, msg::kStdin});
    }
    for (int i = 2; i < argc && !search.failed(); ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            errorline({kCouldntOpen, argv[i]});
            continue;
        }
        searched(argv[i], in.get());
    }
    if (rt::fclose(out) < 0 || search.failed()) {
        errorline({"fgrep : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    if (!whole)
        return -1;
    return found ? 0 : 1;
}

} // namespace

int fgrep(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return fgrepfiles(argc, argv); });
}

} // namespace shell::cmd
