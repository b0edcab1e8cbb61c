#include "core/pipes.h"

#include <optional>

#include "base/words.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr std::array<std::string_view, Pipes::kFiles> kNames{"/tmp/shtmp1", "/tmp/shtmp2"};

} // namespace

Pipes::~Pipes() {
    removeused();
    for (std::size_t i = 0; i < kFiles; ++i)
        if (replaced_[i])
            dos::close(dos::create(kNames[i], 0));
}

bool Pipes::usedoutside(std::size_t file) const {
    for (const Pipes* p = outer_; p; p = p->outer_)
        if (p->used_[file])
            return true;
    return false;
}

// Appends "<" or ">" and the current pipe file to text.
void Pipes::word(std::string& text, std::string_view op) {
    auto file = static_cast<std::size_t>(pipeturn_);
    // An outer line may still read its file of this name through an open
    // handle (sh reading a pipe): the stage writes a fresh file instead of
    // emptying that one.
    if (op == ">" && !replaced_[file] && usedoutside(file)) {
        dos::remove(kNames[file]);
        replaced_[file] = true;
    }
    std::optional<std::string> list(std::move(text));
    addword(list, op, true);
    addword(list, kNames[file], true);
    ++used_[file];
    text = std::move(*list);
}

void Pipes::input(std::string& segment) {
    if (pipepending_) {
        pipepending_ = false;
        word(segment, "<");
        pipeturn_ ^= 1;
    }
}

void Pipes::output(std::string& segment) {
    if (pipepending_) {
        word(segment, "<");
        pipeturn_ ^= 1;
    }
    word(segment, ">");
    pipepending_ = true;
}

std::string_view Pipes::current() const {
    return kNames[static_cast<std::size_t>(pipeturn_)];
}

bool Pipes::clearcurrent() {
    std::string_view file = current();
    if (dos::remove(file) == 0 || dos::lasterror() == dos::eFileNotFound)
        return true;
    if (dos::setattr(file, 0) == 0 && dos::remove(file) == 0)
        return true;
    rt::perror(file);
    return false;
}

void Pipes::removeused() {
    for (std::size_t i = 0; i < kFiles; ++i) {
        if (used_[i]) {
            used_[i] = 0;
            dos::remove(kNames[i]);
        }
    }
}

} // namespace shell
