#include "core/format.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace shell {

namespace {

struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;
    char length = 0; // 'H' hh, 'h', 'l', 'L' ll, 'z', 'j', 't'
};

void pad(std::string& out, std::string_view body, const Spec& spec) {
    std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    std::size_t fill = body.size() < width ? width - body.size() : 0;
    if (!spec.left)
        out.append(fill, ' ');
    out.append(body);
    if (spec.left)
        out.append(fill, ' ');
}

std::uintmax_t unsignedarg(va_list& args, char length) {
    switch (length) {
    case 'H':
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
             const Spec& spec) {
    int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude, base).ptr;
    std::string digits(buf, end);
    if (conv == 'X')
        for (char& c : digits)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
    if (spec.precision == 0 && magnitude == 0)
        digits.clear();
    if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision))
        digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
    std::string prefix;
    if (negative)
        prefix = "-";
    else if ((conv == 'd' || conv == 'i') && spec.plus)
        prefix = "+";
    else if ((conv == 'd' || conv == 'i') && spec.space)
        prefix = " ";
    if (conv == 'o' && spec.alt && (digits.empty() || digits[0] != '0'))
        digits.insert(0, "0");
    if (((conv == 'x' || conv == 'X') && spec.alt && magnitude != 0) || conv == 'p')
        prefix += conv == 'X' ? "0X" : "0x";
    if (spec.zero && !spec.left && spec.precision < 0) {
        std::size_t have = prefix.size() + digits.size();
        if (have < static_cast<std::size_t>(spec.width))
            digits.insert(0, static_cast<std::size_t>(spec.width) - have, '0');
    }
    pad(out, prefix + digits, spec);
}

const char* readspec(const char* p, Spec& spec, va_list& args) {
    for (;; ++p) {
        if (*p == '-')
            spec.left = true;
        else if (*p == '+')
            spec.plus = true;
        else if (*p == ' ')
            spec.space = true;
        else if (*p == '#')
            spec.alt = true;
        else if (*p == '0')
            spec.zero = true;
        else
            break;
    }
    if (*p == '*') {
        spec.width = va_arg(args, int);
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
        ++p;
    } else {
        while (*p >= '0' && *p <= '9')
            spec.width = spec.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        spec.precision = 0;
        if (*p == '*') {
            spec.precision = va_arg(args, int);
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                spec.precision = spec.precision * 10 + (*p++ - '0');
        }
    }
    if (*p == 'h' && p[1] == 'h') {
        spec.length = 'H';
        p += 2;
    } else if (*p == 'l' && p[1] == 'l') {
        spec.length = 'L';
        p += 2;
    } else if (*p == 'h' || *p == 'l' || *p == 'z' || *p == 'j' || *p == 't') {
        spec.length = *p++;
    }
    return p;
}

} // namespace

std::string vformat(const char* format, va_list ap) {
    va_list args;
    va_copy(args, ap);
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        Spec spec;
        p = readspec(p + 1, spec, args);
        char conv = *p;
        switch (conv) {
        case 'd':
        case 'i': {
            std::intmax_t v = signedarg(args, spec.length);
            std::uintmax_t m = v < 0 ? 0 - static_cast<std::uintmax_t>(v) : v;
            integer(out, m, v < 0, conv, spec);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            integer(out, unsignedarg(args, spec.length), false, conv, spec);
            break;
        case 'p':
            integer(out, reinterpret_cast<std::uintptr_t>(va_arg(args, void*)), false, conv, spec);
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            pad(out, std::string_view(&c, 1), spec);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string_view text = s ? s : "(null)";
            if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
                text = text.substr(0, static_cast<std::size_t>(spec.precision));
            pad(out, text, spec);
            break;
        }
        case '%':
            out.push_back('%');
            break;
        case '\0':
            --p; // a lone '%' at the end
            break;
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
