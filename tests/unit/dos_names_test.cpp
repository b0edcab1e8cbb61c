// 8.3 names: which host names are DOS names, the aliases of the others, the
// 8.3 cut, devices, and how a pattern's fields match an entry's.
#include <gtest/gtest.h>

#include <string>

#include "dos/host/names.h"

namespace {

using namespace dos::host;

struct FormCase {
    const char* host;
    const char* dos; // "" when the host name needs an alias
};

TEST(DosNames, HostNamesThatAreDosNames) {
    const FormCase cases[] = {
        {"readme", "README"},
        {"README.TXT", "README.TXT"},
        {"MiXeD.tXt", "MIXED.TXT"},
        {"a", "A"},
        {"ABCDEFGH.IJK", "ABCDEFGH.IJK"},
        {"_tmp.$$$", "_TMP.$$$"},
        {"a-b.c", "A-B.C"},
        {"x~1", "X~1"},
        {"123.456", "123.456"},
        {"ABCDEFGHI", ""},   // name too long
        {"file.text", ""},   // extension too long
        {"a.b.c", ""},       // two dots
        {".profile", ""},    // no name before the dot
        {"file.", ""},       // no extension after the dot
        {"a b", ""},         // blank
        {"a+b", ""},         // '+' is not a DOS character
        {"a[1]", ""},        // nor '[' and ']'
        {"caf\xc3\xa9", ""}, // bytes 80h-FFh
        {"nul", ""},         // would be the device
        {"con.txt", ""},     // so would this
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dosform(c.host), c.dos) << c.host;
}

struct AliasCase {
    const char* host;
    unsigned n;
    const char* alias;
};

TEST(DosNames, Aliases) {
    const AliasCase cases[] = {
        {"Documents", 1, "DOCUME~1"},
        {"longname.text", 2, "LONGNA~2.TEX"},
        {".bashrc", 1, "BASHRC~1"},
        {".config.yaml", 1, "CONFIG~1.YAM"},
        {"a b c.d e", 1, "ABC~1.DE"},
        {"a+b.c", 1, "A_B~1.C"},
        {"caf\xc3\xa9.txt", 1, "CAF__~1.TXT"},
        {"...", 1, "_~1"},
        {"verylongname", 10, "VERYL~10"},
        {"verylongname", 123456, "V~123456"},
        {"verylongname", 1234567, ""}, // no room left for the base
        {"nul", 1, "NUL~1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makealias(c.host, c.n), c.alias) << c.host << " " << c.n;
    EXPECT_EQ(aliasfamily("longname.text"), aliasfamily("LONGNAMES.TEXTS"));
    EXPECT_NE(aliasfamily("longname.text"), aliasfamily("longname.txt2"));
}

TEST(DosNames, CutTo83) {
    EXPECT_EQ(cut83("verylongname.text"), "VERYLONG.TEX");
    EXPECT_EQ(cut83("short.c"), "SHORT.C");
    EXPECT_EQ(cut83("noext"), "NOEXT");
    EXPECT_EQ(cut83("trailing."), "TRAILING");
    EXPECT_EQ(cut83(".hidden"), "");
}

TEST(DosNames, Devices) {
    for (const char* name : {"CON", "nul", "Aux", "PRN", "NUL.TXT", "con:", "nul.c:", "NUL."})
        EXPECT_TRUE(devicename(name)) << name;
    for (const char* name : {"CONX", "NU", "CLOCK$", "COM1", "XNUL", "", ":"})
        EXPECT_FALSE(devicename(name)) << name;
}

struct MatchCase {
    const char* name;
    const char* pattern;
    bool match;
};

TEST(DosNames, PatternMatchesEntry) {
    const MatchCase cases[] = {
        {"README", "*.*", true},
        {"README", "*", true},
        {"A.C", "*", false}, // no dot: blank extension
        {"A.C", "*.C", true},
        {"A.C", "*.c", true},
        {"ABC.CPP", "*.C", false},
        {"ABC.CPP", "*.C??", true},
        {"FILE", "FILE?", true}, // '?' matches the padding
        {"FILE1", "FILE?", true},
        {"FILE12", "FILE?", false},
        {"ABC", "A*C", true}, // everything after '*' is ignored
        {"ABX", "A*C", true},
        {"FILEX.TXT", "*X*.*", true},
        {"ABCDEFGH.IJK", "ABCDEFGHIJ.IJK", true}, // over-long fields are cut
        {"ABCDEFGH.IJK", "ABCDEFGH.IJKL", true},
        {"LONGNAME.TX", "LONGNAME.TXT", false},
        {"README", "README.", true}, // a trailing dot is ignored
        {"X.Y", "?.?", true},
        {"XX.YY", "?.?", false},
        {".", "?", true},
        {"..", "?", true},
        {".", ".*", true},
        {"..", ".*", false},
        {".", "*.?", true},
        {"..", "??", true},
        {"_TMP.$$$", "*.$$$", true},
    };
    for (const auto& c : cases) {
        Fields p;
        ASSERT_EQ(patternfields(c.pattern, p), 0) << c.pattern;
        EXPECT_EQ(fieldsmatch(p, entryfields(c.name)), c.match) << c.name << " " << c.pattern;
    }
}

TEST(DosNames, PatternErrors) {
    Fields p;
    EXPECT_EQ(patternfields("", p), 2);
    EXPECT_EQ(patternfields("FILE1.TXT.", p), 2);
    EXPECT_EQ(patternfields("*.*.*", p), 2);
    EXPECT_EQ(patternfields("..*", p), 2);
    EXPECT_EQ(patternfields("A+B", p), 0);
}

} // namespace
