// The roaming enemies' target points and steered angle: ranges, the draws
// each path makes, the ship's limits, and the angle's step inside its arc.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// The two searches the steering code calls. The pickers ask for the nearest ship and read its
// position; the angle routine asks for the nearest player and has a direction written into its
// stack frame.
constexpr u32 kNearestShip = 0x0602AFB6, kNearestPlayer = 0x0602B0E8;
constexpr u32 kShip = 0x0607DEF8 + 14 * 192;
constexpr u32 kShipArea = 0x060900F8;

// Targets and angles are signed 16-bit values in memory, so the word is sign-extended before
// comparison: 0xFFC0 reads as -64.
i32 s16(u32 a) {
    return i16(get16(a));
}

class PickersTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kNearestShip, recorder<kNearestShip>);
    }
    // Makes the search return this ship and gives it a position in whole units, stored as 16.16.
    // Going through u32 keeps the shift well defined for negative coordinates.
    void ship_at(i32 x, i32 y) {
        answer() = kShip;
        put32(kShip + 52, u32(x) << 16);
        put32(kShip + 56, u32(y) << 16);
    }
    // Runs the picker from seed and returns the draws it was expected to make.
    std::vector<u32> draws(u32 seed, int n) {
        // The seed is written to the program's memory and then advanced only in the local copy, so
        // the picker starts from the same state as the prediction. The caller's seed is unchanged
        // too, which lets each block start over from it.
        put32(kRandomSeed, seed);
        std::vector<u32> out;
        for (int i = 0; i < n; i++)
            out.push_back(next_random(seed));
        return out;
    }
};

// A draw returns the new seed itself, so finding the last predicted draw in the seed word proves
// the number of draws made. The number must not depend on the path: the last two pickers make four
// draws with or without a ship.
TEST_F(PickersTest, pickers_draw_a_fixed_count_and_store_their_points) {
    for (u32 seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu, 0x00C0FFEEu}) {
        SCOPED_TRACE(testing::Message() << std::hex << seed);
        {
            const std::vector<u32> r = draws(seed, 2);
            run(p_stg_c::f_060E334A);
            // The distance lies in 64 to 191 and its own lowest bit gives the side: a draw ending
            // in 5 gives 69, which is odd, so x is -69; one ending in 6 gives 70 and stays
            // positive.
            const i32 v = i32(r[0] & 127) + 64;
            EXPECT_EQ(s16(kSlot + 90), (v & 1) ? -v : v);
            EXPECT_EQ(s16(kSlot + 92), -i32(r[1] % 48) - 48);
            EXPECT_EQ(get32(kRandomSeed), r[1]);
        }
        {
            const std::vector<u32> r = draws(seed, 2);
            run(p_stg_c::f_060E338C);
            // x covers -192 to 191 and y covers -64 to 63. The same ranges serve as the fallback
            // of f_060E33C2 when no ship is found.
            EXPECT_EQ(s16(kSlot + 90), i32(r[0] % 384) - 192);
            EXPECT_EQ(s16(kSlot + 92), i32(r[1] & 127) - 64);
            EXPECT_EQ(get32(kRandomSeed), r[1]);
        }
        for (bool present : {true, false}) {
            SCOPED_TRACE(present ? "ship present" : "no ship");
            // The search's answer outlasts an iteration, so it is cleared first; otherwise the
            // case without a ship could still find the earlier one.
            answer() = 0;
            if (present) ship_at(20, 10);
            std::vector<u32> r = draws(seed, 4);
            run(p_stg_c::f_060E33C2);
            if (present) {
                EXPECT_EQ(s16(kSlot + 90), 20 + i32(r[0] & 63) - 32);
                EXPECT_EQ(s16(kSlot + 92), 10 - i32(r[1] % 48) - 64);
            } else {
                EXPECT_EQ(s16(kSlot + 90), i32(r[0] % 384) - 192);
                EXPECT_EQ(s16(kSlot + 92), i32(r[1] & 127) - 64);
            }
            // The third and fourth draws set two more words, from 0xC00 to 0x2BFF and from 0x800
            // to 0x17FF, whichever way the point was chosen.
            EXPECT_EQ(get32(kSlot + 76), (r[2] & 0x1FFF) + 0xC00);
            EXPECT_EQ(get32(kSlot + 80), (r[3] & 0xFFF) + 0x800);
            EXPECT_EQ(get32(kRandomSeed), r[3]);

            r = draws(seed, 4);
            // Area 2 makes y independent of the ship, so only x differs between the two cases.
            put32(kShipArea, 2);
            run(p_stg_c::f_060E346C);
            EXPECT_EQ(s16(kSlot + 90), present ? 20 + i32(r[0] & 63) - 32 : i32(r[0] % 384) - 192);
            EXPECT_EQ(s16(kSlot + 92), -i32(r[1] % 48) - 48);
            EXPECT_EQ(get32(kSlot + 76), (r[2] & 0x1FFF) + 0xC00);
            EXPECT_EQ(get32(kSlot + 80), (r[3] & 0xFFF) + 0x800);
            EXPECT_EQ(get32(kRandomSeed), r[3]);
        }
    }
}

// The bounds show the limits applied to the ship before the jitter: x to -160..160 and y to
// -64..32. For x = 300 the target lies between 160 - 32 = 128 and 160 + 31 = 191; for y = 100 it
// lies between 32 - 64 - 47 = -79 and 32 - 64 = -32.
TEST_F(PickersTest, ships_far_out_are_limited_before_the_jitter) {
    struct Case {
        i32 x, y;
        i32 x_low, x_high, y_low, y_high;
    } const cases[] = {
        {300, 0, 128, 191, -111, -64},
        {-300, 0, -192, -129, -111, -64},
        {0, 100, -32, 31, -79, -32},
        {0, -100, -32, 31, -175, -128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ship_at(c.x, c.y);
        for (u32 seed = 0; seed < 64; seed++) {
            put32(kRandomSeed, seed * 0x9E3779B9u);
            run(p_stg_c::f_060E33C2);
            EXPECT_GE(s16(kSlot + 90), c.x_low);
            EXPECT_LE(s16(kSlot + 90), c.x_high);
            EXPECT_GE(s16(kSlot + 92), c.y_low);
            EXPECT_LE(s16(kSlot + 92), c.y_high);
        }
    }
}

// Only an area word of exactly 2 selects the band -95 to -48; other values give -159 to -64. The
// value 0x80000002 shows that all 32 bits are compared and not just the low half.
TEST_F(PickersTest, play_area_picks_the_y_band) {
    struct Case {
        u32 area;
        i32 low, high;
    } const cases[] = {{2, -95, -48}, {0, -159, -64}, {3, -159, -64}, {0x80000002, -159, -64}};
    ship_at(0, 500); // the ship's y plays no part
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        put32(kShipArea, c.area);
        for (u32 seed = 0; seed < 64; seed++) {
            const std::vector<u32> r = draws(seed * 0x2545F491u, 4);
            run(p_stg_c::f_060E346C);
            const i32 y = c.area == 2 ? -i32(r[1] % 48) - 48 : -i32(r[1] % 96) - 64;
            EXPECT_EQ(s16(kSlot + 92), y);
            EXPECT_GE(y, c.low);
            EXPECT_LE(y, c.high);
        }
    }
}

TEST_F(PickersTest, side_picker_never_comes_within_64_of_the_middle) {
    for (u32 seed = 0; seed < 256; seed++) {
        put32(kRandomSeed, seed * 0x01000193u);
        run(p_stg_c::f_060E334A);
        const i32 x = s16(kSlot + 90);
        EXPECT_GE(std::abs(x), 64);
        // The parity test also works on the stored negative value, because negating an odd number
        // leaves it odd: -65 & 1 is 1.
        EXPECT_EQ(x > 0, (x & 1) == 0) << x;
    }
}

// The nearest player's direction as the main program's routine would write
// it; no player: nothing written.
u32& direction_answer() {
    static u32 d;
    return d;
}
bool& player_present() {
    static bool p;
    return p;
}
void nearest_player(SH2Context& c) {
    log().push_back({kNearestPlayer, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // Both results go through pointers, r5 and r6, into the caller's frame. With no player neither
    // is written and r0 is 0, so the caller's frame keeps whatever it held.
    if (player_present()) {
        put16(c.r[5], 0x0123);
        put16(c.r[6], direction_answer());
    }
    c.r[0] = player_present() ? 0x0607DEF8 + 14 * 192 : 0;
    rts(c);
}

class SteeringTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kNearestPlayer, nearest_player);
        player_present() = true;
        // Turn rates: entry i is 0x40 + i, so the step shows the index taken.
        for (u32 i = 0; i < 16; i++)
            put16(0x060E774C + 2 * i, 0x40 + i);
    }
    // Sets the words the routine reads and runs one frame. Negative modes, targets and angles are
    // stored as their low 16 bits, and the frame count at +126 matters for the redraw in mode 5.
    void steer(i32 mode, i32 target, i32 angle, u32 frames = 1) {
        put16(kSlot + 38, u32(mode));
        put16(kSlot + 44, u32(target));
        put16(kSlot + 50, u32(angle));
        put16(kSlot + 126, frames);
        run(p_stg_c::f_060E3130);
    }
    // Eight saved registers take 32 bytes and the locals 76. The direction word lies at the bottom
    // of the locals, and the 16 copied turn rates fill the last 32 bytes, from +44 up to +76.
    static constexpr u32 kFrame = kStack - 8 * 4 - 76; // below the saved r8-r14 and PR
};

// Half a turn is 0x8000, added with 16-bit wrap and then limited to the mode's arc. Direction
// 0x7F00 becomes 0xFF00, or -0x100, and fits; direction 0 becomes -0x8000 and stops at -0x1000,
// -0x2000 or -0x3800 in modes 0, 1 and 2.
TEST_F(SteeringTest, player_modes_aim_half_a_turn_from_the_player_within_the_arc) {
    struct Case {
        i32 mode;
        u16 direction;
        i32 target;
    } const cases[] = {
        {0, 0x8000, 0},       {0, 0x7F00, -0x100},  {0, 0x0000, -0x1000}, {0, 0x9000, 0x1000},
        {1, 0x0000, -0x2000}, {1, 0xA000, 0x2000},  {1, 0x9800, 0x1800},  {2, 0x0000, -0x3800},
        {2, 0xB000, 0x3000},  {2, 0x4000, -0x3800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::hex << c.direction);
        log().clear();
        direction_answer() = c.direction;
        steer(c.mode, 0x1234, 0);
        EXPECT_EQ(s16(kSlot + 44), c.target);
        ASSERT_EQ(log().size(), 1u);
        // The two output pointers must lie in the routine's own frame. r7 is compared with itself,
        // as it is no argument of this call.
        EXPECT_EQ(log()[0], (Call{kNearestPlayer, kSlot + 52, kFrame + 8, kFrame, log()[0].r7, 0}));
    }
}

// Nothing is written when the search fails, so the routine goes on with the word already in its
// frame: 0x8400 + 0x8000 wraps to 0x0400, which lies inside mode 0's arc.
TEST_F(SteeringTest, missing_player_leaves_the_frames_old_direction) {
    player_present() = false;
    put16(kFrame, 0x8400); // what an earlier routine left in the frame
    steer(0, 0x1234, 0);
    EXPECT_EQ(s16(kSlot + 44), 0x0400);
}

// Mode 4 sets the target to 0, and mode 5 draws a new one at frame counts 0 and 64 but not at 1 or
// 33. The remaining modes here keep 0x1234, and no case searches for a player. A new target lies
// between -0x2000 and 0x1FFF.
TEST_F(SteeringTest, other_modes_hold_zero_or_redraw_the_target) {
    struct Case {
        i32 mode;
        u32 frames;
        bool draws;
        i32 target; // when no draw
    } const cases[] = {
        {3, 0, false, 0x1234}, {4, 0, false, 0},       {5, 1, false, 0x1234}, {5, 33, false, 0x1234},
        {6, 0, false, 0x1234}, {-1, 0, false, 0x1234}, {5, 0, true, 0},       {5, 64, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.frames);
        log().clear();
        u32 seed = 0x600DF00D;
        put32(kRandomSeed, seed);
        steer(c.mode, 0x1234, 0x1234, c.frames);
        EXPECT_TRUE(log().empty());
        if (c.draws) {
            const u32 r = next_random(seed);
            EXPECT_EQ(s16(kSlot + 44), i32(r & 0x3FFF) - 0x2000);
        } else {
            EXPECT_EQ(s16(kSlot + 44), c.target);
        }
        // next_random advances the local seed only in the drawing cases, so this one comparison
        // checks for exactly one draw there and for none in the others.
        EXPECT_EQ(get32(kRandomSeed), seed);
    }
}

// The high byte of the distance, capped at 15, selects the rate: 0x0500 takes entry 5 and moves
// 0x45, while 0x3E00 takes entry 15 and moves 0x4F. A distance no larger than the step lands on
// the target. The limit is applied after the step: 0x0FF0 + 0x4F = 0x103F is cut back to 0x1000,
// and an angle of 0x3000 goes straight to 0x1000.
TEST_F(SteeringTest, angle_steps_by_the_rate_of_the_difference) {
    struct Case {
        const char* name;
        i32 mode, target, angle, after;
    } const cases[] = {
        {"within one step lands", 3, 0x0020, 0x0000, 0x0020},
        {"small difference uses entry 0", 3, 0x00FF, 0x0000, 0x0040},
        {"entry by the high byte", 3, 0x0500, 0x0000, 0x0045},
        {"down", 3, -0x0800, 0x0000, -0x0048},
        {"large differences share entry 15", 5, 0x1F00, -0x1F00, -0x1F00 + 0x4F},
        {"target on the limit is reached", 3, 0x1000, 0x0FD0, 0x1000},
        {"outside the arc snaps to the limit", 3, 0, 0x3000, 0x1000},
        {"outside on the low side", 3, 0, -0x3000, -0x1000},
        {"target beyond the limit stops there", 3, 0x2000, 0x0FF0, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steer(c.mode, c.target, c.angle, 1);
        EXPECT_EQ(s16(kSlot + 50), c.after);
    }
}

// Reads the frame after the routine has returned, which works because its locals are still in
// memory below the stack pointer.
TEST_F(SteeringTest, turn_rates_are_copied_into_the_frame) {
    steer(3, 0, 0);
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(get16(kFrame + 44 + 2 * i), 0x40 + i);
}

} // namespace
} // namespace stg_c_test
