// The large object's command words: the withdrawal clears every command and
// nothing else; the return's commands by fight stage and parts left.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kCoreFire = 0x060EB366;

class PartCommands : public ObjectTest {};

TEST_F(PartCommands, withdrawal_clears_the_commands_and_keeps_the_fight_counter) {
    for (u32 at = 122; at <= 130; at += 2)
        put16(kSlot + at, 0x8000 + at);
    put16(kCoreFire, 0xFFFE);
    put16(kSlot + 132, 0x1234);
    routine(p_arcade_3::f_060E39A8, kSlot);
    for (u32 at : {122u, 124u, 128u, 130u, kCoreFire - kSlot})
        EXPECT_EQ(get16(kSlot + at), 0u) << at;
    EXPECT_EQ(get16(kSlot + 126), 0x8000u + 126);
    EXPECT_EQ(get16(kSlot + 132), 0x1234u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(PartCommands, return_commands_grow_with_stage_and_with_few_side_parts_left) {
    struct Case {
        u16 stage;
        u32 side_parts;
        u32 base, gun; // 0x7777: unchanged
    } cases[] = {
        {0, 3, 0x7777, 0x7777}, {0, 2, 0x7777, 0x7777}, {0, 1, 5, 0x7777}, {0, 0, 5, 0x7777},
        {1, 2, 5, 0x7777},      {1, 1, 5, 0xFFFF},      {2, 5, 5, 0xFFFF}, {2, 0, 5, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.side_parts);
        SetUp();
        put16(kSlot + 116, c.stage);
        put16(kSlot + 122, 0x7777);
        put16(kSlot + 130, 0x7777);
        // The count looks at the kind byte of the enemy slots 208-255 only.
        for (u32 k = 0; k < c.side_parts; k++)
            put8(slot_at(208 + 9 * k), 123);
        put8(slot_at(207), 123);
        put8(slot_at(256), 123);
        routine(p_arcade_3::f_060E3932, kSlot);
        EXPECT_EQ(get16(kSlot + 124), 0xFFFFu);
        EXPECT_EQ(get16(kSlot + 38), 4u);
        EXPECT_EQ(get16(kSlot + 130), c.base);
        EXPECT_EQ(get16(kSlot + 122), c.gun);
        TearDown();
    }
}

} // namespace
