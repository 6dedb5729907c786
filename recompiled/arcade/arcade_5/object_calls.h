// How the stage 5 object handlers call the main program (the overlays' shared
// calls), and the steps that several of them share.
#pragma once
#include "recompiled/arcade/arcade_5/module.h"
#include "recompiled/arcade/overlay_calls.h"
#include "recompiled/arcade/stage_code.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

// The prologues' saves and the epilogues' restores.
using arcade_overlay::restore;
using arcade_overlay::save;

using ObjectCalls = arcade_overlay::Calls;
using arcade_overlay::copy_longs;

// One frame of the bursts a part goes down in: the delay word counted down;
// when it has run out, the burst count counted down and, while bursts are
// left, the next delay drawn (random & 3) and one fragment spawned with its
// velocity cleared (+72 first when asked, else +64 first). A part that ends
// in a last list spawns it (its call at last_at) in the frame its count runs
// out.
enum class Burst { waiting, fired, last };
struct Bursts {
    u32 delay, count, fragment, first_slot, slots;
    bool z_first;
    u32 last_list = 0, last_at = 0;
};
inline Burst burst_step(const ObjectCalls& c, u32 obj, const Bursts& b, u32 random_at, u32 spawn_at) {
    const u32 t = lds16(obj + b.delay);
    st16(obj + b.delay, t - 1);
    if (t != 0) return Burst::waiting;
    const u32 n = lds16(obj + b.count);
    st16(obj + b.count, n - 1);
    if (n == 0) {
        if (b.last_list != 0)
            c.call(p_stv::f_0602EBDC, b.last_at, obj + 16, b.last_list, b.first_slot, b.slots);
        return Burst::last;
    }
    st16(obj + b.delay, c.random(random_at) & 3);
    const u32 o = c.call(p_stv::f_0602826E, spawn_at, obj + 16, b.fragment, b.first_slot, b.slots);
    if (o != 0)
        for (u32 i = 0; i < 12; i += 4)
            st32(o + 64 + (b.z_first ? 8 - i : i), 0);
    return Burst::fired;
}

// The frame of a stage 5 boss part: r14-r12 and PR saved at its start and
// restored at its end; and its first step, which keeps it on the body and,
// when the body is gone, frees its slot (its child records first, when it
// releases them).
inline void boss_part_save(SH2Context& ctx) { save(ctx, {14, 13, 12}); }
inline void boss_part_restore(SH2Context& ctx) { restore(ctx, {14, 13, 12}); }
inline bool boss_part_follows(const ObjectCalls& c, u32 obj, u32 follow_at, u32 release_at = 0) {
    if (c.call(p_stv::f_06013B9E, follow_at, obj) != 0xFFFFFFFF) return true;
    if (release_at != 0) c.call(p_stv::f_06015792, release_at, obj);
    st8(obj, 0);
    return false;
}

// One order to every entry of a part-signal array, the first entry first.
inline void order_all(u32 array, u32 entries, u32 value) {
    for (u32 i = 0; i < entries; i++)
        st8(array + 2 * i + 1, value);
}

// The entry of a stage table by game progress: progress >> shift entries of
// width bytes in.
inline u32 progress_row(u32 table, u32 shift, u32 width) {
    return table + width * (ld32(p_stv::kGameProgress) >> shift);
}

// The blow-up of a linked part going down (the volley and turret parts): its
// bursts by the delay word +122 and the fragments left in word +124, into
// slots 0x140 on, ending in its last list; with the return offsets of its
// three calls. True in the frame of the last list; the caller frees the slot
// then.
struct BlowUp {
    u32 fragment, last_list;
    u32 at_random, at_fragment, at_last;
};
inline bool blow_up_step(const ObjectCalls& c, u32 obj, const BlowUp& b) {
    const Bursts bursts{122, 124, b.fragment, 0x140, 64, false, b.last_list, b.at_last};
    return burst_step(c, obj, bursts, b.at_random, b.at_fragment) == Burst::last;
}

} // namespace p_arcade_5
