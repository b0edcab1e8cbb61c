// Runs a piece of the shell with a handle pointed at a file, and hands back
// the bytes written there: the messages a test provokes are caught and
// checked instead of reaching the test's own output.
#pragma once

#include <functional>
#include <string>

#include "dos/dos.h"
#include "dos/host/host.h"
#include "dos_testutil.h"

namespace testutil {

// What body writes to handle (1 or 2) while it runs, caught in the file at
// the DOS path file, which is removed again.
inline std::string captured(int handle, const std::string& file,
                            const std::function<void()>& body) {
    int saved = dos::dup(handle);
    int out = dos::create(file, 0);
    if (out != handle) { // it is the handle itself when that was closed
        dos::forcedup(out, handle);
        dos::close(out);
    }
    auto putback = [&] {
        if (saved < 0) {
            dos::close(handle);
            return;
        }
        dos::forcedup(saved, handle);
        dos::close(saved);
    };
    try {
        body();
    } catch (...) {
        putback();
        throw;
    }
    putback();
    std::string text;
    int in = dos::open(file, dos::rdonly);
    char buf[512];
    for (long got; in >= 0 && (got = dos::read(in, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(got));
    dos::close(in);
    dos::remove(file);
    return text;
}

// A scratch directory as drive C:, current, for the life of the object.
class ShellDrive {
  public:
    ShellDrive() {
        dos::host::mountdrives("C:" + dir_.path());
        dos::setdrive(2);
    }
    // What body writes to handle (1 or 2) while it runs.
    std::string captured(int handle, const std::function<void()>& body) {
        return testutil::captured(handle, "c:/captured.out", body);
    }
    // What body writes to standard error while it runs.
    std::string messages(const std::function<void()>& body) { return captured(2, body); }
    const TempDir& dir() const { return dir_; }

  private:
    TempDir dir_;
};

} // namespace testutil
