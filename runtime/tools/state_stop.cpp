#include "runtime/tools/state_stop.h"

#include "runtime/core/log.h"

// The wait for a final save state joins here once save states exist.
void state_stop(const char* reason) {
    sat_stop(reason);
}
