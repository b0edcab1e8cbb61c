#include "core/pipes.h"

#include <algorithm>
#include <optional>

#include "base/words.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

// The pipe files by number, from 1.
constexpr std::array<std::string_view, Pipes::kNames> kPipeNames{
    "/tmp/shtmp1",  "/tmp/shtmp2",  "/tmp/shtmp3",  "/tmp/shtmp4",  "/tmp/shtmp5",  "/tmp/shtmp6",
    "/tmp/shtmp7",  "/tmp/shtmp8",  "/tmp/shtmp9",  "/tmp/shtmp10", "/tmp/shtmp11", "/tmp/shtmp12",
    "/tmp/shtmp13", "/tmp/shtmp14", "/tmp/shtmp15", "/tmp/shtmp16"};

} // namespace

// The enclosing lines do not change while a loop nested in one of their
// stages runs, so its files are chosen once.
Pipes::Pipes(const Pipes* outer) : outer_(outer) {
    unsigned number = 1;
    for (std::size_t i = 0; i < kFiles; ++i, ++number) {
        while (number < kNames && usedoutside(number))
            ++number;
        numbers_[i] = number;
        // Past the last name only deeper than the handles let loops go.
        names_[i] = kPipeNames[std::min(number, kNames) - 1];
    }
}

Pipes::~Pipes() {
    removeused();
}

bool Pipes::usedoutside(unsigned number) const {
    for (const Pipes* p = outer_; p; p = p->outer_)
        for (std::size_t i = 0; i < kFiles; ++i)
            if (p->used_[i] && p->numbers_[i] == number)
                return true;
    return false;
}

// Appends "<" or ">" and the current pipe file to text.
void Pipes::word(std::string& text, std::string_view op) {
    auto file = static_cast<std::size_t>(pipeturn_);
    std::optional<std::string> list(std::move(text));
    addword(list, op, true);
    addword(list, names_[file], true);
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
    return names_[static_cast<std::size_t>(pipeturn_)];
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

void Pipes::removefiles() {
    for (std::size_t i = 0; i < kFiles; ++i) {
        if (used_[i]) {
            used_[i] = 0;
            dos::remove(names_[i]);
        }
    }
}

} // namespace shell
