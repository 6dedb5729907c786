// The opening launcher part and the blend of the launcher parts' model.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// Drives a recompiled handler through its phases and tests the blend routine, which shapes the
// model, by itself. A shared command long steers the handler: 1 opens it, 0 closes it and a
// negative value removes it. Once open it alternates between a countdown and a run of volleys,
// until it is closed, hit or removed. The tests start either from set-up or straight in a phase
// written at +2.
constexpr u32 kSlot = slot_at(224);
constexpr u32 kFollow = 0x06013B9E, kHitPoints = 0x06027B5C, kSound = 0x06011B44, kRankOf = 0x06027BEC;
constexpr u32 kTimer = 0x0602824C, kParts = 0x0602F07E, kFinal = 0x0602EBDC, kFragment = 0x0602826E;
constexpr u32 kHit = 0x06024826, kDraw = 0x0600E8B8;
constexpr u32 kLevel = 0x060F98C0, kCommand = 0x060F98E4, kModel = 0x060F587E;
constexpr u32 kClosed = 0x060ED3D4, kOpen = 0x060ED3E8, kCases = 0x060E3F78;
constexpr u16 kOffsets[10] = {40, 92, 110, 148, 214, 324, 412, 420, 474, 508};

class LauncherPart : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kFollow, kHitPoints, kSound, kTimer, kFinal, kFragment, kHit, kDraw>();
        record_with_stack_long<kParts>();
        stand_in(kRankOf, rank_at_zero);
        for (u32 i = 0; i < 10; i++) {
            put16(kCases + 2 * i, kOffsets[i]);
            // Open and closed words differ by exactly 256, so a blend amount of t adds t: 128
            // gives 100 + 128 = 228.
            put16(kClosed + 2 * i, 100 + i);
            put16(kOpen + 2 * i, 356 + i);
        }
        put8(kSlot, 1);
        // A negative answer means that no volley is due; tests set 0 to let one go each frame.
        g_answers[kTimer] = 0xFFFFFFFF;
    }
    void frame() { handler(p_arcade_6::f_060E3F20, kSlot); }
    // kModel is the address of the first blended word, and the same word of the next part lies 18
    // bytes on.
    u32 model(u32 i) const { return get16(kModel + 18 * i); }
};

TEST_F(LauncherPart, the_blend_moves_the_model_between_its_closed_and_open_words) {
    struct Case {
        u32 t, word0, word9;
    } cases[] = {{0, 100, 109}, {256, 356, 365}, {128, 228, 237}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ctx.r[4] = c.t;
        run(p_arcade_6::f_060E3E5E);
        EXPECT_EQ(model(0), c.word0);
        EXPECT_EQ(model(9), c.word9);
    }
    // Open is now one below closed. Dividing toward zero would give 100, while the arithmetic
    // shift gives 100 - 1 = 99.
    put16(kOpen, 99);
    ctx.r[4] = 3;
    run(p_arcade_6::f_060E3E5E);
    EXPECT_EQ(model(0), 99u) << "the shift floors: 100 + (-3 >> 8)";
    EXPECT_EQ(get16(kModel + 2), 0u) << "nothing but the words at +12 of each part";
}

TEST_F(LauncherPart, it_waits_closed_opens_over_13_calls_and_closes_over_16) {
    frame();
    EXPECT_EQ(get8(kSlot), 116u);
    EXPECT_EQ(get16(kSlot + 0x8E), 54u);
    EXPECT_EQ(model(0), 100u);
    EXPECT_EQ(count(kDraw), 0u) << "unseen while the level is 0";
    put32(kLevel, 1);
    put32(kCommand, 1);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(first(kSound)->r4, 0x804Du);
    EXPECT_EQ(count(kDraw), 1u);
    std::vector<u32> amounts;
    while (get8(kSlot + 2) == 3) {
        frame();
        amounts.push_back(get16(kSlot + 0x78));
    }
    // The step grows by 3 each call: 3, then 3 + 6 = 9, then 9 + 9 = 18. The 13th sum would be 273
    // and is cut to 256, which ends the opening.
    EXPECT_EQ(amounts, (std::vector<u32>{3, 9, 18, 30, 45, 63, 84, 108, 135, 165, 198, 234, 256}));
    EXPECT_EQ(model(0), 356u);
    EXPECT_EQ(get16(kSlot + 0x80), 40u);
    EXPECT_EQ(get16(kSlot + 0x7E), 40u);
    EXPECT_EQ(count(kHit), 0u) << "never hit while opening";
    put32(kCommand, 0);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 6u);
    int closing = 0;
    // The bound makes a part that never closes fail the count below instead of looping on.
    while (get8(kSlot + 2) != 2 && closing < 40) {
        frame();
        closing++;
    }
    EXPECT_EQ(closing, 16);
    EXPECT_EQ(model(0), 100u);
}

TEST_F(LauncherPart, volleys_walk_the_four_lists_and_a_countdown_acts_at_n_plus_2) {
    for (u32 i = 0; i < 4; i++)
        put32(0x060F5658 + 4 * i, 0x060F6000 + 0x10 * i);
    put8(kSlot, 116);
    put8(kSlot + 2, 4);
    put32(kCommand, 1);
    put16(kSlot + 0x7E, 2);
    // Large enough that this second countdown can't run out and end the phase during the test.
    put16(kSlot + 0x80, 0x7000);
    for (int k = 0; k < 3; k++)
        frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u) << "a countdown of 2 acts at its 4th call";
    // The count runs down through 0, so 4 stands for five volleys, and the fifth wraps round to
    // the first list.
    EXPECT_EQ(get8(kSlot + 0x97), 4u);
    g_answers[kTimer] = 0;
    for (int k = 0; k < 5; k++)
        frame();
    std::vector<u32> lists;
    for (const Call& c : calls_to(kParts))
        lists.push_back(c.r5);
    EXPECT_EQ(lists, (std::vector<u32>{0x060F6000, 0x060F6010, 0x060F6020, 0x060F6030, 0x060F6000}));
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(get16(kSlot + 0x7E), 105u);
}

TEST_F(LauncherPart, destroyed_it_ends_every_launcher_bursts_and_spawns_its_shots) {
    put8(kSlot, 116);
    put8(kSlot + 2, 4);
    put32(kCommand, 1);
    put16(kSlot + 0x7E, 50);
    put16(kSlot + 0x80, 50);
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 8u);
    EXPECT_EQ(count(kDraw), 1u) << "drawn in the call of the hit";
    // Answering with a real slot address lets the test read what the handler writes into the
    // spawned fragment.
    const u32 fragment = slot_at(330);
    g_answers[kFragment] = fragment;
    put32(0x060EF9C8, 0x11);
    g_randoms = {0, 1};
    frame();
    // The command is shared, so writing -1 to it takes the other launchers down as well.
    EXPECT_EQ(get32(kCommand), 0xFFFFFFFFu);
    EXPECT_EQ(get16(kSlot + 0x7A), 39u) << "40 + 0, counted down once";
    EXPECT_EQ(get32(fragment + 0x40), 0x11u);
    EXPECT_EQ(get8(kSlot + 0x96), 2u);
    int calls = 1;
    while (get8(kSlot) != 0 && calls < 60) {
        g_randoms = {0};
        frame();
        calls++;
    }
    // The countdown of 40 follows the same n + 2 rule as the volleys: 40 + 2 = 42 calls, counting
    // the one before the loop.
    EXPECT_EQ(calls, 42);
    EXPECT_EQ(*first(kFinal), (Call{kFinal, kSlot + 0x10, 0x060ED41C, 320, 64}));
}

TEST_F(LauncherPart, a_negative_command_while_closed_removes_it_without_a_burst) {
    put8(kSlot, 116);
    // Phase 2 is closed. From here the negative command frees the slot at once, without the delay
    // and final burst that follow a hit.
    put8(kSlot + 2, 2);
    put32(kCommand, 0xFFFFFFFF);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kFinal), 0u);
    EXPECT_EQ(count(kDraw), 0u);
}

} // namespace
