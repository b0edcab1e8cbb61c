// dump / hd: a file in hexadecimal and as text, sixteen bytes to a line,
// each line labelled with a segment:offset address.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/handle.h"
#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/words.h"
#include "commands/builtins.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

constexpr std::size_t kPiece = 512; // bytes per read
constexpr int kPerLine = 16;
constexpr long long kNoLimit = std::numeric_limits<long long>::max();
// The largest block whose position (block times 64K) fits 64 bits.
constexpr long long kMaxBlock = kNoLimit >> 16;
constexpr int kNoCode = -1;

constexpr std::string_view kUsage =
    "Usage: dump filespec [block [page]] | [segment:[offset]] [count]\r\n"
    "Where a block is 64K bytes and a page is 256 bytes.\r\n"
    "Segment:offset are standard 8086 notation in hexadecimal.\r\n"
    "Count is the number of bytes to dump in decimal.\r\n";

// "ERR: message[ argument][ #code]" CR LF, directly to handle 2; -1.
int fail(std::string_view message, const char* arg, int code) {
    std::string text = "ERR: " + std::string(message);
    if (arg)
        text += std::string(" ") + arg;
    if (code != kNoCode)
        text += " #" + std::to_string(code);
    writebytes(2, text + "\r\n");
    return -1;
}

// The word as a decimal number, read as atol reads it (leading blanks and
// a sign, up to the first non-digit), but wide. None when that gives 0 and
// the word does not begin with '0', or when the number does not fit.
std::optional<long long> decimal(const char* word) {
    const char* p = word;
    while (iswhite(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int digit = *p - '0';
        if (value > (kNoLimit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value == 0 && word[0] != '0')
        return std::nullopt;
    return negative ? -value : value;
}

int hexdigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A run of hexadecimal digits from p as a 16-bit number (the last four
// digits count); p ends on the character that stopped it.
std::uint16_t hexrun(const char*& p) {
    unsigned value = 0;
    for (int d; (d = hexdigit(*p)) >= 0; ++p)
        value = (value * 16 + static_cast<unsigned>(d)) & 0xFFFF;
    return static_cast<std::uint16_t>(value);
}

// Where the dump starts, and the address its first line shows.
struct Start {
    long long position = 0;
    std::uint16_t segment = 0, offset = 0;
};

// Where the operands after the name start the dump: at segment:offset, or
// at a page of a block. -1 after the message for a block or page that is
// no number.
int startof(int argc, char** argv, Start& start) {
    const char* where = argc > 2 ? argv[2] : "";
    bool address = std::string_view(where).find(':') != std::string_view::npos;
    long long block = 0, page = 0;
    if (address) {
        start.segment = hexrun(where);
        if (*where)
            ++where;
        start.offset = hexrun(where);
        start.position = start.segment * 16LL + start.offset;
    } else if (argc > 2) {
        auto b = decimal(where);
        if (!b || *b > kMaxBlock || *b < -kMaxBlock)
            return fail("invalid block", argv[2], kNoCode);
        block = *b;
    }
    if (argc > 3) {
        auto p = decimal(argv[3]);
        if (!p)
            return fail("invalid page", argv[3], kNoCode);
        page = *p;
    }
    if (!address) {
        long long within = (page % 256) * 256;
        start.position = block * 65536 + within;
        start.segment = static_cast<std::uint16_t>(block * 0x1000);
        start.offset = static_cast<std::uint16_t>(within);
    }
    return 0;
}

// The lines, assembled from reads of any length: a line is written when it
// has its sixteen bytes, or at the end of the file with what there is.
class Lines {
  public:
    Lines(Start start, long long count, rt::Stream* out)
        : segment_(start.segment), offset_(start.offset), count_(count), out_(out) {}

    // Takes the bytes; false once the count is reached.
    bool add(const unsigned char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            pending_[held_++] = bytes[i];
            if (held_ == kPerLine && !emit())
                return false;
        }
        return true;
    }
    void finish() {
        if (held_ > 0)
            emit();
    }
    bool failed() const { return failed_; }

  private:
    // Writes the held bytes as one line; false once the count is reached.
    bool emit() {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string line = rt::format("%04X:%04X ", segment_, offset_);
        for (int i = 0; i < kPerLine; ++i) {
            if (i < held_) {
                line += ' ';
                line += kHex[pending_[i] >> 4];
                line += kHex[pending_[i] & 0x0F];
            } else {
                line += "   "; // no byte here: the text column still lines up
            }
        }
        line += "   ";
        for (int i = 0; i < held_; ++i) {
            int c = pending_[i] & 0x7F;
            line += c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '.';
        }
        line += '\n';
        held_ = 0;
        if (rt::fputs(line, out_) < 0) {
            failed_ = true;
            return false;
        }
        offset_ = static_cast<std::uint16_t>(offset_ + kPerLine);
        if (offset_ == 0)
            segment_ = static_cast<std::uint16_t>(segment_ + 0x1000);
        count_ -= kPerLine;
        return count_ > 0;
    }

    std::array<unsigned char, kPerLine> pending_{};
    int held_ = 0;
    std::uint16_t segment_, offset_;
    long long count_;
    rt::Stream* out_;
    bool failed_ = false;
};

int dumpfile(int argc, char** argv) {
    if (argc < 2) {
        writebytes(2, kUsage);
        return -1;
    }
    const char* name = argv[1];
    Handle file(dos::open(name, dos::rdonly));
    if (!file.ok())
        return fail("cannot open", name, dos::lasterror());
    Start start;
    if (startof(argc, argv, start) != 0)
        return -1;
    if (dos::seek(file.get(), start.position, dos::fromstart) < 0)
        return fail("positioning to", argc > 2 ? argv[2] : nullptr, dos::lasterror());
    long long count = kNoLimit;
    if (argc > 4) {
        auto c = decimal(argv[4]);
        if (!c)
            return fail("invalid count", argv[4], kNoCode);
        count = *c;
    }

    rt::StreamPtr out = rt::fdopen(1, "w");
    if (!out) {
        rt::perror(std::string("dump : ").append(msg::kCantOpenStdout));
        return -1;
    }
    Lines lines(start, count, out.get());
    std::array<unsigned char, kPiece> buffer;
    for (;;) {
        long got = dos::read(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return fail("cannot read", name, dos::lasterror());
        // Only the end of the file gives nothing; a short read is no end.
        if (got == 0) {
            lines.finish();
            break;
        }
        if (!lines.add(buffer.data(), static_cast<std::size_t>(got)))
            break;
    }
    if (rt::fclose(out) < 0 || lines.failed()) {
        errorline({"dump : ", msg::kCantWrite, msg::kStdout});
        return -1;
    }
    return 0;
}

} // namespace

int dump(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return dumpfile(argc, argv); });
}

} // namespace shell::cmd
