// The stage 1 overlay's enemy handlers and their steps.
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_b/module.h"
#include "recompiled/saturn/stg_b/stg_b_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_b {

void f_060E0000(SH2Context& ctx); // the forward scroll's speed and distance, record r4
void f_060E0108(SH2Context& ctx); // side plane r4 stepped sideways every fifth call
void f_060E0132(SH2Context& ctx); // side plane opened on entry 1, drifting sprite spawned
void f_060E01AA(SH2Context& ctx); // scenery plane r4 moved by the scroll speed
void f_060E01BA(SH2Context& ctx); // the same; the old depth in r0
void f_060E01CA(SH2Context& ctx); // RBG0 plane r4: priority, fading and its end
void f_060E0308(SH2Context& ctx); // stage 1 set up: VDP2, files, caption, scenery entries, camera
void f_060E06DC(SH2Context& ctx); // drifting sprite's handler
void f_060E074C(SH2Context& ctx); // the large enemy's beam part r4
void f_060E0A3C(SH2Context& ctx); // the large enemy's turret part r4
void f_060E0CD4(SH2Context& ctx); // the large enemy's destructible part r4
void f_060E0F04(SH2Context& ctx); // the large enemy's phased part r4
void f_060E1558(SH2Context& ctx); // kind-230 object within r5 units of r4 marked; or 0
void f_060E15CA(SH2Context& ctx); // large enemy r4's target across, at its own depth
void f_060E1612(SH2Context& ctx); // large enemy r4's random target and speed
void f_060E168C(SH2Context& ctx); // large enemy r4's target over the nearest ship
void f_060E1718(SH2Context& ctx); // stage 1 boss's handler, once a frame
void f_060E27D0(SH2Context& ctx); // boss's common frame tail, then its exit
void f_060E2A28(SH2Context& ctx); // boss handler's exit
void f_060E2A54(SH2Context& ctx); // large enemy's handler, once a frame
void f_060E39F4(SH2Context& ctx); // large enemy's side parts angled and placed
void f_060E3B70(SH2Context& ctx); // large enemy's movement: entry, hover, leave
void f_060E3EA8(SH2Context& ctx); // side part carried by a parent
void f_060E4238(SH2Context& ctx); // twin-drive enemy's handler
void f_060E4A5C(SH2Context& ctx); // twin-drive enemy's part records placed
void f_060E4C54(SH2Context& ctx); // twin-drive enemy's drive step, entered a byte load early
void f_060E4C56(SH2Context& ctx); // twin-drive enemy's drive step
void f_060E52B4(SH2Context& ctx); // eight-record enemy's handler

using p_mnk::OverlayCode;

// The boss's frame tail from one of its three entries (hit reaction, motion,
// life counter), ending in the exit; both run in the boss handler's frame
// with its fixed registers.
enum class BossTailEntry { hit, motion, life };
void boss_tail(SH2Context& ctx, const Timing& tm, BossTailEntry from);
void boss_exit(SH2Context& ctx);

using p_mnk::copy_table;
using p_mnk::copy_table_words;

// Entry band + 4 of a nine-entry table copied into the frame at table; the
// band is not bounded here, as the SH-2 does not bound it.
inline u32 band_entry(u32 table, u32 band) {
    return ld16(table + 2 * (band + 4));
}

} // namespace p_stg_b
