// The stage-message sweep frees the five stage-message kinds over the whole
// table and nothing else.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

// Runs the sweep over hand-placed objects and compares the table afterwards. One test mixes kinds
// to be freed with their near neighbours, the other snapshots a table holding no such kind and
// expects it back byte for byte.
u32 slot(u32 i) {
    return kObjectTable + i * kObjectSlotSize;
}

TEST_F(TextLayerTest, sweep_frees_every_stage_message_kind_and_only_those) {
    struct Case {
        u32 index, kind;
        bool freed;
    } const cases[] = {
        {0, 0xE2, true},   {5, 0xE3, true},   {320, 0xE3, true}, {383, 0xE4, true},
        {200, 0xE5, true}, {6, 0xF3, true},   {7, 1, false},     {8, 0xE1, false},
        {9, 0xE6, false},  {10, 0xF2, false}, {11, 0xF4, false}, {382, 0x92, false},
    };
    // Kinds 0xE2 to 0xE5 and 0xF3 go; 0xE1, 0xE6, 0xF2 and 0xF4 sit just outside those ranges and
    // must stay.
    for (const Case& c : cases) {
        put_bytes(slot(c.index), {u8(c.kind), 0, 2, 0});
        put32(slot(c.index) + 4, 0x0603ABCD);
    }
    ctx.r[4] = 0x1234;
    run(f_0603B4CE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(get8(slot(c.index)), c.freed ? 0u : c.kind);
        // Only the kind byte changes; the handler and phase stay.
        EXPECT_EQ(get8(slot(c.index) + 2), 2u);
        EXPECT_EQ(get32(slot(c.index) + 4), 0x0603ABCDu);
    }
}

TEST_F(TextLayerTest, sweep_of_a_table_without_those_kinds_changes_nothing) {
    // Nonzero kinds run from 0x40 to 0xCF, below the first freed kind 0xE2, with every third slot
    // empty.
    for (u32 i = 0; i < kObjectSlots; i++)
        put_bytes(slot(i), {u8(i % 3 == 0 ? 0 : 0x40 + i % 0x90)});
    std::vector<u8> before(kObjectSlots * kObjectSlotSize);
    for (u32 i = 0; i < before.size(); i++)
        before[i] = u8(get8(kObjectTable + i));
    run(f_0603B4CE);
    for (u32 i = 0; i < before.size(); i++)
        ASSERT_EQ(get8(kObjectTable + i), before[i]) << i;
}

} // namespace
