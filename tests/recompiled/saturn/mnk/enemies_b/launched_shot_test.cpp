// The launched enemy shot: the set-up call that also rides, the heading
// rounded to 32 directions, the launch on a flags-bit-0 entry, the flight and
// its ends.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

// Drives f_0602EC04 one call at a time on a shot slot tied to a parent slot, and checks the slot,
// the sound list and the display count after the calls. SetUp leaves the shot unstarted, so the
// first call does the set-up and also rides the first script entry. While riding, the shot takes
// its position and rounded heading from the parent; after the flagged entry it moves by the
// velocity stored at launch. The tie holds while the parent's first byte equals the shot's byte at
// +0x99, here 0x90.
constexpr u32 kShot = slot_at(300);
constexpr u32 kParent = slot_at(220);
constexpr u32 kScript = 0x0606FF08;

class LaunchedShotTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        put_bytes(kParent, {0x90});
        put_vec(kParent + kX, 0x10000, 0x20000, 0x01000000);
        put16(kParent + kHeading, 0x1234);
        put16(kParent + 112, 0x8123);
        // Two riding entries, then the launch.
        put_script(kScript, {{3, 1, 0}, {4, 0, 0}, {5, 5, 1}, {6, 5, 0x80}});
        put_vec(kShot + kX, 0, 0, 0x01000000);
        put_bytes(kShot, {1, 0, 0, 0});
        put32(kShot + 8, kParent);
        put_bytes(kShot + 0x99, {0x90});
        // The X factor differs for each direction, so a velocity built from the wrong index shows
        // up.
        for (u32 h = 0; h < 256; h++)
            put_direction(h, 0x100 - h, h);
    }
};

TEST_F(LaunchedShotTest, first_call_sets_up_requests_its_sound_rides_and_draws) {
    step(f_0602EC04, kShot);
    EXPECT_EQ(get8(kShot), 0x87u);
    EXPECT_EQ(get8(kShot + slot::kPhase), 1u);
    EXPECT_EQ(get16(kShot + 24), 0x640u);
    EXPECT_EQ(get16(kShot + 102), 0x640u);
    EXPECT_EQ(get16(kShot + 88), 0x500u);
    EXPECT_EQ(get8(kShot + 0x91), 0u);
    EXPECT_EQ(get8(kShot + 0x98), 10u);
    EXPECT_EQ(get32(kShot + 108), 0x06075D4Cu);
    // The pointer is already one 4-byte entry on, because the set-up call also consumes the first
    // entry, whose leading 3 is at +20.
    EXPECT_EQ(get32(kShot + 104), kScript + 4);
    EXPECT_EQ(get16(kShot + 20), 3u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{40});
    EXPECT_TRUE(log().empty());
    // Placed on the parent, with no offset.
    EXPECT_EQ(get32(kShot + kX), 0x10000u);
    EXPECT_EQ(get32(kShot + kZ), 0x01000000u);
    EXPECT_EQ(get16(kShot + kHeading), 0x1000u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kShot + 17), 2u);
}

// The expected values follow from adding half a step, 0x400, and keeping the top five bits: 0x03FF
// becomes 0x07FF and then 0, while 0xFC00 wraps past 0xFFFF to 0.
TEST_F(LaunchedShotTest, the_heading_is_the_parents_rounded_to_32_directions) {
    struct Case {
        u32 parent, heading;
    } const cases[] = {{0x03FF, 0}, {0x0400, 0x0800}, {0xFC00, 0}, {0x8BFF, 0x8800}, {0x7C00, 0x8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        // Each case starts again from the riding state at the first entry; otherwise the third
        // case would reach the launch.
        put_bytes(kShot, {1, 0, 1, 0});
        put32(kShot + 104, kScript);
        put_bytes(kShot + 18, {0, 0});
        put16(kParent + kHeading, c.parent);
        step(f_0602EC04, kShot);
        EXPECT_EQ(get16(kShot + kHeading), c.heading);
    }
}

TEST_F(LaunchedShotTest, a_lost_parent_frees_the_shot_after_its_sound) {
    put_bytes(kParent, {0x55});
    step(f_0602EC04, kShot);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{40});
    EXPECT_EQ(queued(), 0u);
}

TEST_F(LaunchedShotTest, launches_on_the_flagged_entry_then_flies_and_leaves_the_screen) {
    // Entry 1 carries a count of 1 and lasts two calls; entry 2 carries 0 and lasts one.
    step(f_0602EC04, kShot); // entry 1
    step(f_0602EC04, kShot); // entry 1 counts down
    step(f_0602EC04, kShot); // entry 2
    EXPECT_EQ(get8(kShot + slot::kPhase), 1u);
    put16(kDisplayListCount, 0);
    step(f_0602EC04, kShot); // entry 3: launch
    EXPECT_EQ(get8(kShot + slot::kPhase), 2u);
    EXPECT_EQ(get8(kShot + 0x91), 0x41u);
    // The launch clears the top bit of the parent's word, 0x8123, and keeps the rest.
    EXPECT_EQ(get16(kParent + 112), 0x0123u);
    EXPECT_EQ(queued(), 1u);
    // Heading 0x1000 is direction 16: velocity 0x500 times its factors.
    EXPECT_EQ(get32(kShot + kVelocityX), (0x100u - 16) * 0x500);
    const u32 y16 = get16(kDirectionYTable + 2 * 16);
    EXPECT_EQ(get32(kShot + kVelocityY), 0u - y16 * 0x500);
    const u32 x = get32(kShot + kX), y = get32(kShot + kY), z = get32(kShot + kZ);
    log().clear();
    step(f_0602EC04, kShot);
    EXPECT_EQ(get32(kShot + kX), x + (0x100u - 16) * 0x500);
    EXPECT_EQ(get32(kShot + kY), y - y16 * 0x500);
    EXPECT_EQ(get32(kShot + kZ), z);
    EXPECT_EQ(get8(kShot), 0x87u);
    EXPECT_TRUE(log().empty());
    // Off the screen: freed and not drawn.
    put16(kDisplayListCount, 0);
    put16(kShot + 28, 2000);
    step(f_0602EC04, kShot);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
