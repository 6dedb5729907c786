// The pages' sprite characters and palettes, loaded from the firmware's
// lists: each character set is recorded in the character table and index and
// unpacked into VDP1 VRAM after the one before; each palette is copied or
// unpacked into colour RAM after the one before and its first colour indexed.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06014224{module, 0x06014224, f_06014224, 110};
Routine r_06014300{module, 0x06014300, f_06014300, 122};

namespace {
constexpr u32 kCharacterArea = 0x25C30000;

// The next number of the list whose pointer the stack long at r15 holds.
u32 next_number(SH2Context& ctx) {
    // The pointer is advanced in its stack slot, so r15 must point at that slot on each call.
    // Numbers are sign-extended, which lets a half-word such as 0xFFFF read as negative and end
    // the list.
    const u32 at = ld32(ctx.r[15]);
    st32(ctx.r[15], at + 2);
    return lds16(at);
}

void fill_index(SH2Context& ctx, const Timing& tm, u32 table, u32 count) {
    // Entries start as 0xFFFF, the mark of something not loaded. The poll belongs to the loop's
    // back-edge, so the last entry spends none.
    for (u32 k = 0; k < count; k++) {
        st16(table + 2 * k, 0xFFFF);
        if (k + 1 < count) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06014224(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014224);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    // Character addresses count 8-byte units from the start of the command table, so r7 is the
    // base to add to a set's relative addresses.
    r[7] = (kCharacterArea - kVdp1CommandTable) / 8;
    r[13] = kCharacterArea;
    r[11] = kTextureIndex;
    r[8] = 0 - kVdp1CommandTable;
    fill_index(ctx, tm, kTextureIndex, 128);
    // The first number is used without a sign test, so a list must name at least one set before
    // its end mark.
    u32 set = next_number(ctx);
    r[14] = kTextureRecords;
    st32(r[15] + 4, 0);
    do {
        const u32 record = kCharacterSetRecords + 16 * set;
        r[5] = ld32(record);
        r[4] = ld32(record + 4);
        r[12] = ld32(record + 8);
        // The count is decremented before it is tested, so a set needs at least one character;
        // zero would wrap round.
        r[10] = ld32(record + 12);
        do {
            // The first half-word is an address relative to its set and gets the set's base; the
            // next four are copied unchanged.
            st16(r[14], ld16(r[5]) + r[7]);
            for (u32 k = 2; k <= 8; k += 2)
                st16(r[14] + k, ld16(r[5] + k));
            const u32 entry = ld32(r[15] + 4);
            // The index maps a character number to its record's position. If the first set starts
            // at number 5 with three characters, entries 5, 6 and 7 become 0, 1 and 2.
            st16(r[11] + 2 * r[12], entry);
            st32(r[15] + 4, entry + 1);
            r[14] += 16;
            r[12] += 1;
            r[5] += 16;
            r[10] -= 1;
            if (r[10] != 0) branch_poll(ctx, tm);
        } while (r[10] != 0);
        // The unpacker takes its source from r4, loaded before the record loop, so that loop must
        // leave r4 alone.
        r[5] = r[13];
        polled_call(ctx, tm, f_0602570C, 0x060142C0);
        // r0 is the unpacked size. After 0x800 bytes the next set starts 0x800 further on and its
        // base r7 rises by 0x100.
        r[13] += r[0];
        r[7] = divide_via(ctx, tm, f_06026350, r[13] + r[8], 8, 0x060142CE);
        set = next_number(ctx);
        if (i32(set) >= 0) branch_poll(ctx, tm);
    } while (i32(set) >= 0);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06014300(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06014300);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[8] = kit::kUnpack; // called through r8
    r[9] = kColourTable;
    r[10] = 256;
    // Bit 3 of TVSTAT is the vertical blank flag. The wait comes once, ahead of the whole list,
    // not before each palette.
    while ((ld16(kTvStat) & 0x0008) == 0)
        branch_poll(ctx, tm);
    r[12] = 0;
    r[13] = kColourRamStart;
    fill_index(ctx, tm, kColourTable, 64);
    u32 palette = next_number(ctx);
    do {
        const u32 record = kPaletteRecords + 8 * palette;
        const u32 kind = ld16(record + 4);
        // Kind 0 takes 16 colours and kind 32 takes 256. Another kind is skipped: its index entry
        // stays 0xFFFF and no colour RAM is used up.
        if (kind == 0 || kind == 32) {
            const u32 colours = kind == 0 ? 16 : r[10];
            if (ld16(record + 6) == 1) {
                r[4] = ld32(record);
                r[5] = r[13];
                polled_call(ctx, tm, f_0602570C, kind == 0 ? 0x06014370 : 0x060143A4);
            } else {
                // The copier wants destination then source, the reverse of the unpacker's order
                // above, plus a count in half-words.
                r[4] = r[13];
                r[5] = ld32(record);
                r[6] = colours;
                polled_call(ctx, tm, f_06018C7A, kind == 0 ? 0x0601437C : 0x060143B0);
            }
            // The index gets the first colour before the advance: palettes of 16 and 256 colours
            // get 0 and 16, and a third would start at colour 272, byte 544.
            st16(r[9] + 2 * palette, r[12]);
            r[12] += colours;
            r[13] += 2 * colours;
        }
        palette = next_number(ctx);
        if (i32(palette) >= 0) branch_poll(ctx, tm);
    } while (i32(palette) >= 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
