// The per-directory name cache: every host entry's DOS name or alias, kept
// for the life of the shell and rescanned when the host directory changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

struct DirEntry {
    std::string host; // the name on the host
    std::string dos;  // its DOS name or the alias shown for it, upper case
};

// The entries of a host directory in host directory order ("." and ".."
// left out). Null when the directory cannot be read, with errno set. The
// pointer lasts until the next call into the cache.
const std::vector<DirEntry>* listing(const std::string& hostdir);

// The host name for a written name: the host name itself; a valid 8.3
// name by own name, shown alias or key; any other word by host name without
// regard to case, then by its 8.3 cut. A DOS name written in upper case, as
// a search returns it, names its entry before a host name spelled so. Empty
// when none matches.
std::string lookupname(const std::string& hostdir, std::string_view written);

// The entry a valid 8.3 name in upper case names (own name, shown alias or
// key; its dos field is the name it is shown by), or null when none has it; false when the
// directory cannot be read, with errno set. The pointer lasts until the next call into the cache.
bool entrynamed(const std::string& hostdir, const std::string& dosname, const DirEntry*& found);

// The DOS name of a host entry; empty when the directory does not hold it.
std::string dosnameof(const std::string& hostdir, std::string_view hostname);

// Announces a change of our own to one name in a host directory (create,
// delete, rename); the touched() that follows patches that entry alone when
// nothing else changed the directory meanwhile.
void expect(const std::string& hostdir, std::string_view name);

// While one lives, a directory found unchanged once is taken as unchanged:
// a run of lookups that makes no change of its own (the PATH put in DOS
// form at start-up) sees every directory as at one moment, with one check
// of each instead of one per lookup.
class OneMoment {
  public:
    OneMoment();
    ~OneMoment();
    OneMoment(const OneMoment&) = delete;
    OneMoment& operator=(const OneMoment&) = delete;
};

// Drops every cached directory (aliases start afresh); for remounting.
void forgetdirs();

} // namespace dos::host
