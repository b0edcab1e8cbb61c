// Text streams over DOS handles, formatted output and the exit path.
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dos/dos.h"
#include "runtime/crlf.h"
#include "runtime/intr.h"
#include "runtime/runtime.h"

namespace rt {

// Translated bytes a stream holds until it writes them: text that a copy
// translates in place, at its end, and whole blocks written from its front.
class Pending {
  public:
    std::string_view text() const { return {buf_.get() + start_, end_ - start_}; }
    std::size_t size() const { return end_ - start_; }
    bool empty() const { return start_ == end_; }
    void append(std::string_view bytes) {
        if (bytes.empty())
            return;
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        end_ += bytes.size();
    }
    // Room for n more bytes after the text; grow(k) makes k of them text.
    // What drop left before the text may be written over now.
    char* room(std::size_t n) { return end_ + n <= cap_ ? buf_.get() + end_ : moveup(n); }
    void grow(std::size_t k) { end_ += k; }
    // The first n bytes are no longer held; they stay where they are until
    // the next room(), so a write can still take them from there.
    void drop(std::size_t n) {
        start_ += n;
        if (start_ == end_)
            start_ = end_ = 0;
    }
    void clear() { start_ = end_ = 0; }
    // The text to the front of the buffer, once what drop left there has
    // been written: the room after it is whole again.
    void settle() {
        if (start_ > 0)
            std::memmove(buf_.get(), buf_.get() + start_, size());
        end_ -= start_;
        start_ = 0;
    }

  private:
    char* moveup(std::size_t n);

    std::unique_ptr<char[]> buf_;
    std::size_t cap_ = 0, start_ = 0, end_ = 0;
};

// Room at the end, found by moving the text to the front or into a larger
// buffer.
char* Pending::moveup(std::size_t n) {
    std::size_t held = size();
    if (held + n <= cap_) {
        std::memmove(buf_.get(), buf_.get() + start_, held);
    } else {
        std::size_t cap = std::max({2 * cap_, held + n, std::size_t{256}});
        auto buf = std::make_unique_for_overwrite<char[]>(cap);
        if (held > 0)
            std::memcpy(buf.get(), buf_.get() + start_, held);
        buf_ = std::move(buf);
        cap_ = cap;
    }
    start_ = 0;
    end_ = held;
    return buf_.get() + end_;
}

class Stream {
  public:
    Stream(int handle, bool writing, bool buffered, int slot)
        : handle_(handle), writing_(writing), buffered_(buffered), slot_(slot) {}
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int getc();
    std::size_t gettext(std::string& text, std::size_t max, bool toline);
    std::size_t getlines(std::string& text, std::size_t max);
    int put(std::string_view text);
    int copyto(Stream& to);
    int flush();
    long tell();
    long seek(long offset, int whence);
    bool failed() const { return failed_; }
    int closehandle();
    int handle() const { return handle_; }

  private:
    bool fill();
    void endtext();
    bool takes();
    int writeout(std::string_view text);
    int flushblocks();

    int handle_;
    bool writing_;
    bool buffered_; // a file stream; device and standard streams write each call at once
    int slot_;
    bool eof_ = false;
    bool failed_ = false;               // a read failed, or a write failed or came back short
    Pending out_;                       // translated bytes not yet written
    std::unique_ptr<char[]> in_;        // bytes read ahead, untranslated
    std::size_t inlen_ = 0, inpos_ = 0; // how many there are, how many are taken
};

namespace {

constexpr int kStandardStreams = 3;
constexpr int kNoSlot = -1; // a standard stream: it lives as long as the program

// Every open stream by slot; slots 0-2 stand for the standard three.
std::array<Stream*, kMaxStreams> slots{};

Stream* standard(int handle) {
    static Stream* streams[kStandardStreams] = {
        new Stream(0, false, false, kNoSlot),
        new Stream(1, true, false, kNoSlot),
        new Stream(2, true, false, kNoSlot),
    };
    return streams[handle];
}

int freeslot() {
    for (int i = kStandardStreams; i < kMaxStreams; ++i) {
        if (!slots[i])
            return i;
    }
    return -1;
}

// A stream on a device writes each call at once; one on a file buffers.
StreamPtr make(int handle, bool writing, int slot) {
    int info = dos::devinfo(handle);
    if (info < 0)
        return nullptr;
    auto* s = new Stream(handle, writing, !(info & dos::diDevice), slot);
    slots[slot] = s;
    return StreamPtr(s);
}

// Flushes and closes; the stream is freed whatever happens, also when a
// Ctrl-C handler throws out of the flush.
int closestream(Stream* raw) {
    std::unique_ptr<Stream> s(raw);
    int flushed = s->flush();
    int closed = s->closehandle();
    return flushed < 0 || closed < 0 || s->failed() ? -1 : 0;
}

int vprint(Stream* s, const char* format, va_list args) {
    std::string text = vformat(format, args);
    if (s->put(text) < 0)
        return -1;
    return static_cast<int>(text.size());
}

} // namespace

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

Stream::~Stream() {
    closehandle();
    if (slot_ != kNoSlot && slots[slot_] == this)
        slots[slot_] = nullptr;
}

// Reads the next block; false at the end of input. Nothing counts as held
// while DOS reads: a handler may leave from inside the read.
bool Stream::fill() {
    inlen_ = inpos_ = 0;
    // Standard input starts afresh after an end: handle 0 changes from
    // command to command.
    if ((eof_ && slot_ != kNoSlot) || writing_ || handle_ < 0)
        return false;
    if (slot_ == kNoSlot)
        failed_ = false; // as takes() has it for writing

    std::size_t size = buffered_ ? kStreamBuffer : 1;
    if (!in_)
        in_ = std::make_unique<char[]>(size);
    long got = dos::read(handle_, in_.get(), size);
    if (got <= 0) {
        // A read that fails ends the text too, and is told by ferror.
        eof_ = true;
        failed_ = got < 0;
        return false;
    }
    inlen_ = static_cast<std::size_t>(got);
    return true;
}

// Ctrl-Z: the text ends here, whatever follows it.
void Stream::endtext() {
    eof_ = true;
    inlen_ = inpos_ = 0;
}

int Stream::getc() {
    for (;;) {
        if (inpos_ == inlen_ && !fill())
            return kEof;
        char c = in_[inpos_++];
        if (c == kCtrlZ) {
            endtext();
            return kEof;
        }
        if (c != '\0' && c != '\r')
            return static_cast<unsigned char>(c);
    }
}

std::size_t Stream::gettext(std::string& text, std::size_t max, bool toline) {
    std::size_t got = 0;
    while (got < max) {
        // A line waits for its end; a piece of text takes what one read gives.
        if (inpos_ == inlen_ && ((!toline && got > 0) || !fill()))
            break;
        const char* p = in_.get() + inpos_;
        std::size_t n = std::min(inlen_ - inpos_, max - got);
        std::size_t run = plainrun(p, n, toline);
        text.append(p, run);
        got += run;
        inpos_ += run;
        if (run == n)
            continue;
        char c = p[run];
        ++inpos_;
        if (c == kCtrlZ) {
            endtext();
            break;
        }
        if (c == '\n') {
            text += c;
            ++got;
            break;
        }
        // NUL and CR are dropped; a run of them (a hole in a file) at once.
        while (inpos_ < inlen_ && (in_[inpos_] == '\0' || in_[inpos_] == '\r'))
            ++inpos_;
    }
    return got;
}

// Whole lines as gettext takes text: up to the last LF among the next max
// characters, looked for in the bytes read before they are translated and
// before a Ctrl-Z, which ends the text.
std::size_t Stream::getlines(std::string& text, std::size_t max) {
    std::size_t got = 0;
    while (got < max) {
        if (inpos_ == inlen_ && !fill())
            break;
        const char* p = in_.get() + inpos_;
        std::size_t n = std::min(inlen_ - inpos_, max - got);
        const void* ctrlz = std::memchr(p, kCtrlZ, n);
        if (ctrlz)
            n = static_cast<std::size_t>(static_cast<const char*>(ctrlz) - p);
        const void* lf = ::memrchr(p, '\n', n);
        if (lf)
            n = static_cast<std::size_t>(static_cast<const char*>(lf) - p) + 1;
        // Only NUL and CR stop a run here, to be dropped: the LFs are text.
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t run = plainrun(p + i, n - i, false);
            text.append(p + i, run);
            got += run;
            i += run;
        }
        inpos_ += n;
        if (lf)
            break;
        if (ctrlz) {
            endtext();
            break;
        }
    }
    return got;
}

int Stream::put(std::string_view text) {
    if (!takes())
        return kEof;
    for (;;) {
        std::size_t lf = text.find('\n');
        out_.append(text.substr(0, lf));
        if (lf == std::string_view::npos)
            break;
        out_.append("\r\n");
        text.remove_prefix(lf + 1);
        if (buffered_ && flushblocks() < 0)
            return kEof;
    }
    return buffered_ ? flushblocks() : flush();
}

// Writes out the whole blocks held (a file gets its text in whole blocks,
// as a copy gives them) and keeps the rest for the next.
int Stream::flushblocks() {
    std::size_t whole = out_.size() / kStreamBuffer * kStreamBuffer;
    if (whole == 0)
        return 0;
    // Nothing counts as held while DOS writes, as in flush.
    std::string_view blocks = out_.text().substr(0, whole);
    out_.drop(whole);
    if (writeout(blocks) < 0) {
        out_.clear(); // as flush drops what it could not write
        return kEof;
    }
    out_.settle(); // what is left is less than a block, and usually a line
    return 0;
}

// Whether put may write: a standard stream's handle changes from command
// to command, so an earlier failure says nothing about this write.
bool Stream::takes() {
    if (slot_ == kNoSlot)
        failed_ = false;
    return writing_ && handle_ >= 0 && !failed_;
}

// The rest of the text to another stream, as fread and fputs would move it
// but a block at a time, translated from the buffer read straight into what
// the other stream holds. A file gets whole blocks: just enough is
// translated to fill the one it holds, and that goes out.
int Stream::copyto(Stream& to) {
    if (!to.takes())
        return kEof;
    for (;;) {
        if (inpos_ == inlen_ && !fill())
            return 0;
        std::size_t n = inlen_ - inpos_;
        if (to.buffered_)
            n = std::min(n, kStreamBuffer - to.out_.size() % kStreamBuffer);
        bool ended;
        char* room = to.out_.room(2 * n + kChunk);
        to.out_.grow(translatetext(in_.get() + inpos_, n, room, ended));
        inpos_ += n;
        if (ended)
            endtext();
        if ((to.buffered_ ? to.flushblocks() : to.flush()) < 0)
            return kEof;
        if (ended)
            return 0;
    }
}

// Writes text to the handle; a failed or short write marks the stream.
int Stream::writeout(std::string_view text) {
    long put = dos::write(handle_, text.data(), text.size());
    if (put != static_cast<long>(text.size())) {
        failed_ = true;
        return kEof;
    }
    return 0;
}

int Stream::flush() {
    if (failed_)
        return kEof;
    if (out_.empty())
        return 0;
    // Nothing counts as held while DOS writes: a handler may leave from
    // inside the write. The bytes stay where they are until the next put.
    std::string_view pending = out_.text();
    out_.clear();
    return writeout(pending);
}

long Stream::tell() {
    long here = dos::seek(handle_, 0, dos::fromcurrent);
    if (here < 0)
        return -1;
    if (writing_)
        return here + static_cast<long>(out_.size());
    return here - static_cast<long>(inlen_ - inpos_);
}

long Stream::seek(long offset, int whence) {
    if (writing_ && flush() < 0)
        return -1;
    if (whence == dos::fromcurrent)
        offset -= static_cast<long>(inlen_ - inpos_);
    inlen_ = inpos_ = 0;
    eof_ = false;
    return dos::seek(handle_, offset, whence);
}

int Stream::closehandle() {
    if (handle_ < 0)
        return 0;
    int r = dos::close(handle_);
    handle_ = -1;
    return r;
}

void StreamCloser::operator()(Stream* s) const {
    BreakDeferral quiet;
    closestream(s);
}

StreamPtr fdopen(int handle, const char* mode) {
    int slot = freeslot();
    if (slot < 0) {
        dos::seterror(dos::eTooManyOpen);
        return nullptr;
    }
    return make(handle, mode[0] != 'r', slot);
}

StreamPtr fopen(std::string_view path, const char* mode) {
    int slot = freeslot();
    if (slot < 0) {
        dos::seterror(dos::eTooManyOpen);
        return nullptr;
    }
    int handle = -1;
    switch (mode[0]) {
    case 'r':
        handle = dos::open(path, dos::rdonly);
        break;
    case 'w':
        handle = dos::create(path, 0);
        break;
    case 'a':
        handle = dos::open(path, dos::wronly);
        if (handle < 0 && dos::lasterror() == dos::eFileNotFound)
            handle = dos::create(path, 0);
        if (handle >= 0)
            dos::seek(handle, 0, dos::fromend);
        break;
    default:
        dos::seterror(dos::eBadAccess);
        return nullptr;
    }
    if (handle < 0)
        return nullptr;
    return make(handle, mode[0] != 'r', slot);
}

int fclose(StreamPtr& s) {
    if (!s)
        return -1;
    return closestream(s.release());
}

int fgetc(Stream* s) {
    return s->getc();
}

bool fgets(std::string& line, std::size_t max, Stream* s) {
    line.clear();
    return s->gettext(line, max, true) > 0;
}

std::size_t fread(std::string& text, std::size_t max, Stream* s) {
    return s->gettext(text, max, false);
}

std::size_t freadlines(std::string& text, std::size_t max, Stream* s) {
    return s->getlines(text, max);
}

int fcopy(Stream* in, Stream* out) {
    return in->copyto(*out);
}

int fputc(int c, Stream* s) {
    char ch = static_cast<char>(c);
    return s->put(std::string_view(&ch, 1)) < 0 ? kEof : c & 0xFF;
}

int fputs(std::string_view text, Stream* s) {
    return s->put(text);
}

int fprintf(Stream* s, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vprint(s, format, args);
    va_end(args);
    return n;
}

int fflush(Stream* s) {
    return s->flush();
}
long ftell(Stream* s) {
    return s->tell();
}
long fseek(Stream* s, long offset, int whence) {
    return s->seek(offset, whence);
}
bool ferror(Stream* s) {
    return s->failed();
}
int fileno(Stream* s) {
    return s->handle();
}

Stream* in() {
    return standard(0);
}
Stream* out() {
    return standard(1);
}
Stream* err() {
    return standard(2);
}

int printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vprint(out(), format, args);
    va_end(args);
    return n;
}

int eprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vprint(err(), format, args);
    va_end(args);
    return n;
}

void exit(int code) {
    BreakDeferral quiet; // a Ctrl-C now must not keep the program from ending
    for (Stream* s : slots) {
        if (s) {
            s->flush();
            s->closehandle();
        }
    }
    dos::terminate(code);
}

} // namespace rt
