// The walking-bit memory tests: every pass writes a one-hot pattern into each
// element of the area and reads it all back, the pattern rotating from
// element to element by more places at larger address boundaries, and the
// starting bit moving one place per pass. A mismatch ends the test at once
// with r0 = 1.
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/diagnostics/diagnostics.h"
#include "runtime/board/io_ports.h"

namespace p_diagnostics {

Routine r_0002F440{module, 0x0002F440, f_0002F440, 96};
Routine r_0002F500{module, 0x0002F500, f_0002F500, 45};
Routine r_0002F55A{module, 0x0002F55A, f_0002F55A, 90};
Routine r_0002F612{module, 0x0002F612, f_0002F612, 38};
Routine r_0002F65E{module, 0x0002F65E, f_0002F65E, 95};
Routine r_0002F722{module, 0x0002F722, f_0002F722, 37};

namespace {
constexpr u32 kStepperCharge = 1410; // ns of the 16- and 8-bit steppers

// The steppers' memory time: one poll tick per whole 400 ns, except in
// fast-combat play on the master.
void charge(SH2Context& ctx) {
    board_bus::charge(ctx, kStepperCharge);
}

// Places to rotate: the first boundary test (shifting the address left until
// only its low bits remain) that gives 0 wins.
u32 places(u32* r, const u32 (&shifts)[4]) {
    for (u32 k = 0; k < 4; k++) {
        r[10] = r[12] << shifts[k];
        if (r[10] == 0) return 5 - k;
    }
    return 1;
}
u32 byte_places(u32* r) {
    const u32 masks[5] = {0x7FFF, 0xFFF, 0x1FF, 0x3F, 7}, shifts[5] = {1, 4, 7, 10, 13};
    for (u32 k = 0; k < 5; k++) {
        r[10] = (r[12] & masks[k]) << shifts[k];
        if (r[10] == 0) return 6 - k;
    }
    return 1;
}

void rotate(SH2Context& ctx, u32 n) {
    u32* r = ctx.r;
    for (r[11] = n; r[11] != 0;) {
        if (r[11] != n || n == 1) tick(ctx);
        r[13] = r[13] << 1 | r[13] >> 31;
        r[11] -= 1;
    }
    ctx.t = 1;
}

enum class Width { Long, Word, Byte };

void step_pattern(SH2Context& ctx, Width w) {
    u32* r = ctx.r;
    switch (w) {
    case Width::Long: {
        constexpr u32 shifts[4] = {14, 18, 22, 26};
        rotate(ctx, places(r, shifts));
        break;
    }
    case Width::Word: {
        charge(ctx);
        constexpr u32 shifts[4] = {15, 19, 23, 27};
        rotate(ctx, places(r, shifts));
        break;
    }
    case Width::Byte:
        charge(ctx);
        rotate(ctx, byte_places(r));
        r[0] = r[13] >> 8;
        r[13] = (r[13] | r[0]) & 0xFF;
        return;
    }
    r[0] = r[13] >> 16;
    r[13] = (r[13] & 0xFFFF) | r[0];
}

// A stepper's body run in place of its call, with its own ran flag.
void inline_step(SH2Context& ctx, const Routine& stepper, Width w, u32 return_address) {
    tick(ctx);
    ctx.pr = return_address;
    enter(ctx, stepper);
    step_pattern(ctx, w);
    ctx.pc = return_address;
}

struct Shape {
    Width width;
    u32 count_shift, pass_mask;
    u32 write_step_return, callback_return, read_step_return;
};
constexpr Shape kLongs{Width::Long, 2, 0xFFFF, 0x0002F694, 0x0002F6CA, 0x0002F6F2};
constexpr Shape kWords{Width::Word, 1, 0xFFFF, 0x0002F58A, 0x0002F5BE, 0x0002F5E2};
constexpr Shape kBytes{Width::Byte, 0, 0xFF, 0x0002F46E, 0x0002F4AC, 0x0002F4D0};

u32 element_bytes(Width w) {
    return w == Width::Long ? 4 : w == Width::Word ? 2 : 1;
}

void write_element(u32 address, u32 pattern, Width w) {
    switch (w) {
    case Width::Long:
        st32(address, pattern | pattern << 16);
        return;
    case Width::Word:
        st16(address, pattern);
        return;
    case Width::Byte:
        st8(address, pattern);
        return;
    }
}

void progress_callback(SH2Context& ctx, u32 return_address) {
    u32* r = ctx.r;
    for (int i = 0; i <= 7; i++)
        push(ctx, r[i]);
    r[4] = ld32(r[15] + 32);
    r[0] = ld32(r[4] + descriptor::kCallback);
    tick(ctx);
    call_via(ctx, r[0], return_address);
    for (int i = 7; i >= 0; i--)
        r[i] = pop(ctx);
}

// The read phase's stepper call: the 32-bit test has it in place, the others
// call their stepper.
template <typename ReadStep>
void run_test(SH2Context& ctx, const Shape& shape, const Routine& stepper, ReadStep read_step) {
    u32* r = ctx.r;
    push_saved(ctx, 7);
    push(ctx, ctx.pr);
    push(ctx, r[4]);
    r[0] = r[4];
    r[4] = ld32(r[0] + descriptor::kStart);
    r[5] = ld32(r[0] + descriptor::kSize);
    r[7] = r[5] >> shape.count_shift;
    r[8] = 1;
    r[9] = 0;
    const u32 step = element_bytes(shape.width);
    bool failed = false;
    for (bool first_pass = true; r[7] != 0 && !failed; first_pass = false) {
        if (!first_pass) tick(ctx);
        r[12] = r[4];
        r[13] = r[8];
        for (r[14] = r[7]; r[14] != 0;) {
            if (r[14] != r[7]) tick(ctx);
            write_element(r[12], r[13], shape.width);
            r[12] += step;
            inline_step(ctx, stepper, shape.width, shape.write_step_return);
            r[14] -= 1;
        }
        r[12] = r[4];
        r[13] = r[8];
        for (r[14] = r[7]; r[14] != 0;) {
            if (r[14] != r[7]) tick(ctx);
            const bool compared = shape.width != Width::Byte || (r[12] & 1) != 0;
            if (compared) {
                const u32 due = shape.width == Width::Byte ? (r[14] + 1) & 31 : r[14] & 31;
                r[0] = r[14] & 31;
                if (due == 0) progress_callback(ctx, shape.callback_return);
                r[10] = r[12];
                u32 expected = r[13];
                switch (shape.width) {
                case Width::Long:
                    r[0] = ld32(r[12]);
                    r[1] = expected = r[13] | r[13] << 16;
                    break;
                case Width::Word:
                    r[0] = ld16(r[12]);
                    break;
                case Width::Byte:
                    r[0] = ld8(r[12]);
                    break;
                }
                r[12] += step;
                if (r[0] != expected) {
                    r[9] = 1;
                    r[0] = 1;
                    failed = true;
                    break;
                }
            } else {
                r[12] |= 1;
            }
            read_step();
            r[14] -= 1;
        }
        if (failed) break;
        r[8] = r[8] << 1 | r[8] >> 31;
        r[0] = shape.width == Width::Byte ? exts8(r[8] & shape.pass_mask) : exts16(r[8] & shape.pass_mask);
        if (r[0] == 0) {
            r[0] = r[9];
            break;
        }
    }
    if (r[7] == 0) r[0] = 0;
    r[4] = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 7);
}
} // namespace

// An area with no whole element returns r0 = 0 and touches no memory.
void f_0002F65E(SH2Context& ctx) {
    enter(ctx, r_0002F65E);
    run_test(ctx, kLongs, r_0002F722,
             [&] { inline_step(ctx, r_0002F722, Width::Long, kLongs.read_step_return); });
    rts(ctx);
}

void f_0002F55A(SH2Context& ctx) {
    enter(ctx, r_0002F55A);
    run_test(ctx, kWords, r_0002F612, [&] {
        tick(ctx);
        call(ctx, f_0002F612, kWords.read_step_return);
    });
    rts(ctx);
}

void f_0002F440(SH2Context& ctx) {
    enter(ctx, r_0002F440);
    run_test(ctx, kBytes, r_0002F500, [&] {
        tick(ctx);
        call(ctx, f_0002F500, kBytes.read_step_return);
    });
    rts(ctx);
}

void f_0002F722(SH2Context& ctx) {
    enter(ctx, r_0002F722);
    step_pattern(ctx, Width::Long);
    rts(ctx);
}

void f_0002F612(SH2Context& ctx) {
    enter(ctx, r_0002F612);
    step_pattern(ctx, Width::Word);
    rts(ctx);
}

void f_0002F500(SH2Context& ctx) {
    enter(ctx, r_0002F500);
    step_pattern(ctx, Width::Byte);
    rts(ctx);
}

} // namespace p_diagnostics
