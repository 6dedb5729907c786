// The control-settings edit list: which entries it offers at which position,
// the players' list cursors wrapped to the entries their peripheral reaches,
// and the caption words of the second controller option.
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

// The preset lock bits and the choice of short or extended list decide what a player can reach.
// f_06052784 fills the entry table with positions and must run before the list is drawn or
// searched. f_060524FC then moves one player's cursor within a length worked out from the device
// kind and the same locks, and f_060526BE derives the caption words from both players' settings.
// The length rules and the table must agree, or the cursor could stop on a position with no entry
// behind it.
Routine r_06052784{module, 0x06052784, f_06052784, 96};
Routine r_060524FC{module, 0x060524FC, f_060524FC, 90};
Routine r_060526BE{module, 0x060526BE, f_060526BE, 98};

using namespace modes;

namespace {

// The short list: actions 0-3, action 11 and the first controller option.
constexpr u8 kShortList[kEntries] = {0, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5, 0xFF, 0xFF};

// True when none of the given bits is set. The test for all three low bits being set is a
// different question and is written out where needed.
bool clear(u32 bits) {
    return (ld8(kPresetLocks) & bits) == 0;
}

} // namespace

// Leaves 0 in r0 for the short list and 1 for the extended one. The short list packs its
// positions, so action 11 sits at 4; the extended list stores an offered entry's own index, so
// action 11 sits at 11.
void f_06052784(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06052784);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    if (!extended_list()) {
        for (u32 k = 0; k < kEntries; k++) {
            block(ctx, tm, 6);
            st16(kEntryTable + 2 * k, kShortList[k]);
            if (k + 1 < kEntries) branch_poll(ctx, tm);
        }
        block(ctx, tm, 2);
        r[0] = 0;
        return rts(ctx);
    }
    for (u32 k = 0; k < kEntries; k++) {
        block(ctx, tm, 7);
        // The halfword is an offset from kEntryTestBase that selects a condition on the lock bits.
        const u32 s = ld16(kEntryTests + 2 * k);
        bool offered;
        switch (s) {
        case 50:
            offered = true;
            break;
        case 58:
            offered = clear(0x08);
            break;
        case 74:
            offered = clear(0x02);
            break;
        case 90:
            offered = clear(0x04);
            break;
        case 106:
            offered = clear(0x01);
            break;
        case 122:
            offered = (ld8(kPresetLocks) & 7) != 7;
            break;
        case 140:
            offered = clear(0x02);
            break;
        default:
            // Not one of the tests: the computed jump goes wherever it leads.
            branch_poll(ctx, tm);
            return jump_via(ctx, kEntryTestBase + s);
        }
        block(ctx, tm, 5);
        st16(kEntryTable + 2 * k, offered ? k : kNotListed);
        if (k + 1 < kEntries) branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 1;
    rts(ctx);
}

void f_060524FC(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060524FC);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_06051B30, 0x0605250A);
    block(ctx, tm, 8);
    const u32 cursor_at = kListCursors + 4 * r[14];
    const u32 cursor = ld32(cursor_at) + r[0];
    st32(cursor_at, cursor);
    const u32 kind = ld16(kPadDeviceKind + 2 * r[14]);
    const bool extended = extended_list();
    u32 n;
    // The two option-bearing kinds add one entry to the short list's five actions, or one or two
    // to the extended list's twelve. Other kinds have no options and stop at 5 or 12.
    if (kind == 1)
        n = !extended ? 6 : (ld8(kPresetLocks) & 7) == 7 ? 13 : 14;
    else if (kind == 2)
        n = !extended ? 6 : (ld8(kPresetLocks) & 2) != 0 ? 13 : 14;
    else
        n = extended ? 12 : 5;
    block(ctx, tm, 6);
    // Leaving one end enters at the other. With n = 14, a step of 0xFFFFFFFF from 0 reads as -1
    // and stores 13, and a step of 1 from 13 gives 14 and stores 0.
    if (i32(cursor) < 0)
        st32(cursor_at, n - 1);
    else if (i32(cursor) >= i32(n))
        st32(cursor_at, 0);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void f_060526BE(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060526BE);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 10);
        const u32 settings = kControlSettings + kControlRecordSize * p;
        u32 caption = 0;
        // A mode has a caption while its own lock bit is clear: bit 0 for mode 2, bit 2 for mode
        // 3, bit 1 for mode 4. Otherwise the caption is 0, and the setting itself is left as it
        // is.
        switch (ld16(settings + control_word::kMode)) {
        case 2:
            caption = clear(0x01) ? 1 : 0;
            break;
        case 3:
            caption = clear(0x04) ? 2 : 0;
            break;
        case 4:
            caption = clear(0x02) ? 3 : 0;
            break;
        default:
            break;
        }
        st16(kModeCaptions + 2 * p, caption);
        block(ctx, tm, 6);
        st16(kSwitchCaptions + 4 * p, ld16(settings + control_word::kSwitch) == 4 ? 1 : 0);
        if (p == 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
