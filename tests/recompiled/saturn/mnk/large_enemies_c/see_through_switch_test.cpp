/*
 * Exercises f_0604068C, which compares an object's depth with the view's, asks the kit step for an
 * answer, and switches draw flags on the slot and a range of part records. Each frame queues the
 * kit's answer, lays out two stack arguments and three registers, and returns r0. Bit 0x100 of the
 * word at slot offset 122 remembers the switched state between frames, so tests clear or seed it
 * before they start.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kKitStep = turret_enemy::kTrailSpawnerByView;
constexpr u32 kFlagsWord = kSlot + 122;
constexpr u32 kCounterWord = kSlot + 124;
constexpr u32 kParameters = 0x06003000;
constexpr u32 kRecords = 0x060BF000;
// Room for the two longs passed on the stack: the counter word's address, then the parameter
// record's address.
constexpr u32 kArgs = kStack - 8;

// The kit step's copy of the parameter record, as it saw it at the call.
std::vector<u32>& kit_copies() {
    static std::vector<u32> v;
    return v;
}
// The nine longs at r15 are the parameter record passed by value, so they must be saved during the
// call, before the stack is reused.
void kit_step(SH2Context& c) {
    record(c, kKitStep);
    for (u32 i = 0; i < 9; i++)
        kit_copies().push_back(get32(c.r[15] + 4 * i));
    put32(c.r[15] + 24, 0xDEADBEEF); // the kit writes its follow-up into its copy
    c.r[0] = next_result(kKitStep);
    rts(c);
}

class SeeThroughSwitchTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(kKitStep, kit_step);
        kit_copies().clear();
        set_l(large_slot::kFirstRecord, kRecords);
        for (u32 i = 0; i < 9; i++)
            put32(kParameters + 4 * i, 0x100 + i);
    }
    // One frame: the kit answers `answer`; returns the switch's result.
    u32 frame(u32 a, u32 b, u32 answer) {
        queue(kKitStep, {answer});
        // The stack pointer is set anew each frame, so every call finds its arguments at the same
        // place.
        ctx.r[15] = kArgs;
        put32(kArgs, kCounterWord);
        put32(kArgs + 4, kParameters);
        ctx.r[5] = a;
        ctx.r[6] = b;
        ctx.r[7] = kFlagsWord;
        run(f_0604068C);
        return ctx.r[0];
    }
    static void set_depths(i32 object, i32 view, u32 state) {
        set_l(large_slot::kZ, u32(object));
        put32(kFrameEntry + kFrameEntryDepth, u32(view));
        put16(kFrameEntry + kFrameEntryState, state);
    }
    static u32 record_flags(u32 k) { return get16(kRecords + 96 * k + 6); }
};

TEST_F(SeeThroughSwitchTest, depth_against_the_view_and_the_kit_answer_give_the_result) {
    // An object not below the view depth gives 0x100; otherwise a state of 2 or more gives 1 and a
    // lower one 0. Kit answer 2 gives 1 whatever the depths say. It is compared as a whole, so
    // 0x102 does not count.
    struct Case {
        i32 z, view;
        u32 state, answer, expect;
    } cases[] = {
        {-0x100000, -0x100000, 0, 0, 0x100}, // equal depth is not in front
        {0x50000, -0x100000, 3, 1, 0x100},
        {-0x200000, -0x100000, 2, 0, 1},
        {-0x200000, -0x100000, 0xFFFF, 0, 1}, // the state word is unsigned
        {-0x200000, -0x100000, 1, 0, 0},
        {-0x200000, -0x100000, 0, 0xFFFFFFFF, 0},
        {-0x200000, -0x100000, 1, 2, 1},
        {-0x100000, -0x100000, 1, 2, 1}, // the band answer overrides 0x100
        {-0x200000, -0x100000, 1, 0x102, 0},
    };
    for (const Case& k : cases) {
        // Clears the remembered bit, or an answer of 2 in one case would carry into the next.
        set_w(122, 0);
        set_depths(k.z, k.view, k.state);
        EXPECT_EQ(frame(0, 2, k.answer), k.expect)
            << k.z << " " << k.view << " " << k.state << " " << k.answer;
    }
}

TEST_F(SeeThroughSwitchTest, draw_flags_are_written_only_when_the_mesh_state_changes) {
    // In front of the view with state 1, the result is 0 unless the kit answers 2.
    set_depths(-0x200000, -0x100000, 1);
    set_w(122, 0x0041);
    set_w(large_slot::kDrawFlags, 0x1234);
    for (u32 k = 0; k < 3; k++)
        put16(kRecords + 96 * k + 6, 0x1234);

    frame(0, 2, 0); // no band, bit clear: nothing written
    EXPECT_EQ(w(large_slot::kDrawFlags), 0x1234u);

    EXPECT_EQ(frame(0, 2, 2), 1u);
    // Bit 0x100 is added and the other bits, 0x0041, survive.
    EXPECT_EQ(w(122), 0x0141u);
    EXPECT_EQ(w(large_slot::kDrawFlags), 0x180u);
    EXPECT_EQ(record_flags(0), 0x180u);
    EXPECT_EQ(record_flags(1), 0x180u);
    // The range 0 to 2 excludes its end, so record 2 keeps its old word.
    EXPECT_EQ(record_flags(2), 0x1234u);

    // A marker value that a repeated write would destroy.
    set_w(large_slot::kDrawFlags, 0x5555);
    EXPECT_EQ(frame(0, 2, 2), 1u); // a second band answer writes nothing
    EXPECT_EQ(w(large_slot::kDrawFlags), 0x5555u);

    // Any change back from the band clears the bit and writes 0x80 to the same slot and records.
    EXPECT_EQ(frame(0, 2, 1), 0u);
    EXPECT_EQ(w(122), 0x0041u);
    EXPECT_EQ(w(large_slot::kDrawFlags), 0x80u);
    EXPECT_EQ(record_flags(0), 0x80u);
    EXPECT_EQ(record_flags(1), 0x80u);
    EXPECT_EQ(record_flags(2), 0x1234u);
}

TEST_F(SeeThroughSwitchTest, the_record_range_is_taken_as_signed_words) {
    // The range runs from a up to but not including b, on sign-extended low halves: 0xFFFF0001 and
    // 0x10003 become 1 and 3, which switches records 1 and 2.
    struct Case {
        u32 a, b;
        std::vector<u32> switched;
    } cases[] = {
        {2, 2, {}},       {3, 1, {}},
        {1, 3, {1, 2}},   {0xFFFF0001, 0x10003, {1, 2}}, // only the low halves count
        {0xFFFF, 1, {0}},                                // a = -1 also switches the word before record 0
    };
    set_depths(-0x200000, -0x100000, 1);
    for (const Case& k : cases) {
        set_w(122, 0);
        set_w(large_slot::kDrawFlags, 0);
        for (u32 i = 0; i < 4; i++)
            put16(kRecords + 96 * i + 6, 0);
        // This word lies 96 bytes before record 0, where index -1 lands.
        put16(kRecords - 96 + 6, 0);
        frame(k.a, k.b, 2);
        // The slot's own flags change even when the record range is empty.
        EXPECT_EQ(w(large_slot::kDrawFlags), 0x180u);
        for (u32 i = 0; i < 4; i++) {
            const bool on = std::find(k.switched.begin(), k.switched.end(), i) != k.switched.end();
            EXPECT_EQ(record_flags(i), on ? 0x180u : 0u) << k.a << " " << k.b << " record " << i;
        }
        EXPECT_EQ(get16(kRecords - 96 + 6), k.a == 0xFFFF ? 0x180u : 0u);
    }
}

TEST_F(SeeThroughSwitchTest, the_kit_gets_a_copy_of_the_parameters_and_the_callers_words) {
    set_depths(0, 0, 0);
    frame(0, 2, 0);
    const auto kit = calls_to(kKitStep);
    ASSERT_EQ(kit.size(), 1u);
    EXPECT_EQ(kit[0].r4, kSlot);
    EXPECT_EQ(kit[0].r5, 0u);
    EXPECT_EQ(kit[0].r6, kCounterWord);
    EXPECT_EQ(kit[0].r7, kFlagsWord);
    ASSERT_EQ(kit_copies().size(), 9u);
    for (u32 i = 0; i < 9; i++) {
        EXPECT_EQ(kit_copies()[i], 0x100 + i);
        // The kit replacement overwrote the seventh long of its copy, so an unchanged record here
        // proves that a copy was passed.
        EXPECT_EQ(get32(kParameters + 4 * i), 0x100 + i);
    }
    EXPECT_EQ(get32(kArgs), kCounterWord); // the caller's stack words stay
    EXPECT_EQ(get32(kArgs + 4), kParameters);
}

} // namespace
} // namespace large_enemies_test
