// Sprite graphics through the cartridge's graphics index: the index copy, a
// sprite item decoded or taken as stored by its format tag and registered as
// one VDP1 character, a set entry's run of items into a run of characters,
// entry lists and sets by number; and the release of a set's characters.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/render_queue/set_by_number.h"

namespace p_stv {

// Loads sprite sets for VDP1 and releases them again. Loading runs down a chain: a set number
// becomes a list address, the list is walked entry by entry, each entry's items are walked, and
// each item is registered as a character. The result travels back up in r0, where 0 from any level
// stops the levels above it. The two releases share one walk over the same 16-byte entries.
// Arguments and results stay in the emulated SH2 registers and stack, so the order of pushes and
// pops matters.
Routine r_0600D78A{module, 0x0600D78A, f_0600D78A, 14};
Routine r_0600D7F8{module, 0x0600D7F8, f_0600D7F8, 150};
Routine r_0600D9BC{module, 0x0600D9BC, f_0600D9BC, 48};
Routine r_0600DA22{module, 0x0600DA22, f_0600DA22, 17};
Routine r_0600DA48{module, 0x0600DA48, f_0600DA48, 7};
Routine r_0600DA56{module, 0x0600DA56, f_0600DA56, 40};
Routine r_0600DAAC{module, 0x0600DAAC, f_0600DAAC, 36};

namespace {
using namespace render_queue;

// A sprite set entry, 16 bytes.
namespace set_entry {
// An entry pairs a run of items with a run of characters: the first value, a step and a shared
// count for each. With first item 10, item step 2 and count 3, items 10, 12 and 14 are loaded. The
// first item word doubles as the end mark of a list.
constexpr u32 kFirstItem = 0;
constexpr u32 kItemStep = 2;
constexpr u32 kFirstCharacter = 4;
constexpr u32 kCharacterStep = 6;
constexpr u32 kColour = 8;
constexpr u32 kCount = 10;
constexpr u32 kItemTable = 12;
constexpr u32 kSize = 16;
} // namespace set_entry

// The format tags in the order they are tested: compressed or not, and the
// colour-mode value the character is registered with ("RL" takes its own).
struct Format {
    u16 tag;
    bool compressed;
    u32 colour_mode;
};
// A marker rather than a mode: on a match it is replaced by the item number times 8, so item 3
// registers with 24.
constexpr u32 kByItem = 0xFFFFFFFF;
// The order is part of the timing. Each tag tested moves the issued block on by 6 bytes, so PF,
// the eighth, is tested at 0x0600D83A.
constexpr Format kFormats[] = {
    {0x4346, true, 0},        // CF
    {0x434B, true, 16},       // CK
    {0x434C, true, 8},        // CL
    {0x434E, true, 24},       // CN
    {0x4350, true, 32},       // CP
    {0x4353, true, 32},       // CS
    {0x4443, false, 40},      // DC
    {0x5046, false, 0},       // PF
    {0x504B, false, 16},      // PK
    {0x504C, false, 8},       // PL
    {0x504E, false, 24},      // PN
    {0x5050, false, 32},      // PP
    {0x524C, false, kByItem}, // RL
};

// The release walk common to both releases: every entry's characters, first
// + k x (item step) for k below the count.
void release_list(SH2Context& ctx, const Timing& tm, u32 list, u32 at) {
    // Uses r14 for the entry, r13 for the character and r12 for the counter, so a caller must save
    // these first. `at` is the address of the caller's own copy of the loop, and the blocks are
    // issued relative to it.
    u32* r = ctx.r;
    r[14] = list;
    for (;;) {
        block_issue_at(ctx, tm, at, at + 0x08);
        if (ld16(r[14] + set_entry::kFirstItem) == kListEnd) return;
        block_issue_at(ctx, tm, at + 0x0A, at + 0x10);
        r[13] = lds16(r[14] + set_entry::kFirstCharacter);
        r[12] = 0;
        // An entry with a count of 0 releases nothing and the walk goes on to the next one.
        while (r[12] < ld16(r[14] + set_entry::kCount)) {
            block_issue_at(ctx, tm, at + 0x12, at + 0x16);
            r[4] = r[13];
            branch_poll(ctx, tm);
            call(ctx, f_06058746, at + 0x1A);
            block_issue_at(ctx, tm, at + 0x1A, at + 0x24);
            r[13] += lds16(r[14] + set_entry::kItemStep);
            r[12] += 1;
            branch_poll(ctx, tm);
        }
        block_issue_at(ctx, tm, at + 0x26, at + 0x2A);
        r[14] += set_entry::kSize;
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_0600D78A(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600D78A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D78A, 0x0600D790);
    for (u32 i = 0; i < kGraphicsIndexLongs; i++) {
        block_issue_at(ctx, tm, 0x0600D792, 0x0600D79C);
        r[2] = ld32(kCartridgeIndex + 4 * i);
        st32(kGraphicsIndex + 4 * i, r[2]);
        // The last pass falls out of the loop without branching back, so it has no poll.
        if (i + 1 < kGraphicsIndexLongs) branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Takes the item table in r4, the item number in r5, the character in r6 and the colour word in
// r7. Returns 0 in r0 for an unknown tag, otherwise whatever the registering call left there.
void f_0600D7F8(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600D7F8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D7F8, 0x0600D80E);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[9] = r[5] & 0xFFFF;
    // Items are 8 bytes: tag word, width byte, height byte, data address. Item 5 starts 40 bytes
    // into the table.
    r[14] = r[4] + 8 * r[9]; // the item
    r[13] = r[6];            // the character
    r[12] = r[7];            // the colour word
    const u32 tag = ld16(r[14]);
    const Format* format = nullptr;
    u32 at = 0x0600D810;
    for (const Format& f : kFormats) {
        block_issue_at(ctx, tm, at, at + 0x04);
        at += 6;
        if (tag == f.tag) {
            format = &f;
            break;
        }
    }
    if (format == nullptr) {
        block_issue_at(ctx, tm, 0x0600D98C, 0x0600D98E);
        r[0] = 0;
    } else {
        block_issue_at(ctx, tm, 0x0600D8A0, 0x0600D8B0);
        r[11] = format->colour_mode == kByItem ? r[9] << 3 : format->colour_mode;
        // The width byte counts units of 8 pixels, so 4 gives 32. Both sizes are kept in the 8
        // bytes reserved on the stack.
        st16(r[15], ld8(r[14] + 2) << 3); // width in pixels
        st16(r[15] + 2, ld8(r[14] + 3));  // height in lines
        if (format->compressed) {
            block_issue_at(ctx, tm, 0x0600D8B2, 0x0600D8BA);
            // Every compressed item is decoded to this same buffer, overwriting the one before, so
            // it has to be registered before the next is decoded.
            r[4] = kDecodeBuffer;
            r[5] = ld32(r[14] + 4);
            branch_poll(ctx, tm);
            call(ctx, f_0600472C, 0x0600D8BE);
            r[10] = kDecodeBuffer;
        } else {
            block_issue_at(ctx, tm, 0x0600D8C0, 0x0600D8C4);
            r[10] = ld32(r[14] + 4);
        }
        block_issue_at(ctx, tm, 0x0600D8C6, 0x0600D8DC);
        // Width and height are read before the pushes below, which move r15 and would shift both
        // offsets by 8.
        r[7] = ld16(r[15]);
        r[3] = ld16(r[15] + 2);
        push(ctx, r[10]);
        push(ctx, r[3]);
        r[4] = r[13];
        r[5] = r[11];
        r[6] = r[12];
        branch_poll(ctx, tm);
        call(ctx, f_06058676, 0x0600D8E0);
        // Drops the two pushed arguments only; the temporaries go in the common exit, which leaves
        // r0 alone.
        r[15] += 8;
    }
    block_issue_at(ctx, tm, 0x0600D990, 0x0600D9A4);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

void f_0600D9BC(SH2Context& ctx) {
    using namespace render_queue;
    // Loading in play's first frame is timed instruction by instruction; both
    // flags read as at entry once the load is over, however it ends.
    FlagScope combat(ostrel_timing::combat_active);
    FlagScope fast(ostrel_timing::fast_combat);
    // A load that starts with the low bit of combat_active already set keeps both flags as they
    // are.
    if ((ostrel_timing::combat_active & 1) == 0 && ctx.cpu == 0 && ld8(kModeByte) == 6 &&
        ld32(kPlayFrameCounter) == 0) {
        ostrel_timing::combat_active = 1;
        ostrel_timing::fast_combat = 0;
    }
    enter(ctx, r_0600D9BC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600D9BC, 0x0600D9CE);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    // MACL is saved because the end of the run is computed in it on each pass.
    push(ctx, ctx.macl);
    r[14] = r[4];
    r[13] = lds16(r[14] + set_entry::kFirstItem);
    r[12] = lds16(r[14] + set_entry::kFirstCharacter);
    for (;;) {
        block_issue_at(ctx, tm, 0x0600D9D0, 0x0600D9E0);
        ctx.macl = ld16(r[14] + set_entry::kItemStep) * ld16(r[14] + set_entry::kCount);
        const u32 end = ld16(r[14] + set_entry::kFirstItem) + ctx.macl;
        // The test is for equality, so the item number must land exactly on the end: first 10,
        // step 2 and count 3 stop at 16. A count or step of 0 ends at once, with nothing loaded
        // and success returned.
        if ((r[13] & 0xFFFF) == end) {
            // Needed because r0 still holds the value from the last character call, not a success
            // flag.
            r[0] = 1;
            break;
        }
        block_issue_at(ctx, tm, 0x0600D9E2, 0x0600D9EC);
        r[4] = ld32(r[14] + set_entry::kItemTable);
        r[5] = r[13];
        r[6] = r[12];
        r[7] = lds16(r[14] + set_entry::kColour);
        branch_poll(ctx, tm);
        call(ctx, f_0600D7F8, 0x0600D9F0);
        block_issue_at(ctx, tm, 0x0600D9F0, 0x0600D9F2);
        // Leaves with r0 at 0 as the failure result. Characters registered earlier in the run are
        // not released here.
        if (r[0] == 0) break;
        block_issue_at(ctx, tm, 0x0600D9F4, 0x0600D9F6);
        r[4] = r[12];
        branch_poll(ctx, tm);
        call(ctx, f_060587E4, 0x0600D9FA);
        block_issue_at(ctx, tm, 0x0600D9FA, 0x0600DA08);
        // Overwritten for each item, so after the run it belongs to the last one loaded.
        st16(kLastCharacterAddress, r[0]);
        r[12] += lds16(r[14] + set_entry::kCharacterStep);
        r[13] += lds16(r[14] + set_entry::kItemStep);
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600DA0A, 0x0600DA1A);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

// Takes a list address in r4 and loads its entries until the end mark or the first failure. It
// sets no result of its own: r0 is what the last entry returned, and an empty list leaves it
// unset.
void f_0600DA22(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600DA22);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600DA22, 0x0600DA2A);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    for (;;) {
        block_issue_at(ctx, tm, 0x0600DA2C, 0x0600DA32);
        if (ld16(r[14] + set_entry::kFirstItem) == kListEnd) break;
        block_issue_at(ctx, tm, 0x0600DA34, 0x0600DA36);
        r[4] = r[14];
        branch_poll(ctx, tm);
        call(ctx, f_0600D9BC, 0x0600DA3A);
        block_issue_at(ctx, tm, 0x0600DA3A, 0x0600DA3E);
        if (r[0] == 0) break;
        r[14] += set_entry::kSize;
        branch_poll(ctx, tm);
    }
    block_issue_at(ctx, tm, 0x0600DA40, 0x0600DA46);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Set 3 is found through the long 12 bytes into the table. Control jumps to the list loader, so
// that routine's return and r0 go straight to this one's caller.
void f_0600DA48(SH2Context& ctx) {
    render_queue::set_by_number(ctx, r_0600DA48, 0x0600DA48, kSpriteSetTablePointer, f_0600DA22);
}

// Releases a set by number. It reads the table itself instead of jumping on, and uses only the low
// word of r4.
void f_0600DA56(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600DA56);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600DA56, 0x0600DA66);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    release_list(ctx, tm, ld32(ld32(kSpriteSetTablePointer) + 4 * (r[4] & 0xFFFF)), 0x0600DA68);
    block_issue_at(ctx, tm, 0x0600DA94, 0x0600DAA4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

// Releases a list whose address is already in r4; it differs from the release by number only in
// that lookup and in its block addresses.
void f_0600DAAC(SH2Context& ctx) {
    enter(ctx, r_0600DAAC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    block_issue_at(ctx, tm, 0x0600DAAC, 0x0600DAB8);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    release_list(ctx, tm, ctx.r[4], 0x0600DABA);
    block_issue_at(ctx, tm, 0x0600DAE4, 0x0600DAF4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_stv
