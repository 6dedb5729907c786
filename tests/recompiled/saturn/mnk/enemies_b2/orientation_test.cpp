// Speed, pitch and heading from the velocity, and the pitch turned over the top.
#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace {
using namespace motion_test;

class Orientation : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        // A straight line stands in for the real curve: entry i holds i / 2. Equal components
        // reach entry 64, which holds 32 and comes out as 0x2000, an eighth of a turn.
        for (u32 i = 0; i <= 64; ++i)
            put16(kArctangentTable + 2 * i, i / 2);
    }
    void velocity(i32 x, i32 y, i32 z) {
        put32(kMotionRecord + motion::kVelX, u32(x));
        put32(kMotionRecord + motion::kVelX + 4, u32(y));
        put32(kMotionRecord + motion::kVelX + 8, u32(z));
    }
};

TEST_F(Orientation, words_come_from_the_velocity) {
    // A speed of 256 stands for a velocity of 0x10000, so the speed is the vector's length times
    // 256: 3, 4, 5 has length 7.07 and gives 0x0712.
    constexpr i32 k = 0x10000;
    // The diagonal row traces the angles: 3 / 4 selects entry 48, which holds 24, and 0x8000 -
    // 0x1800 is heading 0x6800. The planar length 5 equals the climb 5, so pitch is 0x2000. Rows
    // with no planar motion expect heading 0x4000 and error 0x44E.
    struct Case {
        const char* name;
        i32 x, y, z;
        u32 heading, pitch, speed, error;
    } const cases[] = {
        {"straight ahead on -y", 0, -k, 0, 0x0000, 0x0000, 256, 0},
        {"along +x", 2 * k, 0, 0, 0x4000, 0x0000, 512, 0},
        {"straight up", 0, 0, 3 * k, 0x4000, 0x4000, 768, 0x44E},
        {"straight down", 0, 0, -3 * k, 0x4000, 0xC000, 768, 0x44E},
        {"standing still", 0, 0, 0, 0x4000, 0x4000, 0, 0x44E},
        {"diagonal climb", 3 * k, 4 * k, 5 * k, 0x6800, 0x2000, 0x0712, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kRuntimeError, 0);
        // A filler, so that the speed of 0 in the standing-still row must really be written.
        put16(kMotionRecord + motion::kSpeed, 0x5555);
        velocity(c.x, c.y, c.z);
        // Marks in two registers that the call has to hand back unchanged.
        ctx.r[8] = 0x08080808;
        ctx.r[14] = 0x14141414;
        call(f_06035310, kMotionRecord);
        EXPECT_EQ(get16(kMotionRecord + motion::kHeading), c.heading);
        EXPECT_EQ(get16(kMotionRecord + motion::kPitch), c.pitch);
        EXPECT_EQ(get16(kMotionRecord + motion::kSpeed), c.speed);
        EXPECT_EQ(get32(kRuntimeError), c.error);
        EXPECT_EQ(ctx.r[8], 0x08080808u);
        EXPECT_EQ(ctx.r[14], 0x14141414u);
        // The planar components left in the reserved longs.
        EXPECT_EQ(get32(kStack - 12 - 8), u32(c.y));
        EXPECT_EQ(get32(kStack - 12 - 4), u32(c.x));
    }
}

// Pitch stays between 0xC000 and 0x4000, both ends allowed. Beyond them it becomes 0x8000 - pitch
// and the heading turns by 0x8000: 0x3F00 + 0x200 is 0x4100, which folds to 0x3F00.
TEST_F(Orientation, pitch_turn_folds_past_straight_up_or_down) {
    struct Case {
        const char* name;
        u32 pitch, change, after, heading_turn;
    } const cases[] = {
        {"reaches straight up", 0x3F00, 0x0100, 0x4000, 0},
        {"past straight up", 0x3F00, 0x0200, 0x3F00, 0x8000},
        {"past straight down", 0xC100, 0xFFFFFE00, 0xC100, 0x8000},
        {"reaches straight down", 0xC100, 0xFFFFFF00, 0xC000, 0},
        {"half turn folds to level", 0x7F00, 0x0100, 0x0000, 0x8000},
        {"only the low 16 bits of the change", 0x1000, 0x10000, 0x1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kMotionRecord + motion::kPitch, c.pitch);
        put16(kMotionRecord + motion::kHeading, 0x9100);
        call(f_060352C0, kMotionRecord, c.change);
        EXPECT_EQ(get16(kMotionRecord + motion::kPitch), c.after);
        // The mask keeps the sum a 16-bit angle: 0x9100 + 0x8000 wraps to 0x1100.
        EXPECT_EQ(get16(kMotionRecord + motion::kHeading), (0x9100 + c.heading_turn) & 0xFFFF);
    }
}

} // namespace
