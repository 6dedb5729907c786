// The boss's gun part: the dispatch through the image's jump table (also to
// a body no entry names), the command body, the sweep and volley counters,
// the shot groups' muzzles and spacing, the tracking clamp and the
// break-off to the explosion.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// The fixture spaces slots 0xC0 bytes apart, so the gun's slot 230 and the boss's slot 200 do not
// overlap. The two are joined through the long at +8 of the gun, which SetUp fills in.
constexpr u32 kGun = slot_at(230), kBoss = slot_at(200);
constexpr u32 kFollow = 0x06013D98, kRemainder = 0x060532BC, kLinked = 0x0602F07E, kWeighted = 0x06027BEC;
constexpr u32 kOffsetParts = 0x0602F132, kNearest = 0x06027DC8, kClamp = 0x06027A60, kAimed = 0x0602EB30;
constexpr u32 kDebris = 0x06028CCC, kSound = 0x06011B44, kVector = 0x060144C6, kMove = 0x06014380;
constexpr u32 kActivate = 0x06005F68, kTurn = 0x060280A8, kFlash = 0x060245D0, kDraw = 0x0600ECAA;
constexpr u32 kCommand = 0x060E90BC, kTable = 0x060E1E94, kRank = 0x0608DBA4, kFrameWord = 0x0608DB92;
// Halfword offsets of the phase bodies, indexed by the phase byte at +2 of the slot. An offset
// counts from 0x060E1E8E, so phase 1 with 82 runs the body at 0x060E1EE0. The order is that of the
// phases, not of the addresses: phase 7 has 582 and phase 8 has 464.
constexpr u16 kBodies[13] = {32, 82, 160, 228, 272, 338, 426, 582, 464, 490, 928, 680, 866};

// Computes a real result, since one canned answer could not suit different operands. The dividend
// comes in r1 and the divisor in r0, which must not be zero. The log keeps them in its r4 and r5
// fields, in that order.
void remainder(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, 0});
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}
// Target of the computed jump. It returns without popping anything, so the registers the routine
// pushed are still on the stack when the test looks at r15.
void elsewhere(SH2Context& ctx) {
    g_calls.push_back({0x060E1E8E + 1000, ctx.r[4], 0, 0, 0, 0});
    rts(ctx);
}

// Puts one gun part under a living boss and runs it a frame at a time. Tests choose the phase byte
// directly instead of playing through the earlier phases.
class GunPart : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Recorded routines answer 0 until a test sets g_answers. For the follow routine 0 means
        // the parent is still there; the lost-parent test answers 0xFFFFFFFF.
        record<kFollow, kLinked, kWeighted, kOffsetParts, kNearest, kClamp, kAimed, kDebris, kSound, kVector, kMove,
               kActivate, kTurn, kFlash, kDraw>();
        stand_in(kRemainder, remainder);
        draws({});
        // Each entry is two bytes wide, so phase p reads kTable + 2 * p. A test may overwrite an
        // entry after this to send a phase somewhere else.
        for (u32 p = 0; p < 13; p++)
            put16(kTable + 2 * p, kBodies[p]);
        put32(kGun + 8, kBoss);
    }
    void frame() { handler(p_arcade_4::f_060E1E24, kGun); }
    void command(u32 v) { put16(kCommand, v); }
};

TEST_F(GunPart, command_body_sets_phase_and_rate) {
    // 0x1234, 0xAAAA and 0xBBBB are the values planted before the frame, so finding them again
    // means the field was not written. Commands 0 and 2 set a rate and command 3 starts both
    // counters. Command 7 leaves the part waiting in phase 1.
    struct Case {
        u32 command, phase, rate, counter, countdown;
    } cases[] = {{0, 1, 64, 0xAAAA, 0xBBBB}, {1, 2, 0x1234, 0xAAAA, 0xBBBB}, {2, 7, 256, 0xAAAA, 0xBBBB},
                 {3, 9, 0x1234, 1, 1},      {4, 4, 0x1234, 0xAAAA, 0xBBBB}, {7, 1, 0x1234, 0xAAAA, 0xBBBB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Clears the call log and the answers between cases; otherwise order() would also list the
        // calls of the cases before.
        SetUp();
        put8(kGun + 2, 1);
        command(c.command);
        put16(kGun + 90, 0x0500);
        put16(kGun + 120, 0x1234);
        put16(kGun + 122, 0xAAAA);
        put16(kGun + 124, 0xBBBB);
        put16(kFrameWord, 0x0003);
        frame();
        EXPECT_EQ(get8(kGun + 2), c.phase);
        EXPECT_EQ(get16(kGun + 120), c.rate);
        EXPECT_EQ(get16(kGun + 122), c.counter);
        EXPECT_EQ(get16(kGun + 124), c.countdown);
        EXPECT_EQ(get16(kGun + 90), c.command == 0 ? 0u : 0x0500u);
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kTurn, kFlash, kDraw}));
    }
}

TEST_F(GunPart, a_table_entry_that_names_no_body_is_a_computed_jump) {
    put8(kGun + 2, 1);
    // Overwrites the entry of phase 1. 1000 is not among kBodies, so the dispatch has to compute
    // the address instead of choosing a known body.
    put16(kTable + 2, 1000);
    stand_in(0x060E1E8E + 1000, elsewhere);
    // The jump lands inside the routine's frame: the code there owns its exit.
    ctx.r[4] = kGun;
    // Called directly and not through frame(), because handler() expects the saved registers back
    // and this exit leaves them pushed.
    p_arcade_4::f_060E1E24(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, 0x060E1E8E + 1000}));
    // 36 bytes are nine longs: eight registers and the scratch long.
    EXPECT_EQ(ctx.r[15], kStack - 36) << "the registers and the scratch long still pushed";
}

TEST_F(GunPart, the_break_off_order_comes_before_the_phase_even_at_set_up) {
    command(0xFFFF);
    // The first draw of 0x12345 contributes 0x2345, which with 0x8000 added gives 0xA345 at +72.
    // Once these four are used up, further draws return 0.
    draws({0x12345, 0x1F00, 0x7F, 0x3F});
    put8(kGun, 1);
    frame();
    EXPECT_EQ(get8(kGun), 1u) << "the set-up never ran";
    EXPECT_EQ(get8(kGun + 2), 12u);
    EXPECT_EQ(count(kDebris), 16u);
    EXPECT_EQ(get32(kGun + 72), 0x2345u + 0x8000);
    EXPECT_EQ(get16(kGun + 128), 63u);
    EXPECT_EQ(get16(kGun + 130), 138u);
    const Call& v = *first(kVector);
    EXPECT_EQ(v.r5, 0xFFFFFF00u) << "0x1F00 - 0x2000, sign-extended";
    EXPECT_EQ(v.r6, 0x2345u + 0x8000);
    EXPECT_EQ(first(kSound)->r4, 69u);
    EXPECT_EQ(first(kAimed)->r5, 0x060E6210u);
    EXPECT_EQ(order().back(), kDraw);
    EXPECT_EQ(count(kTurn), 1u) << "the break-off frame still turns on the parent";
    EXPECT_GE(ticks(), 7) << "the debris loop polls when it branches back";
}

TEST_F(GunPart, flight_spins_then_becomes_the_explosion) {
    put8(kGun + 2, 12);
    put16(kGun + 130, 1);
    put16(kGun + 94, 0x1000);
    // As a signed halfword 0xFFC0 is -64, so the angle at +94 goes from 0x1000 to 0x0FC0 in one
    // frame.
    put16(kGun + 128, 0xFFC0);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kMove, kFlash, kDraw}));
    EXPECT_EQ(get16(kGun + 94), 0x0FC0u);
    // The slot keeps its state here and just the log is emptied, so the second frame shows what
    // happens once the countdown at +130 has run out: the slot is handed over and not drawn.
    g_calls.clear();
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kMove, kActivate}));
    EXPECT_EQ(first(kActivate)->r4, 0x06028F6Cu);
    EXPECT_EQ(first(kActivate)->r5, kGun);
}

// The turn routine is a recorder and never moves the angle at +92. The test therefore places that
// angle itself, first short of the target at +90 and then on it.
TEST_F(GunPart, sweep_holds_only_on_target_frames) {
    put8(kGun + 2, 3);
    put16(kGun + 122, 0);
    put16(kGun + 90, 0x100);
    put16(kGun + 92, 0x80);
    frame();
    EXPECT_EQ(get16(kGun + 122), 0u) << "short of the target the counter keeps its value";
    put16(kGun + 92, 0x100);
    // A hold of 0 still takes two frames on target: the first leaves the phase at 3, the second
    // moves it to 2.
    frame();
    EXPECT_EQ(get8(kGun + 2), 3u);
    frame();
    EXPECT_EQ(get8(kGun + 2), 2u);
    // The pick: target, hold and rate from three random numbers.
    command(1);
    // 0x3001 counts as 1, and 1 - 0x1800 is -0x17FF, stored as 0xE801. The draw of 0x1F gives a
    // hold of 15, and 0x1FF gives a rate of 0xFF + 0x180 = 0x27F.
    draws({0x3001, 0x1F, 0x1FF});
    frame();
    EXPECT_EQ(get16(kGun + 90), u16(1 - 0x1800));
    EXPECT_EQ(get16(kGun + 122), 15u);
    EXPECT_EQ(get16(kGun + 120), 0xFFu + 0x180);
    EXPECT_EQ(get8(kGun + 2), 3u);
}

TEST_F(GunPart, volley_on_target_spawns_by_rank_and_pauses) {
    put32(kRank, 0xE0); // index 7
    // The spawn lists are longs, and the volley divides the rank by 32 to index them: 0xE0 / 32 =
    // 7. The shot groups use a finer scale, where 0x30 is already entry 3.
    put32(0x060E7B04 + 4 * 7, 0x060E9400);
    put8(kGun + 2, 5);
    command(4);
    put16(kGun + 90, 0x40);
    put16(kGun + 92, 0x40);
    g_answers[kWeighted] = 70;
    draws({0x0F00, 0x30});
    frame();
    const Call& v = *first(kLinked);
    EXPECT_EQ(v.r5, 0x060E9400u);
    EXPECT_EQ(v.r6, 0x0800u);
    EXPECT_EQ(v.r7, 256u);
    EXPECT_EQ(v.top, 128u);
    // The pause wraps within 0 to 63: 48 + 70 = 118, which leaves 54.
    EXPECT_EQ(get16(kGun + 122), (0x30u + 70) & 63);
    EXPECT_EQ(get8(kGun + 2), 6u);
    command(2);
    frame();
    EXPECT_EQ(get8(kGun + 2), 1u) << "another command sends the pause back";
}

TEST_F(GunPart, shot_groups_alternate_muzzles_and_track) {
    put32(kRank, 0x30); // >> 4 = 3
    // Entry 3 of a table of longs, hence 12 bytes in. The two longs at 0x060E7AFC are the muzzles,
    // picked by the low bit of the group counter at +122.
    put32(0x060E7ABC + 12, 0x060E9500);
    put32(0x060E7AFC, 0x060E9600);
    put32(0x060E7AFC + 4, 0x060E9610);
    put8(kGun + 2, 9);
    command(3);
    // An odd counter picks the second muzzle, 0x060E9610. The counter then becomes 2, so the next
    // group leaves from the first, 0x060E9600.
    put16(kGun + 122, 1);
    // 0xFFFF is -1, an expired countdown, so a group fires in this frame. The reload of 40 is
    // stored whole and first drops to 39 a frame later.
    put16(kGun + 124, 0xFFFF);
    g_answers[kWeighted] = 40;
    frame();
    const Call& g = *first(kOffsetParts);
    EXPECT_EQ(g.r5, 0x060E9500u);
    EXPECT_EQ(g.r6, 0x060E9610u);
    EXPECT_EQ(g.r7, 0xFFFF8000u);
    EXPECT_EQ(g.top, 256u);
    EXPECT_EQ(get16(kGun + 122), 2u);
    EXPECT_EQ(get16(kGun + 124), 40u);
    EXPECT_EQ(count(kNearest), 1u);
    g_calls.clear();
    frame();
    EXPECT_EQ(count(kOffsetParts), 0u);
    EXPECT_EQ(get16(kGun + 124), 39u);
    command(2);
    put16(kGun + 124, 0xFFFF);
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kGun + 2), 1u);
    EXPECT_EQ(count(kOffsetParts), 1u) << "the group still fires in the frame the command changes";
    EXPECT_EQ(first(kOffsetParts)->r6, 0x060E9600u);
}

TEST_F(GunPart, tracking_makes_the_direction_relative_and_clamps_it) {
    put8(kGun + 2, 7);
    command(2);
    put16(kBoss + 94, 0x1000);
    put16(kGun + 118, 0x5000);
    // The clamp is a recorder, so the test proves which limits are passed and that the answer is
    // used, not the clamping itself.
    g_answers[kClamp] = 0x2800;
    frame();
    EXPECT_EQ(get16(kGun + 118), 0x4000u) << "kept when no player: still made relative";
    const Call& c = *first(kClamp);
    // These differences wrap to negative longs: -0x4000 for the direction and -0x800 for the lower
    // limit. They match the register only if the routine sign-extends its halfwords.
    EXPECT_EQ(c.r4, 0x4000u - 0x8000);
    EXPECT_EQ(c.r5, 0x1000u - 0x1800);
    EXPECT_EQ(c.r6, 0x1000u + 0x1800);
    EXPECT_EQ(get16(kGun + 90), 0x2800u);
    const Call& n = *first(kNearest);
    EXPECT_EQ(n.r4, kGun + 52);
    EXPECT_EQ(n.r5, kGun + 116);
    EXPECT_EQ(n.r6, kGun + 118);
    // The turn gets the address of the current angle at +92 and the value of the target, the
    // clamped direction also kept at +90.
    const Call& t = *first(kTurn);
    EXPECT_EQ(t.r4, kGun + 92);
    EXPECT_EQ(t.r5, 0x2800u);
}

TEST_F(GunPart, a_lost_parent_frees_the_part_only_up_to_phase_10) {
    g_answers[kFollow] = 0xFFFFFFFF;
    // 10 and 11 sit on either side of the limit; 13 lies one past the last entry of the jump
    // table.
    for (u32 phase : {0u, 10u, 11u, 13u}) {
        SCOPED_TRACE(phase);
        // SetUp is not repeated here, because it would also erase the answer that says the parent
        // is lost.
        g_calls.clear();
        put8(kGun, 120);
        put8(kGun + 2, phase);
        draws({});
        frame();
        EXPECT_EQ(get8(kGun), phase <= 10 ? 0u : 120u);
        EXPECT_EQ(count(kFollow), phase <= 10 ? 1u : 0u);
    }
}

} // namespace
