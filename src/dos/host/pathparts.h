// What the path files share among themselves: path text taken apart at its
// separators (canonical.cpp, spelling.cpp) and host paths set against the
// drive roots (drives.cpp). The rest of the layer uses drives.h and host.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// ---- DOS path text --------------------------------------------------------------

inline bool issep(char c) {
    return c == '/' || c == '\\';
}

// ".", "..", "...": a part that steps up or stays.
inline bool alldots(std::string_view part) {
    return part.find_first_not_of('.') == std::string_view::npos;
}

// Calls f(part, last) for each part of a DOS path's text between its
// separators, the empty ones skipped; a nonzero result of f ends the walk
// and is returned.
template <class F>
int eachpart(std::string_view text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && !issep(text[j]))
            ++j;
        std::string_view part = text.substr(i, j - i);
        bool last = j >= text.size();
        i = j + 1;
        if (part.empty())
            continue;
        if (int r = f(part, last))
            return r;
    }
    return 0;
}

// ---- drives.cpp: host paths and the drives holding them -------------------------

// Starts the drives from DOSDRIVES unless they are started: what every call
// on them does first.
void ensuredrives();

// The names of a host path between its '/'s.
std::vector<std::string> splithost(std::string_view path);
// The root with the first n names joined to it.
std::string joinall(std::string root, const std::vector<std::string>& names, std::size_t n);

// The drive whose root holds a host path (the longest root wins), or -1.
int driveholding(std::string_view path);
// What of a host path lies below the root of the drive holding it.
std::string_view belowroot(int drive, std::string_view path);
// The drive holding a host path and the names below its root.
int drivefor(std::string_view path, std::vector<std::string>& rest);

} // namespace dos::host
