// Sprite sets and palette sets: runs of sprite graphics items registered as
// runs of VDP1 characters, their release, and palettes copied into the sprite
// layer's colour RAM bank. The decoder's load timing recognises a set load by
// the return addresses these routines leave on the SH-2 stack, so their call
// sites and push orders stay exactly as they are.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Walks lists in the graphics tables and turns their entries into library calls. A set number
// selects its list through the pointers in the graphics index, so the pointers and the tables
// behind them must be in place first. A sprite list goes entry by entry through f_0600DD50, which
// registers one item at a time and reports failure back to the list walk; the release walk reads
// the same entry layout. A palette list goes through f_0600DE8C, which looks each palette up and
// jumps on into the copy routine.
Routine r_0600DD50{module, 0x0600DD50, f_0600DD50, 50};
Routine r_0600DDDC{module, 0x0600DDDC, f_0600DDDC, 7};
Routine r_0600DDEA{module, 0x0600DDEA, f_0600DDEA, 38};
Routine r_0600DE40{module, 0x0600DE40, f_0600DE40, 36};
Routine r_0600DE8C{module, 0x0600DE8C, f_0600DE8C, 30};
Routine r_0600DED0{module, 0x0600DED0, f_0600DED0, 22};
Routine r_0600DEFE{module, 0x0600DEFE, f_0600DEFE, 7};

namespace {

constexpr u32 kCharacterAddress = 0x0605BF8C;
constexpr u32 kReleaseCharacter = 0x0605BEEE;
constexpr u32 kCopyPalette = 0x0605E750;
// Has to be tested against an unsigned read. Sign-extended, the mark would become 0xFFFFFFFF and
// never match, so the palette walk reads the item word with ld16 for the test and again with lds16
// for the call.
constexpr u32 kEndMark = 0xFFFF;
constexpr u32 kSpriteLayerBank = 0x100;

namespace set_entry {
// This word also carries the end mark, so an entry cannot begin at item 0xFFFF.
constexpr u32 kFirstItem = 0;
constexpr u32 kItemStep = 2;
constexpr u32 kFirstCharacter = 4;
constexpr u32 kCharacterStep = 6;
constexpr u32 kItemColour = 8;
constexpr u32 kItemCount = 10;
// A long address, so each entry of a list can take its items from a different table.
constexpr u32 kItemTable = 12;
constexpr u32 kSize = 16;
} // namespace set_entry
namespace palette_entry {
constexpr u32 kItem = 0;
constexpr u32 kColourIndex = 2;
constexpr u32 kSize = 8;
} // namespace palette_entry

// The release walk shared by both release entries; r4 holds the list and the
// frame is already saved.
void release_walk(SH2Context& ctx, const Timing& tm, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 4, 3});
    r[14] = r[4];
    r[9] = kEndMark;
    for (;;) {
        block(ctx, tm, {at + 6, at + 10, 7});
        r[0] = ld16(r[14] + set_entry::kFirstItem);
        if (r[0] == r[9]) break;
        block(ctx, tm, {at + 12, at + 20, 11});
        r[13] = lds16(r[14] + set_entry::kFirstCharacter);
        // The count is unsigned; with 0 the inner loop ends at once and the walk goes on to the
        // next entry.
        r[11] = ld16(r[14] + set_entry::kItemCount);
        r[12] = 0;
        for (;;) {
            block(ctx, tm, {at + 22, at + 24, 3});
            ctx.t = r[12] < r[11];
            if (!ctx.t) break;
            block(ctx, tm, {at + 26, at + 30, 6});
            r[4] = r[13];
            branch_poll(ctx, tm);
            call(ctx, f_0605BEEE, at + 34);
            block(ctx, tm, {at + 34, at + 40, 8});
            r[13] += lds16(r[14] + set_entry::kItemStep);
            r[12] += 1;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, {at + 42, at + 44, 3});
        r[14] += set_entry::kSize;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {at + 46, at + 60, 23});
    // Undoes push_release_frame in reverse: PR went on last and comes off first, then r9 up to
    // r14. The two must change together, since the return goes through the PR popped here.
    ctx.pr = pop(ctx);
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Saves 28 bytes in the order release_walk pops them. Both release entries call this before the
// walk, because the walk overwrites these registers and its calls replace PR.
void push_release_frame(SH2Context& ctx) {
    for (u32 n = 14; n >= 9; n--)
        push(ctx, ctx.r[n]);
    push(ctx, ctx.pr);
}

// The palette set walk; both entries share it, the frame included.
void palette_walk(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, {0x0600DED0, 0x0600DEDA, 13});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    // PR is saved because the call in the loop overwrites it; the pops at the end run in the
    // opposite order.
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kEndMark;
    r[12] = kSpriteLayerBank;
    for (;;) {
        block(ctx, tm, {0x0600DEDC, 0x0600DEE0, 7});
        r[0] = ld16(r[14] + palette_entry::kItem);
        if (r[0] == r[13]) break;
        block(ctx, tm, {0x0600DEE2, 0x0600DEEA, 10});
        r[4] = lds16(r[14] + palette_entry::kItem);
        r[5] = r[12];
        r[6] = ld16(r[14] + palette_entry::kColourIndex);
        branch_poll(ctx, tm);
        // f_0600DE8C ends in a jump, so it is the copy routine that returns to this point.
        call(ctx, f_0600DE8C, 0x0600DEEC);
        block(ctx, tm, {0x0600DEEC, 0x0600DEEE, 3});
        r[14] += palette_entry::kSize;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0600DEF0, 0x0600DEFA, 14});
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Two loads: the index holds the table's address, and the table holds one long per set. With the
// sprite set table at 0x002FF000, number 3 reads the list address at 0x002FF00C. Only the low 16
// bits of the number count, and there is no check against the table's length.
inline u32 set_list(u32 table_pointer, u32 number) {
    return ld32(ld32(table_pointer) + (number & 0xFFFF) * 4);
}

} // namespace

// Registers the items of one entry, r4 pointing at it, and returns 1 in r0 once the end is reached
// or 0 if an item fails. Item and character numbers start at the entry's first values and advance
// by their own steps, so the items can be spaced differently from the characters.
void f_0600DD50(SH2Context& ctx) {
    enter(ctx, r_0600DD50);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DD50, 0x0600DD62, 24});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = lds16(r[14] + set_entry::kFirstItem);
    r[12] = lds16(r[14] + set_entry::kFirstCharacter);
    for (;;) {
        // The end is formed afresh from the entry before every item.
        block(ctx, tm, {0x0600DD64, 0x0600DD6E, 17});
        r[10] = ld16(r[14] + set_entry::kItemStep);
        r[11] = ld16(r[14] + set_entry::kItemCount);
        ctx.macl = (r[10] & 0xFFFF) * (r[11] & 0xFFFF);
        // First item 10, step 2 and count 3 give the end 16, so items 10, 12 and 14 are
        // registered. A step or count of 0 makes the end equal the first item, and the entry
        // succeeds with nothing registered.
        r[11] = ld16(r[14] + set_entry::kFirstItem) + ctx.macl;
        // Equality, not order, ends the loop, and only the item is cut to 16 bits. First item plus
        // step times count must therefore stay below 0x10000, or the end is never met.
        ctx.t = (r[13] & 0xFFFF) == r[11];
        if (ctx.t) {
            block(ctx, tm, {0x0600DDA0, 0x0600DDA2, 2});
            r[0] = 1;
            break;
        }
        block(ctx, tm, {0x0600DD70, 0x0600DD76, 10});
        r[4] = ld32(r[14] + set_entry::kItemTable);
        r[5] = r[13];
        r[6] = r[12];
        r[7] = lds16(r[14] + set_entry::kItemColour);
        branch_poll(ctx, tm);
        call(ctx, f_0600DAE8, 0x0600DD78);
        block(ctx, tm, {0x0600DD78, 0x0600DD7A, 3});
        // The zero stays in r0 as this routine's own result. Items registered before the failure
        // are left registered.
        if (r[0] == 0) break;
        block(ctx, tm, {0x0600DD7C, 0x0600DD82, 6});
        r[4] = r[12];
        branch_poll(ctx, tm);
        call(ctx, f_0605BF8C, 0x0600DD84);
        block(ctx, tm, {0x0600DD84, 0x0600DD9E, 14});
        // Overwritten for each item, so after the loop it belongs to the last item registered.
        // Only the low 16 bits of the result are kept.
        st16(kGraphicsIndex + graphics_index::kLastCharacterAddress, r[0]);
        r[12] += lds16(r[14] + set_entry::kCharacterStep);
        r[13] += lds16(r[14] + set_entry::kItemStep);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0600DDA4, 0x0600DDB4, 23});
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Registers a whole sprite set, r4 being the set number, by passing each entry's address to
// f_0600DD50 until the end mark.
void f_0600DDDC(SH2Context& ctx) {
    enter(ctx, r_0600DDDC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DDDC, 0x0600DDE8, 10});
    r[4] = set_list(kGraphicsIndex + graphics_index::kSpriteSetTable, r[4]);

    // The list walk just in front of the entry.
    block(ctx, tm, {0x0600DDB6, 0x0600DDBC, 11});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = kEndMark;
    for (;;) {
        block(ctx, tm, {0x0600DDBE, 0x0600DDC4, 9});
        r[1] = ld16(r[14] + set_entry::kFirstItem);
        if (r[1] == r[13]) break;
        r[4] = r[14];
        branch_poll(ctx, tm);
        call(ctx, f_0600DD50, 0x0600DDC6);
        block(ctx, tm, {0x0600DDC6, 0x0600DDCA, 4});
        // One failed entry abandons the rest of the list; the entries before it are not released
        // here.
        if (r[0] == 0) break;
        r[14] += set_entry::kSize;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0600DDCC, 0x0600DDDA, 12});
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Releases a set by number. r4 may be replaced after the frame is saved, as it is not one of the
// saved registers.
void f_0600DDEA(SH2Context& ctx) {
    enter(ctx, r_0600DDEA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x0600DDEA, 0x0600DDFA, 23});
    push_release_frame(ctx);
    ctx.r[4] = set_list(kGraphicsIndex + graphics_index::kSpriteSetTable, ctx.r[4]);
    release_walk(ctx, tm, 0x0600DDFC);
}

// The same release for a caller that already holds the list's address in r4, so no table is read.
void f_0600DE40(SH2Context& ctx) {
    enter(ctx, r_0600DE40);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x0600DE40, 0x0600DE4C, 21});
    push_release_frame(ctx);
    release_walk(ctx, tm, 0x0600DE4E);
}

// Copies one palette: r4 is its number, r5 the colour RAM bank and r6 the colour index. The last
// two move down into r4 and r5 for the copy routine, and the palette record supplies r6 and r7.
void f_0600DE8C(SH2Context& ctx) {
    enter(ctx, r_0600DE8C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DE8C, 0x0600DEAE, 36});
    push(ctx, r[14]);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    // Records are 8 bytes, a word at 0 and a long at 4, so palette 5 lies 40 bytes into the table.
    // The mask drops the sign extension the palette walk leaves on the number.
    r[14] = ld32(kGraphicsIndex + graphics_index::kPaletteTable) + (r[4] & 0xFFFF) * 8;
    r[4] = ld32(r[15]);
    r[5] = ld32(r[15] + 4);
    r[6] = ld16(r[14]);
    r[7] = ld32(r[14] + 4);
    // r4 to r6 are overwritten from here on, which is why the bank and index went through the
    // stack first.
    r[15] += 8;
    r[14] = pop(ctx);
    // The stack is level again and PR untouched, so the copy routine returns straight to this
    // routine's caller.
    jump(ctx, f_0605E750);
}

// Takes the list's address in r4.
void f_0600DED0(SH2Context& ctx) {
    enter(ctx, r_0600DED0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    palette_walk(ctx, tm);
}

// Takes a set number in r4 and looks the list up before joining the same walk.
void f_0600DEFE(SH2Context& ctx) {
    enter(ctx, r_0600DEFE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, {0x0600DEFE, 0x0600DF0A, 11});
    ctx.r[4] = set_list(kGraphicsIndex + graphics_index::kPaletteSetTable, ctx.r[4]);
    palette_walk(ctx, tm);
}

} // namespace p_mnk
