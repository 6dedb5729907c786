// The run-and-wander sprite: its set-up's random draws in order for both
// variants, the run that ends past its length, the wander's turns and speed
// walk, and the last frame that neither moves nor draws.
#include <deque>

#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Calls the sprite's routine one frame at a time on an object slot built by hand, with scripted
// random numbers and the helpers recorded. The byte at offset 2 holds the phase: 0 and 1 set the
// object up, 2 runs, 3 wanders, and 4 does nothing. Set-up goes straight on into the run for one
// variant and into the wander phase for the other. Since the numbers are handed out in call order,
// an extra, missing or swapped draw changes the fields that the tests check afterwards.
constexpr u32 kObj = 0x0607DEF8 + 310 * 192;
constexpr u32 kParent = 0x0607DEF8 + 250 * 192;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kOffset = 0x06016520;
constexpr u32 kVelocity = 0x06045F14;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kMove = 0x06048876;
constexpr u32 kDraw = 0x0600F03E;

// The random stand-in: answers the test's numbers in order.
std::deque<u32>& numbers() {
    static std::deque<u32> n;
    return n;
}
void scripted_random(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = numbers().empty() ? 0 : numbers().front();
    if (!numbers().empty()) numbers().pop_front();
    rts(c);
}

class WanderTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kRandom, scripted_random);
        record<kScript>();
        record<kOffset>();
        record<kVelocity>();
        record<kAnimate>();
        record<kMove>();
        record<kDraw>();
        numbers().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        // Set-up follows this pointer and takes over the parent's long at offset 60.
        put32(kObj + 8, kParent);
        put32(kParent + 60, 0x00770000);
        put16(kObj + 94, 0x2000);
    }
    // One call is one frame.
    void step() { run(p_stg_e::f_060E1DA0, kObj); }
    u32 word(u32 offset) const { return get16(kObj + offset); }
};

// A nonzero word at offset 112 picks this variant. The draws fill, in order, the speed, the run
// length, the sideways distance, the side, the turning bias and the wander time. Only low bits
// count, so side 0x17 is taken as 7 and falls below 8.
TEST_F(WanderTest, run_variant_set_up_draws_six_numbers_in_order) {
    struct Case {
        const char* name;
        u8 phase;
        u32 side, bias;
        u16 turn_bias;
        u32 side_heading;
    } const cases[] = {
        {"phase 1, side below 8", 1, 0x17, 0x25, 1, 0xE000},
        {"phase 0 is the same", 0, 0x17, 0x25, 1, 0xE000},
        {"side 8 or more", 1, 0x08, 0x25, 0, 0x6000},
        {"bias below 2 stops turning", 1, 0x08, 0x31, 3, 0x6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, c.phase, 0});
        put16(kObj + 112, 1);
        // This stale distance and the stale turn below must both be cleared by set-up.
        put32(kObj + 84, 0x5555);
        put16(kObj + 92, 0x1234);
        numbers() = {0x1234, 0x56, 0x7B, c.side, c.bias, 0x4C};
        step();
        EXPECT_EQ(addresses(), (std::vector<u32>{kScript, kRandom, kRandom, kRandom, kRandom, kOffset,
                                                 kRandom, kVelocity, kRandom, kAnimate, kMove, kDraw}));
        // The speed is 0x80 plus the low byte of 0x1234, which makes 0xB4.
        EXPECT_EQ(word(114), 0x80u + 0x34);
        // 0x56 adds 6 to the least length of 5, and the sum is kept shifted left by 8 as 0x0B00.
        EXPECT_EQ(word(130), (5u + 6) << 8);
        const Call offset = calls_to(kOffset)[0];
        EXPECT_EQ(offset.r4, kObj + 52);
        // The sideways heading is a quarter turn from 0x2000: 0xE000 for a side below 8, 0x6000
        // otherwise.
        EXPECT_EQ(offset.r5 & 0xFFFF, c.side_heading);
        EXPECT_EQ(offset.r6, 3u << 8);
        EXPECT_EQ(word(90), c.turn_bias);
        const Call velocity = calls_to(kVelocity)[0];
        EXPECT_EQ(velocity.r4, kObj + 64);
        EXPECT_EQ(velocity.r5, 0x2000u);
        EXPECT_EQ(velocity.r6, 0xB4u);
        // The last draw, 0x4C, adds 12 to the least time of 15.
        EXPECT_EQ(word(122), 15u + 12);
        EXPECT_EQ(word(92), 0u);
        // Set-up zeroes the distance and the run in the same call adds the speed once, so 0xB4 is
        // left.
        EXPECT_EQ(get32(kObj + 84), 0xB4u); // the set-up frame's run step
        EXPECT_EQ(get8(kObj + 2), 2u);
        EXPECT_EQ(get32(kObj + 60), 0x00770000u);
        EXPECT_EQ(get8(kObj + 16), 1u);
        EXPECT_EQ(word(98), 0x0100u);
        EXPECT_EQ(get32(kObj + 108), 0x060ED2E4u);
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E8D00u);
        EXPECT_EQ(calls_to(kDraw)[0].r4, kObj + 16);
    }
}

// This variant makes two offset calls, first ahead along the heading and then sideways, and goes
// to phase 3 without a run. The distance ahead is the remainder by the length, so it stays below
// the length.
TEST_F(WanderTest, scatter_variant_jumps_ahead_and_wanders_from_the_next_call) {
    put16(kObj + 112, 0);
    // speed, length 32 + 9 = 41, lateral 5, ahead 100 % 41 = 18, side, bias, frames
    numbers() = {0x10, 0x29, 0x05, 100, 0x0F, 0x0F, 0x00};
    step();
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(calls_to(kRandom).size(), 7u);
    const auto offsets = calls_to(kOffset);
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0].r5, 0x2000u);
    EXPECT_EQ(offsets[0].r6, 18u << 8);
    EXPECT_EQ(offsets[1].r5, 0x6000u);
    EXPECT_EQ(offsets[1].r6, 5u << 8);
    EXPECT_EQ(word(114), 0x180u);
    EXPECT_EQ(word(130), 41u << 8);
    EXPECT_EQ(get8(kObj + 2), 3u);
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
}

// The speed is added first and the sum must be greater than the length: 0x300 + 0x100 equals 0x400
// and keeps running, while 0x301 + 0x100 passes it. The frame that changes the phase still moves
// and draws.
TEST_F(WanderTest, the_run_ends_once_its_distance_passes_the_length) {
    struct Case {
        u32 distance;
        u8 phase_after;
    } const cases[] = {{0x0400 - 0x100, 2}, {0x0400 - 0xFF, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        log().clear();
        put_bytes(kObj, {1, 0, 2, 0});
        put16(kObj + 114, 0x100);
        put16(kObj + 130, 0x0400);
        put32(kObj + 84, c.distance);
        step();
        EXPECT_EQ(get8(kObj + 2), c.phase_after);
        EXPECT_EQ(addresses(), (std::vector<u32>{kAnimate, kMove, kDraw}));
        EXPECT_TRUE(calls_to(kVelocity).empty());
    }
}

// The draws are the side, the size of the turn and the speed change, in that order. Bias 3 skips
// the first two. The top bit of 0x8123 is dropped, leaving 0x123. Speed moves by 8 but stays at
// the top of 200, and a step down needs more than 8: 9 becomes 1, while 8 stays 8.
TEST_F(WanderTest, wander_turns_by_its_bias_and_walks_its_speed) {
    struct Case {
        const char* name;
        u16 bias;
        std::vector<u32> draws;
        u16 speed, top;
        u16 offset_after, speed_after;
    } const cases[] = {
        {"bias 0, low side grows", 0, {9, 0x8123, 0}, 100, 200, 0x1000 + 0x123, 92},
        {"bias 0, high side shrinks", 0, {10, 0x0123, 15}, 100, 200, 0x1000 - 0x123, 108},
        {"bias 1, high side grows", 1, {10, 0x07FF, 15}, 200, 200, 0x1000 + 0x7FF, 200},
        {"bias 1, low side shrinks", 1, {3, 0x0001, 3}, 8, 200, 0x0FFF, 8},
        {"bias 3 does not turn or draw for it", 3, {3}, 9, 200, 0x1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 3, 0});
        put16(kObj + 90, c.bias);
        put16(kObj + 92, 0x1000);
        put16(kObj + 88, c.speed);
        put16(kObj + 114, c.top);
        put16(kObj + 122, 5);
        numbers() = {c.draws.begin(), c.draws.end()};
        step();
        EXPECT_TRUE(numbers().empty());
        EXPECT_EQ(word(92), c.offset_after);
        EXPECT_EQ(word(88), c.speed_after);
        EXPECT_EQ(word(122), 4u);
        const Call velocity = calls_to(kVelocity).at(0);
        // Velocity is worked out from the new turn and the new speed, so both must be updated
        // before that call.
        EXPECT_EQ(velocity.r5 & 0xFFFF, (0x2000u + c.offset_after) & 0xFFFF);
        EXPECT_EQ(velocity.r6, c.speed_after);
        const std::vector<u32> all = addresses();
        // Only the tail is compared, as the number of draws before it depends on the bias.
        EXPECT_EQ(std::vector<u32>(all.end() - 3, all.end()), (std::vector<u32>{kVelocity, kMove, kDraw}));
    }
}

// The time left goes from 1 to 0, which frees the object after the turn. There are two draws
// instead of three because the speed change is skipped along with the velocity, move and draw
// calls.
TEST_F(WanderTest, the_last_wander_frame_turns_but_neither_moves_nor_draws) {
    put_bytes(kObj, {1, 0, 3, 0});
    put16(kObj + 90, 0);
    put16(kObj + 92, 0);
    put16(kObj + 122, 1);
    numbers() = {0, 0x10};
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(word(92), 0x10u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAnimate, kRandom, kRandom}));
}

TEST_F(WanderTest, phases_past_3_do_nothing) {
    put_bytes(kObj, {1, 0, 4, 0});
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test
