// The cartridge ROM checksum run: the header is recognised in its 16-bit or
// byte-wide form, its region and the banks that the layout word names are
// checksummed into a list of 13 half-words, and the CPU halts.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Computes a list of 13 checksums for the cartridge. f_00000D56 passes the list address to
// f_00000D62, which takes the header region first, then the first bank, then 11 further banks. The
// layout word stays in r8 throughout and is rotated left by two before each item, so its top pair
// of bits describes the region and the next pairs the banks in order. Every item writes one
// half-word, even when skipped, so a position in the list identifies its bank.
Routine r_00000D56{module, 0x00000D56, f_00000D56, 6};
Routine r_00000D62{module, 0x00000D62, f_00000D62, 180};
Routine r_00000F48{module, 0x00000F48, f_00000F48, 40};

namespace {
using namespace boot;
constexpr u32 kChecksumList = 0x06080000;
constexpr u32 kLayoutWord16 = 0x220000C0, kLayoutBytes = 0x22000180, kLayoutUnknown = 0x222000C0;
constexpr u32 kFirstBank = 0x22200000, kFirstBankData = 0x222000E0, kBankStep = 0x400000;
constexpr u32 kBanks = 11;

// Brings the next two-bit field down to bits 1-0: 0x40000000 becomes 0x00000001, so the mask 3
// reads field 1.
u32 rotl2(u32 v) { return v << 2 | v >> 30; }

struct Run {
    SH2Context& ctx;
    const Timing& tm;

    u32 vector_checksum(u32 address, u32 bytes, u32 ret) const {
        ctx.r[4] = address;
        ctx.r[5] = bytes;
        return fw_call_at(ctx, tm, ld32(kChecksumVector), ret);
    }
    // The header's form: 1 for 16-bit, 0 for byte-wide (layout word in r8);
    // not recognised: false.
    bool header(u32& form) const {
        u32* r = ctx.r;
        r[6] = kCartridge;
        r[0] = ld16(r[6]);
        r[6] += 2;
        if (r[0] == 0x5345) {
            for (u32 k = 0; k < 7; k++) {
                if (ld16(r[6] + 2 * k) != ld16(kIdString + 2 + 2 * k)) return false;
                if (k + 1 < 7) branch_poll(ctx, tm);
            }
            r[8] = ld32(kLayoutWord16);
            form = r[0] = 1;
            return true;
        }
        if ((r[0] & 0xFF) != 0x53) return false;
        // In this form only the low byte of each half-word counts, so the 16 identification
        // characters span 32 bytes. It also puts header offset 0xC0 at 0x180, where the layout
        // word is gathered below, high byte first.
        for (u32 k = 0; k < 15; k++) {
            if ((ld16(r[6] + 2 * k) & 0xFF) != lds8(kIdString + 1 + k)) return false;
            if (k + 1 < 15) branch_poll(ctx, tm);
        }
        r[8] = 0;
        for (u32 k = 0; k < 4; k++) {
            r[0] = ld16(kLayoutBytes + 2 * k) & 0xFF;
            r[8] = r[8] << 8 | r[0];
        }
        form = r[0];
        return true;
    }
    u32 region_checksum() const {
        u32* r = ctx.r;
        u32 form = 0;
        if (header(form)) {
            r[8] = rotl2(r[8]);
            const u32 k = r[8] & 3;
            const u32 table = form == 0 ? kHeaderRegionsOwn : kHeaderRegionsVector;
            const u32 address = ld32(table + 8 * k), bytes = ld32(table + 8 * k + 4);
            // A zero length must not reach f_00000F48, which counts down before testing and would
            // wrap to 0xFFFFFFFF. Such a region is handled like an unrecognised header.
            if (bytes != 0) {
                if (form == 0) {
                    r[4] = address;
                    r[5] = bytes;
                    return fw_call(ctx, tm, f_00000F48, 0x0DE6);
                }
                return vector_checksum(address, bytes, 0x0DF2);
            }
        }
        // The word is rotated once here too, because the caller's next rotation must land on the
        // first bank's field on both paths.
        r[8] = rotl2(ld32(kLayoutUnknown));
        return 0;
    }
};
} // namespace

void f_00000D56(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000D56);
    ctx.r[4] = kChecksumList;
    fw_call(ctx, tm, f_00000D62, 0x0D5E);
    jump(ctx, f_0000052A);
}

void f_00000D62(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000D62);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    push(ctx, r[8]);
    push(ctx, r[9]);
    push(ctx, r[10]);
    push(ctx, r[11]);
    r[10] = r[4];
    r[11] = 3;
    const Run run{ctx, tm};
    st16(r[10], run.region_checksum());
    r[10] += 2;

    r[8] = rotl2(r[8]);
    u32 f = r[8] & 3;
    r[5] = lds8(kBankSizes + f);
    if (r[5] == 0)
        st16(r[10], f);
    else
        st16(r[10], run.vector_checksum(kFirstBankData, (r[5] << 16) - 0xE0, 0x0E48));
    r[10] += 2;

    r[6] = kCartridge;
    for (u32 bank = 0; bank < kBanks; bank++) {
        branch_poll(ctx, tm);
        r[6] += kBankStep;
        r[8] = rotl2(r[8]);
        f = r[8] & 3;
        if (f == 0) {
            st16(r[10], 0);
        } else {
            const u32 bank_address = r[6];
            r[9] = bank_address;
            st16(r[10], run.vector_checksum(bank_address, lds8(kBankSizes + f) << 16, 0x0E7E));
            // r6 is restored from r9 because the checksum call may change it, and the next pass
            // adds the bank step to it.
            r[6] = r[9];
        }
        r[10] += 2;
    }
    r[11] = pop(ctx);
    r[10] = pop(ctx);
    r[9] = pop(ctx);
    r[8] = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00000F48(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00000F48);
    u32* r = ctx.r;
    // The CRC polynomial 0x1021, placed in the upper half-word where the remainder is kept. Its
    // low 16 bits are zero, so eight shifts leave the low byte clear for the next OR.
    constexpr u32 kPolynomial = 0x10210000;
    r[0] = 0xDEBDEB00;
    auto shift8 = [&] {
        for (int k = 0; k < 8; k++) {
            const bool out = (r[0] >> 31) != 0;
            r[0] <<= 1;
            if (out) r[0] ^= kPolynomial;
        }
    };
    do {
        r[1] = ld8(r[4]);
        if ((r[4] & 1) == 0) r[1] = 0xFF; // only odd addresses carry data
        r[4] += 1;
        r[0] |= r[1];
        shift8();
        r[5] -= 1;
        if (r[5] != 0) branch_poll(ctx, tm);
    } while (r[5] != 0);
    // The last byte is still in bits 15-8 here; without eight more shifts the final shift by 16
    // would discard it.
    shift8();
    r[0] >>= 16;
    rts(ctx);
}

} // namespace p_firmware
