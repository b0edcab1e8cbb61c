// The console's key decoder: turns the bytes a terminal sends into keys.
// A key's bytes may arrive across several reads; the decoder keeps what it
// has until the key is whole. Only a lone Esc needs the clock: the driver
// calls timeout() when no byte followed it for kEscWaitMs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// How long a lone Esc waits for the rest of a key's sequence. A terminal
// sends a sequence in one write, but a slow link may split it; a user who
// presses Esc alone sees no pause this short.
constexpr int kEscWaitMs = 100;

enum class KeyCode {
    text,      // one character: its UTF-8 bytes, or one byte that is no UTF-8
    control,   // a control byte not bound below, in text
    enter,     // CR or LF
    backspace, // DEL or ^H
    tab,
    esc,
    left,
    right,
    up,
    down,
    home,
    end,
    insert,
    del,
    pageup,
    pagedown,
    wordleft,  // Ctrl-Left, Alt-Left
    wordright, // Ctrl-Right, Alt-Right
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    unknown, // a sequence of no key this console knows
};

struct Key {
    KeyCode code = KeyCode::unknown;
    std::string text; // for text and control
    bool operator==(const Key&) const = default;
};

class KeyDecoder {
  public:
    // Adds one byte; appends every key it completes to out.
    void feed(unsigned char c, std::vector<Key>& out);
    // A lone Esc waits for the clock: it is the Esc key unless more follows
    // at once. Once a sequence has begun its rest is waited for.
    bool waiting() const { return state_ == State::esc; }
    // Whether part of a key is held, waiting for its rest.
    bool holds() const { return state_ != State::idle; }
    // No byte came for a while: what is held is given up as keys.
    void timeout(std::vector<Key>& out);

  private:
    enum class State { idle, esc, csi, ss3, linuxf, utf8 };
    void sequence(char final, std::vector<Key>& out);
    void emit(KeyCode code, std::vector<Key>& out, std::string text = {});
    void plain(unsigned char c, std::vector<Key>& out);

    State state_ = State::idle;
    std::string held_;     // the bytes of the unfinished key
    std::size_t need_ = 0; // continuation bytes a UTF-8 character still needs
};

// Display cells of one character given by its UTF-8 bytes: 0 for combining
// marks, 2 for wide East Asian characters and emoji, 1 otherwise.
int charcells(std::string_view utf8);
// The code point of a UTF-8 character, or -1 when the bytes are none.
long codepoint(std::string_view utf8);
// Continuation bytes a UTF-8 lead byte announces; 0 for a byte that starts
// no longer character.
std::size_t utf8more(unsigned char lead);
// Whether c goes on a UTF-8 character begun before it.
constexpr bool utf8continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace dos::host
