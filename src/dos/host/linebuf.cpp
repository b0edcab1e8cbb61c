// The line editor's buffer and screen arithmetic, apart from any terminal.
#include "dos/host/linebuf.h"

#include <algorithm>

#include "dos/host/keys.h"

namespace dos::host {

namespace {

constexpr std::size_t kTabStop = 8;
// What ShownLine keeps of a line to write it again; a longer one (output
// without line ends) is only counted.
constexpr std::size_t kShownKeep = 4096;

// Words end at a space or tab only. Neither byte can occur inside a multi-byte UTF-8 character, so
// the word functions may step byte by byte and still stop on a character's edge.
bool blank(char c) {
    return c == ' ' || c == '\t';
}

bool controlbyte(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The code point's bytes starting at at, without the marks after it.
std::size_t rawend(std::string_view s, std::size_t at) {
    std::size_t end = at + 1;
    std::size_t more = utf8more(static_cast<unsigned char>(s[at]));
    // A character cut short ends at the first byte that does not continue it. Since end starts at
    // at + 1, even a stray byte is stepped over, and the loops built on this move on.
    while (more > 0 && end < s.size() && utf8continuation(static_cast<unsigned char>(s[end]))) {
        ++end;
        --more;
    }
    return end;
}

// Cells the character ch takes when it starts at cell pos (a wide one that
// does not fit the row starts the next).
std::size_t cellsat(std::string_view ch, std::size_t& pos, std::size_t width) {
    unsigned char c = static_cast<unsigned char>(ch[0]);
    std::size_t col = pos % width;
    // A tab is cut at the row's end: with width 78, column 76 gives min(4, 2) = 2 cells, while
    // column 5 gives 3.
    if (c == '\t')
        return std::min(kTabStop - col % kTabStop, width - col);
    // The caret form is two narrow characters, so it may be split between two rows and needs no
    // skip as a wide character does.
    if (controlbyte(c))
        return 2;
    int cells = charcells(ch.substr(0, rawend(ch, 0)));
    // The caller's pos moves past the cell left empty. With width 80 a wide character at cell 79
    // starts at 80 and ends before 82.
    if (cells == 2 && col + 1 == width)
        ++pos;
    return static_cast<std::size_t>(cells);
}

std::size_t number(std::string_view s, std::size_t fallback) {
    std::size_t n = 0;
    for (char c : s) {
        // The limit is tested before the multiplication, so n never passes 1000009 and cannot
        // overflow. An empty, zero, malformed or too long number gives the fallback.
        if (c < '0' || c > '9' || n > 100000)
            return fallback;
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return s.empty() || n == 0 ? fallback : n;
}

} // namespace

std::size_t nextchar(std::string_view s, std::size_t at) {
    if (at >= s.size())
        return s.size();
    std::size_t end = rawend(s, at);
    while (end < s.size()) {
        std::size_t next = rawend(s, end);
        // Marks of no width join the character before them. The separate test for control bytes
        // keeps one from being joined whatever width charcells gives it, since it is shown as two
        // cells of its own.
        if (charcells(s.substr(end, next - end)) != 0 ||
            controlbyte(static_cast<unsigned char>(s[end])))
            break;
        end = next;
    }
    return end;
}

// Scans from the start, because where a character begins depends on the marks joined to it. An
// offset inside a character gives that character's start, and 0 stays 0.
std::size_t prevchar(std::string_view s, std::size_t at) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < at && i < s.size(); i = nextchar(s, i))
        last = i;
    return last;
}

std::size_t charindex(std::string_view s, std::size_t at) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < at && i < s.size(); i = nextchar(s, i))
        ++n;
    return n;
}

std::size_t charoffset(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (; n > 0 && i < s.size(); --n)
        i = nextchar(s, i);
    return i;
}

std::size_t wordstart(std::string_view s, std::size_t at) {
    while (at > 0 && !blank(s[at - 1]))
        --at;
    return at;
}

std::size_t wordend(std::string_view s, std::size_t at) {
    while (at < s.size() && !blank(s[at]))
        ++at;
    return at;
}

void LineBuffer::type(std::string_view ch) {
    // At the end of the line nextchar returns the size, so over is 0 and overwriting turns into
    // appending.
    std::size_t over = overwrite_ ? nextchar(text_, cursor_) - cursor_ : 0;
    text_.replace(cursor_, over, ch);
    cursor_ += ch.size();
}

void LineBuffer::left() {
    if (cursor_ > 0)
        cursor_ = prevchar(text_, cursor_);
}

void LineBuffer::right() {
    cursor_ = nextchar(text_, cursor_);
}

// Blanks before the cursor are skipped first, then the word: in "ab cd" with two blanks after it,
// the cursor goes from 7 to 5 and then to 3. rubword erases exactly this stretch.
void LineBuffer::wordleft() {
    while (cursor_ > 0 && blank(text_[cursor_ - 1]))
        --cursor_;
    cursor_ = wordstart(text_, cursor_);
}

void LineBuffer::wordright() {
    cursor_ = wordend(text_, cursor_);
    while (cursor_ < text_.size() && blank(text_[cursor_]))
        ++cursor_;
}

void LineBuffer::backspace() {
    if (cursor_ == 0)
        return;
    std::size_t from = prevchar(text_, cursor_);
    text_.erase(from, cursor_ - from);
    cursor_ = from;
}

void LineBuffer::del() {
    text_.erase(cursor_, nextchar(text_, cursor_) - cursor_);
}

void LineBuffer::clear() {
    text_.clear();
    cursor_ = 0;
}

void LineBuffer::killtoend() {
    text_.erase(cursor_);
}

void LineBuffer::killtostart() {
    text_.erase(0, cursor_);
    cursor_ = 0;
}

void LineBuffer::rubword() {
    std::size_t to = cursor_;
    wordleft();
    text_.erase(cursor_, to - cursor_);
}

void LineBuffer::assign(std::string text) {
    text_ = std::move(text);
    cursor_ = text_.size();
}

void LineBuffer::replacebefore(std::size_t from, std::string_view with) {
    // Without the limit, a from beyond the cursor would make cursor_ - from wrap around.
    from = std::min(from, cursor_);
    text_.replace(from, cursor_ - from, with);
    cursor_ = from + with.size();
}

bool LineBuffer::fromtemplate(std::string_view tmpl, bool all) {
    // The place is matched by characters, not bytes: after one two-byte character in the line,
    // copying starts at the template's second character.
    std::size_t from = charoffset(tmpl, charindex(text_, cursor_));
    if (from >= tmpl.size())
        return false;
    std::string_view copy = tmpl.substr(from, (all ? tmpl.size() : nextchar(tmpl, from)) - from);
    // The copied characters stand over as many of the line's.
    std::size_t over = cursor_;
    // nextchar stops at the line's end, so a copy longer than the rest extends the line. With
    // template "dir /w", line "cd" and the cursor at 2, F3 copies "r /w" and gives "cdr /w".
    // Insert or overwrite mode plays no part.
    for (std::size_t n = charindex(copy, copy.size()); n > 0; --n)
        over = nextchar(text_, over);
    text_.replace(cursor_, over - cursor_, copy);
    cursor_ += copy.size();
    return true;
}

std::size_t cellof(std::string_view text, std::size_t upto, const Layout& at) {
    std::size_t width = std::max<std::size_t>(at.width, 1);
    std::size_t pos = at.start;
    std::size_t i = 0;
    while (i < upto && i < text.size()) {
        std::size_t next = nextchar(text, i);
        // cellsat may move pos itself. The right side of += is evaluated before the left is read
        // (C++17), so the width is added to the moved position.
        pos += cellsat(text.substr(i, next - i), pos, width);
        i = next;
    }
    // The character there may be a wide one that starts the next row.
    if (i < text.size())
        cellsat(text.substr(i, nextchar(text, i) - i), pos, width);
    return pos;
}

std::string shown(std::string_view text, const Layout& at) {
    std::size_t width = std::max<std::size_t>(at.width, 1);
    std::string out;
    std::size_t pos = at.start;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = nextchar(text, i);
        std::string_view ch = text.substr(i, next - i);
        // Uses the same arithmetic as cellof, so the text written and the computed cursor agree.
        // For a wide character that does not fit, only pos moves; the terminal wraps by itself.
        std::size_t cells = cellsat(ch, pos, width);
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (c == '\t') {
            out.append(cells, ' ');
        } else if (controlbyte(c)) {
            out += '^';
            // Flipping bit 0x40 gives the letter: 0x03 becomes C, and 0x7F becomes a question
            // mark.
            out += static_cast<char>(c ^ 0x40);
        } else {
            out += ch;
        }
        pos += cells;
        i = next;
    }
    return out;
}

std::string moveto(std::size_t from, std::size_t to, std::size_t width) {
    width = std::max<std::size_t>(width, 1);
    std::size_t fromrow = from / width;
    std::size_t torow = to / width;
    std::size_t fromcol = from % width;
    std::size_t tocol = to % width;
    auto csi = [](std::size_t n, char final) { return "\x1b[" + std::to_string(n) + final; };
    if (fromrow == torow) {
        if (tocol > fromcol)
            return csi(tocol - fromcol, 'C');
        if (tocol < fromcol)
            return csi(fromcol - tocol, 'D');
        return {};
    }
    // The carriage return makes the column count from 0. With width 80, going from cell 165 to 83
    // is one row up, a return, then three right. Moving down does not scroll, so the target row
    // must already exist.
    std::string out = torow < fromrow ? csi(fromrow - torow, 'A') : csi(torow - fromrow, 'B');
    out += '\r';
    // Terminals take a count of 0 as 1, so column 0 must send nothing.
    if (tocol > 0)
        out += csi(tocol, 'C');
    return out;
}

void ShownLine::reset() {
    state_ = State::text;
    text_.clear();
    pending_.clear();
    cells_ = 0;
    known_ = true;
}

void ShownLine::addchar(std::string_view ch) {
    keep(ch);
    cells_ += static_cast<std::size_t>(charcells(ch));
}

void ShownLine::control(std::string_view params, char final) {
    std::size_t semi = params.find(';');
    std::size_t n = number(params.substr(0, semi), 1);
    switch (final) {
    case 'C':
        cells_ += n;
        break;
    case 'D':
        cells_ -= std::min(n, cells_);
        break;
    case 'H':
    case 'f':
    case 'G': {
        // G gives the column alone; H and f give the row first.
        std::string_view second = semi == std::string_view::npos ? "" : params.substr(semi + 1);
        // params points into pending_, which reset() clears, so the column is read before it. A
        // row of 5 and column of 10 leave 9 cells and an unknown line; with no parameters the
        // column is 1 and the line is known and empty.
        std::size_t col = final == 'G' ? n : number(second, 1);
        reset();
        cells_ = col - 1;
        known_ = col == 1; // the cells before are someone else's
        return;
    }
    case 'J':
        // An erase is done once, never written again with the prompt: that
        // would wipe what was shown since (a listing). The console puts the
        // cursor in the top left corner after a whole-screen erase.
        if (params == "2")
            reset();
        return;
    default:
        break;
    }
    // Colours and relative moves stay in the text, so writing it again repeats their effect.
    keep(pending_);
}

void ShownLine::write(std::string_view bytes) {
    for (char b : bytes) {
        put(b);
        // cells_ goes on counting after the text is dropped; keep() adds nothing more until a
        // reset makes the line known again.
        if (text_.size() > kShownKeep) {
            text_.clear();
            known_ = false;
        }
    }
}

// The state outlives the call, so a sequence or character split between two writes is still put
// together.
void ShownLine::put(char b) {
    unsigned char c = static_cast<unsigned char>(b);
    switch (state_) {
    case State::text:
        if (c == '\n' || c == '\r') {
            reset();
        } else if (c == 0x1B) {
            state_ = State::esc;
            pending_.assign(1, b);
        } else if (c == '\b') {
            cells_ -= cells_ > 0 ? 1 : 0;
            keep(std::string_view(&b, 1));
        } else if (c == '\t') {
            cells_ += kTabStop - cells_ % kTabStop;
            keep(std::string_view(&b, 1));
        } else if (controlbyte(c)) {
            keep(std::string_view(&b, 1));
        } else if (utf8more(c) > 0) {
            state_ = State::utf8;
            pending_.assign(1, b);
        } else {
            addchar(std::string_view(&b, 1));
        }
        break;
    case State::utf8:
        if (!utf8continuation(c)) { // a cut character counts on its own
            state_ = State::text;
            addchar(pending_);
            // The byte that cut the character is handled afresh in the text state, since it may be
            // a line end or an Esc.
            return put(b);
        }
        pending_ += b;
        // Lead byte 0xE2 announces two more, so the character is whole at three bytes.
        if (pending_.size() == utf8more(static_cast<unsigned char>(pending_[0])) + 1) {
            state_ = State::text;
            addchar(pending_);
        }
        break;
    case State::esc:
        pending_ += b;
        state_ = c == '[' ? State::csi : c == ']' ? State::osc : State::text;
        if (state_ == State::text)
            keep(pending_);
        break;
    case State::csi:
        pending_ += b;
        if (c >= 0x40 && c <= 0x7E) {
            state_ = State::text;
            // Drops the Esc, the bracket and the final byte: a seven-byte sequence leaves the four
            // bytes of "5;10".
            control(std::string_view(pending_).substr(2, pending_.size() - 3),
                    static_cast<char>(c));
        }
        break;
    case State::osc:
    case State::oscesc:
        pending_ += b;
        // The string ends at BEL or at Esc and a backslash, and fills no cells. An Esc followed by
        // another byte does not end it.
        if (c == 0x07 || (state_ == State::oscesc && c == '\\')) {
            state_ = State::text;
            keep(pending_);
        } else {
            state_ = c == 0x1B ? State::oscesc : State::osc;
        }
        break;
    }
}

} // namespace dos::host
