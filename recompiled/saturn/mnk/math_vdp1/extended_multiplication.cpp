// Extended numbers multiplied: the exact 128-bit product of two 64-bit
// mantissas in 16-bit digits, the sticky fold of every bit after a position,
// and the step that adds the exponents and leaves a truncated mantissa with
// its guard, round and sticky bits.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Multiplies two normalised 64-bit mantissas and reduces the result to 67 significant bits.
// f_06059EC8 drives the work: it adds the exponents, has f_0605A390 form the full product in its
// own frame, normalises that, and has f_0605A16C fold the tail into one bit before the copy back.
// The order matters, because the fold position is only right once the top bit is in place. Numbers
// are big-endian, so digit 0 is the most significant.
Routine r_06059EC8{module, 0x06059EC8, f_06059EC8, 56};
Routine r_0605A16C{module, 0x0605A16C, f_0605A16C, 68};
Routine r_0605A390{module, 0x0605A390, f_0605A390, 114};

namespace {
// f_0605A390's frame, from the lowered r15.
constexpr u32 kWordSlot = 0;
constexpr u32 kProductAddress = 4;
constexpr u32 kDigitProduct = 8; // first the second factor's address
constexpr u32 kInnerOffset = 12; // first the first factor's address
constexpr u32 kFirstFactor = 16;
constexpr u32 kRowWord = 20;
constexpr u32 kRow = 24;
constexpr u32 kProductFrame = 56;

// f_06059EC8's frame.
constexpr u32 kStepMantissa = 0;
constexpr u32 kStepOperand = 4;
constexpr u32 kStepProduct = 8;
constexpr u32 kStepFrame = 24;
} // namespace

// Schoolbook multiplication: each nonzero digit of the second factor makes one row, which is added
// to the product at that digit's place. r4 and r5 point to the 8-byte factors and r6 to the
// 16-byte product. MACL is saved because the digit products pass through it.
void f_0605A390(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A390);
    u32* r = ctx.r;
    block(ctx, tm, 32);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kProductFrame;
    r[14] = r[15];
    st32(r[14] + kProductAddress, r[6]);
    st32(r[14] + kDigitProduct, r[5]);
    st32(r[14] + kInnerOffset, r[4]);
    st32(r[14] + kFirstFactor, r[4]);
    block(ctx, tm, 13);
    r[13] = r[5]; // second factor
    r[12] = r[6]; // product
    library_direct(ctx, tm, f_06056D70, 0x0605A3B6, r[12], 0, 16);
    block(ctx, tm, 13);
    for (r[11] = 3;; r[11]--) { // digit i of the second factor
        block(ctx, tm, 10);
        r[10] = ld16(r[13] + 2 * r[11]);
        // A zero digit would add an empty row, so it is skipped; the product was cleared
        // beforehand and stays valid.
        if (r[10] != 0) {
            block(ctx, tm, 6);
            library_direct(ctx, tm, f_06056D70, 0x0605A3DA, r[14] + kRow, 0, 16);
            block(ctx, tm, 2);
            for (r[9] = 3;; r[9]--) { // digit j of the first factor
                block(ctx, tm, 26);
                ctx.macl = ld16(ld32(r[14] + kFirstFactor) + 2 * r[9]) * r[10];
                st32(r[14] + kDigitProduct, ctx.macl);
                st32(r[14] + kInnerOffset, 2 * r[9]);
                block(ctx, tm, 7);
                // Digits i and j meet in the long that starts at row digit i + j. Its lower half
                // already holds the carry of the previous step, and 0xFFFF * 0xFFFF + 0xFFFF =
                // 0xFFFF0000 still fits 32 bits.
                r[8] = r[14] + kRow + 2 * (r[11] + r[9]);
                st32(r[14] + kRowWord, r[8]);
                // The long may start on an odd digit, where the SH-2 cannot access 32 bits
                // directly, so it goes through an aligned slot by byte copy.
                library_copy(ctx, tm, r[14] + kWordSlot, r[8], 4, 0x0605A41A);
                block(ctx, tm, 17);
                st32(r[14] + kWordSlot, ld32(r[14] + kWordSlot) + ld32(r[14] + kDigitProduct));
                library_copy(ctx, tm, ld32(r[14] + kRowWord), r[14] + kWordSlot, 4, 0x0605A434);
                block(ctx, tm, 6);
                if (i16(r[9] - 1) < 0) break;
                branch_poll(ctx, tm);
            }
            block(ctx, tm, 6);
            // Row i fills digits i to i + 4, hence 10 bytes. The first row finds the product still
            // zero and can be copied; later rows must be added.
            if (r[11] == 3) {
                block(ctx, tm, 11);
                library_copy(ctx, tm, r[12] + 6, r[14] + kRow + 6, 10, 0x0605A452);
                block(ctx, tm, 3);
            } else {
                block(ctx, tm, 12);
                ctx.r[4] = r[12] + 2 * r[11];
                ctx.r[5] = r[14] + kRow + 2 * r[11];
                ctx.r[6] = 10;
                polled_call(ctx, tm, f_0605A330, 0x0605A466);
            }
        }
        block(ctx, tm, 5);
        if (i16(r[11] - 1) < 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 30);
    r[15] += kProductFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Sets bit r6 of the r5-byte number at r4, counted from the top, if it or a bit after it is set.
// The later bits are left as they are, and r0 returns the mask.
void f_0605A16C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A16C);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    runtime_direct(ctx, tm, f_06056594, 0x0605A182, r[13], 8);
    block(ctx, tm, 8);
    r[12] = r[14] + r[0]; // the target byte
    runtime_direct(ctx, tm, f_060566F0, 0x0605A190, r[13], 8);
    block(ctx, tm, 6);
    runtime_direct(ctx, tm, f_06056B64, 0x0605A19A, r[0], 0x80);
    block(ctx, tm, 9);
    r[11] = r[0]; // the mask
    r[3] = ld8(r[12]);
    if ((r[3] & r[11]) == 0) {
        block(ctx, tm, 4);
        r[6] = 0; // the mask bit and every lower one
        r[2] = r[11];
        for (;;) {
            block(ctx, tm, 4);
            if (r[2] == 0) break;
            block(ctx, tm, 3);
            r[6] |= r[2];
            r[2] >>= 1;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 4);
        // The rest of the target byte is tested first; the bytes after it are scanned only if it
        // is clear, up to the first nonzero one.
        if ((ld8(r[12]) & r[6]) != 0) {
            block(ctx, tm, 9);
            st8(r[12], ld8(r[12]) | r[11]);
        } else {
            block(ctx, tm, 3);
            r[4] = r[12] + 1;
            r[7] = r[14] + r[5];
            for (;;) {
                block(ctx, tm, 4);
                if (r[4] >= r[7]) break;
                branch_poll(ctx, tm);
                block(ctx, tm, 6);
                if (ld8(r[4]) != 0) {
                    block(ctx, tm, 9);
                    st8(r[12], ld8(r[12]) | r[11]);
                    break;
                }
                r[4]++;
            }
        }
    }
    block(ctx, tm, 17);
    r[0] = r[11];
    ctx.pr = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

// r4 points to the exponent word, r5 to the mantissa, r7 to the other mantissa; r6 is added to the
// exponent as it stands, with no bias removed. The mantissa is read as 8 bytes but written back as
// 9, so its buffer needs the extra byte.
void f_06059EC8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059EC8);
    u32* r = ctx.r;
    block(ctx, tm, 26);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kStepFrame;
    r[14] = r[4];
    r[13] = r[15] + kStepProduct;
    st32(r[15] + kStepMantissa, r[5]);
    st32(r[15] + kStepOperand, r[7]);
    st16(r[14], ld16(r[14]) + r[6]);
    block(ctx, tm, 10);
    r[4] = ld32(r[15] + kStepMantissa);
    r[5] = ld32(r[15] + kStepOperand);
    r[6] = r[13];
    polled_call(ctx, tm, f_0605A390, 0x06059EEA);
    block(ctx, tm, 7);
    // Two values in [1, 2) give a product in [1, 4). 1.5 * 1.5 = 2.25 sets the top bit and raises
    // the exponent by one; 1.0 * 1.0 leaves it clear, and one left shift is enough.
    if ((ld8(r[13]) & 0x80) != 0) {
        block(ctx, tm, 9);
        st16(r[14], ld16(r[14]) + 1);
    } else {
        block(ctx, tm, 5);
        r[4] = r[13];
        r[5] = 16;
        polled_call(ctx, tm, f_06059E84, 0x06059F06);
    }
    block(ctx, tm, 6);
    r[4] = r[13];
    r[5] = 16;
    // Bit 66 is bit 0x20 of byte 8. The mask 0xE0 then keeps guard, round and sticky and drops
    // what the sticky bit now stands for.
    r[6] = 66;
    polled_call(ctx, tm, f_0605A16C, 0x06059F14);
    block(ctx, tm, 15);
    st8(r[13] + 8, ld8(r[13] + 8) & 0xE0);
    library_copy(ctx, tm, ld32(r[15] + kStepMantissa), r[13], 9, 0x06059F28);
    block(ctx, tm, 12);
    r[15] += kStepFrame;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
