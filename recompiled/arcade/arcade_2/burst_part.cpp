// A firing part riding on a large enemy: while the parent lets its parts
// fire it waits for its own frame of a 64-frame cycle, opens by its
// animation, fires a burst whose length follows the game progress and closes
// again. Only during a cycle can it be hit; destroyed it scores 5000, and it
// explodes without score when the parent's hit points are gone. Every frame it
// lives it marks itself alive in the parent's command word.
#include "recompiled/arcade/arcade_2/mounted_parts.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

Routine r_060E3CEA{module, 0x060E3CEA, f_060E3CEA, 357};

namespace {
using namespace part;

constexpr u32 kScripts[2] = {0x060EC01A, 0x060EBFD6}; // variant word 0, non-zero
constexpr u32 kLists[2] = {0x060ED274, 0x060ED25C};
constexpr u32 kBurstLengths = 0x060ED24C, kHitBlock = 0x060ED28C;
// Part fields.
constexpr u32 kFiringSlot = 0x72, kShotsLeft = 0x7C;
constexpr u32 kMayFire = 0x0002, kAlive = 0x0200, kFirstShotDelay = 5, kShotGap = 12, kScore = 5000;

namespace fr {
constexpr u32 kParent = 0, kHitBlock = 4, kBytes = 12;
} // namespace fr

namespace at {
constexpr u32 kLevel = 0xB2, kStart = 0xEA, kFirstStep = 0xF2, kCheck = 0xF8, kDrawWaiting = 0x166;
constexpr u32 kOpenStep = 0x1D2, kHit = 0x206, kAward = 0x212, kGroup = 0x21E, kHandOver = 0x226;
constexpr u32 kDraw = 0x23C, kPermission = 0x27A, kBurst = 0x2DE, kSpentGroup = 0x320;
constexpr u32 kSpentHandOver = 0x328, kCloseStep = 0x334;
constexpr u32 kFollow[5] = {0, 0x110, 0x1B4, 0x24E, 0x302};
} // namespace at

void leave(const StageCode& c) {
    c.run(0x346, 0x35C, 11);
    c.ctx.r[15] += fr::kBytes;
    restore(c.ctx, 8);
    rts(c.ctx);
}

u32 variant(u32 s) {
    return ld16(s + kWord70) != 0 ? 1 : 0;
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x58, 0xB0, 44);
    mark_part(s, 0, 0x100, 2, 0);
    clear_flash(s);
    c.call(p_stv::f_06027B5C, at::kLevel, s, kRingPartHitPoints);
    c.run(0xB6, 0xE8, 24);
    st16(s + kScale2, 0x100);
    st16(s + kFiringSlot, u32(i32(lds16(s + kHeading)) >> 8));
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, kScripts[variant(s)]);
    c.run(0xEE, 0xF0, 2);
    c.call(p_stv::f_0601417A, at::kFirstStep, s + kRecord);
    c.run(0xF6, 0xF6, 1);
    const u32 parent = c.call(p_stv::f_0602F418, at::kCheck, s);
    c.run(0xFC, 0x100, 3);
    if (parent != 0) {
        c.run(0x102, 0x108, 4);
        st16(parent + kCommand, ld16(parent + kCommand) | kAlive);
    }
    c.run(0x10A, 0x10C, 2);
    st8(s + kPhase, 1);
    leave(c);
}

// The parent, or 0 once the call has ended (slot freed, or the explosion
// without score when the parent is spent).
u32 follow(const StageCode& c, u32 s, u32 phase) {
    const u32 jsr = at::kFollow[phase];
    const u32 parent = c.call(p_stv::f_0602F518, jsr, s);
    const auto spent = [&] {
        c.run(0x312, 0x31E, 6);
        death_group(c, s, at::kSpentGroup, at::kSpentHandOver);
        leave(c);
    };
    return keeps_parent(c, s, parent, jsr, 0x340, 0, leave, spent) ? parent : 0;
}

// The drawing word from the depth, the draw, and the parent's alive bit.
void draw(const StageCode& c, u32 s, u32 parent, u32 jsr) {
    st16(s + kDrawWord, (ld32(s + kZ) >> 16) - 32);
    c.call(p_stv::f_0600EE28, jsr, s + kRecord);
    c.run(jsr + 4, jsr + 12, 5);
    st16(parent + kCommand, ld16(parent + kCommand) | kAlive);
    leave(c);
}

void common_tail(const StageCode& c, u32 s, u32 parent) {
    c.run(0x1FA, 0x204, 5);
    if (c.call(p_stv::f_06024826, at::kHit, s, c.ctx.r[15] + fr::kHitBlock) == kDestroyed) {
        c.run(0x20A, 0x210, 3);
        c.call(p_stv::f_06026F26, at::kAward, s, kScore);
        c.run(0x216, 0x21C, 3);
        death_group(c, s, at::kGroup, at::kHandOver);
        return leave(c);
    }
    c.run(0x22A, 0x23A, 8);
    draw(c, s, parent, at::kDraw);
}

void waiting(const StageCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    st32(ctx.r[15] + fr::kParent, parent);
    c.run(0x11A, 0x13C, 16);
    const u32 p = ld32(ctx.r[15] + fr::kParent);
    if ((ld16(p + kCommand) & kMayFire) != 0 && (ld32(p_stv::kStageFrameCounter) & 63) == lds16(s + kFiringSlot)) {
        c.run(0x13E, 0x148, 5);
        st8(s + kHitFlags, kLockOn);
        st8(s + kPhase, 2);
    }
    c.run(0x14A, 0x164, 12);
    st16(s + kColour, ld16(s + kSavedColour));
    draw(c, s, p, at::kDrawWaiting);
}

void opening(const StageCode& c, u32 s, u32 parent) {
    c.run(0x1BE, 0x1D0, 7);
    c.call(p_stv::f_0601417A, at::kOpenStep, s + kRecord);
    c.run(0x1D6, 0x1DE, 4);
    if (ld8(s + kAnimFlags) != 0) {
        c.run(0x1E0, 0x1F8, 14);
        st16(s + kShotsLeft, ld16(kBurstLengths + 2 * level()));
        st8(s + kCountdown, kFirstShotDelay);
        st8(s + kAnimFlags, 0);
        st8(s + kPhase, 3);
    }
    common_tail(c, s, parent);
}

void bursting(const StageCode& c, u32 s, u32 parent) {
    c.run(0x258, 0x266, 7);
    if (!count_down(s + kCountdown)) return common_tail(c, s, parent);
    c.run(0x268, 0x278, 7);
    if (c.call(p_stv::f_0602E77E, at::kPermission, s + kRecord) != 0) {
        c.run(0x27E, 0x2DC, 40);
        spawn_linked(c, at::kBurst, s, kLists[variant(s)], lds16(s + kHeading), kShotSlots, kSlotsDown);
    }
    c.run(0x2E2, 0x2F4, 9);
    const u32 left = u16(ld16(s + kShotsLeft) - 1);
    st16(s + kShotsLeft, left);
    if (left == 0) {
        st8(s + kPhase, 4);
    } else {
        st8(s + kCountdown, kShotGap);
    }
    common_tail(c, s, parent);
}

void closing(const StageCode& c, u32 s, u32 parent) {
    c.run(0x32C, 0x332, 4);
    if (c.call(p_stv::f_0601417A, at::kCloseStep, s + kRecord) != 0) {
        c.run(0x338, 0x33E, 4);
        st8(s + kHitFlags, 0);
        st8(s + kPhase, 1);
    }
    common_tail(c, s, parent);
}
} // namespace

void f_060E3CEA(SH2Context& ctx) {
    const StageCode c(ctx, r_060E3CEA);
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    c.run(0x00, 0x56, 40);
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_hit_block(ctx.r[15] + fr::kHitBlock, kHitBlock);
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return set_up(c, s);
    if (phase > 4) return leave(c);
    const u32 parent = follow(c, s, phase);
    if (parent == 0) return;
    switch (phase) {
    case 1: return waiting(c, s, parent);
    case 2: return opening(c, s, parent);
    case 3: return bursting(c, s, parent);
    default: return closing(c, s, parent);
    }
}

} // namespace p_arcade_2
