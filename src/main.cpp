/*
 * Sets up DOS and the built-in table before starting the shell.
 */
#include "commands/builtins.h"
#include "core/loop.h"
#include "dos/dos.h"

int main(int argc, char** argv) {
    dos::startup();
    shell::usebuiltins(shell::cmd::table());
    shell::start(argc, argv);
}
