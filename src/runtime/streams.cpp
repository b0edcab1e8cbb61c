// Text streams over DOS handles, formatted output and the exit path.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "runtime/intr.h"
#include "runtime/runtime.h"

namespace rt {

class Stream {
  public:
    Stream(int handle, bool writing, bool buffered, int slot)
        : handle_(handle), writing_(writing), buffered_(buffered), slot_(slot) {}
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    int getraw();
    int getc();
    int put(std::string_view text);
    int flush();
    long tell();
    int closehandle();
    int handle() const { return handle_; }

  private:
    int handle_;
    bool writing_;
    bool buffered_; // a file stream; device and standard streams write each call at once
    int slot_;
    bool eof_ = false;
    std::string out_;      // translated bytes not yet written
    std::vector<char> in_; // bytes read ahead, untranslated
    std::size_t inpos_ = 0;
};

namespace {

constexpr char kCtrlZ = 0x1A;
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
    return flushed < 0 || closed < 0 ? -1 : 0;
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

int Stream::getraw() {
    if (inpos_ < in_.size())
        return static_cast<unsigned char>(in_[inpos_++]);
    // Standard input starts afresh after an end: handle 0 changes from
    // command to command.
    if ((eof_ && slot_ != kNoSlot) || writing_ || handle_ < 0)
        return kEof;
    // Nothing counts as held while DOS reads: a handler may leave from inside it.
    in_.resize(buffered_ ? kStreamBuffer : 1);
    inpos_ = in_.size();
    long got = dos::read(handle_, in_.data(), in_.size());
    in_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    inpos_ = 0;
    if (in_.empty()) {
        eof_ = true;
        return kEof;
    }
    return static_cast<unsigned char>(in_[inpos_++]);
}

int Stream::getc() {
    for (;;) {
        int c = getraw();
        if (c == kEof)
            return kEof;
        c &= 0x7F;
        if (c == kCtrlZ) {
            eof_ = true;
            in_.clear();
            inpos_ = 0;
            return kEof;
        }
        if (c != 0 && c != '\r')
            return c;
    }
}

int Stream::put(std::string_view text) {
    if (!writing_ || handle_ < 0)
        return kEof;
    auto add = [this](char c) {
        out_ += c;
        return !buffered_ || out_.size() < kStreamBuffer || flush() == 0;
    };
    for (char c : text) {
        if ((c == '\n' && !add('\r')) || !add(c))
            return kEof;
    }
    if (!buffered_)
        return flush();
    return 0;
}

int Stream::flush() {
    if (out_.empty())
        return 0;
    std::string pending;
    pending.swap(out_);
    long put = dos::write(handle_, pending.data(), pending.size());
    return put == static_cast<long>(pending.size()) ? 0 : kEof;
}

long Stream::tell() {
    long here = dos::seek(handle_, 0, dos::fromcurrent);
    if (here < 0)
        return -1;
    if (writing_)
        return here + static_cast<long>(out_.size());
    return here - static_cast<long>(in_.size() - inpos_);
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
    while (line.size() < max) {
        int c = s->getc();
        if (c == kEof)
            break;
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return !line.empty();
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
