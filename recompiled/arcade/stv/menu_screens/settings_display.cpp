// The body of the game-settings screen, rows 4 to 23: the level and the
// adjustment switch, the six stage values with their bars, and the other
// settings fields, drawn from the settings bytes without clearing first.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_06007EB4{module, 0x06007EB4, f_06007EB4, 373};

using namespace menu;

namespace {
constexpr u32 kAreaCode = 0x0608DBBC;
constexpr u32 kLevelTexts = 0x0606EDF0;
constexpr u32 kSwitchTexts = 0x0606EE10;
constexpr u32 kExtendTexts = 0x0606EE18; // two longs a record
constexpr u32 kValueRows = 6;

// The base-value table of an area code; 0 for a code without one, whose
// value rows then show the adjustments over a base of 0.
u32 base_table(u32 area) {
    switch (area) {
    case 1:
        return 0x06061DB0;
    case 2:
        return 0x06061DE0;
    case 4:
        return 0x06061E10;
    case 12:
        return 0x06061E40;
    default:
        return 0;
    }
}
u32 state_text(bool set) {
    return set ? kLineSet : kLineClear;
}
} // namespace

void f_06007EB4(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06007EB4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s0 = ld8(kSettings0);
    r[14] = s0 >> 5;       // level field
    r[13] = (s0 >> 4) & 1; // adjustment switch
    print(ctx, tm, cell(4, 4), 0x0606060C, ld32(kLevelTexts + 4 * r[14]), 0x06007EE6);
    print(ctx, tm, cell(5, 4), 0x06060624, ld32(kSwitchTexts + 4 * r[13]), 0x06007EFA);
    print(ctx, tm, cell(6, 4), 0x0606063C, 0x06007F06);
    print(ctx, tm, cell(7, 4), 0x06060664, 0x06007F12);
    r[12] = base_table(ld32(kAreaCode));
    for (r[11] = 0; r[11] < kValueRows; r[11]++) {
        const u32 base = r[12] == 0 ? 0 : ld8(r[12] + 6 * r[14] + r[11]);
        u32 value = base;
        if (r[13] != 0) {
            const i32 sum = i32(base) + i32(lds8(kSettingsBlock + r[11]));
            value = u32(sum >= 255 ? 255 : sum < 0 ? 0 : sum);
        }
        r[10] = value;
        print(ctx, tm, cell(8 + r[11], 4), 0x0606068C, r[11] + 1, r[10], 0x06007F8A);
        r[4] = cell(8 + r[11], 12);
        r[5] = r[10];
        branch_poll(ctx, tm);
        call(ctx, f_060081A0, 0x06007F96);
        branch_poll(ctx, tm);
    }
    const u32 s1 = ld8(kSettings1), s2 = ld8(kSettings2);
    print(ctx, tm, cell(14, 4), 0x0606069C, (s1 >> 5) + 1, 0x06007FBA);
    print(ctx, tm, cell(15, 4), 0x060606B4, (s1 >> 2) & 7, 0x06007FD2);
    print(ctx, tm, cell(16, 4), 0x060606CC, ld32(kExtendTexts + 8 * (s2 & 7)), 0x06007FF0);
    print(ctx, tm, cell(17, 4), 0x060606E4, ld32(kExtendTexts + 4 + 8 * (s2 & 7)), 0x0600800E);
    const u32 t0 = ld8(kSettings0);
    print(ctx, tm, cell(18, 4), 0x060606FC, state_text(t0 & 1), 0x06008030);
    print(ctx, tm, cell(19, 4), 0x06060714, state_text(t0 & 4), 0x06008052);
    print(ctx, tm, cell(20, 4), 0x0606072C, state_text(ld8(kSettings2) & 0x10), 0x06008074);
    print(ctx, tm, cell(21, 4), 0x06060744, state_text((t0 & 2) == 0), 0x06008096);
    print(ctx, tm, cell(22, 4), 0x0606075C, 0x060080A2);
    print(ctx, tm, cell(23, 4), 0x06060404, 0x060080AE);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
