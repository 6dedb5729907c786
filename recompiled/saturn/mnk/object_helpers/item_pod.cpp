// The item pod: dropped by the item carrier, it falls until a player's shot
// hits it, then bursts into the drop list and plays its burst animation,
// slowing to a stop. A web lock of the fourth ship keeps it alive off screen.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_mnk {

// Runs the pod as a state machine on the slot's phase byte: 0 sets the fields up and starts
// falling in the same call, 1 falls, 2 plays the burst. A pod that stays then goes through one
// shared ending that adds its velocity to x and y, tests it against the screen and has its shadow
// record placed and queued. Removal comes when the burst script ends or the screen test fails.
Routine r_06018342{module, 0x06018342, f_06018342, 190};

namespace {
using namespace helper_slot;
using namespace item_slot;

constexpr u32 kFallColour = 176;
constexpr u32 kBurstColour = 1664;
constexpr u32 kPodMode = 128;
constexpr u32 kPodSize = 384;
constexpr u32 kFallSpeed = 16;
constexpr u32 kPodHitSize = 20;
constexpr u32 kLockOnCandidate = 0x20;
constexpr u32 kPlayerShotMask = 2;
constexpr u32 kHalfTurn = 0xFFFF8000;
constexpr u32 kBurstSlowDownFrames = 20;
constexpr u32 kBurstSound = 32;
constexpr u32 kGravity = 0x800;
constexpr u32 kDouble12High = 0x40280000;
constexpr u32 kDouble65536High = 0x40F00000;

void set_up(SH2Context& ctx, const Timing& tm, u32 pod) {
    u32* r = ctx.r;
    block(ctx, tm, 24);
    st8(pod + slot::kKind, kPodKind);
    st8(pod + kHitMask, kPlayerShotMask);
    st8(pod + kTargetFlags, kLockOnCandidate);
    st16(pod + kHitPoints, 1);
    st32(pod + kDrawing, kCommonPatternTable);
    st16(pod + kColour, kFallColour);
    st16(pod + kMode, kPodMode);
    st16(pod + helper_slot::kScale, kPodSize);
    // The speed must be stored before f_06016448 runs, since that call derives the velocity from
    // it.
    st16(pod + kSpeed, kFallSpeed);
    st16(pod + kHitSize, kPodHitSize);
    r[4] = pod;
    polled_call(ctx, tm, f_060178C0, 0x06018394);
    block(ctx, tm, 3);
    r[4] = pod + 16;
    r[5] = kPodFallScript;
    polled_call(ctx, tm, f_0601617C, 0x0601839C);
    block(ctx, tm, 3);
    r[4] = pod;
    r[5] = kHalfTurn;
    polled_call(ctx, tm, f_06016448, 0x060183A4);
    block(ctx, tm, 8);
    st32(pod + kVelocityZ, 0);
    st16(pod + kScreenX, 0);
    st16(pod + kScreenY, 0);
    st8(pod + slot::kPhase, 1);
}

void burst(SH2Context& ctx, const Timing& tm, u32 pod) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = pod;
    polled_call(ctx, tm, f_06017A22, 0x060183D0);
    block(ctx, tm, 8);
    st32(pod + kDrawing, kLargeExplosionPatterns);
    st16(pod + kColour, kBurstColour);
    r[4] = pod;
    // This prepares decay steps for x and y over 20 frames. Phase 2 applies them through
    // f_0601708E, so they must exist before the phase becomes 2.
    r[5] = kBurstSlowDownFrames;
    polled_call(ctx, tm, f_06016EAE, 0x060183E4);
    block(ctx, tm, 3);
    r[4] = pod + 16;
    r[5] = kLargeExplosionScript;
    polled_call(ctx, tm, f_0601617C, 0x060183EC);
    block(ctx, tm, 4);
    positional_sound(ctx, tm, kBurstSound, ld32(pod + kX), ld32(pod + kZ), 0x060183FA);
    block(ctx, tm, 2);
    st8(pod + slot::kPhase, 2);
}

// 12.0 in 16.16, formed through the run-time library's doubles on every call.
u32 fall_limit(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    // Nothing here raises r15 again: the handler's later pops rely on the two library calls having
    // removed this area and the five longs pushed below it.
    r[15] -= 8;
    const u32 area = r[15];
    push(ctx, 0);
    push(ctx, kDouble12High);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, area);
    polled_call(ctx, tm, f_0605729C, 0x06018432);
    polled_call(ctx, tm, f_06057118, 0x06018436);
    return r[0];
}

void falling(SH2Context& ctx, const Timing& tm, u32 pod) {
    u32* r = ctx.r;
    block(ctx, tm, 2);
    r[4] = pod;
    polled_call(ctx, tm, f_060279BC, 0x060183C2);
    block(ctx, tm, 3);
    // A hit sets phase 2 but does not leave: gravity and one script step still follow in this
    // call, the step now on the explosion script. The phase 2 branch first runs on the next call.
    if (r[0] != 0) burst(ctx, tm, pod);
    const u32 limit = fall_limit(ctx, tm);
    block(ctx, tm, 8);
    const u32 vy = ld32(pod + kVelocityY) + kGravity;
    // Each call adds 0x800, or 1/32 in 16.16, up to 12.0, which is 0xC0000: 0xBFC00 would become
    // 0xC0400 and is stored as 0xC0000. The signed comparison keeps a negative velocity from
    // counting as above the limit.
    st32(pod + kVelocityY, i32(vy) >= i32(limit) ? limit : vy);
    r[4] = pod + 16;
    polled_call(ctx, tm, f_0601612A, 0x06018456);
}
} // namespace

void f_06018342(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06018342);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 pod = r[14];
    // Undoes the handler's frame itself, so a caller must return at once. The slot's run is given
    // back before kind 0 marks the slot free.
    auto remove = [&] {
        block(ctx, tm, 2);
        r[4] = pod;
        polled_call(ctx, tm, f_0601788A, 0x060184C6);
        block(ctx, tm, 6);
        st8(pod + slot::kKind, 0);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    const u32 phase = ld8(pod + slot::kPhase);
    if (phase == 0) {
        set_up(ctx, tm, pod);
        falling(ctx, tm, pod);
    } else if (phase == 1) {
        falling(ctx, tm, pod);
    } else if (phase == 2) {
        block(ctx, tm, 2);
        r[4] = pod + 16;
        polled_call(ctx, tm, f_0601612A, 0x06018472);
        block(ctx, tm, 2);
        // A negative result means that the burst script has ended; the pod goes before it is moved
        // again.
        if (i32(r[0]) < 0) return remove();
        r[4] = pod + 16;
        polled_call(ctx, tm, f_0601708E, 0x0601847E);
    }
    block(ctx, tm, 2);
    r[4] = pod;
    polled_call(ctx, tm, f_060163C2, 0x06018486);
    block(ctx, tm, 2);
    r[4] = pod;
    polled_call(ctx, tm, f_06016666, 0x0601848E);
    block(ctx, tm, 2);
    if (r[0] != 0) return remove();
    r[4] = pod + 16;
    polled_call(ctx, tm, f_0600E6E6, 0x0601849A);
    block(ctx, tm, 6);
    // The frame is undone first, so f_060178F8 returns straight to the handler's caller.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    r[4] = pod;
    jump(ctx, f_060178F8);
}

} // namespace p_mnk
