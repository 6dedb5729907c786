// Services of the menu's and the controls screen's neighbours that are not in
// the build yet, each standing in with what a run without it does. Wiring one
// up is replacing "menu_pending::" at its calls.
#pragma once
#include "runtime/core/log.h"

namespace menu_pending {

// The frame drawing: the TV filter's texture and filter are dropped when the
// filter changes.
inline void drop_tv_filter() {}

// The save-state code: ends the run, after a final state file when one is due.
inline void state_stop(const char* reason) { sat_stop(reason); }

}  // namespace menu_pending
