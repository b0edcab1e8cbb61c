// Path predicates and splitters. None of them changes case or resolves a
// path against the current directory.
#include "base/path.h"

#include "dos/dos.h"

namespace shell {

namespace {

// The predicates search with a transfer area of their own, so that a
// wildcard search of the shared find buffer is not disturbed by them.
dos::FindBuffer probe;

bool probefind(std::string_view path, unsigned attr) {
    dos::setdta(&probe);
    return dos::findfirst(path, attr) == 0;
}

// "x:", "/", "\", "x:/" and "x:\" are directories without asking DOS; the
// drive letter is not checked.
bool isroot(std::string_view path) {
    if (path == "/" || path == "\\")
        return true;
    if (path.size() < 2)
        return false;
    std::string_view rest = path.substr(1);
    return rest == ":" || rest == ":/" || rest == ":\\";
}

// The separator that splits path: the last '/', or without any '/' the
// last '\'.
std::size_t lastseparator(std::string_view path) {
    std::size_t at = path.rfind('/');
    return at != std::string_view::npos ? at : path.rfind('\\');
}

} // namespace

bool isdir(std::string_view path) {
    if (isroot(path))
        return true;
    if (path == "..") {
        // The parent exists exactly when the current directory is no root.
        std::string cwd;
        return dos::getcwd(0, cwd) == 0 && !cwd.empty();
    }
    if (!probefind(path, dos::aDirectory))
        return false;
    // Without wildcards a path names one entry at most: what was found is
    // it, and its attributes tell.
    if (path.find_first_of("*?") == std::string_view::npos)
        return (probe.found.attr & dos::aDirectory) != 0;
    return !probefind(path, 0); // found only as a directory
}

bool isfile(std::string_view path) {
    return probefind(path, 0);
}

bool isdrivealone(std::string_view path) {
    return path.size() == 2 && path[1] == ':';
}

std::string_view basename(std::string_view path) {
    std::size_t at = lastseparator(path);
    if (at == std::string_view::npos)
        at = path.rfind(':');
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::optional<std::string> dirpart(std::string_view path) {
    std::size_t at = lastseparator(path);
    if (at != std::string_view::npos) {
        std::string dir(path.substr(0, at + 1));
        for (char& c : dir)
            if (c == '\\')
                c = '/';
        return dir;
    }
    at = path.rfind(':');
    if (at != std::string_view::npos)
        return std::string(path.substr(0, at + 1));
    return std::nullopt;
}

std::optional<std::string> drivepart(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':')
        return std::string(path.substr(0, 2));
    return std::nullopt;
}

} // namespace shell
