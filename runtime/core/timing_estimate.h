// The issue tier's estimate for routines whose own instruction words are not
// on record: their words are read from the loaded image and priced by the
// issue model, the straight run charged at entry and one share of the rest at
// each poll point, so that a loop of N passes costs about N times its body.
//
// A Saturn routine's estimate has a floor: each stretch of a call (from its
// entry or a poll point to the next poll point) charges at least the issue
// units its blocks charge in the middle tier, and at least one, so that no
// loop pass and no poll point of the Saturn program is free whatever words
// the image holds; an arcade routine's is the estimate alone. A Saturn
// routine that reports its words has the same floor where its reports leave
// a gap: a stretch that reported no word of its own charges its blocks'
// units, and at least one, at the poll point that ends it.
//
// Where combat is charged by blocks, a Saturn routine's stretch that charged
// no block units charges the same estimate's share for it (the entry share
// for the first, the poll share after a poll point), and at least one unit,
// so that a routine whose translation gives no blocks, or a path of one that
// charges none, is not free there either; a stretch that charged block units
// charges those alone. A stretch that ends at a return is judged at the next
// event of a routine it returned to (its caller's block or poll point), or
// when the routine is entered again.
//
// Which routines are timed this way is told by the reports themselves: a
// routine whose first report after its entry is one of its own words is timed
// exactly in that call; one that polls, calls, returns or lets another routine
// report first is timed by the estimate. Until that is decided its entry share
// waits (pending). The few routines that report some words but whose words
// are not all on record are listed in one table, in timing_estimate.cpp.
#pragma once
#include "runtime/core/sh2.h"
#include "runtime/core/timing.h"
#include "runtime/core/types.h"

struct Routine;
enum class ModuleFamily : u32;

namespace timing_estimate {

struct Cost {
    u32 entry; // issue units charged at entry
    u32 poll;  // issue units charged at each poll point
    bool operator==(const Cost&) const = default;
};

// A Saturn routine's share while its call, entered in stage play but outside
// the issue tier, has not shown itself in that tier: a routine that raises
// the combat-work flag after its entry (the object runner, the draw list)
// takes the issue tier for the call, one that does not is timed by its
// blocks, and its estimate charges nothing.
constexpr u32 kOutside = ~0u;

// A routine's estimate, worked out again when a module was activated since.
// While measuring, a call timed exactly also adds up what the estimate would
// have charged it, for the comparison of the two.
struct Slot {
    u32 generation; // 0: never worked out
    Cost cost;
    u32 first, end;      // the routine's words: first <= address < end
    bool listed;         // always timed by the estimate; its reports are dropped
    bool exact;          // this call reports its words (or, while pending, may)
    bool floor;          // a Saturn routine: its blocks' units are the least it charges
    u32 share;           // floor: the estimate's share of the current stretch
    u32 blocks;          // floor: the block units of the current stretch
    u32 charged;         // floor: what the current stretch has charged
    bool said;           // floor, exact: the current stretch reported a word of its own
    u64 estimated_units; // while measuring: what the estimate would have charged
    u64 exact_cycles;    // while measuring: the cycles of the words it reported
    // Where combat is charged by blocks:
    u8 stretch;  // the current stretch while it charged no block units (kFromEntry, kFromPoll), else 0
    bool stacked; // on the chain of routines entered whose last stretch is not judged yet
    Slot* below;  // on that chain, the routine entered before it
};
constexpr u8 kFromEntry = 1, kFromPoll = 2;

// Moved on every module activation: the words behind a cached cost may have changed.
extern u32 generation;
// The routine that entered last in the issue tier, for the Timing that its entry makes.
extern Slot* entered;
// The routine entered last whose way of timing is not decided yet; its entry
// share is charged when it turns out to be timed by the estimate.
extern Slot* pending;
// The Saturn routine that entered last in combat on the master, for the
// block tier's Timing that its entry makes.
extern Slot* opened;
// The top of the chain: the routine entered last whose last stretch is not
// judged yet. Each routine is on it once at most.
extern Slot* innermost;
// The routine whose poll point was the block tier's last event: a jump out
// of it right there leaves the stretch that the poll opened without a word
// of its own (the jump's words were the block's before the poll).
extern Slot* polled_last;
// Set (by the OSTREL_ESTIMATE_REPORT environment variable) when the estimate
// is compared with the exact reports.
extern bool measuring;
// All the issue units the estimate has charged, so that a test can tell them
// from what the routines' own reports and polls charge.
extern u64 charged_units;

// Charges units of the estimate in the issue tier.
void charge(SH2Context& ctx, u32 units);

// The cost of the count instruction words from address, read from the image
// and priced by the issue model alone (its state as reset), so that it
// depends on the words only.
Cost cost_of(u32 address, u32 count);

// The slot of a routine of the arcade or Saturn programs, nullptr for the
// cabinet program and test modules.
Slot* slot_for(const SH2Module& m, ModuleFamily family, u32 address, u32 size);
// Whether the table times the routine by the estimate whatever it reports.
bool listed(const char* module, u32 address);

// Entry in combat on the master: in the issue tier the estimate brought up
// to date, a listed routine's entry share charged and any other's left
// waiting; a Saturn routine outside its issue tier only settles the pending.
void charge_entry(SH2Context& ctx, const Routine& r);
// The pending routine is timed by the estimate in this call: its entry share
// is charged now.
void settle(SH2Context& ctx);
inline void settle_pending(SH2Context& ctx) {
    if (pending) [[unlikely]]
        settle(ctx);
}
// The issue model is told the word at address: if the pending routine's own,
// it is timed exactly in this call; otherwise it did not report and is settled.
void resolve(SH2Context& ctx, u32 address);
inline void reporting(SH2Context& ctx, u32 address) {
    if (pending) [[unlikely]]
        resolve(ctx, address);
}
// A report of the call's own words at address, where it decides no more
// than that the call is timed by its reports (its first one, after an entry
// in the issue tier, decides that much): taken at once, as resolve would.
// False where the report has more to decide, or the call is timed otherwise.
// While measuring, the report that decides the call is measured as resolve
// measures it.
void measure_resolved(Slot& s);
inline bool takes_own_report(Slot& s, u32 address) {
    if (!s.exact || s.share == kOutside) return false;
    if (!pending) return true;
    if (pending != &s || address - s.first >= s.end - s.first) return false;
    pending = nullptr;
    if (measuring) [[unlikely]]
        measure_resolved(s);
    return true;
}
// A module was activated: every cached cost is worked out again at its next entry.
void image_changed();
// A stand-in (RoutineOverride) is called in a routine's place. It enters no
// routine, so while measuring it tells that the poll point before it was a
// call's, not a branch back's.
void stand_in_called();

// A call timed by its own reports in the issue tier, with no other routine
// pending: its blocks only add up, and a stretch that reported a word of its
// own owes nothing at its poll point. Tested inline, as blocks and poll
// points come by the thousand in a frame of combat.
inline bool reports_own(const Slot& s) {
    return s.exact && s.share != kOutside && (!pending || pending == &s);
}

// A poll point of a routine with a slot, in the issue tier. While measuring,
// each way is taken as it is otherwise and measured besides.
void floor_poll(SH2Context& ctx, Slot& s);
void measure_own_poll(Slot& s);
void measure_estimate_poll(Slot& s);
inline void at_poll(SH2Context& ctx, Slot& s) {
    settle_pending(ctx);
    if (s.floor && s.said && reports_own(s)) {
        s.blocks = 0;
        s.said = false;
        if (measuring) [[unlikely]]
            measure_own_poll(s);
        return;
    }
    if (s.floor) return floor_poll(ctx, s);
    if (measuring) [[unlikely]]
        measure_estimate_poll(s);
    if (!s.exact) charge(ctx, s.cost.poll);
}
// A block of units in a Saturn routine timed in the issue tier: its floor.
void block_due(SH2Context& ctx, Slot& s, u32 units);
inline void floor_block(SH2Context& ctx, Slot& s, u32 units) {
    if (!reports_own(s)) [[unlikely]]
        return block_due(ctx, s, units);
    s.blocks += units;
}
// Reported cycles of a routine's own words, while measuring.
void reported(Slot& s, u64 cycles);

// The block tier's events of a Saturn routine in combat on the master. The
// fast paths change one field; the rest, out of line, judges the stretches
// of the routines that returned meanwhile and charges a free stretch. While
// measuring, the fast paths are measured besides.
void measure_stretch_entry(Slot& s);
void stretch_block(SH2Context& ctx, Slot& s, u32 units);
void stretch_poll(SH2Context& ctx, Slot& s);
void measure_blocks(Slot& s, u32 units);
void measure_stretch_poll(Slot& s);
// The routine's first stretch opens as its Timing is made.
inline void open_stretches(Slot& s) {
    s.stretch = kFromEntry;
    if (measuring) [[unlikely]]
        measure_stretch_entry(s);
}
// A block charges its units: the stretch is not free.
inline void blocks_charged(SH2Context& ctx, Slot& s, u32 units) {
    polled_last = nullptr;
    if (innermost != &s) [[unlikely]]
        return stretch_block(ctx, s, units);
    s.stretch = 0;
    if (measuring) [[unlikely]]
        measure_blocks(s, units);
}
// A poll point ends the stretch and opens the next.
inline void polled(SH2Context& ctx, Slot& s) {
    if (innermost != &s || s.stretch != 0) [[unlikely]]
        return stretch_poll(ctx, s);
    s.stretch = kFromPoll;
    polled_last = &s;
    if (measuring) [[unlikely]]
        measure_stretch_poll(s);
}
// A jump to another routine: the routine's own code ends.
void jump_out();
inline void jumped() {
    if (polled_last) [[unlikely]]
        jump_out();
}
// The chain is dropped unjudged (a reset, a run left by an exception).
void drop_stretches();

} // namespace timing_estimate
