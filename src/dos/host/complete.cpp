// Completion runs DOS's own search: "NAME*.*" finds what a wildcard would,
// in the 8.3 names DOS shows, so a completed word names what it will open.
#include "dos/host/complete.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/host.h"
#include "dos/host/names.h"

namespace dos::host {

namespace {

// Where the directory part ends: after the last separator, '/' or '\'
// alike as DOS takes them, or else after a drive's colon.
std::size_t baseat(std::string_view word) {
    std::size_t at = word.find_last_of("/\\");
    if (at == std::string_view::npos)
        at = word.rfind(':');
    return at == std::string_view::npos ? 0 : at + 1;
}

// The search runs in a transfer area of its own; the program's, and its
// last error, are back however the search ends.
class OwnSearch {
  public:
    OwnSearch() : dta_(getdta()), error_(lasterror()) { setdta(&mine_); }
    ~OwnSearch() {
        setdta(dta_);
        seterror(error_);
    }
    OwnSearch(const OwnSearch&) = delete;
    OwnSearch& operator=(const OwnSearch&) = delete;
    const FindRecord& found() const { return mine_.found; }

  private:
    FindBuffer mine_{};
    FindBuffer* dta_;
    int error_;
};

const CommandNames* commandnames = nullptr;

bool beginswith(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && sameupper(name.substr(0, prefix.size()), prefix);
}

// A script's name and DOS programs' and batch files' without their
// extension; empty for other names.
std::string_view commandstem(std::string_view name) {
    for (std::string_view ext : {".sh", ".com", ".exe", ".bat"}) {
        if (name.size() > ext.size() && sameupper(name.substr(name.size() - ext.size()), ext))
            return name.substr(0, name.size() - ext.size());
    }
    return {};
}

// A script's or DOS program's name as a user types it: DOS gives names in
// upper case, and they are typed in lower case.
std::string offered(std::string_view stem) {
    return upper(stem) == stem ? lower(stem) : std::string(stem);
}

// Whether a name typed as it is makes one plain word: nothing in it that
// the line would cut, quote, escape or expand.
bool typable(std::string_view name) {
    return name.find_first_of(" \t\n;|&<>'\"`$!*?\\") == std::string_view::npos;
}

// What the directory offers for prefix: its scripts and programs, and its
// subdirectories when subdirs.
void commandsin(const std::string& dir, std::string_view prefix, bool subdirs,
                std::vector<FoundName>& out) {
    const std::vector<DirEntry>* entries = listing(dir);
    if (!entries)
        return;
    for (const DirEntry& e : *entries) {
        std::string_view name = e.host;
        if (name.starts_with('.') && !prefix.starts_with('.'))
            continue;
        std::string_view stem = commandstem(name);
        bool byname = beginswith(name, prefix) && typable(name);
        bool bystem = !stem.empty() && beginswith(stem, prefix) && typable(stem);
        if (!byname && !bystem)
            continue;
        std::string path = dir + "/" + std::string(name);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (subdirs && byname)
                out.push_back({std::string(name), true});
        } else if (S_ISREG(st.st_mode)) {
            if (bystem)
                out.push_back({offered(stem), false});
            else if (stem.empty() && byname && ::access(path.c_str(), X_OK) == 0)
                out.push_back({std::string(name), false});
        }
    }
}

} // namespace

bool commandword(std::string_view line, std::size_t from) {
    std::size_t before = line.substr(0, from).find_last_not_of(" \t");
    return before == std::string_view::npos ||
           std::string_view(";|&").find(line[before]) != std::string_view::npos;
}

std::vector<FoundName> findcommands(std::string_view word) {
    if (!commandnames)
        return findnames(word);
    std::vector<FoundName> names;
    for (std::string& own : commandnames->own()) {
        if (beginswith(own, word))
            names.push_back({std::move(own), false});
    }
    OwnSearch keep; // resolving a directory sets the last error
    commandsin(hostcwd(), word, true, names);
    for (const std::string& dir : commandnames->searchpath()) {
        Resolved r;
        if (resolve(dir, Want::existing, r) == 0 && r.device == Device::none)
            commandsin(r.host, word, false, names);
    }
    // Programs come after what shadows them; the first of a name stays.
    std::stable_sort(names.begin(), names.end(),
                     [](const FoundName& a, const FoundName& b) { return a.name < b.name; });
    auto same = [](const FoundName& a, const FoundName& b) { return a.name == b.name; };
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    return names;
}

std::string dirprefix(std::string_view word) {
    std::string dir(word.substr(0, baseat(word)));
    std::replace(dir.begin(), dir.end(), '\\', '/');
    return dir;
}

std::vector<FoundName> findnames(std::string_view word) {
    std::string_view base = word.substr(baseat(word));
    std::vector<FoundName> names;
    if (base.find_first_of("*?") != std::string_view::npos)
        return names;
    // Without a dot the name field alone is given: "*.*" also takes in
    // the extensions.
    std::string pattern(word);
    pattern += base.find('.') == std::string_view::npos ? "*.*" : "*";
    OwnSearch search;
    for (int rc = findfirst(pattern, aDirectory); rc == 0; rc = findnext()) {
        std::string_view name = search.found().name;
        if (name == "." || name == ".." || !upper(name).starts_with(upper(base)))
            continue;
        names.push_back({std::string(name), (search.found().attr & aDirectory) != 0});
    }
    std::sort(names.begin(), names.end(),
              [](const FoundName& a, const FoundName& b) { return a.name < b.name; });
    return names;
}

Completion complete(std::string_view word, const std::vector<FoundName>& found, bool wordend) {
    Completion c{std::string(word), false};
    if (found.empty())
        return c;
    std::string dir = dirprefix(word);
    std::string_view base = word.substr(baseat(word));
    if (found.size() == 1) {
        c.word = dir + found[0].name;
        if (wordend)
            c.word += found[0].dir ? '/' : ' ';
        return c;
    }
    std::string_view common = found.front().name;
    for (const FoundName& f : found) {
        std::size_t n = 0;
        while (n < common.size() && n < f.name.size() && common[n] == f.name[n])
            ++n;
        common = common.substr(0, n);
    }
    c.word = dir + std::string(common);
    c.list = common.size() <= base.size();
    return c;
}

} // namespace dos::host

namespace dos {

void setcommandnames(const CommandNames* names) {
    host::commandnames = names;
}

} // namespace dos
