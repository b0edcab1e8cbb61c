// copyfile and movefile: one file copied through a large buffer from DOS
// memory, or moved by a rename when it stays on its drive.
#include "commands/files/copymove.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/handle.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/path.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

// 4032 paragraphs: what one read and one write move at a time.
constexpr unsigned kCopyParagraphs = 64512 / 16;

// The copy buffer: 64512 bytes of DOS memory, or the largest block DOS has
// when it has less.
class CopyBuffer {
  public:
    CopyBuffer() {
        unsigned largest = 0;
        segment_ = dos::allocmem(kCopyParagraphs, largest);
        paragraphs_ = kCopyParagraphs;
        if (segment_ == 0 && largest > 0) {
            unsigned none = 0; // allocmem clears what it is handed
            segment_ = dos::allocmem(largest, none);
            paragraphs_ = largest;
        }
    }
    ~CopyBuffer() {
        if (segment_ != 0)
            dos::freemem(segment_);
    }
    CopyBuffer(const CopyBuffer&) = delete;
    CopyBuffer& operator=(const CopyBuffer&) = delete;

    explicit operator bool() const { return segment_ != 0; }
    void* data() const { return dos::memblock(segment_); }
    std::size_t size() const { return std::size_t{paragraphs_} * 16; }

  private:
    unsigned segment_ = 0;
    unsigned paragraphs_ = 0;
};

// "cmdname : text name", as the copy reports its failures.
void say(std::string_view cmdname, std::string_view text, std::string_view name) {
    errorline({cmdname, " : ", text, name});
}

// What one call asks the host to copy inside its kernel: far more than
// the buffer, so a large file costs a few calls.
constexpr std::size_t kKernelChunk = std::size_t{1} << 30;

// The bytes of in to out; 0, or -1 after the message. The host's kernel
// copies them while it will; the buffer then goes on from where it stopped:
// it copies all of a device, a pipe or a file the kernel refused, finds the
// end, and meets a failure the kernel met again, to report it as its own.
int copybytes(const CopyBuffer& buf, int in, int out, const Dest& dest, std::string_view src,
              std::string_view cmdname) {
    while (dos::copyrange(in, out, kKernelChunk) > 0) {
    }
    for (;;) {
        long got = dos::read(in, buf.data(), buf.size());
        if (got < 0) {
            say(cmdname, msg::kErrorReading, src);
            return -1;
        }
        if (got == 0)
            return 0;
        long put = dos::write(out, buf.data(), static_cast<std::size_t>(got));
        if (put != got) {
            // A short write is a full disk, which DOS does not count as an
            // error; the report after this message gives it the code the
            // layer gives a full disk.
            if (put >= 0)
                dos::seterror(dos::eAccessDenied);
            say(cmdname, msg::kErrorWriting, dest.shown);
            return -1;
        }
    }
}

} // namespace

// Told by the host's identity of the two, so another path, another case, an
// alias and a hard link are all seen.
bool samefile(const Dest& dest, std::string_view src, std::string_view cmdname) {
    dos::FileId from, to;
    if (dos::fileid(src, from) != 0 || dos::fileid(dest.path, to, dest.match) != 0 || from != to)
        return false;
    rt::eprintf("%.*s : %.*s and %s are the same file\n", static_cast<int>(cmdname.size()),
                cmdname.data(), static_cast<int>(src.size()), src.data(), dest.shown.c_str());
    dos::seterror(dos::eAccessDenied);
    return true;
}

int eachinto(int argc, char** argv, const std::string& target, std::string_view cmd,
             const std::function<int(const Dest&, std::string_view)>& one) {
    int width = static_cast<int>(cmd.size());
    if ((target.empty() || target.back() != ':') && !isdir(target)) {
        rt::eprintf("%.*s : %s isn't a directory\n", width, cmd.data(), target.c_str());
        return -1;
    }
    for (int i = 1; i < argc - 1; ++i) {
        std::string_view src = argv[i];
        std::string_view base = basename(src);
        if (base == "." || base == "..")
            continue;
        if (!isfile(src)) {
            rt::eprintf("%.*s : %s isn't a file\n", width, cmd.data(), argv[i]);
            continue;
        }
        if (one(intodir(target, src), src) != 0)
            return -1;
    }
    return 0;
}

std::string targetof(std::string_view word) {
    if (!word.empty() && (word.back() == '/' || word.back() == '\\'))
        word.remove_suffix(1);
    return std::string(word);
}

Dest named(std::string_view path) {
    return Dest{std::string(path), dos::Match::dos, std::string(path)};
}

bool isdevice(std::string_view path) {
    Handle h(dos::open(path, dos::rdonly));
    return h.ok() && (dos::devinfo(h.get()) & dos::diDevice) != 0;
}

namespace {

bool sameletters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// The host name a file named host takes in the directory base: an entry
// there whose name differs only in case is the same name to DOS, which
// replaces it; any other entry, an alias alike included, is left alone.
std::string entryname(const std::string& base, const std::string& host) {
    std::string found;
    if (dos::longname(base + host, found) == 0 && sameletters(found, host))
        return found;
    return host;
}

} // namespace

Dest intodir(std::string_view dir, std::string_view src) {
    std::string base(dir);
    if (!isdrivealone(dir) && !base.empty() && base.back() != '/' && base.back() != '\\')
        base += '/';
    std::string shown = base + std::string(basename(src));
    // A device is found in every directory: there it is the device again.
    std::string host;
    if (isdevice(src) || dos::longname(src, host) != 0 || host.empty())
        return named(shown);
    return Dest{base + entryname(base, host), dos::Match::exact, shown};
}

namespace {

// How a copy ended: a move's copy beside its target must know whether the
// file there is its own, and whether another program took the name first.
enum class Copied {
    done,
    nothing, // failed (and said so) before the destination was made
    partly,  // failed (and said so) after the destination was made
    taken,   // a fresh name was there already: nothing made, nothing said
};

Copied copyto(const Dest& dest, std::string_view src, std::string_view cmdname,
              dos::FileId* copied) {
    // Ctrl-C is ignored while a copy runs, so that it ends complete or at
    // its first failure.
    rt::Disposition quiet(rt::intrignore());
    CopyBuffer buf;
    if (!buf) {
        rt::eprintf("no memory available\n");
        dos::seterror(dos::eNoMemory);
        return Copied::nothing;
    }
    Handle in(dos::open(src, dos::rdonly));
    if (!in.ok()) {
        say(cmdname, msg::kCantOpen, src);
        return Copied::nothing;
    }
    if (samefile(dest, src, cmdname))
        return Copied::nothing;
    if (copied && dos::fileid(src, *copied) != 0)
        *copied = {};
    Handle out(dos::createcopy(dest.path, in.get(), dest.match));
    if (!out.ok()) {
        if (dest.match == dos::Match::fresh && dos::lasterror() == dos::eFileExists)
            return Copied::taken;
        say(cmdname, msg::kCantOpen, dest.shown);
        return Copied::nothing;
    }
    if (copybytes(buf, in.get(), out.get(), dest, src, cmdname) != 0)
        return Copied::partly;
    std::uint16_t date = 0, time = 0;
    if (dos::getftime(in.get(), date, time) != 0 || dos::setftime(out.get(), date, time) != 0) {
        rt::perror(cmdname);
        return Copied::partly;
    }
    // A host that could not store the bytes may say so only at the close.
    if (out.close() != 0) {
        say(cmdname, msg::kErrorWriting, dest.shown);
        return Copied::partly;
    }
    return Copied::done;
}

} // namespace

int copyfile(const Dest& dest, std::string_view src, std::string_view cmdname,
             dos::FileId* copied) {
    return copyto(dest, src, cmdname, copied) == Copied::done ? 0 : -1;
}

namespace {

// How many names beside a target a move tries for its copy.
constexpr int kSideNames = 100;

// Removes the side file this move made (its exclusive create made it its
// own), keeping the code of the failure that came before.
void dropside(const std::string& path) {
    int e = dos::lasterror();
    dos::remove(path);
    dos::settle();
    dos::seterror(e);
}

// Whether dest names an existing file (or directory) DOS would not let a
// copy replace; copyfile then says it cannot open it.
bool refused(const Dest& dest) {
    dos::FileId id;
    if (dos::fileid(dest.path, id, dest.match) != 0)
        return false;
    int attr = dos::getattr(dest.path);
    return attr < 0 || (attr & (dos::aReadOnly | dos::aDirectory)) != 0;
}

// The copy of a move: made under a fresh name beside the target, then put
// in its place in one rename, so that a copy that fails (a full disk, a
// source that cannot be read) leaves an existing target as it was and no
// part of a new one. A name another program takes meanwhile (its own move
// into this directory) is left to it: the next free one is used.
int copyover(const Dest& dest, std::string_view src, std::string_view cmdname,
             dos::FileId& copied) {
    rt::Disposition quiet(rt::intrignore()); // no name beside the target is left behind
    std::string dir = dirpart(dest.path).value_or("");
    for (int n = 0; n < kSideNames; ++n) {
        Dest side{dir + "~mv" + std::to_string(n) + ".tmp", dos::Match::fresh, dest.shown};
        dos::FileId taken;
        if (dos::getattr(side.path) >= 0 || dos::fileid(side.path, taken, side.match) == 0)
            continue;
        switch (copyto(side, src, cmdname, &copied)) {
        case Copied::taken:
            continue;
        case Copied::nothing:
            return -1;
        case Copied::partly:
            dropside(side.path);
            return -1;
        case Copied::done:
            break;
        }
        if (dos::replace(side.path, dest.path, dest.match) != 0) {
            dropside(side.path);
            return -1;
        }
        dos::settle();
        return 0;
    }
    return copyfile(dest, src, cmdname, &copied);
}

} // namespace

Moved movefile(const Dest& dest, std::string_view src, std::string_view cmdname,
               dos::FileId& copied) {
    bool onedrive = drivepart(src).value_or("") == drivepart(dest.path).value_or("");
    if (onedrive && !isfile(src)) {
        rt::eprintf("%.*s not found\n", static_cast<int>(src.size()), src.data());
        dos::seterror(dos::eFileNotFound);
        return Moved::no;
    }
    // By any name and any drive letter, a file is never moved onto itself.
    if (samefile(dest, src, cmdname))
        return Moved::no;
    // One step: the target is never gone unless the source took its place.
    if (onedrive && dos::replace(src, dest.path, dest.match) == 0)
        return Moved::renamed;
    // Across drives, or across host file systems within one drive: a copy.
    int done = refused(dest) ? copyfile(dest, src, cmdname, &copied)
                             : copyover(dest, src, cmdname, copied);
    return done == 0 ? Moved::copied : Moved::no;
}

} // namespace shell
