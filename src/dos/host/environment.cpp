// The environment DOS hands the program: the host's entries as a DOS
// block, with PATH in DOS form. The block is made when first wanted; until
// then a draft stands in, PATH's value in it only as long as its DOS form
// can be.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "dos/host/dircache.h"
#include "dos/host/host.h"

extern char** environ;

namespace dos {
namespace {

// Calls f with each element of a host PATH list.
template <class F>
void eachelement(std::string_view hostlist, F f) {
    std::size_t start = 0;
    while (start <= hostlist.size()) {
        std::size_t end = std::min(hostlist.find(':', start), hostlist.size());
        f(hostlist.substr(start, end - start));
        start = end + 1;
    }
}

bool relative(std::string_view dir) {
    return dir.empty() || dir[0] != '/';
}

// A host PATH as DOS paths; a relative directory means the same in both
// and stays. One on no drive cannot be named in DOS: it is left out.
std::string dospath(std::string_view hostlist) {
    host::OneMoment moment; // the elements share their first directories
    std::string out;
    eachelement(hostlist, [&](std::string_view dir) {
        std::string element = relative(dir) ? std::string(dir) : host::todospath(dir);
        if (element.empty())
            return;
        if (!out.empty())
            out += ';';
        out += element;
    });
    return out;
}

// At most how long dospath's result is, without reading a directory; the
// elements on no drive go to missing.
std::size_t dospathbound(std::string_view hostlist, std::string& missing) {
    std::size_t bound = 0;
    eachelement(hostlist, [&](std::string_view dir) {
        std::size_t size = relative(dir) ? dir.size() : host::todospathbound(dir);
        if (size > 0) {
            bound += (bound > 0) + size;
        } else if (!dir.empty()) {
            missing += missing.empty() ? "" : ":";
            missing += dir;
        }
    });
    return bound;
}

// PATH as the host gave it and as it is in DOS form.
host::StartPath givenpath;

// The host environment. An entry without '=' names no variable and an
// empty one would end the block: both are left out and kept in rejected.
// The block is made when first wanted: putting PATH in DOS form reads
// every directory on it, which a script that never looks need not pay.
struct Environment {
    // The host's entries in host order; the strings stay (the C library
    // never frees an environment string).
    std::vector<std::string_view> entries;
    std::vector<std::string> rejected;
    std::string draft; // PATH's value a stand-in of its size at most
    bool pending = false;
    std::string block;
};
Environment env;

// PATH's entry in the draft: its value a stand-in as long as its DOS form
// can be. The elements no drive shows are named once, at start.
void draftpath(std::string_view value) {
    std::string missing;
    env.draft += "PATH=" + std::string(dospathbound(value, missing), '.');
    givenpath = {true, std::string(value), {}};
    if (!missing.empty())
        host::startwarning("PATH", "no drive shows " + missing);
}

void makeblock() {
    env.pending = false;
    for (std::string_view entry : env.entries) {
        if (entry.starts_with("PATH=")) {
            givenpath.dos = dospath(entry.substr(5));
            env.block += "PATH=" + givenpath.dos;
        } else {
            env.block += entry;
        }
        env.block += '\0';
    }
    env.block += '\0';
}

} // namespace

namespace host {

void takeenvironment() {
    env = {};
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        if (entry.find('=') == std::string_view::npos) {
            env.rejected.emplace_back(entry);
            continue;
        }
        if (entry.starts_with("PATH="))
            draftpath(entry.substr(5));
        else
            env.draft += entry;
        env.draft += '\0';
        env.entries.push_back(entry);
    }
    env.draft += '\0';
    env.pending = true;
}

const StartPath& startpath() {
    settlepath();
    return givenpath;
}

void settlepath() {
    if (env.pending)
        makeblock();
}

} // namespace host

const std::string& environment() {
    host::settlepath();
    return env.block;
}

const std::string& environmentdraft(bool& pending) {
    pending = env.pending;
    return pending ? env.draft : env.block;
}

const std::vector<std::string>& envrejects() {
    return env.rejected;
}

} // namespace dos
