// The menu's three choices: settled from above when the screen starts, and
// stepped from the pad with wrap-around. A value found outside its range is
// moved to an end of it by every step call, also one without a step.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Keeps the ship, stage and category choices as signed bytes in memory shared with the rest of the
// menu. One routine settles all three at the start, and three others step one choice each. The
// steppers get -1, 0 or 1 from the shared pad decoder, add it to the byte, then read the byte back
// signed to catch both ends of the range. They return the step in r0, so a caller can tell whether
// a button counted.
Routine r_060E6A50{module, 0x060E6A50, f_060E6A50, 24};
Routine r_060E6AA0{module, 0x060E6AA0, f_060E6AA0, 22};
Routine r_060E6ACC{module, 0x060E6ACC, f_060E6ACC, 32};
Routine r_060E6B30{module, 0x060E6B30, f_060E6B30, 56};
Routine r_060E6BA0{module, 0x060E6BA0, f_060E6BA0, 26};

namespace {

constexpr u32 kStageChoiceLimit = 0x060916CF;
constexpr u32 kCategorySetting = 0x060901A3; // low byte of its long
constexpr u32 kStepSound = 10;
constexpr i32 kLastShip = 2;
constexpr i32 kLastStage = 5;
constexpr i32 kLastCategory = 7;

// The four bits below joined together. L and Left step down, R and Right step up, and the decoder
// ignores other buttons.
constexpr u32 kStepButtons = 0xC088;
constexpr u32 kL = 0x0008, kR = 0x0080, kLeft = 0x4000, kRight = 0x8000;

// The pad step through its BSR, its result's low byte sign-extended.
u32 pad_step(const OverlayCode& c, u32 bsr, u32 bits) {
    SH2Context& ctx = c.ctx;
    ctx.r[4] = bits;
    c.call(f_060E6AA0, bsr);
    return exts8(ctx.r[0]);
}

void step_sound(const OverlayCode& c, u32 jsr) {
    c.call(p_mnk::f_060120EC, jsr, kStepSound);
}

// The frame the step routines keep their step in.
void open_step(SH2Context& ctx) {
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
}
void close_step(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_060E6A50(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6A50);
    c.run(0x00, 0x0C, 12);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[15];
    ctx.r[2] = kShipChoice;
    ctx.r[3] = lds8(ctx.r[2]);
    ctx.r[1] = u32(kLastShip);
    // Only the upper end is tested, and the byte is read signed: 4 becomes 2, while 0xFF reads as
    // -1 and is left for the step routine to bring back.
    if (i32(ctx.r[3]) > i32(ctx.r[1])) {
        c.run(0x0E, 0x0E, 1);
        ctx.r[3] = ctx.r[1];
    }
    c.run(0x10, 0x1A, 11);
    st8(ctx.r[2], ctx.r[3]);
    ctx.r[2] = kStageChoice;
    ctx.r[3] = lds8(ctx.r[2]);
    ctx.r[1] = u32(kLastStage);
    if (i32(ctx.r[3]) > i32(ctx.r[1])) {
        c.run(0x1C, 0x1C, 1);
        ctx.r[3] = ctx.r[1];
    }
    c.run(0x1E, 0x2E, 18);
    st8(ctx.r[2], ctx.r[3]);
    // The category is copied from its setting without a range test. The first call of its step
    // routine moves a value outside 0 to 7 to an end.
    ctx.r[0] = lds8(kCategorySetting);
    ctx.r[2] = kCategoryChoice;
    st8(ctx.r[2], ctx.r[0]);
    ctx.r[15] = ctx.r[14];
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E6AA0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6AA0);
    c.run(0x00, 0x0C, 8);
    ctx.r[3] = ctx.r[4] & 0xFFFF;
    ctx.r[2] = ctx.r[3] & kStepButtons;
    struct Step {
        u32 at, bits;
        i32 step;
    };
    static constexpr Step kSteps[] = {{0x00, kL, -1}, {0x0E, kR, 1}, {0x14, kLeft, -1}, {0x1A, kRight, 1}};
    // The masked word has to equal one single bit. Left with Start, 0x4800, masks to 0x4000 and
    // gives -1, but L with Right, 0x8008, matches no entry and gives 0, so opposing or doubled
    // buttons cancel out.
    for (const Step& s : kSteps) {
        // The first test belongs to the entry block already run above, so it has no block of its
        // own to account for.
        if (s.at != 0) c.run(s.at, s.at + 4, 4);
        ctx.r[1] = s.bits;
        if (ctx.r[2] == s.bits) {
            const u32 ret = s.step < 0 ? 0x24 : 0x28;
            c.run(ret, ret + 2, 3);
            ctx.r[0] = u32(s.step);
            rts(ctx);
            return;
        }
    }
    c.run(0x20, 0x22, 3);
    ctx.r[0] = 0;
    rts(ctx);
}

void f_060E6ACC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6ACC);
    c.run(0x00, 0x0A, 10);
    open_step(ctx);
    ctx.r[2] = kPad1Repeat;
    pad_step(c, 0x08, ld16(ctx.r[2]));
    c.run(0x0C, 0x10, 4);
    // The step moves to r14 before the sound call, which may overwrite r0.
    ctx.r[14] = exts8(ctx.r[0]);
    if (ctx.r[14] != 0) {
        c.run(0x12, 0x16, 4);
        step_sound(c, 0x14);
    }
    c.run(0x18, 0x24, 15);
    ctx.r[2] = kShipChoice;
    // The sum is stored before it is checked. From 0 a step down stores 0xFF, which reads back as
    // -1 and becomes 2; from 2 a step up stores 3 and becomes 0.
    st8(ctx.r[2], ld8(ctx.r[2]) + ctx.r[14]);
    ctx.r[3] = lds8(ctx.r[2]);
    if (i32(ctx.r[3]) < 0) {
        c.run(0x26, 0x2A, 6);
        ctx.r[3] = u32(kLastShip);
        st8(ctx.r[2], ctx.r[3]);
    } else {
        c.run(0x2C, 0x30, 4);
        ctx.r[1] = u32(kLastShip + 1);
        if (i32(ctx.r[3]) >= i32(ctx.r[1])) {
            c.run(0x32, 0x34, 4);
            ctx.r[3] = 0;
            st8(ctx.r[2], ctx.r[3]);
        }
    }
    c.run(0x36, 0x3E, 11);
    ctx.r[0] = ctx.r[14];
    close_step(ctx);
}

// Unlike the ship and category steppers, this one takes its pad bits from the caller in r4. Its
// upper end is the smaller of kLastStage and the limit byte.
void f_060E6B30(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6B30);
    c.run(0x00, 0x0E, 16);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[13] = ctx.r[4];
    ctx.r[2] = kStageChoiceLimit;
    ctx.r[3] = ld8(ctx.r[2]);
    // A zero limit locks the choice: the pad is not looked at, no sound plays, and the stage byte
    // stays as it is, even if it is out of range.
    if (ctx.r[3] == 0) {
        c.run(0x10, 0x12, 3);
        ctx.r[0] = 0;
    } else {
        c.run(0x14, 0x18, 4);
        pad_step(c, 0x16, ctx.r[13]);
        c.run(0x1A, 0x1E, 4);
        ctx.r[14] = exts8(ctx.r[0]);
        if (ctx.r[14] != 0) {
            c.run(0x20, 0x24, 4);
            step_sound(c, 0x22);
        }
        c.run(0x26, 0x36, 16);
        ctx.r[2] = kStageChoice;
        st8(ctx.r[2], ld8(ctx.r[2]) + ctx.r[14]);
        ctx.r[1] = lds8(kStageChoiceLimit);
        ctx.r[0] = u32(kLastStage);
        const i32 limit = i32(ctx.r[1]);
        // Set when the stepped value has left the range and r3 holds its replacement. Otherwise
        // the sum stored above stands.
        bool store = false;
        // With a limit of 5 or more the range is 0 to 5, so under a limit of 9 a step up from 5
        // still wraps to 0.
        if (limit >= kLastStage) {
            c.run(0x38, 0x3C, 6);
            ctx.r[3] = lds8(ctx.r[2]);
            if (i32(ctx.r[3]) < 0) {
                c.run(0x3E, 0x40, 3);
                ctx.r[3] = u32(kLastStage);
                store = true;
            } else {
                c.run(0x42, 0x48, 8);
                ctx.r[3] = lds8(ctx.r[2]);
                ctx.r[0] = u32(kLastStage + 1);
                if (i32(ctx.r[3]) >= i32(ctx.r[0])) {
                    c.run(0x4A, 0x4C, 3);
                    ctx.r[3] = 0;
                    store = true;
                }
            }
        } else {
            // Below 5 the limit itself is the last stage. With limit 3, a step up from 3 gives 4
            // and wraps to 0, and a step down from 0 gives -1 and wraps to 3.
            c.run(0x4E, 0x56, 11);
            ctx.r[1] = lds8(kStageChoiceLimit);
            ctx.r[3] = lds8(ctx.r[2]);
            if (i32(ctx.r[3]) < 0) {
                c.run(0x58, 0x5A, 3);
                ctx.r[3] = ctx.r[1];
                store = true;
            } else {
                c.run(0x5C, 0x60, 6);
                ctx.r[3] = lds8(ctx.r[2]);
                if (i32(ctx.r[3]) > i32(ctx.r[1])) {
                    c.run(0x62, 0x62, 1);
                    ctx.r[3] = 0;
                    store = true;
                }
            }
        }
        if (store) {
            c.run(0x64, 0x64, 3);
            st8(ctx.r[2], ctx.r[3]);
        }
        c.run(0x66, 0x66, 1);
        ctx.r[0] = ctx.r[14];
    }
    c.run(0x68, 0x6E, 12);
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// Works as the ship stepper does, over 0 to 7, but plays no step sound itself. A step up from 7
// stores 8 and becomes 0.
void f_060E6BA0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6BA0);
    c.run(0x00, 0x0A, 10);
    open_step(ctx);
    ctx.r[2] = kPad1Repeat;
    pad_step(c, 0x08, ld16(ctx.r[2]));
    c.run(0x0C, 0x1A, 17);
    ctx.r[14] = exts8(ctx.r[0]);
    ctx.r[2] = kCategoryChoice;
    st8(ctx.r[2], ld8(ctx.r[2]) + ctx.r[14]);
    ctx.r[3] = lds8(ctx.r[2]);
    if (i32(ctx.r[3]) < 0) {
        c.run(0x1C, 0x20, 6);
        ctx.r[3] = u32(kLastCategory);
        st8(ctx.r[2], ctx.r[3]);
    } else {
        c.run(0x22, 0x26, 4);
        ctx.r[1] = u32(kLastCategory + 1);
        if (i32(ctx.r[3]) >= i32(ctx.r[1])) {
            c.run(0x28, 0x2A, 4);
            ctx.r[3] = 0;
            st8(ctx.r[2], ctx.r[3]);
        }
    }
    c.run(0x2C, 0x32, 9);
    ctx.r[0] = exts8(ctx.r[14]);
    close_step(ctx);
}

} // namespace p_stg_e
