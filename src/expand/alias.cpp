// Aliases: entries of the environment block named with a leading backquote.
// Expansion replaces the first word of the typed line once; alias and
// unalias define and remove them as forms of set.
#include "expand/alias.h"

#include <cstring>

#include "base/words.h"
#include "expand/env.h"

namespace shell {

namespace {

constexpr char kMark = '`';

} // namespace

std::string aliaskey(std::string_view name) {
    return kMark + std::string(name);
}

std::optional<std::string_view> aliasof(std::string_view word) {
    if (word.empty() || word.front() == '\'' || word.front() == '"')
        return std::nullopt;
    return getenv(aliaskey(word));
}

std::vector<std::string> aliasnames() {
    std::vector<std::string> names;
    for (const char* entry = envblock(); *entry != '\0'; entry += std::strlen(entry) + 1) {
        std::string_view e = entry;
        if (e.front() == kMark)
            names.emplace_back(e.substr(1, e.find('=') - 1));
    }
    return names;
}

namespace {

template <Path path>
std::optional<std::string> aliasexpandby(std::string_view line) {
    if (path == Path::shortcut && plainline(line)) {
        // The words stand joined: only the first one can change.
        std::string_view first = nthword(line, 0).text;
        auto value = aliasof(first);
        if (!value)
            return std::string(line);
        std::string result(*value);
        result.append(line.substr(first.size()));
        return result;
    }
    std::optional<std::string> result;
    bool whole = forwords(line, [&](std::string_view word, bool first) {
        std::optional<std::string_view> value;
        if (first)
            value = aliasof(word);
        addword(result, value ? *value : word, true);
        return true;
    });
    return whole ? result : std::nullopt;
}

} // namespace

std::optional<std::string> aliasexpand(std::string_view line) {
    return aliasexpandby<Path::shortcut>(line);
}

[[gnu::flatten]] std::optional<std::string> general::aliasexpand(std::string_view line) {
    return aliasexpandby<Path::general>(line);
}

} // namespace shell
