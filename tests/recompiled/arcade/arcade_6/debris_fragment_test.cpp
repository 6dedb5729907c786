// The debris fragment: one draw sets picture, speed and lifetime; it flies
// and draws for its lifetime and frees its slot in the frame after.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(330);
constexpr u32 kVelocity = 0x060315C4, kMove = 0x06014412, kQueue = 0x0600E352;

// The slot starts with kind 1 and phase 0, so a test's first frame is the set-up call unless it
// writes the phase itself.
class DebrisFragment : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kVelocity, kMove, kQueue>();
        put8(kSlot, 1);
    }
    void frame() { handler(p_arcade_6::f_060E82E4, kSlot); }
};

// The low byte of the draw gives the speed, 0x200 + 4 * byte: 0xFF gives 0x5FC and 0x02 gives
// 0x208. Bits 16 to 19 are added to a lifetime of 10, so 0xF gives 25 and 2 gives 12. The ones
// elsewhere in the third draw change neither.
TEST_F(DebrisFragment, set_up_takes_picture_speed_and_lifetime_from_one_draw) {
    struct Case {
        u32 random, speed, pattern, lifetime;
    } cases[] = {{0, 0x200, 1, 10}, {0x000F00FF, 0x5FC, 4, 25}, {0xFFF2FF02, 0x208, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        SetUp();
        g_randoms = {c.random};
        frame();
        EXPECT_EQ(get8(kSlot), 4u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 88), c.speed);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(get16(kSlot + 24), 0x200u);
        EXPECT_EQ(get16(kSlot + 122), c.lifetime);
        EXPECT_EQ(get32(kSlot + 108), 0x06074694u);
        EXPECT_EQ(order(), (std::vector<u32>{kRandom, kVelocity})) << "neither moved nor drawn";
        EXPECT_EQ(g_calls[1].r4, kSlot + 16);
        TearDown();
    }
}

// The lifetime is lowered before it is tested, and the fragment lives until it goes below zero.
// Ten flying frames take it from 10 to 0, and the eleventh reaches -1, stored as 0xFFFF.
TEST_F(DebrisFragment, lifetime_of_ten_flies_ten_frames_then_frees_the_slot) {
    g_randoms = {0};
    frame();
    for (int k = 0; k < 10; k++) {
        g_calls.clear();
        frame();
        ASSERT_EQ(order(), (std::vector<u32>{kMove, kQueue})) << k;
        EXPECT_EQ(g_calls[1].r4, kSlot + 16) << "the draw is the routine's tail";
        EXPECT_EQ(get8(kSlot), 4u);
    }
    g_calls.clear();
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kSlot + 122), 0xFFFFu);
}

// The tick count adds up over the frames: two calls in set-up, then two for move and draw.
TEST_F(DebrisFragment, outside_combat_each_call_polls_once_the_tail_draw_too) {
    g_randoms = {0};
    frame();
    EXPECT_EQ(ticks(), 2);
    frame();
    EXPECT_EQ(ticks(), 4);
    put16(kSlot + 122, 0);
    frame();
    EXPECT_EQ(ticks(), 4) << "the freeing frame calls nothing";
}

// The sign is judged before the result is cut to 16 bits: 0x8000 is -32768, so one less is still
// negative and frees the slot, although the stored word is 0x7FFF. A slot left alive keeps kind 1,
// since starting in phase 1 skips the set-up that writes 4.
TEST_F(DebrisFragment, an_object_started_in_flight_counts_down_what_it_holds) {
    for (u32 left : {0x0000u, 0x8000u, 0x0001u}) {
        SCOPED_TRACE(left);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 122, left);
        frame();
        EXPECT_EQ(get8(kSlot), left == 1 ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 122), (left - 1) & 0xFFFF);
        EXPECT_EQ(count(kRandom), 0u);
        TearDown();
    }
}

} // namespace
