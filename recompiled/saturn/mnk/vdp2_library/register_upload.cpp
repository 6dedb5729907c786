// The vertical-blank upload of the library's first register block, its
// rotation parameter tables and its pending coefficient tables, and the word
// copy that every block goes through: one 16-bit bus write per word, upward.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

// Moves the state that other routines prepare in work RAM out to VRAM and the chip's registers.
// f_0605D008 fixes the order: the pending coefficient table of set A, then that of set B, then
// both rotation tables, then the register image. Addresses, word counts and pending words come
// from shared memory, and of these only the pending words are cleared here. A zero destination
// skips its table, so no table is copied before its address is set.
Routine r_0605D17E{module, 0x0605D17E, f_0605D17E, 18};
Routine r_0605D008{module, 0x0605D008, f_0605D008, 101};

void f_0605D17E(SH2Context& ctx) {
    using vdp2::span;
    const Timing tm = helper_entry(ctx, r_0605D17E);
    u32* r = ctx.r;
    const auto leave = [&] {
        span(ctx, tm, 0x0605D19E, 0x0605D19E);
        ctx.t = 1;
        rts(ctx);
    };
    ctx.t = r[4] == 0;
    span(ctx, tm, 0x0605D17E, 0x0605D180);
    if (ctx.t) return leave();
    ctx.t = r[5] == 0;
    span(ctx, tm, 0x0605D182, 0x0605D184);
    if (ctx.t) return leave();
    // The byte count becomes a word count: 26 gives 13, an odd byte is dropped, and 0 or 1 leaves
    // before the first write. The bit shifted out into t is overwritten by the zero test.
    ctx.t = r[6] & 1;
    r[6] >>= 1;
    r[7] = 0;
    r[3] = 0;
    ctx.t = r[6] == 0;
    span(ctx, tm, 0x0605D186, 0x0605D18E);
    if (ctx.t) return leave();
    for (;;) {
        span(ctx, tm, 0x0605D190, 0x0605D198);
        r[1] = lds16(r[5]);
        r[7]++;
        st16(r[4], r[1]);
        // The count is at least 1 here, so testing after the write is enough. Both pointers still
        // move on after the last word and end just past it.
        ctx.t = r[7] >= r[6];
        r[4] += 2;
        span(ctx, tm, 0x0605D19A, 0x0605D19A);
        r[5] += 2;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    leave();
}

namespace {
// A word copy of the upload: r4, r5, r6 set, then the call.
void copy_words(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 bytes, u32 ret) {
    ctx.r[6] = bytes;
    ctx.r[5] = from;
    ctx.r[4] = to;
    polled_call(ctx, tm, f_0605D17E, ret);
}
} // namespace

void f_0605D008(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605D008);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D008, 0x0605D014);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = kCoefficientsPendingA;

    r[0] = lds16(r[14]);
    if (r[0] != 0) {
        span(ctx, tm, 0x0605D016, 0x0605D01A);
        r[0] = ld32(kCoefficientsToA);
        if (r[0] != 0) {
            span(ctx, tm, 0x0605D01C, 0x0605D02C);
            // The zero waits in r2 across the copy, which writes r1 and r3 to r7 but not r2.
            r[2] = 0;
            copy_words(ctx, tm, ld32(kCoefficientsToA), kCoefficientsA, ld32(kCoefficientWordsA) << 1,
                       0x0605D02E);
            span(ctx, tm, 0x0605D02E, 0x0605D030);
            // Cleared after the copy. With no destination this is not reached, so the request
            // stays pending for a later call.
            st16(r[14], r[2]);
        }
    }
    span(ctx, tm, 0x0605D032, 0x0605D036);
    r[0] = lds16(r[14] + 2);
    if (r[0] != 0) {
        span(ctx, tm, 0x0605D038, 0x0605D03C);
        r[0] = ld32(kCoefficientsToB);
        if (r[0] != 0) {
            span(ctx, tm, 0x0605D03E, 0x0605D04C);
            copy_words(ctx, tm, ld32(kCoefficientsToB), kCoefficientsB, ld32(kCoefficientWordsB) << 1,
                       0x0605D04E);
            span(ctx, tm, 0x0605D04E, 0x0605D050);
            r[0] = 0;
            st16(r[14] + 2, r[0]);
        }
    }

    span(ctx, tm, 0x0605D052, 0x0605D05C);
    r[2] = kRotationTableStep;
    r[5] = ld32(kRotationTableVram);
    r[4] = r[5];
    r[5] += r[2];
    // Set 1's destination is kept in the stack slot because the first copy advances r4 and r5.
    st32(r[15], r[5]);
    if (r[4] != 0) {
        span(ctx, tm, 0x0605D05E, 0x0605D068);
        copy_words(ctx, tm, r[4], ld32(kRotationSets), kRotationTableBytes, 0x0605D06A);
        span(ctx, tm, 0x0605D06A, 0x0605D074);
        copy_words(ctx, tm, ld32(r[15]), ld32(kRotationSets) + kRotationSetSize, kRotationTableBytes,
                   0x0605D076);
    }

    span(ctx, tm, 0x0605D076, 0x0605D09A);
    r[6] = 26;
    r[13] = kVdp2RegisterImage;
    r[14] = kRegisterBase;
    for (u32 offset : {reg::kTvmd, reg::kExten, reg::kVrsize}) {
        r[0] = lds16(r[13] + offset);
        r[2] = ld32(r[14]) + offset;
        st16(r[2], r[0]);
    }
    r[2] = ld32(r[14]) + reg::kExten;
    r[0] = lds16(r[13] + reg::kVrsize);
    struct Run {
        u32 offset, bytes, ret, last;
    };
    // The runs join end to end from offset 0x0E to 0xDF, 210 bytes in all. The three registers
    // below them are written singly, which leaves out the read-only status and counter registers
    // in between.
    static constexpr Run kRuns[] = {
        {reg::kRamctl, 26, 0x0605D09C, 0x0605D0A4}, {reg::kChctla, 72, 0x0605D0A6, 0x0605D0AE},
        {reg::kScxin0, 64, 0x0605D0B0, 0x0605D0BA}, {reg::kRpmd, 16, 0x0605D0BC, 0x0605D0C6},
        {reg::kWpsx0, 32, 0x0605D0C8, 0x0605D0D0},
    };
    for (const Run& run : kRuns) {
        if (run.offset >= reg::kRpmd) r[3] = run.offset;
        copy_words(ctx, tm, ld32(r[14]) + run.offset, r[13] + run.offset, run.bytes, run.ret);
        span(ctx, tm, run.ret, run.last);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
