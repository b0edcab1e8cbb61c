/*
 * Expands a printf format in one walk, copying plain bytes and handling each % as it comes. Every
 * conversion starts from a fresh Field that readfield fills; the argument is then fetched at the
 * size its length modifier names. Numbers pass through integer, which joins sign, prefix and
 * digits before calling pad, while text and single characters go to pad directly. The helpers
 * advance one argument list by reference, so fetches must keep the format's order: star width,
 * star precision, then the value.
 */
#include "core/format.h"

#include <charconv>
#include <cstdint>

namespace shell {

namespace {

struct Field {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    // Negative means no precision was given, which differs from 0: %.0d of zero prints no digits,
    // %d prints 0.
    int precision = -1;
    char length = 0; // 'H' hh, 'h', 'l', 'L' ll, 'z', 'j', 't'
};

// Fills with blanks only, since zero padding is already inside body by now. A body wider than the
// field goes out whole.
void pad(std::string& out, std::string_view body, const Field& field) {
    std::size_t width = field.width > 0 ? static_cast<std::size_t>(field.width) : 0;
    std::size_t fill = body.size() < width ? width - body.size() : 0;
    if (!field.left)
        out.append(fill, ' ');
    out.append(body);
    if (field.left)
        out.append(fill, ' ');
}

std::uintmax_t unsignedarg(va_list& args, char length) {
    switch (length) {
    case 'H':
        // Types narrower than int arrive promoted, so they are fetched at int size and then cut
        // down: 300 with hh gives 44.
        return static_cast<unsigned char>(va_arg(args, unsigned));
    case 'h':
        return static_cast<unsigned short>(va_arg(args, unsigned));
    case 'l':
        return va_arg(args, unsigned long);
    case 'L':
        return va_arg(args, unsigned long long);
    case 'z':
        return va_arg(args, std::size_t);
    case 'j':
        return va_arg(args, std::uintmax_t);
    case 't':
        return static_cast<std::uintmax_t>(va_arg(args, std::ptrdiff_t));
    default:
        return va_arg(args, unsigned);
    }
}

std::intmax_t signedarg(va_list& args, char length) {
    switch (length) {
    case 'H':
        return static_cast<signed char>(va_arg(args, int));
    case 'h':
        return static_cast<short>(va_arg(args, int));
    case 'l':
        return va_arg(args, long);
    case 'L':
        return va_arg(args, long long);
    case 'z':
        return static_cast<std::intmax_t>(va_arg(args, std::size_t));
    case 'j':
        return va_arg(args, std::intmax_t);
    case 't':
        return va_arg(args, std::ptrdiff_t);
    default:
        return va_arg(args, int);
    }
}

void integer(std::string& out, std::uintmax_t magnitude, bool negative, char conv,
             const Field& field) {
    int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
    // A 64-bit value takes at most 22 digits in octal, the longest base used, so to_chars has room
    // and its error code is not looked at.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude, base).ptr;
    std::string digits(buf, end);
    if (conv == 'X')
        for (char& c : digits)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
    if (field.precision == 0 && magnitude == 0)
        digits.clear();
    if (field.precision > 0 && digits.size() < static_cast<std::size_t>(field.precision))
        digits.insert(0, static_cast<std::size_t>(field.precision) - digits.size(), '0');
    std::string_view sign;
    if (negative)
        sign = "-";
    else if ((conv == 'd' || conv == 'i') && field.plus)
        sign = "+";
    else if ((conv == 'd' || conv == 'i') && field.space)
        sign = " ";
    // Comes after the precision step because a leading 0 from there already counts: %#.3o of 8
    // stays 010, while %#.0o of 0 gets its single 0 back.
    if (conv == 'o' && field.alt && (digits.empty() || digits[0] != '0'))
        digits.insert(0, 1, '0');
    std::string_view radix;
    if (((conv == 'x' || conv == 'X') && field.alt && magnitude != 0) || conv == 'p')
        radix = conv == 'X' ? "0X" : "0x";
    std::size_t have = sign.size() + radix.size() + digits.size();
    std::size_t zeros = 0;
    // These zeros belong between prefix and digits, where pad cannot put them: %+06d of 42 has 3
    // characters, gets 3 zeros and gives +00042. Left alignment or a precision turns them off.
    if (field.zero && !field.left && field.precision < 0 &&
        have < static_cast<std::size_t>(field.width))
        zeros = static_cast<std::size_t>(field.width) - have;
    std::string body;
    body.reserve(have + zeros);
    body.append(sign).append(radix).append(zeros, '0').append(digits);
    pad(out, body, field);
}

// Returns the position of the conversion letter, which is the terminator if the format ends early.
// Each part is optional and leaves its default in field.
const char* readfield(const char* p, Field& field, va_list& args) {
    for (;; ++p) {
        if (*p == '-')
            field.left = true;
        else if (*p == '+')
            field.plus = true;
        else if (*p == ' ')
            field.space = true;
        else if (*p == '#')
            field.alt = true;
        else if (*p == '0')
            field.zero = true;
        else
            break;
    }
    if (*p == '*') {
        field.width = va_arg(args, int);
        // A star width of -6 acts like the - flag with width 6.
        if (field.width < 0) {
            field.left = true;
            field.width = -field.width;
        }
        ++p;
    } else {
        while (*p >= '0' && *p <= '9')
            field.width = field.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        field.precision = 0;
        if (*p == '*') {
            field.precision = va_arg(args, int);
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                field.precision = field.precision * 10 + (*p++ - '0');
        }
    }
    // The doubled letters are tested first; otherwise the second h or l would be taken for the
    // conversion.
    if (*p == 'h' && p[1] == 'h') {
        field.length = 'H';
        p += 2;
    } else if (*p == 'l' && p[1] == 'l') {
        field.length = 'L';
        p += 2;
    } else if (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't') {
        field.length = *p++;
    }
    return p;
}

} // namespace

std::string vformat(const char* format, va_list ap) {
    va_list args;
    // A local copy leaves the caller's list to the caller and gives the helpers a real va_list to
    // bind by reference, even where a va_list parameter decays to a pointer.
    va_copy(args, ap);
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        Field field;
        p = readfield(p + 1, field, args);
        char conv = *p;
        switch (conv) {
        case 'd':
        case 'i': {
            std::intmax_t v = signedarg(args, field.length);
            // Negating in unsigned arithmetic also works for the smallest value, whose magnitude
            // does not fit the signed type.
            std::uintmax_t m = v < 0 ? 0 - static_cast<std::uintmax_t>(v) : v;
            integer(out, m, v < 0, conv, field);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            integer(out, unsignedarg(args, field.length), false, conv, field);
            break;
        case 'p':
            integer(out, reinterpret_cast<std::uintptr_t>(va_arg(args, void*)), false, conv, field);
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            pad(out, std::string_view(&c, 1), field);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string_view text = s ? s : "(null)";
            if (field.precision >= 0 && text.size() > static_cast<std::size_t>(field.precision))
                text = text.substr(0, static_cast<std::size_t>(field.precision));
            pad(out, text, field);
            break;
        }
        case '%':
            out.push_back('%');
            break;
        // Stepping back lets the loop's ++p land on the terminator again instead of passing it.
        case '\0':
            --p; // a lone '%' at the end
            break;
        // An unknown letter is echoed after its %, without flags or width: %5k gives %k.
        default:
            out.push_back('%');
            out.push_back(conv);
            break;
        }
    }
    va_end(args);
    return out;
}

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

} // namespace shell
