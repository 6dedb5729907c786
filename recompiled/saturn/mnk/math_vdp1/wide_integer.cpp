// Unsigned integers wider than a register, most significant byte first: an
// 8-byte one written out as decimal digits, and the subtraction and one-way
// shift that the digit conversion and the double library use.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Produces decimal digits without dividing, by subtracting 8, 4, 2 and 1 times the weight of each
// position from a private copy of the number. Positions run from the highest down, each using the
// subtraction to reduce the remainder and the shift to halve the weight. Digits are stored with
// the units at index 0, so 250 in three positions becomes the characters 052. The two helpers work
// in place on the buffers they are given.
Routine r_06059460{module, 0x06059460, f_06059460, 148};
Routine r_06059ADC{module, 0x06059ADC, f_06059ADC, 62};
Routine r_06059B58{module, 0x06059B58, f_06059B58, 72};

namespace {
// f_06059460's frame, from the lowered r15.
constexpr u32 kAccumulator = 0;
// A working copy of the current table entry, halved for each step so that the table stays
// unchanged.
constexpr u32 kWeights = 8;
constexpr u32 kPositionsLeft = 16;
constexpr u32 kEntry = 20;
constexpr u32 kDigit = 24;
constexpr u32 kSteps = 28;
constexpr u32 kRemainderState = 32;
constexpr u32 kDigitsFrame = 36;
} // namespace

// r4 points to the number, r5 to the string and r6 holds the digit count n. The string needs n + 1
// bytes, and the number must be below 10^n, or the top digit could pass 9.
void f_06059460(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059460);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kDigitsFrame;
    const u32 frame = r[15];
    r[14] = r[5]; // the digit string
    r[13] = r[6]; // n
    r[12] = r[4];
    st8(r[14] + r[13], 0);
    library_copy(ctx, tm, frame + kAccumulator, r[12], 8, 0x0605947E);
    // A subtraction alone changes this state, so an input of zero keeps the 1 and every position
    // is worked through, giving '0' each time.
    st32(frame + kRemainderState, 1);
    st32(frame + kEntry, kDecimalWeightTable + 8 * (r[13] - 1));
    for (r[11] = r[13]; r[11] >= 1; r[11]--) {
        st32(frame + kPositionsLeft, r[11]);
        // The window narrows with the position: what is left is below 10^p.
        const u32 w = 2 * (runtime_direct(ctx, tm, f_06056594, 0x060594A4, r[11], 5) + 1);
        // Position 4 needs 2 bytes and position 9 needs 4. Position 19 uses all 8, so n may not
        // exceed 19. Both buffers are addressed at their low-order end.
        r[10] = w;
        const u32 acc = frame + kAccumulator + 8 - r[10], weights = frame + kWeights + 8 - r[10];
        library_copy(ctx, tm, weights, ld32(frame + kEntry) + 8 - r[10], r[10], 0x060594C0);
        st32(frame + kDigit, 0);
        st32(frame + kSteps, 0);
        for (r[9] = 8;;) {
            ctx.r[4] = acc;
            ctx.r[5] = weights;
            ctx.r[6] = r[10];
            polled_call(ctx, tm, f_06059BE8, 0x060594DE);
            // Subtracting only when the remainder is at least the weight means that no borrow is
            // left over. For the digit 7, 8 is refused and 4, 2 and 1 are taken.
            if (i32(r[0]) >= 0) {
                ctx.r[4] = 0;
                ctx.r[5] = acc;
                ctx.r[6] = weights;
                ctx.r[7] = r[10];
                polled_call(ctx, tm, f_06059B58, 0x060594F6);
                st32(frame + kRemainderState, r[0]);
                st32(frame + kDigit, ld32(frame + kDigit) + r[9]);
            }
            r[9] = u32(i32(r[9]) / 2);
            if (r[9] == 0) break;
            ctx.r[4] = weights;
            ctx.r[5] = r[10];
            ctx.r[6] = 1;
            polled_call(ctx, tm, f_06059ADC, 0x06059518);
            st32(frame + kSteps, ld32(frame + kSteps) + 1);
            if (i32(ld32(frame + kSteps)) >= 4) break;
            branch_poll(ctx, tm);
        }
        st8(r[14] + r[11] - 1, '0' + ld32(frame + kDigit));
        // Once nothing remains, the lower positions are all zero and are filled in directly.
        if (ld32(frame + kRemainderState) == 0) {
            for (u32 i = r[11] - 1; i-- > 0;) {
                // The pass: the byte's store, the step, the compare and the branch.
                block(ctx, tm, 7);
                st8(r[14] + i, '0');
                branch_poll(ctx, tm);
            }
            break;
        }
        st32(frame + kEntry, ld32(frame + kEntry) - 8);
        if (r[11] > 1) branch_poll(ctx, tm);
    }
    r[15] += kDigitsFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Subtracts the number at r6 from the one at r5, r7 bytes long, and leaves the difference at r5.
// Returns 0 for a zero difference, 1 for a nonzero one and -1 for a final borrow, which is
// reported only when r4 is 0. A length below 2 returns 0 and changes nothing.
void f_06059B58(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059B58);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[10]);
    const i32 words = i32(r[7]) / 2;
    u32 result = 0;
    if (words > 0) {
        u32 borrow = 0, zero = 1;
        for (i32 i = words - 1; i >= 0; i--) {
            // The pass: both halfwords, the subtraction, the store, the loop's test.
            block(ctx, tm, 16);
            const u32 at = r[5] + 2 * u32(i);
            // Works from the least significant halfword up: 0x00010000 - 1 gives 0xFFFF with a
            // borrow, then 1 - 0 - 1 = 0.
            i32 d = i32(ld16(at)) - i32(ld16(r[6] + 2 * u32(i))) - i32(borrow);
            borrow = d < 0;
            if (borrow) d += 0x10000;
            if (d != 0) zero = 0;
            st16(at, u32(d));
            if (i > 0) branch_poll(ctx, tm);
        }
        result = borrow && r[4] == 0 ? 0xFFFFFFFF : zero ? 0 : 1;
    }
    r[0] = result;
    r[10] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Shifts the r5 bytes at r4 right by r6 bits and returns 1 if a set bit fell out of the last byte,
// otherwise 0.
void f_06059ADC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059ADC);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = exts16(r[6]);      // s
    r[11] = exts16(8 - r[12]); // the bits a byte keeps
    if (r[11] != 0) {
        r[10] = runtime_direct(ctx, tm, f_06056B64, 0x06059AF8, r[11], 255); // mask
        u32 carry = 0;
        for (u32 i = 0; i32(i) < i32(r[13]); i++) {
            // The mask picks the bits that leave this byte; they become the top bits of the next
            // one. Shifting 0x01 0x40 by 1 gives 0x00 with carry 0x80, then 0x20 | 0x80 = 0xA0.
            const u32 byte = ld8(r[14] + i), low = byte & r[10];
            const u32 shifted = runtime_direct(ctx, tm, f_06056C7C, 0x06059B1A, r[12], byte);
            st8(r[14] + i, shifted | carry);
            carry = runtime_direct(ctx, tm, f_06056AA4, 0x06059B2A, r[11], low);
            branch_poll(ctx, tm);
        }
        r[0] = (carry & 0xFF) != 0;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_mnk
