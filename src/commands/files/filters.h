// What the text filters (cat, y, tee, more, fgrep) share about their
// inputs: refusing one that is the file they write, and the messages for
// an input they could not read.
#pragma once

#include <string_view>
#include <vector>

#include "dos/dos.h"
#include "runtime/runtime.h"

namespace shell {

// The regular files a filter writes, taken when it starts: reading one of
// them while writing it would grow it until the disk is full. Devices and
// pipes are no such file.
class Outputs {
  public:
    explicit Outputs(int handle) { add(handle); }
    void add(int handle);
    // The file a path names, when it exists: one about to be created.
    void addfile(std::string_view path);
    // Whether handle is open on one of the files (device and inode).
    bool holds(int handle) const;
    // holds(), and if so "NAME : INPUT is the output file" on standard error.
    bool refuse(std::string_view command, int handle, std::string_view input) const;

  private:
    std::vector<dos::FileId> files_;
};

// "NAME : error reading INPUT".
void readerror(std::string_view command, std::string_view input);

// Copies the input open on in to out; false when out failed. A read that
// failed is reported, and whole becomes false: the input was not all shown.
bool copyinput(std::string_view command, rt::Stream* in, rt::Stream* out, std::string_view name,
               bool& whole);

} // namespace shell
