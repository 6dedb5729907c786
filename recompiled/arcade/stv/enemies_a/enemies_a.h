// The common enemy services (nearest player, target point, angle turns,
// fragments, interval countdown) and the first enemies' object handlers of
// the arcade program: the routines other files call directly, the entries of
// the routines they reach by address, and the calls they share.
#pragma once
#include <algorithm>

#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/module.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "runtime/core/frame.h"

namespace p_stv {

// Nearest player and target point.
void f_06027C96(SH2Context& ctx); // r0 = nearest present ship to slot r4, or 0
void f_06027DC8(SH2Context& ctx); // the same from point r4; distance to r5, direction to r6
void f_06027F88(SH2Context& ctx); // r0 = distance from slot r4 to the nearest player
void f_06027FE6(SH2Context& ctx); // slot r4's target ship and target words chosen
void f_06027E98(SH2Context& ctx); // distance and direction to slot r4's target words
void f_06027F20(SH2Context& ctx); // distance and direction to slot r4's point +0x4C

// Angle turns.
void f_06028038(SH2Context& ctx); // angle r4 toward r5 by step r6; r0 0 when there
void f_060280A8(SH2Context& ctx); // the same, eased by the remaining angle at rate r6
void f_0602815A(SH2Context& ctx); // angle r4 clamped into the arc r6..r5
void f_060281AC(SH2Context& ctx); // angle r4 toward r5 by step r6 within the arc

// Interval countdown and fragments.
void f_0602824C(SH2Context& ctx); // r0 = 0 when slot r4's interval ran out, else -1
void f_0602826E(SH2Context& ctx); // fragment r5 spawned near record r4 in range r6, r7

// Object handlers of gun parts and their shots.
void f_0602835E(SH2Context& ctx); // muzzle part
void f_060284AC(SH2Context& ctx); // the muzzle part's shot
void f_0602862A(SH2Context& ctx); // launching part
void f_0602875C(SH2Context& ctx); // shootable part that drops off its parent
void f_06028906(SH2Context& ctx); // part that drops off and vanishes on contact

// Debris: the burst, point spawners and the debris handler.
void f_06028B10(SH2Context& ctx); // burst of list r5 around parent slot r4
void f_06028C48(SH2Context& ctx); // r5 debris at point r4, headings r6 spread by r7
void f_06028CCC(SH2Context& ctx); // one debris at point r4, random heading
void f_06028D08(SH2Context& ctx); // one debris at point r4, heading r5
void f_06028D54(SH2Context& ctx); // debris handler

// Effects: the growing explosion and the spark streak.
void f_060293BE(SH2Context& ctx); // growing explosion
void f_06028DFC(SH2Context& ctx); // spark streak out of its parent

// The turreted flyer.
void f_06029580(SH2Context& ctx);

// Explosion effects: kinds 0 to 5 and the variant that registers hit entries.
void f_06028F6C(SH2Context& ctx);
void f_060290B0(SH2Context& ctx);
void f_060291EC(SH2Context& ctx);
void f_06028FEC(SH2Context& ctx);
void f_06029130(SH2Context& ctx);
void f_0602926C(SH2Context& ctx);
void f_06029328(SH2Context& ctx);

// Routines of other subsystems not in the project yet, reached by address.
namespace enemy_entry {
constexpr u32 kVectorDirection = 0x06031E14; // r0 = byte angle of (r4, r5)
constexpr u32 kRandom = 0x06058176;          // r0 = next random_seed
constexpr u32 kAbsolute = 0x0605376C;        // r0 = |r4|
constexpr u32 kByteCopy = 0x0605349C;        // r0 bytes from r2 to r1
constexpr u32 kRemainder = 0x060532BC;       // r0 = r1 mod r0, unsigned
constexpr u32 kIntToDouble = 0x06053BF4;
constexpr u32 kUnsignedToDouble = 0x06053E5C;
constexpr u32 kDoubleMultiply = 0x06053CEC;
constexpr u32 kDoubleToInt = 0x06053B68;
constexpr u32 kAnimationStart = 0x060141CC;  // record r4, script r5
constexpr u32 kAnimationStep = 0x0601417A;   // record r4; r0 flags, or 0
constexpr u32 kFollowParent = 0x0602F42E;    // r0 = parent, or 0 when gone
constexpr u32 kHeadingVelocity = 0x060315C4; // record r4
constexpr u32 kMoveXY = 0x06014412;          // slot r4
constexpr u32 kOffScreen = 0x06014634;       // r0 not 0 outside
constexpr u32 kContactTest = 0x06024BDA;     // r0 = 0 on a contact
constexpr u32 kMoveXYZ = 0x06014380;         // slot r4: position += velocity
constexpr u32 kScrollStepAdd = 0x060277D4;   // record r4's velocity += scroll_step
constexpr u32 kHitEntryAdd = 0x06026680;     // slot r4, extent r5
constexpr u32 kPlaceOnParent = 0x06013B9E;   // slot r4; r0 = -1 when the parent is gone
constexpr u32 kDepthToZero = 0x0602772A;     // record r4's z toward 0 by r5
constexpr u32 kBrakeX = 0x06014FFA;          // record r4's x velocity toward 0
constexpr u32 kHitPoints = 0x060247B4;       // slot r4; r0 < 0 when destroyed
constexpr u32 kProgressWord = 0x06027BEC;    // r0 = r4 + (r5 - r4) * P / 256, words
constexpr u32 kProgressLong = 0x06027C14;    // the same on longs
constexpr u32 kPitchVelocity = 0x06031718;   // record r4: velocity from speed, pitch, heading
constexpr u32 kLinkEntry = 0x060136A4;       // slot r4 linked to entry id r5
constexpr u32 kPlaceOnEntry = 0x06013728;    // slot r4 placed on its linked entry
constexpr u32 kFollowOffset = 0x06013AA2;    // slot r4 at parent + offset; r0 not 0 when gone
constexpr u32 kOffsetStep = 0x060143F4;      // record r4's offset += velocity
constexpr u32 kReserveRecords = 0x0601562A;  // slot r4, count r5; r0 = first record or 0
constexpr u32 kReleaseRecords = 0x06015792;  // slot r4
constexpr u32 kScriptStart = 0x06030BDC;     // slot r4, movement script r5
constexpr u32 kScriptFrame = 0x06030D30;     // slot r4
constexpr u32 kLeaveTest = 0x0602E23A;       // slot r4; r0 not 0 out of view, not held
constexpr u32 kPartList = 0x0602EFC0;        // 12-byte part descriptors
constexpr u32 kHitHandling = 0x06024826;     // slot r4, parameters r5; r0 -1 when used up
constexpr u32 kScoreAward = 0x06026F26;      // slot r4, score r5
constexpr u32 kEntrySpawns = 0x0602EABA;     // record r4, list r5, first r6, count r7
constexpr u32 kAimDirection = 0x0602E6AC;    // record r4; r0 = direction to the player
constexpr u32 kLimitedStep = 0x0602E8B2;     // r4 toward r5 by at most r6
constexpr u32 kThrusters = 0x0602D5E4;
constexpr u32 kDriftingExplosion = 0x0602F9AC;
} // namespace enemy_entry

namespace enemies_a {
inline void via(SH2Context& ctx, const Timing& tm, u32 target, u32 ret) {
    mode_calls::via(ctx, tm, target, ret);
}
inline void via(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    polled_call(ctx, tm, fn, ret);
}
// The next random number; the generator is shared by every object.
inline u32 random_number(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_06058176, ret);
    return ctx.r[0];
}
inline u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    via(ctx, tm, f_0605376C, ret);
    return ctx.r[0];
}
// A byte angle of 256 steps as a direction word: the angle in the high byte.
inline u32 direction_word(SH2Context& ctx, const Timing& tm, u32 dx, u32 dy, u32 ret) {
    ctx.r[4] = dx;
    ctx.r[5] = dy;
    via(ctx, tm, f_06031E14, ret);
    return ctx.r[0] << 8;
}
// value x 65536 through the double run-time routines, whose operands travel
// on the stack: `convert` (signed or unsigned) turns r0 into a double, then a
// multiply by 65536.0 and the truncation back to an integer.
u32 units_to_long(SH2Context& ctx, const Timing& tm, SH2Fn convert, u32 value, u32 ret);

inline void animation_start(SH2Context& ctx, const Timing& tm, u32 record, u32 script, u32 ret) {
    ctx.r[4] = record;
    ctx.r[5] = script;
    via(ctx, tm, f_060141CC, ret);
}
inline u32 animation_step(SH2Context& ctx, const Timing& tm, u32 record, u32 ret) {
    ctx.r[4] = record;
    via(ctx, tm, f_0601417A, ret);
    return ctx.r[0];
}
inline void sound_effect(SH2Context& ctx, const Timing& tm, u32 number, u32 ret) {
    ctx.r[4] = number;
    polled_call(ctx, tm, f_06011B44, ret);
}
// A callee by address with r4 = arg; r0 its result.
inline u32 via_r4(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 arg, u32 ret) {
    ctx.r[4] = arg;
    via(ctx, tm, target, ret);
    return ctx.r[0];
}
// A value between two bounds by the game progress.
inline u32 by_progress(SH2Context& ctx, const Timing& tm, SH2Fn target, u32 lo, u32 hi, u32 ret) {
    ctx.r[4] = lo;
    ctx.r[5] = hi;
    via(ctx, tm, target, ret);
    return ctx.r[0];
}
inline void free_object(u32 self) {
    st8(self + object::kKind, 0);
}
inline void next_phase(u32 self) {
    st8(self + object::kPhase, ld8(self + object::kPhase) + 1);
}
// The first fields a part's set-up writes: its kind, draw mode, pattern
// table and colour (with the colour the hit flash restores).
inline void part_header(u32 self, u32 kind, u32 patterns, u32 colour) {
    st8(self + object::kKind, kind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, patterns);
    st16(self + slot::kColourRestore, colour);
    st16(self + slot::kColour, colour);
}
inline void project(SH2Context& ctx, const Timing& tm, u32 self, u32 ret) {
    ctx.r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0600BEF8, ret);
}
// The speed word by P >> 4 from the shots' table.
inline u32 shot_speed() {
    return ld16(kShotSpeedTable + 2 * (ld32(kGameProgress) >> 4));
}
// The turreted flyer's part rig; `frame` is the handler's stack frame.
void flyer_rig_set_up(SH2Context& ctx, const Timing& tm, u32 self);
void flyer_rig_step(SH2Context& ctx, const Timing& tm, u32 self, u32 frame);
void flyer_part_reset(u32 self);
void flyer_draw(SH2Context& ctx, const Timing& tm, u32 self);

inline void queue_tail(SH2Context& ctx, const Timing& tm, SH2Fn draw, u32 record) {
    ctx.r[4] = record;
    branch_poll(ctx, tm);
    jump(ctx, draw);
}
} // namespace enemies_a

} // namespace p_stv
