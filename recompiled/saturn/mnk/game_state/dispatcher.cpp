// The game-state dispatcher: a whole game, one pass per displayed frame, for
// as long as mode_byte holds an in-game mode. Each pass runs the block of the
// sub-state and then the frame tail (frame wait, pads, soft reset, input
// sources, status display, pass counters). The runtime meets the game at the
// loop head: a waiting capture runs there, a loaded player state resumes
// there, and the combat timing is switched on there for stage play.
#include "recompiled/saturn/mnk/game_state/dispatcher_states.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/tools/player_state.h"

namespace p_mnk {

Routine r_06013FC8{module, 0x06013FC8, dispatch_game_state_06013FC8, 1239};

namespace {
using namespace flow;
using namespace dispatcher;

constexpr u32 kJumpTable = 0x06014088;
constexpr u32 kJumpBase = 0x06014086;
constexpr u32 kStates = 10;
using Block = void (*)(SH2Context&, const Timing&);
struct TableEntry {
    u32 distance;
    Block block;
};
constexpr TableEntry kBlocks[kStates] = {
    {22, game_start}, {356, stage_start}, {566, stage_play}, {1618, play_end}, {1726, all_cleared},
    {1822, hand_off}, {1892, fade_out},   {2044, fade_in},   {2174, picture},  {2286, wait},
};

bool in_game(u32 mode) {
    return mode == 6 || mode == 14 || mode == 7;
}

void prologue(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= frame::kSize;
    st8(frame_at(ctx, frame::kSelector), 0);
    st32(frame_at(ctx, frame::kShip1), kShipChoice);
    st32(frame_at(ctx, frame::kShip2), kShipChoice + 1);
    st32(frame_at(ctx, frame::kFastMask), kFastForwardMask);
    st32(frame_at(ctx, frame::kLoopOption), kPackedSettings);
    st32(frame_at(ctx, frame::kSingleStage), kSingleStageChoice);
    st16(frame_at(ctx, frame::kFullWhite), 0x00FF);
    r[9] = kModeByte;
    r[10] = kPlayerFlags;
    r[11] = kShipWord;
    r[12] = kSubModeByte;
    r[13] = kMinus255;
    r[14] = 0;
}

void epilogue(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    ctx.r[15] += frame::kSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void frame_tail(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    polled_call(ctx, tm, f_0606116E, 0x0601497C);
    polled_call(ctx, tm, f_060056C8, 0x06014982);
    block(ctx, tm, 3);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, 0x0601498E);
    polled_call(ctx, tm, sample_controller_edges_0600562A, 0x06014994);
    polled_call(ctx, tm, f_0602231C, 0x0601499A);
    block(ctx, tm, 2);
    if (r[0] != 0) polled_call(ctx, tm, f_06012BE4, 0x060149A2);
    block(ctx, tm, 4);
    const u32 selector = ld8(frame_at(ctx, frame::kSelector));
    if (selector == 0) {
        polled_call(ctx, tm, f_0602200E, 0x060149B0);
    } else if (selector == 1) {
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_0602210C, 0x060149BC);
    }
    polled_call(ctx, tm, f_0602294A, 0x060149C2);
    block(ctx, tm, 10);
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
    st32(kScreenTimer, ld32(kScreenTimer) + 1);
}

// One pass from the loop head; false when the jump table led nowhere and the
// dispatcher has returned.
bool pass(SH2Context& ctx, const Timing& tm) {
    if (player_state::capture) player_state::capture();
    block(ctx, tm, 4);
    const u32 state = ld8(kSubModeByte);
    if (ctx.cpu == 0) {
        ostrel_timing::combat_active = state == 2 && !ostrel_timing::no_slowdown;
        ostrel_timing::fast_combat = state == 2 && ostrel_timing::no_slowdown;
    }
    block(ctx, tm, 3);
    if (state < kStates) {
        block(ctx, tm, 6);
        const u32 distance = exts16(ld16(kJumpTable + 2 * state));
        const TableEntry* hit = nullptr;
        for (const TableEntry& e : kBlocks)
            if (e.distance == distance) hit = &e;
        if (!hit) {
            call_via(ctx, kJumpBase + distance, 0x0601408A);
            epilogue(ctx, tm);
            return false;
        }
        hit->block(ctx, tm);
    }
    frame_tail(ctx, tm);
    return true;
}
} // namespace

void dispatch_game_state_06013FC8(SH2Context& ctx) {
    enter(ctx, r_06013FC8);
    // Both timing switches are the caller's again whenever the call ends.
    FlagScope<u8> combat(ostrel_timing::combat_active);
    FlagScope<u8> fast(ostrel_timing::fast_combat);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    if (player_state::resume_combat) {
        player_state::resume_combat = false;
    } else {
        prologue(ctx, tm);
        block(ctx, tm, 5);
        if (!in_game(ld8(kModeByte))) return epilogue(ctx, tm);
    }
    for (;;) {
        if (!pass(ctx, tm)) return;
        block(ctx, tm, 5);
        if (!in_game(ld8(ctx.r[9]))) return epilogue(ctx, tm);
        branch_poll(ctx, tm);
    }
}

} // namespace p_mnk
