// The shortcuts that let a line skip work each restate the word rules: every
// one is held against the general path it skips, over the same table of
// lines, for what it gives and for what it says on standard error.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/level.h"
#include "core/redirect.h"
#include "core/runline.h"
#include "dos/dos.h"
#include "expand/alias.h"
#include "expand/glob.h"
#include "expand/history.h"
#include "expand/varsubst.h"
#include "wordlines.h"

namespace {

// A loop level whose ring holds a past line and the line in hand, so that
// history references have something to name.
class Shortcuts : public testutil::WordLines {
  protected:
    void SetUp() override {
        WordLines::SetUp();
        level.history.keep("cp a.c 'b c'");
        level.history.advance();
        level.history.keep("echo now");
    }
    shell::Level level{true};
};

// A plain line: only its first word can change.
TEST_F(Shortcuts, AliasExpansion) {
    compare(shell::aliasexpand, shell::general::aliasexpand);
}

// A plain line without a '!' has no reference.
TEST_F(Shortcuts, HistoryExpansion) {
    compare(
        [&](const std::string& line) { return shell::histexpand(line, level.history); },
        [&](const std::string& line) { return shell::general::histexpand(line, level.history); });
}

// A word without '$' or a backslash stands as written, and so does a run of
// a word up to the next of them.
TEST_F(Shortcuts, VariableSubstitution) {
    compare(shell::varsubst, shell::general::varsubst);
}

// A plain line without '*' or '?' has no pattern.
TEST_F(Shortcuts, FilenameExpansion) {
    compare(shell::globexpand, shell::general::globexpand);
}

// A line no expansion would change skips all four.
TEST_F(Shortcuts, ExpansionStages) {
    compare(shell::expandline, shell::general::expandline);
}

std::vector<std::string> segments;

void record(std::string& segment) {
    segments.push_back(segment);
}

// "&&" and "||" go both ways: a segment naming false fails.
int recordedstatus() {
    return segments.back().find("false") != std::string::npos;
}

// The segments a splitter hands on for a line, one to a line.
std::optional<std::string> segmentsof(void (*splitter)(std::string&), std::string text) {
    segments.clear();
    shell::Level::innermost().pipes.startline();
    shell::setexecutor(record);
    shell::setstatusreader(recordedstatus);
    splitter(text);
    shell::setexecutor(nullptr);
    shell::setstatusreader(nullptr);
    std::string all;
    for (const std::string& segment : segments)
        all += segment + '\n';
    return all;
}

// A line without a separator, quote or backslash is run as one segment.
TEST_F(Shortcuts, Splitter) {
    compare([](const std::string& line) { return segmentsof(shell::splitline, line); },
            [](const std::string& line) { return segmentsof(shell::general::splitline, line); });
}

// The words a redirection keeps; handles 0 and 1 are put back after it.
std::optional<std::string> keptby(std::optional<std::string> (*redirect)(std::string_view),
                                  const std::string& line) {
    int in = dos::dup(0), out = dos::dup(1);
    std::optional<std::string> kept = redirect(line);
    shell::unredirect();
    for (auto [saved, handle] : {std::pair{in, 0}, std::pair{out, 1}}) {
        dos::forcedup(saved, handle);
        dos::close(saved);
    }
    return kept;
}

// A command without a redirection, its words joined by single blanks, is
// taken as it stands.
TEST_F(Shortcuts, Redirection) {
    compare([](const std::string& line) { return keptby(shell::redirect, line); },
            [](const std::string& line) { return keptby(shell::general::redirect, line); });
}

} // namespace
