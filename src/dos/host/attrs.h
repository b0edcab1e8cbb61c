// DOS attributes kept in the extended attribute user.DOSATTRIB, where
// Samba, WINE and DOS emulators keep them too.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace dos::host {

// The blob written for attributes: version 3.
std::string dosattrib(unsigned attr);
// The attributes a blob holds: versions 3, 4 and 5, and the bare text
// "0x22". Nothing for a blob none of them reads.
std::optional<unsigned> readdosattrib(std::string_view blob);

// 4301h without noticing Ctrl-C: for a call that has already made its
// change (create) and must not leave by the hook after it.
int putattr(std::string_view path, unsigned attr);

// A file created over (3Ch truncating it) gets the attributes a new file
// has: what was stored for the old one goes.
void clearattr(int fd);

// The attributes of a host object already stat(2)ed.
unsigned statattr(const std::string& hostpath, const struct stat& st);

} // namespace dos::host
