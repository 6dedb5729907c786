// The option screen's item flags, built once from the record byte's bits, and
// its cursor step: Start on either pad leaves; otherwise, while the switch is
// on, Up or Down of the first pad, else of the second, moves one item with
// the move sound. The step neither wraps nor clamps; the screen does.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

Routine r_0605577C{module, 0x0605577C, f_0605577C, 57};
Routine r_0605582E{module, 0x0605582E, f_0605582E, 67};

using namespace modes;

namespace {
constexpr u32 kLastItemFlag = kRowAvailable + 12;
constexpr u32 kLeaveItem = 9;
constexpr u32 kFirstRepeat = kPadState + pad_word::kRepeat;
constexpr u32 kSecondRepeat = kPadState + kPadStateSize + pad_word::kRepeat;

// Each pad's repeat word and the return addresses of its two sound calls.
struct PadStep {
    u32 repeat, up_return, down_return;
};
constexpr PadStep kPads[] = {
    {kFirstRepeat, 0x06055868, 0x0605587A},
    {kSecondRepeat, 0x06055890, 0x060558A0},
};
} // namespace

void f_0605577C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605577C);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = 0;
    r[5] = kRowAvailable;
    r[6] = kOptionBits;
    for (u32 k = 1; k <= 7; k++) {
        block(ctx, tm, 8);
        r[7] = r[5] + 2 * (k - 1);
        r[0] = ld8(r[6] + 3);
        ctx.t = (r[0] & (1u << (k - 1))) == 0;
        if (ctx.t) {
            r[3] = k;
            st16(r[7], r[3]);
        } else {
            st16(r[7], r[4]);
        }
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_0605582E(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605582E);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = kSettingsCursor;
    r[4] = button::kStart;
    r[3] = 0x06051D20;
    polled_call(ctx, tm, f_06051D20, 0x0605583E);
    // The Down step after its sound call ends in its own block with the return.
    auto leave = [&](bool charged = false) {
        if (!charged) block(ctx, tm, 11);
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 4);
        st32(r[14], kLeaveItem);
        return leave();
    }
    block(ctx, tm, 10);
    st32(kSecondPrevious, ld32(r[14]));
    if (ld8(kGameVariant) == 0) return leave();
    block(ctx, tm, 1);
    r[13] = 0x060120EC;
    for (const PadStep& pad : kPads) {
        block(ctx, tm, 6);
        r[0] = ld16(pad.repeat);
        const bool up = (r[0] & button::kUp) != 0;
        if (!up) block(ctx, tm, 3);
        if (!up && (r[0] & button::kDown) == 0) continue;
        // The request keeps r14, the cursor's address.
        block(ctx, tm, 3);
        r[4] = kMoveSound;
        polled_call(ctx, tm, f_060120EC, up ? pad.up_return : pad.down_return);
        block(ctx, tm, up ? 4 : 7);
        st32(r[14], ld32(r[14]) + (up ? 0xFFFFFFFF : 1));
        return leave(!up);
    }
    leave();
}

} // namespace p_mnk
