// more: text files, or standard input, one screen at a time on an ANSI
// console, as many rows and columns as its window has at each page (80 by
// 25 without a window); a plain copy, tabs expanded and long lines broken
// where an 80-column screen breaks them, when standard output is not a
// device.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "base/bufwriter.h"
#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/files/filters.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr int kDefaultTabs = 8;
constexpr std::size_t kPiece = 159;          // characters read at a time
constexpr std::size_t kNameMax = 29;         // of a name on the status line
constexpr int kFewestRows = 3;               // a row of text, an empty one, the status
constexpr int kFewestColumns = 2;            // a character, and the column a row breaks at
constexpr std::size_t kCopyHeld = 64 * 1024; // output held back in copy mode

constexpr std::string_view kMore = "more";
constexpr int kCtrlC = 0x03;
constexpr int kEscape = 0x1B;

constexpr std::string_view kClear = "\x1b[1;33;44m\x1b[2J"; // yellow on blue, cleared
constexpr std::string_view kPlain = "\x1b[0m";
constexpr std::string_view kHint = " - <ESC> = skip to next file";

// The width a tab reaches to; it lasts from run to run.
int tabwidth = kDefaultTabs;

bool isdevice(int handle) {
    int info = dos::devinfo(handle);
    return info >= 0 && (info & dos::diDevice);
}

// The share of the file read so far, 0 to 100, in 64 bits.
int percentshown(long long position, long long size) {
    if (size <= 0)
        return 100;
    auto share = static_cast<__int128>(position) * 100 / size;
    return static_cast<int>(std::clamp<__int128>(share, 0, 100));
}

long long filesize(rt::Stream* in) {
    long here = rt::ftell(in);
    if (rt::fseek(in, 0, dos::fromend) < 0)
        rt::eprintf("more - error on fseek\n");
    long size = rt::ftell(in);
    rt::fseek(in, here, dos::fromstart);
    return size;
}

// What the status lines show of a file.
struct Shown {
    std::string name;
    long long size = 0;
};

// The rows and columns a page fills: the rows above the last two hold
// text, and the status line stands on the last. A row breaks one column
// before the width, as on DOS's 80-column console, where writing the last
// column would move the cursor on.
struct Page {
    int rows = dos::ScreenSize{}.rows;
    long long width = dos::ScreenSize{}.columns;
    int full() const { return rows - 1; } // the row counter of a full page
    long long lastcolumn() const { return width - 1; }
};

// The window as it is now, no smaller than a page can be.
Page window() {
    dos::ScreenSize size = dos::screensize(1);
    return {std::max(size.rows, kFewestRows), std::max(size.columns, kFewestColumns)};
}

// A status line as much as fits on its row: without the hint when the
// whole does not, cut at the width when even the rest does not.
std::string fitted(std::string text, std::string_view hint, long long width) {
    auto room = static_cast<std::size_t>(width);
    if (text.size() + hint.size() <= room)
        return text.append(hint);
    if (text.size() > room) {
        // Never half a character of a name.
        while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80)
            --room;
        text.resize(room);
    }
    return text;
}

class Pager {
  public:
    // screen: output is a device and is paged; brief: the prompts are
    // "-more-" and "-done-" rather than the file's name, size and share.
    Pager(bool screen, bool brief)
        : screen_(screen), brief_(brief), out_(1, screen ? 0 : kCopyHeld) {}
    // However more ends, the screen is left in plain colours.
    ~Pager() { plain(); }
    Pager(const Pager&) = delete;
    Pager& operator=(const Pager&) = delete;

    enum Result { shown, quit };

    Result show(rt::Stream* in, const Shown& file) {
        int rows = 1;
        continuing_ = false;
        std::string piece;
        while (!out_.failed() && rt::fgets(piece, kPiece, in)) {
            bool fresh = !continuing_;
            if (screen_ && rows == 1) {
                page_ = window(); // a resize between pages is followed
                coloured(kClear);
                fresh = true; // the cursor is back in the top left corner
            }
            rows += showline(piece, fresh);
            if (!screen_ || rows < page_.full())
                continue;
            statusrow();
            if (brief_)
                out_.put(fitted("-more-", "", page_.width));
            else
                out_.put(fitted(rt::format("%s - %10lld bytes - %d%% displayed", file.name.c_str(),
                                           file.size, percentshown(rt::ftell(in), file.size)),
                                kHint, page_.width) +
                         "\x1b[0;1;33;44m");
            int key = waitkey();
            if (key == kCtrlC)
                return quit;
            if (key == kEscape) {
                plain();
                return shown;
            }
            rows = 1;
        }
        if (screen_ && rows != 1) {
            statusrow();
            if (brief_)
                out_.put(fitted("-done-", "", page_.width));
            else
                out_.put(
                    fitted(rt::format("%s - %10lld characters - %d%% displayed", file.name.c_str(),
                                      file.size, percentshown(rt::ftell(in), file.size)),
                           "", page_.width));
            plain();
            waitkey();
        }
        return shown;
    }

    // The CR LF that ends the run, in plain colours, and everything held;
    // false when standard output failed, now or before.
    bool finish() {
        plain();
        out_.put("\r\n");
        return out_.flush();
    }

    bool failed() const { return out_.failed(); }

  private:
    // Writes one piece of a line and gives the screen rows it started.
    int showline(std::string_view text, bool fresh) {
        int rows = 0;
        out_.putbuilt([&](std::string& shown) { rows = layout(text, fresh, shown); });
        continuing_ = text.empty() || text.back() != '\n';
        return rows;
    }

    // Appends what shows a piece to shown, tabs expanded and each LF as
    // CR LF, and gives the rows it started. A piece that continues a line
    // goes on from the column where the one before it ended.
    int layout(std::string_view text, bool fresh, std::string& shown) {
        int rows = fresh ? 1 : 0;
        long long column = fresh ? 0 : column_;
        for (char c : text) {
            if (c == '\t') {
                long long stop = column + tabwidth - column % tabwidth;
                shown.append(static_cast<std::size_t>(stop - column + 1), ' ');
                column = stop + 1;
            } else if (c == '\n') {
                shown += "\r\n";
                ++column;
            } else {
                shown += c;
                ++column;
            }
            if (column == page_.lastcolumn()) {
                shown += "\r\n";
                column = 1;
                ++rows;
            } else if (column > page_.lastcolumn()) {
                column -= page_.width; // the console wraps by itself
                ++rows;
            }
        }
        column_ = column;
        return rows;
    }

    // Escape sequences that leave colours or reverse video in force, and
    // the reset, written once, that takes them back.
    void coloured(std::string_view sequence) {
        out_.put(sequence);
        coloured_ = true;
    }
    void plain() {
        if (coloured_)
            out_.put(kPlain);
        coloured_ = false;
    }
    void statusrow() { coloured(rt::format("\x1b[%d;1H\x1b[7m", page_.rows)); }

    int waitkey() {
        if (!out_.flush())
            return kCtrlC; // nothing more can be shown
        return dos::keyin(false);
    }

    bool screen_, brief_;
    // Handle 1: a screen gets each piece at once, a copy large writes. What
    // was shown before an interrupt stays shown.
    BufWriter out_;
    bool continuing_ = false; // the last piece ended inside its line
    long long column_ = 0;
    Page page_;             // a copy keeps the 80-column layout
    bool coloured_ = false; // the screen's colours are more's
};

// The option -N: the tab width for this run. False, with the message, for a
// width of 0 or one that does not fit.
bool taboption(const char* word) {
    long long width = 0;
    for (const char* p = word + 1; *p >= '0' && *p <= '9'; ++p) {
        width = width * 10 + (*p - '0');
        if (width > INT_MAX)
            break;
    }
    if (width == 0 || width > INT_MAX) {
        rt::eprintf("more : bad tab width %s\n", word);
        return false;
    }
    tabwidth = static_cast<int>(width);
    return true;
}

int cantwrite() {
    errorline({"more : ", msg::kCantWrite, msg::kStdout});
    return -1;
}

// Standard input through a duplicate, with the console as handle 0 so that
// the keys come from it. whole turns false when a read failed.
int morestdin(Pager& pager, bool& whole) {
    if (Outputs(1).refuse(kMore, 0, msg::kStdin))
        return -1;
    int copy = dos::dup(0);
    if (copy < 0)
        return -1;
    rt::StreamPtr in = rt::fdopen(copy, "r");
    if (!in) {
        dos::close(copy);
        return -1;
    }
    dos::close(0);
    int con = dos::open("CON", dos::rdonly);
    if (con != 0) {
        if (con > 0)
            dos::close(con);
        rt::eprintf("problems reopening standard input!!!\n");
    } else {
        pager.show(in.get(), Shown{});
        if (rt::ferror(in.get())) {
            readerror(kMore, msg::kStdin);
            whole = false;
        }
    }
    return 0;
}

// Puts the tab width back after a run that showed files, however it ends.
struct TabsBack {
    bool files = false;
    TabsBack() = default;
    TabsBack(const TabsBack&) = delete;
    TabsBack& operator=(const TabsBack&) = delete;
    ~TabsBack() {
        if (files)
            tabwidth = kDefaultTabs;
    }
};

int morefiles(int argc, char** argv) {
    bool screen = isdevice(1);
    bool redirected = !isdevice(0);
    int first = 1;
    if (argc > 1 && argv[1][0] == '-' && argv[1][1] >= '0' && argv[1][1] <= '9') {
        if (!taboption(argv[1]))
            return -1;
        first = 2;
    }
    TabsBack tabs;
    if (first >= argc) {
        // Without a file there is no name or size to show.
        Pager pager(screen, true);
        bool whole = true;
        if (morestdin(pager, whole) < 0)
            return -1;
        if (!pager.finish())
            return cantwrite();
        return whole ? 0 : -1;
    }
    tabs.files = true;
    Pager pager(screen, redirected);
    const Outputs outputs(1);
    bool whole = true; // every file was shown
    for (int i = first; i < argc && !pager.failed(); ++i) {
        rt::StreamPtr in = rt::fopen(argv[i], "r");
        if (!in) {
            errorline({"more - ", msg::kCantOpen, argv[i]});
            whole = false;
            continue;
        }
        if (outputs.refuse(kMore, rt::fileno(in.get()), argv[i])) {
            whole = false;
            continue;
        }
        Shown file{std::string(argv[i]).substr(0, kNameMax), 0};
        if (!redirected)
            file.size = filesize(in.get());
        bool quit = pager.show(in.get(), file) == Pager::quit;
        if (rt::ferror(in.get())) {
            readerror(kMore, argv[i]);
            whole = false;
        }
        if (quit)
            break;
    }
    if (!pager.finish())
        return cantwrite();
    return whole ? 0 : -1;
}

} // namespace

int more(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return morefiles(argc, argv); });
}

} // namespace shell::cmd
