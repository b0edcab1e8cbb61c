// The program's C runtime over the DOS layer: text streams on handles,
// formatted output, the system error report, interrupt dispositions and the
// exit path.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// ---- Text streams ------------------------------------------------------------
//
// Reading drops NUL and CR and ends at Ctrl-Z (1Ah); every other byte, 80h
// to FFh included, is kept as it is (clearing the high bit would turn UTF-8
// and code-page text into other characters, and 9Ah into an end of text).
// Writing turns each LF into CR LF. A stream on a device is unbuffered; one
// on a file reads and writes through a buffer of kStreamBuffer bytes. At
// most kMaxStreams are open at once, the three standard ones included.
//
// A write that fails or comes back short (a full disk) marks the stream:
// that write and every later one, its flush and its close return -1, and
// ferror tells it, so no output is lost in silence. A read that fails ends
// the text as its end would, and ferror tells that too.

constexpr int kMaxStreams = 20;
constexpr std::size_t kStreamBuffer = 64 * 1024;
constexpr int kEof = -1;

class Stream;

struct StreamCloser {
    void operator()(Stream* s) const;
};
// An open stream; closing it (or dropping it) closes its handle.
using StreamPtr = std::unique_ptr<Stream, StreamCloser>;

// Opens a stream on an existing handle ("r" or "w"). Null when every stream
// slot is taken.
StreamPtr fdopen(int handle, const char* mode);
// Opens a file: "r" (3Dh read), "w" (3Ch create/truncate), "a" (open for
// writing at the end, created when missing). Null on failure, with the DOS
// error code in dos::lasterror().
StreamPtr fopen(std::string_view path, const char* mode);

// Flushes and closes the handle; -1 when the flush or an earlier write
// failed, or the handle could not be closed.
int fclose(StreamPtr& s);

int fgetc(Stream* s); // next character, or kEof
// Reads a line of at most max characters (the LF, when it comes within
// them, is kept at the end). False at end of input with nothing read.
bool fgets(std::string& line, std::size_t max, Stream* s);
// Appends the next characters of text to text, at most max of them: what is
// read ahead, or one more read of the handle. Returns how many were
// appended; 0 at the end of input.
std::size_t fread(std::string& text, std::size_t max, Stream* s);
// Appends whole lines of text: up to and including the last LF among the
// next max characters. Without an LF among them, those max characters (a
// piece of a long line), or at the end of input what is left. So a piece
// that does not end in an LF holds none. Returns how many characters were
// appended; 0 at the end of input.
std::size_t freadlines(std::string& text, std::size_t max, Stream* s);
// Moves the rest of in's text to out, as fread and fputs in turn would but
// a block at a time: 0 at the end of in, -1 when a write of out failed.
int fcopy(Stream* in, Stream* out);
int fputc(int c, Stream* s);
int fputs(std::string_view text, Stream* s);
int fprintf(Stream* s, const char* format, ...) __attribute__((format(printf, 2, 3)));
int fflush(Stream* s);
long ftell(Stream* s); // position of the next byte read or written
// Moves the position (dos::fromstart, fromcurrent, fromend) after writing
// out what is held and dropping what was read ahead; the new position or -1.
long fseek(Stream* s, long offset, int whence);
bool ferror(Stream* s); // a read or a write of the stream has failed
int fileno(Stream* s);

// The standard streams on handles 0, 1 and 2. They write each formatted call
// through at once, so no output is held back when a command's handles change.
Stream* in();
Stream* out();
Stream* err();

// printf-style formatting into a string.
std::string vformat(const char* format, va_list args);
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formatted output to standard output and standard error.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int eprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- The system error report ---------------------------------------------------

// The runtime's text for a DOS error code, or null outside 0 to 22.
const char* errtext(int code);
// "name: text\n" for the last DOS error, formatted to standard error;
// nothing at all for a code outside 0 to 22.
void perror(std::string_view name);

// ---- Interrupt dispositions ------------------------------------------------------
//
// What happens when DOS notices a Ctrl-C. Default ends the program, ignore
// drops it, a handler is called with the disposition already set back to
// default. The shell's handlers leave by throwing.

using IntrHandler = void (*)(int);
IntrHandler intrdefault();
IntrHandler intrignore();
// Sets the disposition; returns the one it replaced.
IntrHandler signal(IntrHandler handler);

// Puts a disposition in force for its lifetime, and the one it replaced
// back when it ends, on every way out of a command.
class Disposition {
  public:
    explicit Disposition(IntrHandler handler) : previous_(signal(handler)) {}
    ~Disposition() { signal(previous_); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

  private:
    IntrHandler previous_;
};

// ---- Exit ---------------------------------------------------------------------------

// Flushes and closes every open stream, then ends the program (4Ch).
[[noreturn]] void exit(int code);

} // namespace rt
