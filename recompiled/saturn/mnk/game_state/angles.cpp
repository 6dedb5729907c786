// Sine and cosine of 10-bit angles from a 512-step table, the direction of a
// vector in 1/256 turns, and the four corners of a rotated, scaled rectangle.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06011D68{module, 0x06011D68, f_06011D68, 17};
Routine r_06011D8A{module, 0x06011D8A, f_06011D8A, 17};
Routine r_06011DAC{module, 0x06011DAC, f_06011DAC, 206};
Routine r_06011F48{module, 0x06011F48, f_06011F48, 86};

namespace {
// Bits 0-8 pick the step, bit 9 adds half a turn.
void half_turn_lookup(SH2Context& ctx, const Routine& routine, u32 table) {
    enter(ctx, routine);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    r[1] = r[4] & 0x3FF;
    r[0] = lds16(table + 2 * (r[1] & 0x1FF));
    if (r[1] >= 0x200) {
        block(ctx, tm, 1);
        r[0] = 0u - r[0];
    }
    rts(ctx);
}

// The arithmetic shift right by 16 of the corner formulas, as a signed word.
u32 high_half(u32 p) {
    return u32(i32(p) >> 16);
}
} // namespace

void f_06011D68(SH2Context& ctx) {
    half_turn_lookup(ctx, r_06011D68, kFineSineTable);
}
void f_06011D8A(SH2Context& ctx) {
    half_turn_lookup(ctx, r_06011D8A, kFineCosineTable);
}

void f_06011DAC(SH2Context& ctx) {
    enter(ctx, r_06011DAC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 kQuarter = 64, kHalf = 128, kTurn = 256;

    block(ctx, tm, 12);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = exts16(r[4]); // A
    r[13] = exts16(r[5]); // B
    if (r[14] == 0 && r[13] == 0) {
        block(ctx, tm, 3);
        r[0] = kQuarter;
    } else {
        block(ctx, tm, 14);
        const u32 a = i32(r[14]) < 0 ? (0u - r[14]) & 0xFFFF : r[14];
        const u32 b = i32(r[13]) < 0 ? (0u - r[13]) & 0xFFFF : r[13];
        const bool a_larger = a >= b;
        r[1] = (a_larger ? b : a) << 8;
        r[0] = a_larger ? a : b;
        polled_call(ctx, tm, f_06056594, a_larger ? 0x06011E1A : 0x06011E3A);
        // A ratio of 256 (equal magnitudes) reads the byte right after the
        // table, as the game does.
        block(ctx, tm, 8);
        const u32 t = lds8(kOctantArctangentTable + r[0]);
        r[0] = a_larger ? t : kQuarter - t;
        if (i32(r[14]) <= 0) {
            block(ctx, tm, 2);
            r[0] = kHalf - r[0];
        }
        if (i32(r[13]) <= 0) {
            block(ctx, tm, 2);
            r[0] = kTurn - r[0];
        }
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06011F48(SH2Context& ctx) {
    enter(ctx, r_06011F48);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 24);
    const u32 args = r[15];
    const u32 cu = ld32(args), cv = ld32(args + 4), hu = ld32(args + 8), hv = ld32(args + 12);
    const u32 out = ld32(args + 16);
    const u32 px = r[4], py = r[5], s = r[6], c = r[7];
    const u32 u_left = cu - hu, u_right = cu + hu, v_top = cv - hv, v_bottom = cv + hv;
    const u32 corners[4][2] = {{u_left, v_top}, {u_right, v_top}, {u_right, v_bottom}, {u_left, v_bottom}};
    u32 x[4], y[4];
    for (int k = 0; k < 4; k++) {
        block(ctx, tm, 16);
        const u32 u = corners[k][0], v = corners[k][1];
        x[k] = px + high_half(c * u - s * v);
        y[k] = py + high_half(s * u + c * v);
    }
    block(ctx, tm, 16);
    for (int k = 0; k < 4; k++)
        st16(out + 4 * u32(k), x[k] & 0xFFFF);
    for (int k = 0; k < 4; k++)
        st16(out + 4 * u32(k) + 2, y[k] & 0xFFFF);
    rts(ctx);
}

} // namespace p_mnk
