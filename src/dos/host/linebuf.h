// The console's line editor without the terminal: the line being edited,
// where its characters stand on the screen, and what was shown on the
// terminal's current line before the edit began. Positions are byte offsets
// into the UTF-8 text; a character (with the combining marks after it)
// moves and goes as one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos::host {

// Start of the character after / before the one at at.
std::size_t nextchar(std::string_view s, std::size_t at);
std::size_t prevchar(std::string_view s, std::size_t at);
// How many characters stand before at.
std::size_t charindex(std::string_view s, std::size_t at);
// The byte offset of the n-th character (the end when there are fewer).
std::size_t charoffset(std::string_view s, std::size_t n);
// Where the blank-separated word that at stands in (or just after) begins,
// and where the one at stands in (or just before) ends.
std::size_t wordstart(std::string_view s, std::size_t at);
std::size_t wordend(std::string_view s, std::size_t at);

class LineBuffer {
  public:
    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    bool overwriting() const { return overwrite_; }

    // Types one character: inserted, or over the one at the cursor.
    void type(std::string_view ch);
    void toggleoverwrite() { overwrite_ = !overwrite_; }
    void left();
    void right();
    void home() { cursor_ = 0; }
    void end() { cursor_ = text_.size(); }
    // To the start of the word before / after the cursor (blank-separated).
    void wordleft();
    void wordright();
    void backspace();
    void del();
    void clear();
    void killtoend();
    void killtostart();
    void rubword(); // the word before the cursor, as a terminal's ^W erases it
    // The whole line replaced (a recalled one); the cursor at its end.
    void assign(std::string text);
    // Bytes [from, cursor) replaced by with; the cursor after it.
    void replacebefore(std::size_t from, std::string_view with);
    // DOS's template keys: the character of tmpl at the cursor's place (F1)
    // or all from there on (F3) copied over the line. False when tmpl has
    // nothing there.
    bool fromtemplate(std::string_view tmpl, bool all);

  private:
    std::string text_;
    std::size_t cursor_ = 0;
    bool overwrite_ = false;
};

// Terminal columns of a line: cells are counted from the start of the
// terminal's line, so a prompt of p cells puts the edited text at cell p,
// and cell c stands in row c / width, column c % width.
struct Layout {
    std::size_t start; // the prompt's end
    std::size_t width;
};

// The cell where the byte at offset upto of text stands.
std::size_t cellof(std::string_view text, std::size_t upto, const Layout& at);
// What to write for text: control characters as ^X, tabs as blanks to the
// next tab stop.
std::string shown(std::string_view text, const Layout& at);
// Cursor movement from cell from to cell to (both on the screen).
std::string moveto(std::size_t from, std::size_t to, std::size_t width);

// Follows what is written to the terminal: the text since the start of its
// current line and the cells it fills, so the editor knows where the prompt
// ends and can write it again after a listing or a resize.
class ShownLine {
  public:
    void write(std::string_view bytes);
    void reset();
    std::size_t cells() const { return cells_; }
    // The line's text, or empty when it is no longer known (too long, or the
    // cursor was moved to an unknown place).
    const std::string& text() const { return text_; }
    bool known() const { return known_; }

  private:
    void put(char b);
    // Bytes that stay on the line as they are, kept while the line is known.
    void keep(std::string_view bytes) {
        if (known_)
            text_ += bytes;
    }
    void addchar(std::string_view ch);
    void control(std::string_view params, char final);

    enum class State { text, esc, csi, osc, oscesc, utf8 };
    State state_ = State::text;
    std::string text_;
    std::string pending_; // an unfinished sequence or character
    std::size_t cells_ = 0;
    bool known_ = true;
};

} // namespace dos::host
