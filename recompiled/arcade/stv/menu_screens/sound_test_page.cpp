// The test menu's sound test: 104 items, 20 music entries and 84 effects,
// stepped forward in a ring through item 0 (none). Each item first stops the
// music slot last started and selects its sound map when that differs.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// Runs the page as its own loop, with r14 moving from drawing to running to leaving, and returns
// only through the jump to f_06011B64. While running, a move press advances the item and plays it,
// and a confirm press sets the leave state for the next pass. Each pass before that prints the
// item number and ends the turn.
Routine r_060079E8{module, 0x060079E8, f_060079E8, 257};

using namespace menu;

namespace {
constexpr u32 kRunning = 1, kLeave = 2;
constexpr u32 kTitle = 0x060603C4;
constexpr u32 kBottomLines[] = {0x0606040C, 0x0606046C};
constexpr u32 kItemFormat = 0x06060600;
// Entries are two bytes, a number and then its map. The 20 music entries take 40 bytes, so the
// effects begin right behind them.
constexpr u32 kMusicTable = 0x0606052E, kEffectTable = 0x06060556;
constexpr u32 kItems = 104, kMusicItems = 20;
// The sound driver's routines, reached by address.

void select_map(SH2Context& ctx, const Timing& tm, u32 map, u32 ret) {
    ctx.r[4] = map;
    polled_call(ctx, tm, f_0604B5CA, ret);
}

// Registers: r14 state, r13 item, r12 current map, r11 entry pointer.
void play_item(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_06011ADE, 0x06007A8E);
    polled_call(ctx, tm, f_0605D9CA, 0x06007A94);
    // Item 0 must not come here, as it would wrap to a huge index. Item 20 gives 19, the last
    // music entry, and item 21 gives 20, the first effect.
    const u32 k = (r[13] & 0xFFFF) - 1;
    if (k < kMusicItems) {
        r[11] = kMusicTable + 2 * k;
        const u32 map = lds8(r[11] + 1);
        if (map != (r[12] & 0xFF)) {
            r[12] = map;
            select_map(ctx, tm, map, 0x06007AC4);
        }
        r[4] = lds8(r[11]);
        polled_call(ctx, tm, f_06011A38, 0x06007AD2);
    } else {
        const u32 entry = kEffectTable + 2 * (k - kMusicItems);
        const u32 map = lds8(entry + 1);
        // A negative map byte means the effect needs no particular map, so the current one stays
        // selected.
        if (i32(map) >= 0 && map != (r[12] & 0xFF)) {
            r[12] = map;
            select_map(ctx, tm, map, 0x06007B0A);
        }
        r[4] = lds8(entry);
        polled_call(ctx, tm, f_0604C320, 0x06007B16);
    }
}
} // namespace

void f_060079E8(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060079E8);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = kDraw;
    r[13] = 0;
    r[12] = 0;
    for (;;) {
        switch (r[14] & 0xFFFF) {
        case kDraw:
            clear_text_layer(ctx, tm, 0x06007A12);
            print(ctx, tm, cell(3, 15), kTitle, 0x06007A1E);
            print(ctx, tm, cell(25, 9), kBottomLines[0], 0x06007A2A);
            print(ctx, tm, cell(26, 9), kBottomLines[1], 0x06007A36);
            r[14] = kRunning;
            // Cleared together with selecting map 0, so that r12 agrees with the driver when the
            // first item compares maps.
            r[12] = 0;
            select_map(ctx, tm, 0, 0x06007A46);
            break;
        case kRunning:
            if (move_pressed()) {
                r[13] = (r[13] + 1) & 0xFFFF;
                // Stepping on from 104 gives 105, which returns to item 0, where nothing is
                // played.
                if (r[13] > kItems) r[13] = 0;
                if (r[13] != 0) play_item(ctx, tm);
            }
            if (confirm_pressed()) r[14] = kLeave;
            break;
        case kLeave:
            r[15] += 8;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 8);
            branch_poll(ctx, tm);
            return jump(ctx, f_06011B64);
        default:
            break;
        }
        print(ctx, tm, cell(10, 15), kItemFormat, r[13] & 0xFFFF, 0x06007B9C);
        polled_call(ctx, tm, f_0604B8B2, 0x06007BA2);
        end_turn(ctx, tm, 0x06007BA8);
    }
}

} // namespace p_stv
