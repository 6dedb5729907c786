// The large screen's drifting shot emitter: it stands for 150 frames, then
// keeps pace with NBG2 and sprays a linked shot group every 8th frame, each
// group's last shot thrown to a random offset. At x 304.0 it starts the
// colour-offset flash, is drawn once more and hides; 11 frames later it
// starts the fade back and frees its slot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

Routine r_060E5814{module, 0x060E5814, f_060E5814, 190};

namespace {

using namespace scene_slot;

// The fields of the shot that the group's spawner returns.
namespace shot {
constexpr u32 kOffsetX = 76; // longs, 16.16
constexpr u32 kOffsetY = 80;
constexpr u32 kOffsetZ = 84;
constexpr u32 kWord112 = 112; // halfwords
constexpr u32 kWord114 = 114;
} // namespace shot

constexpr u32 kPatterns = 0x060EF914;
constexpr u32 kStandFrames = 150;
constexpr u32 kLimitX = 0x01300000; // 304.0
constexpr u32 kGroupSlot = 0xD0;
constexpr u32 kGroupSlots = 48;
constexpr u32 kFlashColour = 0x060EFA18; // overlay data
constexpr u32 kFlashFrames = 8;
constexpr u32 kBackFrames = 32;
constexpr u32 kHiddenFrames = 10;
constexpr u32 kOffsetMask = 0x007FFFFF;

namespace at {
constexpr u32 kStepX = 0x7E;
constexpr u32 kStepY = 0x8E;
constexpr u32 kSpawn = 0xC2;
constexpr u32 kRandomX = 0xD4;
constexpr u32 kRandomY = 0xE4;
constexpr u32 kRandomWords = 0xFC;
constexpr u32 kFlash = 0x11E;
constexpr u32 kFadeBack = 0x14A;
} // namespace at

void restore(SH2Context& ctx) {
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[9] = pop(ctx);
    pop_saved(ctx, 13);
}

// Below the saves: the spawned shot (lower) and the step longs' address.
void push_saves(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[9]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
}

void fade(const OverlayCode& c, u32 jsr, u32 frames, u32 from, u32 to) {
    SH2Context& ctx = c.ctx;
    push(ctx, to);
    c.call(p_mnk::f_06060CB8, jsr, 0, 1, frames, from);
    ctx.r[15] += 4;
}

// The spray: a group every 8th count, its returned shot thrown at random.
void spray(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xB0, 0xBA, 9);
    const u32 count = ld16(s + kCounter) + 1;
    st16(s + kCounter, count);
    if ((count & 7) != 0) return;
    c.run(0xBC, 0xC4, 10);
    push(ctx, kGroupSlots);
    c.call(p_mnk::f_06032562, at::kSpawn, s, kLinkedShots, 0, kGroupSlot);
    c.run(0xC6, 0xCE, 6);
    ctx.r[15] += 4;
    st32(ctx.r[15], ctx.r[0]);
    if (ctx.r[0] == 0) return;
    c.run(0xD0, 0xD6, 3);
    ctx.r[9] = ld32(ctx.r[15]);
    st32(ctx.r[9] + shot::kOffsetX, (c.call(p_mnk::f_0605B91E, at::kRandomX) & kOffsetMask) + 0xFFE00000);
    c.run(0xD8, 0xE6, 8);
    st32(ctx.r[9] + shot::kOffsetY, (c.call(p_mnk::f_0605B91E, at::kRandomY) & kOffsetMask) + 0xFFC00000);
    c.run(0xE8, 0xFE, 12);
    st32(ctx.r[9] + shot::kOffsetZ, ld32(s + kZ));
    const u32 w = (c.call(p_mnk::f_0605B91E, at::kRandomWords) & 0x01FF) + 0x0100;
    c.run(0x100, 0x10A, 9);
    st16(ctx.r[9] + shot::kWord112, w);
    st16(ctx.r[9] + shot::kWord114, w);
}

// Phase 2's move; true when x has reached the limit and the flash began.
bool drift(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x60, 0x80, 26);
    st32(s + kX, ld32(s + kX) + 0xFFFF0000);
    st32(s + kX, ld32(s + kX) + 0x00010000);
    st32(ctx.r[15] + 4, kNbg2Steps);
    st32(s + kX, ld32(s + kX) + c.call(p_mnk::f_0605B2F4, at::kStepX, ld32(kNbg2Steps)));
    c.run(0x82, 0x90, 12);
    st32(s + kY, ld32(s + kY) + c.call(p_mnk::f_0605B2F4, at::kStepY, ld32(ld32(ctx.r[15] + 4) + 4)));
    c.run(0x92, 0xAE, 12);
    if (i32(ld32(s + kX)) < i32(kLimitX)) {
        spray(c, s);
        return false;
    }
    c.run(0x10C, 0x120, 14);
    fade(c, at::kFlash, kFlashFrames, p_mnk::kNormalColour, kFlashColour);
    c.run(0x122, 0x12E, 10);
    st16(s + kCounter, ctx.r[13]);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

} // namespace

void f_060E5814(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5814);
    c.run(0x00, 0x14, 21);
    push_saves(ctx);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        c.run(0x16, 0x3A, 30);
        st16(s + kDrawMode, 0x00A0);
        st32(s + kPatternTable, kPatterns);
        st16(s + kPattern, 1);
        st16(s + kColour, 0x0300);
        st16(s + kSize, 0x0100);
        st16(s + kCounter, kStandFrames);
        st8(s + kPhase, 1);
        [[fallthrough]];
    case 1: {
        c.run(0x3C, 0x4A, 12);
        const u32 left = lds16(s + kCounter) - 1;
        st16(s + kCounter, left);
        if (i32(exts16(left)) <= 0) {
            c.run(0x4C, 0x52, 6);
            st8(s + kPhase, ld8(s + kPhase) + 1);
        }
        break;
    }
    case 2:
        drift(c, s);
        break;
    case 3: {
        c.run(0x130, 0x13C, 10);
        const u32 count = lds16(s + kCounter) + 1;
        st16(s + kCounter, count);
        if (i32(exts16(count)) > i32(kHiddenFrames)) {
            c.run(0x13E, 0x14C, 11);
            fade(c, at::kFadeBack, kBackFrames, kFlashColour, p_mnk::kNormalColour);
            c.run(0x14E, 0x152, 4);
            st8(s + kActive, ctx.r[13]);
        }
        c.run(0x154, 0x162, 18);
        restore(ctx);
        return rts(ctx);
    }
    default:
        c.run(0x164, 0x172, 18);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x174, 0x186, 22);
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600DF42);
}

} // namespace p_stg_e
