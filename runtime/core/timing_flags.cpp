#include "runtime/core/timing_flags.h"

namespace ostrel_timing {
u8 combat_active;
u8 fast_combat;
u8 no_slowdown;
u8 issuing_combat_work;
u32 pending_issue_units;
}  // namespace ostrel_timing
namespace p_mnk {
u8 saturn_load_timing = 1;  // drive and load timing as on the console
}
