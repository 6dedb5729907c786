// The option menu's score-table screen: the table that the record index
// chooses, stepped with Right and Left (the rows wiped one by one, redrawn
// and titled anew), left with Start back to the menu.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Runs its own frame loop until the player leaves, so the caller gets control back only then. Each
// pass makes the three per-frame calls and then acts on the state halfword: 0 opens and draws, 1
// browses, 2 closes. Opening falls straight into browsing in the same pass, and Start moves the
// state on by one. The chosen table number lives in memory, where browsing compares it with the
// number at the start of the pass to decide on a redraw.
Routine r_06054516{module, 0x06054516, f_06054516, 170};

using namespace modes;

namespace {

constexpr u32 kLastTable = 7;
constexpr u32 kWipeWait = 0x20000;

void sound_request(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = code;
    polled_call(ctx, tm, f_060120EC, ret);
}

// Rows and title both come from the current table number, which indexes four-byte title pointers,
// so it must lie within 0 to 7 before this is called.
void rows_and_title(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = ld32(kScoreViewTable);
    polled_call(ctx, tm, f_0605466C, ret);
    block(ctx, tm, 8);
    r[4] = 17;
    r[5] = 9;
    r[6] = exts16(kHighlighted);
    r[7] = ld32(kScoreTitles + 4 * ld32(kScoreViewTable));
    polled_call(ctx, tm, f_06053D04, ret + 8);
}

void browse(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    // Noted before the step, so that the comparison below sees a change made in this pass only.
    st32(kScoreViewPrevious, ld32(kScoreViewTable));
    polled_call(ctx, tm, f_06051C60, 0x060545C6);
    block(ctx, tm, 3);
    const u32 d = r[0];
    if (d != 0) {
        r[11] = d;
        sound_request(ctx, tm, kRowSound, 0x060545D2);
        block(ctx, tm, 6);
        const i32 table = i32(ld32(kScoreViewTable));
        // The ends do not wrap: Right on table 7 still asks for the sound but leaves the number
        // alone, and nothing is redrawn.
        if (r[11] == 1 && table < i32(kLastTable))
            st32(kScoreViewTable, u32(table) + 1);
        else if (r[11] == 0xFFFFFFFF && table > 0)
            st32(kScoreViewTable, u32(table) - 1);
    }
    block(ctx, tm, 4);
    if (ld32(kScoreViewTable) != ld32(kScoreViewPrevious)) {
        for (u32 k = 0; k < 5; k++) {
            // Columns 10 to 42 and six lines cover a whole drawn entry, from the name to the last
            // mark; the row positions 12, 20, 28, 36 and 44 must match those of f_0605466C.
            blank_cells(ctx, tm, 10, 12 + 8 * k, 33, 6, 0x06054614);
            for (u32 n = 0; n < kWipeWait; n++) {
                block(ctx, tm, 3);
                branch_poll(ctx, tm);
            }
            branch_poll(ctx, tm);
        }
        rows_and_title(ctx, tm, 0x06054632);
    }
    block(ctx, tm, 3);
    r[4] = button::kStart;
    polled_call(ctx, tm, f_06051D20, 0x06054648);
    block(ctx, tm, 3);
    if (r[0] != 0) st16(kScoreViewState, ld16(kScoreViewState) + 1);
}

} // namespace

void f_06054516(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06054516);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    st16(kScoreViewState, 0);
    for (;;) {
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_06053C3C, 0x0605452E);
        block(ctx, tm, 2);
        r[4] = 0;
        polled_call(ctx, tm, f_06053BDA, 0x06054534);
        block(ctx, tm, 2);
        r[4] = 1;
        polled_call(ctx, tm, f_06053DF2, 0x0605453A);
        block(ctx, tm, 6);
        r[10] = 0x060120EC;
        const u32 state = lds16(kScoreViewState);
        if (state == 0) {
            sound_request(ctx, tm, kOpenSound, 0x06054558);
            block(ctx, tm, 4);
            // The first table shown is the difficulty setting's number, taken as it stands.
            st32(kScoreViewTable, ld32(kDifficultySetting));
            polled_call(ctx, tm, f_06051698, 0x06054564);
            rows_and_title(ctx, tm, 0x0605456E);
            block(ctx, tm, 4);
            st16(kScoreViewState, ld16(kScoreViewState) + 1);
            browse(ctx, tm);
        } else if (state == 1) {
            browse(ctx, tm);
        } else if (state == 2) {
            sound_request(ctx, tm, kCloseSound, 0x06054654);
            block(ctx, tm, 4);
            st32(kMenuPrevious, 5);
            polled_call(ctx, tm, f_0605159E, 0x0605465E);
            block(ctx, tm, 8);
            // The return address and registers are restored before the jump, because f_06053BDA
            // then returns directly to this routine's caller.
            ctx.pr = pop(ctx);
            pop_saved(ctx, 10);
            r[4] = 0;
            branch_poll(ctx, tm);
            return jump(ctx, f_06053BDA);
        }
        branch_poll(ctx, tm);
    }
}

} // namespace p_mnk
