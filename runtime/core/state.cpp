/*
 * Throws a save-state failure as a StateError that carries the message.
 */
#include "runtime/core/state.h"

void state_fail(const char* message) { throw StateError{message}; }
