// A sprite that flies off in a random direction at a random speed, maybe
// slowing to a stop over its life, cycling eight frames of a random pattern
// group at a random rate; it ends when its lifetime runs out or it leaves
// the play volume.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"

namespace p_mnk {

// Moves and animates one short-lived sprite per call. Phase 0 draws its random values, steps the
// phase to 1 and runs straight on into the first moving frame; phase 1 only moves, and higher
// phases leave untouched. The lifetime is tested before the move and the volume after it, and
// either one frees the slot before anything is drawn. The entry sets r12 to 0, which set_up stores
// as its zero.
Routine r_060308F0{module, 0x060308F0, f_060308F0, 223};

namespace {
using namespace helper_slot;

constexpr u32 kPitchUpOnly = 1; // flags word bits
constexpr u32 kSlowing = 2;
constexpr u32 kLocals = 20;
// Eight 16-bit group numbers fill the 16 bytes from here; word 0 of the locals lies below them and
// takes the rate field's address.
constexpr u32 kGroupsCopy = 4; // frame offset of the pattern groups' copy
constexpr u32 kRate = 122, kAnimation = 124, kLifetime = 126;

void leave(SH2Context& ctx) {
    u32* r = ctx.r;
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    for (int i = 12; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

// Entered with r13 the game's random routine, which the draws call.
void set_up(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    c.run(0x2A, 0x42, 12);
    st8(r[14] + slot::kKind, 0x82);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, kCommonPatternTable);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    st8(r[14] + enemy_slot::kHitClass, r[12]);
    st8(r[14] + enemy_slot::kPlayerBits, r[12]);
    st8(r[14] + kHalfSize, 4);
    c.run(0x44, 0x46, 2);
    const u32 speed = 0x200 + (c.random(0x46) & 0x3FF);
    c.run(0x4A, 0x50, 5);
    st16(r[14] + kSpeed, speed);
    const u32 heading = c.random(0x50) & 0xFF;
    c.run(0x54, 0x62, 9);
    st16(r[14] + kHeading, heading);
    // This replaces word A before its pitch and slowing bits are tested, so it must stay ahead of
    // both tests.
    if (ld32(kStagePhase) == 6) {
        c.run(0x64, 0x68, 4);
        st16(r[14] + enemy_slot::kWordA, ld16(kStageSixDriftFlags));
    }
    c.run(0x6A, 0x72, 6);
    u32 pitch;
    if ((ld16(r[14] + enemy_slot::kWordA) & kPitchUpOnly) == 0) {
        // Gives a pitch from -63 to 64; the other branch gives 0 to 63, so never a negative one.
        pitch = (c.random(0x72) & 127) - 63;
        c.run(0x76, 0x7C, 5);
    } else {
        pitch = c.random(0x80) & 63;
        c.run(0x84, 0x86, 2);
    }
    st16(r[14] + b_slot::kPitch, pitch);
    c.run(0x88, 0x8A, 2);
    c.call(f_06034DD0, 0x8A, r[14] + 16);
    c.run(0x8E, 0x98, 9);
    // The field's own earlier value is the seed, folded into 60 to 187: 200 becomes 72 + 60 = 132.
    // The slowing call below is passed the result, so this comes first.
    st16(r[14] + kLifetime, (ld16(r[14] + kLifetime) & 127) + 60);
    if (ld16(r[14] + enemy_slot::kWordA) & kSlowing) {
        c.run(0x9A, 0x9C, 2);
        c.call(f_06016E34, 0x9C, r[14], lds16(r[14] + kLifetime));
    }
    c.run(0xA0, 0xA2, 2);
    c.run(0xE0, 0xE2, 2);
    const u32 group = c.random(0xE2) & 7;
    c.run(0xE6, 0xEE, 8);
    // Word B changes meaning here: whatever it held before is lost, and from now on it is the
    // pattern group number.
    st16(r[14] + enemy_slot::kWordB, ld16(r[15] + kGroupsCopy + 2 * group));
    const u32 rate = c.random(0xEE) & 63;
    c.run(0xF2, 0xF6, 4);
    st16(r[14] + kRate, rate);
    const u32 start = (c.random(0xF6) & 127) + 30;
    c.run(0xFA, 0x10C, 12);
    st16(r[14] + kAnimation, start);
    st16(r[14] + kScreenY, r[12]);
    st16(r[14] + kScreenX, r[12]);
    st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
}
} // namespace

void f_060308F0(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060308F0);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 10);
    for (int i = 14; i >= 12; i--)
        push(ctx, r[i]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4];
    c.run(0x12, 0x26, 16);
    for (u32 k = 0; k < 16; k += 4)
        st32(r[15] + kGroupsCopy + k, ld32(kDriftPatternGroups + k));
    r[12] = 0;
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase > 1) {
        c.run(0x28, 0x28, 2);
        return leave(ctx);
    }
    if (phase == 0) {
        r[13] = helper_callee::kRandom;
        set_up(ctx, c);
    }
    c.run(0x10E, 0x11A, 8);
    const u32 life = ld16(r[14] + kLifetime);
    st16(r[14] + kLifetime, life - 1);
    // The test uses the count before the decrement. A lifetime of 60 lets 60 frames through, the
    // set-up frame included, and the next call frees the slot.
    if (life == 0) {
        c.run(0x11C, 0x120, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    if (ld16(r[14] + enemy_slot::kWordA) & kSlowing) {
        c.run(0x122, 0x124, 2);
        c.call(f_0601706A, 0x124, r[14] + 16);
    }
    c.run(0x128, 0x12A, 2);
    c.call(f_06016330, 0x12A, r[14]);
    c.run(0x12E, 0x130, 2);
    if (c.call(f_06031490, 0x130, r[14] + 16) != 0) {
        c.run(0x134, 0x138, 4);
        free_slot(r[14]);
        return leave(ctx);
    }
    c.run(0x13A, 0x148, 10);
    st32(r[15], r[14] + kRate);
    const u32 frame = c.call(f_06031A92, 0x148, r[14] + kAnimation, lds16(r[14] + kRate), 8);
    c.run(0x14C, 0x15C, 10);
    // Each group takes eight consecutive patterns from 101 on: group 3 with frame 5 gives 101 + 24
    // + 5 = 130.
    st16(r[14] + 16 + helper_record::kPattern, 101 + 8 * ld16(r[14] + enemy_slot::kWordB) + frame);
    c.call(f_0600DF42, 0x15C, r[14] + 16);
    c.run(0x160, 0x16A, 10);
    leave(ctx);
}

} // namespace p_mnk
