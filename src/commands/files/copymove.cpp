// copyfile and movefile: one file copied through a large buffer from DOS
// memory, or moved by a rename when it stays on its drive.
#include "commands/files/copymove.h"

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

// The bytes of in to out; 0, or -1 after the message.
int copybytes(const CopyBuffer& buf, int in, int out, const Dest& dest, std::string_view src,
              std::string_view cmdname) {
    for (;;) {
        long got = dos::read(in, buf.data(), buf.size());
        if (got < 0) {
            say(cmdname, "error reading ", src);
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

Dest intodir(std::string_view dir, std::string_view src) {
    std::string base(dir);
    if (!isdrivealone(dir) && !base.empty() && base.back() != '/' && base.back() != '\\')
        base += '/';
    std::string host;
    if (dos::longname(src, host) != 0 || host.empty())
        return named(base + std::string(basename(src)));
    return Dest{base + host, dos::Match::exact, base + std::string(basename(src))};
}

int copyfile(const Dest& dest, std::string_view src, std::string_view cmdname,
             dos::FileId* copied) {
    // Ctrl-C is ignored while a copy runs, so that it ends complete or at
    // its first failure.
    rt::Disposition quiet(rt::intrignore());
    CopyBuffer buf;
    if (!buf) {
        rt::eprintf("no memory available\n");
        dos::seterror(dos::eNoMemory);
        return -1;
    }
    Handle in(dos::open(src, dos::rdonly));
    if (!in.ok()) {
        say(cmdname, msg::kCantOpen, src);
        return -1;
    }
    if (samefile(dest, src, cmdname))
        return -1;
    if (copied && dos::fileid(src, *copied) != 0)
        *copied = {};
    Handle out(dos::createcopy(dest.path, in.get(), dest.match));
    if (!out.ok()) {
        say(cmdname, msg::kCantOpen, dest.shown);
        return -1;
    }
    if (copybytes(buf, in.get(), out.get(), dest, src, cmdname) != 0)
        return -1;
    std::uint16_t date = 0, time = 0;
    if (dos::getftime(in.get(), date, time) != 0 || dos::setftime(out.get(), date, time) != 0) {
        rt::perror(cmdname);
        return -1;
    }
    // A host that could not store the bytes may say so only at the close.
    if (out.close() != 0) {
        say(cmdname, msg::kErrorWriting, dest.shown);
        return -1;
    }
    return 0;
}

namespace {

// How many names beside a target a move tries for its copy.
constexpr int kSideNames = 100;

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
// part of a new one.
int copyover(const Dest& dest, std::string_view src, std::string_view cmdname,
             dos::FileId& copied) {
    rt::Disposition quiet(rt::intrignore()); // no name beside the target is left behind
    std::string dir = dirpart(dest.path).value_or("");
    for (int n = 0; n < kSideNames; ++n) {
        Dest side{dir + "~mv" + std::to_string(n) + ".tmp", dos::Match::fresh, dest.shown};
        dos::FileId taken;
        if (dos::getattr(side.path) >= 0 || dos::fileid(side.path, taken, side.match) == 0)
            continue;
        if (copyfile(side, src, cmdname, &copied) != 0) {
            dos::remove(side.path);
            return -1;
        }
        if (dos::replace(side.path, dest.path, dest.match) != 0) {
            int e = dos::lasterror();
            dos::remove(side.path);
            dos::seterror(e);
            return -1;
        }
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
