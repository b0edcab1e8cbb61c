// The shell's environment block: its variables and aliases, in DOS form.
#pragma once

#include <optional>
#include <string_view>

#include "base/cmdoutput.h"

namespace shell {

constexpr std::size_t kEnvSize = 2000; // the block
constexpr std::size_t kEnvTop = 1999;  // entries with their NULs stay below this

// Builds the block from the environment DOS passed.
void envinit();
// Whether envinit has run (set builds the block itself when it has not).
bool envready();
// The value of a variable (first 32 characters of name as the key), valid
// until the next putenv; none when not set.
std::optional<std::string_view> getenv(std::string_view name);
// "name=value" sets or adds, "name=" deletes; 0, or -1 after its message.
int putenv(std::string_view text);
// Lists the variables (aliases false) or the alias entries (true), one
// line each, until a write fails.
void envlist(bool aliases, CommandOutput& out);
// The block itself, as DOS EXEC hands it to children.
const char* envblock();

} // namespace shell
