// The game-over picture: one frame's VDP1 list of one character of the
// sequence's set, and the test that ends the sequence on its countdown or on
// a press of Start, A, B or C.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_06013EFA{module, 0x06013EFA, f_06013EFA, 65};
Routine r_06013F80{module, 0x06013F80, f_06013F80, 36};

namespace {
using namespace flow;
constexpr u32 kOddCharacter = 28;
constexpr u32 kExitButtons = 0x0F00;
constexpr u32 kPlayEnd = 3;
} // namespace

// The caller passes the character number in r4. The layout's four longs are copied to the stack
// because the library calls take pointers into them: the longs at +8 and +12 go to one call each,
// and one of the first two goes with the character.
void f_06013EFA(SH2Context& ctx) {
    enter(ctx, r_06013EFA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    for (u32 k = 0; k < 4; k++)
        st32(r[15] + 4 * k, ld32(kGameOverLayout + 4 * k));
    r[4] = 1;
    polled_call(ctx, tm, f_0605C054, 0x06013F1C);
    block(ctx, tm, 3);
    r[4] = 0;
    r[5] = r[15] + 8;
    polled_call(ctx, tm, f_0605C29C, 0x06013F24);
    block(ctx, tm, 3);
    r[4] = 0;
    r[5] = r[15] + 12;
    polled_call(ctx, tm, f_0605C260, 0x06013F2C);
    block(ctx, tm, 14);
    // Character 28 takes the layout long at +4, every other the one at +0. The address is worked
    // out before the pushes, which move r15; the 8 added after the call drops both stacked
    // arguments again.
    const u32 at = (r[14] & 0xFFFF) == kOddCharacter ? r[15] + 4 : r[15];
    push(ctx, at);
    push(ctx, r[14]);
    r[4] = 0x1FF;
    r[5] = 0;
    r[6] = 0xA0;
    r[7] = 0;
    polled_call(ctx, tm, f_0605C4C4, 0x06013F5A);
    r[15] += 8;
    polled_call(ctx, tm, f_0605C0FC, 0x06013F62);
    block(ctx, tm, 6);
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Returns -1 in r0 while the sequence goes on and 0 once it has ended.
void f_06013F80(SH2Context& ctx) {
    enter(ctx, r_06013F80);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    r[4] = lds16(kContinueCount);
    st16(kContinueCount, r[4] - 1);
    // The test uses the count from before the decrement, so a count of 0 still lets this call pass
    // and stores -1, and the next call ends the sequence.
    bool end = i32(r[4]) < 0;
    if (!end) {
        block(ctx, tm, 4);
        end = (ld16(kPressed1) & kExitButtons) != 0;
    }
    if (!end) {
        block(ctx, tm, 4);
        end = (ld16(kPressed2) & kExitButtons) != 0;
    }
    if (!end) {
        block(ctx, tm, 3);
        ctx.pr = pop(ctx);
        r[0] = u32(-1);
        return rts(ctx);
    }
    block(ctx, tm, 8);
    // Keeping 0xFFFF clears no flag, so kOver is only added. The sub-mode written next sends the
    // dispatcher's next pass to play_end.
    word_bits(kPlayerFlags, 0xFFFF, play_flag::kOver);
    st8(kSubModeByte, kPlayEnd);
    polled_call(ctx, tm, f_0601209A, 0x06013FBC);
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
