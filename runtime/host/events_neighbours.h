// Services of the event handling's neighbours that are not in the build yet,
// each standing in with what a run without it does. Wiring one up is
// replacing "events_pending::" at its calls.
#pragma once
#include <string>

#include "runtime/core/log.h"
#include "runtime/core/types.h"

struct Frame;

namespace events_pending {

// The save-state code: ends the run, after a final state file when one is due.
inline void state_stop(const char* reason) {
    sat_stop(reason);
}

// The screenshot writer; it reports its own failures.
inline void write_png(const std::string&, const Frame&) {}

} // namespace events_pending
