// The division of VRAM into banks, the banks' use by the rotation screen and
// the place of its coefficient tables: in a bank, in colour RAM or at a plain
// VRAM offset. Only the RAMCTL and KTAOF images and the four table longs
// change; nothing asks for the commit.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605EB38{module, 0x0605EB38, f_0605EB38, 12};
Routine r_0605EB50{module, 0x0605EB50, f_0605EB50, 520};

namespace {

using namespace vdp2;

// vram_configuration fields.
constexpr u32 kOffsetAField = 0, kOffsetBField = 4, kSplitA = 8, kSplitB = 9, kBankUse = 10,
              kToColourRam = 14;

constexpr u32 kOffsetB = kCoefficientOffsets + 4;
constexpr u32 kKtaofImage = kVdp2RegisterImage + 0xB6;
constexpr u32 kParameterBUse = 0x060D9471;
constexpr u32 kColourRamTable = 0x25F00800;

struct Bank {
    u32 clear, shift, base;
};
constexpr Bank kBanks[4] = {
    {0xFFFC, 0, 0x25E00000},
    {0xFFF3, 2, 0x25E20000},
    {0xFFCF, 4, 0x25E40000},
    {0xFF3F, 6, 0x25E60000},
};
constexpr u32 kBankCode = 0x0605EBA0, kBankCodeSize = 0xB0;
constexpr u32 kNoBank = 4;

void ramctl_and(u32 mask) {
    st16(kRamctlImage, ld16(kRamctlImage) & mask);
}
void ramctl_or(u32 bits) {
    st16(kRamctlImage, ld16(kRamctlImage) | bits);
}
// One byte of KTAOF replaced: cleared and then ORed, two writes.
void ktaof_low(u32 value) {
    st16(kKtaofImage, ld16(kKtaofImage) & 0xFF00);
    st16(kKtaofImage, ld16(kKtaofImage) | value);
}
void ktaof_high(u32 value) {
    st16(kKtaofImage, ld16(kKtaofImage) & 0x00FF);
    st16(kKtaofImage, ld16(kKtaofImage) | value << 8);
}

} // namespace

void f_0605EB38(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605EB38);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605EB38, 0x0605EB4E);
    r[5] = 0;
    r[0] = 0;
    st32(r[4] + kOffsetAField, 0);
    st32(r[4] + kOffsetBField, 0);
    for (u32 b = kSplitA; b <= kToColourRam; b++)
        st8(r[4] + b, 0);
    rts(ctx);
}

// A bank asked for a coefficient table while parameter A has one takes B's,
// so the last such bank holds it. A 4 gives parameter B the bank's table
// without touching the bank's field.
void f_0605EB50(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605EB50);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605EB50, 0x0605EB62);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 record = r[4];
    const auto finish = [&] {
        span(ctx, tm, 0x0605EF40, 0x0605EF54);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    span(ctx, tm, 0x0605EB64, 0x0605EB7E);
    st32(kCoefficientsToA, 0);
    st32(kCoefficientsToB, 0);
    st32(kCoefficientOffsets, ld32(record + kOffsetAField));
    st32(kOffsetB, ld32(record + kOffsetBField));
    ramctl_and(0x7FFF);
    span(ctx, tm, 0x0605EB80, 0x0605EB9E);
    if (ld8(record + kSplitA) == 1)
        ramctl_or(0x0100);
    else
        ramctl_and(0xFEFF);
    if (ld8(record + kSplitB) == 1)
        ramctl_or(0x0200);
    else
        ramctl_and(0xFDFF);

    bool a_has_bank = false;
    u32 a_marked = kNoBank;
    for (u32 b = 0; b < 4; b++) {
        const Bank& bank = kBanks[b];
        const u32 code = kBankCode + kBankCodeSize * b;
        span(ctx, tm, code, code + 0x06);
        const u32 v = ld8(record + kBankUse + b);
        if (v <= 3) {
            span(ctx, tm, code + 0x08, code + 0x1C);
            st16(kRamctlImage, (ld16(kRamctlImage) & bank.clear) | v << bank.shift);
            if (v != 1) continue;
            if (!a_has_bank) {
                span(ctx, tm, code + 0x1E, code + 0x40);
                if (ld32(kCoefficientOffsets) != 0)
                    ramctl_and(bank.clear);
                else
                    a_marked = b;
                ktaof_low(b);
                st32(kCoefficientsToA, bank.base + ld32(kCoefficientOffsets));
                a_has_bank = true;
            } else {
                span(ctx, tm, code + 0x42, code + 0x60);
                if (ld32(kOffsetB) != 0) ramctl_and(bank.clear);
                ktaof_high(b);
                st32(kCoefficientsToB, bank.base + ld32(kOffsetB));
            }
        } else if (v == 4) {
            span(ctx, tm, code + 0x62, code + 0x6A);
            // The B banks lend parameter B their table only at an offset.
            if (b >= 2 && ld32(kOffsetB) == 0) continue;
            span(ctx, tm, code + 0x6C, code + 0x80);
            ktaof_high(b);
            st32(kCoefficientsToB, bank.base + ld32(kOffsetB));
        }
    }

    span(ctx, tm, 0x0605EE60, 0x0605EE66);
    if (ld32(kCoefficientsToB) != 0) return finish();
    span(ctx, tm, 0x0605EE68, 0x0605EE74);
    if (ld8(record + kToColourRam) == 1 && ld32(kCoefficientsToA) == 0) {
        polled_call(ctx, tm, f_0605D6B4, 0x0605EE78);
        span(ctx, tm, 0x0605EE78, 0x0605EE7C);
        if (r[0] == 1) {
            span(ctx, tm, 0x0605EE7E, 0x0605EE8A);
            ramctl_or(0x8000);
            st32(kCoefficientsToA, kColourRamTable);
            return finish();
        }
    }
    span(ctx, tm, 0x0605EE8C, 0x0605EE90);
    if (ld32(kCoefficientsToA) != 0) {
        span(ctx, tm, 0x0605EE92, 0x0605EE96);
        if (ld8(kParameterBUse) == 0) return finish();
        // Parameter B shares A's table area, 0x400 bytes on by default.
        span(ctx, tm, 0x0605EE98, 0x0605EEC6);
        if (ld32(kOffsetB) == 0) st32(kOffsetB, ld32(kCoefficientOffsets) + 0x400);
        if (ld32(kCoefficientOffsets) == 0) st32(kCoefficientOffsets, 0xFFFFFFFF);
        st32(kCoefficientsToB, ld32(kCoefficientsToA) + ld32(kOffsetB));
        const u32 low = ld16(kKtaofImage) & 0x00FF;
        st16(kKtaofImage, low | low << 8);
        if (a_marked != kNoBank) ramctl_and(kBanks[a_marked].clear);
        return finish();
    }
    span(ctx, tm, 0x0605EEC8, 0x0605EED4);
    if (ld32(kCoefficientOffsets) != 0 && ld8(kParameterAUse) != 0) {
        span(ctx, tm, 0x0605EED6, 0x0605EEDE);
        r[1] = ld32(kCoefficientOffsets);
        r[0] = 0x20000;
        polled_call(ctx, tm, f_06057AD8, 0x0605EEE0);
        span(ctx, tm, 0x0605EEE0, 0x0605EEF4);
        ktaof_low(r[0] & 0xFFFF);
        st32(kCoefficientsToA, kVdp2Vram + ld32(kCoefficientOffsets));
    }
    span(ctx, tm, 0x0605EEF6, 0x0605EF02);
    if (ld32(kOffsetB) != 0 && ld8(kParameterBUse) != 0) {
        span(ctx, tm, 0x0605EF04, 0x0605EF0C);
        r[1] = ld32(kOffsetB);
        r[0] = 0x20000;
        polled_call(ctx, tm, f_06057AD8, 0x0605EF0E);
        span(ctx, tm, 0x0605EF0E, 0x0605EF22);
        ktaof_high(r[0] & 0xFFFF);
        st32(kCoefficientsToB, kVdp2Vram + ld32(kOffsetB));
    }
    finish();
}

} // namespace p_mnk
