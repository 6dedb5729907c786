// The turret mounted on a stage 3 parent: it rides on the parent, takes the
// parent's flash colour, fires aimed volleys on its countdown while the
// parent lets it, and bursts into the main program's explosion effect when
// it is destroyed or loses its parent in view.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs a turret that follows a parent object and fires at intervals. The entry copies two spawn
// lists onto the stack and branches on the phase: the first call sets the slot up, later ones run
// a frame. A frame first follows the parent, then tests for hits, and only then fires and draws,
// so a turret that has lost its parent or been destroyed does neither. Its exits go through leave,
// except the normal frame, which unwinds the stack itself and jumps to a last routine.
Routine r_060E7E94{module, 0x060E7E94, f_060E7E94, 268};

namespace {
using namespace o_slot;

constexpr u32 kMountedKind = 0xEB;
constexpr u32 kMountedColour = 0x0300;
constexpr u32 kSpawnLists = 0x060EDA1C; // two lists in 132 bytes
constexpr u32 kListBytes = 0x84;
// This is 84 in decimal, not the 0x84 above it: the second list takes the last 48 of the 132
// copied bytes.
constexpr u32 kSecondList = 84;
constexpr u32 kHitBlock = 0x060EF6E0;
constexpr u32 kIntervalTable = 0x060EF780; // bytes by progress >> 5
constexpr u32 kDrawData = 0x060EFE58;
constexpr u32 kKillScore = 10000;
constexpr u32 kBurstPattern = 3;
constexpr u32 kPartSlots = 64;
constexpr u32 kFollowFlag = 116;
constexpr u32 kSelector = 118;
constexpr u32 kInterval = 151;
constexpr u32 kParentWord = 112;
// Either bit in the parent's word stops the turret from firing. In linked_parts_carrier.cpp the
// word at the same offset 112 uses 0x4000 for departing and has 0x0800 cleared at the end of its
// approach.
constexpr u32 kHoldBits = 0x4800;

namespace at {
constexpr u32 kCopy = 0x14;
constexpr u32 kProject = 0x86;
constexpr u32 kRandom = 0xBA;
constexpr u32 kSetUpFollow = 0xC8;
constexpr u32 kFollow = 0xDC;
constexpr u32 kLeaveTest = 0xEA;
constexpr u32 kLostBurst = 0xFC;
constexpr u32 kLostBecome = 0x108;
constexpr u32 kHit = 0x116;
constexpr u32 kBurst = 0x126;
constexpr u32 kScore = 0x130;
constexpr u32 kBecome = 0x13C;
constexpr u32 kAim = 0x174;
constexpr u32 kFire = 0x18C;
constexpr u32 kColour = 0x1A6;
constexpr u32 kDraw = 0x1B6;
} // namespace at

// Must mirror the entry: the same list bytes, then the return address, then the same register
// argument. Anything volley pushes has to be gone by now.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1D4, 0x1E0, 7);
    ctx.r[15] += kListBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x2A, 0x88, 48);
    st8(s + kKind, kMountedKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 12);
    st32(s + kPatternTable, kDrawData);
    st16(s + kSavedColour, kMountedColour);
    st16(s + kColour, kMountedColour);
    st16(s + kPattern, 6);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitClass, 0x45);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    const u32 w = lds16(kEnergyTable + 2 * (ld32(p_mnk::kGameProgress) >> 4));
    // Durability is the table value less an eighth of it, so 80 becomes 80 - 10 = 70.
    st16(s + kDurability, w - u32(i32(w) >> 3));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x8A, 0xBC, 24);
    st16(s + kCount, 1);
    st16(s + kFollowFlag, 0);
    // Picks the spawn list once for good, by which side of the parent the turret sits on: a
    // negative Y offset takes the second list.
    st16(s + kSelector, i32(ld32(s + kOffsetY)) < 0 ? 1 : 0);
    st8(s + kInterval, ld8(kIntervalTable + (ld32(p_mnk::kGameProgress) >> 5)));
    const u32 r = c.random(at::kRandom);
    c.run(0xBE, 0xCA, 5);
    // A random first wait of 0 to 31 frames keeps turrets that start together from having to fire
    // together.
    st8(s + kCountdown, r & 31);
    c.call(p_mnk::f_06015A52, at::kSetUpFollow, s);
    c.run(0xCC, 0xD2, 4);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// Enemy-shot pattern 3 from the turret, then the slot becomes the effect.
void burst(const OverlayCode& c, u32 s, u32 burst_jsr, bool scored, u32 become_jsr) {
    c.call(p_mnk::f_060464A8, burst_jsr, s + kRecord, kBurstPattern);
    c.run(burst_jsr + 4, burst_jsr + 8, 3);
    // A turret destroyed by hits scores, while one that merely lost its parent does not. The score
    // comes before the hand-over, while the slot is still a turret.
    if (scored) {
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(at::kScore + 4, at::kScore + 8, 3);
    }
    c.call(p_mnk::f_06007EC8, become_jsr, kExplosionHandler, s);
    leave(c);
}

void volley(const OverlayCode& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x146, 0x152, 6);
    // The parent pointer is safe to follow only because frame_step calls volley after the follow
    // call has succeeded. While held, the countdown is not touched, so it resumes where it
    // stopped.
    if ((ld16(ld32(s + kParent) + kParentWord) & kHoldBits) != 0) return;
    c.run(0x154, 0x15E, 6);
    // Likewise pauses the countdown while the turret is 2.0 or more away from depth 0 in either
    // direction.
    if (i32(magnitude(ld32(s + kZ))) >= 0x20000) return;
    c.run(0x160, 0x166, 4);
    const u32 countdown = ld8(s + kCountdown);
    // A countdown of 1 falls to 0 and fires in the same frame, and one that is already 0 fires at
    // once. An interval of 40 therefore means a volley every 40 unpaused frames.
    if (countdown != 0) {
        c.run(0x168, 0x16C, 3);
        st8(s + kCountdown, countdown - 1);
        if (u8(countdown - 1) != 0) return;
    }
    c.run(0x16E, 0x176, 4);
    // This is the stacked last argument of f_060324A4, pushed before the aiming call and left in
    // place across it. The list address is taken from the frame saved at entry, so the push does
    // not shift it.
    push(ctx, kPartSlots);
    const u32 aim = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    c.run(0x178, 0x18E, 10);
    const u32 list = frame + (ld16(s + kSelector) != 0 ? kSecondList : 0);
    c.call(p_mnk::f_060324A4, at::kFire, s, list, aim, kShotSlots);
    c.run(0x190, 0x19A, 5);
    // Drops that argument again; otherwise the later unwinding would start 4 bytes too low.
    ctx.r[15] += 4;
    st8(s + kCountdown, ld8(s + kInterval));
}

void frame_step(const OverlayCode& c, u32 s, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0xD4, 0xDE, 4);
    if (c.call(p_mnk::f_06015A52, at::kFollow, s) == 0xFFFFFFFF) {
        c.run(0xE0, 0xEC, 4);
        // With the parent gone, the leave test decides how the turret ends: out of view its slot
        // is freed quietly, in view it bursts.
        if (c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) == 0xFFFFFFFF) {
            c.run(0xEE, 0xF2, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
        c.run(0xF4, 0xFE, 4);
        return burst(c, s, at::kLostBurst, false, at::kLostBecome);
    }
    c.run(0x10C, 0x118, 4);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock) == 0xFFFFFFFF) {
        c.run(0x11A, 0x128, 5);
        return burst(c, s, at::kBurst, true, at::kBecome);
    }
    volley(c, s, frame);
    c.run(0x19C, 0x1A8, 5);
    c.call(p_mnk::f_06044DD4, at::kColour, s, s + kFollowFlag);
    c.run(0x1AA, 0x1B8, 7);
    c.call(p_mnk::f_0600E454, at::kDraw, s + kRecord, ld32(s + kZ) + 0xFFFE0000);
    c.run(0x1BA, 0x1D2, 10);
    // Unwinds here instead of calling leave, because the routine ends in a jump: f_0602AA2A takes
    // the record in register 4 and returns straight to this routine's caller.
    ctx.r[15] += kListBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0602AA2A);
}
} // namespace

void f_060E7E94(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7E94);
    c.run(0x00, 0x12, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    ctx.r[15] -= kListBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    // The copy routine is given its byte count, destination and source in registers 0 to 2 rather
    // than as call arguments.
    ctx.r[0] = kListBytes;
    ctx.r[1] = frame;
    ctx.r[2] = kSpawnLists;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x18, 0x28, 8);
    switch (ld8(s + kPhase)) {
    case 0:
        return start(c, s);
    case 1:
        return frame_step(c, s, frame);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
