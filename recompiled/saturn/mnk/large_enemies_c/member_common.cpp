// What the four wave members share: their common set-up, the random shot
// bursts and the second-group mark with its screen test.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Three helpers work on the slot of a wave member passed in r4. The set-up fills in the shared
// fields from random draws and from the wave record that the slot's record index selects, so that
// index must be in place first. The other two serve the bursts: one makes a number of random tries
// at firing, the other marks the second group and reports a screen test. Results go back in r0.
Routine r_06042046{module, 0x06042046, f_06042046, 142};
Routine r_06042162{module, 0x06042162, f_06042162, 40};
Routine r_060421B2{module, 0x060421B2, f_060421B2, 16};

namespace {

constexpr u32 kMemberHitEntry = 0x95;
constexpr u32 kPlainDraw = 0x80;
constexpr u32 kSlowest = 96;
constexpr u32 kSpeedBits = 0x1FF;
constexpr u32 kPatterns = 14;
constexpr u32 kSpinSpan = 25;
constexpr u32 kSlowestSpin = 16;
constexpr u32 kEnemyShotFirst = 320;
constexpr u32 kEnemyShotCount = 64;
// The longs cleared at the set-up, in the game's order.
constexpr u32 kCleared[] = {0x54, 0x50, 0x4C, 0x48, 0x3C, 0xAC, 0xA8, 0xA4, 0xB8, 0xB4, 0xB0};

// Gives the address of the field, not its value. The record index is a signed byte.
u32 record_field(u32 s, u32 field) {
    return wave_work::kRecords + lds8(s + wave_slot::kRecordIndex) * kByValueRecordBytes + field;
}
// The division routine takes its operands in r1 and r0 instead of the usual argument registers, so
// both are loaded by hand before the call.
u32 unsigned_remainder(const HandlerCode& c, u32 dividend, u32 divisor, u32 jsr) {
    c.ctx.r[1] = dividend;
    c.ctx.r[0] = divisor;
    return c.call(f_060567B8, jsr);
}

} // namespace

void f_06042046(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06042046);
    u32* r = ctx.r;
    c.run(0x00, 0x1A, 14);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    st16(s + large_slot::kDrawFlags, kPlainDraw);
    st8(s + large_slot::kHitMask, kMemberHitEntry);
    st8(s + large_slot::kHitFlags, 0);
    st8(s + wave_slot::kFlash, 0);
    // The five draws of this set-up come in a fixed order; moving one would give different members
    // from the same random sequence.
    const u32 hit = c.random(0x1C);
    c.run(0x20, 0x2A, 6);
    // One draw in four, with both low bits clear, sets the byte to 1.
    st8(s + wave_slot::kHitByte, (hit & 3) == 0 ? 1 : 0);
    const u32 speed = c.random(0x2C);
    c.run(0x30, 0x44, 11);
    // The speed runs from 96 to 607, as the nine random bits add 0 to 511.
    st16(s + wave_slot::kSpeed, (speed & kSpeedBits) + kSlowest);
    st32(s + wave_slot::kGraphics, ld32(record_field(s, wave_record::kGraphics)));
    const u32 pattern_draw = c.random(0x46);
    // The remainder of 0 to 13 is raised by one, giving patterns 1 to 14.
    const u32 pattern = unsigned_remainder(c, pattern_draw, kPatterns, 0x4E) + 1;
    c.run(0x52, 0x7C, 22);
    st16(s + large_slot::kPattern, pattern);
    const u32 colour = ld16(record_field(s, wave_record::kColour));
    st16(s + wave_slot::kSavedColour, colour);
    st16(s + large_slot::kColour, colour);
    for (u32 field : kCleared)
        st32(s + field, 0);
    const u32 spin_draw = c.random(0x7E);
    // The spin rate is 16 to 40 here. The sign of a further draw then decides whether it is
    // negated, so it never falls between -16 and 16.
    const u32 spin = unsigned_remainder(c, spin_draw, kSpinSpan, 0x86) + kSlowestSpin;
    c.run(0x8A, 0x8E, 3);
    st16(s + wave_slot::kSpinRate, spin);
    const u32 sign = c.random(0x90);
    c.run(0x94, 0x98, 3);
    if (i32(sign) < 0) {
        c.run(0x9A, 0xA0, 4);
        st16(s + wave_slot::kSpinRate, 0u - ld16(s + wave_slot::kSpinRate));
    }
    c.run(0xA2, 0xAC, 6);
    // The phase starts one below the pattern, from 0 to 13, matching the remainder drawn above.
    st16(s + wave_slot::kSpinPhase, ld16(s + large_slot::kPattern) - 1);
    c.call(f_06034D22, 0xAE, s + large_slot::kRecord);
    c.call(f_0604EEA6, 0xB4, s + large_slot::kRecord);
    c.run(0xB8, 0xBE, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Each try draws once and fires the members' shot list when the draw lies
// above the threshold.
void f_06042162(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06042162);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    // The number of tries is a signed 16-bit value; zero or less fires nothing and draws nothing.
    r[13] = exts16(r[5]);
    r[12] = r[6];
    while (i32(r[13]) > 0) {
        const u32 draw = c.random(0x14);
        c.run(0x18, 0x1C, 3);
        if (draw > r[12])
            c.call(f_06031F9E, 0x28, s + large_slot::kRecord, kMemberShotList, kEnemyShotFirst,
                   kEnemyShotCount);
        c.run(0x2C, 0x32, 4);
        r[13] = exts16(r[13] - 1);
        branch_poll(ctx, c.tm);
    }
    c.run(0x40, 0x4C, 9);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060421B2(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060421B2);
    c.run(0x00, 0x0E, 10);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[4];
    // The mark is set before the screen test and stays set whatever the test returns. The result
    // is left in r0 for the caller.
    st16(s + wave_slot::kSecondGroup, 1);
    c.call(f_0604EC70, 0x10, s + large_slot::kRecord, 0);
    c.run(0x14, 0x18, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
