// Velocity from the second pad: the eight directions, the conflicting
// combinations and the B/C speed-ups.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kRecord = 0x06030000;

class PadVelocity : public SceneryTest {};

TEST_F(PadVelocity, directions_and_speed_ups) {
    doubles();
    struct Case {
        u16 pad;
        u32 x, y;
    };
    const Case kCases[] = {
        {0x0000, 0, 0},
        {0x0300, 0, 0},
        {0x1000, 0, 0xFFFF0000},
        {0x1100, 0, 0xFFFE0000},
        {0x2000, 0, 0x00010000},
        {0x4000, 0xFFFF0000, 0},
        {0x5200, 0xFFFF4CCDu << 2, 0xFFFF4CCDu << 2},
        {0x6000, 0xFFFF4CCD, 0x0000B333},
        {0x8000, 0x00010000, 0},
        {0x9000, 0x0000B333, 0xFFFF4CCD},
        {0xA300, 0x00059998, 0x00059998},
        {0xD300, 0, 0},
        {0x3000, 0, 0},
        {0x80FC, 0x00010000, 0}, // other buttons change nothing
        {0x8CFF, 0x00010000, 0},
    };
    for (const Case& c : kCases) {
        put32(kRecord + 0x30, 0x1234);
        put32(kRecord + 0x34, 0x1234);
        put16(0x0607353E, c.pad);
        put16(0x06073534, 0xFFFF); // the first pad is not read
        ctx.r[4] = kRecord;
        run(f_0602579C);
        EXPECT_EQ(get32(kRecord + 0x30), c.x) << std::hex << c.pad;
        EXPECT_EQ(get32(kRecord + 0x34), c.y) << std::hex << c.pad;
    }
}

} // namespace
