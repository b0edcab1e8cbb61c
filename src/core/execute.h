// Running one command: the builtin table, the argument vector, laststatus.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

using BuiltinHandler = int (*)(int argc, char** argv);

struct BuiltinEntry {
    std::string_view name;
    BuiltinHandler handler;
};

// The builtin table, sorted byte-wise by name: the commands floor holds it,
// and the program's entry hands it over before the first command.
void usebuiltins(std::span<const BuiltinEntry> table);
std::span<const BuiltinEntry> builtins();

// Index of the entry named word (case-insensitive for ASCII), or none.
std::optional<std::size_t> findbuiltin(std::string_view word);

// Splits text into the argument vector and calls the handler.
int callbuiltin(std::string& text, BuiltinHandler handler);

// Runs one command segment; updates laststatus and the variable status.
void execute(std::string& cmd);

// The return code of the last command that completed.
int laststatus();
// A nested loop starts as if its last command had returned value.
void setlaststatus(int value);

// What an exhausted heap reports: "malloc: Insufficient memory".
void heapreport();

} // namespace shell
