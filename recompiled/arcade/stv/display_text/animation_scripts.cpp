// Sprite scripts on a drawable record: animation scripts (4-byte entries of
// pattern, duration and flags, with jump entries), motion scripts (10-byte
// entries that also drive a triple of 16.16 values) and pattern cycles over
// a plain list. The step's result hands the loaded entry's flags to the
// handler, with a mark bit when a jump was followed.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0601417A{module, 0x0601417A, f_0601417A, 41};
Routine r_060141CC{module, 0x060141CC, f_060141CC, 6};
Routine r_060141D8{module, 0x060141D8, f_060141D8, 74};
Routine r_0601426C{module, 0x0601426C, f_0601426C, 67};
Routine r_060142F2{module, 0x060142F2, f_060142F2, 30};
Routine r_0601432E{module, 0x0601432E, f_0601432E, 41};

namespace {
using namespace display_text;
using namespace library_record;
constexpr u32 kJumpEntry = 0xFFFF;
// No valid script has a cycle of jump entries; past this many jumps the
// step stops following them and shows the entry it is on.
constexpr u32 kMostJumps = 0x10000;

// Follows jump entries from the script pointer to a pattern entry and loads
// it; r0 = its flags sign-extended OR the mark of a followed jump.
void load_entry(SH2Context& ctx, const Timing& tm, u32 entry_size, u32 mark) {
    u32* r = ctx.r;
    r[6] = 0;
    r[1] = kJumpEntry;
    r[7] = mark;
    r[5] = ld32(r[4] + kScript);
    for (u32 jumps = 0;; jumps++) {
        r[2] = ld16(r[5]);
        if (r[2] != r[1] || jumps == kMostJumps) break;
        r[0] = lds8(r[5] + 3);
        if (r[0] == 0) {
            r[5] += entry_size;
        } else {
            r[5] += r[0] * entry_size;
            r[6] = r[7];
        }
        branch_poll(ctx, tm);
    }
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

void f_0601417A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601417A);
    u32* r = ctx.r;
    if (count_down(ctx)) {
        return rts(ctx);
    }
    load_entry(ctx, tm, 4, 0x80000000);
    r[0] = exts8(r[0]) | r[6];
    rts(ctx);
}

void f_060141CC(SH2Context& ctx) {
    core_entry(ctx, r_060141CC);
    u32* r = ctx.r;
    st32(r[4] + kScript, r[5]);
    r[0] = 0;
    st8(r[4] + kTimer, r[0]);
    st8(r[4] + kFlags, r[0]);
    rts(ctx);
}

void f_060141D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060141D8);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // The first entry is taken as it stands, even a jump entry.
    st16(r[4] + kPattern, ld16(r[5] + 0));
    st8(r[4] + kTimer, ld8(r[5] + 2));
    st8(r[4] + kFlags, ld8(r[5] + 3));
    for (u32 k = 0; k < 3; k++) {
        const u32 at = 0x060141F2 + 26 * k;
        const u32 word = lds16(r[5] + 4 + 2 * k);
        const u32 value = whole_units_via_doubles(ctx, tm, f_06053BF4, word, at + 6);
        st32(r[4] + kStepX + 4 * k, value);
    }
    r[3] = 0;
    st32(r[4] + kVelocityZ, r[3]);
    st32(r[4] + kVelocityY, r[3]);
    st32(r[4] + kVelocityX, r[3]);
    r[5] += 10;
    st32(r[4] + kScript, r[5]);
    r[0] = ld32(r[4] + kStepZ);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601426C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601426C);
    u32* r = ctx.r;
    // The driven values move by the increments on every step.
    for (u32 k = 0; k < 3; k++) {
        r[2] = ld32(r[4] + kStepX + 4 * k);
        r[3] = ld32(r[4] + kVelocityX + 4 * k);
        r[2] += r[3];
        st32(r[4] + kStepX + 4 * k, r[2]);
    }
    if (count_down(ctx)) {
        return rts(ctx);
    }
    load_entry(ctx, tm, 10, 0x8000);
    const u32 flags = r[0];
    for (u32 k = 0; k < 3; k++)
        st32(r[4] + kVelocityX + 4 * k, lds16(r[5] + 4 + 2 * k) << 8);
    r[0] = exts8(flags) | r[6];
    rts(ctx);
}

void f_060142F2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060142F2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st8(r[15], r[7]);
    r[14] = r[4];
    st32(r[14] + kScript, r[5]);
    st16(r[14] + kPattern, ld16(r[5]));
    st16(r[14] + kCycleLast, r[6] - 1);
    st16(r[14] + kCycleIndex, 0);
    polled_call(ctx, tm, f_06058176, 0x06014314);
    st16(r[14] + kCycleDirection, (r[0] & 1) ? 1 : 0xFFFF);
    st8(r[14] + kTimer, 0);
    r[0] = lds8(r[15]);
    st8(r[14] + kFlags, r[0]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601432E(SH2Context& ctx) {
    core_entry(ctx, r_0601432E);
    u32* r = ctx.r;
    r[0] = ld8(r[4] + kTimer);
    st8(r[4] + kTimer, r[0] - 1);
    if (r[0] != 0) {
        return rts(ctx);
    }
    st8(r[4] + kTimer, ld8(r[4] + kFlags));
    r[3] = lds16(r[4] + kCycleIndex);
    if (i32(lds16(r[4] + kCycleDirection)) > 0) {
        r[3] += 1;
        st16(r[4] + kCycleIndex, r[3]);
        if (i32(lds16(r[4] + kCycleIndex)) > i32(lds16(r[4] + kCycleLast))) st16(r[4] + kCycleIndex, 0);
    } else {
        r[3] -= 1;
        st16(r[4] + kCycleIndex, r[3]);
        if (i32(lds16(r[4] + kCycleIndex)) < 0) st16(r[4] + kCycleIndex, ld16(r[4] + kCycleLast));
    }
    r[5] = ld32(r[4] + kScript) + 2 * lds16(r[4] + kCycleIndex);
    r[0] = lds16(r[5]);
    st16(r[4] + kPattern, r[0]);
    rts(ctx);
}

} // namespace p_stv
