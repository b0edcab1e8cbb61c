// The lines every shortcut is held against its general path on: the edges
// of the word rules, each kind of white space in every position, quotes of
// both kinds, the characters each stage acts on, aliased first words, long
// lines and the bytes 80h to FFh. WordLines puts in place what the lines
// refer to.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/words.h"
#include "expand/env.h"
#include "shell_capture.h"

namespace testutil {

// The white space of the word rules, and the positions it is tried in.
inline void addwhite(std::vector<std::string>& lines) {
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        const std::string w(1, c);
        for (const std::string& line : {
                 w,                      // alone
                 w + "echo a",           // leading
                 "echo a" + w,           // trailing
                 "echo" + w + "a",       // between words
                 "echo" + w + w + "a",   // doubled
                 "echo " + w + "a",      // after a blank
                 "echo" + w + " a",      // before a blank
                 "'a" + w + "b' c",      // in a single-quoted word
                 "echo \"a" + w + "b\"", // in a double-quoted word
                 "echo 'a b'" + w + "c", // after a quoted word
                 "ll" + w + "x",         // after an aliased word
                 "echo $X" + w + "y",    // after a reference
                 "echo a" + w + "> f",   // before a redirection
                 "echo a" + w + ";" + w, // around a separator
             })
            lines.push_back(line);
    }
}

// Lines longer than the shell takes, and every byte from 80h up.
inline void addlong(std::vector<std::string>& lines) {
    std::string words;
    for (int i = 0; words.size() <= 2 * shell::kLineMax; ++i)
        words += " w" + std::to_string(i);
    lines.push_back("echo" + words);
    lines.push_back("echo '" + words.substr(1) + "'");
    lines.push_back("echo" + words + " 'open");
    lines.push_back("echo $X" + words + " *.c");
    lines.push_back("ll" + words);
    lines.push_back(std::string(shell::kLineMax, 'x'));
    lines.push_back(std::string(shell::kLineMax + 1, 'x'));
    std::string high;
    for (int c = 0x80; c <= 0xff; ++c) {
        high += static_cast<char>(c);
        if (c % 16 == 15)
            high += ' ';
    }
    lines.push_back("echo " + high);              // ends in a blank
    lines.push_back("echo " + high.substr(0, 8)); // ends in a word
    lines.push_back("'" + high + "'");
}

inline const std::vector<std::string>& wordlines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> t = {
            // nothing, and blanks only
            "", " ", "  ", "   ",
            // plain words, and blanks where a shortcut would have to see them
            "echo", "echo a b", "a", " echo a", "echo a ", "  echo  a  ", "echo  a",
            // quotes of both kinds, closed, unclosed, inside and after words
            "'a b'", "\"a b\"", "echo 'a b' c", "echo \"a b\" c", "'ab'cd", "\"ab\"cd", "x'y z'",
            "x\"y z\"", "echo 'a''b'", "echo \"a\"'b'", "'", "\"", "''", "\"\"", "echo 'a",
            "echo \"a", "echo a'", "echo a\"", "echo 'a b", "echo \"a b", "echo 'a\" b",
            "echo \"a' b",
            // escaped quotes and backslashes, at the end too
            "echo 'a\\'b'", "echo \"a\\\"b\" c", "echo a\\'b", "echo \\\"x", "echo 'a\\\\' b",
            "echo \"a\\\\\" b", "echo 'a\\' b", "echo \"a\\\" b", "echo a\\", "\\", "echo 'a\\",
            "echo \"a\\", "echo a\\ b", "echo \"\\n\\t\"", "echo \\$X",
            // history references
            "!!", "echo !!", "echo !-1", "echo !1", "!#", "echo a!b", "echo '!!'", "echo \"!!\"",
            "echo !!$", "echo !", "echo !x", "!! !!",
            // variables
            "$X", "echo $X", "echo $$", "echo a$X", "echo $X$X", "echo \"$X y\"", "echo '$X'",
            "echo $NOSUCH", "echo $Y", "echo \"$Y\"", "echo $", "echo a$", "echo $X\\\"",
            // wildcards
            "echo *.c", "echo ?.c", "echo '*'", "echo \"?\"", "echo a*b", "echo nosuch*", "ls *",
            "dir ?.c", "*", "?", "echo sub/*",
            // separators
            "a;b", "a ; b", "a;", ";a", "a;;b", "a & b", "a&b", "&a", "a&&b", "true && b",
            "false && b", "false || b", "a||b", "a || b", "a | b", "a|b|c", "a |", "| a",
            "echo 'a;b' c", "echo \"a|b\" | c", "echo a\\;b", "echo a\\|b", "echo a\\&b",
            // redirections
            "echo a > f", "echo a >f", "echo a>f", "echo a >> f", "echo a >>f", "echo a >& f",
            "echo a >>& f", "echo a >! f", "cat < f", "cat <f", "cat<f", "cat << END", "cat <<END",
            "echo a >", "echo a <", "echo a <<", "echo '>' f", "echo \">\" f", "echo a\\>f",
            "> f echo", "< f cat", "echo a > 'f", "cat < nosuch",
            // aliased first words, and the same words elsewhere
            "ll", "ll src", "ll 'a b' c", "ll  x", " ll", "ll ", "'ll' x", "\"ll\" x", "echo ll",
            "LL", "ll;pwd", "many", "many x", "ll $X", "ll *.c", "ll !!", "ll 'x"};
        addwhite(t);
        addlong(t);
        return t;
    }();
    return lines;
}

// What one path gives for a line: its result and what it wrote to standard
// error.
struct Outcome {
    std::optional<std::string> text;
    std::string said;
    bool operator==(const Outcome&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.text ? testing::PrintToString(*o.text) : "<none>") << " saying "
               << testing::PrintToString(o.said);
}

// A scratch drive with a few files for the patterns and a /tmp for here
// documents, and the aliases and variables the lines name.
class WordLines : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.c", "b.c", "f"})
            writefile(drive.dir() / name, "");
        for (const char* dir : {"sub", "tmp"})
            ::mkdir((drive.dir() / dir).c_str(), 0755);
        writefile(drive.dir() / "sub/x.c", "");
        for (const char* entry : kEntries)
            shell::putenv(entry);
    }
    void TearDown() override {
        for (std::string entry : kEntries)
            shell::putenv(entry.substr(0, entry.find('=') + 1));
    }
    using Routine = std::function<std::optional<std::string>(const std::string&)>;

    // Holds a routine with its shortcut against its general path on every
    // line of the table.
    void compare(const Routine& withshortcut, const Routine& general) {
        for (const std::string& line : wordlines()) {
            Outcome fast = outcome(withshortcut, line);
            Outcome slow = outcome(general, line);
            EXPECT_EQ(fast, slow) << "line: " << testing::PrintToString(line);
        }
    }
    Outcome outcome(const Routine& routine, const std::string& line) {
        Outcome o;
        o.said = drive.messages([&] { o.text = routine(line); });
        return o;
    }
    ShellDrive drive;

  private:
    static constexpr const char* kEntries[] = {
        "`ll=ls -l",
        "`many=echo $X !! * ; pwd",
        "X=value",
        "Y=a  b",
    };
};

} // namespace testutil
