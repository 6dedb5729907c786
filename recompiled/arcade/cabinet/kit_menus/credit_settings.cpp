// The credit settings page: the firmware's six credit bytes are edited in a
// work area by two states, normalised at entry and exit, and stored back at
// the end; a change clears the backup window and has the firmware set it up.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Runs the credit settings page from load to store. f_06019658 copies the firmware bytes to the
// work area, has f_0601A85A replace unusable values, then calls the state in kState until one
// clears kRunning. Afterwards it normalises again, compares with the firmware bytes and writes the
// fields back. f_0601A760 fills the step and bonus fields from a preset, for the normaliser as
// well as for the list.
Routine r_06019658{module, 0x06019658, f_06019658, 230};
Routine r_0601A706{module, 0x0601A706, f_0601A706, 45};
Routine r_0601A760{module, 0x0601A760, f_0601A760, 27};
Routine r_0601A85A{module, 0x0601A85A, f_0601A85A, 103};

namespace {
using namespace credit;
constexpr u32 kListState = 0x06019824;
constexpr u32 kDefaultPreset = 25;

// Firmware byte and work-area field, in the order of the load and the store.
struct Pair {
    u32 firmware, field;
    bool whole; // a signed long loaded from the byte
};
constexpr Pair kPairs[] = {
    {kBoardCreditSettings, kMode, true}, {kCreditBytes + 1, kBonusEvery, false},
    {kCreditBytes + 0, kUnitsPerCredit, false}, {kCreditBytes + 2, kSteps, false},
    {kCreditBytes + 3, kSteps + 1, false}, {kCreditBytes + 4, kPreset, true},
};
// Both kinds come back sign-extended, to match the lds8 of the firmware byte they are compared
// with.
u32 field_value(const Pair& p) { return p.whole ? ld32(p.field) : lds8(p.field); }
} // namespace

void f_06019658(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019658);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06017F2A, 0x06019664);
    polled_call(ctx, tm, f_06013A34, 0x06019668);
    for (u32 k = 0; k < 6; k++)
        polled_call(ctx, tm, f_0601547E, 0x0601966C + 4 * k);
    image_rmw16(0, 0xFFFF, 0x8000);
    st32(kState, kListState);
    st32(kListLine, 4);
    st32(kEditLine, 4);
    for (const Pair& p : kPairs) {
        // Sign extension turns a mode byte of 0x80 into 0xFFFFFF80, so kMode has to be tested
        // through masks.
        if (p.whole)
            st32(p.field, lds8(p.firmware));
        else
            st8(p.field, ld8(p.firmware));
    }
    polled_call(ctx, tm, f_0601A85A, 0x060196E4);
    st32(kRunning, 1);
    polled_call(ctx, tm, f_0601A706, 0x060196EE);
    while (ld32(kRunning) != 0) {
        polled_via(ctx, tm, ld32(kState), 0x060196FA);
        polled_call(ctx, tm, f_0601547E, 0x06019700);
        branch_poll(ctx, tm);
    }
    polled_call(ctx, tm, f_0601A85A, 0x0601970C);
    // The comparison needs the old firmware bytes, so it precedes the store. Values replaced by
    // the normaliser count as changes too, even if nothing was edited.
    bool changed = false;
    for (const Pair& p : kPairs) {
        if (field_value(p) != lds8(p.firmware)) {
            changed = true;
            break;
        }
    }
    if (changed) {
        r[4] = kBackupWindow;
        r[5] = 0;
        r[6] = 0x1000;
        polled_call(ctx, tm, f_06018C96, 0x060197A4);
        polled_via(ctx, tm, ld32(service::kBackupInitRom), 0x060197AE);
    }
    // Storing after the backup set-up leaves the new settings as the last thing written to these
    // bytes.
    for (const Pair& p : kPairs)
        st8(p.firmware, field_value(p));
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601A706(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A706);
    push(ctx, ctx.pr);
    clear_text_screen(ctx, tm, 0);
    kit_cursor_to(ctx, tm, 23, 0x0601A730);
    kit_print(ctx, tm, 0x7000, 0x06026AAC, 0x0601A73A);
    polled_call(ctx, tm, f_060182F0, 0x0601A740);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Takes the preset number in r4. Bytes 1 and 3 of the 6-byte record are skipped here, being the
// row counts that f_06019EB4 reads.
void f_0601A760(SH2Context& ctx) {
    kit_entry(ctx, r_0601A760);
    if ((ld32(kMode) & 0x81) == 0) {
        const u32 e = kPresets + ((3 * ctx.r[4]) & 0x7F) * 2;
        st8(kSteps, ld8(e));
        st8(kSteps + 1, ld8(e + 2));
        st8(kBonusEvery, ld8(e + 4));
        st8(kUnitsPerCredit, ld8(e + 5));
    }
    rts(ctx);
}

void f_0601A85A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A85A);
    push(ctx, ctx.pr);
    bool valid = true;
    switch (ld32(kMode) & 0x81) {
    case 0x00: {
        const i32 preset = i32(ld32(kPreset));
        // An out-of-range number still goes through the load below, but the defaults then
        // overwrite all four loaded fields.
        if (preset < 0 || preset > 24) valid = false;
        ctx.r[4] = u32(preset);
        polled_call(ctx, tm, f_0601A760, 0x0601A87E);
        break;
    }
    case 0x80: {
        const auto in = [](u32 a, i32 lo, i32 hi) { return i32(lds8(a)) >= lo && i32(lds8(a)) <= hi; };
        if (!in(kSteps, 1, 9)) valid = false;
        if (!in(kSteps + 1, 1, 9)) valid = false;
        // A bonus is either 0, meaning none, or 2 to 9; a value of 1 brings in the defaults.
        if (lds8(kBonusEvery) != 0 && !in(kBonusEvery, 2, 9)) valid = false;
        break;
    }
    default:
        valid = false;
        break;
    }
    if (!valid) {
        st32(kPreset, kDefaultPreset);
        st8(kBonusEvery, 0);
        st8(kSteps + 1, 1);
        st8(kSteps, 1);
        st8(kUnitsPerCredit, 1);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_cabinet
