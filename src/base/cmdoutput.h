// What a builtin writes to one of its standard handles, every write
// checked, and the one report of output that could not be written.
#pragma once

#include <string_view>

#include "base/bufwriter.h"

namespace shell {

// "COMMAND : can't write stdout" (stderr for handle 2) to handle 2, and -1:
// a command's end when its output was lost, as on a full disk.
int cantwrite(std::string_view command, int handle = 1);

// Each piece goes out at once in one direct write. After a write that
// fails or comes back short nothing more is written, and end reports it.
class CommandOutput {
  public:
    explicit CommandOutput(std::string_view command, int handle = 1)
        : command_(command), handle_(handle), out_(handle, 0) {}

    void put(std::string_view bytes) { out_.put(bytes); }
    // Text, each LF as CR LF.
    void puttext(std::string_view text) { out_.puttext(text); }
    bool failed() const { return out_.failed(); }
    // status when everything was written, else cantwrite's -1.
    int end(int status = 0) { return failed() ? cantwrite(command_, handle_) : status; }

  private:
    std::string_view command_;
    int handle_;
    BufWriter out_;
};

} // namespace shell
