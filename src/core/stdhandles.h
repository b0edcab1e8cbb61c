// The standard handles around a command: saved before it runs and put back
// after it, however it ends.
#pragma once

namespace shell {

// Duplicates of handles 0, 1 and 2 taken by savestd. Restored and emptied by
// restorestd, or by the destructor when a command is abandoned.
struct SavedStdHandles {
    int in = -1, out = -1, err = -1;
    int outerin = -1; // origstdin of the enclosing savestd, back in force on restore
    bool filled = false;
    SavedStdHandles() = default;
    SavedStdHandles(const SavedStdHandles&) = delete;
    SavedStdHandles& operator=(const SavedStdHandles&) = delete;
    ~SavedStdHandles();
};

// Where the commands of a command loop start. The top loop and the start-up
// script: all three on the console. A nested loop (sh, a script): input on
// the handle its sh or script command was given, output and error as that
// command had them, which is how the loop finds them between its commands.
struct StartHandles {
    int input = -1;      // a handle the loop's owner keeps open, or -1: the console
    bool console = true; // output and error on the console too
};

// Saves 0, 1, 2 and points them where start says; -1 when the console
// cannot be opened ("sh : can't open console" report, nothing changed).
int savestd(SavedStdHandles& rec, const StartHandles& start = {});
// Puts the saved handles back; does nothing for an unfilled record.
void restorestd(SavedStdHandles& rec);
// The standard-input duplicate of the innermost savestd (here documents read
// it), or -1.
int origstdin();

} // namespace shell
