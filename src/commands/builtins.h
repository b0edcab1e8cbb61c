// Every builtin command's handler, and the table that names them. Each
// handler lives in commands/<area>/<name>.cpp.
#pragma once

#include <span>

#include "core/execute.h"

namespace shell::cmd {

// The builtin table, sorted byte-wise by name: what the shell hands to
// usebuiltins before its first command.
std::span<const BuiltinEntry> table();

// control/: the shell itself and its loops
int version(int argc, char** argv);
int commands(int argc, char** argv);
int error(int argc, char** argv);
int cls(int argc, char** argv);
int echo(int argc, char** argv);
int read(int argc, char** argv);
int switchar(int argc, char** argv);
int mon(int argc, char** argv);
int sh(int argc, char** argv);
int exit(int argc, char** argv);
// env/: variables, aliases and the history ring
int set(int argc, char** argv);
int alias(int argc, char** argv);
int unalias(int argc, char** argv);
int history(int argc, char** argv);
// dirs/: directories and disks
int cd(int argc, char** argv);
int md(int argc, char** argv);
int rd(int argc, char** argv);
int drive(int argc, char** argv); // a: to z:
int pushd(int argc, char** argv);
int popd(int argc, char** argv);
int dirs(int argc, char** argv);
int pwd(int argc, char** argv);
int du(int argc, char** argv);
int ls(int argc, char** argv);
// files/: files, and the text filters
int cp(int argc, char** argv); // also copy
int mv(int argc, char** argv);
int rm(int argc, char** argv); // also del, era, erase
int chmod(int argc, char** argv);
int touch(int argc, char** argv);
int cat(int argc, char** argv);
int tee(int argc, char** argv);
int y(int argc, char** argv);
int more(int argc, char** argv);
int dump(int argc, char** argv); // also hd
int fgrep(int argc, char** argv);

} // namespace shell::cmd
