// Variable substitution: $name references and the escapes of double-quoted
// words, word by word, before the line is split into commands.
#include "expand/varsubst.h"

#include <algorithm>

#include "base/words.h"
#include "expand/env.h"

namespace shell {

namespace {

// The character a backslash escape stands for inside double quotes; any
// character without a meaning of its own stands for itself.
char unescape(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    default:
        return c;
    }
}

// Appends what the reference at word[at] (a '$') stands for; returns the
// position after the name.
std::size_t reference(std::string_view word, std::size_t at, std::string& out) {
    std::string_view name = varname(word.substr(at + 1));
    if (auto value = getenv(name))
        out += *value;
    else if (name == "$")
        out += '$';
    return at + 1 + name.size();
}

// Up to the next reference or escape a word stands as written: the shortcut
// copies that run at once, the general path a character at a time.
template <Path path>
std::string substitute(std::string_view word) {
    if (word.front() == '\'')
        return std::string(word);
    const bool quoted = word.front() == '"';
    std::string out;
    std::size_t at = 0;
    while (at < word.size()) {
        char c = word[at];
        if (c == '$') {
            at = reference(word, at, out);
        } else if (c == '\\' && at + 1 < word.size()) {
            // Unquoted, the backslash stays so that the splitter still sees
            // it; so does the one of an escaped quote, which would otherwise
            // end the word for the later stages.
            char next = word[at + 1];
            if (!quoted || next == '"')
                out += c;
            out += quoted ? unescape(next) : next;
            at += 2;
        } else {
            std::size_t next =
                path == Path::general
                    ? at + 1
                    : std::min({word.find('$', at + 1), word.find('\\', at + 1), word.size()});
            out.append(word.substr(at, next - at));
            at = next;
        }
    }
    return out;
}

template <Path path>
std::optional<std::string> varsubstby(std::string_view line) {
    std::optional<std::string> result;
    bool whole = forwords(line, [&](std::string_view word, bool first) {
        if (path == Path::shortcut && word.find('$') == std::string_view::npos &&
            word.find('\\') == std::string_view::npos)
            addword(result, word, !first); // nothing in it to substitute
        else
            addword(result, substitute<path>(word), !first);
        return true;
    });
    return whole ? result : std::nullopt;
}

} // namespace

std::string_view varname(std::string_view text) {
    if (!text.empty() && text.front() == '$')
        return text.substr(0, 1);
    std::size_t end = std::min(text.find_first_of("\"' \t$"), text.size());
    // A backslash before the quote escapes it: the word goes on there.
    bool quote = end < text.size() && (text[end] == '"' || text[end] == '\'');
    if (quote && end > 0 && text[end - 1] == '\\')
        --end;
    return text.substr(0, end);
}

std::optional<std::string> varsubst(std::string_view line) {
    return varsubstby<Path::shortcut>(line);
}

[[gnu::flatten]] std::optional<std::string> general::varsubst(std::string_view line) {
    return varsubstby<Path::general>(line);
}

} // namespace shell
