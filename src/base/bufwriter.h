// Output a command makes much of, held and written to a handle in large
// writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// Bytes for a handle, held until writeat of them are (every put at once
// with 0), until a flush, or until the writer ends. A write that fails or
// comes back short is remembered: nothing more reaches the handle, and
// flush tells it.
class BufWriter {
  public:
    BufWriter(int handle, std::size_t writeat) : handle_(handle), writeat_(writeat) {}
    // What is held goes out on every way out; while an exception (a Ctrl-C)
    // unwinds, DOS holds a further Ctrl-C back. A command that reports a
    // failed write flushes before it ends.
    ~BufWriter() {
        if (!held_.empty())
            flush();
    }
    BufWriter(const BufWriter&) = delete;
    BufWriter& operator=(const BufWriter&) = delete;

    void put(std::string_view bytes) {
        if (failed_)
            return;
        // Nothing to join it to: written without a copy (a write of no
        // bytes would cut a DOS file short).
        if (writeat_ == 0 && held_.empty()) {
            if (!bytes.empty())
                writeout(bytes);
            return;
        }
        held_.append(bytes);
        due();
    }
    // The bytes build(std::string&) appends in place to those held, written
    // as put writes its own: a piece made a byte at a time, not copied.
    // build runs also after a failed write; what it makes is dropped then.
    template <class Build>
    void putbuilt(Build build) {
        build(held_);
        if (failed_)
            held_.clear();
        else
            due();
    }
    // Text, each LF as CR LF.
    void puttext(std::string_view text);
    // Writes what is held; false when a write has failed, now or before.
    bool flush();
    // What is held is never written.
    void drop() { held_.clear(); }
    bool failed() const { return failed_; }

  private:
    void writeout(std::string_view bytes);
    void due() {
        if (held_.size() >= writeat_)
            flush();
    }

    int handle_;
    std::size_t writeat_;
    std::string held_;
    bool failed_ = false;
};

} // namespace shell
