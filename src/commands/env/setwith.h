// alias and unalias are set with its first word changed.
#pragma once

#include <string>
#include <vector>

#include "commands/builtins.h"

namespace shell::cmd {

// Runs set with argv[1] replaced by text; the caller's words are untouched.
inline int setwith(int argc, char** argv, std::string& text) {
    std::vector<char*> words(argv, argv + argc);
    words[1] = text.data();
    words.push_back(nullptr);
    return set(argc, words.data());
}

} // namespace shell::cmd
