// The builtin table's order, its lookup, and how callbuiltin cuts a text
// into the argument vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/builtins.h"
#include "core/execute.h"
#include "shell_capture.h"

namespace {

// Checks the path from a command's name to its handler. The table must be in strict byte order and
// lower case, findbuiltin must turn a word in any case into its index there, and callbuiltin must
// cut a text into words and pass on the handler's result. For the cutting, record stands in as the
// handler and leaves what it got in two globals, which the tests read after each call. The last
// test runs a real handler, mon, and checks the text it writes.
TEST(BuiltinTable, IsSortedByteWiseAndLowerCase) {
    auto table = shell::builtins();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 1; i < table.size(); ++i) {
        const auto& a = table[i - 1].name;
        const auto& b = table[i].name;
        // The comparison is strict, so a name listed twice fails as well. The casts make bytes
        // from 0x80 up sort last even where char is signed.
        EXPECT_TRUE(std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [](char x, char y) {
                                                     return static_cast<unsigned char>(x) <
                                                            static_cast<unsigned char>(y);
                                                 }))
            << a << " before " << b;
    }
    for (const auto& e : table) {
        EXPECT_TRUE(std::none_of(e.name.begin(), e.name.end(), [](char c) {
            return c >= 'A' && c <= 'Z';
        })) << e.name;
        EXPECT_NE(e.handler, nullptr) << e.name;
    }
}

TEST(BuiltinTable, EveryEntryFindsItself) {
    auto table = shell::builtins();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(shell::findbuiltin(table[i].name), i) << table[i].name;
        std::string upper(table[i].name);
        for (char& c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        EXPECT_EQ(shell::findbuiltin(upper), i) << upper;
    }
}

TEST(Findbuiltin, MatchesWholeNamesInAnyCase) {
    auto table = shell::builtins();
    // Turns the index into a name, so that a failure prints words and a miss reads "none".
    auto nameof = [&](std::string_view word) -> std::string {
        auto i = shell::findbuiltin(word);
        return i ? std::string(table[*i].name) : "none";
    };
    EXPECT_EQ(nameof("echo"), "echo");
    EXPECT_EQ(nameof("ECHO"), "echo");
    EXPECT_EQ(nameof("eChO"), "echo");
    EXPECT_EQ(nameof("SET"), "set");
    EXPECT_EQ(nameof("ech"), "none");
    EXPECT_EQ(nameof("echox"), "none");
    EXPECT_EQ(nameof(""), "none");
    EXPECT_EQ(nameof("123"), "none"); // before every entry
    EXPECT_EQ(nameof("..\\prog"), "none");
    EXPECT_EQ(nameof("\xff\xfe"), "none"); // after every entry
    EXPECT_EQ(nameof("zzzz"), "none");
    EXPECT_EQ(nameof("'echo'"), "none");
}

std::vector<std::string> seen;
int seenargc = 0;
// A handler is a plain function pointer and cannot capture, hence the globals. Clearing them here
// means that an empty text must still reach the handler, or the words of the case before would
// remain.
int record(int argc, char** argv) {
    seen.clear();
    seenargc = argc;
    // Runs to the null pointer and not to argc, so comparing both later shows that they agree.
    for (int i = 0; argv[i]; ++i)
        seen.emplace_back(argv[i]);
    return 42;
}

using Words = std::vector<std::string>;

// A quote opens only at the start of a word, so a'b c'd is cut at the blank with its quotes kept.
// The closing quote ends the word even with no blank after it: 'ab'cd gives ab and cd. A backslash
// goes only before a quote: 'a\'b' gives a'b, but 'e\f' keeps it.
TEST(Callbuiltin, CutsAtBlanksAndTabsAndQuotes) {
    struct {
        const char* text;
        Words words;
    } cases[] = {
        {"echo a   b", {"echo", "a", "b"}},
        {"  echo\ta\t\tb  ", {"echo", "a", "b"}},
        {"echo \"a b\"c", {"echo", "a b", "c"}},
        {"x 'ab'cd", {"x", "ab", "cd"}},
        {"x a'b c'd", {"x", "a'b", "c'd"}},
        {"x 'open ended", {"x", "open ended"}},
        {"x '' \"\"", {"x", "", ""}},
        {"x a\nb", {"x", "a\nb"}}, // only blanks and tabs separate
        {"x \x01"
         "a\x1f\r \xe9t\xff\x7f",
         {"x",
          "\x01"
          "a\x1f\r",
          "\xe9t\xff\x7f"}},
        {"x\x1f", {"x\x1f"}},
        {"x \"it's\" 'say \"hi\"'", {"x", "it's", "say \"hi\""}},
        {"x 'a\\'b' \"c\\\"d\" 'e\\f'", {"x", "a'b", "c\"d", "e\\f"}},
        {"x 'a\\'", {"x", "a'"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(shell::callbuiltin(text, record), 42) << c.text;
        EXPECT_EQ(seen, c.words) << c.text;
        EXPECT_EQ(seenargc, static_cast<int>(c.words.size())) << c.text;
    }
    // A NUL inside a word neither ends the word nor the text.
    std::string text("x a\0b c", 7);
    // The length 7 keeps the text past its NUL. The second word is seen as "a" because record
    // reads it as a C string, and c still follows as the third.
    EXPECT_EQ(shell::callbuiltin(text, record), 42);
    EXPECT_EQ(seen, (Words{"x", "a", "c"}));
}

std::string words(int n) {
    std::string text = "x";
    for (int i = 1; i < n; ++i)
        text += " w";
    return text;
}

TEST(Callbuiltin, TakesEveryWord) {
    // Counts on both sides of 256 and far above it, so a vector of 256 fixed slots would fail.
    for (int n : {255, 256, 257, 1000}) {
        std::string text = words(n);
        EXPECT_EQ(shell::callbuiltin(text, record), 42);
        EXPECT_EQ(seenargc, n);
        // Must stop the test on a mismatch, since front and back are undefined on an empty vector.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(seen.front(), "x");
        EXPECT_EQ(seen.back(), "w");
    }
}

bool fits(std::string_view text, std::string_view layout) {
    auto same = [](char c, char want) {
        return want == '#' ? (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') : c == want;
    };
    // Sizes go first: std::equal reads layout for as long as text runs.
    return text.size() == layout.size() &&
           std::equal(text.begin(), text.end(), layout.begin(), same);
}

TEST(Mon, WritesSixFormattedLines) {
    testutil::ShellDrive drive;
    char name[] = "mon";
    char* argv[] = {name, nullptr};
    std::string err = drive.captured(2, [&] { EXPECT_EQ(shell::cmd::mon(1, argv), 0); });
    // '#' stands for one small hex digit. (No std::regex: GCC's warnings
    // about its internals break the sanitizer build.)
    const std::string layout = "Corg : #### Cend : #### Dorg : #### Dend ####\r\n"
                               "Uorg : #### Uend : #### mbot : #### mtop ####\r\n"
                               "sbot : 0000 PSP  : #### STKSIZ : 00256 HEAPSIZ : 00064\r\n"
                               "dsval : #### csval : ####\r\n"
                               "STKLOW : 0001 MEMRY : ####\r\n"
                               "CS : #### DS : #### SP : ####\r\n";
    EXPECT_TRUE(fits(err, layout)) << err;
    // The layout is in order: data, then the stack, then the heap.
    unsigned dend = 0, uorg = 0, uend = 0, mbot = 0, mtop = 0, memry = 0;
    // %*x reads a number without storing it, so only Dend is kept.
    std::sscanf(err.c_str(), "Corg : %*x Cend : %*x Dorg : %*x Dend %x", &dend);
    std::sscanf(err.substr(err.find("Uorg")).c_str(), "Uorg : %x Uend : %x mbot : %x mtop %x",
                &uorg, &uend, &mbot, &mtop);
    std::sscanf(err.substr(err.find("MEMRY")).c_str(), "MEMRY : %x", &memry);
    // Uorg starts exactly where Dend stops. A gap must lie between Uend and mbot, while MEMRY may
    // equal either end of the range from mbot to mtop.
    EXPECT_EQ(uorg, dend);
    EXPECT_LT(uend, mbot);
    EXPECT_LE(mbot, memry);
    EXPECT_LE(memry, mtop);
}

} // namespace
