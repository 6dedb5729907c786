// The world-box test of a record: its bounds, closed at both ends, widened
// by the size byte.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

class PlayVolumeTest : public ShotTest {};

// In whole units the box is 384 either way in x, 224 in y and 512 in z. The size is added to each
// bound before comparing: size 4 moves 384.0 to 388.0, which is 0x01840000 and still inside, while
// one more bit is outside. Size 255 moves -512.0 to -767.0, or 0xFD010000. Outside is reported as
// -1.
TEST_F(PlayVolumeTest, outside_only_when_the_widened_extent_misses_the_box) {
    constexpr u32 kOut = 0xFFFFFFFF;
    struct Case {
        const char* name;
        u32 x, y, z, size, result;
    } const cases[] = {
        {"centre", 0, 0, 0, 0, 0},
        {"y on the far bound", 0, 0x00E00000, 0, 0, 0},
        {"y past it", 0, 0x00E00001, 0, 0, kOut},
        {"y past the near bound", 0, 0xFF1FFFFF, 0, 0, kOut},
        {"y on the near bound", 0, 0xFF200000, 0, 0, 0},
        {"x past 384.0", 0x01800001, 0, 0, 0, kOut},
        {"x past -384.0", 0xFE7FFFFF, 0, 0, 0, kOut},
        {"x past, reached by the size", 0x01840000, 0, 0, 4, 0},
        {"x past the widened bound", 0x01840001, 0, 0, 4, kOut},
        {"z past 512.0", 0, 0, 0x02000001, 0, kOut},
        {"z past -512.0, reached by a size of 255", 0, 0, 0xFD010000, 255, 0},
        {"z past the widened near bound", 0, 0, 0xFD00FFFF, 255, kOut},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        calls().clear();
        // The size is the first byte of the record, which starts 16 bytes into the slot.
        put_bytes(kObject + 16, {u8(k.size)});
        put_vec(kObject + kX, k.x, k.y, k.z);
        mark_saved();
        EXPECT_EQ(call(f_06031490, kObject + 16), k.result);
        expect_saved();
        // The size is converted exactly once per call, whichever axis decides.
        EXPECT_EQ(calls()[shot_callee::kToFixed], 1);
    }
}

} // namespace
