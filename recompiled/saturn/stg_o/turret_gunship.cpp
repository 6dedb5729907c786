// The turret gunship of stage 3, its entry and first two phases: set up with
// its one turret record, it enters aimed from beside the camera, along x or
// along y, and stops at its margin; the shared ends draw it with its turret,
// destroy it into one of sixteen handlers, or remove it.
#include "recompiled/saturn/stg_o/turret_gunship.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_o {

Routine r_060E4E38{module, 0x060E4E38, f_060E4E38, 1316};

namespace gunship {
using namespace o_slot;

namespace {
constexpr u32 kGunshipKind = 0xD4;
constexpr u32 kGunshipColour = 0x700;
constexpr u32 kHullData = 0x060EF9B8;
constexpr u32 kTurretData = 0x060EF998;
constexpr u32 kBurstTable = 0x060EF6F0;  // words by progress >> 5
constexpr u32 kReloadTable = 0x060EF6E8; // bytes by progress >> 5
constexpr u32 kEnergyTable = 0x060EF788; // words by progress >> 4
constexpr u32 kHitBlock = 0x060EF6C8;
constexpr u32 kPlacement = 0x060EFFA4; // 20 bytes
constexpr u32 kRebirth = 0x060EFFB8;
constexpr u32 kHandlers = 0x06079D94; // sixteen longs
constexpr u32 kKillScore = 1000;
constexpr u32 kAimedEntry = 0x8000;
constexpr u32 kAlongX = 0x1000;

namespace at {
constexpr u32 kReserve = 0x5A;
constexpr u32 kFill = 0xA6;
constexpr u32 kClear = 0xB2;
constexpr u32 kRandomOptions = 0x10E;
constexpr u32 kRandomDelay = 0x14E;
constexpr u32 kPlace = 0x16E;
constexpr u32 kSetUpAim = 0x178;
constexpr u32 kPlacementCall = 0x1C4;
constexpr u32 kAimedDirection = 0x1EA;
constexpr u32 kAimedVelocity = 0x200;
constexpr u32 kVelocityDirection = 0x20E;
constexpr u32 kUnitX = 0x23A;
constexpr u32 kUnitY = 0x28C;
constexpr u32 kProject = 0x2C2;
constexpr u32 kEntryHit = 0x3E4;
constexpr u32 kDepthProject = 0x3FA;
constexpr u32 kOnScreen = 0x406;
constexpr u32 kAimedRelease = 0x420;
constexpr u32 kMarginX = 0x44A;
constexpr u32 kMarginY = 0x47E;
constexpr u32 kEntryMove = 0x4B6;
constexpr u32 kScore = 0x4E2;
constexpr u32 kRebirth = 0x4F0;
constexpr u32 kRandomHandler = 0x500;
constexpr u32 kTailPlace = 0xA2A;
constexpr u32 kTailHull = 0xA36;
constexpr u32 kTailTurret = 0xA40;
constexpr u32 kFlameLeft = 0x2E;
constexpr u32 kFlameRight = 0x3C;
} // namespace at

u32 progress() {
    return ld32(p_mnk::kGameProgress);
}

void restore(SH2Context& ctx) {
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

// The unit speed, 65536, worked out through the run-time library's doubles.
u32 unit_speed(const OverlayCode& c, u32 jsr) {
    return p_mnk::whole_units_via_doubles(c.ctx, c.tm, p_mnk::f_060571A4, 1, c.base + jsr);
}

void aimed_entry(const OverlayCode& c, u32 s, u32 n) {
    SH2Context& ctx = c.ctx;
    c.run(0x17C, 0x1A8, 22);
    const u32 y0 = ld32(s + kY);
    st16(kPlacement, ld16(s + kX));
    st16(kPlacement + 2, i32(y0) < 0 ? 0xFF00 : 0x0100);
    ctx.r[15] -= 20;
    for (u32 i = 0; i < 20; i += 4)
        st32(ctx.r[15] + i, ld32(kPlacement + i));
    c.call(p_mnk::f_0604E930, at::kPlacementCall, s + kX);
    c.run(0x1C8, 0x1EC, 18);
    ctx.r[15] += 20;
    const u32 goal = i32(y0) < 0 ? 0x00700000 : 0xFF900000;
    const u32 a = c.call(p_mnk::f_060355B8, at::kAimedDirection, 0 - ld32(s + kX), goal - ld32(s + kY));
    c.run(0x1EE, 0x202, 9);
    c.call(p_mnk::f_06045F14, at::kAimedVelocity, s + kVelocityX, exts8(a) << 8, (n + 1) << 8);
    c.run(0x204, 0x210, 5);
    const u32 b =
        c.call(p_mnk::f_060355B8, at::kVelocityDirection, ld32(s + kVelocityX), ld32(s + kVelocityY));
    c.run(0x212, 0x21A, 4);
    st16(s + kHeading, exts8(b) << 8);
}

// Along one axis toward 0 at n + 1 units a frame.
void axis_entry(const OverlayCode& c, u32 s, u32 n, u32 position, u32 velocity, u32 jsr) {
    c.run(jsr - 0x18, jsr - 0x10, 5);
    if (i32(ld32(s + position)) > 0) {
        c.run(jsr - 0x0E, jsr - 0x04, 6);
        st32(s + velocity, 0 - ((n + 1) << 16));
        return;
    }
    const u32 u = unit_speed(c, jsr);
    c.run(jsr + 0x1A, jsr + 0x22, 5);
    st32(s + velocity, u * (n + 1));
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x50, 0x5C, 6);
    const u32 t = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    c.run(0x5E, 0x62, 3);
    if (t == 0) return removal(c, s);
    c.run(0x64, 0xA8, 34);
    st8(s + kKind, kGunshipKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, kRestPattern);
    st8(s + kSize, 42);
    st32(s + kPatternTable, kHullData);
    st16(s + kSavedColour, kGunshipColour);
    st16(s + kColour, kGunshipColour);
    st8(s + kHitClass, 0xC5);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    c.call(p_mnk::f_060448FC, at::kFill, s, 0, kTurretData);
    c.run(0xAA, 0xB4, 5);
    st16(s + 90, 0);
    c.call(p_mnk::f_0604432E, at::kClear, s, 0);
    c.run(0xB6, 0xF2, 30);
    st16(s + kSpeed, 0x300);
    if (ld16(s + kStay) == 0) st16(s + kStay, 0x5000);
    st16(s + kState, 0);
    st16(s + kDashAim, 0);
    const u32 flags = ld16(s + kFlags);
    st16(s + kOptions, (flags & 0x2000) != 0 ? 1 : 0);
    if ((flags & 0x4000) != 0) {
        c.run(0xF4, 0xFE, 5);
        st16(s + kOptions, ld16(s + kOptions) | 0x10);
    } else {
        c.run(0x100, 0x110, 4);
        const u32 r = c.random(at::kRandomOptions);
        c.run(0x112, 0x11E, 6);
        if ((r & 15) < 4) st16(s + kOptions, ld16(s + kOptions) | 0x10);
    }
    c.run(0x120, 0x150, 28);
    st16(s + kBurst, ld16(kBurstTable + 2 * (progress() >> 5)));
    st16(s + kAttacks, 0x200);
    st16(s + kPhaseWord, 0);
    st16(s + kOffset, 1);
    st8(s + kReload, ld8(kReloadTable + (progress() >> 5)));
    const u32 r = c.random(at::kRandomDelay);
    c.run(0x152, 0x170, 14);
    st8(s + kDelay, r & 31);
    st16(s + kDurability, ld16(kEnergyTable + 2 * (progress() >> 4)));
    c.call(p_mnk::f_06044C4E, at::kPlace, s, 0, 0, 0xFFFFFFFC);
    c.run(0x172, 0x17A, 4);
    c.call(p_mnk::f_06031B90, at::kSetUpAim, turret_of(s));
    const u32 entry = ld16(s + kFlags);
    const u32 n = (exts16(entry) >> 8) & 15;
    if ((entry & kAimedEntry) != 0)
        aimed_entry(c, s, n);
    else if ((entry & kAlongX) != 0)
        axis_entry(c, s, n, kX, kVelocityX, at::kUnitX);
    else
        axis_entry(c, s, n, kY, kVelocityY, at::kUnitY);
    c.run(0x2B8, 0x2C4, 6);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x2C6, 0x2FE, 26);
    st16(turret_of(s) + kTurretHeading, ld16(s + kHeading));
    st32(s + kZ, 0);
    st16(s + 96, 0x100);
    st16(s + kSecondScale, 0x100);
    st8(s + kPower, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    common_exit(c);
}

void arrival(const OverlayCode& c, u32 s) {
    c.run(0x496, 0x4AA, 10);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    st16(s + kFlags, 0);
}

void entry_move(const OverlayCode& c, u32 s) {
    c.run(0x4AC, 0x4B8, 5);
    c.call(p_mnk::f_060163C2, at::kEntryMove, s);
    c.run(0x4BA, 0x4D6, 14);
    const u32 t = turret_of(s);
    st16(t + kTurretPattern, turret_pattern(ld16(t + kTurretHeading)));
    drawing_tail(c, s);
}

// Arrived once abs(coordinate) is below limit less the margin.
void axis_arrival(const OverlayCode& c, u32 s, u32 position, u32 limit, u32 m, u32 jsr) {
    SH2Context& ctx = c.ctx;
    c.run(jsr - 0x14, jsr - 0x02, 9);
    const u32 d = magnitude(ld32(s + position));
    push(ctx, d);
    const u32 margin = c.call(p_mnk::f_0605B2F4, jsr, m);
    c.run(jsr + 4, jsr + 0x12, 7);
    const u32 kept = pop(ctx);
    if (i32(kept) < i32(limit - margin)) arrival(c, s);
    entry_move(c, s);
}

void entry_flight(const OverlayCode& c, u32 s) {
    c.run(0x3DC, 0x3E6, 5);
    if (c.call(p_mnk::f_06027A2E, at::kEntryHit, s, kHitBlock) == 0xFFFFFFFF) return destruction(c, s);
    c.run(0x3E8, 0x3F0, 5);
    const u32 flags = ld16(s + kFlags);
    const u32 m = flags & 0xFF;
    if ((flags & kAimedEntry) != 0) {
        c.run(0x3F2, 0x3FC, 4);
        c.call(p_mnk::f_0604EEA6, at::kDepthProject, s + kRecord);
        c.run(0x3FE, 0x408, 5);
        if (c.call(p_mnk::f_0604EC70, at::kOnScreen, s + kRecord, 0 - m) == 0) {
            arrival(c, s);
            return entry_move(c, s);
        }
        c.run(0x40A, 0x418, 6);
        if (i32(ld32(s + kY)) > 0x01000000) {
            c.run(0x41A, 0x422, 3);
            c.call(p_mnk::f_0601788A, at::kAimedRelease, s);
            return removal(c, s);
        }
        return entry_move(c, s);
    }
    if ((flags & kAlongX) != 0) return axis_arrival(c, s, kX, 0x01080000, m, at::kMarginX);
    axis_arrival(c, s, kY, 0x00A80000, m, at::kMarginY);
}
} // namespace

void common_exit(const OverlayCode& c) {
    c.run(0xC2A, 0xC3C, 12);
    restore(c.ctx);
    rts(c.ctx);
}

void removal(const OverlayCode& c, u32 s) {
    c.run(0xC26, 0xC28, 2);
    st8(s + kKind, 0);
    common_exit(c);
}

void drawing_tail(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xA1C, 0xA2C, 8);
    c.call(p_mnk::f_06044C4E, at::kTailPlace, s, 0, 0, 0xFFFFFFFA);
    c.run(0xA2E, 0xA38, 4);
    c.call(p_mnk::f_0600F03E, at::kTailHull, s + kRecord);
    c.run(0xA3A, 0xA42, 4);
    c.call(p_mnk::f_0600F03E, at::kTailTurret, turret_of(s));
    c.run(0xA44, 0xA6A, 20);
    st16(turret_of(s) + kTurretScale, 0x180);
    st16(s + kSecondScale, 0x180);
    restore(ctx);
    ctx.r[4] = s;
    ctx.r[5] = 0;
    ctx.r[6] = 1;
    jump(ctx, p_mnk::f_06044768);
}

void destruction(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x4DA, 0x4E4, 5);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x4E6, 0x4F2, 6);
    c.call(p_mnk::f_0604940C, at::kRebirth, s, kRebirth, 0xFF);
    c.run(0x4F4, 0x502, 7);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    const u32 r = c.random(at::kRandomHandler);
    c.run(0x504, 0x52A, 20);
    const u32 handler = ld32(kHandlers + 4 * (r & 15));
    restore(ctx);
    ctx.r[4] = handler;
    ctx.r[5] = s;
    jump(ctx, p_mnk::f_06007EC8);
}

// The two exhaust flames beside the hull, from the block at offset first.
void flames(const OverlayCode& c, u32 s, u32 first) {
    SH2Context& ctx = c.ctx;
    c.run(first, first + at::kFlameLeft - 2, 14);
    push(ctx, 0xFFFF8000);
    c.call(p_mnk::f_06045988, first + at::kFlameLeft, s + kRecord, 10, 19, 0x100);
    c.run(first + at::kFlameLeft + 4, first + at::kFlameRight - 2, 6);
    push(ctx, 0xFFFF8000);
    c.call(p_mnk::f_06045988, first + at::kFlameRight, s + kRecord, 0xFFFFFFF6, 19, 0x100);
    c.run(first + at::kFlameRight + 4, first + at::kFlameRight + 6, 2);
    ctx.r[15] += 8;
}
} // namespace gunship

void f_060E4E38(SH2Context& ctx) {
    using namespace gunship;
    const OverlayCode c(ctx, r_060E4E38);
    c.run(0x00, 0x4E, 38);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    ctx.r[14] = ctx.r[4];
    ctx.r[8] = 0x1000;
    ctx.r[9] = 0xFF;
    ctx.r[10] = 1;
    ctx.r[11] = p_mnk::helper_callee::kRandom;
    ctx.r[12] = 0x100;
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + o_slot::kPhase);
    switch (phase) {
    case 0:
        return set_up(c, s);
    case 1:
        return entry_flight(c, s);
    case 2:
    case 3:
    case 4:
        return stay_phases(c, s, phase);
    default:
        return common_exit(c);
    }
}

} // namespace p_stg_o
