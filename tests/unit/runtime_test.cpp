// The runtime: text stream rules and buffering, the stream limit, the
// system error report, interrupt dispositions and the exit path.
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "dos/dos.h"
#include "dos_testutil.h"
#include "runtime/runtime.h"

namespace {

using testutil::readfile;
using testutil::writefile;

// Drives the rt streams over files in a temporary directory, then the error texts, the Ctrl-C
// dispositions and the exit path. Tests put raw bytes down with writefile and look at them with
// readfile, so the text conversion happens on the rt side alone and can be checked byte for byte.
// The fixture resets the disposition and the dos layer before and after a test, because both
// outlive the fixture object. The throwing handler turns a raised SIGINT into an Interrupt
// exception, which shows at which call the Ctrl-C is noticed. Tests that end the process do so in
// a child.
struct Interrupt {};
void throwing(int) {
    throw Interrupt{};
}

// The size as the host sees it, so output still held in a stream's buffer does not count. A file
// that stat cannot find gives -1, which differs from an empty file's 0.
long filesize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class Runtime : public ::testing::Test {
  protected:
    void SetUp() override {
        testutil::startlayer();
        rt::signal(rt::intrdefault());
    }
    void TearDown() override {
        rt::signal(rt::intrdefault());
        testutil::startlayer(); // the standard handles back on the host's
    }
    std::string readstream(const std::string& path) {
        rt::StreamPtr s = rt::fopen(path, "r");
        std::string text;
        // A stream that did not open ends the loop before any read, so the result is empty, as for
        // an empty file. The value stays an int until it has been compared with kEof, and is
        // narrowed to a char after that.
        for (int c; s && (c = rt::fgetc(s.get())) != rt::kEof;)
            text += static_cast<char>(c);
        return text;
    }
    // Points handle 1 or 2 at a file of the test directory.
    std::string capture(int handle) {
        std::string path = dir / ("capture" + std::to_string(handle));
        // Once handle 1 or 2 is a duplicate, the first handle is closed, so the file does not use
        // up an extra place in the handle table. TearDown points the standard handles back.
        int h = dos::create(path, 0);
        dos::forcedup(h, handle);
        dos::close(h);
        return path;
    }
    testutil::HostRootDrive root;
    testutil::TempDir dir;
};

TEST_F(Runtime, ReadingTextKeepsHighBytesDropsNulAndCrEndsAtCtrlZ) {
    // Literals with a NUL inside carry an explicit length, since a string built from a bare
    // pointer would stop at the first NUL. The literal with "cd" is split after \x1a because c and
    // d are hex digits and would be read as part of the escape.
    struct Case {
        std::string raw;
        std::string text;
    } cases[] = {
        {"a\r\nb\n", "a\nb\n"},
        {std::string("a\0b\0", 4), "ab"},
        {"\xc1\xe2\x8d", "\xc1\xe2\x8d"},
        {"gr\xc3\xbc\xc3\x9f \xe2\x82\xac\n", "gr\xc3\xbc\xc3\x9f \xe2\x82\xac\n"},
        {"ab\x1a"
         "cd",
         "ab"},
        {"x\x9ay", "x\x9ay"},
        {std::string("a\r\r\n\0\0\0\0\0\0\0\0\0b\x1a\x1a", 15), "a\nb"},
        {"", ""},
    };
    for (const Case& c : cases) {
        writefile(dir / "f", c.raw);
        EXPECT_EQ(readstream(dir / "f"), c.text) << c.raw;
    }
}

TEST_F(Runtime, WritingTextTurnsLfIntoCrLf) {
    rt::StreamPtr s = rt::fopen(dir / "f", "w");
    ASSERT_TRUE(s);
    rt::fputs("a\nb\n", s.get());
    rt::fputc('\n', s.get());
    rt::fprintf(s.get(), "%d-%s\n", 42, "x");
    EXPECT_EQ(rt::fclose(s), 0);
    // fclose takes the StreamPtr itself and leaves it empty, so the stream cannot be used through
    // s after this.
    EXPECT_FALSE(s);
    EXPECT_EQ(readfile(dir / "f"), "a\r\nb\r\n\r\n42-x\r\n");
}

TEST_F(Runtime, AFileStreamHoldsOutputUntilItsBufferIsFull) {
    const std::string path = dir / "f";
    const long full = static_cast<long>(rt::kStreamBuffer);
    rt::StreamPtr s = rt::fopen(path, "w");
    rt::fputs(std::string(full - 24, 'x'), s.get());
    EXPECT_EQ(filesize(path), 0);
    // These 23 characters become 24 bytes, 22 y's with CR and LF. Together with the full - 24
    // bytes already held they fill the buffer exactly, and the block goes out without a flush.
    rt::fputs(std::string(22, 'y') + "\n", s.get()); // the CR fills the buffer
    EXPECT_EQ(filesize(path), full);
    rt::fputs("zz", s.get());
    EXPECT_EQ(filesize(path), full);
    rt::fflush(s.get());
    EXPECT_EQ(filesize(path), full + 2);
    rt::fputs("a\n", s.get());
    s.reset(); // dropping a stream closes it
    // The 5 bytes past the full block are the flushed "zz" and then a, CR and LF from the close.
    EXPECT_EQ(filesize(path), full + 5);
}

TEST_F(Runtime, LongTextPassesThroughWhole) {
    // Bytes on both sides of every special one, across the buffer's edge.
    std::string raw, text;
    // Word i ends in CR LF when 7 divides i, else in a NUL when 5 does, else in a tab. So 14 ends
    // a line, 10 leaves a NUL that text must lack, and 35 ends a line because 7 is tried first.
    // The NUL is built as a one-character string, as the literal "\0" would append nothing.
    for (int i = 0; raw.size() < 3 * rt::kStreamBuffer; ++i) {
        std::string word = "w\xe9" + std::to_string(i);
        raw += word + (i % 7 == 0 ? "\r\n" : i % 5 == 0 ? std::string(1, '\0') : "\t");
        text += word + (i % 7 == 0 ? "\n" : i % 5 == 0 ? "" : "\t");
    }
    writefile(dir / "f", raw + "\x1a" + "after");
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    std::string got;
    // fread appends to got, so the empty body is enough to gather the whole text in pieces of up
    // to 100 characters.
    while (rt::fread(got, 100, s.get()) > 0) {
    }
    EXPECT_EQ(got, text);

    s = rt::fopen(dir / "f", "r");
    std::string line, lines;
    // fgets replaces line instead of appending, hence the separate string that collects the lines.
    while (rt::fgets(line, 1000, s.get()))
        lines += line;
    EXPECT_EQ(lines, text);
    s = rt::fopen(dir / "g", "w");
    rt::fputs(text, s.get());
    rt::fclose(s);
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(readfile(dir / "g"), crlf);
}

TEST_F(Runtime, ACopyMovesTheBytesAReadAndAWriteWould) {
    // Special bytes on both sides of the edges a copy works in: the
    // sixteen-byte steps and the end of the read buffer.
    const std::size_t edge = rt::kStreamBuffer;
    const std::string specials[] = {"\n", "\r", std::string(1, '\0'), "\r\n", "\x1a"};
    std::vector<std::string> raws = {"",
                                     "\n",
                                     "x",
                                     std::string(40, '\r') + "a\nb",
                                     std::string(100, '\n'),
                                     std::string(3 * edge, '\0') + "z"};
    // Lines of each length, ending in LF, CR LF or a mix with lone CRs.
    const std::string ends[] = {"\n", "\r\n", "\r\r\n\r"};
    for (const std::string& end : ends) {
        // Each step stores a copy of the text so far, so raws receives every prefix that ends at a
        // line end. With "\n" the run lengths follow the size: sizes 0, 1, 3 and 7 add 0, 1, 3 and
        // 0 a's, giving texts of 1, 3, 7 and 8 bytes.
        for (std::string lines; lines.size() < 300;)
            raws.push_back(lines += std::string(lines.size() % 7, 'a') + end);
    }
    for (std::size_t at : {edge - 17, edge - 16, edge - 1, edge, edge + 15, 2 * edge - 1}) {
        for (const std::string& special : specials) {
            std::string raw(2 * edge + 40, '\xe9');
            for (std::size_t i = 7; i < raw.size(); i += 53)
                raw[i] = '\n';
            // As many bytes are replaced as are put in, so the length stays the same and the
            // special starts exactly at that offset. At edge - 1 a CR LF is split, with its CR the
            // last byte before the edge and its LF the first after it.
            raw.replace(at, special.size(), special);
            raws.push_back(raw + "\x1a" + "after");
        }
    }
    for (const std::string& raw : raws) {
        writefile(dir / "f", raw);
        rt::StreamPtr in = rt::fopen(dir / "f", "r");
        rt::StreamPtr out = rt::fopen(dir / "g", "w");
        // The reference result: the text is read to its end, then written with one fputs, so g
        // holds what both conversions make of f. The copies below must put the same bytes in h.
        std::string text;
        while (rt::fread(text, rt::kStreamBuffer, in.get()) > 0) {
        }
        rt::fputs(text, out.get());
        rt::fclose(out);
        // Also after output that the stream holds: the copy then fills the
        // block it holds first, and its pieces fall elsewhere.
        for (const std::string& held : {std::string(), std::string(1001, 'p')}) {
            in = rt::fopen(dir / "f", "r");
            out = rt::fopen(dir / "h", "w");
            // The 1001 p's hold no LF, so they reach the file unchanged and can be compared as
            // they are.
            rt::fputs(held, out.get());
            EXPECT_EQ(rt::fcopy(in.get(), out.get()), 0);
            EXPECT_EQ(rt::fgetc(in.get()), rt::kEof); // a Ctrl-Z ends the text
            EXPECT_EQ(rt::fclose(out), 0);
            EXPECT_EQ(readfile(dir / "h"), held + readfile(dir / "g")) << raw.size();
        }
    }
}

TEST_F(Runtime, ACopyAfterOtherOutputKeepsItsOrderAndReportsAFailedWrite) {
    writefile(dir / "f", "b\nc");
    rt::StreamPtr in = rt::fopen(dir / "f", "r");
    rt::StreamPtr out = rt::fopen(dir / "g", "w");
    rt::fputs("a\n", out.get());
    // "a\n" is still held when the copy starts, so the copied text has to go in behind it and not
    // straight to the file.
    EXPECT_EQ(rt::fcopy(in.get(), out.get()), 0);
    rt::fputs("d\n", out.get());
    EXPECT_EQ(rt::fclose(out), 0);
    EXPECT_EQ(readfile(dir / "g"), "a\r\nb\r\ncd\r\n");

    // A file gets whole blocks; the rest waits for the close.
    writefile(dir / "f", std::string(rt::kStreamBuffer + 10, 'x'));
    in = rt::fopen(dir / "f", "r");
    out = rt::fopen(dir / "g", "w");
    EXPECT_EQ(rt::fcopy(in.get(), out.get()), 0);
    EXPECT_EQ(filesize(dir / "g"), static_cast<long>(rt::kStreamBuffer));
    EXPECT_EQ(rt::fclose(out), 0);
    EXPECT_EQ(filesize(dir / "g"), static_cast<long>(rt::kStreamBuffer) + 10);

    // One byte more than the buffer forces a write during the copy itself. A shorter text would be
    // held, and the refusal would not show until the close.
    const std::string big(rt::kStreamBuffer + 1, 'x');
    writefile(dir / "f", big);
    in = rt::fopen(dir / "f", "r");
    out = rt::fdopen(dos::open("/dev/full", dos::wronly), "w");
    EXPECT_EQ(rt::fcopy(in.get(), out.get()), -1);
    EXPECT_TRUE(rt::ferror(out.get()));
    EXPECT_EQ(rt::fclose(out), -1);
}

TEST_F(Runtime, AFailedWriteIsKeptAndReported) {
    // /dev/full refuses every write with ENOSPC, as a full disk does.
    int h = dos::open("/dev/full", dos::wronly);
    ASSERT_GE(h, 0);
    rt::StreamPtr s = rt::fdopen(h, "w");
    ASSERT_TRUE(s);
    EXPECT_EQ(rt::fputs("a\n", s.get()), 0); // held in the buffer
    EXPECT_FALSE(rt::ferror(s.get()));
    EXPECT_EQ(rt::fflush(s.get()), -1);
    EXPECT_TRUE(rt::ferror(s.get()));
    // The first fputs was held and returned 0, yet this one fails at once: after a failed write
    // the stream refuses more output instead of holding it.
    EXPECT_EQ(rt::fputs("b\n", s.get()), -1);
    EXPECT_EQ(rt::fclose(s), -1);

    h = dos::open("/dev/full", dos::wronly);
    s = rt::fdopen(h, "w");
    rt::fputs("a", s.get());
    EXPECT_EQ(rt::fclose(s), -1); // the close writes out what is held
}

TEST_F(Runtime, SeekingDropsWhatWasReadAhead) {
    writefile(dir / "f", "one\ntwo\n");
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    std::string line;
    rt::fgets(line, 100, s.get());
    EXPECT_EQ(rt::ftell(s.get()), 4);
    EXPECT_EQ(rt::fseek(s.get(), 0, dos::fromend), 8);
    // fseek returned 8, the size of the file, so nothing is left to read. Had the bytes read ahead
    // been kept, "two\n" would still come out here.
    EXPECT_FALSE(rt::fgets(line, 100, s.get()));
    EXPECT_EQ(rt::fseek(s.get(), 4, dos::fromstart), 4);
    EXPECT_TRUE(rt::fgets(line, 100, s.get()));
    EXPECT_EQ(line, "two\n");
}

TEST_F(Runtime, StandardStreamsWriteEachCallThrough) {
    const std::string out = capture(1);
    const std::string err = capture(2);
    rt::printf("%s\n", "one");
    // Nothing is flushed or closed before the file is read back, so the bytes must have gone out
    // within the call.
    EXPECT_EQ(readfile(out), "one\r\n");
    rt::fputs("two\n", rt::out());
    EXPECT_EQ(readfile(out), "one\r\ntwo\r\n");
    rt::eprintf("e%d\n", 1);
    rt::fputc('!', rt::err());
    // The '!' has no line end after it and is there all the same, so the stream does not wait for
    // a full line.
    EXPECT_EQ(readfile(err), "e1\r\n!");
}

TEST_F(Runtime, DeviceStreamsAreUnbuffered) {
    auto r = testutil::runchild([] {
        testutil::startlayer();
        int con = dos::open("CON", dos::wronly);
        rt::StreamPtr s = rt::fdopen(con, "w");
        rt::fputs("shown\n", s.get());
        struct stat st {};
        ::fstat(1, &st); // written before the stream is closed
        rt::StreamPtr e = rt::fdopen(dos::dup(2), "w");
        rt::fprintf(e.get(), "%ld", static_cast<long>(st.st_size));
        rt::exit(0);
    });
    EXPECT_TRUE(r.exited(0));
    EXPECT_EQ(r.out, "shown\r\n");
    // The child reports the size that handle 1 had before the close: "shown" with CR and LF is 7
    // bytes. A held line would have given 0.
    EXPECT_EQ(r.err, "7");
}

TEST_F(Runtime, LinesAndPositions) {
    writefile(dir / "f", "abcdef\nxy");
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    std::string line;
    std::vector<std::string> lines;
    while (rt::fgets(line, 4, s.get()))
        lines.push_back(line);
    // The limit counts characters of text with no place set aside for a terminator, so 4 gives
    // "abcd". An LF ends a piece early and stays in it.
    EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "ef\n", "xy"}));
    EXPECT_FALSE(rt::fgets(line, 4, s.get()));
    EXPECT_EQ(line, "");

    writefile(dir / "g", "a\r\nbc");
    s = rt::fopen(dir / "g", "r");
    rt::fgetc(s.get());
    rt::fgetc(s.get());
    // Positions count bytes of the file, not characters handed out: two characters were read, but
    // a, CR and LF make 3. On the output side "ab\n" likewise counts 4, even while it is held.
    EXPECT_EQ(rt::ftell(s.get()), 3);
    s = rt::fopen(dir / "h", "w");
    rt::fputs("ab\n", s.get());
    EXPECT_EQ(rt::ftell(s.get()), 4);
}

TEST_F(Runtime, WholeLinesEndAtTheLastLfOrHoldNone) {
    // With a limit of 5, "ab\ncd" is cut back to its last LF, giving "ab\n", and "cd" is kept for
    // the next call, which gives "cd\n". With a limit of 3, "abc" and "def" hold no LF and come as
    // they are. A last line without an LF comes as a piece of its own, even when the limit would
    // have let it join the one before.
    struct Case {
        std::string raw;
        std::size_t max;
        std::vector<std::string> pieces;
    } cases[] = {
        {"ab\ncd\nef", 100, {"ab\ncd\n", "ef"}},
        {"ab\ncd\nef", 5, {"ab\n", "cd\n", "ef"}},
        {"abcdefgh\nij", 3, {"abc", "def", "gh\n", "ij"}},
        {std::string("a\r\nb\0c\r\n\x1a", 9) + "after\n", 100, {"a\nbc\n"}},
        {"ab\x1a"
         "c\n",
         100,
         {"ab"}},
        {"x\ny\x1a"
         "c\n",
         100,
         {"x\n", "y"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        writefile(dir / "f", c.raw);
        rt::StreamPtr s = rt::fopen(dir / "f", "r");
        std::vector<std::string> pieces;
        for (std::string piece; rt::freadlines(piece, c.max, s.get()) > 0; piece.clear())
            pieces.push_back(piece);
        EXPECT_EQ(pieces, c.pieces) << testing::PrintToString(c.raw);
    }
    // Across the edge of the read buffer, the lines come whole.
    std::string raw;
    for (int i = 0; raw.size() < 3 * rt::kStreamBuffer; ++i)
        raw += "line " + std::to_string(i) + "\n";
    writefile(dir / "f", raw);
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    std::string all;
    for (std::string piece; rt::freadlines(piece, rt::kStreamBuffer, s.get()) > 0; piece.clear()) {
        // The lines are shorter than the limit and raw ends in an LF, so a piece without one at
        // its end would mean that a line was cut where the buffer ran out.
        EXPECT_EQ(piece.back(), '\n');
        all += piece;
    }
    EXPECT_EQ(all, raw);
}

// A failed read returns the same value as the end of the text, so ferror is what tells the two
// apart. The + before each lambda makes it a plain function pointer, which gives the braced list a
// single element type.
TEST_F(Runtime, AFailedReadEndsTheTextAndIsTold) {
    // Reading offset 0 of a process's memory fails (EIO), as a damaged
    // disk or a network file system can.
    for (auto read : {+[](rt::Stream* s) { return rt::fgetc(s) == rt::kEof; },
                      +[](rt::Stream* s) {
                          std::string text;
                          return rt::freadlines(text, 100, s) == 0 && rt::fread(text, 100, s) == 0;
                      }}) {
        rt::StreamPtr s = rt::fopen("/proc/self/mem", "r");
        ASSERT_TRUE(s);
        EXPECT_TRUE(read(s.get()));
        EXPECT_TRUE(rt::ferror(s.get()));
    }
    rt::StreamPtr in = rt::fopen("/proc/self/mem", "r");
    rt::StreamPtr out = rt::fopen(dir / "g", "w");
    // The result of fcopy speaks for the output side. A caller has to ask ferror on the input to
    // learn that the text was cut short.
    EXPECT_EQ(rt::fcopy(in.get(), out.get()), 0); // nothing to write, nothing failed there
    EXPECT_TRUE(rt::ferror(in.get()));
    EXPECT_FALSE(rt::ferror(out.get()));
    writefile(dir / "f", "text");
    in = rt::fopen(dir / "f", "r");
    EXPECT_EQ(rt::fcopy(in.get(), out.get()), 0);
    EXPECT_FALSE(rt::ferror(in.get()));
}

TEST_F(Runtime, OpenModes) {
    writefile(dir / "f", "old\r\n");
    rt::StreamPtr s = rt::fopen(dir / "f", "a");
    rt::fputs("new\n", s.get());
    rt::fclose(s);
    EXPECT_EQ(readfile(dir / "f"), "old\r\nnew\r\n");
    s = rt::fopen(dir / "g", "a");
    ASSERT_TRUE(s);
    rt::fclose(s);
    EXPECT_TRUE(testutil::exists(dir / "g"));
    // Unlike "a", which made the missing file g above, "r" leaves a missing file missing and
    // returns an empty pointer.
    EXPECT_FALSE(rt::fopen(dir / "none", "r"));
    EXPECT_EQ(dos::lasterror(), dos::eFileNotFound);
    EXPECT_FALSE(rt::fdopen(12, "r"));
    EXPECT_EQ(dos::lasterror(), dos::eBadHandle);
}

TEST_F(Runtime, AtMostTwentyStreamsWithTheStandardThree) {
    std::vector<rt::StreamPtr> open;
    dos::close(3); // room in the handle table for a stream in every slot
    dos::close(4);
    for (int i = 0; i < rt::kMaxStreams - 3; ++i) {
        open.push_back(rt::fdopen(dos::dup(1), "w"));
        ASSERT_TRUE(open.back()) << i;
    }
    // Cleared first, so that the code checked below can come from the refused fdopen and not from
    // an earlier call.
    dos::seterror(0);
    // Handle 1 is open and needs no new place in the handle table, so the refusal comes from the
    // limit on streams.
    EXPECT_FALSE(rt::fdopen(1, "w"));
    EXPECT_EQ(dos::lasterror(), dos::eTooManyOpen);
    // Dropping the last stream closes it and frees its slot, which the next fdopen can then take.
    open.pop_back();
    EXPECT_TRUE(rt::fdopen(dos::dup(1), "w"));
}

// Code 14 is a known code whose text is empty, while codes outside 0 to 22 give a null pointer.
// Callers must tell these two cases apart.
TEST(ErrorTexts, OneForEachCodeUpTo22) {
    const char* texts[] = {"No error",
                           "Invalid function number",
                           "File not found",
                           "Path not found",
                           "Too many open files",
                           "Access denied",
                           "Bad file handle",
                           "Memory control blocks destroyed",
                           "Insufficient memory",
                           "Invalid memory block address",
                           "Invalid environment",
                           "Invalid format",
                           "Invalid access code",
                           "Invalid data",
                           "",
                           "Invalid drive",
                           "Attempt to remove the current directory",
                           "Not same device",
                           "No more files",
                           "File exists",
                           "Not a console device",
                           "Result too large",
                           "Argument out of domain"};
    for (int code = 0; code <= 22; ++code) {
        ASSERT_NE(rt::errtext(code), nullptr) << code;
        EXPECT_STREQ(rt::errtext(code), texts[code]) << code;
    }
    for (int code : {-1, 23, 666})
        EXPECT_EQ(rt::errtext(code), nullptr) << code;
}

TEST_F(Runtime, TheSystemErrorReport) {
    const std::string err = capture(2);
    struct Case {
        int code;
        const char* written;
    } cases[] = {
        {2, "cat: File not found\r\n"},
        {14, "cat: \r\n"},
        {22, "cat: Argument out of domain\r\n"},
        {23, ""},
        {666, ""},
    };
    for (const Case& c : cases) {
        // Creating the file again empties it, so the check sees the message of this case alone.
        int h = dos::create(err, 0);
        dos::forcedup(h, 2);
        dos::close(h);
        // The code is set after the dos calls that redirect handle 2, as those could change the
        // last error before perror reads it.
        dos::seterror(c.code);
        rt::perror("cat");
        EXPECT_EQ(readfile(err), c.written) << c.code;
    }
}

TEST_F(Runtime, DispositionsAreReturnedWhenReplaced) {
    EXPECT_NE(rt::intrdefault(), rt::intrignore());
    EXPECT_EQ(rt::signal(rt::intrignore()), rt::intrdefault());
    EXPECT_EQ(rt::signal(throwing), rt::intrignore());
    EXPECT_EQ(rt::signal(rt::intrdefault()), throwing);
}

TEST_F(Runtime, IgnoreDropsACtrlC) {
    rt::signal(rt::intrignore());
    std::raise(SIGINT);
    // The pending Ctrl-C is noticed at a dos call. Under the ignoring disposition the call goes on
    // and reports its one byte as written.
    EXPECT_EQ(dos::write(3, "x", 1), 1);
    rt::signal(throwing);
    EXPECT_NO_THROW(dos::breakcheck()); // it was dropped, not kept
}

TEST_F(Runtime, AHandlerThrowsThroughADosCallAndTheLayerGoesOn) {
    writefile(dir / "f", "abc");
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    rt::signal(throwing);
    std::raise(SIGINT);
    EXPECT_THROW(rt::fgetc(s.get()), Interrupt);
    // The handler ran with the disposition already back at default.
    EXPECT_EQ(rt::signal(throwing), rt::intrdefault());
    // The exception left the read before a character was taken, so the text still starts at 'a'.
    EXPECT_EQ(rt::fgetc(s.get()), 'a');
    std::raise(SIGINT);
    EXPECT_THROW(dos::write(3, "x", 1), Interrupt);
    // One Ctrl-C gives one throw; the same call then goes through.
    EXPECT_EQ(dos::write(3, "x", 1), 1);
    EXPECT_EQ(rt::fgetc(s.get()), 'b');
}

TEST_F(Runtime, AReadLeftByTheHandlerKeepsTheStreamPosition) {
    writefile(dir / "f", "abc");
    rt::StreamPtr s = rt::fopen(dir / "f", "r");
    // Reading all three characters uses up the buffer, so the next fgetc has to go to dos, where
    // the pending Ctrl-C is noticed.
    for (char c : std::string("abc"))
        ASSERT_EQ(rt::fgetc(s.get()), c);
    rt::signal(throwing);
    std::raise(SIGINT);
    EXPECT_THROW(rt::fgetc(s.get()), Interrupt);
    EXPECT_EQ(rt::ftell(s.get()), 3);
    EXPECT_EQ(rt::fgetc(s.get()), rt::kEof);
}

TEST_F(Runtime, ACtrlCWhileADestructorClosesAStreamWaitsForTheNextCall) {
    rt::signal(throwing);
    {
        rt::StreamPtr s = rt::fopen(dir / "f", "w");
        rt::fputs("kept", s.get());
        // The stream is closed at the end of this block with the Ctrl-C pending. Destructors are
        // noexcept by default, so an Interrupt thrown out of one would end the process through
        // std::terminate. The close therefore has to finish first and leave the Ctrl-C for the
        // write below.
        std::raise(SIGINT);
    }
    EXPECT_EQ(readfile(dir / "f"), "kept");
    EXPECT_THROW(dos::write(3, "x", 1), Interrupt);
}

TEST_F(Runtime, TheDefaultDispositionEndsTheProgram) {
    auto r = testutil::runchild([] {
        testutil::startlayer();
        rt::signal(rt::intrdefault());
        std::raise(SIGINT);
        // This is the call at which the Ctrl-C is noticed. The child dies before a byte goes out,
        // so its output stays empty and the exit below is not reached.
        dos::write(1, "after", 5);
        rt::exit(0);
    });
    EXPECT_TRUE(r.killedby(SIGINT));
    EXPECT_EQ(r.out, "");
}

TEST_F(Runtime, ACtrlCAtExitDoesNotStopIt) {
    const std::string path = dir / "held";
    auto r = testutil::runchild([&] {
        testutil::startlayer();
        rt::signal(throwing);
        rt::StreamPtr s = rt::fopen(path, "w");
        rt::fputs("held\n", s.get());
        // The line is still held and the Ctrl-C pending when exit begins. A handler that threw out
        // of exit would lose both the line and the exit code 3.
        std::raise(SIGINT);
        rt::exit(3);
    });
    EXPECT_TRUE(r.exited(3));
    EXPECT_EQ(readfile(path), "held\r\n");
}

TEST_F(Runtime, ExitFlushesAndClosesEveryStream) {
    const std::string path = dir / "held";
    auto r = testutil::runchild([&] {
        testutil::startlayer();
        rt::StreamPtr s = rt::fopen(path, "w");
        rt::fputs("held\n", s.get());
        // The host keeps the low eight bits of an exit code, so 261 arrives as 261 - 256 = 5.
        rt::exit(261);
    });
    EXPECT_TRUE(r.exited(5));
    EXPECT_EQ(readfile(path), "held\r\n");
}

} // namespace
