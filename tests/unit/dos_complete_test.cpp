// Tab's names for a command's first word: the shell's own commands given
// from above, and the scripts, programs and directories the console finds
// in the current directory and along the search path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/host/complete.h"
#include "dos_fstest.h"

namespace {

using dos::host::FoundName;

class Named final : public dos::CommandNames {
  public:
    std::vector<std::string> own() const override { return {"ls", "lsof-alias", "md"}; }
    std::vector<std::string> searchpath() const override { return {"a:/bin", "a:/none"}; }
};

class Commands : public fstest::Drive {
  protected:
    void SetUp() override {
        fstest::Drive::SetUp();
        dos::setcommandnames(&named);
    }
    void TearDown() override {
        dos::setcommandnames(nullptr);
        fstest::Drive::TearDown();
    }
    void program(const std::string& rel) { testutil::writefile(host(rel), "#!/bin/sh\n", 0755); }
    Named named;
};

std::vector<std::string> names(const std::vector<FoundName>& found) {
    std::vector<std::string> out;
    for (const FoundName& f : found)
        out.push_back(f.name + (f.dir ? "/" : ""));
    return out;
}

TEST_F(Commands, OwnNamesScriptsProgramsAndDirectories) {
    folder("bin");
    folder("lib");
    program("bin/ls");      // shadowed by the builtin: one name
    program("bin/lsblk");   // a host executable
    file("bin/lsnotes");    // not executable
    program("bin/ls two");  // no plain word
    program("bin/.lshide"); // hidden
    file("bin/LSTOOL.EXE"); // a DOS program, typed in lower case
    file("bin/lsjob.bat");  // a DOS batch file, by its name without .bat
    file("bin/Lscript.sh"); // a script, by its name without .sh
    file("lsdir.sh");       // the current directory is searched first
    folder("lsdocs");       // and its directories lead to programs
    folder("bin/lsbin");    // the path's do not
    EXPECT_EQ(names(dos::host::findcommands("ls")),
              (std::vector<std::string>{"Lscript", "ls", "lsblk", "lsdir", "lsdocs/", "lsjob",
                                        "lsof-alias", "lstool"}));
    EXPECT_EQ(names(dos::host::findcommands("LSB")), std::vector<std::string>{"lsblk"});
    EXPECT_EQ(names(dos::host::findcommands(".ls")), std::vector<std::string>{".lshide"});
    EXPECT_EQ(names(dos::host::findcommands("zz")), std::vector<std::string>{});
    dos::setcommandnames(nullptr); // file names only, as for any other word
    EXPECT_EQ(names(dos::host::findcommands("l")),
              (std::vector<std::string>{"LIB/", "LSDIR.SH", "LSDOCS/"}));
}

TEST(CommandWord, OnlyBlanksOrACommandsCutBefore) {
    struct Case {
        const char* line;
        std::size_t from;
        bool command;
    };
    const Case cases[] = {
        {"ls", 0, true},     {"  ls", 2, true},     {"echo ls", 5, false}, {"a; ls", 3, true},
        {"a;ls", 2, true},   {"a | ls", 4, true},   {"a && ls", 5, true},  {"a || ls", 5, true},
        {"a >ls", 3, false}, {"a\tb ls", 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::host::commandword(c.line, c.from), c.command) << c.line;
}

} // namespace
