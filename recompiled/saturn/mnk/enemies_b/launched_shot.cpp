// An enemy shot that rides on the enemy that fired it, turned with the
// parent's heading rounded to 32 directions, until its script loads an entry
// with flags bit 0; then it takes the velocity of that heading, releases the
// parent's bit 15 of +112 and flies, open to the player's shots, until it
// leaves the screen or is hit.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

// Carries a shot through three phases held in its slot: set-up, riding on its parent and free
// flight. Set-up runs on into the first ride in the same call, so the parent link and offsets must
// already be in the slot. Each ride asks f_06032AB2 to place the shot and hand back the parent,
// and ends the shot if that returns 0. Once released, the shot no longer reads its parent.
Routine r_0602EC04{module, 0x0602EC04, f_0602EC04, 168};

namespace {
using namespace helper_slot;

constexpr u32 kShotColour = 0x0640;
constexpr u32 kShotSound = 40;

// Pops in the reverse of the entry's push order, pr first and then r12 to r14. Whatever needs the
// slot address must read r14 beforehand, as end and draw do.
void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    for (int i = 12; i <= 14; i++)
        ctx.r[i] = pop(ctx);
}
void end(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at, at + 10, 9);
    free_slot(ctx.r[14]);
    restore(ctx);
    rts(ctx);
}
void draw(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x118, 0x122, 8);
    ctx.r[4] = ctx.r[14] + 16;
    restore(ctx);
    jump(ctx, f_0600F03E);
}

void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x1C, 0x40, 12);
    c.run(0x42, 0x62, 12);
    c.run(0x64, 0x6C, 10);
    st8(r[14] + slot::kKind, 0x87);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kShotPatterns);
    st16(r[14] + enemy_slot::kSavedColour, kShotColour);
    st16(r[14] + kColour, kShotColour);
    // r13 is the zero set at entry. The hit class stays 0 during the ride and becomes 0x41 on
    // release.
    st8(r[14] + enemy_slot::kPlayerBits, r[13]);
    st8(r[14] + enemy_slot::kHitClass, r[13]);
    st16(r[14] + 16 + helper_record::kPattern, r[13]);
    st16(r[14] + enemy_slot::kHitSize, 1);
    st16(r[14] + kScale, 0x180);
    st8(r[14] + kHalfSize, 8);
    st16(r[14] + kSpeed, 0x500);
    st8(r[14] + enemy_slot::kPower, 10);
    c.call(f_0600C1F4, 0x6C, r[14] + 16);
    c.run(0x70, 0x7A, 9);
    st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
    c.call(f_0601617C, 0x7A, r[14] + 16, kShotScript);
    c.run(0x7E, 0x80, 2);
    c.call(f_060120EC, 0x80, kShotSound);
}

void ride(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x84, 0x86, 2);
    // r12 keeps the parent's slot for the heading and the release below; 0 means the parent's kind
    // byte no longer matches the copy in the shot.
    r[12] = c.call(f_06032AB2, 0x86, r[14]);
    c.run(0x8A, 0x8C, 3);
    if (r[12] == 0) return end(ctx, c, 0x8E);
    c.run(0x9A, 0xAA, 10);
    // Adding half a step before masking rounds to the nearest 0x800: 0x13FF gives 0x1000, 0x1400
    // gives 0x1800, and 0xFC00 wraps to 0. f_06032AB2 rounds the same way, so position and heading
    // agree.
    st16(r[14] + kHeading, (ld16(r[12] + kHeading) + 0x400) & 0xF800);
    // Bit 0 of the script step's result is the release signal; while it is clear the shot is drawn
    // and stays in phase 1.
    if ((c.call(f_0601612A, 0xAA, r[14] + 16) & 1) == 0) return draw(ctx, c);
    c.run(0xAE, 0xB0, 3);
    // Comes after the heading store, since the velocity is taken from the rounded heading just
    // written.
    c.call(f_06034D68, 0xB0, r[14] + 16);
    c.run(0xB4, 0xCA, 16);
    st8(r[14] + enemy_slot::kHitClass, 0x41);
    st16(r[12] + enemy_slot::kWordA, ld16(r[12] + enemy_slot::kWordA) & 0x7FFF);
    st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
    draw(ctx, c);
}

void fly(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0xCC, 0xCE, 2);
    c.call(f_0601612A, 0xCE, r[14] + 16);
    c.run(0xD2, 0xD4, 2);
    c.call(f_060163C2, 0xD4, r[14]);
    c.run(0xD8, 0xDA, 2);
    if (c.call(f_060165E4, 0xDA, r[14]) != 0) return end(ctx, c, 0xDE);
    c.run(0xEA, 0xF0, 6);
    // A hit class of 0 skips the hit test, and the shot is still drawn.
    if (ld8(r[14] + enemy_slot::kHitClass) == 0) return draw(ctx, c);
    c.run(0xF2, 0xF4, 2);
    if (c.call(f_06027F00, 0xF4, r[14]) == 0) return end(ctx, c, 0xF8);
    draw(ctx, c);
}
} // namespace

void f_0602EC04(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0602EC04);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 14);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = 0;
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        set_up(ctx, c);
        return ride(ctx, c);
    case 1:
        return ride(ctx, c);
    case 2:
        return fly(ctx, c);
    default:
        c.run(0x14, 0x1A, 7);
        restore(ctx);
        return rts(ctx);
    }
}

} // namespace p_mnk
