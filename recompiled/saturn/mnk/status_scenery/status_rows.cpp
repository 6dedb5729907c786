// Fixed texts of the status display: the three-row entries of the status row
// table, a player's continue-countdown rows, and the counter text near the
// foot of the screen, which carries its number in place.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Prints the fixed texts of the status display, putting the changing digits into the text data
// before it is printed. f_0602278C prints the credit counter; f_060227E0 prints any three-row
// entry of the table at a given place. f_060228AC draws a player's countdown, through f_060227E0
// and the score print while the continue screen bit is set, and otherwise with its own digit and
// entry 7.
Routine r_0602278C{module, 0x0602278C, f_0602278C, 42};
Routine r_060227E0{module, 0x060227E0, f_060227E0, 34};
Routine r_060228AC{module, 0x060228AC, f_060228AC, 78};

namespace {
using namespace status;

constexpr u32 kRow = 0x80;
constexpr u32 kRowPlaces[2] = {0x84, 0xBC};
// Row 26, column 15, at 0x80 bytes a row and 2 a cell.
constexpr u32 kCounterPlace = 0xD1E;
constexpr u32 kCountdownEntry = 7;
constexpr u32 kLargeCountdownEntry = 11;
constexpr u32 kUnlimited = 0xFF;
constexpr u32 kCellPrinter = 0x06011404;

// The three rows of entry n from r4 on, the cell printer reached through a
// register; ret is the first call's return address, the next ones follow it.
void print_rows(SH2Context& ctx, const Timing& tm, u32 at, u32 n, u32 ret) {
    u32* r = ctx.r;
    r[14] = at;
    r[13] = kStatusRowTable + kStatusRowSize * (n & 0xFF);
    for (u32 k = 0; k < 3; k++) {
        block(ctx, tm, 5);
        r[4] = r[14] + kRow * k;
        r[5] = ld32(r[13] + 4 * k);
        r[12] = kCellPrinter;
        branch_poll(ctx, tm);
        call(ctx, f_06011404, ret + 8 * k);
    }
}
} // namespace

void f_0602278C(SH2Context& ctx) {
    enter(ctx, r_0602278C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    st8(kCreditsStale, 0);
    u32 v = ld8(kCreditCount);
    r[4] = ld32(kTextPlane) + kCounterPlace;
    if (v == kUnlimited) {
        block(ctx, tm, 3);
        r[5] = kCounterFixedText;
        ctx.pr = pop(ctx);
        return jump(ctx, f_06011418);
    }
    block(ctx, tm, 8);
    // Picks the text by the count: 0 and 1 share the first, 2 to 9 take the second, and 10 and up
    // the third, which has room for two digits.
    const u32 c = v <= 1 ? 0 : v <= 9 ? 1 : 2;
    r[6] = ld32(kCounterTexts + 4 * c);
    if (c < 2) {
        block(ctx, tm, 3);
        st8(r[6] + 10, 0x30 + v);
    } else {
        block(ctx, tm, 4);
        // r4 and r6 were set before the two divisions and are used after them, so this path needs
        // both helpers to leave those registers alone.
        r[1] = v;
        r[0] = 10;
        polled_call(ctx, tm, f_060566F0, 0x060227C2);
        block(ctx, tm, 8);
        st8(r[6] + 10, 0x30 + r[0]);
        r[1] = ld8(kCreditCount);
        r[0] = 10;
        polled_call(ctx, tm, f_06056594, 0x060227CE);
        block(ctx, tm, 5);
        // The tens are held to one digit: 37 prints as 37, but 120 has 12 tens and prints as 90.
        st8(r[6] + 9, 0x30 + (i32(r[0]) > 9 ? 9 : r[0]));
    }
    block(ctx, tm, 3);
    r[5] = r[6];
    ctx.pr = pop(ctx);
    jump(ctx, f_06011418);
}

void f_060227E0(SH2Context& ctx) {
    enter(ctx, r_060227E0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    print_rows(ctx, tm, r[4], r[5], 0x060227F8);
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_060228AC(SH2Context& ctx) {
    enter(ctx, r_060228AC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[11] = r[4] & 0xFF;
    if (ld16(kShipWord) & kContinueScreen) {
        block(ctx, tm, 4);
        // This call is made for any player number; the range test comes only after it.
        r[4] = lds16(kContinueCount);
        polled_call(ctx, tm, f_06023774, 0x060228C6);
        block(ctx, tm, 4);
        if (r[11] > 1) {
            ctx.pr = pop(ctx);
            pop_saved(ctx, 11);
            return rts(ctx);
        }
        r[5] = kLargeCountdownEntry;
        r[4] = ld32(kTextPlane) + kRowPlaces[r[11]];
        polled_call(ctx, tm, f_060227E0, 0x060228DA);
        block(ctx, tm, 4);
        // The score is printed last because its places, 0x84 and 0xBC, are the same as those of
        // the entry's first row, which would otherwise cover it.
        r[4] = r[11];
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        return jump(ctx, f_06022C46);
    }
    block(ctx, tm, 4);
    if (r[11] <= 1) {
        block(ctx, tm, 10);
        const i32 v = i32(lds16(kContinueCount));
        // Held to a single digit: -1 shows 0 and 12 shows 9.
        const u32 d = v < 0 ? 0 : v >= 9 ? 9 : u32(v);
        // The digit's cell has to be stored before the rows are printed, or a row that contains it
        // would show the earlier count.
        st16(kRowDigitCell, kDigitCell + d);
        print_rows(ctx, tm, ld32(kTextPlane) + kRowPlaces[r[11]], kCountdownEntry, 0x0602292C);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
