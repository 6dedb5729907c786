// Game timing hooks: the block and branch charges of recompiled code and the
// load-timing clocks of the two graphics decoders. Time is charged in 400-ns
// poll ticks; during stage play the master's work is counted in issue units,
// 15 to a tick, in ostrel_timing::pending_issue_units.
#pragma once
#include "runtime/core/sh2.h"
#include "runtime/core/timing_flags.h"
#include "runtime/core/types.h"

namespace ostrel_timing {

// A block's issue units, during combat on the master; nothing otherwise.
void advance(SH2Context& ctx, u32 units);
// A branch: one tick, except during combat on the master (the issue units
// carry the time) and in fast combat on the master (one tick per 15 branches).
void branch_poll(SH2Context& ctx);

// How one decoder run charges its work, handed out by value at the decoder's
// entry. In the simple mode each step is 5 units and divisor units make a tick;
// in the cycle mode the decoder times its accesses with a SpriteDecodeClock and
// converts the growth of its execute cycle with multiplier and divisor.
struct GraphicsTransfer {
    bool enable;      // charge at all
    u32 width;        // cost weight of one decoded step in the simple mode
    u32 multiplier;   // cycle-mode factor on elapsed clock cycles
    u32 divisor;      // units per poll tick
    bool cycle_mode;  // load timing on and the mode halfword 0x0601
    u32 accumulator;  // units not yet turned into a tick
    u32 last;         // the decoder's last-line marker; starts all ones

    void advance(SH2Context& ctx, u32 steps);
};
static_assert(sizeof(GraphicsTransfer) == 28);

// Both recognise their call site from the caller's PR and stack words.
GraphicsTransfer sprite_transfer(const SH2Context& ctx);
GraphicsTransfer tile_transfer(const SH2Context& ctx);

// The decoders' cycle clock: the same cache and bus rules as the issue model,
// on 32-bit cycles; zeroed at the start of a decoder run.
struct SpriteDecodeClock {
    u32 issue_cycle;     // I
    u32 execute_cycle;   // E
    u32 write_cycle;     // F
    u32 bus_cycle;       // B
    u32 sdram_cycle;     // W
    u32 last_bus_cycle;  // LB
    u32 last_bus_address;  // LA
    u8 last_bus_read;      // LR
    u32 register_ready[16];
    u32 cache_tags[64][4];  // (address >> 10) + 1, 0 empty, way 0 most recently used

    // slot 0-15: the register that receives a loaded value; anything else: none.
    void access(u32 address, u32 size, bool write, u32 slot);
};

}  // namespace ostrel_timing
