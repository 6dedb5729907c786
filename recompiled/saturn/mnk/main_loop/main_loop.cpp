// The main loop: start-up once, mode 3, then for ever the routine of the
// current mode, chosen through the mode table of the game image. A
// player-state load re-enters here and resumes the game-state dispatcher.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"
#include "runtime/tools/player_state.h"

namespace p_mnk {

// The routines the modes run, declared here so that this file takes none of
// their subsystems' memory names.
void f_0600A2B2(SH2Context& ctx); // mode 11, the ship selection
void f_0600B516(SH2Context& ctx); // modes 12 and 13, the name entry
void f_0600BF06(SH2Context& ctx); // mode 9, the ranking screen
void f_06051148(SH2Context& ctx); // mode 16, the option menu
void f_060548D6(SH2Context& ctx); // mode 17, the settings screen
void f_06012690(SH2Context& ctx); // the screen program and its file group loaded

Routine r_06007A84{module, 0x06007A84, f_06007A84, 84};

namespace {
constexpr u32 kLoopTop = 0x06007AA0;

// A JSR through a register loaded with the routine's address before the
// loop: every callee keeps r8-r14, so the register still holds it.
void call_held(SH2Context& ctx, const Timing& tm, u32 jsr_at, SH2Fn fn) {
    issue(ctx, tm, jsr_at);
    branch_poll(ctx, tm);
    call(ctx, fn, jsr_at + 4);
}
// A case body's call through r3, loaded from the literal pool just before
// with the routine's address.
void load_literal(SH2Context& ctx, const Timing& tm, u32 load_at, u32 literal) {
    block(ctx, tm, 4);
    issue(ctx, tm, load_at);
    ctx.r[3] = literal;
    issue(ctx, tm, load_at + 2);
    branch_poll(ctx, tm);
}
void call_literal(SH2Context& ctx, const Timing& tm, u32 load_at, u32 literal, SH2Fn fn) {
    load_literal(ctx, tm, load_at, literal);
    call(ctx, fn, load_at + 6);
}
// The same into the overlay window: whichever overlay is loaded answers.
void call_literal_overlay(SH2Context& ctx, const Timing& tm, u32 load_at, u32 literal) {
    load_literal(ctx, tm, load_at, literal);
    call_via(ctx, literal, load_at + 6);
}
} // namespace

void f_06007A84(SH2Context& ctx) {
    enter(ctx, r_06007A84);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 3);
    issue(ctx, tm, 0x06007A84); // BSR to the start-up with its slot
    if (player_state::resume_scene) {
        // The loaded state was captured inside the dispatcher's own loop: it
        // returns with the registers that this loop's call had saved.
        player_state::resume_scene = false;
        jump(ctx, dispatch_game_state_06013FC8);
        ostrel_timing::combat_active = 0;
        branch_poll(ctx, tm);
    } else {
        polled_call(ctx, tm, f_0600784C, 0x06007A88);
        block(ctx, tm, 16);
        issue(ctx, tm, 0x06007A88, 0x06007A9E);
        r[13] = kModeByte;
        r[2] = 3;
        r[1] = kSubModeByte;
        r[3] = 0;
        r[8] = 0x060091E0;
        st8(r[13], r[2]);
        st8(r[1], r[3]);
        r[9] = entry::kMode9;
        r[10] = entry::kMode12And13;
        r[11] = 0x0600827C;
        r[12] = 0x0600855E;
        r[14] = entry::kOverlayLoader;
    }

    for (;;) {
        block(ctx, tm, 9);
        issue(ctx, tm, kLoopTop, 0x06007AA8);
        r[0] = ld8(r[13]);
        r[0] -= 1;
        r[1] = 17;
        ctx.t = r[0] >= r[1];
        issue(ctx, tm, 0x06007AAA);
        if (ctx.t) {
            // Mode 0 or above 17: straight back to the top.
            block(ctx, tm, 2);
            issue(ctx, tm, 0x06007B88);
            branch_poll(ctx, tm);
            continue;
        }
        block(ctx, tm, 9);
        issue(ctx, tm, 0x06007AAC, 0x06007AB2);
        r[0] <<= 1;
        r[1] = r[0];
        r[0] = kModeTable;
        r[0] = lds16(r[0] + r[1]);
        issue(ctx, tm, 0x06007AB4); // BRAF with its slot
        const u32 disp = r[0];

        u32 back_at; // the case body's branch back to the top
        switch (disp) {
        case 66: // mode 1
            call_literal(ctx, tm, 0x06007AFA, 0x06007F8C, f_06007F8C);
            back_at = 0x06007B00;
            break;
        case 76: // mode 2
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B04, f_0600855E);
            back_at = 0x06007B08;
            break;
        case 84: // mode 3
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B0C, f_0600827C);
            back_at = 0x06007B10;
            break;
        case 92: // modes 12 and 13
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B14, f_0600B516);
            back_at = 0x06007B18;
            break;
        case 100: // mode 9
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B1C, f_0600BF06);
            back_at = 0x06007B20;
            break;
        case 108: // mode 10
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B24, f_060091E0);
            back_at = 0x06007B28;
            break;
        case 116: // mode 11
            call_literal(ctx, tm, 0x06007B2C, entry::kMode11, f_0600A2B2);
            back_at = 0x06007B32;
            break;
        case 126: // mode 4: the overlay, then its screen
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B36, f_06012690);
            call_literal_overlay(ctx, tm, 0x06007B3A, entry::kStgMode4);
            back_at = 0x06007B40;
            break;
        case 140: // mode 5
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B44, f_06012690);
            call_literal_overlay(ctx, tm, 0x06007B48, entry::kStgMode5);
            back_at = 0x06007B4E;
            break;
        case 154: // modes 6, 7 and 14: play
            call_literal(ctx, tm, 0x06007B52, entry::kGameStateDispatcher, dispatch_game_state_06013FC8);
            back_at = 0x06007B58;
            break;
        case 164: // mode 8
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B5C, f_06012690);
            call_literal_overlay(ctx, tm, 0x06007B60, entry::kStgMode8);
            back_at = 0x06007B66;
            break;
        case 178: // mode 15
            block(ctx, tm, 2);
            call_held(ctx, tm, 0x06007B6A, f_06012690);
            call_literal_overlay(ctx, tm, 0x06007B6E, entry::kStgMode15);
            back_at = 0x06007B74;
            break;
        case 192: // mode 16
            call_literal(ctx, tm, 0x06007B78, entry::kMode16, f_06051148);
            back_at = 0x06007B7E;
            break;
        case 202: // mode 17
            call_literal(ctx, tm, 0x06007B82, entry::kMode17, f_060548D6);
            back_at = 0x06007B88;
            break;
        default:
            // A displacement the loop does not know: wherever it points.
            jump_via(ctx, kModeSwitchBase + disp);
            return;
        }
        block(ctx, tm, 2);
        issue(ctx, tm, back_at);
        branch_poll(ctx, tm);
    }
}

} // namespace p_mnk
