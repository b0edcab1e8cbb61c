// DOS programs, which the layer runs in DOSBox: when one was found and did
// not run, the search ends there and the report says why.
#pragma once

#include <string>

namespace shell {

// Whether a failed EXEC found a DOS program that could not run.
bool foundnotrun(int doserror);

// Reports why no program ran, after the command's text (cmd): the system
// error report, or for a DOS program what it needs.
void reportnoprogram(const std::string& cmd);

} // namespace shell
