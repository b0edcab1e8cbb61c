// The console's line editor: the keys it decodes from a terminal's bytes,
// the buffer's edits by whole characters, where text stands on the screen,
// what completion makes of a word, and the lines it hands on, compared with
// what the terminal's canonical mode gives for the same typed text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "dos/host/complete.h"
#include "dos/host/keys.h"
#include "dos/host/linebuf.h"
#include "dos/host/lineedit.h"

namespace {

using namespace dos::host;

std::vector<Key> decode(const std::string& bytes) {
    KeyDecoder d;
    std::vector<Key> keys;
    for (char c : bytes)
        d.feed(static_cast<unsigned char>(c), keys);
    return keys;
}

Key key(KeyCode code, std::string text = {}) {
    return {code, std::move(text)};
}

TEST(KeyDecoder, SequencesOfTheTerminalFamilies) {
    struct Case {
        const char* bytes;
        KeyCode code;
    };
    const Case cases[] = {
        {"\x1b[A", KeyCode::up},
        {"\x1bOB", KeyCode::down},
        {"\x1b[C", KeyCode::right},
        {"\x1b[D", KeyCode::left},
        {"\x1b[1;5C", KeyCode::wordright},
        {"\x1b[1;5D", KeyCode::wordleft},
        {"\x1b[1;3D", KeyCode::wordleft},
        {"\x1b[1;2D", KeyCode::left},
        {"\x1bOd", KeyCode::wordleft},
        {"\x1bOc", KeyCode::wordright},
        {"\x1b[H", KeyCode::home},
        {"\x1bOF", KeyCode::end},
        {"\x1b[1~", KeyCode::home},
        {"\x1b[4~", KeyCode::end},
        {"\x1b[7~", KeyCode::home},
        {"\x1b[8~", KeyCode::end},
        {"\x1b[2~", KeyCode::insert},
        {"\x1b[3~", KeyCode::del},
        {"\x1b[5~", KeyCode::pageup},
        {"\x1b[6~", KeyCode::pagedown},
        {"\x1bOP", KeyCode::f1},
        {"\x1bOR", KeyCode::f3},
        {"\x1b[11~", KeyCode::f1},
        {"\x1b[13~", KeyCode::f3},
        {"\x1b[[A", KeyCode::f1},
        {"\x1b[[C", KeyCode::f3},
        {"\x1b[1;2R", KeyCode::f3},
        {"\x1b[Z", KeyCode::unknown},
        {"\x1b[200~", KeyCode::unknown},
        {"\r", KeyCode::enter},
        {"\n", KeyCode::enter},
        {"\x7f", KeyCode::backspace},
        {"\b", KeyCode::backspace},
        {"\t", KeyCode::tab},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes), std::vector<Key>{key(c.code)})
            << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, TextControlsAndBrokenSequences) {
    EXPECT_EQ(decode("a\xc3\xa9\xe6\x97\xa5"),
              (std::vector<Key>{key(KeyCode::text, "a"), key(KeyCode::text, "\xc3\xa9"),
                                key(KeyCode::text, "\xe6\x97\xa5")}));
    // A cut character and a stray byte stand alone.
    EXPECT_EQ(decode("\xc3x\x80"),
              (std::vector<Key>{key(KeyCode::text, "\xc3"), key(KeyCode::text, "x"),
                                key(KeyCode::text, "\x80")}));
    EXPECT_EQ(decode("\x01\x1a"),
              (std::vector<Key>{key(KeyCode::control, "\x01"), key(KeyCode::control, "\x1a")}));
    // Esc before a control byte or another Esc is the Esc key at once.
    EXPECT_EQ(decode("\x1b\x01\x1b\x1b[D"),
              (std::vector<Key>{key(KeyCode::esc), key(KeyCode::control, "\x01"), key(KeyCode::esc),
                                key(KeyCode::left)}));
    // A sequence broken by a control byte: the byte still counts.
    EXPECT_EQ(decode("\x1b[1\r"), (std::vector<Key>{key(KeyCode::unknown), key(KeyCode::enter)}));
    // Esc and a key typed at once after it: the line is cleared, the key counts.
    EXPECT_EQ(decode("\x1b"
                     "b\x1b\x7f"),
              (std::vector<Key>{key(KeyCode::esc), key(KeyCode::text, "b"), key(KeyCode::esc),
                                key(KeyCode::backspace)}));
}

TEST(KeyDecoder, OnlyALoneEscWaitsForTheClock) {
    KeyDecoder d;
    std::vector<Key> keys;
    d.feed(0x1b, keys);
    EXPECT_TRUE(d.waiting());
    d.timeout(keys);
    EXPECT_EQ(keys, std::vector<Key>{key(KeyCode::esc)});
    EXPECT_FALSE(d.waiting());

    // Begun sequences wait for their rest however long it takes.
    keys.clear();
    for (char c : std::string("\x1b[1;"))
        d.feed(static_cast<unsigned char>(c), keys);
    EXPECT_FALSE(d.waiting());
    d.feed('5', keys);
    d.feed('C', keys);
    EXPECT_EQ(keys, std::vector<Key>{key(KeyCode::wordright)});
}

TEST(LineBuffer, CharactersOfSeveralBytesMoveAndGoAsOne) {
    LineBuffer b;
    for (const char* ch : {"a", "\xc3\xa9", "e", "\xcc\x81", "\xe6\x97\xa5"})
        b.type(ch); // "e" and the combining accent after it are one character
    EXPECT_EQ(b.text(), "a\xc3\xa9"
                        "e\xcc\x81\xe6\x97\xa5");
    b.left();
    EXPECT_EQ(b.cursor(), 6u);
    b.left();
    EXPECT_EQ(b.cursor(), 3u);
    b.backspace();
    EXPECT_EQ(b.text(), "ae\xcc\x81\xe6\x97\xa5");
    b.del();
    EXPECT_EQ(b.text(), "a\xe6\x97\xa5");
    b.toggleoverwrite();
    b.type("x");
    EXPECT_EQ(b.text(), "ax");
    b.home();
    b.type("\xc3\xa9");
    EXPECT_EQ(b.text(), "\xc3\xa9x");
}

TEST(LineBuffer, WordsAndTheTemplate) {
    LineBuffer b;
    b.assign("cp  one two");
    b.wordleft();
    EXPECT_EQ(b.cursor(), 8u);
    b.wordleft();
    EXPECT_EQ(b.cursor(), 4u);
    b.wordleft();
    EXPECT_EQ(b.cursor(), 0u);
    b.wordright();
    EXPECT_EQ(b.cursor(), 4u);
    b.end();
    b.rubword();
    EXPECT_EQ(b.text(), "cp  one ");

    // F1 and F3 copy from the template's place that matches the cursor's,
    // over as many of the line's characters.
    b.assign("");
    EXPECT_FALSE(b.fromtemplate("", false));
    EXPECT_TRUE(b.fromtemplate("d\xc3\xa9j\xc3\xa0 vu", false));
    EXPECT_TRUE(b.fromtemplate("d\xc3\xa9j\xc3\xa0 vu", false));
    EXPECT_EQ(b.text(), "d\xc3\xa9");
    b.type("X");
    EXPECT_TRUE(b.fromtemplate("d\xc3\xa9j\xc3\xa0 vu", true));
    EXPECT_EQ(b.text(), "d\xc3\xa9X\xc3\xa0 vu");
    EXPECT_FALSE(b.fromtemplate("d\xc3\xa9j\xc3\xa0 vu", true));
    b.assign("xxxxxxxx");
    b.home();
    EXPECT_TRUE(b.fromtemplate("abc", true));
    EXPECT_EQ(b.text(), "abcxxxxx");
    EXPECT_EQ(b.cursor(), 3u);
}

TEST(Layout, CellsRowsAndWhatIsWritten) {
    const Layout at{3, 10}; // a prompt of three cells on a terminal ten wide
    struct Case {
        const char* text;
        std::size_t cell; // where the end of text stands
        const char* shown;
    };
    const Case cases[] = {
        {"abc", 6, "abc"},
        {"abcdefg", 10, "abcdefg"},                       // the row is full: the next one begins
        {"a\tb", 9, "a    b"},                            // to the tab stop at column 8
        {"\x01x", 6, "^Ax"},                              // controls as ^X
        {"abcdef\xe6\x97\xa5", 12, "abcdef\xe6\x97\xa5"}, // no room for a wide one: next row
        {"e\xcc\x81\xe6\x97\xa5", 6, "e\xcc\x81\xe6\x97\xa5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellof(c.text, std::string_view(c.text).size(), at), c.cell) << c.text;
        EXPECT_EQ(shown(c.text, at), c.shown) << c.text;
    }
    // The cursor before a wide character that starts the next row is there.
    EXPECT_EQ(cellof("abcdef\xe6\x97\xa5", 6, at), 10u);
    EXPECT_EQ(cellof("abcdef\xe6\x97\xa5", 5, at), 8u);
    EXPECT_EQ(moveto(13, 5, 10), "\x1b[1A\r\x1b[5C");
    EXPECT_EQ(moveto(5, 20, 10), "\x1b[2B\r");
    EXPECT_EQ(moveto(7, 4, 10), "\x1b[3D");
    EXPECT_EQ(moveto(4, 4, 10), "");
}

TEST(ShownLine, FollowsThePromptsCells) {
    struct Case {
        const char* written;
        std::size_t cells;
        const char* text; // what is written again after a listing
        bool known;
    };
    const Case cases[] = {
        {"0% ", 3, "0% ", true},
        {"output\r\n\x1b[1;32m[1]\x1b[0m ", 4, "\x1b[1;32m[1]\x1b[0m ", true},
        {"ab\bc\td", 9, "ab\bc\td", true},
        {"h\xc3\xa9 \xe6\x97\xa5>", 6, "h\xc3\xa9 \xe6\x97\xa5>", true},
        {"\x1b[5;7Hx", 7, "", false}, // placed by someone else
        {"\x1b]0;title\x07$ ", 2, "\x1b]0;title\x07$ ", true},
        {"\x1b[2J1% ", 3, "1% ", true}, // after cls: the erase is not kept
        {"ab\x1b[J\x1b[1Jc> ", 5, "abc> ", true},
    };
    for (const Case& c : cases) {
        ShownLine s;
        s.write(c.written);
        EXPECT_EQ(s.cells(), c.cells) << testing::PrintToString(c.written);
        EXPECT_EQ(s.text(), c.text) << testing::PrintToString(c.written);
        EXPECT_EQ(s.known(), c.known) << testing::PrintToString(c.written);
    }
    ShownLine s;
    s.write(std::string(5000, 'x')); // counted, no longer kept
    EXPECT_FALSE(s.known());
    EXPECT_EQ(s.cells(), 5000u);
}

TEST(Completion, OneNameSeveralOrNone) {
    const std::vector<FoundName> one{{"ALPHA.TXT", false}};
    const std::vector<FoundName> dir{{"DOCUME~1", true}};
    const std::vector<FoundName> two{{"REPORT1.TXT", false}, {"REPORT2.TXT", false}};
    struct Case {
        const char* word;
        const std::vector<FoundName>* found;
        bool wordend;
        const char* becomes;
        bool list;
    };
    const std::vector<FoundName> none;
    const Case cases[] = {
        {"al", &one, true, "ALPHA.TXT ", false},
        {"al", &one, false, "ALPHA.TXT", false},
        {"sub\\x/al", &one, true, "sub/x/ALPHA.TXT ", false},
        {"sub/x\\al", &one, true, "sub/x/ALPHA.TXT ", false},
        {"c:al", &one, true, "c:ALPHA.TXT ", false},
        {"doc", &dir, true, "DOCUME~1/", false},
        {"rep", &two, true, "REPORT", false},
        {"report", &two, true, "REPORT", true},
        {"d:/x/", &two, true, "d:/x/REPORT", false},
        {"zz", &none, true, "zz", false},
    };
    for (const Case& c : cases) {
        Completion got = complete(c.word, *c.found, c.wordend);
        EXPECT_EQ(got.word, c.becomes) << c.word;
        EXPECT_EQ(got.list, c.list) << c.word;
    }
}

// One pseudo-terminal, read either by the line editor in raw mode or in the
// terminal's canonical mode as the console reads it without the editor.
class Pty : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios t{};
        ::tcgetattr(slave, &t);
        t.c_cc[VSUSP] = _POSIX_VDISABLE; // Ctrl-Z is a character, as in the shell
        ::tcsetattr(slave, TCSANOW, &t);
        canonical = t;
        t.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
        t.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        raw = t;
    }
    void TearDown() override {
        ::close(master);
        ::close(slave);
    }
    // What the terminal shows meanwhile is read away so the writer never
    // waits for room.
    void drain() {
        char buf[4096];
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0 && ::read(master, buf, sizeof buf) > 0) {
        }
    }
    // The line or, at the end of input, "<end>"; ahead holds bytes the
    // console read before the line began.
    std::string edited(LineEditor& ed, const std::string& keys, std::string ahead = {}) {
        ::tcsetattr(slave, TCSANOW, &raw);
        std::string line;
        bool got = false;
        std::thread reader([&] { got = ed.readline(line, ahead); });
        for (char c : keys) {
            ::write(master, &c, 1);
            drain();
        }
        reader.join();
        drain();
        return got ? line : "<end>";
    }
    std::string typed(const std::string& text) {
        ::tcsetattr(slave, TCSANOW, &canonical);
        ::write(master, text.data(), text.size());
        char buf[4096];
        long n = ::read(slave, buf, sizeof buf);
        drain();
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "<end>";
    }
    int master = -1;
    int slave = -1;
    termios canonical{};
    termios raw{};
};

TEST_F(Pty, TheLineIsTheOneCanonicalModeGivesForTheSameText) {
    struct Case {
        const char* keys;  // typed with the editor
        const char* typed; // the same line typed without it
        const char* line;
    };
    const Case cases[] = {
        {"echo hi\r", "echo hi\r", "echo hi\n"},
        {"echo hi\n", "echo hi\n", "echo hi\n"},
        {"\r", "\r", "\n"},
        {"ehco\x1b[D\x1b[D\x7f\x1b[Ch\r", "echo\r", "echo\n"},
        {"x\x7f\x7f\r", "x\x7f\x7f\r", "\n"},
        {"d\xc3\xa9j\xc3\xa0\x1b[D\x7f\x1b[Fvu\r", "d\xc3\xa9\xc3\xa0vu\r",
         "d\xc3\xa9\xc3\xa0vu\n"},
        {"a b\x17\x17"
         "c\r",
         "a b\x17\x17"
         "c\r",
         "c\n"},
        {"junk\x15ok\r", "junk\x15ok\r", "ok\n"},
        {"part\x04", "part\x04", "part"},
        {"\x04", "\x04", "<end>"},
        {"\x1a\r", "\x1a\r", "\x1a\n"},
        {"a\x1a\r", "a\x1a\r", "a\x1a\n"},
        {"\x16\x03\x16\x7f\r", "\x16\x03\x16\x7f\r", "\x03\x7f\n"},
        {"ab\x1b[H\x1b[3~\x1b[2~x\r", "x\r", "x\n"},
        {"x\x1b"
         "\x01\r",
         "\r", "\n"}, // Esc clears the line
    };
    for (const Case& c : cases) {
        LineEditor ed(slave);
        std::string mine = edited(ed, c.keys);
        EXPECT_EQ(mine, c.line) << testing::PrintToString(c.keys);
        EXPECT_EQ(typed(c.typed), mine) << testing::PrintToString(c.typed);
    }
}

TEST_F(Pty, TheTemplateAndTheRecallAreTheEnteredLines) {
    LineEditor ed(slave);
    EXPECT_EQ(edited(ed, "one\r"), "one\n");
    EXPECT_EQ(edited(ed, "\r"), "\n"); // an empty line changes neither
    EXPECT_EQ(edited(ed, "two\x04"), "two");
    EXPECT_EQ(edited(ed, "\x1bOR\r"), "one\n");
    EXPECT_EQ(edited(ed, "t\x1bOR\r"), "tne\n");
    EXPECT_EQ(edited(ed, "\x1b[A\x1b[A\x1b[A\x1b[B\r"), "tne\n");
    EXPECT_EQ(edited(ed, "\x1b[A\x1b[A\x7f\x7fx\r"), "ox\n");
}

// A byte the console read before the line began (the key after a lone Esc
// at a key read) is the line's first key typed: it is edited, and what the
// line does not take waits for the next.
TEST_F(Pty, BytesReadAheadAreTheFirstKeys) {
    LineEditor ed(slave);
    EXPECT_EQ(edited(ed, "cho\r", "e"), "echo\n");
    EXPECT_EQ(edited(ed, "\x7fok\r", "x"), "ok\n");
    EXPECT_EQ(edited(ed, "B\r", "\x1b["), "\n"); // Esc [ B: Down, at the recall's end
    std::string ahead = "one\rtwo";
    std::string line;
    ::tcsetattr(slave, TCSANOW, &raw);
    EXPECT_TRUE(ed.readline(line, ahead));
    drain();
    EXPECT_EQ(line, "one\n");
    EXPECT_EQ(ahead, "two");
}

} // namespace
