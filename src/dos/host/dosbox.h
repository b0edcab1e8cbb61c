// DOS programs and batch files, run in DOSBox: what the loader (exec.cpp)
// hands over, and the helper program a run puts on its scratch drive.
// Nothing outside src/dos/host/ includes this header.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dos/dos.h"

namespace dos::host {

enum class DosKind {
    program, // an MZ executable, or a .COM that is no host executable
    batch,   // a .BAT file, run by DOSBox's own command interpreter
};

// ---- dosbox.cpp ---------------------------------------------------------------------

// Runs the DOS program or batch file at hostpath in a DOSBox started for
// it, headless, on the command's handles, with the block's tail and
// environment. 0 with the program's return code in code; -1 with
// eNoDosbox when there is no DOSBox, eDosbox when DOSBox did not run it.
int rundosbox(const std::string& hostpath, DosKind kind, const ExecBlock& block, int& code);

// ---- dosboxhelper.cpp ----------------------------------------------------------------

// The bytes of HELPER.COM (dosboxhelper.asm, assembled).
std::span<const std::uint8_t> dosboxhelper();

} // namespace dos::host
