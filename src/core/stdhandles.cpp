// Each command starts with its standard handles where its command loop's
// commands start; what they were is saved first and put back after it.
#include "core/stdhandles.h"

#include <string_view>

#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

namespace {

constexpr std::string_view kNoConsole = "sh : can't open console";

int stdindup = -1;

void restoreone(int saved, int handle) {
    if (saved < 0) {
        dos::close(handle); // it was closed before
        return;
    }
    dos::forcedup(saved, handle);
    dos::close(saved);
}

} // namespace

SavedStdHandles::~SavedStdHandles() {
    restorestd(*this);
}

int savestd(SavedStdHandles& rec, const StartHandles& start) {
    int con = dos::open("con", dos::rdwr);
    if (con < 0) {
        rt::perror(kNoConsole);
        return -1;
    }
    // A standard handle that is closed is saved as -1 and gets the console
    // at once, so that the duplicates below cannot land on 0, 1 or 2.
    int saved[3] = {-1, -1, -1};
    bool wasclosed[3] = {false, false, false};
    for (int h = 0; h <= 2; ++h) {
        wasclosed[h] = h == con || dos::devinfo(h) < 0;
        if (h != con && wasclosed[h])
            dos::forcedup(con, h);
    }
    // The duplicates are the shell's own: a program must not hold the
    // shell's output open or read its script.
    bool ok = true;
    for (int h = 0; h <= 2 && ok; ++h) {
        if (!wasclosed[h])
            ok = (saved[h] = dos::dup(h)) >= 0 && dos::noinherit(saved[h]) == 0;
    }
    if (!ok) {
        // Out of handles: put nothing in force, as when the console fails.
        for (int h = 0; h <= 2; ++h) {
            if (saved[h] >= 0)
                dos::close(saved[h]);
            if (wasclosed[h])
                dos::close(h);
        }
        if (con > 2)
            dos::close(con);
        rt::perror(kNoConsole);
        return -1;
    }
    rec.in = saved[0];
    rec.out = saved[1];
    rec.err = saved[2];
    rec.outerin = stdindup;
    rec.filled = true;
    stdindup = rec.in;
    dos::forcedup(start.input >= 0 ? start.input : con, 0);
    for (int h = 1; h <= 2 && start.console; ++h)
        dos::forcedup(con, h);
    if (con > 2)
        dos::close(con);
    return 0;
}

void restorestd(SavedStdHandles& rec) {
    if (!rec.filled)
        return;
    rec.filled = false;
    restoreone(rec.in, 0);
    restoreone(rec.out, 1);
    restoreone(rec.err, 2);
    stdindup = rec.outerin;
    rec.in = rec.out = rec.err = -1;
}

int origstdin() {
    return stdindup;
}

} // namespace shell
