// Runs a piece of the shell with a handle pointed at a file on a scratch
// drive C:, and hands back the bytes written there.
#pragma once

#include <functional>
#include <string>

#include "dos/dos.h"
#include "dos/host/host.h"
#include "dos_testutil.h"

namespace testutil {

class ShellDrive {
  public:
    ShellDrive() {
        dos::host::mountdrives("C:" + dir_.path());
        dos::setdrive(2);
    }
    // What body writes to handle (1 or 2) while it runs.
    std::string captured(int handle, const std::function<void()>& body) {
        int saved = dos::dup(handle);
        int file = dos::create("c:/captured.out", 0);
        if (file != handle) { // it is the handle itself when that was closed
            dos::forcedup(file, handle);
            dos::close(file);
        }
        try {
            body();
        } catch (...) {
            putback(saved, handle);
            throw;
        }
        putback(saved, handle);
        return readfile(dir_ / "captured.out");
    }
    const TempDir& dir() const { return dir_; }

  private:
    static void putback(int saved, int handle) {
        if (saved < 0) {
            dos::close(handle);
            return;
        }
        dos::forcedup(saved, handle);
        dos::close(saved);
    }
    TempDir dir_;
};

} // namespace testutil
