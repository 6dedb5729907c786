// One action of a player's own control configuration edited by the buttons
// newly pressed: each toggles in the action's mask, R and L together clear
// it, and the rules that tie actions to each other and to the controller
// options are applied again on every call.
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"

namespace p_mnk {

Routine r_06052934{module, 0x06052934, f_06052934, 150};

using namespace modes;

namespace {
constexpr u32 kRAndL = 0x0088;
constexpr u32 kPadButtons = 0x0FFF;
constexpr u32 kAction4Listed = kEntryTable + 2 * 4;
} // namespace

void f_06052934(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06052934);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    const u32 action = r[4] & 0xFFFF;
    if (action >= control_word::kActions) return rts(ctx);
    const u32 pressed = r[5] & kPadButtons;
    const u32 player = r[6] & 0xFFFF;
    block(ctx, tm, 12);
    // Both products are taken as signed bytes before they are added.
    const u32 choice = lds8(kControlChoice + player);
    const u32 record =
        kCustomControls + exts8(player * 2 * kControlRecordSize) + exts8((choice - 4) * kControlRecordSize);
    const u32 index_at = kModeIndices + 4 * player;
    const u32 caption_at = kSwitchCaptions + 4 * player;
    auto w = [&](u32 k) { return record + 2 * k; };
    const u32 mode_at = record + control_word::kMode;
    auto clear_mode = [&] {
        st16(mode_at, 0);
        st16(index_at, 0);
    };
    block(ctx, tm, 4);
    if ((pressed & kRAndL) == kRAndL) {
        st16(w(action), 0);
        return rts(ctx);
    }
    block(ctx, tm, 5);
    st16(w(action), ld16(w(action)) ^ pressed);
    block(ctx, tm, 6);
    switch (action) {
    case 0:
    case 3:
        block(ctx, tm, 5);
        if (ld16(w(0)) == 0) st16(w(0), ld16(w(3)));
        block(ctx, tm, 6);
        if (ld16(kAction4Listed) == kNotListed && (ld8(kPresetLocks) & 0x08) != 0) st16(w(4), ld16(w(0)));
        break;
    case 5:
    case 6:
        block(ctx, tm, 4);
        if (ld16(w(action)) == 0) break;
        block(ctx, tm, 4);
        if (ld16(mode_at) == 4) {
            st16(index_at, 0);
            st16(mode_at, 0);
        }
        block(ctx, tm, 4);
        if (ld16(record + control_word::kSwitch) == 4) {
            st16(record + control_word::kSwitch, 0);
            st16(caption_at, 0);
        }
        break;
    case 7:
    case 8:
        block(ctx, tm, 4);
        if (ld16(w(action)) == 0) break;
        block(ctx, tm, 4);
        if (ld16(mode_at) == 3) clear_mode();
        break;
    case 9:
    case 10:
        block(ctx, tm, 4);
        if (ld16(w(action)) == 0) break;
        block(ctx, tm, 4);
        if (ld16(record + control_word::kFirstOption) == 2) st16(record + control_word::kFirstOption, 0);
        block(ctx, tm, 4);
        if (ld16(mode_at) == 2) clear_mode();
        break;
    default:
        break;
    }
    block(ctx, tm, 8);
    st16(w(4), ld16(w(4)) & ~ld16(w(3)));
    block(ctx, tm, 5);
    if ((ld16(w(action)) & kRAndL) != 0) {
        st16(index_at, 0);
        st16(mode_at, 0);
    }
    rts(ctx);
}

} // namespace p_mnk
