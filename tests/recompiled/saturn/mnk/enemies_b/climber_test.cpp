// The overtaking climber: its side and start, the flight into the depth with
// the effect behind the reference depth, and the climb that banks and fires.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kClimber = slot_at(213);
// Made-up handler addresses, put in word 24 of the two fragments in the set-up, so the address in
// a spawned slot's word 4 tells which fragment was used.
constexpr u32 kNearHandler = 0x06041110, kFarHandler = 0x06042220;

// Every case starts from tables whose values give away the index that was read: direction entry h
// holds 3h, and bank pattern i holds 0x100 + i. The play field runs from -160.0 (0xFF600000) to
// 160.0 (0x00A00000) in 16.16 fixed point.
class ClimberTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put32(kPlayBounds, 0xFF600000);
        put32(kPlayXMax, 0x00A00000);
        put32(kNearFragment + 24, kNearHandler);
        put32(kFarFragment + 24, kFarHandler);
        for (u32 h = 0; h < 256; h++)
            put_direction(h, 3 * h, 0);
        for (u32 i = 0; i < 32; i++)
            put16(kBankPatterns + 2 * i, 0x100 + i);
        put32(kGameProgress, 0x35);
        // Byte 12 is entry 3 of the longword table, the one that progress 0x35 selects (0x35 / 16
        // = 3). The firing test depends on this limit of 100.
        put32(kFiringDistances + 12, 100);
        // A reference depth of -256.0 lies below every z used here, so a climber counts as ahead
        // of it unless a test sets another depth.
        reference(0xFF000000, 0);
    }
    // Rebuilds the slot from zeros so that no field survives from the case before. The display
    // list, the slots from 256 up, the call log and the call counts are reset with it, since the
    // tests compare absolute counts.
    void install(u32 phase, u32 x = 0x00050000) {
        std::memset(g_wram_h + (kClimber & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kClimber, {0x90, 0, u8(phase), 0});
        put_vec(kClimber + kX, x, 0x00100000, 0x00200000);
        put16(kDisplayListCount, 0);
        clear_slots(256, 128);
        log().clear();
        calls().clear();
    }
};

// An x of 0 costs one more random number, whose bit 0 picks the side (odd is left); any other x
// uses its sign and skips that draw. Set-up then starts the climber up to 31 units inside its edge
// and puts the target up to 127 units inside the same edge.
TEST_F(ClimberTest, the_side_comes_from_the_sign_of_x_or_a_random_number_when_it_is_0) {
    struct Case {
        u32 x, seed;
        int randoms;
    } const cases[] = {{0, 0x10, 5}, {0, 0x11, 5}, {0xFFFB0000, 0x10, 4}, {0x00050000, 0x10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.seed);
        install(0, c.x);
        put32(kRandomSeed, c.seed);
        step(f_0602E19E, kClimber);
        // Replays the generator from the same seed, so r[n] is the number that the n-th draw of
        // the handler must have returned. The order of the draws is therefore part of what is
        // tested.
        u32 r[5], s = c.seed;
        for (u32& v : r)
            v = s = next_random(s);
        const bool left = c.x == 0 ? (r[1] & 1) != 0 : i32(c.x) < 0;
        // Without the side draw, start and target take their numbers one place earlier: r[1] and
        // r[2] instead of r[2] and r[3].
        const u32* at = c.x == 0 ? r + 2 : r + 1; // start x and target offsets
        EXPECT_EQ(calls()[helper_callee::kRandom], c.randoms);
        EXPECT_EQ(get32(kClimber + kY), 0x00100000 + (r[0] & 0x001F0000));
        // Offsets are added at the left edge and subtracted at the right one, so both sides start
        // inside the field. A masked 0x001F0000 at the left gives -160.0 + 31.0 = -129.0.
        if (left) {
            EXPECT_EQ(get32(kClimber + kX), 0xFF600000 + (at[0] & 0x001F0000));
            EXPECT_EQ(get32(kClimber + 76), 0xFF600000 + (at[1] & 0x007F0000));
            EXPECT_EQ(get32(kClimber + 104), kLeftEntryScript);
        } else {
            EXPECT_EQ(get32(kClimber + kX), 0x00A00000 - (at[0] & 0x001F0000));
            EXPECT_EQ(get32(kClimber + 76), 0x00A00000 - (at[1] & 0x007F0000));
            EXPECT_EQ(get32(kClimber + 104), kRightEntryScript);
        }
        EXPECT_EQ(get32(kClimber + kZ), kCameraDepth - 0x10000);
        EXPECT_EQ(get8(kClimber + slot::kPhase), 1u);
    }
}

// The comparison uses the z after the move, 0x001D0000. A reference depth equal to it still draws.
// Behind it, the effect appears up to and including a gap of 16.0 (0x002D0000 - 0x001D0000), and
// one fraction more gives nothing. The mode picks the fragment: 1 the near one, 0 the far one.
TEST_F(ClimberTest, the_flight_is_drawn_ahead_of_the_reference_depth_and_leaves_an_effect_just_behind_it) {
    struct Case {
        const char* name;
        u32 depth, mode;
        bool drawn;
        u32 effect;
    } const cases[] = {
        {"ahead", 0x001D0000, 0, true, 0},
        {"at the depth", 0x001D0000 + 0, 1, true, 0},
        {"just behind, mode 1", 0x00200000, 1, false, kNearHandler},
        {"just behind, mode 0", 0x002D0000, 0, false, kFarHandler},
        {"far behind", 0x002D0001, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(1);
        put_script(0x06031000, {{7, 50, 2}});
        put32(kClimber + 104, 0x06031000);
        reference(c.depth, c.mode);
        put_vec(kClimber + kVelocityX, 0x100, 0, 0);
        std::memset(g_wram_h + (slot_at(320) & 0xFFFFF), 0, kObjectSlotSize * 64);
        step(f_0602E19E, kClimber);
        // z 32.0 less 3.0: the object now lies at 29.0.
        EXPECT_EQ(get32(kClimber + kZ), 0x001D0000u);
        EXPECT_EQ(get32(kClimber + kY), 0x000F0000u);
        EXPECT_EQ(get32(kClimber + kVelocityX), 0x100u + 16 * 3 * 4);
        EXPECT_EQ(queued(), c.drawn ? 1u : 0u);
        EXPECT_EQ(count(b_callee::kDepthFlag), c.drawn ? 1 : 0);
        // Stays 0 when no slot from 320 to 383 is in use, which then matches the effect value 0 of
        // the cases that must spawn nothing.
        u32 spawned = 0;
        for (u32 s = 320; s < 384; s++)
            if (get8(slot_at(s))) spawned = slot_at(s);
        EXPECT_EQ(spawned ? get32(spawned + 4) : 0u, c.effect);
        if (c.effect == kFarHandler) {
            EXPECT_EQ(get16(spawned + 88), 0x300u);
            EXPECT_EQ(get16(spawned + 112), 0x100u);
        }
    }
}

// The frame that meets the 0x80 entry changes the phase to 2 and leaves word 80 at -512.0 and the
// z velocity at -3.0; the climb's own code has its turn on the following call.
TEST_F(ClimberTest, the_end_of_the_flight_script_turns_to_the_climb_next_frame) {
    install(1);
    put_script(0x06031000, {{7, 0, 0x80}});
    put32(kClimber + 104, 0x06031000);
    step(f_0602E19E, kClimber);
    EXPECT_EQ(get8(kClimber + slot::kPhase), 2u);
    EXPECT_EQ(get32(kClimber + 80), 0xFE000000u);
    EXPECT_EQ(get32(kClimber + kVelocityZ), 0xFFFD0000u);
}

// The countdown is lowered before it is tested, so 1 fires in the same frame, and a 0 stays at 0
// while the shot is held back. The distance must exceed the limit: 101 fires and 100 does not. Bit
// 0x40 of word 112 blocks the shot whatever the other two say.
TEST_F(ClimberTest, the_climb_fires_when_the_countdown_is_out_and_the_player_far_enough) {
    struct Case {
        const char* name;
        u32 countdown, distance, never;
        bool fires;
        u32 countdown_after;
    } const cases[] = {
        {"countdown out, far", 0, 101, 0, true, 6}, {"countdown runs out now", 1, 101, 0, true, 6},
        {"countdown running", 3, 101, 0, false, 2}, {"player too near", 0, 100, 0, false, 0},
        {"never fires", 0, 101, 0x40, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(2);
        // Byte 0x96 is the running countdown and byte 0x97 the interval it is reloaded with, which
        // is why 6 is expected after a shot.
        put_bytes(kClimber + 0x96, {u8(c.countdown), 6});
        put16(kClimber + 112, c.never);
        answers()[b_callee::kNearestPlayer] = c.distance;
        answers()[b_callee::kAimHeading] = 0x5500;
        step(f_0602E19E, kClimber);
        EXPECT_EQ(shots(), c.fires ? 1u : 0u);
        if (c.fires) {
            // The list's shot, linked to the climber, turned to the aim.
            EXPECT_EQ(get32(kTopShot + 4), kShotHandler);
            EXPECT_EQ(get32(kTopShot + 8), kClimber);
            EXPECT_EQ(get8(kTopShot + 0x99), 0x90u);
            EXPECT_EQ(get16(kTopShot + kHeading), 0x5500u);
            EXPECT_EQ(get32(kTopShot + 80), 0xFFF00000u);
            EXPECT_EQ(get16(kTopShot + 112), 0x33u);
        }
        EXPECT_EQ(get8(kClimber + 0x96), c.countdown_after);
        EXPECT_EQ(queued(), 1u);
    }
}

// Pattern index 16 is level flight, and the whole part of the x speed, rounded down, is added:
// -0.5 counts as -1 and gives 15, 0.5 gives 16, and 3.0 gives 19. A speed of -16.0 gives 13, so
// the bank goes no further than three steps to that side.
TEST_F(ClimberTest, the_climb_banks_by_its_whole_x_speed) {
    struct Case {
        u32 vx, pattern;
    } const cases[] = {{0xFFFF8000, 0x10F}, {0x00008000, 0x110}, {0x00030000, 0x113}, {0xFFF00000, 0x10D}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        install(2);
        put32(kClimber + kVelocityX, c.vx);
        step(f_0602E19E, kClimber);
        EXPECT_EQ(get16(kClimber + 20), c.pattern);
        EXPECT_EQ(get32(kClimber + kVelocityZ), 0u);
    }
}

// Leaving the view costs two calls: the first sets phase 3 and draws nothing, the second frees the
// slot. The second view is on so that a stray second image would be counted.
TEST_F(ClimberTest, out_of_view_the_climb_ends_next_frame) {
    install(2);
    off_screen(kClimber);
    second_view_on();
    step(f_0602E19E, kClimber);
    EXPECT_EQ(get8(kClimber + slot::kPhase), 3u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(second_views(), 0u);
    step(f_0602E19E, kClimber);
    EXPECT_EQ(get8(kClimber), 0u);
}

} // namespace
