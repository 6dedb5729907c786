// Parts that ride on a parent while their script plays and break away when
// the animation step turns negative. Kind A is sent off at half a turn, takes
// hits on its points and becomes the small explosion; kind B is thrown along
// its own heading, brakes its x speed once it falls, and goes at the first
// hit. A part leaving the screen below the middle is freed but still moves,
// is tested and drawn that frame; kind A destroyed in that frame takes its
// slot back as the explosion.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

// Runs two kinds of part through one state machine, run_part, with a PartKind supplying the
// numbers and choosing the branches. Phase 0 sets the slot up and goes on into phase 1 in the same
// call; phase 1 follows the parent until the script step returns a negative value, and break_away
// then prepares phase 2, the free flight. Throughout, r14 holds the slot and r13 the record 16
// bytes into it, which the animation and draw calls take.
Routine r_0602BA7C{module, 0x0602BA7C, f_0602BA7C, 213};
Routine r_0602BC26{module, 0x0602BC26, f_0602BC26, 261};

namespace {
using namespace helper_slot;
using namespace enemy_slot;

// What differs between the kinds. The tables below fill it by position, so moving a u32 field
// would silently shift the numbers. The speed and rise pairs are the two arguments of
// progress_word and progress_long.
struct PartKind {
    const Routine& self;
    bool thrown; // kind B
    u32 colour, patterns, attached_script, free_script, sound, hit_class;
    u32 speed_a, speed_b, rise_a, rise_b;
};

// Pops in the reverse of run_part's pushes: PR first, then r12, r13 and r14.
void leave(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 8, 7});
    ctx.pr = pop(ctx);
    for (int i = 12; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    rts(ctx);
}
// r4 must take the record before the pops overwrite r13. PR is restored before the jump, so the
// draw routine returns directly to run_part's caller.
void draw(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 10, 8});
    ctx.r[4] = ctx.r[13];
    ctx.pr = pop(ctx);
    for (int i = 12; i <= 14; i++)
        ctx.r[i] = pop(ctx);
    jump(ctx, f_0600E6E6);
}

// Runs in phase 0. The hit class stays 0 while the part is attached, and break_away later gives it
// the kind's own class. The phase becomes 1 here, so the next call skips this step.
void set_up(SH2Context& ctx, const Timing& tm, const PartKind& k, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 38, 32});
    st8(r[14] + slot::kKind, 0x92);
    st16(r[14] + kDrawFlags, 0x80);
    st32(r[14] + kPatternTable, k.patterns);
    st16(r[14] + kSavedColour, k.colour);
    st16(r[14] + kColour, k.colour);
    st8(r[14] + kPlayerBits, 0);
    st8(r[14] + kHitClass, 0);
    st16(r[13] + helper_record::kPattern, 0);
    st8(r[14] + kHalfSize, 8);
    // Kind A alone gets hit points; kind B needs none, since its hit test ends it with a single
    // result.
    if (!k.thrown) st16(r[14] + kHitPoints, progress_word(ctx, tm, 2, 12, at + 44));
    block(ctx, tm, {at + 44, at + 46, 3});
    r[4] = r[13];
    polled_call(ctx, tm, f_0600C1F4, at + 50);
    block(ctx, tm, {at + 50, at + 56, 6});
    st8(r[14] + slot::kPhase, 1);
    r[4] = r[13];
    r[5] = k.attached_script;
    polled_call(ctx, tm, f_0601617C, at + 60);
}

// The break-away, in the call whose animation step turned negative.
void break_away(SH2Context& ctx, const Timing& tm, const PartKind& k, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 2, 3});
    request_sound(ctx, tm, k.sound, at + 6);
    block(ctx, tm, {at + 6, at + 10, 4});
    if (k.thrown) st32(r[14] + kPatternTable, kFreePartPatterns);
    r[4] = r[13];
    r[5] = k.free_script;
    polled_call(ctx, tm, f_0601617C, at + 14);
    block(ctx, tm, {at + 14, at + 16, 2});
    // The new script is stepped at once because the draw that ends this call runs without another
    // step.
    r[4] = r[13];
    polled_call(ctx, tm, f_0601612A, at + 20);
    block(ctx, tm, {at + 20, at + 36, 15});
    if (k.thrown) st16(r[14] + kColour, 0);
    st8(r[14] + kHitClass, k.hit_class);
    st8(r[14] + kHalfSize, 4);
    st8(r[14] + kPower, 10);
    r[12] = progress_word(ctx, tm, k.speed_a, k.speed_b, at + 40);
    block(ctx, tm, {at + 40, at + 50, 9});
    if (k.thrown) {
        // The slot's signed word is added to the drawn speed, with 0x200 as the floor: 0x300 with
        // -0x200 gives 0x100, which becomes 0x200. A strongly negative word therefore cannot turn
        // the part backwards.
        r[12] = exts16(r[12]) + lds16(r[14] + kWordB);
        if (i32(r[12]) <= 0x200) r[12] = 0x200;
    }
    st16(r[14] + kSpeed, r[12]);
    if (k.thrown) st32(r[14] + kOffsetX, progress_long(ctx, tm, 0x400, 0x800, at + 54));
    block(ctx, tm, {at + 54, at + 56, 3});
    st32(r[14] + kOffsetY, progress_long(ctx, tm, k.rise_a, k.rise_b, at + 60));
    block(ctx, tm, {at + 60, at + 64, 4});
    // Kind A's heading is replaced before f_06034D68 runs; kind B keeps the one it already has.
    if (!k.thrown) st16(r[14] + kHeading, 0x8000);
    r[4] = r[13];
    polled_call(ctx, tm, f_06034D68, at + 68);
    block(ctx, tm, {at + 68, at + 76, 8});
    // The first 30 flight calls count this down to 0; from the 31st on, run_part calls f_0602AA4A
    // instead.
    st16(r[14] + kTimer, 30);
    st8(r[14] + slot::kPhase, 2);
}

void run_part(SH2Context& ctx, const PartKind& k) {
    const Timing tm = helper_entry(ctx, k.self);
    u32* r = ctx.r;
    const u32 at = k.self.address;
    block(ctx, tm, {at, at + 14, 14});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + 16;
    // The phase is read once, so after set_up the old value 0 still passes the test below and the
    // part follows its parent in its very first call.
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) set_up(ctx, tm, k, at + 16);
    if (phase <= 1) {
        block(ctx, tm, {at + 76, at + 78, 2});
        r[4] = r[14];
        polled_call(ctx, tm, f_06015B4E, at + 82);
        block(ctx, tm, {at + 82, at + 86, 4});
        // A result of -1 from the parent step ends the part at once, without an animation step or
        // a draw.
        if (r[0] == 0xFFFFFFFF) {
            free_slot(r[14]);
            return leave(ctx, tm, at + 400);
        }
        r[4] = r[13];
        polled_call(ctx, tm, f_0601612A, at + 92);
        block(ctx, tm, {at + 92, at + 94, 3});
        if (i32(r[0]) < 0) break_away(ctx, tm, k, at + 96);
        return draw(ctx, tm, at + 410);
    }
    if (phase != 2 && !(k.thrown && phase == 3)) return leave(ctx, tm, at + 400);

    block(ctx, tm, {at + 176, at + 182, 7});
    r[1] = ld16(r[14] + kTimer);
    if (r[1] != 0) {
        st16(r[14] + kTimer, r[1] - 1);
    } else {
        r[4] = r[13];
        r[5] = 0x8000;
        polled_call(ctx, tm, f_0602AA4A, at + 188);
    }
    block(ctx, tm, {at + 188, at + 200, 12});
    // The y offset acts as a constant acceleration, added to the velocity in each flight call.
    // Positive y is downward, so kind B's brake below starts once the sum passes 0.
    r[1] = ld32(r[14] + kVelocityY) + ld32(r[14] + kOffsetY);
    st32(r[14] + kVelocityY, r[1]);
    if (k.thrown && i32(r[1]) > 0) {
        r[4] = r[13];
        polled_call(ctx, tm, f_06016FAA, at + 204);
    }
    block(ctx, tm, {at + 204, at + 210, 7});
    // At or above the middle this test is skipped, so a part that rises out at the top is not
    // freed here and can fall back into view.
    if (i32(ld32(r[14] + kY)) > 0) {
        r[4] = r[14];
        polled_call(ctx, tm, f_060165E4, at + 216);
        block(ctx, tm, {at + 216, at + 218, 3});
        if (r[0] != 0) free_slot(r[14]);
    }
    block(ctx, tm, {at + 220, at + 222, 2});
    r[4] = r[14];
    polled_call(ctx, tm, f_060163C2, at + 226);
    block(ctx, tm, {at + 226, at + 228, 2});
    r[4] = r[14];
    if (!k.thrown) {
        polled_call(ctx, tm, f_060279BC, at + 232);
        block(ctx, tm, {at + 232, at + 234, 3});
        if (i32(r[0]) < 0) {
            block(ctx, tm, {at + 236, at + 248, 11});
            // The explosion call needs the slot in r5, so r5 is loaded before the pops overwrite
            // r14. The jump leaves this part undrawn.
            r[4] = kSmallExplosion;
            r[5] = r[14];
            ctx.pr = pop(ctx);
            for (int i = 12; i <= 14; i++)
                r[i] = pop(ctx);
            return jump(ctx, f_06007EC8);
        }
    } else {
        polled_call(ctx, tm, f_06027F00, at + 232);
        block(ctx, tm, {at + 232, at + 234, 3});
        // The sense differs from kind A's test: here 0 means the part is finished, there a
        // negative value does.
        if (r[0] == 0) {
            free_slot(r[14]);
            return leave(ctx, tm, at + 400);
        }
    }
    block(ctx, tm, {at + 250, at + 252, 2});
    // In flight the step's result is ignored, so a negative value no longer triggers anything.
    r[4] = r[13];
    polled_call(ctx, tm, f_0601612A, at + 256);
    draw(ctx, tm, at + 410);
}

const PartKind kKindA{
    r_0602BA7C, false,  0xE0,  kFreePartPatterns, kPartAAttachedScript, kPartAFreeScript, 43, 0xC5, 0x400,
    0xA00,      0x3000, 0x6000};
const PartKind kKindB{
    r_0602BC26, true,  0x670, kCommonPatternTable, kChargeScript, kPartBFreeScript, 40, 0xC1, 0x300,
    0x700,      0xB00, 0x1300};
} // namespace

void f_0602BA7C(SH2Context& ctx) {
    run_part(ctx, kKindA);
}

void f_0602BC26(SH2Context& ctx) {
    run_part(ctx, kKindB);
}

} // namespace p_mnk
