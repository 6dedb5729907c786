// The shared enemy kit of the arcade program: spawners of independent,
// aimed, turned and linked objects, the part followers, the player choice and
// aim, the region, angle and step tests, direction vectors, the spawn-table
// controller, the shadow drawers and the explosion handlers.
#pragma once
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/core/frame.h"

namespace p_stv {

void f_0602C578(SH2Context& ctx); // delayed homing trail enemy (object handler)
void f_0602CA20(SH2Context& ctx); // part on fixed offsets, cast off on its heading (object handler)
void f_0602CACE(SH2Context& ctx); // part orbiting, cast off on its heading plus the parent's
void f_0602CBB2(SH2Context& ctx); // part on fixed offsets, cast off toward the nearer player
void f_0602CC72(SH2Context& ctx); // part orbiting, cast off toward the nearer player
void f_0602CD5A(SH2Context& ctx); // part placed by the parent's heading, cast off on it
void f_0602CE74(SH2Context& ctx); // part pushed out, casting off a series of wrecks
void f_0602D046(SH2Context& ctx); // wreck of a cast-off part (object handler)
void f_0602D5E4(SH2Context& ctx); // part sprites about record r4 by the stacked direction
void f_0602D8B0(SH2Context& ctx); // the same by the record's velocity change
void f_0602D1DC(SH2Context& ctx); // diving object with marker and burst (object handler)
void f_0602D3BC(SH2Context& ctx); // fragment handed to its stage's handler (object handler)
void f_0602D40C(SH2Context& ctx); // tumbling debris piece (object handler)
void f_0602DB7A(SH2Context& ctx); // spawn-table controller (object handler)
void f_0602DDE2(SH2Context& ctx); // shadow of slot r4, perspective 1.0
void f_0602DE2C(SH2Context& ctx); // shadow of slot r4, perspective 1.5
void f_0602DEA2(SH2Context& ctx); // shadow of slot r4, no projection
void f_0602DEFC(SH2Context& ctx); // r0 = -1 when byte direction r6 is within r5 of r4
void f_0602DF1A(SH2Context& ctx); // the same on direction words
void f_0602E928(SH2Context& ctx); // r4 toward r5 by at most r6; step in step_clamp_long
void f_0602DF38(SH2Context& ctx); // record r4 outside the fixed box
void f_0602DFAC(SH2Context& ctx); // the same with z
void f_0602E00A(SH2Context& ctx); // record r4 outside the play area
void f_0602E0E4(SH2Context& ctx); // slot r4 outside the fixed box, unless web-locked
void f_0602E13A(SH2Context& ctx); // the same with z
void f_0602E1E0(SH2Context& ctx); // slot r4 outside the play area, unless web-locked
void f_0602E23A(SH2Context& ctx); // slot r4 out of depth or off screen, unless web-locked
void f_0602E058(SH2Context& ctx); // r0 = -1 when record r4 is out of view
void f_0602E4C4(SH2Context& ctx); // r0 = the next trail point of slot r4's ring
void f_0602E304(SH2Context& ctx); // work_vector from heading and pitch bytes
void f_0602E3D8(SH2Context& ctx); // work_vector from heading and pitch words
void f_0602E804(SH2Context& ctx); // r0 = the player record r4 aims at
void f_0602E6AC(SH2Context& ctx); // heading word toward that player
void f_0602E8B2(SH2Context& ctx); // r4 toward r5 by at most r6; change in step_clamp_word
void f_0602E540(SH2Context& ctx); // record r4's velocity cut to length r5
void f_0602E5AE(SH2Context& ctx); // phase word at r4 stepped by r5, wrapped at r6
void f_0602E5F8(SH2Context& ctx); // heading byte to that player
void f_0602E62E(SH2Context& ctx); // pitch byte to that player
void f_0602E6E6(SH2Context& ctx); // pitch word to that player
void f_0602E746(SH2Context& ctx); // 16.16 distance to the nearer player position
void f_0602E77E(SH2Context& ctx); // r0 = -1 when record r4 may fire
void f_0602E966(SH2Context& ctx); // list of 8-byte entries at their positions
void f_0602E9C6(SH2Context& ctx); // 12-byte entries with direction and word
void f_0602EA3E(SH2Context& ctx); // 16-byte entries with z, direction and words
void f_0602EABA(SH2Context& ctx); // 8-byte entries about origin record r4
void f_0602EB30(SH2Context& ctx); // 12-byte entries about r4, aimed by direction word
void f_0602EBDC(SH2Context& ctx); // 16-byte entries about r4, aimed by angle
void f_0602ECDE(SH2Context& ctx); // 12-byte entries turned by direction r6
void f_0602EDEC(SH2Context& ctx); // 16-byte entries turned by direction r6
void f_0602EC96(SH2Context& ctx); // handler r4 at r5-r7, four stacked words
void f_0602F418(SH2Context& ctx); // r0 = slot r4's parent while linked, else 0
void f_0602F42E(SH2Context& ctx); // the same, placing the part on the parent
void f_0602EF04(SH2Context& ctx); // one child of slot r4 with handler r5
void f_0602EF48(SH2Context& ctx); // parts of slot r4 with x, y offsets
void f_0602EFC0(SH2Context& ctx); // linked parts, 12-byte entries
void f_0602F07E(SH2Context& ctx); // linked parts, 16-byte entries
void f_0602F132(SH2Context& ctx); // linked parts about a base offset
void f_0602F204(SH2Context& ctx); // linked parts placed once by the parent
void f_0602F2C4(SH2Context& ctx); // part tree under slot r4
void f_0602F462(SH2Context& ctx); // part r4 placed on its turned parent; r0 parent or 0
void f_0602F518(SH2Context& ctx); // the same, taking the parent's direction
void f_0602F5CE(SH2Context& ctx); // the same, turned by 1/32 turns
void f_0602F68C(SH2Context& ctx); // explosion that stays put
void f_0602F746(SH2Context& ctx); // explosion drifting with the scroll, two sizes
void f_0602F88A(SH2Context& ctx); // explosion riding on linked entry 4
void f_0602F9AC(SH2Context& ctx); // explosion drifting with the scroll
void f_0602FACE(SH2Context& ctx); // burst pushed by half the scroll step
void f_0602FB9A(SH2Context& ctx); // explosion of a destroyed enemy, with its group
void f_06030296(SH2Context& ctx); // the same drifting with the scroll
void f_0602FC80(SH2Context& ctx); // wreck with a trail, exploding after a delay
void f_0603037E(SH2Context& ctx); // the same drifting with the scroll
void f_0602FE16(SH2Context& ctx); // wandering flyer with an explosion trail
void f_0602FFE6(SH2Context& ctx); // the same kicked at random, turning its pitch too
void f_06030538(SH2Context& ctx); // flame-jet gunship (object handler)
void f_06032D04(SH2Context& ctx); // spawner object (object handler)
void f_06032E2C(SH2Context& ctx); // spawner r4's condition: its go flag
void f_060330F0(SH2Context& ctx); // one batch of spawner r4's spawn script
void f_0603320C(SH2Context& ctx); // spawner r4 spawns absolute record r5
void f_0603333C(SH2Context& ctx); // the same, relative to the origin at r6
void f_06032AC4(SH2Context& ctx); // palette cycle object (object handler)
void f_06032B88(SH2Context& ctx); // palette_cycle_table emptied
void f_06032BAE(SH2Context& ctx); // the scripts of 0-ended list r4 registered
void f_06032BCC(SH2Context& ctx); // script r4 registered; r0 its entry or 0
void f_0603157E(SH2Context& ctx); // record r4's velocity from speed and heading byte
void f_060315C4(SH2Context& ctx); // the same from the rounded heading word
void f_0603162C(SH2Context& ctx); // 3D velocity from speed, heading and pitch bytes
void f_06031718(SH2Context& ctx); // the same from the rounded words
void f_060319E8(SH2Context& ctx); // the same into the second vector
void f_06031B6C(SH2Context& ctx); // heading, pitch and speed of record r4's velocity
void f_06031E14(SH2Context& ctx); // r0 = the byte direction of vector (r4, r5)
void f_06030BDC(SH2Context& ctx); // slot r4 starts movement_script r5
void f_06030D30(SH2Context& ctx); // slot r4's movement_script run for a frame
void f_06031B1C(SH2Context& ctx); // record r4's pitch turned by r5, folded
void f_06031BEE(SH2Context& ctx); // velocity x of record r4 steered by r5
void f_06031C10(SH2Context& ctx); // the same on y
void f_06031C36(SH2Context& ctx); // the same on z
void f_06031C5C(SH2Context& ctx); // velocity x of record r4 toward x = r5
void f_06031CEC(SH2Context& ctx); // the same on y
void f_06031D7E(SH2Context& ctx); // the same on z

// Routines of other subsystems that this one calls directly.
void f_0601382A(SH2Context& ctx);
void f_0601417A(SH2Context& ctx);
void f_060141CC(SH2Context& ctx);
void f_06014380(SH2Context& ctx);
void f_06014412(SH2Context& ctx);
void f_06014634(SH2Context& ctx);
void f_06014E84(SH2Context& ctx);
void f_060150BA(SH2Context& ctx);
void f_060151AC(SH2Context& ctx);
void f_0601E420(SH2Context& ctx);
void f_0602770A(SH2Context& ctx);
void f_06027824(SH2Context& ctx);
void f_06027B5C(SH2Context& ctx);
void f_0604B006(SH2Context& ctx);
void f_06053098(SH2Context& ctx);
void f_060531F4(SH2Context& ctx);
void f_0605349C(SH2Context& ctx);
void f_0605376C(SH2Context& ctx);
void f_060538A8(SH2Context& ctx);
void f_06053B68(SH2Context& ctx);
void f_06053BF4(SH2Context& ctx);

// Routines of other parts of the program, reached by their SH-2 entries.
namespace enemies_entry {
constexpr u32 kToFixed = 0x06057B4C;      // r0 = r4 << 16
constexpr u32 kMultiply = 0x06057B24;     // 16.16 product
constexpr u32 kSquareRoot = 0x06056DB0;   // 16.16 square root
constexpr u32 kRandom = 0x06058176;       // next random_seed
constexpr u32 kDivide = 0x06053098;       // r0 = r1 / r0
constexpr u32 kAbsolute = 0x0605376C;     // r0 = |r4|
constexpr u32 kWebLocked = 0x0601E420;    // r0 = -1 when a web lock holds slot r4
constexpr u32 kShadowPoint = 0x0601382A;  // slot r4's shadow point into r5
constexpr u32 kScriptStart = 0x060141CC;  // record r4 starts script r5
constexpr u32 kScriptStep = 0x0601417A;   // r0 < 0 once the script ends
constexpr u32 kMove = 0x06014380;         // position += velocity
constexpr u32 kPlaceOnEntry = 0x06013728; // slot r4 on its linked entry
constexpr u32 kLinkEntry = 0x060136A4;    // slot r4 linked to entry id r5
constexpr u32 kAimWord = 0x0602E6AC;     // aim at the chosen player as a word
constexpr u32 kStepClamp16 = 0x0602E8B2; // the 16-bit step clamp
constexpr u32 kByteCopy = 0x0605349C;    // r0 bytes from r2 to r1
constexpr u32 kDotProduct = 0x06057B5C;  // 16.16 dot product of r4 and r5
constexpr u32 kRemainder = 0x060531F4;   // r0 = r1 % r0
constexpr u32 kVelocitySteps = 0x06014E84; // slot r4's steps: velocity / r5, at least 1
constexpr u32 kSlowVelocity = 0x060150BA;  // record r4's velocity toward 0 by its steps
constexpr u32 kSlowExtra = 0x060151AC;     // slot r4's extra velocity toward 0
constexpr u32 kMovePlanar = 0x06014412;    // position x, y += velocity
constexpr u32 kScrollDrift = 0x06027824;   // record r4's velocity += scroll_step >> 6
constexpr u32 kSpawnAt = 0x0602EC96;       // handler r4 at r5-r7, four stacked words
constexpr u32 kCapSpeed = 0x0602E540;      // record r4's velocity no longer than r5
constexpr u32 kTrailPuff = 0x0602B954;     // handler of a small trail effect
constexpr u32 kProgressHitPoints = 0x06027B5C; // slot r4's hit points from table r5
constexpr u32 kOffScreen = 0x06014634;     // r0 = -1 when slot r4 is off screen
constexpr u32 kAwardScore = 0x06026F26;    // score r5 for slot r4's players
constexpr u32 kDepthFlag = 0x0602770A;     // record r4's depth flag in its colour
constexpr u32 kToDouble = 0x06053BF4;      // r0 as a double through the stacked address
constexpr u32 kAddDoubles = 0x060538A8;    // stacked doubles added
constexpr u32 kFromDouble = 0x06053B68;    // r0 = the stacked double, truncated
} // namespace enemies_entry

namespace enemies_bc {
// A polled call of a routine in the project; r0 is its result.
inline u32 call_fn(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// The same with r4 = arg.
inline u32 call_fn(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 arg, u32 ret) {
    ctx.r[4] = arg;
    return call_fn(ctx, tm, fn, ret);
}
// A polled call by address of a routine not in the project yet.
inline u32 call_at(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    mode_calls::via(ctx, tm, target, ret);
    return ctx.r[0];
}
// A whole-unit word made signed 16.16.
inline u32 to_fixed(SH2Context& ctx, const Timing& tm, u32 word, u32 ret) {
    ctx.r[4] = exts16(word);
    return call_fn(ctx, tm, f_06057B4C, ret);
}
// A slot claimed in the range of two words (first slot, count).
inline u32 spawn(SH2Context& ctx, const Timing& tm, u32 handler, u32 first, u32 count, u32 ret) {
    ctx.r[4] = handler;
    ctx.r[5] = exts16(first);
    ctx.r[6] = exts16(count);
    return call_fn(ctx, tm, f_06005D8C, ret);
}
// A tail call: a jump to a lower address is a backward branch.
inline void tail_fn(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 from, u32 target) {
    if (target < from) branch_poll(ctx, tm);
    jump(ctx, fn);
}
inline void tail_at(SH2Context& ctx, const Timing& tm, u32 from, u32 target) {
    if (target < from) branch_poll(ctx, tm);
    jump_via(ctx, target);
}
// The prologue's saves of r14 down to r[lowest] and PR, and their restores.
using math_vdp1::restore;
using math_vdp1::save;
// An object handler's frame: r14 and PR saved, r14 = the slot (returned).
inline u32 open_handler(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    return ctx.r[14];
}
// Its close with a return.
inline void close_handler(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}
// Its close: the slot's record drawn by fn as the tail call, or a return.
inline void close_handler(SH2Context& ctx, const Timing& tm, bool draw, SH2Fn fn, u32 from, u32 target) {
    if (draw) ctx.r[4] = ctx.r[14] + slot::kRecord;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (!draw) return rts(ctx);
    tail_fn(ctx, tm, fn, from, target);
}
// A direction word's high byte rounded to the nearest step.
inline u32 rounded_direction(u32 word) {
    return ((exts16(word) + 0x80) & 0xFFFF) >> 8;
}
// The yes/no answers of the kit.
constexpr u32 kYes = 0xFFFFFFFF, kNo = 0;
} // namespace enemies_bc

} // namespace p_stv
