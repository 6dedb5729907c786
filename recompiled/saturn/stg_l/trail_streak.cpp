// The trail streak a pair spawner part launches: it climbs away and dives
// toward the point it was aimed at, seen only as a strip of stretched
// segments laid along its own recent path, of which the head and the first
// joint meet the player's shots. It ends once both its head and the strip's
// far end are off-screen, telling its launcher once.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E7870{module, 0x060E7870, f_060E7870, 458};

namespace {
constexpr u32 kScreenX = 28; // signed halfwords: the head's projected place
constexpr u32 kScreenY = 30;
constexpr u32 kTargetX = 76;
constexpr u32 kTargetY = 80;
constexpr u32 kPitch = 92;
constexpr u32 kNotified = 114;    // halfword: the launcher has been told
constexpr u32 kCruiseSpeed = 116; // signed halfword
constexpr u32 kRing = 122;        // halfword: the trail ring taken
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlash = 0x9A;
constexpr u32 kBonus = 0x9C;
constexpr u32 kLauncherLiving = 122; // the launcher's count of live streaks

constexpr u32 kSpeedTable = 0x060F21F0; // signed words by progress >> 4
constexpr u32 kLagTable = 0x060F2210;   // five longs: positions back
constexpr u32 kWidthTable = 0x060F2224; // five longs: half-widths, 16.16
constexpr u32 kSegments = 5;
constexpr u32 kHitTestedSegments = 2;
constexpr u32 kSegmentFlags = 0x00C0;
constexpr u32 kFirstSegmentColour = 0x023F;
constexpr u32 kLaunchSpeed = 0x0400;
constexpr u32 kClimbSpeed = 0x0100;
constexpr u32 kLaunchPitch = 0x4000;
constexpr u32 kLaunchSound = 47;
constexpr u32 kHitMaskValue = 0x41;

constexpr u32 kPhaseEnd = 4;
constexpr u32 kNoRing = 0xFFFFFFFF;

// The 28-byte frame: the write index, the previous segment's entry and the
// head's place kept while the strip is drawn.
constexpr u32 kFrame = 28;
constexpr u32 kFrameWrite = 4;
constexpr u32 kFramePrevious = 12;
constexpr u32 kFrameHead = 16;

u32 ring_entry(u32 ring, i32 index) {
    return p_mnk::kPositionRings + p_mnk::kRingSize * ring + p_mnk::kRingRecordSize * u32(index);
}

// The launcher's count falls once per streak, while the launcher lives.
void release(const OverlayCode& c, u32 slot) {
    c.run(0x3A0, 0x3A6, 4);
    if (ld16(slot + kNotified) != 0) return;
    const u32 launcher = c.call(p_mnk::f_060328FC, 0x3A6, slot);
    c.run(0x3AA, 0x3BA, 9);
    if (launcher == 0) return;
    st16(slot + kNotified, ld16(slot + kNotified) + 1);
    st16(launcher + kLauncherLiving, ld16(launcher + kLauncherLiving) - 1);
}

// The pitch toward the target point: the climb angle of the object's depth
// over a quarter of its level distance to the point, taken at calls from
// offset base on.
u32 target_pitch(const OverlayCode& c, u32 slot, u32 base) {
    c.run(base, base + 0x10, 9);
    const u32 dx = u32(i32(ld32(slot + kTargetX) - ld32(slot + l_slot::kX)) >> 2);
    const u32 dy = u32(i32(ld32(slot + kTargetY) - ld32(slot + l_slot::kY)) >> 2);
    const u32 xx = c.call(p_mnk::f_0605B2CC, base + 0x10, dx, dx);
    c.run(base + 0x14, base + 0x1A, 4);
    const u32 yy = c.call(p_mnk::f_0605B2CC, base + 0x1A, dy, dy);
    c.run(base + 0x1E, base + 0x22, 3);
    const u32 reach = c.call(p_mnk::f_0605A558, base + 0x22, xx + yy);
    c.run(base + 0x26, base + 0x36, 9);
    const u32 depth = u32(i32(0u - ld32(slot + l_slot::kZ)) >> 2);
    return c.call(p_mnk::f_060355B8, base + 0x36, depth, 0u - reach) << 8;
}

bool inside(const OverlayCode& c, u32 x_address, u32 jsr) {
    const u32 half_width = ld32(p_mnk::kScreenWidth) >> 1;
    const u32 half_height = ld32(p_mnk::kScreenHeight) >> 1;
    c.run(jsr - 8, jsr, 5);
    if (c.call(p_mnk::f_06056D1C, jsr, lds16(x_address)) > half_width) return false;
    c.run(jsr + 4, jsr + 10, 4);
    return c.call(p_mnk::f_06056D1C, jsr + 10, lds16(x_address + 2)) <= half_height;
}

// Lays the strip along the ring's recorded places; returns the far end's
// screen words, or 0 when no segment was drawn or one was refused.
u32 draw_strip(const OverlayCode& c, u32 slot, u32 frame) {
    SH2Context& ctx = c.ctx;
    c.run(0x192, 0x1B4, 18);
    const u32 ring = ld16(slot + kRing);
    const u32 count_word = p_mnk::kRingCounts + 2 * ring;
    const i32 write = i32(lds16(p_mnk::kRingWritePlaces + 2 * ring));
    st32(frame + kFrameWrite, u32(write));
    i32 previous = write;
    u32 last = 0;
    for (u32 i = 0; i < kSegments; i++) {
        if (i > 0) branch_poll(ctx, c.tm);
        c.run(0x1B6, 0x1E4, 24);
        st32(frame + kFramePrevious, u32(previous));
        const i32 lag = i32(ld32(kLagTable + 4 * i));
        const i32 count = i32(lds16(count_word));
        i32 entry = lag > count ? write - count : write - lag;
        if (entry < 0) entry += 32;
        const u32 record = c.call(p_mnk::f_0600DF14, 0x1E4);
        c.run(0x1E8, 0x1EE, 4);
        if (record != 0) {
            c.run(0x1F0, 0x206, 12);
            st16(record + 6, kSegmentFlags);
            st16(record + 8, kFirstSegmentColour - 2 * i);
            const u32 half_width = ld32(kWidthTable + 4 * i);
            if (last == 0) {
                c.run(0x208, 0x212, 6);
                last = c.call(p_mnk::f_060101FC, 0x212, record, slot + l_slot::kX, ring_entry(ring, entry),
                              half_width);
            } else {
                c.run(0x216, 0x236, 17);
                const u32 start = ring_entry(ring, i32(ld32(frame + kFramePrevious)));
                for (u32 k = 0; k < 12; k += 4)
                    st32(slot + l_slot::kX + k, ld32(start + k));
                push(ctx, half_width);
                last = c.call(p_mnk::f_060103D0, 0x236, record, start, ring_entry(ring, entry), last);
                ctx.r[15] += 4;
            }
            c.run(0x23A, 0x242, 5);
            if (last == 0) return 0;
            if (i < kHitTestedSegments) {
                c.run(0x244, 0x24A, 4);
                c.call(p_mnk::f_06027F00, 0x24A, slot);
            }
        }
        c.run(0x24E, 0x25E, 9);
        if (lag == i32(lds16(count_word))) break;
        previous = entry;
    }
    return last;
}
} // namespace

void f_060E7870(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7870);
    const u32 frame = framed_enter(c, 0x1C, 15, 8, kFrame);
    const u32 slot = ctx.r[14];
    const auto leave = [&] { framed_leave(c, 0x3E0, 0x3F4, 11, 8, kFrame); };
    const u32 phase = ld8(slot + l_slot::kPhase);
    c.run(0x1E, 0x34, 12);
    if (phase == kPhaseEnd) {
        c.run(0x3C0, 0x3D4, 11);
        st8(p_mnk::kRingInUse + ld16(slot + kRing), 0);
        st8(slot + l_slot::kKind, 0);
        return leave();
    }
    if (phase > 2) return leave();
    if (phase == 0) {
        c.run(0x36, 0x56, 17);
        st8(slot + l_slot::kHitMask, kHitMaskValue);
        st8(slot + l_slot::kDamage, 1);
        st16(slot + kHitShape, 0);
        st8(slot + l_slot::kCredit, 0);
        st8(slot + kBonus, 0);
        st8(slot + kFlash, 0);
        st32(slot + l_slot::kVelocityZ, 0);
        st16(slot + kNotified, 0);
        const u32 taken = c.call(p_mnk::f_0602A594, 0x56, slot);
        c.run(0x5A, 0x60, 4);
        if (taken == kNoRing) {
            release(c, slot);
            st8(slot + l_slot::kKind, 0);
            return leave();
        }
        c.run(0x62, 0x66, 3);
        c.call(p_mnk::f_0602A5DA, 0x66, slot);
        c.run(0x6A, 0x8C, 18);
        st16(slot + l_slot::kSpeed, kLaunchSpeed);
        st16(slot + kCruiseSpeed, ld16(p_mnk::progress_entry(kSpeedTable, 4, 2)));
        const u32 heading = c.call(p_mnk::f_060355B8, 0x8C, ld32(slot + kTargetX) - ld32(slot + l_slot::kX),
                                   ld32(slot + kTargetY) - ld32(slot + l_slot::kY));
        c.run(0x90, 0x9C, 7);
        st16(slot + l_slot::kHeading, heading << 8);
        st16(slot + kPitch, kLaunchPitch);
        c.call(p_mnk::f_060120EC, 0x9C, kLaunchSound);
        c.run(0xA0, 0xA6, 4);
        st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
    }
    if (ld8(slot + l_slot::kPhase) == 1) {
        const u32 pitch = target_pitch(c, slot, 0xA8);
        c.run(0xE2, 0xEE, 7);
        st16(slot + kPitch, c.call(p_mnk::f_06031D96, 0xEE, lds16(slot + kPitch), pitch, 0x0200u));
        c.run(0xF2, 0x102, 9);
        st16(slot + l_slot::kSpeed,
             c.call(p_mnk::f_06031D96, 0x102, lds16(slot + l_slot::kSpeed), kClimbSpeed, 0x40u));
        c.run(0x106, 0x114, 8);
        if (lds16(slot + l_slot::kSpeed) == kClimbSpeed)
            st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
    } else {
        const u32 pitch = target_pitch(c, slot, 0x118);
        c.run(0x152, 0x15E, 7);
        st16(slot + kPitch, c.call(p_mnk::f_06031D96, 0x15E, lds16(slot + kPitch), pitch, 0x0400u));
        c.run(0x162, 0x178, 12);
        const u32 cruise = lds16(slot + kCruiseSpeed);
        st16(slot + l_slot::kSpeed,
             c.call(p_mnk::f_06031D96, 0x178, lds16(slot + l_slot::kSpeed), cruise, u32(i32(cruise) >> 4)));
        c.run(0x17C, 0x17E, 2);
    }
    c.run(0x180, 0x184, 3);
    c.call(p_mnk::f_06034EBC, 0x184, slot + l_slot::kRecord);
    c.run(0x188, 0x18A, 2);
    c.call(p_mnk::f_06016330, 0x18A, slot);
    c.run(0x18E, 0x190, 2);
    for (u32 k = 0; k < 12; k += 4)
        st32(frame + kFrameHead + k, ld32(slot + l_slot::kX + k));
    const u32 far_end = draw_strip(c, slot, frame);
    c.run(0x262, 0x276, 11);
    for (u32 k = 0; k < 12; k += 4)
        st32(slot + l_slot::kX + k, ld32(frame + kFrameHead + k));
    c.call(p_mnk::f_0600C1F4, 0x276, slot + l_slot::kRecord);
    const bool visible = inside(c, slot + kScreenX, 0x288) || far_end == 0 || inside(c, far_end, 0x2B4);
    if (visible) {
        c.run(0x2C4, 0x2C8, 3);
        c.call(p_mnk::f_0602A5DA, 0x2C8, slot);
        return leave();
    }
    release(c, slot);
    c.run(0x2D0, 0x2D8, 5);
    st8(slot + l_slot::kPhase, kPhaseEnd);
    leave();
}

} // namespace p_stg_l
