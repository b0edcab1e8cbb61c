// The terminal's key sequences: the VT100/xterm family (CSI and SS3), rxvt's
// Ctrl-arrows and the Linux console's function keys, as a state machine over
// single bytes so that a sequence split across reads decodes the same.
#include "dos/host/keys.h"

#include <array>

namespace dos::host {

namespace {

// Turns terminal bytes into keys one byte at a time, and separately measures how many cells a
// character takes. A byte given to feed acts on the current state: when idle it goes to plain,
// which either completes a key or opens an escape sequence or a UTF-8 character. The bytes
// collected since then sit in held_ until a final byte, a byte that does not fit, or timeout ends
// the key. Keys are appended through emit, which also returns the decoder to idle. The width
// functions at the end keep no state; they share utf8more and utf8continuation with the decoder.
constexpr unsigned char kEsc = 0x1B;

// One of a CSI's parameters ("5" of "1;5"): fallback when it is absent or
// no number.
int parameter(std::string_view s, int fallback) {
    // The limit of four digits keeps the sum below at 9999 or less, so a long run of digits from
    // the terminal cannot overflow it.
    if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return fallback;
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// Callers pass only 'A' to 'D', so the default is 'D'. Up and down have no word form and ignore
// the flag.
KeyCode arrow(char final, bool word) {
    switch (final) {
    case 'A':
        return KeyCode::up;
    case 'B':
        return KeyCode::down;
    case 'C':
        return word ? KeyCode::wordright : KeyCode::right;
    default:
        return word ? KeyCode::wordleft : KeyCode::left;
    }
}

// The keys of "ESC [ n ~".
KeyCode tilde(int n) {
    // Numbers with no key, such as 16 and 22, fall through to unknown, so the sequence is still
    // consumed as one key.
    switch (n) {
    case 1:
    case 7:
        return KeyCode::home;
    case 2:
        return KeyCode::insert;
    case 3:
        return KeyCode::del;
    case 4:
    case 8:
        return KeyCode::end;
    case 5:
        return KeyCode::pageup;
    case 6:
        return KeyCode::pagedown;
    case 11:
        return KeyCode::f1;
    case 12:
        return KeyCode::f2;
    case 13:
        return KeyCode::f3;
    case 14:
        return KeyCode::f4;
    case 15:
        return KeyCode::f5;
    case 17:
        return KeyCode::f6;
    case 18:
        return KeyCode::f7;
    case 19:
        return KeyCode::f8;
    case 20:
        return KeyCode::f9;
    case 21:
        return KeyCode::f10;
    case 23:
        return KeyCode::f11;
    case 24:
        return KeyCode::f12;
    default:
        return KeyCode::unknown;
    }
}

// SS3 finals (ESC O x) and the Linux console's F1-F5 (ESC [ [ A-E).
KeyCode ss3key(char final) {
    switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        return arrow(final, false);
    case 'H':
        return KeyCode::home;
    case 'F':
        return KeyCode::end;
    case 'M':
        return KeyCode::enter;
    case 'P':
        return KeyCode::f1;
    case 'Q':
        return KeyCode::f2;
    case 'R':
        return KeyCode::f3;
    case 'S':
        return KeyCode::f4;
    case 'a':
        return KeyCode::up;
    case 'b':
        return KeyCode::down;
    case 'c':
        return KeyCode::wordright; // rxvt's Ctrl-Right
    case 'd':
        return KeyCode::wordleft;
    default:
        return KeyCode::unknown;
    }
}

// Both ends are included.
struct Range {
    long first, last;
};

// Combining marks and the other characters that take no cell of their own.
constexpr std::array<Range, 9> kZeroWidth{{{0x0300, 0x036F},
                                           {0x0483, 0x0489},
                                           {0x0591, 0x05BD},
                                           {0x1AB0, 0x1AFF},
                                           {0x1DC0, 0x1DFF},
                                           {0x200B, 0x200F},
                                           {0x20D0, 0x20FF},
                                           {0xFE00, 0xFE0F},
                                           {0xFE20, 0xFE2F}}};
// Characters a terminal shows two cells wide.
constexpr std::array<Range, 12> kWide{{{0x1100, 0x115F},
                                       {0x2E80, 0x303E},
                                       {0x3041, 0x33FF},
                                       {0x3400, 0x4DBF},
                                       {0x4E00, 0x9FFF},
                                       {0xA000, 0xA4CF},
                                       {0xAC00, 0xD7A3},
                                       {0xF900, 0xFAFF},
                                       {0xFE30, 0xFE4F},
                                       {0xFF00, 0xFF60},
                                       {0xFFE0, 0xFFE6},
                                       {0x1F300, 0x3FFFD}}};

template <std::size_t N>
bool within(long cp, const std::array<Range, N>& table) {
    // A linear scan, so the tables need not be sorted.
    for (const Range& r : table)
        if (cp >= r.first && cp <= r.last)
            return true;
    return false;
}

} // namespace

// Taking text by value matters: callers pass held_ itself, and the copy survives the clear below.
void KeyDecoder::emit(KeyCode code, std::vector<Key>& out, std::string text) {
    out.push_back({code, std::move(text)});
    // Going idle here lets a caller hand the next byte to plain straight after. In the other
    // order, a state that plain had just opened would be lost.
    state_ = State::idle;
    held_.clear();
}

// Expects an idle decoder with nothing held: feed calls it either when idle or right after an
// emit.
void KeyDecoder::plain(unsigned char c, std::vector<Key>& out) {
    switch (c) {
    case '\r':
    case '\n':
        return emit(KeyCode::enter, out);
    case 0x7F:
    case 0x08:
        return emit(KeyCode::backspace, out);
    case '\t':
        return emit(KeyCode::tab, out);
    case kEsc:
        state_ = State::esc;
        held_.clear();
        return;
    default:
        break;
    }
    // The control bytes with keys of their own have returned by now; Ctrl-C, for one, arrives here
    // and becomes control with the text 0x03.
    if (c < 0x20)
        return emit(KeyCode::control, out, std::string(1, static_cast<char>(c)));
    if (std::size_t more = utf8more(c)) {
        state_ = State::utf8;
        held_.assign(1, static_cast<char>(c));
        need_ = more;
        return;
    }
    // Printable ASCII, and also a high byte that cannot start a character, such as a stray 0x80,
    // which becomes a text key of one byte.
    emit(KeyCode::text, out, std::string(1, static_cast<char>(c)));
}

void KeyDecoder::sequence(char final, std::vector<Key>& out) {
    std::string_view held(held_);
    std::size_t semi = held.find(';');
    int n = parameter(held.substr(0, semi), 1);
    // For "1;5" and final 'C', semi is 1, n is 1 and modifier is 5, giving wordright. The npos
    // test must come first: npos + 1 wraps to 0, and the whole string would be read as the
    // modifier.
    int modifier = semi == std::string_view::npos ? 1 : parameter(held.substr(semi + 1), 1);
    switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        // Modifier 3 and up hold Alt or Ctrl: a word at a time.
        return emit(arrow(final, modifier >= 3), out);
    case 'a':
    case 'b':
    case 'c':
    case 'd': // rxvt's Shift-arrows
        return emit(arrow(static_cast<char>(final - 'a' + 'A'), false), out);
    case 'H':
        return emit(KeyCode::home, out);
    case 'F':
        return emit(KeyCode::end, out);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return emit(ss3key(final), out);
    case '~':
        return emit(tilde(n), out);
    default:
        return emit(KeyCode::unknown, out);
    }
}

void KeyDecoder::feed(unsigned char c, std::vector<Key>& out) {
    switch (state_) {
    case State::idle:
        return plain(c, out);
    case State::utf8:
        if (utf8continuation(c)) {
            held_.push_back(static_cast<char>(c));
            // The euro sign, E2 82 AC, starts with need_ at 2; 82 lowers it to 1 and AC to 0,
            // which emits all three bytes as one key.
            if (--need_ == 0)
                emit(KeyCode::text, out, held_);
            return;
        }
        emit(KeyCode::text, out, held_); // a cut character stands alone
        return plain(c, out);
    case State::esc:
        if (c == '[') {
            state_ = State::csi;
        } else if (c == 'O') {
            state_ = State::ss3;
        } else {
            // Esc and a key typed right after it: the line is cleared and
            // the key counts, as a user who cancels and types on means it.
            emit(KeyCode::esc, out);
            // This byte may itself be Esc: Esc Esc [ A gives the Esc key, then up.
            plain(c, out);
        }
        return;
    case State::csi:
        // Tested before the final bytes, since '[' (0x5B) lies in their range. Once parameters are
        // held, '[' counts as a final and gives unknown.
        if (held_.empty() && c == '[') {
            state_ = State::linuxf;
        } else if (c >= 0x20 && c <= 0x3F) {
            held_.push_back(static_cast<char>(c)); // parameters and intermediates
        } else if (c >= 0x40 && c <= 0x7E) {
            sequence(static_cast<char>(c), out);
        } else {
            emit(KeyCode::unknown, out); // broken off: the byte counts on its own
            plain(c, out);
        }
        return;
    case State::ss3:
        if (c >= '0' && c <= '9') {
            held_.push_back(static_cast<char>(c)); // a modifier some terminals put here
        } else if (c >= 0x40 && c <= 0x7E) {
            // Matches the CSI rule that modifiers from 3 up move by word: Esc O 5 C is wordright,
            // while Esc O 2 C is plain right.
            bool word = !held_.empty() && held_ != "1" && held_ != "2";
            KeyCode code = ss3key(static_cast<char>(c));
            if (word && (c == 'C' || c == 'D'))
                code = arrow(static_cast<char>(c), true);
            emit(code, out);
        } else {
            emit(KeyCode::unknown, out);
            plain(c, out);
        }
        return;
    case State::linuxf:
        if (c >= 'A' && c <= 'E') {
            constexpr std::array<KeyCode, 5> keys{KeyCode::f1, KeyCode::f2, KeyCode::f3,
                                                  KeyCode::f4, KeyCode::f5};
            return emit(keys[c - 'A'], out);
        }
        emit(KeyCode::unknown, out);
        // A printable byte here is taken as the end of the unknown sequence and dropped, so it
        // does not show up as typed text. A control byte, Esc included, still counts on its own.
        if (c < 0x20)
            plain(c, out);
        return;
    }
}

void KeyDecoder::timeout(std::vector<Key>& out) {
    switch (state_) {
    case State::idle:
        return;
    case State::esc:
        return emit(KeyCode::esc, out);
    // The bytes of an incomplete character come out together as one text key.
    case State::utf8:
        return emit(KeyCode::text, out, held_);
    default:
        return emit(KeyCode::unknown, out);
    }
}

std::size_t utf8more(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF)
        return 1;
    if (c >= 0xE0 && c <= 0xEF)
        return 2;
    // C0, C1 and F5 to FF never occur in valid UTF-8, so they get 0 like ASCII and continuation
    // bytes, and plain does not wait for more after them.
    if (c >= 0xF0 && c <= 0xF4)
        return 3;
    return 0;
}

long codepoint(std::string_view s) {
    if (s.empty())
        return -1;
    unsigned char lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80)
        return s.size() == 1 ? lead : -1;
    std::size_t more = utf8more(lead);
    if (more == 0 || s.size() != more + 1)
        return -1;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    long cp = lead & (0x3F >> more);
    for (std::size_t i = 1; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!utf8continuation(c))
            return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

int charcells(std::string_view utf8) {
    long cp = codepoint(utf8);
    // Bytes that form no character, such as a cut one, count as one cell.
    if (cp < 0)
        return 1;
    if (within(cp, kZeroWidth))
        return 0;
    return within(cp, kWide) ? 2 : 1;
}

} // namespace dos::host
