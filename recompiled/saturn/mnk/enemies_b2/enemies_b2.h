// Further enemies and their support: the effect objects that destroyed
// enemies and trail emitters leave behind (one-shot sprites that shrink, drift
// or spawn a group around themselves), and the motion kit (directions of
// vectors, velocities built from an object's speed, heading and pitch, and
// steering of a velocity toward a point axis by axis).
#pragma once
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2_memory.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "runtime/core/frame.h"

namespace p_mnk {

void f_06032B70(SH2Context& ctx); // stationary shrinking effect
void f_06032C68(SH2Context& ctx); // drifting effect with two shrinking scales
void f_06032E28(SH2Context& ctx); // shrinking effect placed on its linked entry
void f_06032F98(SH2Context& ctx); // drifting shrinking effect
void f_06033100(SH2Context& ctx); // perspective effect drifting in x and y
void f_060331C2(SH2Context& ctx); // slowing effect with a group about it
void f_0603399C(SH2Context& ctx); // the same drifting with the scroll

void f_060332B8(SH2Context& ctx); // trail emitter
void f_060334CA(SH2Context& ctx); // trail emitter turning its heading
void f_060336BC(SH2Context& ctx); // trail emitter turning in heading and pitch
void f_06033AAC(SH2Context& ctx); // trail emitter drifting with the scroll

void f_06033CDC(SH2Context& ctx); // scripted enemy with burst fire

// The common enemy kit's hit reaction, whose own header names memory that
// the enemy parts' headers name too.
void f_06027A2E(SH2Context& ctx);

// The blocks of a routine in their order: each charges at its start and the
// next begins after it, so a call's return address is where the next starts.
struct BlockRun {
    const Timing& tm;
    u32 at;
    void operator()(SH2Context& ctx, u32 instructions, u32 units) {
        block(ctx, tm, {at, at + 2 * (instructions - 1), units});
        at += 2 * instructions;
    }
};

// The sound's parameter byte from the bearing of object `slot` seen from the
// camera: 64 straight ahead, the quarter turns to either side masked to 0.
inline u32 bearing_parameter(SH2Context& ctx, BlockRun& b, u32 slot) {
    u32* r = ctx.r;
    b(ctx, 5, 9);
    r[4] = ld32(slot + helper_slot::kZ) - ld32(kCameraPosition + 8);
    polled_call(ctx, b.tm, f_06056D1C, b.at);
    b(ctx, 6, 11);
    r[5] = 0 - r[0];
    r[4] = ld32(slot + helper_slot::kX) - ld32(kCameraPosition);
    polled_call(ctx, b.tm, f_060355B8, b.at);
    b(ctx, 3, 4);
    return (r[0] + 64) & 127;
}

void f_06034380(SH2Context& ctx); // movement script r5 started for slot r4
void f_060344D4(SH2Context& ctx); // movement script of slot r4 run for a frame

void f_06034D22(SH2Context& ctx); // planar velocity, byte-angle heading
void f_06034D68(SH2Context& ctx); // planar velocity, rounded heading
void f_06034DD0(SH2Context& ctx); // velocity, byte-angle pitch and heading
void f_06034EBC(SH2Context& ctx); // velocity, rounded pitch and heading
void f_0603518C(SH2Context& ctx); // the same into the auxiliary vector

void f_060352C0(SH2Context& ctx); // pitch turned by r5, folded over the top
void f_06035310(SH2Context& ctx); // speed, pitch and heading from the velocity

void f_06035392(SH2Context& ctx); // x velocity stepped r5 toward aux x
void f_060353B4(SH2Context& ctx); // y velocity stepped r5 toward aux y
void f_060353DA(SH2Context& ctx); // z velocity stepped r5 toward aux z

void f_06035400(SH2Context& ctx); // x velocity driven toward goal r5 at aux x
void f_06035490(SH2Context& ctx); // the same on y
void f_06035522(SH2Context& ctx); // the same on z

void f_060355B8(SH2Context& ctx); // byte direction of the vector (r4, r5)

void f_06036268(SH2Context& ctx); // palette animator
void f_0603632C(SH2Context& ctx); // palette animations all dropped
void f_06036352(SH2Context& ctx); // palette animation records of list r4 registered
void f_06036370(SH2Context& ctx); // palette animation record r4 registered

void f_060364A8(SH2Context& ctx); // spawner
void f_060365D0(SH2Context& ctx); // spawner's test of a period
void f_06036894(SH2Context& ctx); // spawner's batch of its spawn script
void f_060369B0(SH2Context& ctx); // child of spawner r4 from spawn entry r5
void f_06036AE0(SH2Context& ctx); // the same about base point r6

// The two ways an angle word becomes a direction-table index.
inline u32 byte_angle_index(u32 word) {
    return word & 0xFF;
}
inline u32 rounded_angle_index(u32 word) {
    return u32(i32(exts16(word) + 0x80) >> 8) & 0xFF;
}

} // namespace p_mnk
