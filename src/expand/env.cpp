// The environment block: the shell's variables and aliases, kept in DOS
// environment form so that it can be handed to every child as it stands.
// A change is assembled in a staging area and copied over the block only
// when it has fully succeeded, so a failure never leaves a half-built block.
#include "expand/env.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/messages.h"
#include "base/output.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr std::size_t kKeyMax = 32; // getenv compares this much of a name

// On a paragraph boundary, as DOS wants an environment segment. Only the
// first capacity bytes of each area are the block and its staging area.
alignas(16) std::array<char, kEnvMax> block{};
std::array<char, kEnvMax> staging{};
std::size_t capacity = kEnvSize;
bool ready = false;
std::size_t refusals = 0; // changes refused for want of space

// Entries with their NULs stay below this.
std::size_t top() {
    return capacity - 1;
}

// The entries of a DOS-form area, up to the empty string that ends it.
class Entries {
  public:
    explicit Entries(const char* area, std::size_t size) : area_(area), size_(size) {}
    // The next entry, or false at the final empty string.
    bool next(std::string_view& entry) {
        if (pos_ >= size_ || area_[pos_] == '\0')
            return false;
        const void* zero = std::memchr(area_ + pos_, '\0', size_ - pos_);
        std::size_t end =
            zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - area_) : size_;
        entry = std::string_view(area_ + pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }

  private:
    const char* area_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Where each entry of the block lies, rebuilt whenever the block changes,
// so that lookups do not scan for the zeros each time.
struct Slot {
    std::uint16_t offset, length, namelength; // namelength kNoName without '='
};
constexpr std::uint16_t kNoName = 0xFFFF;
std::vector<Slot> slots;

// The first slot of each name, so that a lookup does not walk the entries;
// whether the name stands more than once; whether any entry has no '='.
struct Named {
    std::uint16_t slot;
    bool repeated;
};
// Names are short: FNV-1a over their bytes costs less than the library's
// hash, which every command pays (status, aliases, the variables).
struct NameHash {
    std::size_t operator()(std::string_view name) const {
        std::uint64_t h = 0xcbf29ce484222325u;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        return static_cast<std::size_t>(h);
    }
};
std::unordered_map<std::string_view, Named, NameHash> names;
bool malformed = false;

std::string_view entryof(const Slot& slot) {
    return std::string_view(block.data() + slot.offset, slot.length);
}

void reindex() {
    slots.clear();
    names.clear();
    malformed = false;
    Entries entries(block.data(), capacity);
    for (std::string_view entry; entries.next(entry);) {
        std::size_t eq = entry.find('=');
        slots.push_back({static_cast<std::uint16_t>(entry.data() - block.data()),
                         static_cast<std::uint16_t>(entry.size()),
                         eq == std::string_view::npos ? kNoName : static_cast<std::uint16_t>(eq)});
    }
    names.reserve(slots.size()); // no rehash while they go in
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].namelength == kNoName) {
            malformed = true;
            continue;
        }
        auto slot = static_cast<std::uint16_t>(i);
        auto [it, fresh] =
            names.try_emplace(entryof(slots[i]).substr(0, slots[i].namelength), Named{slot, false});
        if (!fresh)
            it->second.repeated = true;
    }
}

// A value of the same length replacing the one entry of its name changes
// no other byte, so it is written in place: the result is what the staged
// rebuild gives, without it. False when the general path must decide.
bool replaceinplace(std::string_view name, std::string_view text) {
    if (malformed)
        return false; // the rebuild reports it
    auto it = names.find(name);
    if (it == names.end() || it->second.repeated)
        return false;
    const Slot& match = slots[it->second.slot];
    if (match.length != text.size())
        return false;
    std::memcpy(block.data() + match.offset, text.data(), text.size());
    return true;
}

// Appends entries to the staging area, refusing one that would make them
// reach the top (the count is reported as if it had been written).
class Stager {
  public:
    explicit Stager(bool report) : report_(report) { std::fill_n(staging.begin(), capacity, '\0'); }
    bool add(std::string_view entry) {
        std::size_t after = used_ + entry.size() + 1;
        if (after >= top()) {
            ++refusals;
            if (report_)
                rt::eprintf("no more environment space current = %u, top = %u\n",
                            static_cast<unsigned>(after), static_cast<unsigned>(top()));
            return false;
        }
        std::copy(entry.begin(), entry.end(), staging.begin() + used_);
        used_ = after;
        return true;
    }
    // The final zero is already there: staging was cleared.
    void commit() {
        std::copy_n(staging.begin(), capacity, block.begin());
        reindex();
    }

  private:
    bool report_;
    std::size_t used_ = 0;
};

int badformat() {
    writebytes(2, msg::kImproperEnvironment);
    return -1;
}

// While the inherited PATH is not yet in DOS form (that reads every
// directory on it), the block holds the layer's draft: each PATH entry a
// stand-in as long as its DOS form can be. Anything that would show one, or
// whose outcome could depend on their size, settles the block first.
bool pending = false;

// An inherited entry comes in with slashes for backslashes.
void copyentry(std::string_view entry, std::size_t& used, bool inherited) {
    for (char c : entry)
        block[used++] = inherited && c == '\\' ? '/' : c;
    block[used++] = '\0';
}

bool ispath(std::string_view entry) {
    return entry.starts_with("PATH=");
}

// The drives and the program search of every child depend on these (one
// larger than the whole block cannot be kept, and holds no room).
bool kept(std::string_view entry) {
    return (ispath(entry) || entry.starts_with("DOSDRIVES=")) && entry.size() + 1 < top();
}

// Sized from what came in, the block keeps kEnvSpare bytes free also when
// the largest block cannot hold it all.
std::size_t sizefor(std::size_t inherited) {
    return inherited > kEnvSpare ? std::min(inherited + kEnvSpare, kEnvMax) : kEnvSize;
}

// The inherited entries in order, as far as they fit in the block with its
// spare bytes; the kept ones go in first in the count, so that none of the
// others crowds them out.
void fill(const std::string& inherited) {
    capacity = sizefor(inherited.size());
    std::fill_n(block.begin(), capacity, '\0');
    std::size_t reserved = 0; // kept entries still to come
    Entries all(inherited.data(), inherited.size());
    for (std::string_view entry; all.next(entry);)
        reserved += kept(entry) ? entry.size() + 1 : 0;
    // Entries that name no variable are named as they stand, the empty one
    // as "".
    std::string dropped;
    for (const std::string& entry : dos::envrejects())
        dropped.append(" ").append(entry.empty() ? "\"\"" : entry);
    std::size_t used = 0;
    Entries entries(inherited.data(), inherited.size());
    for (std::string_view entry; entries.next(entry);) {
        std::size_t size = entry.size() + 1;
        bool keep = kept(entry);
        reserved -= keep ? size : 0;
        std::size_t limit = keep ? top() : capacity - kEnvSpare;
        if (used + size + reserved >= limit) {
            dropped.push_back(' ');
            dropped.append(entry.substr(0, entry.find('=')));
            continue;
        }
        copyentry(entry, used, true);
    }
    reindex();
    if (!dropped.empty())
        rt::eprintf("shell : environment full, dropped:%s\n", dropped.c_str());
}

// Each PATH entry in turn gets the next one of the layer's block; no PATH
// entry was set or removed meanwhile (setting PATH settles first), and the
// real ones are no longer than their stand-ins, so everything still fits.
// The block takes the size the real environment gives it: what the draft
// let in surely fitted, with the same room to spare in either.
[[gnu::noinline]] void settlenow() {
    pending = false;
    const std::string& inherited = dos::environment();
    Entries real(inherited.data(), inherited.size());
    std::vector<std::string> current;
    for (const Slot& slot : slots)
        current.emplace_back(entryof(slot));
    std::fill_n(block.begin(), capacity, '\0');
    capacity = sizefor(inherited.size());
    std::size_t used = 0;
    for (const std::string& entry : current) {
        std::string_view path;
        while (ispath(entry) && real.next(path) && !ispath(path)) {
        }
        copyentry(ispath(entry) ? path : entry, used, ispath(entry));
    }
    reindex();
}

void settle() {
    if (pending)
        settlenow();
}

// Whether adding text could not reach the top whatever the stand-ins become.
bool surelyfits(std::string_view text) {
    std::size_t used = slots.empty() ? 0 : slots.back().offset + slots.back().length + 1u;
    return used + text.size() + 1 < top();
}

} // namespace

void envinit() {
    ready = true;
    bool draft = false;
    const std::string& inherited = dos::environmentdraft(draft);
    // Deferred only when nothing is dropped, so that the message stays at
    // start. Meanwhile a large block is sized from the draft, whose PATH is
    // at least as long as its DOS form, and settling gives it its real size.
    bool fits = inherited.size() <= kEnvSpare || inherited.size() + kEnvSpare <= kEnvMax;
    pending = draft && dos::envrejects().empty() && fits;
    fill(pending ? inherited : dos::environment());
}

std::size_t envrefusals() {
    return refusals;
}

std::size_t envsize() {
    return capacity;
}

bool envready() {
    return ready;
}

std::optional<std::string_view> getenv(std::string_view name) {
    std::string_view key = name.substr(0, std::min(name.size(), kKeyMax));
    // A key without '=' can only match the first entry whose name it is.
    if (key.find('=') == std::string_view::npos) {
        if (pending && key == "PATH")
            settlenow();
        auto it = names.find(key);
        if (it == names.end())
            return std::nullopt;
        return entryof(slots[it->second.slot]).substr(key.size() + 1);
    }
    settle();
    for (const Slot& slot : slots) {
        std::string_view entry = entryof(slot);
        if (entry.size() > key.size() && entry[key.size()] == '=' &&
            std::memcmp(entry.data(), key.data(), key.size()) == 0)
            return entry.substr(key.size() + 1);
    }
    return std::nullopt;
}

int putenv(std::string_view text, bool report) {
    text = text.substr(0, text.find('\0'));
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return badformat();
    std::string_view name = text.substr(0, eq);
    if (pending && name == "PATH")
        settlenow();
    bool deleting = eq + 1 == text.size();
    if (!deleting && replaceinplace(name, text))
        return 0;
    if (pending && !surelyfits(text))
        settlenow(); // the message counts the real sizes
    bool found = false;
    Stager stage(report);
    for (const Slot& slot : slots) {
        if (slot.namelength == kNoName)
            return badformat();
        std::string_view entry = entryof(slot);
        if (entry.substr(0, slot.namelength) != name) {
            if (!stage.add(entry))
                return -1;
            continue;
        }
        found = true;
        if (!deleting && !stage.add(text))
            return -1;
    }
    if (!found && !deleting && !stage.add(text))
        return -1;
    stage.commit();
    return 0;
}

void envlist(bool aliases, CommandOutput& out) {
    settle();
    std::string line;
    for (const Slot& slot : slots) {
        if (out.failed())
            return;
        std::string_view entry = entryof(slot);
        if ((entry[0] == '`') != aliases)
            continue;
        line.clear();
        for (char c : entry)
            if (c != '`')
                line.push_back(c);
        out.put(line.append("\r\n"));
    }
}

const char* envblock() {
    settle();
    return block.data();
}

} // namespace shell
