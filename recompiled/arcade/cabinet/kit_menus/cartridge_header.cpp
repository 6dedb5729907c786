// Examination of one cartridge slot: where the header signature lies (16-bit
// words, one byte a word, or 16-bit words in the upper half) decides the
// slot's kind, and a valid header's first block (4 to 32 KB) is copied to
// 0x06004000; a slot without one leaves 4 KB of 0xFF there.
#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06012C9A{module, 0x06012C9A, f_06012C9A, 333};

namespace {
constexpr u32 kRefused = 15;
constexpr u32 kNoHeader = 3;
constexpr u32 kLengthField = 0xE0;
constexpr u32 kByteWideLength = kCartridgeLow + 0x1C0;
constexpr u32 kShortest = 4096, kLongest = 32768;
constexpr u32 kFillLongs = 1024;
constexpr u32 kSlotsLimitedBit = 0x20;
constexpr u32 kCartridgeAccessNs = 1730;

// A cartridge read costs the board's access time, in whole poll ticks.
struct Cartridge {
    SH2Context& ctx;
    void charge() const { board_bus::charge(ctx, kCartridgeAccessNs); }
    u32 word(u32 a) const {
        const u32 v = ld16(a);
        charge();
        return v;
    }
    u32 long_word(u32 a) const {
        const u32 v = ld32(a);
        charge();
        return v;
    }
};

// Equal runs of n cartridge words from cart (every 2 bytes) against the
// signature from rom, stepping rom_step and comparing the whole word or the
// low byte; the comparison stops at the first difference.
bool same(SH2Context& ctx, const Timing& tm, const Cartridge& c, u32 cart, u32 rom, u32 n, bool bytes) {
    for (u32 k = 0; k < n; k++) {
        const u32 got = c.word(cart + 2 * k);
        const bool equal = bytes ? (got & 0xFF) == ld8(rom + k) : got == ld16(rom + 2 * k);
        if (!equal) return false;
        if (k + 1 < n) branch_poll(ctx, tm);
    }
    return true;
}

bool in_range(u32 length) {
    return length <= kLongest && length >= kShortest;
}
} // namespace

void f_06012C9A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06012C9A);
    u32* r = ctx.r;
    const Cartridge cart{ctx};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16; // +0 block length, +4 slot, +8 and +12 running pointers
    st32(r[15] + 4, r[4]);
    const u32 slot = ld32(r[15] + 4);
    u32 kind = kNoHeader;
    if ((ld32(kBoardConfigWord) & kSlotsLimitedBit) != 0 && slot != 0) {
        st8(kCartridgeSlotStatus, kRefused);
    } else {
        const u32 first = cart.word(kCartridgeLow);
        st32(r[15] + 8, kCartridgeLow + 2);
        if (first == 0x5345) {
            st32(r[15] + 12, kSignatureRom + 2);
            if (same(ctx, tm, cart, ld32(r[15] + 8), ld32(r[15] + 12), 7, false)) kind = 0;
        } else if ((first & 0xFF) == 0x53) {
            st32(r[15] + 12, kSignatureRom + 1);
            if (same(ctx, tm, cart, ld32(r[15] + 8), ld32(r[15] + 12), 15, true)) kind = 1;
        }
        if (kind == kNoHeader && same(ctx, tm, cart, kCartridgeHigh, kSignatureRom, 8, false)) kind = 2;
        st32(r[15] + 8, kCartridgeHeaderBlock);
        if (kind == 0 || kind == 2) {
            const u32 base = kind == 0 ? kCartridgeLow : kCartridgeHigh;
            st32(r[15], cart.long_word(base + kLengthField));
            const u32 length = ld32(r[15]);
            if (!in_range(length)) {
                st8(kCartridgeSlotStatus, kRefused);
            } else {
                r[4] = kCartridgeHeaderBlock;
                r[5] = base;
                r[6] = length >> 2;
                polled_call(ctx, tm, f_06018C88, 0x06012E30);
            }
        } else if (kind == 1) {
            r[4] = 1;
            r[5] = kByteWideLength;
            r[6] = 0;
            polled_via(ctx, tm, ld32(service::kByteWideMemory), 0x06012E50);
            const u32 length = r[0];
            if (!in_range(length)) {
                st8(kCartridgeSlotStatus, kRefused);
            } else {
                st32(r[15] + 12, kCartridgeLow);
                for (u32 i = 0; i < length; i++) {
                    st8(kCartridgeHeaderBlock + i, cart.word(kCartridgeLow + 2 * i));
                    if (i + 1 < length) branch_poll(ctx, tm);
                }
            }
        } else {
            st8(kCartridgeSlotStatus, kRefused);
        }
    }
    if (ld8(kCartridgeSlotStatus) == kRefused) {
        r[4] = kCartridgeHeaderBlock;
        r[5] = 0xFFFFFFFF;
        r[6] = kFillLongs;
        polled_call(ctx, tm, f_06018C96, 0x06012EEC);
    }
    r[0] = kind;
    r[1] = 4 * ld32(r[15] + 4);
    polled_call(ctx, tm, f_0602664C, 0x06012F06);
    st16(kCartridgeHeaderKinds, ld16(kCartridgeHeaderKinds) | r[0]);
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
