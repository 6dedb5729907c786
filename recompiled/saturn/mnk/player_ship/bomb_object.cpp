// The bomb object of a plain launch: a short flight that bursts on its fuse,
// on contact or near the play area's top, then an explosion that rides on
// what it touched, grows and shrinks by its schedule and throws random rays.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/beams.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Runs one bomb object for one frame, choosing the work by its phase byte: 0 prepares the slot, 1
// flies the bomb, 2 and 3 run the explosion. The fuse, the schedule index and the ray state live
// in the object's own fields between frames, and burst turns the flying bomb into its explosion by
// overwriting such fields in place. The bomb ends when the schedule reads 0, which clears its
// owners' bits in the ship word and zeroes the slot's kind.
Routine r_0601A6F2{module, 0x0601A6F2, f_0601A6F2, 540};

namespace {
constexpr u32 kFlightCube = 0x000A0000;
constexpr u32 kBurstSound = 0x8019;
constexpr u32 kRayScale = 0x180;
constexpr u32 kDouble65536High = 0x40F00000;
constexpr u32 kDouble10High = 0x40240000;
constexpr u32 kTopMargin = 0x00400000;

// Where the sound comes from, seen from the camera: 0-127, 64 ahead.
u32 pan(SH2Context& ctx, const Timing& tm, u32 at, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = ld32(at + obj::kZ) - ld32(kCameraZ);
    polled_call(ctx, tm, f_06056D1C, ret);
    block(ctx, tm, 6);
    r[5] = 0 - r[0];
    r[4] = ld32(at + obj::kX) - ld32(kCameraX);
    polled_call(ctx, tm, f_060355B8, ret + 12);
    // Adding 64 puts an angle of 0 in the middle and the mask wraps the rest: -64 gives 0, 63
    // gives 127 and 64 wraps to 0.
    return (r[0] + 64) & 127;
}

// Fills the bomb's fields and sets phase 1 last, so flight starts on the next call. The hit flag
// and the parent kind are cleared because flight bursts on a set flag and burst picks phase 2 on a
// nonzero parent kind; values left in a reused slot would trigger both.
void set_up(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 30);
    st8(at + slot::kKind, kBombKind);
    st16(at + obj::kDrawFlags, 0x0080);
    st32(at + obj::kDrawing, kCommonPatternTable);
    st16(at + obj::kColour, 0x00A0);
    st8(at + obj::kTargetMask, 0x3E);
    st8(at + obj::kCredit, ld8(at + obj::kCredit) | 0x54);
    st8(at + obj::kParentKind, 0);
    st8(at + obj::kHitFlag, 0);
    st16(at + obj::kScale2, kRayScale);
    r[4] = at + obj::kRecord;
    r[5] = kBombScript;
    polled_call(ctx, tm, f_0601617C, 0x0601A75C);
    block(ctx, tm, 14);
    st16(at + obj::kWeight, 4);
    st8(at + obj::kSizeByte, 4);
    st8(at + obj::kDamage, 3);
    st16(at + obj::kSpeed, 0x1000);
    r[4] = at;
    r[5] = 0;
    polled_call(ctx, tm, f_06016448, 0x0601A77C);
    block(ctx, tm, 12);
    // The fuse: flight subtracts before it tests for a negative value, so 20 gives twenty frames,
    // the last leaving 0, and a burst on the twenty-first.
    st16(at + obj::kWord7A, 20);
    st16(at + obj::kWord7E, 15);
    st16(at + obj::kDepthBias, 10);
    st8(at + slot::kPhase, 1);
}

// Sound, drawing, script and character are switched first, then f_0601A430 throws the shards from
// the bomb's current position and credit bits. The schedule index must go back to 0 because
// explosion_step reads the table with it. Phase 2 is for a recorded parent kind, phase 3 for none.
void burst(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    const u32 parameter = pan(ctx, tm, at, 0x0601A7F0);
    block(ctx, tm, 3);
    r[4] = kBurstSound;
    r[5] = parameter;
    polled_call(ctx, tm, f_060505D4, 0x0601A808);
    block(ctx, tm, 12);
    const u32 owner = lds16(at + obj::kWord70);
    st32(at + obj::kDrawing, ld32(kExplosionDrawing + 4 * owner));
    r[4] = at + obj::kRecord;
    r[5] = ld32(kExplosionScripts + 4 * owner);
    polled_call(ctx, tm, f_0601617C, 0x0601A82A);
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x0601A830);
    block(ctx, tm, 8);
    r[4] = at;
    r[5] = 2;
    r[6] = lds16(kExplosionCharacter + 2 * lds16(at + obj::kWord70));
    polled_call(ctx, tm, f_0601755E, 0x0601A846);
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_0601A430, 0x0601A84C);
    block(ctx, tm, 16);
    st32(at + obj::kWord88, kRayWidthLists);
    st16(at + obj::kWord7C, 0);
    st8(at + obj::kDamage, 10);
    st8(at + obj::kTargetMask, 0x3F);
    st8(at + slot::kPhase, ld8(at + obj::kParentKind) != 0 ? 2 : 3);
}

// A flight frame: fall, step, move, and burst when the fuse, a touch or the
// top of the play area says so; then the hit entry and the draw.
void flight(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    st32(at + obj::kVy, ld32(at + obj::kVy) + 0x4000);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601612A, 0x0601A7A8);
    block(ctx, tm, 2);
    r[4] = at;
    polled_call(ctx, tm, f_060163C2, 0x0601A7AE);
    block(ctx, tm, 16);
    const i32 fuse = i32(exts16(lds16(at + obj::kWord7A) - 1));
    st16(at + obj::kWord7A, u32(fuse));
    if (fuse < 0 || ld8(at + obj::kHitFlag) != 0 ||
        i32(ld32(at + obj::kY)) < i32(ld32(kPlayYMin) + kTopMargin))
        burst(ctx, tm, at);
    block(ctx, tm, 4);
    r[4] = at;
    r[5] = kFlightCube;
    polled_call(ctx, tm, f_060299A0, 0x0601A87E);
    // 10.0 in 16.16, formed through the run time's doubles on the stack.
    block(ctx, tm, 14);
    // Each double is pushed low word first, so its high word lies at the lower address. Eight
    // bytes of result space and five pushed words make 28 bytes, and the two calls have to take
    // them all off again, since the pop below must find the saved pr. 65536.0 times 10.0 is
    // 655360, or 0x000A0000.
    ctx.r[15] -= 8;
    const u32 product = ctx.r[15];
    push(ctx, 0);
    push(ctx, kDouble10High);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, product);
    polled_call(ctx, tm, f_0605729C, 0x0601A89E);
    polled_call(ctx, tm, f_06057118, 0x0601A8A2);
    block(ctx, tm, 6);
    r[5] = ld32(at + obj::kZ) + r[0];
    r[4] = at + obj::kRecord;
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_0600E454);
}

// Rays: a delay while the explosion is large, then runs of width words.
void rays(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    // The size tested is the last frame's schedule word, or the 0x180 from set_up on the first
    // explosion frame, because explosion_step stores the new one after this. With 15 in the delay
    // and sizes above 256, the fifteenth frame picks a ray and the sixteenth starts drawing it.
    const u32 delay = ld16(at + obj::kWord7E);
    if (delay != 0 && i32(lds16(at + obj::kScale2)) > 256) {
        block(ctx, tm, 5);
        st16(at + obj::kWord7E, delay - 1);
        if (((delay - 1) & 0xFFFF) != 0) return;
        polled_call(ctx, tm, f_0605B91E, 0x0601A91A);
        block(ctx, tm, 30);
        // One random word supplies the whole ray, some bits serving twice. With R = 0x12345678 the
        // list is 0, the heading step 0x278 - 512 = 120, the pitch step 0x28A - 512 = 138, the
        // starting heading 0x1200 and the starting pitch 0x1400 - 0x1000 = 0x400.
        const u32 R = r[0];
        st32(at + obj::kWord88, kRayWidthLists + 16 * (R & 3));
        st16(at + obj::kWord72, (R & 0x3FF) - 512);
        st16(at + obj::kWord74, ((i32(R) >> 11) & 0x3FF) - 512);
        st16(at + obj::kAccumulator, (R >> 16) & 0xFF00);
        st16(at + obj::kPitch, ((R >> 8) & 0x1F00) - 0x1000);
        return;
    }
    block(ctx, tm, 4);
    const u32 list = ld32(at + obj::kWord88);
    const u32 w = ld16(list);
    // A 0 word ends the list. The pointer stays on it, so a new delay of 0 leads back here on the
    // next frame for another draw.
    if (w == 0) {
        polled_call(ctx, tm, f_0605B91E, 0x0601A99A);
        block(ctx, tm, 3);
        st16(at + obj::kWord7E, r[0] & 3);
        return;
    }
    block(ctx, tm, 40);
    for (u32 off : {2u, 8u, 14u, 20u})
        st16(kRaySegments + off, w);
    st32(at + obj::kWord88, list + 2);
    st16(at + obj::kScale, kRayScale);
    st16(at + obj::kScale2, kRayScale);
    st16(at + obj::kAccumulator, ld16(at + obj::kAccumulator) + ld16(at + obj::kWord72));
    st16(at + obj::kPitch, ld16(at + obj::kPitch) + ld16(at + obj::kWord74));
    // The running heading is kept in kAccumulator because explosion_step zeroes kHeading on each
    // frame.
    st16(at + obj::kHeading, ld16(at + obj::kAccumulator));
    r[4] = at + obj::kRecord;
    r[5] = at + obj::kPosition;
    r[6] = kRaySegments;
    polled_call(ctx, tm, f_06010D24, 0x0601A9F6);
}

// The schedule's step, the end of the bomb at its 0 word, and the draw.
void explosion_step(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    const u32 k = lds16(at + obj::kWord7C);
    st16(at + obj::kWord7C, k + 1);
    // The word is both the explosion's size and, shifted up by 14, its hit cube: 0x180 gives
    // 0x00600000. The closing 0 is passed on too, before the test that ends the bomb.
    st16(at + obj::kScale2, ld16(kBombSchedule + 2 * k));
    r[4] = at;
    r[5] = lds16(at + obj::kScale2) << 14;
    polled_call(ctx, tm, f_060299A0, 0x0601AA2A);
    block(ctx, tm, 8);
    st16(at + obj::kHeading, 0);
    if (ld16(at + obj::kScale2) == 0) {
        block(ctx, tm, 16);
        const u32 owners = ld8(at + obj::kCredit) & 3;
        if (owners == 0) {
            and16(kShipWord, 0x3FFF);
        } else {
            if (owners & 1) and16(kShipWord, 0xBFFF);
            if (owners & 2) and16(kShipWord, 0x7FFF);
        }
        st8(at + slot::kKind, 0);
        return;
    }
    r[4] = at;
    polled_call(ctx, tm, f_06017684, 0x0601AA6E);
    // The plain append, carried here in place of its tail jump.
    block(ctx, tm, 9);
    const u32 rec = at + obj::kRecord;
    if (ld16(kDisplayListCount) >= kDisplayListEntries) return;
    block(ctx, tm, 6);
    if (ld16(rec + record::kPattern) == 0) return;
    block(ctx, tm, 20);
    st8(rec + record::kDrawState, 2);
    queue_record(rec);
}

} // namespace

void f_0601A6F2(SH2Context& ctx) {
    enter(ctx, r_0601A6F2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 at = ctx.r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    switch (ld8(at + slot::kPhase)) {
    case 0:
        set_up(ctx, tm, at);
        break;
    case 1:
        // flight pops pr itself and leaves by a jump, so this case has to skip the pop and rts at
        // the end.
        return flight(ctx, tm, at);
    case 2:
        block(ctx, tm, 2);
        ctx.r[4] = at;
        polled_call(ctx, tm, f_06015A52, 0x0601A8DA);
        block(ctx, tm, 3);
        if (ctx.r[0] == 0xFFFFFFFF) st8(at + slot::kPhase, 3);
        [[fallthrough]];
    case 3:
        block(ctx, tm, 2);
        ctx.r[4] = at + obj::kRecord;
        polled_call(ctx, tm, f_0601612A, 0x0601A8EE);
        rays(ctx, tm, at);
        explosion_step(ctx, tm, at);
        break;
    default:
        explosion_step(ctx, tm, at);
        break;
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
