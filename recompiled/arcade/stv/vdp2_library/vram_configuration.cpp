// The VRAM configuration: bank splits and rotation-data uses into RAMCTL,
// and the places of the two coefficient tables (in a bank, in colour RAM, in
// set A's bank behind its table, or placed by offset from the start of VRAM)
// into KTAOF and the library's table addresses and offsets. Neither routine
// asks for a commit: the words go with the next one that writes the image.
// Also the cycle patterns, copied word by word into their image.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605B394{module, 0x0605B394, f_0605B394, 12};
Routine r_0605B3AC{module, 0x0605B3AC, f_0605B3AC, 534};
Routine r_0605C164{module, 0x0605C164, f_0605C164, 19};

namespace {

using namespace vdp2;

constexpr u32 kRamctl = kVdp2RegisterImage + kRamctlOffset;
constexpr u32 kKtaof = kVdp2RegisterImage + kKtaofOffset;
constexpr u32 kTableInColourRam = 0x25F00800;

// The four banks in their order of placement.
struct Bank {
    u32 keep; // RAMCTL without the bank's rotation-data bits
    u32 code; // the whole-bank code
    u32 first, last; // its straight run
};
constexpr Bank kBanks[] = {
    {0xFFFC, 1, 0x0605B416, 0x0605B45A},
    {0xFFF3, 2, 0x0605B49E, 0x0605B530},
    {0xFFCF, 3, 0x0605B532, 0x0605B582},
    {0xFF3F, 4, 0x0605B5E4, 0x0605B656},
};

void and16(u32 a, u32 keep) {
    st16(a, ld16(a) & keep);
}
void or16(u32 a, u32 v) {
    st16(a, ld16(a) | v);
}
void set_ktaof(u32 keep, u32 v) {
    st16(kKtaof, (ld16(kKtaof) & keep) | v);
}

} // namespace

void f_0605B394(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605B394);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B394, 0x0605B3AA);
    r[0] = 0;
    r[5] = 0;
    st32(r[4], r[5]);
    st32(r[4] + 4, r[5]);
    for (u32 k = 8; k < 14; k++)
        st8(r[4] + k, r[0]);
    rts(ctx);
    st8(r[4] + 14, r[0]);
}

void f_0605B3AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605B3AC);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B3AC, 0x0605B3DA);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4]; // the record
    const u32 address_a = kCoefficientTargets, address_b = kCoefficientTargets + 4;
    const u32 offset_a = kCoefficientOffset, offset_b = kCoefficientOffset + 4;
    st32(address_a, 0);
    st32(address_b, 0);
    st32(offset_a, ld32(r[14]));
    st32(offset_b, ld32(r[14] + 4));
    and16(kRamctl, 0x7FFF);
    span(ctx, tm, 0x0605B3DC, 0x0605B3F2);
    if (ld8(r[14] + 8) == 1)
        or16(kRamctl, 0x0100);
    else
        and16(kRamctl, 0xFEFF);
    span(ctx, tm, 0x0605B3F4, 0x0605B414);
    if (ld8(r[14] + 9) == 1)
        or16(kRamctl, 0x0200);
    else
        and16(kRamctl, 0xFDFF);
    u32 placed = 0, whole_bank = 0;
    for (u32 k = 0; k < 4; k++) {
        const Bank& b = kBanks[k];
        span(ctx, tm, b.first, b.last);
        const u32 v = ld8(r[14] + 10 + k);
        const u32 base = kVdp2Vram + k * kVramBankSize;
        if (v < 4) {
            st16(kRamctl, (ld16(kRamctl) & b.keep) | v << 2 * k);
            if (v != 1) continue;
            if (placed == 0) {
                if (ld32(offset_a) != 0)
                    and16(kRamctl, b.keep);
                else
                    whole_bank = b.code;
                set_ktaof(0xFF00, k);
                st32(address_a, base + ld32(offset_a));
            } else {
                if (ld32(offset_b) != 0) and16(kRamctl, b.keep);
                set_ktaof(0x00FF, k << 8);
                st32(address_b, base + ld32(offset_b));
            }
            if (k < 3) placed++;
        } else if (v == 4) {
            // B0 and B1 take set B only at an offset.
            if (k >= 2 && ld32(offset_b) == 0) continue;
            set_ktaof(0x00FF, k << 8);
            st32(address_b, base + ld32(offset_b));
        }
    }
    const auto leave = [&] {
        span(ctx, tm, 0x0605B7C6, 0x0605B7D6);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    span(ctx, tm, 0x0605B68E, 0x0605B696);
    if (ld32(address_b) != 0) return leave();
    span(ctx, tm, 0x0605B698, 0x0605B6A8);
    if (ld8(r[14] + 14) == 1 && ld32(address_a) == 0) {
        r[3] = 0x06059F10;
        polled_call(ctx, tm, f_06059F10, 0x0605B6AE);
        span(ctx, tm, 0x0605B6AE, 0x0605B6BE);
        if (r[0] == 1) {
            or16(kRamctl, 0x8000);
            st32(address_a, kTableInColourRam);
            return leave();
        }
    }
    span(ctx, tm, 0x0605B6C0, 0x0605B6CC);
    if (ld32(address_a) != 0 && ld8(kRotationUseB) != 0) {
        // Set B shares set A's bank, behind set A's table.
        span(ctx, tm, 0x0605B6CE, 0x0605B72E);
        if (ld32(offset_b) == 0) st32(offset_b, ld32(offset_a) + 0x400);
        if (ld32(offset_a) == 0) st32(offset_a, 0xFFFFFFFF);
        st32(address_b, ld32(address_a) + ld32(offset_b));
        const u32 bank = ld16(kKtaof) & 0x00FF;
        st16(kKtaof, bank | bank << 8);
        if (whole_bank != 0) and16(kRamctl, kBanks[whole_bank - 1].keep);
        return leave();
    }
    span(ctx, tm, 0x0605B75C, 0x0605B760);
    if (ld32(address_a) != 0) return leave();
    // No table yet: both offsets count from the start of VRAM, the bank
    // number being the offset over 128 KiB.
    struct Automatic {
        u32 offset, use, address, keep, shift, first, ret, last;
    };
    for (const Automatic& a : {Automatic{offset_a, kRotationUseA, address_a, 0xFF00, 0, 0x0605B762, 0x0605B782, 0x0605B790},
                               Automatic{offset_b, kRotationUseB, address_b, 0x00FF, 8, 0x0605B792, 0x0605B7B2, 0x0605B7C4}}) {
        span(ctx, tm, a.first, a.first + 16);
        if (ld32(a.offset) == 0 || ld8(a.use) == 0) continue;
        and16(kKtaof, a.keep);
        r[1] = ld32(a.offset);
        r[0] = kVramBankSize;
        r[3] = callee::kSignedDivide;
        branch_poll(ctx, tm);
        call(ctx, f_06053EC4, a.ret);
        span(ctx, tm, a.ret, a.last);
        // Set A's quotient goes in whole: the store keeps its low 16 bits.
        or16(kKtaof, a.shift == 0 ? r[0] : (r[0] & 0xFFFF) << a.shift);
        st32(a.address, kVdp2Vram + ld32(a.offset));
    }
    leave();
}

void f_0605C164(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605C164);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605C164, 0x0605C16C);
    push(ctx, r[13]);
    r[7] = 0;
    r[13] = kVdp2RegisterImage;
    r[6] = 8;
    r[5] = 0;
    for (;;) {
        span(ctx, tm, 0x0605C16E, 0x0605C182);
        r[0] = lds16(r[4] + r[5]);
        r[7]++;
        st16(r[13] + kCycleOffset + r[5], r[0]);
        ctx.t = i32(r[7] & 0xFFFF) >= i32(r[6]);
        r[5] += 2;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605C186, 0x0605C186);
    r[0] = r[4];
    rts(ctx);
    r[13] = pop(ctx);
}

} // namespace p_stv
