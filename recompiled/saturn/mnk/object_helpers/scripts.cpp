// Sprite scripts on a drawable record: animation scripts (4-byte entries of
// pattern, duration and flags, with jump entries), motion scripts (10-byte
// entries that also drive a triple of 16.16 values) and pattern cycles over
// a plain list. The step's result hands the loaded entry's flags to the
// handler, with a mark bit when a jump was followed.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

Routine r_0601612A{module, 0x0601612A, f_0601612A, 41};
Routine r_0601617C{module, 0x0601617C, f_0601617C, 6};
Routine r_06016188{module, 0x06016188, f_06016188, 74};
Routine r_0601621C{module, 0x0601621C, f_0601621C, 67};
Routine r_060162A2{module, 0x060162A2, f_060162A2, 30};
Routine r_060162DE{module, 0x060162DE, f_060162DE, 41};

namespace {
using namespace helper_record;
constexpr u32 kJumpEntry = 0xFFFF;
// No valid script has a cycle of jump entries; past this many jumps the
// step stops following them and shows the entry it is on.
constexpr u32 kMostJumps = 0x10000;

// Follows jump entries from the script pointer to a pattern entry and loads
// it; r0 = its flags sign-extended OR the mark of a followed jump.
void load_entry(SH2Context& ctx, const Timing& tm, u32 entry_size, u32 mark, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 8});
    r[6] = 0;
    r[1] = kJumpEntry;
    r[7] = mark;
    r[5] = ld32(r[4] + kScript);
    for (u32 jumps = 0;; jumps++) {
        block(ctx, tm, {at + 10, at + 14, 6});
        r[2] = ld16(r[5]);
        if (r[2] != r[1] || jumps == kMostJumps) break;
        block(ctx, tm, {at + 16, at + 20, 6});
        r[0] = lds8(r[5] + 3);
        if (r[0] == 0) {
            block(ctx, tm, {at + 22, at + 24, 3});
            r[5] += entry_size;
        } else {
            block(ctx, tm, {at + 26, at + 34, 9});
            r[5] += r[0] * entry_size;
            r[6] = r[7];
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {at + 36, at + 54, 22});
    st16(r[4] + kPattern, r[2]);
    st8(r[4] + kTimer, ld8(r[5] + 2));
    r[0] = ld8(r[5] + 3);
    st8(r[4] + kFlags, r[0]);
    r[3] = r[5] + entry_size;
    st32(r[4] + kScript, r[3]);
}

// A timer still running counts down by one; r6 = 0 then.
bool count_down(SH2Context& ctx) {
    u32* r = ctx.r;
    r[0] = ld8(r[4] + kTimer);
    if (r[0] == 0) return false;
    st8(r[4] + kTimer, r[0] - 1);
    r[6] = 0;
    r[0] = 0;
    return true;
}

} // namespace

void f_0601612A(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601612A);
    u32* r = ctx.r;
    block(ctx, tm, {0x0601612A, 0x06016130, 7});
    if (count_down(ctx)) {
        block(ctx, tm, {0x06016132, 0x06016138, 7});
        return rts(ctx);
    }
    load_entry(ctx, tm, 4, 0x80000000, 0x0601613A);
    block(ctx, tm, {0x06016172, 0x0601617A, 5});
    r[0] = exts8(r[0]) | r[6];
    rts(ctx);
}

void f_0601617C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601617C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0601617C, 0x06016186, 13});
    st32(r[4] + kScript, r[5]);
    r[0] = 0;
    st8(r[4] + kTimer, r[0]);
    st8(r[4] + kFlags, r[0]);
    rts(ctx);
}

void f_06016188(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06016188);
    u32* r = ctx.r;
    block(ctx, tm, {0x06016188, 0x060161A0, 26});
    push(ctx, ctx.pr);
    // The first entry is taken as it stands, even a jump entry.
    st16(r[4] + kPattern, ld16(r[5] + 0));
    st8(r[4] + kTimer, ld8(r[5] + 2));
    st8(r[4] + kFlags, ld8(r[5] + 3));
    for (u32 k = 0; k < 3; k++) {
        const u32 at = 0x060161A2 + 26 * k;
        block(ctx, tm, {at, at, 3});
        const u32 word = lds16(r[5] + 4 + 2 * k);
        const u32 value = whole_units_via_doubles(ctx, tm, f_060571A4, word, at + 2);
        block(ctx, tm, {at + 28, at + 32, 6});
        st32(r[4] + kStepX + 4 * k, value);
    }
    block(ctx, tm, {0x06016200, 0x0601621A, 24});
    r[3] = 0;
    st32(r[4] + kVelocityZ, r[3]);
    st32(r[4] + kVelocityY, r[3]);
    st32(r[4] + kVelocityX, r[3]);
    r[5] += 10;
    st32(r[4] + kScript, r[5]);
    r[0] = kScript;
    r[1] = r[4] + kStepZ;
    r[2] = helper_callee::kDoubleToInt;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601621C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0601621C);
    u32* r = ctx.r;
    // The driven values move by the increments on every step.
    block(ctx, tm, {0x0601621C, 0x06016240, 40});
    for (u32 k = 0; k < 3; k++) {
        r[2] = ld32(r[4] + kStepX + 4 * k);
        r[3] = ld32(r[4] + kVelocityX + 4 * k);
        r[2] += r[3];
        st32(r[4] + kStepX + 4 * k, r[2]);
    }
    block(ctx, tm, {0x06016242, 0x06016246, 5});
    if (count_down(ctx)) {
        block(ctx, tm, {0x06016248, 0x0601624C, 6});
        return rts(ctx);
    }
    load_entry(ctx, tm, 10, 0x8000, 0x0601624E);
    block(ctx, tm, {0x06016286, 0x060162A0, 24});
    const u32 flags = r[0];
    for (u32 k = 0; k < 3; k++)
        st32(r[4] + kVelocityX + 4 * k, lds16(r[5] + 4 + 2 * k) << 8);
    r[0] = exts8(flags) | r[6];
    rts(ctx);
}

void f_060162A2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060162A2);
    u32* r = ctx.r;
    block(ctx, tm, {0x060162A2, 0x060162C0, 34});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[7]);
    r[14] = r[4];
    st32(r[14] + kScript, r[5]);
    st16(r[14] + kPattern, ld16(r[5]));
    st16(r[14] + kCycleLast, r[6] - 1);
    st16(r[14] + kCycleIndex, 0);
    polled_call(ctx, tm, f_0605B91E, 0x060162C4);
    block(ctx, tm, {0x060162C4, 0x060162DC, 26});
    st16(r[14] + kCycleDirection, (r[0] & 1) ? 1 : 0xFFFF);
    st8(r[14] + kTimer, 0);
    r[0] = lds8(r[15]);
    st8(r[14] + kFlags, r[0]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060162DE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060162DE);
    u32* r = ctx.r;
    block(ctx, tm, {0x060162DE, 0x060162E6, 10});
    r[0] = ld8(r[4] + kTimer);
    st8(r[4] + kTimer, r[0] - 1);
    if (r[0] != 0) {
        block(ctx, tm, {0x060162E8, 0x060162EA, 3});
        return rts(ctx);
    }
    block(ctx, tm, {0x060162EC, 0x060162F4, 10});
    st8(r[4] + kTimer, ld8(r[4] + kFlags));
    r[3] = lds16(r[4] + kCycleIndex);
    if (i32(lds16(r[4] + kCycleDirection)) > 0) {
        block(ctx, tm, {0x060162F6, 0x06016304, 13});
        r[3] += 1;
        st16(r[4] + kCycleIndex, r[3]);
        if (i32(lds16(r[4] + kCycleIndex)) > i32(lds16(r[4] + kCycleLast))) st16(r[4] + kCycleIndex, 0);
    } else {
        block(ctx, tm, {0x06016306, 0x06016314, 13});
        r[3] -= 1;
        st16(r[4] + kCycleIndex, r[3]);
        if (i32(lds16(r[4] + kCycleIndex)) < 0) st16(r[4] + kCycleIndex, ld16(r[4] + kCycleLast));
    }
    block(ctx, tm, {0x06016316, 0x0601632E, 20});
    r[5] = ld32(r[4] + kScript) + 2 * lds16(r[4] + kCycleIndex);
    r[0] = lds16(r[5]);
    st16(r[4] + kPattern, r[0]);
    rts(ctx);
}

} // namespace p_mnk
