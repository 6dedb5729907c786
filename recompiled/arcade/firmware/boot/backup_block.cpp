// The firmware's block of the backup RAM as the boot finds it: kept,
// repaired from its other copy or rebuilt from the defaults, the slot
// blocks of changed games reset, the check word and second copy renewed,
// and the last bytes of each slot's area cleared.
#include "recompiled/arcade/firmware/boot/boot.h"
#include "recompiled/arcade/firmware/boot/boot_memory.h"

namespace p_firmware {

// Compares two copies of a block with their own check words and picks the one to keep, then brings
// slot blocks, check word and second copy into line. Three registers carry the decision: r12 says
// whether a copy was usable, r10 marks the slots to reset, and r11 records that something changed.
// The check word is renewed only after the slot resets, since these alter bytes it covers. The
// slot reset leaves that renewal to its caller.
Routine r_00004908{module, 0x00004908, f_00004908, 70};
Routine r_00004B6A{module, 0x00004B6A, f_00004B6A, 200};

namespace {
using namespace boot;

constexpr u32 kBlockCopy2 = 0x20183E80;
// Three measures of one block: the check word's 4 addresses plus 0x17C, 0xC0 halves and 96 longs
// all come to 0x180 bytes. They must change together.
constexpr u32 kBlockCheckedAddresses = 0x17C, kBlockHalves = 0xC0, kBlockLongs = 96;
constexpr u32 kCommonDefaults = 0x673C, kCommonDefaultLongs = 31;
constexpr u32 kSlotBlockDefaults = 0x67B8;
constexpr u32 kSlotAreaTails = 0x20180FF0, kSlotAreaStep = 0xF00;

u32 lane_read16(SH2Context& ctx, const Timing& tm, u32 address, u32 ret) {
    ctx.r[4] = 0;
    ctx.r[5] = address;
    return fw_call_at(ctx, tm, ld32(kServiceOddLane), ret) & 0xFFFF;
}
void lane_write16(SH2Context& ctx, const Timing& tm, u32 address, u32 value, u32 ret) {
    ctx.r[4] = 2;
    ctx.r[5] = address;
    ctx.r[6] = value;
    fw_call_at(ctx, tm, ld32(kServiceOddLane), ret);
}
u32 block_check(SH2Context& ctx, const Timing& tm, u32 copy, u32 ret) {
    // The sum starts behind the check word, so storing a new one does not alter the result.
    ctx.r[4] = copy + 4;
    ctx.r[5] = kBlockCheckedAddresses;
    return fw_call_at(ctx, tm, ld32(kBackupChecksumService), ret) & 0xFFFF;
}
void copy_block(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 ret) {
    ctx.r[4] = to;
    ctx.r[5] = from;
    ctx.r[6] = kBlockHalves;
    fw_call(ctx, tm, f_00003680, ret);
}
} // namespace

void f_00004B6A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004B6A);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = kBookkeepingBlock;
    r[13] = kBlockCopy2;
    r[12] = 1; // sound
    r[11] = 0; // changed
    r[10] = 0; // marked slots
    u32 valid = 0;
    if (lane_read16(ctx, tm, r[14], 0x4B80) == block_check(ctx, tm, r[14], 0x4B8A)) valid |= 1;
    if (lane_read16(ctx, tm, r[13], 0x4B96) == block_check(ctx, tm, r[13], 0x4BA0)) valid |= 2;
    switch (valid) {
    case 0:
        r[12] = 0;
        break;
    case 1:
        copy_block(ctx, tm, r[13], r[14], 0x4BBC);
        r[11] = 1;
        break;
    case 2:
        copy_block(ctx, tm, r[14], r[13], 0x4BCC);
        r[11] = 1;
        break;
    default:
        // Both copies match their own check words here, so comparing the two words is enough to
        // find a difference; the first copy then wins.
        if (lane_read16(ctx, tm, r[14], 0x4BDA) != lane_read16(ctx, tm, r[13], 0x4BE4)) {
            copy_block(ctx, tm, r[13], r[14], 0x4BF0);
            r[11] = 1;
        }
        break;
    }
    if (r[12] != 0) {
        for (u32 i = 0; i < 4; i++)
            if (lane_read16(ctx, tm, kSlotBlocks + 0x40 * i, 0x4C0A) != ld16(kSlotGameIds + 2 * i)) r[10] |= 1u << i;
    } else {
        // With neither copy usable the stored game ids mean nothing, so all four slots are marked
        // without a comparison.
        r[10] = 15;
        r[4] = kBackupRam;
        r[5] = 0;
        r[6] = 2;
        fw_call(ctx, tm, f_00000F26, 0x4C30);
        r[4] = r[14] + 4;
        r[5] = kCommonDefaults;
        r[6] = kCommonDefaultLongs;
        fw_call(ctx, tm, f_00003690, 0x4C3A);
        r[11] = 1;
    }
    for (r[9] = 0; r[9] < 4; r[9]++) {
        if ((r[10] >> r[9] & 1) == 0) continue;
        r[4] = r[9];
        r[5] = kSlotBlocks + 0x40 * r[9];
        fw_call(ctx, tm, f_00004908, 0x4C52);
        r[11] = 1;
    }
    if (r[11] != 0) {
        // The check is computed before the write helper loads r4 to r6. The long copy comes last
        // so that the second copy receives the new check word as well.
        lane_write16(ctx, tm, r[14], block_check(ctx, tm, r[14], 0x4C68), 0x4C74);
        r[4] = r[13];
        r[5] = r[14];
        r[6] = kBlockLongs;
        fw_call(ctx, tm, f_00003690, 0x4C80);
    }
    r[2] = 0;
    for (u32 k = 0; k < 4; k++) {
        // Each pass clears the 16 bytes at the end of a 0xF00-byte area, the first being
        // 0x20180FF0 to 0x20180FFF. This happens even when the block was unchanged.
        r[1] = kSlotAreaTails + kSlotAreaStep * k;
        for (u32 h = 0; h < 16; h += 2)
            st16(r[1] + h, r[2]);
        if (k < 3) branch_poll(ctx, tm);
    }
    st8(kBackupCommonDirty, r[2]);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_00004908(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00004908);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    // The game id is looked up before the helper overwrites r4. The id takes the first 4
    // addresses, and 10 passes of 3 halves fill the other 60 bytes of the 0x40-byte block.
    lane_write16(ctx, tm, r[14], ld16(kSlotGameIds + 2 * r[4]), 0x491E);
    r[13] = kSlotBlockDefaults;
    r[1] = r[14] + 4;
    for (u32 pass = 0; pass < 10; pass++) {
        for (u32 k = 0; k < 3; k++) {
            st16(r[1], ld16(r[13]));
            r[1] += 2;
            r[13] += 2;
        }
        if (pass < 9) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
