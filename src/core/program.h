// Scripts and external programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"

namespace shell {

// The failure value: no program could be run.
constexpr int kNoProgram = 666;

// The non-empty elements of PATH, in order: where a command is searched
// after the current directory.
std::vector<std::string> pathelements();

// name is the command word with ".sh": the path of the script found in the
// current directory or along PATH, or none.
std::optional<std::string> findscript(std::string_view name);

// Runs the program text (words, quotes removed, single blanks): the child's
// return code, or kNoProgram with the DOS error of the last attempt. A host
// program gets hostargs, when given, instead of the text's words.
int runprog(std::string_view text, const std::vector<dos::HostArg>* hostargs = nullptr);

} // namespace shell
