// tee: standard input to standard output and, at the same time, into one
// file.
#include <string>
#include <string_view>

#include "base/bufwriter.h"
#include "base/handle.h"
#include "base/interrupt.h"
#include "base/messages.h"
#include "base/output.h"
#include "commands/builtins.h"
#include "commands/files/filters.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell::cmd {

namespace {

// One of tee's two outputs, written as a text stream writes its handle: at
// once on a device, in large writes on a file. One that fails is reported
// once and dropped, and the copy goes on into the other.
class Output {
  public:
    // A handle DOS does not know is no output: open() is false.
    Output(int handle, std::string_view name) : Output(handle, dos::devinfo(handle), name) {}

    void put(const std::string& text) {
        if (!open())
            return;
        writer_.puttext(text);
        if (writer_.failed())
            fail();
    }
    void close() {
        if (!handle_.ok())
            return;
        bool written = writer_.flush();
        if ((handle_.close() < 0 || !written) && !failed_)
            fail();
    }
    bool open() const { return handle_.ok() && !failed_; }
    bool failed() const { return failed_; }
    bool exists() const { return handle_.ok(); }

  private:
    Output(int handle, int info, std::string_view name)
        : handle_(info < 0 ? -1 : handle), name_(name),
          writer_(handle_.get(), info >= 0 && (info & dos::diDevice) ? 0 : rt::kStreamBuffer) {}

    void fail() {
        failed_ = true;
        errorline({"tee : ", msg::kCantWrite, name_});
    }

    Handle handle_; // closed after the writer has written what it holds
    std::string_view name_;
    BufWriter writer_;
    bool failed_ = false;
};

int teecopy(int argc, char** argv) {
    // Only the first operand names the file; without one the name is empty.
    const char* name = argc > 1 ? argv[1] : "";
    // Standard input that is the file named or standard output: the file
    // is not even created, so nothing of it is lost.
    Outputs outputs(1);
    outputs.addfile(name);
    if (outputs.refuse("tee", 0, msg::kStdin))
        return -1;
    Output file(dos::create(name, 0), name);
    if (!file.exists())
        errorline({msg::kCantOpen, name});
    rt::StreamPtr in = rt::fdopen(0, "r");
    if (!in) {
        errorline({msg::kCantOpen, msg::kStdin});
        return -1;
    }
    Output out(1, msg::kStdout);
    if (!out.exists()) {
        errorline({msg::kCantOpen, msg::kStdout});
        return -1;
    }
    std::string text;
    while (out.open() || file.open()) {
        text.clear();
        if (rt::fread(text, rt::kStreamBuffer, in.get()) == 0)
            break;
        out.put(text);
        file.put(text);
    }
    // Without its file tee has still copied standard input out, and fails.
    bool whole = file.exists() && !rt::ferror(in.get());
    if (rt::ferror(in.get()))
        readerror("tee", msg::kStdin);
    in.reset();
    out.close();
    file.close();
    return whole && !out.failed() && !file.failed() ? 0 : -1;
}

} // namespace

int tee(int argc, char** argv) {
    return interruptible(msg::kInterrupted, [&] { return teecopy(argc, argv); });
}

} // namespace shell::cmd
