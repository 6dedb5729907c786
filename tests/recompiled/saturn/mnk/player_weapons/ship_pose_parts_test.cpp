// The ship's weapon pose: the pose pattern by the state counter, the ready
// result, and the two attached parts from the pose's last step on.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Runs the ship's pose routine on emulated memory set up by the fixture and checks what it leaves
// there. The state counter selects the pose pattern and the result in r0, and from 16 on it also
// fills two part records and queues them for drawing. Both tests share the tables written in
// SetUp, so an expected value names the table entry it came from.
constexpr u32 kParts = 0x060C55D0;

class PoseParts : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        stub<weapon_entry::kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        stub<weapon_entry::kBlockCopy>([](SH2Context& c) {
            for (u32 k = 0; k < c.r[0]; k += 4)
                put32(c.r[1] + k, get32(c.r[2] + k));
        });
        player(0, 2);
        // Seventeen entries, though the pattern stops at entry 15: a read one too far would show
        // up as 0x40 instead of 0x3F.
        for (u32 i = 0; i < 17; i++)
            put_bytes(kPosePatterns + i, {u8(0x30 + i)});
        for (u32 i = 0; i < 8; i++)
            put16(kPartPatterns + 2 * i, 0x50 + i);
        for (u32 i = 0; i < 24; i++)
            put32(kPartOffsets + 4 * i, 0x1000 * (i + 1));
        put32(kShip + ship_slot::kParts, kParts);
        put32(kShip + ship_slot::kZ, 0x00050000);
        put32(kShip + 0x10 + 0x2C, 0x00050000);
        put32(kCameraPosition + 8, 0x01000000);
    }
};

TEST_F(PoseParts, pose_pattern_result_and_parts_by_the_counter) {
    struct Case {
        u16 c;
        u32 pattern;
        u32 result;
        u32 part_pattern; // 0: no part queued
    };
    // From 16 on the part pattern is the counter modulo 8: 23 gives entry 7 (0x57) and 24 wraps to
    // entry 0 (0x50). The counter is unsigned, so 0xFFFF still counts as past the last step, with
    // entry 7.
    const Case cases[] = {
        {0, 0x30, 0, 0},          {10, 0x3A, 0, 0},
        {11, 0x3B, 0xFFFF, 0},    {15, 0x3F, 0xFFFF, 0},
        {16, 0x3F, 0xFFFF, 0x50}, {23, 0x3F, 0xFFFF, 0x57},
        {24, 0x3F, 0xFFFF, 0x50}, {0xFFFF, 0x3F, 0xFFFF, 0x57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        put16(kDisplayListCount, 0);
        put16(kShip + ship_slot::kCounter, c.c);
        ctx.r[4] = kShip;
        run(f_0601CB20);
        EXPECT_EQ(get16(kShip + ship_slot::kPattern), c.pattern);
        EXPECT_EQ(ctx.r[0], c.result);
        if (c.part_pattern == 0) {
            EXPECT_EQ(get16(kDisplayListCount), 0u);
            continue;
        }
        ASSERT_EQ(get16(kDisplayListCount), 2u);
        for (u32 k = 0; k < 2; k++) {
            // Records 3 and 4 of 0x60 bytes each. For ship 2 the first takes 0xD000 to 0xF000, the
            // second 0x10000 to 0x12000.
            const u32 rec = kParts + 0x60 * (3 + k);
            EXPECT_EQ(get32(kDisplayList + 4 * k), rec); // the first part first
            EXPECT_EQ(get16(rec + 4), c.part_pattern);
            EXPECT_EQ(get16(rec + 8), 0x70u);
            // Ship 2's entry: the first part's three longs, then the second's.
            for (u32 a = 0; a < 3; a++)
                EXPECT_EQ(get32(rec + 0x3C + 4 * a), 0x1000u * (2 * 6 + 3 * k + a + 1));
        }
    }
}

TEST_F(PoseParts, parts_are_filled_also_when_the_draw_skips_them) {
    // At 256 the display list takes no more, so the count must stay while both records are still
    // written; counter 17 gives part entry 1.
    put16(kDisplayListCount, 256);
    put16(kShip + ship_slot::kCounter, 17);
    ctx.r[4] = kShip;
    run(f_0601CB20);
    EXPECT_EQ(get16(kParts + 0x60 * 3 + 4), 0x51u);
    EXPECT_EQ(get16(kParts + 0x60 * 4 + 8), 0x70u);
    EXPECT_EQ(get16(kShip + ship_slot::kPattern), 0x3Fu);
    EXPECT_EQ(ctx.r[0], 0xFFFFu);
    EXPECT_EQ(get16(kDisplayListCount), 256u);
}

} // namespace
