// The issue tier's estimate for routines whose own instruction words are not
// on record: their words are read from the loaded image and priced with the
// middle tier's units, the straight run charged at entry and one share of
// the rest at each poll point, so that a loop of N passes costs about N times
// its body. Which routines are timed this way and which report their words
// exactly is decided by one table, in timing_estimate.cpp.
#pragma once
#include "runtime/core/sh2.h"
#include "runtime/core/timing.h"
#include "runtime/core/types.h"

struct Routine;
enum class ModuleFamily : u32;

namespace timing_estimate {

struct Cost {
    u32 entry;  // issue units charged at entry
    u32 poll;   // issue units charged at each poll point
    bool operator==(const Cost&) const = default;
};

// An arcade routine's estimate, worked out again when a module was activated
// since. A routine timed exactly has one too, charged nowhere: the
// comparison of the two (measuring) adds both up.
struct Slot {
    u32 generation;  // 0: never worked out
    Cost cost;
    bool exact;
    u64 estimated_units;  // while measuring: what the estimate would have charged
    u64 exact_cycles;     // while measuring: the cycles of the words it reported
};

// Moved on every module activation: the words behind a cached cost may have changed.
extern u32 generation;
// The routine that entered last in the issue tier, for the Timing that its entry makes.
extern Slot* entered;
// Set (by the OSTREL_ESTIMATE_REPORT environment variable) when the estimate
// is compared with the exact reports.
extern bool measuring;

// The cost of the count instruction words from address, read from the image.
Cost cost_of(u32 address, u32 count);

// The slot of an arcade routine, nullptr outside the arcade programs.
Slot* slot_for(const SH2Module& m, ModuleFamily family, u32 address);
// Whether the table times the routine exactly.
bool timed_exactly(const char* module, u32 address);

// Entry in the issue tier: the estimate brought up to date and, for a routine
// timed by it, the entry share charged.
void charge_entry(SH2Context& ctx, const Routine& r);
// A module was activated: every cached cost is worked out again at its next entry.
void image_changed();

// A poll point of a routine with a slot, in the issue tier.
inline void at_poll(SH2Context& ctx, Slot& s) {
    if (!s.exact)
        ostrel_timing::advance(ctx, s.cost.poll);
    else if (measuring) [[unlikely]]
        s.estimated_units += s.cost.poll;
}

}  // namespace timing_estimate
