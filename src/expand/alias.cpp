// Aliases: entries of the environment block named with a leading backquote.
// Definition and removal are forms of set; expansion replaces the first word
// of the typed line once.
#include "expand/alias.h"

#include <vector>

#include "core/builtins.h"
#include "core/util.h"
#include "expand/env.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr char kMark = '`';

std::string key(std::string_view name) {
    return kMark + std::string(name);
}

// Runs set with argv[1] replaced by text; the caller's words are untouched.
int setwith(int argc, char** argv, std::string& text) {
    std::vector<char*> words(argv, argv + argc);
    words[1] = text.data();
    words.push_back(nullptr);
    return cmd::set(argc, words.data());
}

} // namespace

std::optional<std::string_view> aliasof(std::string_view word) {
    if (word.empty() || word.front() == '\'' || word.front() == '"')
        return std::nullopt;
    return getenv(key(word));
}

std::optional<std::string> aliasexpand(std::string_view line) {
    if (plainline(line)) {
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

} // namespace shell

namespace shell::cmd {

int alias(int argc, char** argv) {
    if (argc < 2) {
        envlist(true);
        return 0;
    }
    std::string text = key(argv[1]);
    return setwith(argc, argv, text);
}

int unalias(int argc, char** argv) {
    if (argc != 2) {
        rt::eprintf("unalias : usage unalias name\n");
        return -1;
    }
    // An argument with '=' is handed on as typed, so "unalias ll=ls" defines.
    std::string text = key(argv[1]);
    if (text.find('=') == std::string::npos)
        text += '=';
    return setwith(argc, argv, text);
}

} // namespace shell::cmd
