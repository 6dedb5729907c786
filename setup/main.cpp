/*
 * Calls take_start_signals before setup::run, whose return value is the exit code.
 */
#include "runtime/core/start_signals.h"
#include "setup/entry.h"

int main(int argc, char** argv) {
    take_start_signals();
    return setup::run(argc, argv);
}
