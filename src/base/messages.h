// Texts the shell writes in more than one place, named once here for base
// and every floor above it. A text that one file alone writes more than
// once is named in that file.
#pragma once

#include <string_view>

namespace shell::msg {

// ---- Ctrl-C -----------------------------------------------------------------------

// What a command that takes Ctrl-C for itself says when one ends it.
constexpr std::string_view kInterrupted = "Interrupted\r\n";

// ---- Command lines ----------------------------------------------------------------

// A quote without its closing one; the splitter says it with a '!' after.
constexpr std::string_view kNoClosingQuotes = "No closing quotes on command line";

// ---- Opening, reading and writing ------------------------------------------------------
//
// "can't open NAME"; "cat : can't write stdout"; "cp : error writing NAME";
// "cat : error reading NAME".

constexpr std::string_view kCantOpen = "can't open ";
constexpr std::string_view kCantWrite = "can't write ";
constexpr std::string_view kErrorWriting = "error writing ";
constexpr std::string_view kErrorReading = "error reading ";
constexpr std::string_view kStdin = "stdin";
constexpr std::string_view kStdout = "stdout";
constexpr std::string_view kStderr = "stderr";
// Capitalised, with the system error report after it: "cat : Can't open
// stdout: ...".
constexpr std::string_view kCantOpenStdout = "Can't open stdout";

// ---- The environment ---------------------------------------------------------------

// An entry without NAME=, and a set whose words make none.
constexpr std::string_view kImproperEnvironment = "Improper environment string format!!\r\n";

} // namespace shell::msg
