// Redirection words and here documents.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Carries out the redirection words of cmd; the other words joined by single
// blanks, or none when a redirection failed (message written) or no word is
// left.
std::optional<std::string> redirect(std::string_view cmd);

// Without its shortcut, for tests (see general in base/words.h).
namespace general {
std::optional<std::string> redirect(std::string_view cmd);
} // namespace general

// Whether the last redirect gave handle 0 something of its own.
bool inputredirected();

// Deletes the here-document file when one was written and closes what the
// last redirect opened.
void unredirect();

// A pipe stage's file must be whole: watchoutput() before the stage's
// command, and outputcut() after it tells whether a write to the file the
// command sent its output to came back short (the file does not hold all it
// was given).
void watchoutput();
bool outputcut();

// The report for a here document or pipe file that could not be written
// whole: "redirect : NAME cut short: disk full".
void cutshort(std::string_view name);

} // namespace shell
