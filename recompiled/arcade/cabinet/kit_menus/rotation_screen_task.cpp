// The rotation screen of the picture sequence: after its wait it sets RBG0
// up and starts a fade, spins the screen through a turn while it grows,
// holds, prints its text, lets a white flash die away and ends every task
// deeper than the sequence's own.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus_memory.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Each call runs one pass of a state machine whose state byte is in the task and whose angle,
// scale, flash and counter are in the task's work block. A state normally ends when its counter
// reaches zero, loading the counter for the next one. State 2 does the set-up and goes on into the
// work of state 3 in the same pass. State 5 ends by jumping to the routine that ends tasks; a
// higher state does nothing.
Routine r_06011CD8{module, 0x06011CD8, f_06011CD8, 588};

namespace {
constexpr u32 kState = 16;
constexpr u32 kAngle = 8 + 16, kFlash = 8 + 18, kCounter = 8 + 76, kScale = 8 + 88;
// Sixty steps of 1092 make 65520, almost a full turn of 65536. The same step drives the scale, so
// from 0 it ends at 0xFFF0, just under 1.0.
constexpr u32 kStep = 1092;
constexpr u32 kRotationList = 0x06026E20;
constexpr u32 kText = 0x06026E94;

u32 sine(u32 angle) {
    return lds16(kSines + ((angle >> 3) & 0x1FFE));
}
u32 cosine(u32 angle) {
    // Cosine is the sine a quarter turn on, 0x800 bytes further. The table must therefore run 1024
    // words past a full turn.
    return lds16(kSines + 0x800 + ((angle >> 3) & 0x1FFE));
}
u32 sar(u32 v, int n) {
    return u32(i32(v) >> n);
}

// Shifting the sine by 7 and the scale by 8 leaves eight fraction bits in each, so the products
// are 16.16 matrix terms.
void rotation_matrix(u32 angle, u32 scale) {
    const u32 n = sine(angle), c = cosine(angle), k = sar(scale, 8);
    st32(ld32(kRotationTable) + 0x1C, sar(c, 7) * k);
    st32(ld32(kRotationTable) + 0x20, sar(n, 7) * k);
    st32(ld32(kRotationTable) + 0x28, 0 - sar(n, 7) * k);
    st32(ld32(kRotationTable) + 0x2C, sar(c, 7) * k);
}
// True on the pass that brings the counter to zero, so loading n gives n passes. Loading 0 would
// wrap instead of ending at once.
bool count_down(u32 work) {
    const u32 left = ld32(work + kCounter) - 1;
    st32(work + kCounter, left);
    return left == 0;
}
void next_state(u32 task) {
    st8(task + kState, ld8(task + kState) + 1);
}
void colour_offsets(u32 v) {
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        st16(image_word(offset), v);
}
} // namespace

void f_06011CD8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06011CD8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[8] = kSines;
    r[9] = 32;
    r[10] = 0;
    r[11] = r[4];
    r[12] = kRotationTable;
    r[14] = ld32(r[11] + task_state::kBlocks);
    const bool turned = lds8(kLayoutByte) != 0;
    auto leave = [&] {
        ctx.macl = pop(ctx);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
    };
    const u32 s = ld8(r[11] + kState);
    if (s == 0) {
        next_state(r[11]);
        st32(r[14] + kCounter, 330);
        st32(kScreenLists, 45);
        st32(kScreenLists + 4, 15);
        st32(kScreenLists + 8, 0);
        // The loading pass counts too, so states 0 and 1 together last 330 passes.
        if (count_down(r[14])) next_state(r[11]);
    } else if (s == 1) {
        if (count_down(r[14])) next_state(r[11]);
    } else if (s == 2 || s == 3) {
        if (s == 2) {
            r[4] = kRotationList;
            polled_call(ctx, tm, f_06016B40, 0x06011D52);
            polled_call(ctx, tm, f_060170AC, 0x06011D56);
            // Thirteen stacked copies plus r5 to r7 pass sixteen map addresses; the 52 bytes are
            // dropped after the call.
            for (u32 k = 0; k < 13; k++)
                push(ctx, kBackgroundMap);
            r[4] = 0;
            r[5] = r[6] = r[7] = kBackgroundMap;
            polled_call(ctx, tm, f_060170DC, 0x06011D78);
            r[15] += 52;
            r[4] = r[11];
            r[5] = kit::kFadeIn;
            polled_call(ctx, tm, f_06024FE0, 0x06011D86);
            // r0 still holds the task returned by the call above, whose work block is adjusted
            // here.
            st32(ld32(r[0] + task_state::kBlocks) + 28, u32(-6));
            st32(r[14] + kCounter, 60);
            st32(kScreenLists + 4, 10);
            r[4] = kScreenLists;
            polled_call(ctx, tm, f_06016B40, 0x06011DA0);
            st16(r[14] + kAngle, turned ? 0x4000 : 0);
            st32(r[14] + kScale, turned ? 0x4400 : 0);
            st32(ld32(r[12]), turned ? 0xFFDC0000 : 0);
            st32(ld32(r[12]) + 4, 0);
            next_state(r[11]);
        }
        st32(r[14] + kScale, ld32(r[14] + kScale) + kStep);
        st16(r[14] + kAngle, ld16(r[14] + kAngle) + kStep);
        rotation_matrix(ld16(r[14] + kAngle), ld32(r[14] + kScale));
        if (count_down(r[14])) {
            next_state(r[11]);
            st32(r[14] + kCounter, 2);
        }
    } else if (s == 4) {
        // The spin stops 16 units short of a full turn, so the hold uses the exact resting angle.
        rotation_matrix(turned ? 0x4000 : 0, ld32(r[14] + kScale));
        if (count_down(r[14])) {
            set_cursor(32, turned ? 36 : 22);
            kit_print(ctx, tm, 0x7000, kText, 0x06011E9A);
            next_state(r[11]);
            st32(r[14] + kCounter, r[9]);
            st16(r[14] + kFlash, 0x4000);
        }
    } else if (s == 5) {
        // From 0x4000, the sine's peak, 32 passes of 512 bring the angle to 0, so the flash fades
        // to nothing just as the counter runs out.
        st16(r[14] + kFlash, ld16(r[14] + kFlash) - 512);
        const u32 v = sar(sine(ld16(r[14] + kFlash)), 7);
        colour_offsets(v);
        st32(kScreenLists + 4, sar(v, 3));
        r[4] = kScreenLists;
        polled_call(ctx, tm, f_06016B40, 0x06011F0A);
        if (count_down(r[14])) {
            next_state(r[11]);
            colour_offsets(0);
            st32(r[14] + kCounter, r[9]);
            st16(r[14] + kFlash, 0x8000);
            r[4] = 8;
            // Registers and return address are restored before the jump, so the target returns
            // directly to this task's caller.
            leave();
            return jump(ctx, f_06024EF4);
        }
    }
    leave();
    rts(ctx);
}

} // namespace p_cabinet
