// 8.3 names: which host names are DOS names, the aliases of the others, the
// 8.3 cut, devices, and how a pattern's fields match an entry's.
#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <set>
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
    for (const auto& c : cases) {
        EXPECT_EQ(dosform(c.host), c.dos) << c.host;
        // The directory cache takes one spelling's answer for all of them.
        for (const std::string& spelling : {upper(c.host), lower(c.host)})
            EXPECT_EQ(hasdosform(spelling), *c.dos != '\0') << spelling;
    }
}

struct AliasCase {
    const char* host;
    const char* alias;
};

// The alias shown for an entry alone with its basis: the forms Windows and
// mtools give a lone long name, one '_' per character DOS has no room for.
TEST(DosNames, LoneAliases) {
    const AliasCase cases[] = {
        {"This is a long name.kna", "THISIS~1.KNA"},
        {"alain.knapsack", "ALAIN~1.KNA"},
        {"prn.txt", "PRN~1.TXT"}, // a device's name is no file's own name
        {"nul", "NUL~1"},
        {".bashrc", "BASHRC~1"},
        {"Documents", "DOCUME~1"},
        {".config.yaml", "CONFIG~1.YAM"},
        {"x.tar.gz", "XTAR~1.GZ"},
        {"a b c.d e", "ABC~1.DE"},
        {"a+b.c", "A_B~1.C"},
        {"...", "_~1"},
        {"caf\303\251.txt", "CAF_~1.TXT"},                         // é: one character
        {"\303\251cole longue", "_COLEL~1"},                       // at the start too
        {"\344\270\255\346\226\207\345\220\215.txt", "___~1.TXT"}, // CJK
        {"\360\237\230\200x.txt", "_X~1.TXT"},                     // four bytes, one character
        {"caf\351.txt", "CAF_~1.TXT"},  // Latin-1: a byte that is no UTF-8
        {"\303(long name", "_(LONG~1"}, // a lead byte without its follower
        {"\355\240\200.x", "___~1.X"},  // an encoded surrogate: three bytes
        {"name.t\303\251xt", "NAME~1.T_X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstalias(aliasbasis(c.host)), c.alias) << c.host;
    EXPECT_EQ(aliasbasis("longname.text"), aliasbasis("LONGNAMES.TEXTS"));
    EXPECT_NE(aliasbasis("longname.text"), aliasbasis("longname.txt2"));
}

// Recorded from smbd 4.17 (Samba's defaults: hash2, prefix 1) with
// smbclient's allinfo: the altname of each long name.
TEST(DosNames, KeysAreSambasNames) {
    const AliasCase cases[] = {
        {"LongFileA.txt", "L0ADG4~E.TXT"},
        {"LongFileB.txt", "L0ADG4~D.TXT"},
        {"LongFileC.txt", "L0ADG4~C.TXT"},
        {"LongFile0.txt", "L0ADG3~3.TXT"},
        {"longfilea.txt", "L0ADG4~E.TXT"},
        {"LONGFILEA.TXT", "L0ADG4~E.TXT"},
        {"Documents", "DBJGBY~H"},
        {"documents", "DBJGBY~H"},
        {"DOCUMENTS", "DBJGBY~H"},
        {".bashrc", "_J265M~E"},
        {".profile", "_P9OQF~O"},
        {".config.yaml", "_0QKRW~2"},
        {"..double", "_5TFZL~Q"},
        {"...", "_AW7IV~D"},
        {"This is a long name.kna", "T7CQTO~1.KNA"},
        {"alain.knapsack", "APPVRA~I"},
        {"prn.txt", "PITWVK~3.TXT"},
        {"con.c", "CSHOFG~F.C"},
        {"aux", "AHY9U3~9"},
        {"nul.tar.gz", "NNR5JK~9.GZ"},
        {"com1.txt", "CR23RR~9.TXT"},
        {"lpt1", "LK8OWQ~K"},
        {"x.tar.gz", "XBQRTL~K.GZ"},
        {"archive.tar.bz2", "A8G37E~6.BZ2"},
        {"my notes.txt", "MKXGZC~K.TXT"},
        {"My Notes.TXT", "MKXGZC~K.TXT"},
        {"a b", "A38W04~C"},
        {"a+b", "A0QZKZ~5"},
        {"a[1]", "AIC469~7"},
        {"a,b;c=d", "ALCQ5T~H"},
        {"hello world", "HHJBRD~R"},
        {"Program Files", "PL6FPL~Q"},
        {"report.final.doc", "RC2T21~X.DOC"},
        {"report final.doc", "RT2IT4~J.DOC"},
        {"name.with.many.dots.md", "NDJPUJ~T.MD"},
        {"trailing.", "TGUB0O~D"},
        {"trailingdot..", "TDUYCX~Q"},
        {"two  blanks.txt", "TQ9TY0~W.TXT"},
        {" leading blank.txt", "_5WKU2~T.TXT"},
        {"verylongname", "VPG55T~M"},
        {"verylongname.c", "VPG55T~M.C"},
        {"verylongname.cpp", "VPG55T~M.CPP"},
        {"verylongname.html", "VG5WIA~V"},
        {"verylongname.h++", "V2333R~6"},
        {"verylongname.x y", "VU5HTZ~5"},
        {"verylongname.~$$", "VPG55T~M.~$$"},
        {"abcdefghi", "AV0X4T~Y"},
        {"ABCDEFGHI", "AV0X4T~Y"},
        {"abcdefgh.ijkl", "AEIX9T~L"},
        {"abcdefghij.k", "AGUHIA~0.K"},
        {"12345678901", "18JV3H~Z"},
        {"123456789.txt", "11E83H~I.TXT"},
        {"0starts.with.digit", "01YBZN~N"},
        {"_underscore_name.txt", "_TAGDQ~6.TXT"},
        {"-dash-first-name.txt", "-OWZCZ~L.TXT"},
        {"$dollar_first.txt", "$W2M7T~Y.TXT"},
        {"~tilde_first.txt", "~GCFO5~A.TXT"},
        {"!bang_first.txt", "_PAYH2~3.TXT"},
        {"#hash_first.txt", "_J816D~3.TXT"},
        {"@at_first_name", "_EWQ8M~R"},
        {"{brace}_first_name", "_60L2G~9"},
        {"'quoted name'.txt", "_6J366~K.TXT"},
        {"caf\303\251.txt", "CJGYX9~D.TXT"},
        {"CAF\303\211.TXT", "CJGYX9~D.TXT"},
        {"Caf\303\251 au lait.txt", "CYKTLW~X.TXT"},
        {"na\303\257ve r\303\251sum\303\251.doc", "N53EJ0~2.DOC"},
        {"\303\211COLE longue.doc", "_5T89A~E.DOC"},
        {"\303\251cole", "_546SR~E"},
        {"\303\204rger.txt", "_KD4JN~K.TXT"},
        {"stra\303\237e.txt", "S1BZFQ~A.TXT"},
        {"\316\251mega.txt", "_FMJ0Y~0.TXT"},
        {"\317\211mega.txt", "_FMJ0Y~0.TXT"},
        {"\320\234\320\276\321\201\320\272\320\262\320\260.txt", "_6AV4T~Y.TXT"},
        {"\320\274\320\276\321\201\320\272\320\262\320\260.txt", "_6AV4T~Y.TXT"},
        {"\344\270\255\346\226\207\345\220\215\345\255\227.txt", "_89DUN~0.TXT"},
        {"\344\270\255\346\226\207.txt", "_TRZB4~P.TXT"},
        {"\346\227\245\346\234\254\350\252\236\343\201\256\343\203\225\343\202\241\343\202\244\343"
         "\203\253.doc",
         "_PUQHN~S.DOC"},
        {"\355\225\234\352\265\255\354\226\264.txt", "_5GRLV~J.TXT"},
        {"emoji\360\237\230\200name.txt", "E8J0VS~R.TXT"},
        {"\360\237\230\200.txt", "_NMOCA~2.TXT"},
        {"x\360\237\230\200", "XMZXHF~S"},
        {"semi;colon.txt", "SYPGCN~J.TXT"},
        {"eq=sign.txt", "E3ASC2~Z.TXT"},
        {"comma,name.txt", "C6EJW1~3.TXT"},
        {"brackets[1].txt", "BTA88B~3.TXT"},
        {"percent%name.txt", "PTBD7Z~C.TXT"},
        {"caret^name.txt", "C22OHU~X.TXT"},
        {"backtick`name.txt", "B31DR1~W.TXT"},
        {"apostrophe's file.txt", "AXJ94P~6.TXT"},
        {"CMakeLists.txt", "CFYGVS~P.TXT"},
        {"README.markdown", "R66OXK~8"},
        {"index.html", "ISGWWQ~4"},
        {"jquery.min.js", "JWAHFC~9.JS"},
        {"package-lock.json", "PVAKZV~F"},
        {"tsconfig.json", "TVVCKP~8"},
        {".gitignore", "_RYNEP~H"},
        {".github", "_FJYXE~G"},
        {"node_modules", "N5VTH0~R"},
        {"__pycache__", "_6945J~E"},
        {"setup.py.orig", "SG5YBZ~8"},
        {"Thumbs.db.bak", "TO9K58~2.BAK"},
        {"desktop.ini.old", "DBR3H0~B.OLD"},
        {"~$temp.docx", "~83ZD0~7"},
        {"photo_0001.jpeg", "PG1MR0~5"},
        {"photo_0002.jpeg", "PREABE~K"},
        {"IMG_20240101_123456.jpg", "IS1H6D~X.JPG"},
        {"VID_20240101.mp4", "VJXQA2~D.MP4"},
        {"a.b.c.d.e", "AXE164~T.E"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.txt",
         "A585CM~D.TXT"},
        {"ab~cdefgh.txt", "AJM5D9~J.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aliaskey(c.host), c.alias) << c.host;
}

TEST(DosNames, KeysOfNamesSambaCannotServe) {
    // Bytes that are no UTF-8 are hashed as they are: still a key of the
    // same form, its first place '_' for a byte that is no letter.
    for (const char* host : {"caf\351.txt", "\377name", "bad\377name.txt"}) {
        std::string key = aliaskey(host);
        ASSERT_GE(key.size(), 8u) << host;
        EXPECT_EQ(key[6], '~') << host;
        EXPECT_FALSE(dosform(key).empty()) << host << " " << key;
    }
    EXPECT_EQ(aliaskey("\377name")[0], '_');
    EXPECT_NE(aliaskey("caf\351.txt"), aliaskey("caf\303\251.txt"));
    EXPECT_EQ(aliaskey(""), "");
}

// The built-in case table is the C library's C.UTF-8 case mapping over
// the whole plane, as scripts/upcase.py took it.
TEST(DosNames, UpperCaseTableIsTheLibrarys) {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!utf8)
        GTEST_SKIP() << "no C.UTF-8 locale here";
    int differ = 0;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        auto want = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
        if (simpleupper(c) != want && ++differ <= 10)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": "
                          << static_cast<unsigned>(simpleupper(c)) << ", want "
                          << static_cast<unsigned>(want);
    }
    freelocale(utf8);
    EXPECT_EQ(differ, 0);
}

TEST(DosNames, KeyVariants) {
    // Names that differ only in case share their key; their variants
    // differ, keep the first place and the extension, and never repeat.
    EXPECT_EQ(aliaskey("Documents"), aliaskey("DOCUMENTS"));
    std::set<std::string> seen;
    for (const char* host : {"Documents", "documents", "DOCUMENTS"}) {
        for (unsigned v = 1; v <= 20; ++v) {
            std::string key = aliaskey(host, v);
            EXPECT_EQ(key.size(), 8u) << host << " " << v;
            EXPECT_EQ(key[0], 'D');
            EXPECT_EQ(key[6], '~');
            EXPECT_TRUE(seen.insert(key).second) << host << " " << v << " " << key;
        }
        EXPECT_FALSE(seen.count(aliaskey(host)));
    }
    EXPECT_EQ(aliaskey("LongFileA.txt", 3).substr(8), ".TXT");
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
