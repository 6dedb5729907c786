// The EEPROM settings record as the boot finds it: the record check that
// repairs one copy from the other or rebuilds it from the defaults, the
// slot entries brought in line with the games now in the slots, and the
// settings step that carries two settings into the system word and the
// screen layout.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Brings the EEPROM image in work RAM into a usable state at boot. The settings step f_0000336E
// first runs the record check, whose result tells whether the image was changed or rebuilt. It
// then applies two settings, scans the slots and passes that result to f_00004AA0, which refreshes
// slot entries through f_000048B8. The final r0 is 1 when the image in RAM changed, and nothing
// here writes it to the device.
Routine r_0000336E{module, 0x0000336E, f_0000336E, 40};
Routine r_000048B8{module, 0x000048B8, f_000048B8, 40};
Routine r_00004994{module, 0x00004994, f_00004994, 134};
Routine r_00004AA0{module, 0x00004AA0, f_00004AA0, 101};

namespace {
using namespace boot;

constexpr u32 kSettingsDefaults = 0x672C; // four longs for +4..+19
constexpr u32 kCabinetSlotScan = 0x0601270C;

void copy_halves(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = kSettingsHalves;
    fw_call(ctx, tm, f_00003680, ret);
}
} // namespace

void f_00004994(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004994);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = kEepromSettings;
    r[13] = kEepromSettingsCopy;
    r[12] = 0; // changed
    r[11] = 1; // not initialised
    // Without the signature long at the start of the image neither copy is examined, and the
    // record is rebuilt.
    bool rebuild = ld32(kEepromImage) != kSegaWord;
    if (!rebuild) {
        r[10] = 0;
        r[4] = r[14] + 4;
        r[5] = kSettingsCheckedBytes;
        // Each record keeps its check word at +0 and is summed from +4. Bit 0 marks the first
        // record as valid, bit 1 the second.
        if ((fw_call_at(ctx, tm, ld32(kChecksumVector), 0x49B4) & 0xFFFF) == ld16(r[14])) r[10] |= 1;
        r[4] = r[13] + 4;
        r[5] = kSettingsCheckedBytes;
        if ((fw_call_at(ctx, tm, ld32(kChecksumVector), 0x49CA) & 0xFFFF) == ld16(r[13])) r[10] |= 2;
        // A single valid record overwrites the other one. When both are valid but their check
        // words differ, the first wins.
        switch (r[10]) {
        case 0:
            rebuild = true;
            break;
        case 1:
            copy_halves(ctx, tm, r[13], r[14], 0x49F0);
            r[12] = 1;
            break;
        case 2:
            copy_halves(ctx, tm, r[14], r[13], 0x4A00);
            r[12] = 1;
            break;
        default:
            if (ld16(r[14]) != ld16(r[13])) {
                copy_halves(ctx, tm, r[13], r[14], 0x4A16);
                r[12] = 1;
            }
            break;
        }
    }
    if (rebuild) {
        // Only the signature and bytes +4 to +19 of the first record are set here. The check word
        // and second copy are made by f_000047EA when the image is saved.
        st32(kEepromImage, kSegaWord);
        r[4] = r[14] + 4;
        r[5] = kSettingsDefaults;
        r[6] = 4;
        fw_call(ctx, tm, f_00003690, 0x4A3E);
        r[12] = 1;
        r[11] = 0;
    }
    // Gives 2 for an intact record, 3 for one copied over the other, and 1 for a rebuild.
    r[0] = r[12] + 2 * r[11];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Takes the check's result in r4. Bit 0 is carried into the answer; bit 1 clear marks all four
// slots. So 1 refreshes every entry, while 2 with only slot 2 differing marks 4 and still returns
// 1.
void f_00004AA0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004AA0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4] & 1;
    r[13] = 0; // marked slots
    for (u32 i = 0; i < 4; i++) {
        const bool differs = ld16(kSlotEntries + kSlotEntrySize * i) != ld16(kSlotGameIds + 2 * i);
        if ((r[4] & 2) == 0 || differs) r[13] |= 1u << i;
    }
    for (r[12] = 0; r[12] < 4; r[12]++) {
        if ((r[13] >> r[12] & 1) == 0) continue;
        r[4] = r[12];
        r[5] = kSlotEntries + kSlotEntrySize * r[12];
        fw_call(ctx, tm, f_000048B8, 0x4B2A);
        r[14] = 1;
        branch_poll(ctx, tm);
    }
    r[0] = r[14];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// Reads the first 0x1000 bytes of the slot in r4 into the cartridge block, overwriting what was
// there, and builds the entry at r5 from it.
void f_000048B8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_000048B8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    r[5] = 0;
    r[6] = 0x1000;
    r[7] = kCartridgeBlock;
    fw_call(ctx, tm, f_000046AC, 0x48CA);
    // The first halfword is the one f_00004AA0 compares with the game id; the four from +0xF48
    // fill entry bytes +2 to +9.
    st16(r[14], ld16(kCartridgeBlock + 0xF40));
    for (u32 k = 0; k < 8; k += 2)
        st16(r[14] + 2 + k, ld16(kCartridgeBlock + 0xF48 + k));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0000336E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0000336E);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    // The check's result waits on the stack through the calls below and becomes the argument of
    // f_00004AA0.
    push(ctx, fw_call(ctx, tm, f_00004994, 0x3374));
    r[0] = ld16(kEepromWord13) >> 12 & 1;
    st8(kCabinetLayout, r[0]);
    st8(kCabinetLayout + 1, r[0]);
    // The OR can only add bits, and the mask leaves the area field alone: 0x1000 with a setting of
    // 0x5123 gives 0x1123.
    st32(kBootFlags, ld32(kBootFlags) | (ld16(kFirmwareSettings) & 0x0FFF));
    fw_call(ctx, tm, f_00003646, 0x339A);
    fw_call_at(ctx, tm, kCabinetSlotScan, 0x33A0);
    r[4] = pop(ctx);
    fw_call(ctx, tm, f_00004AA0, 0x33A6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
