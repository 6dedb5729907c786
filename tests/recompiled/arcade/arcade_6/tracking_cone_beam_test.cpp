// The tracking cone beam: switching on and off by the parent's bit, tracking
// the chosen player, the catch test and its spawn beat with charges and rest,
// the target choice and the cone's drawing calls.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// The cone, the object it hangs on, and the slot that the spawn call hands out for a caught
// player.
constexpr u32 kSlot = slot_at(240), kParent = slot_at(220), kCaughtObject = slot_at(250);
constexpr u32 kFollow = 0x0602F42E, kPalette = 0x0605AFAC, kDistance = 0x060044DE, kDirection = 0x06031E14;
constexpr u32 kSpawn = 0x0602EF48, kRing = 0x0601E3B6, kTurn = 0x0601EC4C, kOffset = 0x0601E494;
constexpr u32 kLines = 0x0600F0D8;
constexpr u32 kPatterns = 0x060F48AC, kPoints = 0x060F9958;
constexpr u32 kPlayer1 = 0x060BD9CC, kPlayer2 = 0x060BD9D8;

std::map<u32, u32> g_distances, g_directions; // by the player's position address / x difference
// The ring call has two arguments beyond r4 to r7, passed on the stack, which a Call record cannot
// hold.
u32 g_stacked[2];
void distance(SH2Context& ctx) {
    g_calls.push_back({kDistance, ctx.r[4], ctx.r[5], 0, 0});
    ctx.r[0] = g_distances[ctx.r[4]];
    rts(ctx);
}
// This one leaves no entry in the log, so the call lists expected below do not contain it.
void direction(SH2Context& ctx) {
    ctx.r[0] = g_directions[ctx.r[4]];
    rts(ctx);
}
void ring(SH2Context& ctx) {
    g_calls.push_back({kRing, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_stacked[0] = ld32(ctx.r[15]);
    g_stacked[1] = ld32(ctx.r[15] + 4);
    rts(ctx);
}
u32 g_range = 0;
void lines(SH2Context& ctx) {
    g_calls.push_back({kLines, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_range = ld32(ctx.r[15]);
    rts(ctx);
}

class ConeBeam : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFollow, kPalette, kSpawn, kTurn, kOffset>();
        stand_in(kDistance, distance);
        stand_in(kDirection, direction);
        stand_in(kRing, ring);
        stand_in(kLines, lines);
        g_distances.clear();
        g_directions.clear();
        // A nonzero answer means that the parent still exists. Tests of a lost parent set it to 0.
        g_answers[kFollow] = kParent;
        put8(kSlot, 0x33);
        put32(kSlot + 52, 0x00010000);
        put32(kSlot + 56, 0x00020000);
        put32(kSlot + 60, 0x00300000);
    }
    void frame() { handler(p_arcade_6::f_060E702A, kSlot); }
    // Phase 2 with the given target, length and angle; players absent.
    void tracking(u32 target, u32 length, u32 angle) {
        put8(kSlot + 2, 2);
        // Bit 0 of the parent's word at 116 is the switch. Without it a frame in phase 2 would
        // change to phase 3.
        put16(kParent + 116, 1);
        put16(kSlot + 114, target);
        put16(kSlot + 124, length);
        put16(kSlot + 90, angle);
        put16(kSlot + 126, 5);
        put16(kSlot + 128, 0);
    }
    // Direction answers are looked up by the x difference to the cone, whose x is 0x00010000, so
    // two players need different x values. A direction is one byte, the high half of an angle:
    // 0x40 stands for 0x4000.
    void player(u32 p, u32 x, u32 y, u32 dist, u32 dir) {
        put8(0x060BD9C0 + p, 1);
        const u32 pos = p == 0 ? kPlayer1 : kPlayer2;
        put32(pos, x);
        put32(pos + 4, y);
        g_distances[pos] = dist;
        g_directions[x - 0x00010000] = dir;
    }
    // A result of 0 means that the cone was not drawn, so it cannot pass for either of the two
    // pattern addresses.
    u32 patterns() const { return first(kLines) != nullptr ? first(kLines)->r6 : 0; }
};

TEST_F(ConeBeam, set_up_waits_for_the_switch_and_loads_the_palette_once) {
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 90), 0x8000u);
    EXPECT_EQ(get16(kSlot + 126), 5u);
    EXPECT_EQ(get16(kSlot + 24), 0x210u);
    EXPECT_EQ(get16(kSlot + 102), 0x210u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow})) << "nothing drawn while off";
    put16(kParent + 116, 0x0001);
    // Switching on loads the palette and moves to phase 2, but does not draw yet; the cone first
    // appears in the frame after.
    g_calls.clear();
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kPalette}));
    EXPECT_EQ(g_calls[1].r4, 0x100u);
    EXPECT_EQ(g_calls[1].r5, 0x230u);
    EXPECT_EQ(g_calls[1].r6, 32u);
    EXPECT_EQ(g_calls[1].r7, 0x060EFA54u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(ConeBeam, a_lost_parent_frees_the_slot_in_every_phase) {
    for (u32 phase : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot + 2, phase);
        g_answers[kFollow] = 0;
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kLines), 0u);
        TearDown();
    }
}

// Target 0 means that none is chosen yet. The random number 3 gives player 2, and that frame
// neither turns nor lengthens the cone, even though a player is present.
TEST_F(ConeBeam, first_tracking_frame_only_picks_a_target_at_random) {
    tracking(0, 0, 0x8000);
    player(0, 0x00110000, 0, 5, 0x40);
    g_randoms = {0x0003};
    frame();
    EXPECT_EQ(get16(kSlot + 114), 2u);
    EXPECT_EQ(get16(kSlot + 90), 0x8000u);
    EXPECT_EQ(get16(kSlot + 124), 0u);
    EXPECT_EQ(patterns(), kPatterns);
}

// An absent target hands over to the other number in each frame, so 1 becomes 2, then 1, then 2.
// This switch draws no random number.
TEST_F(ConeBeam, without_players_the_target_alternates_every_frame) {
    tracking(1, 0, 0x8000);
    std::vector<u32> targets;
    for (int k = 0; k < 3; k++) {
        frame();
        targets.push_back(get16(kSlot + 114));
    }
    EXPECT_EQ(targets, (std::vector<u32>{2, 1, 2}));
    EXPECT_EQ(count(kDistance), 0u);
    EXPECT_EQ(count(kSpawn), 0u);
    EXPECT_EQ(count(kRandom), 0u);
}

TEST_F(ConeBeam, the_target_is_tracked_by_angle_and_length_steps) {
    tracking(1, 10, 0x1000);
    // From 0x1000 to 0xC000 it is 0xB000 upwards but only 0x5000 downwards through zero, so the
    // angle falls by one step of 0x200. The length grows by 8 towards the distance of 100.
    player(0, 0x00110000, 0, 100, 0xC0); // 0xC000: the shorter way falls
    frame();
    EXPECT_EQ(get16(kSlot + 90), 0x0E00u);
    EXPECT_EQ(get16(kSlot + 124), 18u);
}

// The length must be greater than the distance, so 50 against 50 misses and 51 catches. The player
// lies at 0x4000 and sixteen directions are 0x1000, so 0x3000 and 0x5000 still catch while one
// unit further out does not.
TEST_F(ConeBeam, catch_needs_length_past_the_player_and_the_axis_within_sixteen_directions) {
    struct Case {
        u32 length, dist, angle;
        bool caught;
    } cases[] = {
        {50, 50, 0x4000, false}, {51, 50, 0x4000, true},  {51, 50, 0x5000, true},
        {51, 50, 0x3000, true},  {51, 50, 0x5001, false}, {51, 50, 0x2FFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << std::hex << c.angle);
        SetUp();
        tracking(2, c.length, c.angle); // player 2 absent: nothing steps
        put32(0x0608DB90, 1);           // not a spawn beat
        player(0, 0x00110000, 0, c.dist, 0x40);
        frame();
        // The pattern list shows the outcome: a catch moves the pointer 30 bytes on.
        EXPECT_EQ(patterns(), c.caught ? kPatterns + 30 : kPatterns);
        TearDown();
    }
}

// A spawn costs one charge only if it got a slot, so the failed try keeps its 3. Spending the last
// charge starts the rest, which stands at 44 after that frame. With no charges the rest counts
// down in place of a spawn, and when it reaches 0 all five charges return.
TEST_F(ConeBeam, spawn_beat_uses_charges_and_rests_after_the_fifth) {
    struct Case {
        u32 charges, recharge, answer;
        u32 charges_after, recharge_after;
        size_t spawns;
    } cases[] = {
        {5, 0, kCaughtObject, 4, 0, 1}, {1, 0, kCaughtObject, 0, 44, 1}, {3, 0, 0, 3, 0, 1},
        {0, 2, kCaughtObject, 0, 1, 0}, {0, 1, kCaughtObject, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charges);
        SetUp();
        tracking(2, 100, 0x4000);
        put16(kSlot + 126, c.charges);
        put16(kSlot + 128, c.recharge);
        put32(0x0608DB90, 0x30);
        player(0, 0x00110000, 0x00220000, 50, 0x40);
        g_answers[kSpawn] = c.answer;
        frame();
        EXPECT_EQ(count(kSpawn), c.spawns);
        if (c.spawns != 0) {
            EXPECT_EQ(first(kSpawn)->r4, kSlot);
            EXPECT_EQ(first(kSpawn)->r5, 0x060F48E8u);
            EXPECT_EQ(first(kSpawn)->r6, 208u);
            EXPECT_EQ(first(kSpawn)->r7, 48u);
        }
        if (c.answer != 0 && c.spawns != 0) {
            // The new object is put at the player's x and y with z at 0, not at the z of the cone.
            EXPECT_EQ(get32(kCaughtObject + 52), 0x00110000u);
            EXPECT_EQ(get32(kCaughtObject + 56), 0x00220000u);
            EXPECT_EQ(get32(kCaughtObject + 60), 0u);
        }
        EXPECT_EQ(get16(kSlot + 126), c.charges_after);
        EXPECT_EQ(get16(kSlot + 128), c.recharge_after);
        EXPECT_EQ(patterns(), kPatterns + 30);
        TearDown();
    }
}

// Frame 0x40 is a multiple of 32 and 0x50 is not, so only the first hands the target over. Player
// 1 is present but 500 away, beyond the cone's length of 100, so player 2 is the only one caught.
TEST_F(ConeBeam, a_caught_other_player_takes_the_target_on_the_32_frame_beat) {
    struct Case {
        u32 frame, target;
    } cases[] = {{0x40, 2}, {0x50, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SetUp();
        tracking(1, 100, 0x4000);
        put32(0x0608DB90, c.frame);
        player(0, 0x00110000, 0, 500, 0x40); // present, not caught
        player(1, 0x00120000, 0, 50, 0x40);
        frame();
        EXPECT_EQ(get16(kSlot + 114), c.target);
        TearDown();
    }
}

TEST_F(ConeBeam, switched_off_it_turns_home_and_shrinks_and_wakes_with_a_reset) {
    put8(kSlot + 2, 2);
    put16(kSlot + 114, 1);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u) << "the bit is clear";
    EXPECT_EQ(count(kLines), 1u) << "that frame still runs in full";
    // While switched off, each frame takes 0x80 from the angle and 16 from the length, and no
    // distance is measured.
    put16(kSlot + 90, 0x0100);
    put16(kSlot + 124, 20);
    g_calls.clear();
    frame();
    EXPECT_EQ(get16(kSlot + 90), 0x0080u);
    EXPECT_EQ(get16(kSlot + 124), 4u);
    EXPECT_EQ(patterns(), kPatterns);
    EXPECT_EQ(count(kDistance), 0u);
    put16(kParent + 116, 1);
    // A half-used charge count and a running rest show that waking resets both, to 5 and 0.
    put16(kSlot + 126, 2);
    put16(kSlot + 128, 9);
    const u32 kept = get16(kSlot + 114);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // The waking frame starts over from 0x8000 but still takes the step of the switched-off phase:
    // 0x8000 - 0x80 = 0x7F80.
    EXPECT_EQ(get16(kSlot + 90), 0x7F80u);
    EXPECT_EQ(get16(kSlot + 124), 0u);
    EXPECT_EQ(get16(kSlot + 126), 5u);
    EXPECT_EQ(get16(kSlot + 128), 0u);
    EXPECT_EQ(get16(kSlot + 114), kept) << "the target is kept";
}

TEST_F(ConeBeam, the_cone_is_built_from_the_length_angle_and_frame_count) {
    // The amplitude is the length times 0x80, held to 16 bits: 0x1FF gives 0xFF80, while 0x200
    // would give 0x10000 and is limited to 0xFFFF.
    struct Case {
        u32 length, amplitude;
    } cases[] = {{0, 0}, {0x1FF, 0xFF80}, {0x200, 0xFFFF}, {0x300, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SetUp();
        put8(kSlot + 2, 3);
        put16(kSlot + 90, 0x4000);
        // Phase 3 takes 16 off the length before the cone is built, so 16 is added here to arrive
        // at the length of the case.
        put16(kSlot + 124, c.length + 16);
        put32(0x0608DB90, 0x12345);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kFollow, kRing, kTurn, kOffset, kLines}));
        // Points are three longs each, x, y and z. Point 19 lies on the axis at minus the length
        // in 16.16 form, and point 0 is the apex.
        EXPECT_EQ(get32(kPoints + 12 * 19 + 4), 0u - (c.length << 16));
        EXPECT_EQ(get32(kPoints + 8), 0x00300000u) << "the apex";
        const Call& r = g_calls[1];
        EXPECT_EQ(r.r4, kPoints + 12 * 19);
        EXPECT_EQ(r.r5, c.amplitude);
        // Only the low byte of the frame count 0x12345 is passed on.
        EXPECT_EQ(r.r6, 0x45u);
        EXPECT_EQ(r.r7, 16u);
        EXPECT_EQ(g_stacked[0], 17u);
        EXPECT_EQ(g_stacked[1], kPoints + 12);
        // The turn call takes the high byte of the angle: 0x4000 less the step of 0x80 is 0x3F80.
        EXPECT_EQ(g_calls[2].r4, 0x3Fu) << "the angle after its step home";
        EXPECT_EQ(g_calls[3].r4, kSlot + 52);
        EXPECT_EQ(g_calls[4].r4, kPoints);
        EXPECT_EQ(g_calls[4].r5, 16u);
        EXPECT_EQ(g_calls[4].r7, 1u);
        EXPECT_EQ(g_range, 0x00C00000u);
        TearDown();
    }
}

} // namespace
