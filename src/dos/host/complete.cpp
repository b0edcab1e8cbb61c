// Completion runs DOS's own search: "NAME*.*" finds what a wildcard would,
// in the 8.3 names DOS shows, so a completed word names what it will open.
#include "dos/host/complete.h"

#include <algorithm>

#include "dos/dos.h"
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

} // namespace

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
