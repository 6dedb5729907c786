// The picture screens before the title: mode 3, the opening picture that the
// game starts with, and mode 1, the picture shown on every second completion
// of mode 3; both hand over to the title on Start. Also the Start-press test
// that both use.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/end_of_play.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Runs each screen as a loop that holds control until the mode byte changes. The sub-mode byte
// selects the step of a pass: 0 builds the display and starts the fade in, 1 counts passes while
// the picture shows, and a last state (3 in mode 1, 2 in mode 3) waits for the fade out. To leave,
// a step writes the next mode and zeroes the sub-mode, so the next screen begins at its own
// set-up; the pass still finishes its frame before the loop ends. The helpers pass the return
// address of each call as their ret argument.
Routine r_06007F6C{module, 0x06007F6C, f_06007F6C, 14};
Routine r_06007F8C{module, 0x06007F8C, f_06007F8C, 300};
Routine r_0600827C{module, 0x0600827C, f_0600827C, 290};

namespace {
constexpr u32 kStart = 0x0800;
constexpr u32 kAllButBackScreen = 0xFF3F;
constexpr u32 kVramConfigRecord = 0x06069654;
constexpr u32 kRegisterBlock = 0x0606960A;
constexpr u32 kMode1CyclePatterns = 0x060695FA;
constexpr u32 kMode1Nbg3Record = 0x06069664;
constexpr u32 kBackColour = 0x060695F8;
constexpr u32 kMode3CyclePatterns = 0x060696FE;
constexpr u32 kMode3Nbg0Record = 0x06069710;
constexpr u32 kMode3Picture = 0x060697B4;

// The fade of colour offset A between two triples, one step per frame change.
void fade(SH2Context& ctx, const Timing& tm, u32 from, u32 to, u32 ret) {
    // The end triple is a fifth argument, beyond the four registers that set_arguments fills. The
    // 30 given here is also the number that both screens count in their last state before they
    // leave.
    block(ctx, tm, 8);
    set_arguments(ctx, 0, 1, 30, from);
    sub_call5(ctx, tm, f_06060CB8, ret, to);
}
// Colour offset A at -255 on everything but the back screen.
void black_out(SH2Context& ctx, const Timing& tm, u32 ret) {
    // The same value goes in three times, twice in registers and once as the fifth argument.
    block(ctx, tm, 8);
    set_arguments(ctx, 0, kAllButBackScreen, kBlack, kBlack);
    sub_call5(ctx, tm, f_06060E0C, ret, kBlack);
}
// The copy routine takes count, target and source in r0, r1 and r2, not in the usual argument
// registers, so set_arguments does not fit.
void byte_copy(SH2Context& ctx, const Timing& tm, u32 to, u32 from, u32 count, u32 ret) {
    block(ctx, tm, 6);
    ctx.r[0] = count;
    ctx.r[1] = to;
    ctx.r[2] = from;
    polled_call(ctx, tm, f_06056998, ret);
}
// Loads the argument registers directly before the call, so nothing has to survive from the call
// before it.
template <typename... Args>
void call1(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 r4, Args... more) {
    block(ctx, tm, 6);
    set_arguments(ctx, r4, more...);
    polled_call(ctx, tm, fn, ret);
}
void call0(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    block(ctx, tm, 3);
    polled_call(ctx, tm, fn, ret);
}
// ORs the bit in, so the other flags of the word are kept.
void set_player_flag(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    st16(kPlayerFlags, ld16(kPlayerFlags) | 0x0080);
}
} // namespace

// Returns 0 when either pad's pressed word has the Start bit and -1 when neither has, so callers
// test for zero. With 0x0800 in the first pad's word the AND is nonzero, T is clear and r0 becomes
// 0.
void f_06007F6C(SH2Context& ctx) {
    enter(ctx, r_06007F6C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    r[4] = kStart;
    r[2] = kPadState + pad_word::kPressed;
    r[3] = ld16(r[2]);
    ctx.t = (r[3] & r[4]) == 0;
    // The second pad is read only when the first shows no press; its answer then replaces T.
    if (ctx.t) {
        block(ctx, tm, 6);
        r[1] = ld16(kPadState + kPadStateSize + pad_word::kPressed);
        ctx.t = (r[1] & r[4]) == 0;
    }
    block(ctx, tm, 3);
    r[0] = ctx.t ? 0xFFFFFFFF : 0;
    rts(ctx);
}

// Mode 1. Sub-mode 0 runs on into state 1 in the same pass, state 1 leads to 3, and both 1 and 3
// can end early on Start.
void f_06007F8C(SH2Context& ctx) {
    enter(ctx, r_06007F8C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 30);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    // These registers hold addresses and constants for the whole loop, and the two lambdas below
    // read them, so each routine called from here has to preserve them.
    r[8] = kModeByte;
    r[9] = 2;
    r[10] = entry::kScreenConfig;
    r[11] = 0;
    r[12] = kSubModeByte;
    r[13] = kMode1Timer;
    r[14] = kBlack;

    // Stores mode 2 and sub-mode 0; the loop condition then fails once the current pass is done.
    auto leave_to_title = [&] {
        block(ctx, tm, 5);
        st8(r[8], r[9]);
        st8(r[12], r[11]);
    };
    // Start skips the fade: the screen goes black at once and the mode changes in the same pass.
    auto start_exit = [&](u32 ret) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06007F6C, ret);
        if (r[0] == 0) {
            black_out(ctx, tm, ret + 0x10);
            leave_to_title();
        }
    };

    while (ld8(r[8]) == 1) {
        block(ctx, tm, 6);
        // A copy taken at the top of the pass. The tests below use it, so a sub-mode stored during
        // the pass takes effect in the next one.
        const u32 state = ld8(r[12]);
        if (state == 0) {
            call0(ctx, tm, f_0600DA86, 0x06007FC0);
            call0(ctx, tm, f_0605CA7C, 0x06007FC6);
            call1(ctx, tm, f_0605D4C0, 0x06007FD0, 0, 0, 1);
            block(ctx, tm, 8);
            st32(kScreenWidth, 352);
            st32(kScreenHeight, 224);
            call1(ctx, tm, f_0605D1A2, 0x06007FE0, 1);
            // Black comes before the registers and screens are rewritten, so the half-built
            // picture stays hidden until the fade that closes the set-up.
            black_out(ctx, tm, 0x06007FF0);
            call1(ctx, tm, f_0605EB50, 0x06007FFA, kVramConfigRecord);
            byte_copy(ctx, tm, kVdp2RegisterBlock, kRegisterBlock, kVdp2RegisterBlockSize, 0x06008006);
            call1(ctx, tm, f_0605F908, 0x0600800E, kMode1CyclePatterns);
            call1(ctx, tm, f_0600DEFE, 0x06008016, 51);
            // These four screens are given the reset record; the fifth, code 32, gets the record
            // of this picture. The return addresses lie 8 bytes apart, from 0x06008020 to
            // 0x06008038.
            const u32 screens[] = {4, 8, 16, 1};
            u32 ret = 0x06008020;
            for (u32 code : screens) {
                block(ctx, tm, 5);
                set_arguments(ctx, code, kResetScreenConfig);
                polled_call(ctx, tm, f_0605EFC4, ret);
                ret += 8;
            }
            block(ctx, tm, 5);
            set_arguments(ctx, 32, kMode1Nbg3Record);
            polled_call(ctx, tm, f_0605EFC4, 0x06008048);
            block(ctx, tm, 4);
            st32(kTextPlane, kTextMap);
            set_player_flag(ctx, tm);
            call1(ctx, tm, f_0605E920, 0x06008060, 32, 7);
            call1(ctx, tm, f_0605E920, 0x0600806A, 0x011D, 0);
            call1(ctx, tm, f_06061060, 0x06008076, 0x25E6FFFE, 1, kBackColour);
            call0(ctx, tm, f_06022698, 0x0600807C);

            // The sound bank that the play flag asks for, unless it is in place.
            block(ctx, tm, 10);
            // A play flag of 0 wants bank 0 and any other value wants bank 1. With the flag set
            // and bank 0 in place, f_0604F438 is called with 1; with bank 1 in place there is no
            // call.
            const u32 bank = ld8(kCurrentSoundBank);
            if (ld32(kPlayFlag) == 0) {
                if (bank != 0) call1(ctx, tm, f_0604F438, 0x06008096, 0);
            } else if (bank != 1) {
                call1(ctx, tm, f_0604F438, 0x060080A6, 1);
            }
            call1(ctx, tm, f_0605BDA8, 0x060080B0, 1);
            call0(ctx, tm, f_0600637A, 0x060080B6);
            // The target is worked out from kTextPlane, so the store of kTextMap above has to come
            // first.
            call1(ctx, tm, f_0601145A, 0x060080C4, ld32(kTextPlane) + 0x522, 0x6A80, 10, 3);
            block(ctx, tm, 5);
            st32(r[13], r[11]);
            st8(r[12], 1);
            fade(ctx, tm, kColourOffsetDark, kNormalColour, 0x060080DC);
        }
        // State 0 is included, so the set-up pass already counts as the first pass of showing and
        // leaves the timer at 1.
        if (state == 0 || state == 1) {
            // Showing.
            block(ctx, tm, 8);
            const i32 old = i32(ld32(r[13]));
            st32(r[13], u32(old) + 1);
            // The value before the increment is tested. It is 0 on the first pass and 121 on the
            // 122nd, which starts the fade out; Start is not tested on that pass.
            if (old > 120) {
                fade(ctx, tm, kNormalColour, kColourOffsetDark, 0x0600810C);
                block(ctx, tm, 6);
                st32(r[13], 30);
                st8(r[12], 3);
            } else {
                // True on the 30th pass only, so this call is made once for each showing.
                if (u32(old) + 1 == 30) call1(ctx, tm, f_060120EC, 0x0600812A, 0x8034);
                start_exit(0x06008132);
            }
        } else if (state == 3) {
            // Fading out.
            block(ctx, tm, 8);
            const i32 old = i32(ld32(r[13]));
            st32(r[13], u32(old) - 1);
            // The timer starts at 30 and is tested before the decrement: passes with 30 down to 0
            // still wait, 31 in all, and the next one sees -1 and leaves. The compare must be
            // signed for that.
            if (old < 0)
                leave_to_title();
            else
                start_exit(0x06008182);
        }
        // Reached in every state, also on the pass that has just chosen the next mode.
        screen_frame_end(ctx, tm, 0x060081D2);
        block(ctx, tm, 4);
        if (ld8(r[8]) == 1) branch_poll(ctx, tm);
    }

    block(ctx, tm, 30);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

// Mode 3. Unlike mode 1, its set-up pass does not count as showing, its timer counts upwards in
// both later states, and one Start test at the end serves all of them.
void f_0600827C(SH2Context& ctx) {
    enter(ctx, r_0600827C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 30);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    // r8 and r11 serve as the constants 0 and 1 for the stores below, and the others hold
    // addresses and the black value; the calls in the loop must leave them intact.
    r[8] = 0;
    r[9] = kModeByte;
    r[10] = kBlack;
    r[11] = 1;
    r[12] = kSubModeByte;
    r[13] = entry::kScreenConfig;
    r[14] = kMode3Timer;

    while (ld8(r[9]) == 3) {
        block(ctx, tm, 6);
        const u32 state = ld8(r[12]);
        if (state == 0) {
            call0(ctx, tm, f_06011042, 0x060082B0);
            // The black-out's fifth argument stays pushed to the end of the set-up.
            block(ctx, tm, 8);
            set_arguments(ctx, 0, kAllButBackScreen, r[10], r[10]);
            push(ctx, r[10]);
            polled_call(ctx, tm, f_06060E0C, 0x060082C0);
            call1(ctx, tm, f_0605EB50, 0x060082CA, kVramConfigRecord);
            byte_copy(ctx, tm, kVdp2RegisterBlock, kRegisterBlock, kVdp2RegisterBlockSize, 0x060082D6);
            call1(ctx, tm, f_0605F908, 0x060082DE, kMode3CyclePatterns);
            call1(ctx, tm, f_0605FA48, 0x060082EA, 0x25E7FF00, 1, 1, 0);
            call1(ctx, tm, f_06061060, 0x060082F6, 0x25E7FFFE, 1, kBackColour);
            call1(ctx, tm, f_060121FC, 0x06008300, kMode3Picture, 0x00200000);
            call1(ctx, tm, f_0600DEFE, 0x06008308, 51);
            call1(ctx, tm, f_06011822, 0x06008310, 0xCE);
            call1(ctx, tm, f_06011822, 0x06008318, 0xCF);
            block(ctx, tm, 5);
            // Here it is code 4 that gets the picture's own record, and the other four screens are
            // reset.
            set_arguments(ctx, 4, kMode3Nbg0Record);
            polled_call(ctx, tm, f_0605EFC4, 0x06008322);
            const u32 screens[] = {8, 16, 1, 32};
            u32 ret = 0x0600832A;
            for (u32 code : screens) {
                block(ctx, tm, 5);
                set_arguments(ctx, code, kResetScreenConfig);
                polled_call(ctx, tm, f_0605EFC4, ret);
                ret += 8;
            }
            block(ctx, tm, 4);
            st32(kTextPlane, kTextMap);
            set_player_flag(ctx, tm);
            call1(ctx, tm, f_0605E920, 0x0600835E, 4, 7);
            call1(ctx, tm, f_0605E920, 0x06008368, 0x0139, 0);
            call1(ctx, tm, f_0605BDA8, 0x06008370, 1);
            block(ctx, tm, 5);
            st32(r[14], r[8]);
            st8(r[12], r[11]);
            call0(ctx, tm, f_0601168A, 0x0600837E);
            block(ctx, tm, 8);
            set_arguments(ctx, 0, 1, 30, kColourOffsetDark);
            push(ctx, kNormalColour);
            polled_call(ctx, tm, f_06060CB8, 0x0600838E);
            // Removes two longs at once, the fifth argument of the black-out and that of this
            // fade. If they stayed, the pops at the end would restore wrong values.
            r[15] += 8;
        } else if (state == 1) {
            // Showing.
            block(ctx, tm, 8);
            const u32 old = ld32(r[14]);
            st32(r[14], old + 1);
            // The old value is 0 on the first showing pass, so the fade out starts on the 301st.
            if (old >= 300) {
                block(ctx, tm, 8);
                set_arguments(ctx, 0, 1, 30, kNormalColour);
                sub_call5(ctx, tm, f_06060CB8, 0x060083C0, kColourOffsetDark);
                block(ctx, tm, 5);
                st8(r[12], 2);
                // State 2 counts from zero again with the same timer.
                st32(r[14], r[8]);
            }
        } else if (state == 2) {
            // Fading out; the completion picks mode 15 or 1 in turn.
            block(ctx, tm, 8);
            const u32 old = ld32(r[14]);
            st32(r[14], old + 1);
            // Thirty passes go by with old values 0 to 29; the 31st completes the screen.
            if (old >= 30) {
                call1(ctx, tm, f_06006EA2, 0x060083F0, 3);
                block(ctx, tm, 12);
                // The call returns the address of a counter byte, not its value.
                r[1] = r[0];
                // The choice uses the count before it is raised: an even count gives mode 15 and
                // an odd one mode 1. The byte wraps from 255 to 0, which is still odd to even, so
                // the alternation holds.
                st8(r[9], (ld8(r[1]) & 1) ? 1 : 15);
                st8(r[12], r[8]);
                st8(r[1], ld8(r[1]) + 1);
            }
        }
        // The Start test of every pass.
        block(ctx, tm, 3);
        // Placed after the state steps, so Start overrides a mode chosen just above; the
        // completion has been counted by then all the same. There is no black-out here, unlike in
        // mode 1.
        polled_call(ctx, tm, f_06007F6C, 0x06008434);
        if (r[0] == 0) {
            block(ctx, tm, 5);
            st8(r[9], 2);
            st8(r[12], r[8]);
        }
        screen_frame_end(ctx, tm, 0x06008448);
        block(ctx, tm, 4);
        if (ld8(r[9]) == 3) branch_poll(ctx, tm);
    }

    // The pops mirror the pushes: pr went on last and comes off first, then r8 up to r14.
    block(ctx, tm, 30);
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
