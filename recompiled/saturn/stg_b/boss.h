// The stage 1 boss's handler, split by state family across files: one SH-2
// routine with one frame, whose state blocks end in one of the common
// tail's entries, the closing block or the exit.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b::boss {

// Where a state block leaves for: the tail's three entries, the closing
// block, or the exit itself.
enum class End { hit, motion, life, closing, exit };

struct Frame {
    const OverlayCode& c;
    u32 s;     // the slot
    u32 frame; // r15 as the prologue lowered it
    SH2Context& ctx() const { return c.ctx; }
    u32 random(u32 jsr) const { return c.call(p_mnk::f_0605B91E, jsr); }
    // The progress blend of two signed halfwords.
    u32 blend(u32 jsr, u32 low, u32 high) const {
        return c.call(p_mnk::f_0602AF0C, jsr, exts16(low), exts16(high));
    }
    // A random number's unsigned remainder by n, the number drawn first.
    u32 random_mod(u32 jsr, u32 n) const;
    // A pair of the table at table + 4 * time_level, blended.
    u32 level_blend(u32 jsr, u32 table) const;
};

End set_up(const Frame& f);
End entry_flight(const Frame& f);
End glide(const Frame& f);
End ease_until_close(const Frame& f);
End ease_on(const Frame& f);
End open_cycle(const Frame& f);
End publish_set(const Frame& f);
End toward_goal(const Frame& f);
End roam_set_up(const Frame& f);
End roam(const Frame& f);
End brake_and_aim(const Frame& f);
End lurch(const Frame& f);
End tilt(const Frame& f);
End settle(const Frame& f);
End break_animation(const Frame& f);
End burst_set_up(const Frame& f);
End bursts(const Frame& f);
End volley_set_up(const Frame& f);
End volleys(const Frame& f);
End cruise_set_up(const Frame& f);
End cruise(const Frame& f);
End cruise_and_fire(const Frame& f);
End leave_set_up(const Frame& f);
End recede(const Frame& f);
End drift_off(const Frame& f);
End wreck_set_up(const Frame& f);
End wreck(const Frame& f);

// A decrement of a signed halfword, answering the value before it.
inline i32 count_down(u32 address) {
    const u32 before = ld16(address);
    st16(address, before - 1);
    return i32(i16(before));
}

// A shot list spawned from the boss with its slot count pushed for the call.
inline void spawn_shots(const Frame& f, u32 jsr, u32 list, u32 angle, u32 slots) {
    push(f.ctx(), slots);
    f.c.call(p_mnk::f_06032562, jsr, f.s, list, angle, 256);
    f.ctx().r[15] += 4;
}

} // namespace p_stg_b::boss
