// The shell's environment block: its variables and aliases, in DOS form.
#pragma once

#include <optional>
#include <string_view>

#include "base/cmdoutput.h"

namespace shell {

// The block is kEnvSize bytes, or, when the inherited environment takes
// more than kEnvSpare of them, that environment and kEnvSpare bytes more,
// up to DOS's largest. Entries with their NULs stay below its last byte.
constexpr std::size_t kEnvSize = 2000;
constexpr std::size_t kEnvSpare = 1000;
constexpr std::size_t kEnvMax = 32768;

// Builds the block from the environment DOS passed.
void envinit();
// The block's size, fixed by envinit.
std::size_t envsize();
// Whether envinit has run (set builds the block itself when it has not).
bool envready();
// The value of a variable (first 32 characters of name as the key), valid
// until the next putenv; none when not set.
std::optional<std::string_view> getenv(std::string_view name);
// "name=value" sets or adds, "name=" deletes; 0, or -1 after its message
// (none for want of space when report is false).
int putenv(std::string_view text, bool report = true);
// How many changes the block has refused for want of space so far.
std::size_t envrefusals();
// Lists the variables (aliases false) or the alias entries (true), one
// line each, until a write fails.
void envlist(bool aliases, CommandOutput& out);
// The block itself, as DOS EXEC hands it to children.
const char* envblock();

} // namespace shell
