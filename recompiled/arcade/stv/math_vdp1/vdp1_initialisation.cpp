// The VDP1 library set up from its configuration record: the slave readied,
// VDP1 reset, VRAM laid out once (the system command slot, two command tables
// each followed by its gouraud area, the colour look-up tables and the
// character area), the buffer pointers kept, the character table emptied, the
// priority chains cleared and the erase colour set.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"

namespace p_stv {

// Prepares the sprite library from one configuration record, whose address stays in r14 from the
// first call to the end. The reset comes first because it stores the VRAM base that the layout
// starts from. The record's counts then become sizes in 32-byte units, and two passes over those
// sizes give CPU addresses and VDP1 link addresses for the same areas. The character pool is
// emptied once its area and size are known, and the buffer pointers, chain tables and erase colour
// follow.
Routine r_0605840C{module, 0x0605840C, f_0605840C, 200};

void f_0605840C(SH2Context& ctx) {
    using namespace math_vdp1;
    using namespace vdp1;
    const Timing tm = entry(ctx, r_0605840C);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605840C, 0x06058418);
    save(ctx, 12);
    // The record's address is kept on the stack across the slave call, which may change r4.
    push(ctx, r[4]);
    polled_call(ctx, tm, f_0605EE28, 0x0605841C);
    r[4] = pop(ctx);
    r[14] = r[4];
    const u32 record = r[14];

    run(ctx, tm, 0x0605841C, 0x06058436);
    st32(kCharacterCount, ld16(record + config::kCharacterCount));
    st32(kCharacterTablePointer, ld32(record + config::kCharacterTable));
    // Rounded up to a multiple of four, since four 8-byte gouraud tables fill one 32-byte unit: 5
    // becomes 8, which is 2 units.
    r[13] = (lds16(record + config::kGouraudCount) + 3) & 0xFFFC; // G
    // r4 is the address of the variable, not its value; the reset stores the VRAM base through it.
    r[4] = kVramBase;
    polled_call(ctx, tm, f_06058190, 0x0605843A);

    run(ctx, tm, 0x0605843A, 0x06058470);
    const u32 c = lds16(record + config::kCommands) + 4;
    st16(kCommandSlots, c);
    st16(kCommandSlotsCopy, c);
    st16(kGouraudRounded, r[13]);
    st16(kGouraudUnits, (r[13] & 0xFFFF) >> 2);
    st16(kClutCount, ld16(record + config::kClutCount));
    st16(kClutCountCopy, ld16(record + config::kClutCount));
    // VRAM is 0x4000 units of 32 bytes. The look-up tables, both buffers and the system slot come
    // off: with C = 1024, 128 gouraud units and 64 look-up tables, 16384 - (64 + 2 x 1152 + 1)
    // leaves 14015.
    st16(kCharacterUnits,
         0x4000 - (lds16(kClutCountCopy) + 2 * (lds16(kCommandSlotsCopy) + lds16(kGouraudUnits)) + 1));

    // VRAM addresses by the counts zero-extended, link addresses by the
    // counts sign-extended.
    run(ctx, tm, 0x06058472, 0x060584D6);
    const u32 b1 = kBuffers + buffer::kSize;
    const u32 areas[6] = {kBuffers + buffer::kTable,
                          kBuffers + buffer::kGouraud,
                          b1 + buffer::kTable,
                          b1 + buffer::kGouraud,
                          kClutArea,
                          kCharacterArea};
    const u32 sizes[5] = {ld16(kCommandSlotsCopy), ld16(kGouraudUnits), ld16(kCommandSlotsCopy),
                          ld16(kGouraudUnits), ld16(kClutCountCopy)};
    // The first 32 bytes are the system slot.
    u32 a = ld32(kVramBase) + 32;
    st32(areas[0], a);
    for (u32 k = 0; k < 5; k++) {
        a += 32 * sizes[k];
        st32(areas[k + 1], a);
    }
    const u32 links[5] = {kBuffers + buffer::kTableLink, kBuffers + buffer::kGouraudLink,
                          b1 + buffer::kTableLink, b1 + buffer::kGouraudLink, kClutLink};
    // Links count 8 bytes, so a unit is 4 and the first table, one unit in, has link 4. With C =
    // 1024 the next area is at link 4100, byte 32800.
    u32 link = 4;
    st16(links[0], link);
    for (u32 k = 0; k < 4; k++) {
        link += 4 * lds16(k % 2 == 0 ? kCommandSlotsCopy : kGouraudUnits);
        st16(links[k + 1], link);
    }
    polled_call(ctx, tm, f_0605878A, 0x060584DA);

    run(ctx, tm, 0x060584DA, 0x06058526);
    st32(kSystemSlot, ld32(kVramBase));
    st16(ld32(kSystemSlot), 0x8000);
    st32(kStreamBuffer, ld32(record + config::kStreamBuffer));
    st32(kStreamBufferB, ld32(record + config::kStreamBufferB));
    st32(kChainTable, ld32(record + config::kChainTable));
    st32(kChainTableB, ld32(record + config::kChainTableB));
    st32(kLevelCount, ld16(record + config::kLevelCount));
    st32(kGouraudCount, ld16(record + config::kGouraudCount));
    st32(kGouraudTables, ld32(record + config::kGouraudTables));
    st32(kOpenArgument, 0);
    // One long per level, each filled to 0xFFFFFFFF.
    library_call(ctx, tm, f_060537C0, 0x0605852A, ld32(kChainTable), 0xFF, 4 * ld32(kLevelCount));

    run(ctx, tm, 0x0605852A, 0x06058530);
    // The second chain table is optional; a zero address skips its fill.
    if (ld32(kChainTableB) != 0) {
        run(ctx, tm, 0x06058532, 0x0605853C);
        library_call(ctx, tm, f_060537C0, 0x06058540, ld32(kChainTableB), 0xFF, 4 * ld32(kLevelCount));
    }
    run(ctx, tm, 0x06058540, 0x06058558);
    st16(kClutLinkCopy, ld16(kClutLink));
    st32(kBufferIndex, 0);
    st32(kCommandCount, 4);
    r[4] = 0x8000;
    polled_call(ctx, tm, f_06058608, 0x0605855C);

    run(ctx, tm, 0x0605855C, 0x0605856C);
    st32(kLocalY, 0);
    st32(kLocalX, 0);
    restore(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
