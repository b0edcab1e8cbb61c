// read: one line from handle 0 into variables, word by word; the last name
// takes the rest of the line, its words rejoined with single blanks.
#include <optional>
#include <string>

#include "base/words.h"
#include "commands/builtins.h"
#include "core/loop.h"
#include "expand/env.h"

namespace shell::cmd {

namespace {

// The last name: its word and every later word. An unclosed quoted word
// runs to the end of the line and is taken as it stands.
int assignrest(std::string_view name, const std::string& line, int index) {
    WordScanner words(line);
    for (int skipped = 0; skipped < index; ++skipped)
        words.next();
    std::optional<std::string> text(std::string(name) + "=");
    bool first = true;
    for (Word w = words.next(); w.found(); w = words.next(), first = false)
        addword(text, w.text, !first);
    return putenv(*text);
}

} // namespace

int read(int argc, char** argv) {
    std::string line;
    if (!readln(0, line))
        return 1;
    int index = 0;
    for (int i = 1; i < argc; ++i) {
        Word word = nthword(line, index);
        if (!word.found())
            break;
        if (i == argc - 1)
            return assignrest(argv[i], line, index);
        // A variable the environment refuses ends the command.
        if (putenv(std::string(argv[i]) + "=" + std::string(word.text)) != 0)
            return -1;
        ++index;
    }
    return 0;
}

} // namespace shell::cmd
