// The probe of one cartridge slot: the header's signature in one of three
// layouts, the cartridge's first block copied into work RAM, the slot's kind
// recorded, and code 15 when no valid cartridge was found.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000AC9A{module, 0x0000AC9A, f_0000AC9A, 300};
Routine r_0000B000{module, 0x0000B000, f_0000B000, 10};

namespace {
// The two header locations, through the cache-through addresses.
constexpr u32 kFirstHeader = 0x22000000;
constexpr u32 kSecondHeader = 0x22200000;
constexpr u32 kLengthAt = 0xE0;
// Twice 0xE0, since the byte-wide layout spreads each header byte over a 16-bit word.
constexpr u32 kByteLengthAt = 0x1C0;
constexpr u32 kOddLaneLong = 1;
constexpr u32 kSlotZeroOnly = 0x20;
constexpr u32 kShortest = 0x1000, kLongest = 0x8000;
constexpr u32 kWordWide = 0, kByteWide = 1, kSecond = 2, kNone = 3;
constexpr u32 kFailFill = 0xFFFFFFFF, kFailLongs = 0x400;
// Call sites, not on record: each call keeps PR as the caller left it.
constexpr u32 kRetLane = library::kCallerPr, kRetCopy = library::kCallerPr, kRetFill = library::kCallerPr,
              kRetShift = library::kCallerPr;
} // namespace

// The header addresses are the same for every slot number; r4 only decides the settings test and
// where the kind lands in the result. The kinds word is returned in r0 as well as stored.
void f_0000AC9A(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000AC9A);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15];
    st32(frame + 4, r[4]);
    u32 kind = kNone;
    const u32 slot = ld32(frame + 4);
    // With this setting on, a slot other than 0 is not read at all: its kind stays 3 and it takes
    // the failure path below.
    if ((ld32(kFirmwareSettings) & kSlotZeroOnly) != 0 && slot != 0) {
        st8(kCartridgeErrorCode, kNoCartridge);
    } else {
        const u32 first = ld16(kFirstHeader);
        // The two first-word tests exclude each other: 0x5345 has the low byte 0x45, not 0x53.
        // Word 0 is settled here, so the loop starts at 1.
        if (first == 0x5345) {
            bool same = true;
            for (u32 k = 1; k < 8 && same; k++) {
                same = ld16(kFirstHeader + 2 * k) == ld16(kImageSignature + 2 * k);
                if (same && k + 1 < 8) library::loop_poll(ctx, tm);
            }
            if (same) kind = kWordWide;
        } else if ((first & 0xFF) == 0x53) {
            bool same = true;
            for (u32 k = 1; k < 16 && same; k++) {
                // Only the low byte of each word counts, so 16 signature bytes span 32 bytes of
                // address space.
                same = (ld16(kFirstHeader + 2 * k) & 0xFF) == ld8(kImageSignature + k);
                if (same && k + 1 < 16) library::loop_poll(ctx, tm);
            }
            if (same) kind = kByteWide;
        }
        // Also reached when the first word matched but a later one differed.
        if (kind == kNone) {
            bool same = true;
            for (u32 k = 0; k < 8 && same; k++) {
                same = ld16(kSecondHeader + 2 * k) == ld16(kImageSignature + 2 * k);
                if (same && k + 1 < 8) library::loop_poll(ctx, tm);
            }
            if (same) kind = kSecond;
        }
        st32(frame + 8, kCartridgeBlock);
        auto accepted = [](u32 length) { return length <= kLongest && length >= kShortest; };
        if (kind == kByteWide) {
            const u32 target = ld32(kServiceOddLane);
            r[4] = kOddLaneLong;
            r[5] = kFirstHeader + kByteLengthAt;
            r[6] = 0;
            library::jsr(ctx, tm, target, kRetLane);
            const u32 length = r[0];
            st32(frame + 0, length);
            // A length out of range sets the error code but leaves the kind as found, so the slot
            // is still recorded as byte-wide.
            if (!accepted(length)) {
                st8(kCartridgeErrorCode, kNoCartridge);
            } else {
                st32(frame + 12, kFirstHeader);
                for (u32 n = 0; n < length; n++) {
                    // The low byte of each word is stored: the source moves 2 and the target 1, so
                    // a length of 0x1000 reads through 0x2000 bytes.
                    st8(ld32(frame + 8), ld16(ld32(frame + 12)));
                    st32(frame + 12, ld32(frame + 12) + 2);
                    st32(frame + 8, ld32(frame + 8) + 1);
                    if (n + 1 < length) library::loop_poll(ctx, tm);
                }
            }
        } else if (kind == kWordWide || kind == kSecond) {
            const u32 base = kind == kWordWide ? kFirstHeader : kSecondHeader;
            st32(frame + 0, ld32(base + kLengthAt));
            const u32 length = ld32(frame + 0);
            if (!accepted(length)) {
                st8(kCartridgeErrorCode, kNoCartridge);
            } else {
                r[4] = kCartridgeBlock;
                r[5] = base;
                // The copy counts longs: 0x1000 bytes give 0x400, and a remainder of 1 to 3 bytes
                // is dropped.
                r[6] = length >> 2;
                library::jsr(ctx, tm, kCabCopyLongs, kRetCopy);
            }
        } else {
            st8(kCartridgeErrorCode, kNoCartridge);
        }
    }
    // The stored code is tested, not a local result, and this routine never clears it; it must not
    // be 15 on entry if a good copy is to survive.
    if (ld8(kCartridgeErrorCode) == kNoCartridge) {
        r[4] = kCartridgeBlock;
        r[5] = kFailFill;
        r[6] = kFailLongs;
        library::jsr(ctx, tm, kCabFillLongs, kRetFill);
    }
    // Each slot owns four bits: kind 2 in slot 1 becomes 2 << 4 = 0x20. The OR below only adds
    // bits, so a slot's bits must be clear beforehand.
    library::shift_jsr(ctx, tm, p_cabinet::kit::kShiftLeft, kind, ld32(frame + 4) << 2, kRetShift);
    const u32 kinds = (r[0] | ld16(kCartridgeSlotKinds)) & 0xFFFF;
    st16(kCartridgeSlotKinds, kinds);
    r[0] = kinds;
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Sets the error code when r5 is zero. r4 and T are changed on either path, r2 and r3 only on the
// zero one.
void f_0000B000(SH2Context& ctx) {
    enter(ctx, r_0000B000);
    u32* r = ctx.r;
    r[4] = r[5];
    ctx.t = r[4] == 0;
    if (ctx.t) {
        r[3] = kNoCartridge;
        r[2] = kCartridgeErrorCode;
        st8(r[2], r[3]);
    }
    rts(ctx);
}

} // namespace p_firmware
