// echo: writes its words; "echo on" and "echo off" alone switch the verbose
// flag instead.
#include <string>
#include <string_view>

#include "base/cmdoutput.h"
#include "commands/builtins.h"
#include "core/level.h"

namespace shell::cmd {

int echo(int argc, char** argv) {
    if (argc == 2) {
        std::string_view word = argv[1];
        if (word == "off" || word == "OFF") {
            setverbose(false);
            return 0;
        }
        if (word == "on" || word == "ON") {
            setverbose(true);
            return 0;
        }
    }
    int first = 1;
    bool lineend = true;
    if (argc > 1 && std::string_view(argv[1]) == "-n") {
        lineend = false;
        first = 2;
    }
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (i > first)
            text.push_back(' ');
        text.append(argv[i]);
    }
    // The words and the line end go out in one write: the same bytes as the
    // words followed by newline, at half the cost.
    if (lineend)
        text.append("\r\n");
    CommandOutput out("echo");
    out.put(text);
    return out.end();
}

} // namespace shell::cmd
