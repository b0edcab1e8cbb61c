/*
 * Runs the DOS layer's startup before the shell gets the arguments.
 */
#include "core/loop.h"
#include "dos/dos.h"

int main(int argc, char** argv) {
    dos::startup();
    shell::start(argc, argv);
}
