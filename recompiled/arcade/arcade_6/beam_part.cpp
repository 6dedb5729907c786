// The stage 6 beam part on its parent: a charging sprite with its sound until
// the large enemy's attack state reaches 3, then a beam along its heading,
// grown from one scale table, held and hit-tested while the state stays 3,
// shrunk from a second table once it changes, and the slot freed. While the
// beam is out a debris piece leaves its origin every eighth frame. The
// parent gone ends it at once, sound stopped.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060E1ADC{module, 0x060E1ADC, f_060E1ADC, 270};

namespace {
namespace f = beam_part;
constexpr u32 kKindBeamPart = 120, kChargeSound = 0x8026, kBeamSound = 0x802C;
constexpr u32 kSpeed = 0x1800, kScale = 384, kHitMaskBits = 0x41, kStrength = 40;
constexpr u32 kPoints = 32, kHitMargin = 0x000A0000, kDebrisSpread = 0x3000;
constexpr u32 kFireState = 3, kFrameBytes = 12;
constexpr u32 kSoundStop = 0x0604C4F8;

// Call sites, in the routine's order.
namespace at {
constexpr u32 kParent = 0x1C, kLostStop = 0x2A, kSetUp = 0x7A, kChargeRequest = 0x8E, kRandom = 0x98;
constexpr u32 kScript = 0xA4, kStep = 0xB0, kQueue = 0xB8, kChargeStop = 0xCC, kBeamRequest = 0xD6;
constexpr u32 kHoldStop = 0x128, kVelocity = 0x162, kHitTest = 0x176, kDebris = 0x1A0, kBeam = 0x1D4;
} // namespace at

void stop_sound(const ObjectCalls& c, u32 s, u32 where) {
    c.call(p_stv::f_0604C4F8, where, lds16(s + f::kSound));
}

void hit_step(const ObjectCalls& c, u32 s) {
    c.call(p_stv::f_060315C4, at::kVelocity, s + f::kRecord);
    c.call5(p_stv::f_06024EA4, at::kHitTest, s, s + f::kX, s + f::kStepX, kPoints, kHitMargin);
}

void beam_step(const ObjectCalls& c, u32 s, u32 point) {
    const u32 counter = ld16(s + f::kDebrisCounter);
    st16(s + f::kDebrisCounter, counter + 1);
    if ((counter & 7) == 0)
        c.call5(p_stv::f_06028C48, at::kDebris, s + f::kX, 1, lds16(s + f::kHeading), kDebrisSpread, kScale);
    st16(s + f::kColour, kScale);
    copy_longs(point, s + f::kX, 12);
    const u32 pattern = ld16(s + f::kPattern);
    st16(s + f::kPattern, pattern + 1);
    c.call(p_stv::f_06010854, at::kBeam, s + f::kRecord, point, ld32(kBeamFrameLists + 4 * (pattern & 3)));
}

// The next scale pair of the table at +160 into the length and width words;
// false at the table's end.
bool next_scale(u32 s) {
    const u32 p = ld32(s + f::kScalePointer);
    const u32 length = lds16(p);
    if (length == 0) return false;
    st16(s + f::kLength, length);
    st16(s + f::kWidth, ld16(p + 2));
    st32(s + f::kScalePointer, p + 4);
    return true;
}
} // namespace

void f_060E1ADC(SH2Context& ctx) {
    enter(ctx, r_060E1ADC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E1ADC.address};
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 point = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[10] = kSoundStop;
    ctx.r[12] = 0;
    const auto leave = [&] {
        ctx.r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        rts(ctx);
    };
    if (c.call(p_stv::f_06013AA2, at::kParent, s) == u32(-1)) {
        stop_sound(c, s, at::kLostStop);
        st8(s + f::kKind, 0);
        return leave();
    }
    ctx.r[11] = kScale;
    ctx.r[13] = kFireState;
    const auto beam = [&] {
        beam_step(c, s, point);
        leave();
    };
    const auto hit_and_beam = [&] {
        hit_step(c, s);
        beam();
    };
    switch (ld8(s + f::kPhase)) {
    case 0:
        st8(s + f::kKind, kKindBeamPart);
        c.prepare_record(s + f::kRecord, at::kSetUp);
        st8(s + f::kHitMask, kHitMaskBits);
        st8(s + f::kHitCredit, 0);
        st16(s + f::kSpeed, kSpeed);
        st8(s + f::kHitEntry, kStrength);
        st16(s + f::kHitPoints, kStrength);
        st16(s + f::kSound, c.call(p_stv::f_0604C3DC, at::kChargeRequest, kChargeSound));
        st16(s + f::kDebrisCounter, c.random(at::kRandom));
        c.call(p_stv::f_060141CC, at::kScript, s + f::kRecord, kBeamChargeScript);
        st8(s + f::kPhase, ld8(s + f::kPhase) + 1);
        [[fallthrough]];
    case 1:
        c.call(p_stv::f_0601417A, at::kStep, s + f::kRecord);
        c.call(p_stv::f_0600EE28, at::kQueue, s + f::kRecord);
        if (i32(ld32(kBatteryPhase)) < i32(kFireState)) return leave();
        stop_sound(c, s, at::kChargeStop);
        st16(s + f::kSound, c.call(p_stv::f_0604C3DC, at::kBeamRequest, kBeamSound));
        st16(s + f::kLength, kScale);
        st16(s + f::kWidth, kScale);
        st32(s + f::kScalePointer, kBeamGrowScales);
        st8(s + f::kPhase, 2);
        return leave();
    case 2:
        if (next_scale(s)) return beam();
        st8(s + f::kPhase, 3);
        [[fallthrough]];
    case 3:
        if (ld32(kBatteryPhase) != kFireState) {
            st32(s + f::kScalePointer, kBeamShrinkScales);
            stop_sound(c, s, at::kHoldStop);
            st8(s + f::kPhase, 4);
        }
        return hit_and_beam();
    case 4:
        if (next_scale(s)) return beam();
        st8(s + f::kKind, 0);
        return leave();
    default:
        return hit_and_beam();
    }
}

} // namespace p_arcade_6
