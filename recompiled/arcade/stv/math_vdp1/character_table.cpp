// The character table: sprite patterns registered by number into VRAM from
// the library's allocator (an entry in use keeps its area when the new pattern
// fits), released, all dropped at once with the pool rebuilt as one block;
// the link addresses of a character and of a colour look-up table; and the
// writes of one colour look-up table into VRAM and of one gouraud table into
// the work-RAM tables that the close sends.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Tracks which area of VRAM each numbered sprite pattern occupies. An entry's link is its area's
// offset in VRAM divided by 8, and a link of zero marks the entry unused, so registration, release
// and the reset all turn on that half-word. Registration takes units from the pool only for an
// unused entry, and release hands the recorded number of units back. The colour look-up and
// gouraud writers do not touch the table; they index areas of their own by number.
Routine r_0605863A{module, 0x0605863A, f_0605863A, 13};
Routine r_06058654{module, 0x06058654, f_06058654, 17};
Routine r_06058676{module, 0x06058676, f_06058676, 104};
Routine r_06058746{module, 0x06058746, f_06058746, 34};
Routine r_0605878A{module, 0x0605878A, f_0605878A, 31};
Routine r_060587D8{module, 0x060587D8, f_060587D8, 6};
Routine r_060587E4{module, 0x060587E4, f_060587E4, 9};

namespace {
using namespace math_vdp1;
using namespace vdp1;

// Only the low 16 bits of the number count, and it must lie below kCharacterCount, the number of
// entries that f_0605878A clears.
u32 character_entry(u32 number) {
    return ld32(kCharacterTablePointer) + character::kSize * (number & 0xFFFF);
}

// Bytes of a pattern of dots in the colour mode: half a byte a dot up to mode
// 8, one up to 39, two from 40.
u32 pattern_bytes(u32 mode, u32 dots) {
    mode &= 0xFFFF;
    if (mode >= 40) return dots * 2;
    if (mode > 8) return dots;
    return dots >> 1;
}
} // namespace

// Returns 1, or 0 when the allocator returns 0 or the entry's present area is too small. A refusal
// leaves the entry and its pattern as they were.
void f_06058676(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058676);
    u32* r = ctx.r;
    // Read before the saves move r15. The height is the low half of a big-endian long, hence the +
    // 2.
    const u32 height = ld16(r[15] + 2), data = ld32(r[15] + 4);
    run(ctx, tm, 0x06058676, 0x0605869C);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 frame = r[15];
    const u32 mode = r[5] & 0xFFFF, colour = r[6] & 0xFFFF, width = r[7] & 0xFFFF;
    st16(frame + 0, width);
    st16(frame + 4, mode);
    st16(frame + 8, colour);
    r[14] = character_entry(r[4]);
    ctx.macl = width * height; // MULU.W
    // Rounds up to units of 32 bytes: 24 by 7 dots in mode 0 are 168 dots, 84 bytes, and (84 + 31)
    // >> 5 = 3 units.
    const u32 units = (pattern_bytes(mode, ctx.macl) + 31) >> 5;
    r[13] = units;
    bool refused = false;
    if (ld16(r[14] + character::kLink) == 0) {
        run(ctx, tm, 0x0605869E, 0x060586B2);
        r[4] = units;
        polled_call(ctx, tm, f_06058F80, 0x060586B6);
        run(ctx, tm, 0x060586B6, 0x060586BC);
        if ((r[0] & 0xFFFF) == 0) {
            refused = true;
        } else {
            run(ctx, tm, 0x060586BE, 0x060586C6);
            st16(r[14] + character::kLink, r[0]);
            st16(r[14] + character::kUnits, units);
        }
    } else {
        run(ctx, tm, 0x060586C8, 0x060586D2);
        // kUnits is the size of the area, not of the latest pattern. A 6-unit area refilled with a
        // 4-unit pattern still takes 6 units later and is released whole.
        refused = units > ld16(r[14] + character::kUnits);
    }
    if (refused) {
        run(ctx, tm, 0x060586D4, 0x060586D6);
        r[0] = 0;
    } else {
        // With a zero data address the area is reserved and the entry filled in, but nothing is
        // copied to VRAM.
        if (data != 0) {
            run(ctx, tm, 0x060586D8, 0x060586F0);
            const u32 to = ld32(kVramBase) + ld16(r[14] + character::kLink) * 8;
            library_call(ctx, tm, f_0605EBCE, 0x060586F4, to, data, units * 32);
            run(ctx, tm, 0x060586F4, 0x060586F8);
            polled_call(ctx, tm, f_0605ECEE, 0x060586FC);
        }
        run(ctx, tm, 0x060586FC, 0x06058722);
        st16(r[14] + character::kColourMode, ld16(frame + 4));
        st16(r[14] + character::kColour, ld16(frame + 8));
        // The size word has the width in eighths in its high byte and the height in its low byte,
        // and width * 32 is (width / 8) * 256. 16 by 24 gives 512 + 24 = 0x218. The width must be
        // a multiple of 8, or its low bits would fall into the height.
        st16(r[14] + character::kSizeWord, ld16(frame + 0) * 32 + height);
        r[0] = 1;
    }
    run(ctx, tm, 0x06058724, 0x0605873C);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06058746(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058746);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058746, 0x0605875A);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4] & 0xFFFF;
    st32(r[15], character_entry(r[14]));
    const u32 e = ld32(r[15]);
    // An unused entry owns no area, so releasing it, or releasing one twice, does nothing.
    if (ld16(e + character::kLink) != 0) {
        run(ctx, tm, 0x0605875C, 0x06058766);
        r[4] = ld16(e + character::kLink);
        r[5] = ld16(e + character::kUnits);
        polled_call(ctx, tm, f_0605902E, 0x0605876A);
        run(ctx, tm, 0x0605876A, 0x06058776);
        // The link is cleared only after the call has been given it; from then on a registration
        // allocates afresh.
        st16(character_entry(r[14]) + character::kLink, 0);
    }
    run(ctx, tm, 0x06058778, 0x06058786);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Areas are not released one by one: the links are cleared and the free list is replaced, so its
// previous blocks are simply forgotten.
void f_0605878A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605878A);
    run(ctx, tm, 0x0605878A, 0x06058792);
    for (u32 n = 0; i32(n) < i32(ld32(kCharacterCount)); n++) {
        run(ctx, tm, 0x06058794, 0x060587A2);
        st16(ld32(kCharacterTablePointer) + character::kSize * n + character::kLink, 0);
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x060587A4, 0x060587AA);
    if (ld16(kCharacterUnits) == 0) {
        run(ctx, tm, 0x060587AC, 0x060587B0);
        st32(kFreeList, 0);
    } else {
        run(ctx, tm, 0x060587B2, 0x060587C4);
        const u32 area = ld32(kCharacterArea);
        st32(kFreeList, area);
        // The block's header lies in the free area itself, so this overwrites the first bytes of
        // whatever pattern was there.
        st32(area + kBlockNext, 0);
        st16(area + kBlockUnits, ld16(kCharacterUnits));
    }
    rts(ctx);
}

// The link is sign-extended: 0x9000 comes back as 0xFFFF9000, so only the low half-word is the
// link. An unused entry gives 0.
void f_060587E4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060587E4);
    run(ctx, tm, 0x060587E4, 0x060587F4);
    ctx.r[0] = lds16(character_entry(ctx.r[4]) + character::kLink);
    rts(ctx);
}

void f_060587D8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060587D8);
    run(ctx, tm, 0x060587D8, 0x060587E2);
    // A table of 32 bytes spans 4 link units of 8 bytes, so table 3 lies 12 past the first.
    ctx.r[0] = ctx.r[4] * 4 + lds16(kClutLink);
    rts(ctx);
}

void f_06058654(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06058654);
    u32* r = ctx.r;
    run(ctx, tm, 0x06058654, 0x06058664);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], ld32(kClutArea) + (r[4] & 0xFFFF) * 32);
    library_call(ctx, tm, f_0605EBCE, 0x06058668, ld32(r[15]), r[5], 32);
    run(ctx, tm, 0x06058668, 0x06058672);
    r[15] += 4;
    ctx.pr = pop(ctx);
    // PR is already restored, so the jumped-to routine returns straight to this routine's caller.
    jump(ctx, f_0605ECEE);
}

void f_0605863A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605863A);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605863A, 0x06058652);
    // The trip through a half-word cuts the number to 16 bits. The source address stays in r5,
    // untouched, for the copy routine. kGouraudCount is not changed here, and the close sends only
    // that many tables.
    st16(r[15] - 4, r[4]);
    r[4] = ld32(kGouraudTables) + ld16(r[15] - 4) * 8;
    r[6] = 8;
    jump(ctx, f_0605377C);
}

} // namespace p_stv
