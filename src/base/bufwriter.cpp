#include "base/bufwriter.h"

#include "dos/dos.h"

namespace shell {

void BufWriter::puttext(std::string_view text) {
    if (failed_)
        return;
    for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos;
         text.remove_prefix(lf + 1))
        held_.append(text.substr(0, lf)).append("\r\n");
    held_.append(text);
    due();
}

bool BufWriter::flush() {
    if (held_.empty() || failed_)
        return !failed_;
    // Taken out before the write: what a Ctrl-C cuts short is not written
    // twice.
    std::string pending;
    pending.swap(held_);
    writeout(pending);
    pending.clear(); // its room is kept for what follows
    held_.swap(pending);
    return !failed_;
}

void BufWriter::writeout(std::string_view bytes) {
    long written = dos::write(handle_, bytes.data(), bytes.size());
    failed_ = written != static_cast<long>(bytes.size());
}

} // namespace shell
