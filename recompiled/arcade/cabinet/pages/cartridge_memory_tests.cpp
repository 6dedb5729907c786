// The cartridge page's memory work: the probe-based sizing of the four
// cartridge windows and the cabinet's own four-pass memory test with its
// progress calls.
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_0601F480{module, 0x0601F480, f_0601F480, 104};
Routine r_0601F550{module, 0x0601F550, f_0601F550, 160};

namespace {
constexpr u32 kWindowSpan = 0x00800000;
// Each offset is the middle of a possible size, so an answer there means memory of twice that
// offset.
constexpr u32 kSizeOffsets[4] = {0x400000, 0x200000, 0x100000, 0x80000};

bool probe(SH2Context& ctx, const Timing& tm, u32 address, u32 ret) {
    ctx.r[4] = address;
    polled_call(ctx, tm, f_0601F442, ret);
    return ctx.r[0] == 1;
}
} // namespace

// Writes one size byte per window: 0xFF if the base does not answer, 4 if only the base does,
// otherwise 3 down to 0 for 8 MB down to 1 MB.
void f_0601F480(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601F480);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    for (u32 n = 0; n < 4; n++) {
        const u32 first = kCartridgeLow + n * kWindowSpan;
        u32 size = 0xFF;
        if (probe(ctx, tm, first, 0x0601F49A)) {
            size = 4;
            for (u32 k = 0; k < 4; k++) {
                if (probe(ctx, tm, first + kSizeOffsets[k], 0x0601F4B6 + 12 * k)) {
                    // The largest offset is tried first, so the first answer decides. If only
                    // 0x100000 answers, k is 2 and the size byte is 1, for 2 MB.
                    size = 3 - k;
                    break;
                }
            }
        }
        st8(kCartridgeWindowSizes + n, size);
        if (n < 3) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Overwrites the whole range: passes 0 and 2 write, passes 1 and 3 compare. The second pattern is
// the complement of the first, so every bit is tried as 0 and as 1.
void f_0601F550(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601F550);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 first = ld32(r[14]), length = ld32(r[14] + 4);
    st32(r[14] + 36, (length >> 2) - 1);
    st32(r[14] + 8, 0);
    // A group is eight half-words, 16 bytes; 1 MB makes 65536 groups.
    const u32 groups = length >> 4;
    bool failed = false;
    for (u32 pass = 0; pass < 4; pass++) {
        const bool reading = (pass & 1) != 0;
        // A failure in pass 1 still lets pass 2 write its pattern; only the last comparison is
        // dropped.
        if (pass == 3 && failed) break;
        // Passes 1 and 2 begin with 0xA55A, passes 3 and 4 with 0x5AA5.
        const u32 even = pass < 2 ? 0xA55A : 0x5AA5, odd = even ^ 0xFFFF;
        bool group_failed = false;
        for (u32 g = 0; g < groups; g++) {
            const u32 at = first + 16 * g;
            for (u32 k = 0; k < 8; k++) {
                const u32 want = (k & 1) ? odd : even;
                if (!reading)
                    st16(at + 2 * k, want);
                else if (ld16(at + 2 * k) != want)
                    group_failed = true;
            }
            // Called after each group, also the failing one, because the break comes after it.
            r[4] = r[14];
            polled_call(ctx, tm, f_06018BA0, 0x0601F5C0 + 0x20 * pass);
            if (group_failed) break;
            if (g + 1 < groups) branch_poll(ctx, tm);
        }
        failed = failed || group_failed;
    }
    r[0] = failed ? 1 : 0;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
