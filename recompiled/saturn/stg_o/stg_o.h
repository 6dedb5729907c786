// The stage 3 overlay's object handlers: mounted turrets, arms and guns of
// its large enemies, their pods and missiles, particles and a gunship.
#pragma once
#include "recompiled/saturn/mnk/enemies_b/overlay_code.h"
#include "recompiled/saturn/stg_o/module.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"
#include "runtime/core/frame.h"

namespace p_stg_o {

void f_060E2302(SH2Context& ctx); // aiming turret on its parent
void f_060E2568(SH2Context& ctx); // extending arm on its parent
void f_060E2BE8(SH2Context& ctx); // particle flying out of the box
void f_060E2D74(SH2Context& ctx); // burst turret opened by its parent
void f_060E3020(SH2Context& ctx); // revolving gun mount of a large enemy
void f_060E3658(SH2Context& ctx); // rotating gun part of the mount
void f_060E395C(SH2Context& ctx); // hatch turret opened on its parent's signal
void f_060E3DA2(SH2Context& ctx); // turret opened in its time slot
void f_060E4100(SH2Context& ctx); // homing missile with its trail
void f_060E43C8(SH2Context& ctx); // pod carried by its parent, then let go
void f_060E4548(SH2Context& ctx); // gunship flying its movement script
void f_060E48D4(SH2Context& ctx); // gunship with two aiming turrets on its script
void f_060E4E38(SH2Context& ctx); // turret gunship that enters, stays, dashes and fires, then leaves
void f_060E5A78(SH2Context& ctx); // the turret gunship's steering step
void f_060E5F7C(SH2Context& ctx); // the turret gunship's volley attack
void f_060E6286(SH2Context& ctx); // ambush pod that waits, opens and fires, circles or leaves
void f_060E65A6(SH2Context& ctx); // the pod's motion modes
void f_060E6A6C(SH2Context& ctx); // the pod's firing cycle
void f_060E6CE4(SH2Context& ctx); // hovering flyer with its gun part
void f_060E7376(SH2Context& ctx); // large enemy carrying linked parts
void f_060E7A34(SH2Context& ctx); // breakaway side part on a parent
void f_060E7E94(SH2Context& ctx); // turret mounted on a parent
void f_060E80FC(SH2Context& ctx); // breakaway part on a parent
void f_060ECE74(SH2Context& ctx); // entries that lie in the data area:
void f_060ED100(SH2Context& ctx); // its tables run as instructions
void f_060EF7A8(SH2Context& ctx);

using p_mnk::copy_table;
using p_mnk::copy_table_words;
using p_mnk::OverlayCode;

// Index of the direction tables for a heading: to the nearest 1/256 turn.
inline u32 direction_index(u32 heading) {
    return u32(i32(exts16(heading)) + 0x80) >> 8 & 0xFF;
}
// The absolute value of a signed long, as the SH-2 takes it: the most
// negative value stays itself.
inline u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}
inline i32 direction_x(u32 index) {
    return i32(lds16(p_mnk::kDirectionXTable + 2 * index));
}
inline i32 direction_y(u32 index) {
    return i32(lds16(p_mnk::kDirectionYTable + 2 * index));
}

} // namespace p_stg_o

namespace p_stg_o {
void f_060E046C(SH2Context& ctx); // the later background set-up of stage 3
void f_060E0492(SH2Context& ctx); // scenery sprite drifting with the NBG0 plane
void f_060E0004(SH2Context& ctx); // hook scripting the second background plane
void f_060E0000(SH2Context& ctx); // the overlay's hook: returns at once
void f_060E0198(SH2Context& ctx); // stage 3 set-up
void f_060E0B6C(SH2Context& ctx); // drawing defaults of a record
void f_060E0BD0(SH2Context& ctx); // holder of a player's ship on the NBG0 plane
void f_060E1B3C(SH2Context& ctx); // gun pod of the stage 3 boss
void f_060E1E1C(SH2Context& ctx); // guided missile with its ribbon trail
void f_060E05E2(SH2Context& ctx); // gun turret on the NBG0 plane
void f_060E0F6C(SH2Context& ctx); // stage 3 boss
} // namespace p_stg_o
