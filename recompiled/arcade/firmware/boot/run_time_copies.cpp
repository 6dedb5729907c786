// The run-time library's byte copy, block copy and byte compare that the
// CD block library builds and checks its records with.
#include "recompiled/arcade/firmware/boot/boot.h"

namespace p_firmware {

// Copies and compares memory with the register use of a compiler's helper routines. Both copies
// take the target in r1, the source in r2 and the byte count in r0; the compare takes its two
// pointers in r4 and r5 and the length in r6. None of the three calls another.
Routine r_00002EE4{module, 0x00002EE4, f_00002EE4, 28};
Routine r_00002F1C{module, 0x00002F1C, f_00002F1C, 30};
Routine r_00002F58{module, 0x00002F58, f_00002F58, 46};

namespace {
using namespace boot;

constexpr u32 kMovesTable = 0x2FB4; // one code address per count 0, 4, ..., 64
constexpr u32 kFirstMove = 0x2F6E, kMoves = 16;
} // namespace

// Offsets 0 to 3 are used before r1 steps on by 4, so r1 is not restored and moves only when bytes
// remain: 4 bytes leave it unchanged, 6 leave it 4 higher. A zero count copies nothing.
void f_00002EE4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002EE4);
    u32* r = ctx.r;
    push(ctx, r[2]);
    push(ctx, r[3]);
    push(ctx, r[4]);
    if (r[0] != 0) {
        r[3] = r[2] + r[0];
        for (bool more = true; more;) {
            for (u32 k = 0; k < 4 && more; k++) {
                r[0] = lds8(r[2]);
                st8(r[1] + k, r[0]);
                r[2] += 1;
                more = r[3] > r[2];
            }
            if (more) {
                r[1] += 4;
                branch_poll(ctx, tm);
            }
        }
    }
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    rts(ctx);
}

void f_00002F58(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002F58);
    u32* r = ctx.r;
    push(ctx, r[3]);
    if (r[0] <= 64) {
        const u32 target = ld32(kMovesTable + r[0]);
        // Each move takes 4 bytes of code, so the table's target tells how many moves to skip. A
        // target of 0x2FA6 gives step 14, leaving the longs at offsets 4 and 0; step 16 moves
        // nothing.
        const u32 step = (target - kFirstMove) / 4;
        // A target that is not the start of a move is followed as a real jump, with r3 restored
        // first.
        if (target < kFirstMove || (target - kFirstMove) % 4 != 0 || step > kMoves) {
            r[3] = pop(ctx);
            return jump_via(ctx, target);
        }
        branch_poll(ctx, tm);
        for (u32 k = step; k < kMoves; k++) {
            const u32 d = 60 - 4 * k;
            r[3] = ld32(r[2] + d);
            st32(r[1] + d, r[3]);
        }
        r[3] = pop(ctx);
        return rts(ctx);
    }
    // Above 64 bytes the long is loaded before the end test, so one long past the last stored one
    // is read but not written. For 68 bytes, 17 longs are stored and an 18th is read. Only r2 and
    // r3 come back unchanged.
    push(ctx, r[2]);
    const u32 end = r[2] + r[0];
    for (;;) {
        r[3] = ld32(r[2]);
        r[2] += 4;
        if (r[2] > end) break;
        st32(r[1], r[3]);
        r[3] = ld32(r[2]);
        r[2] += 4;
        if (r[2] > end) break;
        st32(r[1] + 4, r[3]);
        r[1] += 8;
        branch_poll(ctx, tm);
    }
    r[2] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
}

void f_00002F1C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002F1C);
    u32* r = ctx.r;
    r[0] = 0;
    if (r[6] == 0) return rts(ctx);
    for (r[3] = 0;;) {
        r[1] = ld8(r[4]);
        r[2] = ld8(r[5]);
        r[4] += 1;
        r[5] += 1;
        if (r[1] != r[2]) break;
        r[3] += 1;
        if (r[3] >= r[6]) break;
        branch_poll(ctx, tm);
    }
    // The result is the difference of the last pair read: 0 when all bytes matched, otherwise its
    // sign orders the two blocks. The early return covers length zero.
    r[0] = r[1] - r[2];
    rts(ctx);
}

} // namespace p_firmware
