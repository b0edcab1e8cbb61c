// Directory from the file type; hidden, system, archive and read-only from
// user.DOSATTRIB; read-only also from the write bits, which the layer
// checks itself so the rules hold for root too.
#include "dos/host/attrs.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dos/dos.h"
#include "dos/host/host.h"

namespace dos::host {

namespace {

constexpr const char* kXattr = "user.DOSATTRIB";
constexpr unsigned kKept = aReadOnly | aHidden | aSystem | aArchive;
constexpr std::uint32_t kValidAttrib = 1; // the attrib field of the info is valid
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// Longest blob read: version 3 with the longest hex text is well below.
constexpr std::size_t kMaxBlob = 256;

void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::size_t aligned(std::size_t at, std::size_t to) {
    return (at + to - 1) / to * to;
}

void align(std::string& out, std::size_t to) {
    out.resize(aligned(out.size(), to), '\0');
}

std::uint32_t get(std::string_view blob, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(blob[at + i])) << (8 * i);
    return v;
}

std::optional<unsigned> hextext(std::string_view text) {
    std::string t(text);
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    unsigned long v = std::strtoul(t.c_str(), &end, 16);
    if (*end != '\0')
        return std::nullopt;
    return static_cast<unsigned>(v);
}

std::string basepart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a host object shows without the extended attribute.
unsigned defaultattr(const std::string& hostpath, bool dir) {
    std::string name = basepart(hostpath);
    unsigned a = dir ? 0u : unsigned{aArchive};
    if (name.size() > 1 && name[0] == '.' && name != "..")
        a |= aHidden;
    return a;
}

std::optional<unsigned> storedattr(const std::string& hostpath) {
    std::string blob(kMaxBlob, '\0');
    ssize_t n = getxattr(hostpath.c_str(), kXattr, blob.data(), blob.size());
    if (n <= 0)
        return std::nullopt;
    blob.resize(static_cast<std::size_t>(n));
    return readdosattrib(blob);
}

int setmode(const std::string& hostpath, const struct stat& st, bool readonly) {
    mode_t mode = st.st_mode & 07777;
    mode_t want = readonly ? mode & ~kWriteBits : ((mode & kWriteBits) ? mode : mode | S_IWUSR);
    if (want != mode && chmod(hostpath.c_str(), want) != 0)
        return failerrno(errno);
    return 0;
}

} // namespace

// The NDR form Samba's packer writes: the text with its NUL, then each
// field aligned to its own size, at most 4 (u16 version and level, u32
// flags, attributes and ea size, four u64 sizes and times).
std::string dosattrib(unsigned attr) {
    char text[16];
    int len = std::snprintf(text, sizeof text, "0x%x", attr);
    std::string out(text, static_cast<std::size_t>(len) + 1);
    align(out, 2);
    put(out, 3, 2); // version
    put(out, 3, 2); // info level
    align(out, 4);
    put(out, kValidAttrib, 4); // valid flags
    put(out, attr, 4);
    put(out, 0, 4); // ea size
    for (int i = 0; i < 4; ++i)
        put(out, 0, 8); // size, allocation size, create and change times
    return out;
}

std::optional<unsigned> readdosattrib(std::string_view blob) {
    std::size_t nul = blob.find('\0');
    if (nul == std::string_view::npos)
        return hextext(blob);
    std::string_view text = blob.substr(0, nul);
    std::size_t at = aligned(nul + 1, 2);
    std::size_t fields = aligned(at + 4, 4);
    if (blob.size() >= fields + 8) {
        std::uint32_t version = get(blob, at, 2);
        std::uint32_t flags = get(blob, fields, 4);
        if (version >= 3 && version <= 5 && (flags & kValidAttrib))
            return get(blob, fields + 4, 4);
    }
    return hextext(text);
}

unsigned statattr(const std::string& hostpath, const struct stat& st) {
    bool dir = S_ISDIR(st.st_mode);
    unsigned a = storedattr(hostpath).value_or(defaultattr(hostpath, dir)) & kKept;
    if (dir)
        return a | aDirectory;
    if ((st.st_mode & kWriteBits) == 0)
        a |= aReadOnly;
    return a;
}

void clearattr(int fd) {
    // Nothing stored, or a file system without extended attributes: the
    // file already shows what a new one does.
    fremovexattr(fd, kXattr);
}

int hostattr(const std::string& hostpath) {
    struct stat st;
    if (stat(hostpath.c_str(), &st) != 0 && lstat(hostpath.c_str(), &st) != 0)
        return failerrno(errno);
    return static_cast<int>(statattr(hostpath, st));
}

int putattr(std::string_view path, unsigned attr) {
    Resolved r;
    if (resolve(path, Want::existing, r) != 0)
        return -1;
    struct stat st;
    if (r.device != Device::none)
        return fail(eAccessDenied);
    if (stat(r.host.c_str(), &st) != 0)
        return failerrno(errno);
    bool dir = S_ISDIR(st.st_mode);
    if ((attr & aVolume) || ((attr & aDirectory) && !dir))
        return fail(eAccessDenied);
    unsigned want = attr & kKept;
    std::string blob = dosattrib(want | (dir ? unsigned{aDirectory} : 0u));
    if (setxattr(r.host.c_str(), kXattr, blob.data(), blob.size(), 0) != 0) {
        // Without extended attributes only what a host object shows by
        // itself can be had: read-only through the write bits.
        unsigned shown = defaultattr(r.host, dir);
        if ((want & ~aReadOnly) != shown || (dir && (want & aReadOnly)))
            return fail(eAccessDenied);
    }
    return dir ? 0 : setmode(r.host, st, want & aReadOnly);
}

} // namespace dos::host

namespace dos {

int getattr(std::string_view path) {
    breakcheck();
    host::Resolved r;
    if (host::resolve(path, host::Want::existing, r) != 0)
        return -1;
    if (r.device != host::Device::none)
        return 0;
    return host::hostattr(r.host);
}

int setattr(std::string_view path, unsigned attr) {
    breakcheck();
    return host::putattr(path, attr);
}

} // namespace dos
