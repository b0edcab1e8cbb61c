#include "core/pipes.h"

#include <optional>

#include "base/words.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

constexpr std::string_view kNamePrefix = "/tmp/shtmp";

// The enclosing lines do not change while a loop nested in one of their
// stages runs, so its files are chosen once.
Pipes::Pipes(const Pipes* outer) : outer_(outer) {
    unsigned number = 1;
    for (std::size_t i = 0; i < kFiles; ++i, ++number) {
        while (number < kNames && usedoutside(number))
            ++number;
        numbers_[i] = number;
        names_[i] = std::string(kNamePrefix) + std::to_string(number);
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
