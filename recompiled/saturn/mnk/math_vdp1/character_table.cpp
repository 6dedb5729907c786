// The character table: patterns registered into runs of VDP1 VRAM cells from
// the allocator, released, forgotten all at once, and looked up by number.
// No character number is compared with the table's size.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Ties character numbers to runs of 32-byte cells in VDP1 VRAM. The link word of a table entry is
// both the position of its run and the mark that it has one: 0 means no cells are held. f_0605BE1E
// allocates a run when the link is 0, or reuses the present one, then copies the pattern and
// records its drawing words; f_0605BEEE gives the run back and clears the link. f_0605BF32 clears
// the links and rebuilds the allocator's free list, and the last two routines turn numbers into
// links.
Routine r_0605BE1E{module, 0x0605BE1E, f_0605BE1E, 104};
Routine r_0605BEEE{module, 0x0605BEEE, f_0605BEEE, 34};
Routine r_0605BF32{module, 0x0605BF32, f_0605BF32, 38};
Routine r_0605BF80{module, 0x0605BF80, f_0605BF80, 6};
Routine r_0605BF8C{module, 0x0605BF8C, f_0605BF8C, 10};

void f_0605BE1E(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BE1E);
    u32* r = ctx.r;
    // Taken before the pushes below move r15; the height is the low half of the first stack long.
    const u32 args = r[15]; // the caller's stack words: height, then source
    block_at(ctx, tm, 0x0605BE1E, 0x0605BE50);
    issue(ctx, tm, 0x0605BE1E, 0x0605BE50);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    st16(r[15], r[7]);
    st16(r[15] + 4, r[5]);
    st16(r[15] + 8, r[6]);
    r[14] = ld32(kCharTable) + char_entry::kSize * (r[4] & 0xFFFF);
    r[12] = ld32(args + 4);
    const u32 height = ld16(args + 2);
    const u32 pixels = ld16(r[15]) * height;
    // The colour-mode word is read back as the signed word it was kept as.
    const i32 mode = i32(lds16(r[15] + 4));
    u32 bytes;
    // The mode sets the pixel size: two bytes from 40 up, one byte from 9 to 39, half a byte below
    // 9, negative values included.
    if (mode >= 40) {
        block_at(ctx, tm, 0x0605BE52, 0x0605BE56);
        issue(ctx, tm, 0x0605BE52, 0x0605BE56);
        bytes = pixels << 1;
    } else if (mode >= 9) {
        block_at(ctx, tm, 0x0605BE58, 0x0605BE5E);
        issue(ctx, tm, 0x0605BE58, 0x0605BE5E);
        bytes = pixels;
    } else {
        block_at(ctx, tm, 0x0605BE60, 0x0605BE64);
        issue(ctx, tm, 0x0605BE60, 0x0605BE64);
        bytes = pixels >> 1;
    }
    block_at(ctx, tm, 0x0605BE66, 0x0605BE74);
    issue(ctx, tm, 0x0605BE66, 0x0605BE74);
    // Rounds up to whole cells: 32 by 16 pixels at half a byte are 256 bytes and take 8 cells,
    // while 257 bytes would take 9.
    r[13] = (bytes + 31) >> 5;
    const auto leave = [&](u32 result) {
        block_at(ctx, tm, 0x0605BEDC, 0x0605BEEC);
        issue(ctx, tm, 0x0605BEDC, 0x0605BEEC);
        r[0] = result;
        r[15] += 12;
        ctx.pr = pop(ctx);
        r[12] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (ld16(r[14] + char_entry::kVramLink) == 0) {
        block_at(ctx, tm, 0x0605BE76, 0x0605BE7E);
        issue(ctx, tm, 0x0605BE76, 0x0605BE7E);
        r[4] = r[13];
        branch_poll(ctx, tm);
        call(ctx, f_0605C728, 0x0605BE80);
        block_at(ctx, tm, 0x0605BE80, 0x0605BE86);
        issue(ctx, tm, 0x0605BE80, 0x0605BE86);
        // When no run is available the link is still 0, so a later call for the same number tries
        // the allocation again.
        if ((r[0] & 0xFFFF) == 0) return leave(0);
        block_at(ctx, tm, 0x0605BE88, 0x0605BE8E);
        issue(ctx, tm, 0x0605BE88, 0x0605BE8E);
        st16(r[14] + char_entry::kVramLink, r[0]);
        st16(r[14] + char_entry::kCells, r[13]);
    }
    block_at(ctx, tm, 0x0605BE90, 0x0605BE98);
    issue(ctx, tm, 0x0605BE90, 0x0605BE98);
    // A pattern put over an earlier one must fit the run already held. A larger one is refused
    // with the entry unchanged, and needs a release first. A smaller one leaves kCells alone, so
    // that the release still gives back the whole run.
    if (r[13] > ld16(r[14] + char_entry::kCells)) return leave(0);
    block_at(ctx, tm, 0x0605BE9A, 0x0605BEA8);
    issue(ctx, tm, 0x0605BE9A, 0x0605BEA8);
    // Links count in units of 8 bytes: link 0x200 lies 0x1000 bytes above the VRAM base.
    r[4] = ld32(kVramBase) + 8 * ld16(r[14] + char_entry::kVramLink);
    // A source of 0 skips the copy but still fills in the entry, which reserves cells whose
    // contents can be written later.
    if (r[12] != 0) {
        block_at(ctx, tm, 0x0605BEAA, 0x0605BEBC);
        issue(ctx, tm, 0x0605BEAA, 0x0605BEBC);
        r[5] = r[12];
        // The length covers whole cells, so up to 31 bytes past the end of the pattern are read
        // from the source.
        r[6] = r[13] << 5;
        r[3] = 0x0606220E;
        branch_poll(ctx, tm);
        call(ctx, f_0606220E, 0x0605BEBE);
        block_at(ctx, tm, 0x0605BEBE, 0x0605BEC2);
        issue(ctx, tm, 0x0605BEBE, 0x0605BEC2);
        r[3] = 0x0606232E;
        branch_poll(ctx, tm);
        call(ctx, f_0606232E, 0x0605BEC4);
    }
    block_at(ctx, tm, 0x0605BEC4, 0x0605BEDA);
    issue(ctx, tm, 0x0605BEC4, 0x0605BEDA);
    st16(r[14] + char_entry::kColourMode, ld16(r[15] + 4));
    st16(r[14] + char_entry::kColour, ld16(r[15] + 8));
    // Width in units of 8 pixels in the high byte, height in the low byte: 32 by 16 gives 0x400 +
    // 0x10 = 0x0410. This holds for widths that are multiples of 8 and heights below 256.
    st16(r[14] + char_entry::kSizeWord, (ld16(r[15]) << 5) + height);
    leave(1);
}

void f_0605BEEE(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BEEE);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BEEE, 0x0605BF10);
    issue(ctx, tm, 0x0605BEEE, 0x0605BF10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4] & 0xFFFF;
    r[13] = ld32(kCharTable) + char_entry::kSize * r[14];
    st32(r[15], r[13]);
    // An entry with link 0 has nothing to give back. The link is cleared after the release, so a
    // second release of the same number does nothing and the next registration allocates a new
    // run.
    if (ld16(r[13] + char_entry::kVramLink) != 0) {
        block_at(ctx, tm, 0x0605BF12, 0x0605BF1C);
        issue(ctx, tm, 0x0605BF12, 0x0605BF1C);
        r[4] = ld16(r[13] + char_entry::kVramLink);
        r[5] = ld16(r[13] + char_entry::kCells);
        branch_poll(ctx, tm);
        call(ctx, f_0605C7D6, 0x0605BF1E);
        block_at(ctx, tm, 0x0605BF1E, 0x0605BF24);
        issue(ctx, tm, 0x0605BF1E, 0x0605BF24);
        // The table's address is read afresh for the store.
        st16(ld32(kCharTable) + char_entry::kSize * r[14] + char_entry::kVramLink, 0);
    }
    block_at(ctx, tm, 0x0605BF26, 0x0605BF30);
    issue(ctx, tm, 0x0605BF26, 0x0605BF30);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605BF32(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BF32);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605BF32, 0x0605BF3C);
    issue(ctx, tm, 0x0605BF32, 0x0605BF3C);
    r[6] = 0;
    r[5] = ld32(kCharTable);
    r[7] = ld32(kCharCount);
    // The count is signed, so 0 or less clears nothing. Just the link is reset; the other words of
    // an entry stay until it is registered again.
    while (i32(r[6]) < i32(r[7])) {
        block_at(ctx, tm, 0x0605BF3E, 0x0605BF4C);
        issue(ctx, tm, 0x0605BF3E, 0x0605BF4C);
        st16(r[5] + char_entry::kVramLink, 0);
        r[5] += char_entry::kSize;
        r[6]++;
        if (i32(r[6]) < i32(r[7])) branch_poll(ctx, tm);
    }
    block_at(ctx, tm, 0x0605BF4E, 0x0605BF56);
    issue(ctx, tm, 0x0605BF4E, 0x0605BF56);
    r[4] = ld16(kCharCells);
    // The whole area becomes one free block, with its header written at the start of the area
    // itself. This belongs with the clearing above: an entry that kept its link could release
    // cells the list already counts as free. An area of 0 cells gets an empty list and no header.
    if (r[4] != 0) {
        block_at(ctx, tm, 0x0605BF58, 0x0605BF6C);
        issue(ctx, tm, 0x0605BF58, 0x0605BF6C);
        r[3] = ld32(kCharArea);
        st32(kFreeList, r[3]);
        st32(r[3] + kBlockNext, 0);
        st16(r[3] + kBlockCells, r[4]);
    } else {
        block_at(ctx, tm, 0x0605BF6E, 0x0605BF72);
        issue(ctx, tm, 0x0605BF6E, 0x0605BF72);
        st32(kFreeList, 0);
    }
    block_at(ctx, tm, 0x0605BF74, 0x0605BF76);
    issue(ctx, tm, 0x0605BF74, 0x0605BF76);
    rts(ctx);
}

void f_0605BF80(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BF80);
    block_at(ctx, tm, 0x0605BF80, 0x0605BF8A);
    issue(ctx, tm, 0x0605BF80, 0x0605BF8A);
    // A colour look-up table takes 32 bytes, or 4 link units, so number 3 lies 12 units above the
    // base link.
    ctx.r[0] = lds16(kClutLink) + (ctx.r[4] << 2);
    rts(ctx);
}

void f_0605BF8C(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605BF8C);
    block_at(ctx, tm, 0x0605BF8C, 0x0605BF9E);
    issue(ctx, tm, 0x0605BF8C, 0x0605BF9E);
    // Returns 0 for a number with no cells. The word is sign-extended, so link 0x9000 comes back
    // as 0xFFFF9000 and just the low 16 bits are the link.
    ctx.r[0] = lds16(ld32(kCharTable) + char_entry::kSize * (ctx.r[4] & 0xFFFF) + char_entry::kVramLink);
    rts(ctx);
}

} // namespace p_mnk
