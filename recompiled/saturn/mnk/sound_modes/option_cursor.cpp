// The option menu's cursor step: Start on either pad leaves, Up and Down move
// one item with the move sound, and leaving the sound test or the level item
// silences what they started.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

Routine r_06051A4C{module, 0x06051A4C, f_06051A4C, 74};

using namespace modes;

namespace {
constexpr u32 kFirstRepeat = kPadState + pad_word::kRepeat;
constexpr u32 kSecondRepeat = kPadState + kPadStateSize + pad_word::kRepeat;

// -1 for Up, +1 for Down, 0 for neither.
u32 step_of(u32 word) {
    if (word & button::kUp) return 0xFFFFFFFF;
    if (word & button::kDown) return 1;
    return 0;
}
} // namespace

void f_06051A4C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06051A4C);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[4] = button::kStart;
    polled_call(ctx, tm, f_06051D20, 0x06051A56);
    auto leave = [&] {
        block(ctx, tm, 3);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 14);
    };
    block(ctx, tm, 3);
    if (r[0] != 0) {
        st32(kMenuCursor, kMenuLeave);
        leave();
        return rts(ctx);
    }
    block(ctx, tm, 10);
    r[14] = ld32(kMenuCursor);
    st32(kMenuPrevious, r[14]);
    u32 step = step_of(ld16(kFirstRepeat));
    if (step == 0) {
        block(ctx, tm, 6);
        step = step_of(ld16(kSecondRepeat));
    }
    const u32 cursor = r[14] + step;
    st32(kMenuCursor, cursor);
    block(ctx, tm, 3);
    if (cursor == r[14]) {
        leave();
        return rts(ctx);
    }
    block(ctx, tm, 4);
    if (r[14] == kSoundTestItem || r[14] == kLevelItem) {
        polled_call(ctx, tm, f_0604FEFC, 0x06051AC2);
        block(ctx, tm, 6);
        st8(kLevelTest, ld8(kSoundLevel) + 1);
        r[4] = kMoveSound;
        polled_call(ctx, tm, f_060120EC, 0x06051AD2);
        block(ctx, tm, 4);
        leave();
        if (ld8(kGameVariant) == 0) return rts(ctx);
        branch_poll(ctx, tm);
        return jump(ctx, f_06050986);
    }
    leave();
    r[4] = kMoveSound;
    branch_poll(ctx, tm);
    jump(ctx, f_060120EC);
}

} // namespace p_mnk
