// A plain line, one whose words already stand single-blank separated, is
// what lets a line skip the expansion stages: check the shortcut against the
// stages themselves on many random lines.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "base/words.h"
#include "expand/alias.h"
#include "expand/glob.h"
#include "expand/history.h"
#include "expand/varsubst.h"
#include "wordlines.h"

namespace {

// Checks plainline against slower ways of reaching the same answer. The helper joined rebuilds a
// line from its scanned words with one blank between them, and plainline must be true exactly when
// that gives the line back. The second test sends plain lines with nothing to expand through
// alias, history, variable and glob expansion in that order, and they must come out unchanged.
std::string joined(std::string_view s) {
    std::optional<std::string> out;
    shell::WordScanner words(s);
    for (shell::Word w = words.next(); w.found(); w = words.next()) {
        if (w.kind == shell::WordKind::unclosed)
            return "<unclosed>";
        shell::addword(out, w.text, true);
    }
    return out ? *out : "<none>";
}

std::string randomline(std::mt19937& rng) {
    // The blank stands twice, so it is drawn twice as often as the other characters.
    static const std::string alphabet = "ab  \t'\"\\;|&x-.";
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (int n = length(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

TEST(PlainLine, MeansTheWordsJoinToTheLineItself) {
    struct Case {
        const char* text;
        bool plain;
    } cases[] = {
        {"echo a b", true}, {"echo  a", false}, {" echo", false},  {"echo ", false},
        {"", false},        {"a\tb", false},    {"'a b' c", true}, {"'ab'cd", false},
        {"'a\\'b'", true},  {"\"abc", false},   {"x'y z", true},   {"\"a\\\"b\" c", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::plainline(c.text), c.plain) << c.text;
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; ++i) {
        std::string s = randomline(rng);
        ASSERT_EQ(shell::plainline(s), joined(s) == s) << s;
    }
}

// The pre-scan of the unquoted part against the words alone, and both
// against the words joined, on the lines the other shortcuts are held on.
TEST(PlainLine, OnTheWordLinesThePreScanAgreesWithTheWords) {
    for (const std::string& s : testutil::wordlines()) {
        EXPECT_EQ(shell::plainline(s), joined(s) == s) << testing::PrintToString(s);
        EXPECT_EQ(shell::plainline(s), shell::general::plainline(s)) << testing::PrintToString(s);
    }
}

TEST(PlainLine, WithNothingToExpandTheStagesLeaveItAlone) {
    shell::HistoryRing ring;
    std::mt19937 rng(2);
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string s = randomline(rng);
        if (!shell::plainline(s) || s.find_first_of("!$\"*?") != std::string::npos ||
            shell::aliasof(shell::nthword(s, 0).text))
            continue;
        auto text = shell::aliasexpand(s);
        if (text)
            text = shell::histexpand(*text, ring);
        if (text)
            text = shell::varsubst(*text);
        if (text)
            text = shell::globexpand(*text);
        ASSERT_EQ(text.value_or("<none>"), s);
        ++checked;
    }
    // Fails if the filter above let so few lines through that the comparison proved little.
    EXPECT_GT(checked, 1000);
}

} // namespace
