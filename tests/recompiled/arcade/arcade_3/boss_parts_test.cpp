// The boss parts' common set-up and the paired shot: the fields written and
// kept, the rounding of the aim direction and the heading of the pair.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// The part under test, the parent it is given in r5, and the core, which is found through the
// parent's word at +8.
constexpr u32 kSlot = slot_at(240), kParent = slot_at(235), kCore = slot_at(209);
constexpr u32 kList = 0x060E809C, kOffsets = 0x060E645C, kShot = 0x0602F07E;

class BossParts : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The shot routine takes a fifth argument on the stack, which this form of recording keeps
        // in g_fifths beside the register arguments.
        record_fifth<kShot>();
        // Each word names its own place: the low byte is the entry and the high byte the column.
        // Columns 0 and 1 belong to the first shot of the pair, 2 and 3 to the second.
        for (u32 k = 0; k < 32; k++)
            put_words(kOffsets + 8 * k, {u16(k), u16(0x100 + k), u16(0x200 + k), u16(0x300 + k)});
    }
};

TEST_F(BossParts, common_set_up_writes_its_fields_and_keeps_the_rest) {
    // The filler shows up any field the set-up leaves alone, as +0x5E and +0x92 must be, and
    // proves that the zeros below were really written.
    for (u32 i = 0; i < 192; i++)
        put8(kSlot + i, 0xEE);
    put32(kParent + 8, kCore);
    mark_saved();
    ctx.r[4] = kSlot;
    ctx.r[5] = kParent;
    run(p_arcade_3::f_060E210C);
    expect_saved();
    EXPECT_EQ(get16(kSlot + 0x16), 0x00A0u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7DACu);
    EXPECT_EQ(get16(kSlot + 0x62), 0x0100u);
    EXPECT_EQ(get16(kSlot + 0x5C), 0u);
    EXPECT_EQ(get32(kSlot + 0x40) | get32(kSlot + 0x44) | get32(kSlot + 0x48), 0u);
    EXPECT_EQ(get32(kSlot + 0x84), kCore);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0xEEEEu);
    EXPECT_EQ(get8(kSlot + 0x92), 0xEEu);
}

// The aim is rounded to the nearest of 32 steps of 0x800 by adding half a step: 0x03FF stays in
// entry 0, 0x0400 moves to 1, and 0xFC00 wraps round to 0. The direction is eight times the entry
// as a signed byte, so 16 gives 0xFF80. Only the whole upper byte of the parent's heading counts:
// 0x01FF adds 1.
TEST_F(BossParts, pair_rounds_the_aim_and_turns_it_by_the_parent) {
    struct Case {
        u16 aim, parent_heading, word72;
        u32 k;
        u16 direction;
    } cases[] = {
        {0x0400, 0, 0xFF00, 1, 0x0008},      {0x03FF, 0, 0, 0, 0},
        {0x7C00, 0, 0, 16, 0xFF80},          {0xFC00, 0, 0, 0, 0},
        {0xFBFF, 0, 0, 31, 0xFFF8},          {0xF800, 0x01FF, 0, 31, 0xFFF9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        SetUp();
        put16(kSlot + 0x5C, c.aim);
        put16(kParent + 0x5E, c.parent_heading);
        g_answers[kShot] = 0x1234;
        mark_saved();
        ctx.r[4] = kSlot;
        ctx.r[5] = kParent;
        // The caller passes the word sign-extended in r6, and its lower half ends up at +14 of
        // both entries.
        ctx.r[6] = c.word72 == 0xFF00 ? 0xFFFFFF00 : 0;
        run(p_arcade_3::f_060E2184);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0x1234u);
        for (u32 n = 0; n < 2; n++) {
            const u32 e = kList + 16 * n;
            EXPECT_EQ(get16(e + 4), 0x200 * n + c.k) << n;
            EXPECT_EQ(get16(e + 6), 0x100 + 0x200 * n + c.k) << n;
            EXPECT_EQ(get16(e + 10), c.direction) << n;
            EXPECT_EQ(get16(e + 14), c.word72) << n;
        }
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], (Call{kShot, kSlot, kList, 0, 256}));
        EXPECT_EQ(g_fifths[kShot], std::vector<u32>{0xFFFF8040}) << "64 slots searched downwards";
    }
}

} // namespace
