// The ship selection screen's VDP2 and work-RAM set-up: screens, priorities,
// files and graphics by the language, the text layer on NBG3, a plain
// line-scroll table and the camera; the picture stays black until faded in.
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0600DDDC(SH2Context& ctx); // sprite set r4 loaded; r0 = 0 when an item failed

// Builds the ship selection screen in one pass, from the VDP2 registers up to the camera. Register
// and scroll presets come first, then the screens' records, a black colour offset and the
// priorities, and after these the files, sprites and items. The text language chooses the palette
// file and the item numbers, and the ship word chooses which players get f_06009A04. Both must
// therefore hold their values before the routine is called. It ends by jumping to the display-on
// routine instead of returning itself.
Routine r_06009CCC{module, 0x06009CCC, f_06009CCC, 300};

namespace {
constexpr u32 kVramConfigRecord = 0x06069E50;
constexpr u32 kRegisterPreset = 0x06069DC8;
constexpr u32 kScrollPreset = 0x06069E10;
constexpr u32 kScrollPresetLongs = 16;
constexpr u32 kCyclePatternWords = 0x06069DB8;
constexpr u32 kRotationTable = 0x25E6FF00;
constexpr u32 kNbg0Record = 0x06069E60, kNbg1Record = 0x06069EEC, kNbg3Record = 0x06069F78;
constexpr u32 kPaletteFiles = 0x060735D8;
constexpr u32 kDataFile = 0x0606A004;
constexpr u32 kColourRam = 0x25F00000;
constexpr u32 kLowWorkRam = 0x00200000;
constexpr u32 kSpriteSet = 58;
constexpr u32 kSelectCameraStart = 0x0606A05C;
constexpr u32 kColourOffsetScreens = 0x13D;
} // namespace

void f_06009CCC(SH2Context& ctx) {
    enter(ctx, r_06009CCC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_06011042, 0x06009CD6);
    direct(ctx, tm, f_0605EB50, 0x06009CDE, kVramConfigRecord);
    block(ctx, tm, 6);
    // f_06056998 takes its size, destination and source in r0 to r2, not in the usual argument
    // registers from r4 on.
    r[0] = kVdp2RegisterBlockSize;
    r[1] = kVdp2RegisterBlock;
    r[2] = kRegisterPreset;
    polled_call(ctx, tm, f_06056998, 0x06009CEC);
    // Sixteen longs, 64 bytes in all, are copied. The poll belongs to the branch back, so the last
    // turn goes without it.
    for (u32 k = 0; k < kScrollPresetLongs; k++) {
        block(ctx, tm, 7);
        st32(kScrollImage + 4 * k, ld32(kScrollPreset + 4 * k));
        if (k + 1 < kScrollPresetLongs) branch_poll(ctx, tm);
    }
    direct(ctx, tm, f_0605F908, 0x06009D04, kCyclePatternWords);
    direct(ctx, tm, f_0605FA48, 0x06009D12, kRotationTable, 1, 1, 0);
    // Pairs of a screen bit and the address of its configuration record. Bits 1 and 16 get the
    // reset record, while 4, 8 and 32 get the records of NBG0, NBG1 and NBG3.
    static constexpr u32 kScreens[][2] = {{1, kResetScreenConfig},
                                          {4, kNbg0Record},
                                          {8, kNbg1Record},
                                          {16, kResetScreenConfig},
                                          {32, kNbg3Record}};
    // The calls lie 8 bytes apart, so their return addresses run from 0x06009D1C to 0x06009D3C.
    // Adding or reordering entries in the table shifts which address goes with which screen.
    u32 ret = 0x06009D1C;
    for (const auto& s : kScreens) {
        direct(ctx, tm, f_0605EFC4, ret, s[0], s[1]);
        ret += 8;
    }
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060116A8, 0x06009D48);
    // The black offset is in place before the files and graphics below are loaded, so the loading
    // does not show.
    direct5(ctx, tm, f_06060E0C, 0x06009D58, 0, kColourOffsetScreens, kBlack, kBlack, kBlack);
    // Pairs of a screen mask and its priority. NBG3, bit 32, has the highest value, 7, which puts
    // the text in front; priority 0 on bit 16 keeps that screen from being displayed.
    static constexpr u32 kPriorities[][2] = {{0x0F00, 4}, {1, 1}, {4, 5}, {8, 3}, {16, 0}, {32, 7}};
    ret = 0x06009D62;
    for (const auto& pr : kPriorities) {
        direct(ctx, tm, f_0605E920, ret, pr[0], pr[1]);
        ret += 8;
    }
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060121E6, 0x06009D96);
    block(ctx, tm, 8);
    // kPaletteFiles is a table of pointers with one long per language, so language 1 reads the
    // long at offset 4. kDataFile below is passed as an address itself.
    direct(ctx, tm, f_060121FC, 0x06009DA6, ld32(kPaletteFiles + 4 * ld32(kTextLanguage)), kColourRam);
    direct(ctx, tm, f_060121FC, 0x06009DB0, kDataFile, kLowWorkRam);
    direct(ctx, tm, f_0600DDDC, 0x06009DBA, kSpriteSet);
    // Pair 3 of the item table is skipped.
    static constexpr u32 kItemPairs[] = {0, 1, 2, 4};
    ret = 0x06009DC8;
    for (u32 pair : kItemPairs) {
        block(ctx, tm, 6);
        // A pair is two 16-bit item numbers, one per language. Pair 4 in language 1 is read at
        // offset 16 + 2 = 18.
        direct(ctx, tm, f_06011822, ret, ld16(kSelectItemTable + 4 * pair + 2 * ld32(kTextLanguage)));
        ret += 10;
        branch_poll(ctx, tm);
    }
    direct(ctx, tm, f_0605E6F0, 0x06009DF4, 3, 0, 0);
    direct(ctx, tm, f_0605E598, 0x06009DFC, 8);
    block(ctx, tm, 4);
    st32(kTextPlane, ld32(kNbg3FirstPlane));
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06022698, 0x06009E0A);
    direct(ctx, tm, f_06009948, 0x06009E10);

    block(ctx, tm, 8);
    const u32 ship_word = ld16(kShipWord);
    // With bit 0x40 clear both players are handled. With it set, the 0x30 bits name one player and
    // the call goes to the other: 0x50 leaves 0x10 and calls for player 1, 0x60 leaves 0x20 and
    // calls for player 0. Any other pattern calls for neither.
    if ((ship_word & 0x40) == 0) {
        direct(ctx, tm, f_06009A04, 0x06009E22, 0);
        direct(ctx, tm, f_06009A04, 0x06009E2A, 1);
    } else {
        block(ctx, tm, 6);
        const u32 m = ship_word & 0x30;
        if (m == 0x10)
            direct(ctx, tm, f_06009A04, 0x06009E3A, 1);
        else if (m == 0x20)
            direct(ctx, tm, f_06009A04, 0x06009E44, 0);
    }
    // Three longs of the camera position are copied from the screen's own start values.
    for (u32 k = 0; k < 3; k++) {
        block(ctx, tm, 6);
        st32(kCameraPosition + 4 * k, ld32(kSelectCameraStart + 4 * k));
    }
    // Taking back the return address makes the display-on routine return to our caller.
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    jump(ctx, f_0601168A);
}

} // namespace p_mnk
