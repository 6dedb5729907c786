// The option menu's redraw: the highlight moved from the row the cursor left
// to the row it is on, the extra line when it is unlocked, and the markers of
// the record index, the sound output mode and the level.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

Routine r_06053E54{module, 0x06053E54, f_06053E54, 420};

using namespace modes;

namespace {

constexpr u32 kHighlight = 0x1000;
constexpr u32 kLowered = 0xFFFFF000;
constexpr u32 kRecordPictureAdd = 0x0680;
constexpr u32 kExtraLineBit = 0x80;

struct Area {
    u32 column, row, width, height;
};
constexpr Area kRows[6] = {
    {5, 11, 11, 4}, {3, 16, 14, 4}, {2, 21, 16, 4}, {1, 26, 18, 4}, {1, 31, 18, 4}, {1, 36, 22, 4},
};
constexpr Area kSoundTestArea = {21, 31, 22, 4};
constexpr Area kRow5Strip = {10, 41, 32, 4};
constexpr Area kFirstChoice = {23, 21, 7, 4}, kSecondChoice = {31, 21, 8, 4};

// A block of the menu picture onto the same place of the text map.
void picture(SH2Context& ctx, const Timing& tm, const Area& a, u32 add, u32 ret, bool take_off = true) {
    copy_cells(ctx, tm, {a.column, a.row, add, a.column, a.row, kTextMap, kMenuPicture, a.width, a.height},
               ret, take_off);
}
void blank(SH2Context& ctx, const Timing& tm, const Area& a, u32 ret, bool take_off = true) {
    blank_cells(ctx, tm, a.column, a.row, a.width, a.height, ret, take_off);
}

void move_highlight(SH2Context& ctx, const Timing& tm) {
    const u32 cursor = ld32(kMenuCursor), previous = ld32(kMenuPrevious);
    for (u32 n = 0; n < 6; n++) {
        block(ctx, tm, 4);
        const u32 ret = 0x06053E80 + 0x30 * n;
        if (cursor == n) {
            picture(ctx, tm, kRows[n], kHighlight, ret);
            if (n == 5) blank(ctx, tm, kRow5Strip, ret + 16);
        } else if (previous == n) {
            if (n < 5) {
                blank(ctx, tm, kRows[n], ret + 8);
                if (n == 4) blank(ctx, tm, kSoundTestArea, ret + 24);
            } else {
                picture(ctx, tm, kRows[n], 0, ret + 8);
                picture(ctx, tm, kRow5Strip, kLowered, ret + 24);
            }
        }
    }
    block(ctx, tm, 4);
    if ((ld8(kLockByte) & kExtraLineBit) != 0)
        copy_cells(ctx, tm, {3, 48, kHighlight, 3, 52, kScreenMap, kMenuPicture, 36, 4}, 0x06053FB4);
}

} // namespace

void f_06053E54(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053E54);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[12] = 0x0603AC5C;
    const u32 frame = r[15];
    if (ld32(kMenuCursor) != ld32(kMenuPrevious)) move_highlight(ctx, tm);

    // The record index: its column highlighted, its picture on the base map.
    block(ctx, tm, 6);
    blank(ctx, tm, {24, 12, 15, 3}, 0x06053FD2, false);
    block(ctx, tm, 8);
    const u32 v = lds16(kDifficultyWord);
    st16(frame, 2 * v + 24);
    copy_cells(ctx, tm, {lds16(frame), 12, kHighlight, 2 * v + 24, 12, kTextMap, kMenuPicture, 1, 3},
               0x06053FFA, false);
    block(ctx, tm, 6);
    ctx.macl = u32(i32(i16(lds16(kDifficultyWord))) * 4);
    copy_cells(ctx, tm, {30, 15, kRecordPictureAdd, 0, ctx.macl, kScreenMap, kRecordPictures, 12, 4},
               0x06054026, false);
    r[15] += 44;

    // The sound output mode: the chosen one highlighted, the other blank.
    block(ctx, tm, 5);
    if (ld8(kOutputMirror) == kMonoFlag) {
        picture(ctx, tm, kSecondChoice, kHighlight, 0x06054050, false);
        blank(ctx, tm, kFirstChoice, 0x0605409E, false);
    } else {
        picture(ctx, tm, kFirstChoice, kHighlight, 0x06054080, false);
        blank(ctx, tm, kSecondChoice, 0x0605409E, false);
    }

    // The level: both strips blanked, a marker in each at the level's column.
    blank(ctx, tm, {18, 40, 14, 2}, 0x060540B2, false);
    blank(ctx, tm, {18, 44, 14, 2}, 0x060540C2, false);
    block(ctx, tm, 4);
    const u32 u = ld8(kSoundLevel);
    copy_cells(ctx, tm, {18 + u, 40, 0, 62, 14, kTextMap, kCellSheet, 2, 2}, 0x060540EA, false);
    copy_cells(ctx, tm, {18 + u, 44, 0, 62, 12, kTextMap, kCellSheet, 2, 2}, 0x06054112, false);

    block(ctx, tm, 12);
    r[15] += 72 + 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
