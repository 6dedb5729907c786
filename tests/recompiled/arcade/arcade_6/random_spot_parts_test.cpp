// The two random-spot effect parts: set-up, placement from three draws in
// order, the showing ended by a negative step, and the parent tests (the
// second part follows its parent while hidden as well).
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// Runs both effect-part handlers on one slot and checks what each phase, kept in the byte at +2,
// writes and calls. Phase 0 sets the part up, phase 1 waits on the hide counter at +122 and then
// places the part, and phase 2 steps and queues it until a negative step sends it back to phase 1.
// The recorders supply the parent's answer and log the calls, so the tests can compare exact call
// orders. Each test loops over kVariants, which holds what differs between the two handlers.
constexpr u32 kSlot = slot_at(300);
constexpr u32 kParentTest = 0x0602F418, kFollow = 0x0602F42E, kStart = 0x060141CC, kStep = 0x0601417A;
constexpr u32 kQueue = 0x0600ECAA;

struct Variant {
    SH2Fn fn;
    // scripts is the address of a table of 32-bit script pointers, patterns the value stored at
    // +108, colour the value stored at +24 and +102, and hidden_test the parent routine called in
    // phase 1. Phase 2 calls kFollow for both variants.
    u32 scripts, patterns, colour, hidden_test;
};
const Variant kVariants[] = {
    {p_arcade_6::f_060E7A8E, 0x060F4950, 0x060F8920, 0x0210, kParentTest},
    {p_arcade_6::f_060E7C20, 0x060F4960, 0x060F89C0, 0x0220, kFollow},
};

class SpotParts : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kParentTest, kFollow, kStart, kStep, kQueue>();
        // A non-zero answer means the parent is present. Both routines need one, since phase 1
        // calls a different routine in each variant.
        g_answers[kParentTest] = g_answers[kFollow] = slot_at(200);
        put8(kSlot, 1);
    }
};

TEST_F(SpotParts, set_up_clears_the_part_and_draws_nothing) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.colour);
        // Run again for each variant so that the call log, answers and queued draws start empty;
        // the matching TearDown closes the pass.
        SetUp();
        // The fill is non-zero, so a zero read back later proves that the set-up wrote the field.
        for (u32 off : {52u, 56u, 60u, 64u, 68u, 72u})
            put32(kSlot + off, 0x12345678);
        put16(kSlot + 122, 9);
        put8(kSlot + 0x90, 0x21);
        put32(kSlot + 84, 0x00030000);
        handler(v.fn, kSlot);
        EXPECT_TRUE(g_calls.empty()) << "no parent test and no draw";
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 22), 0x80u);
        EXPECT_EQ(get16(kSlot + 24), v.colour);
        EXPECT_EQ(get16(kSlot + 102), v.colour);
        EXPECT_EQ(get16(kSlot + 98), 0x180u);
        EXPECT_EQ(get32(kSlot + 108), v.patterns);
        for (u32 off : {52u, 56u, 60u, 64u, 68u, 72u})
            EXPECT_EQ(get32(kSlot + off), 0u) << off;
        EXPECT_EQ(get16(kSlot + 122), 0u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        EXPECT_EQ(get32(kSlot + 84), 0x00030000u) << "the z offset is the spawner's";
        TearDown();
    }
}

TEST_F(SpotParts, placement_takes_offsets_and_script_from_three_draws) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.colour);
        SetUp();
        put8(kSlot + 2, 1);
        put32(v.scripts + 0, 0x06070000);
        put32(v.scripts + 12, 0x06070030);
        // The first two draws are equal, so the different results, -76.0 and -8.0 in 16.16, show
        // that each axis has its own arithmetic. The third draw, 3, picks the pointer at byte 3 *
        // 4 = 12 of the script table.
        g_randoms = {0x12345678, 0x12345678, 0x00000003};
        handler(v.fn, kSlot);
        EXPECT_EQ(order(), (std::vector<u32>{v.hidden_test, kRandom, kRandom, kRandom, kStart}));
        EXPECT_EQ(get32(kSlot + 76), 0xFFB40000u) << "-76.0";
        EXPECT_EQ(get32(kSlot + 80), 0xFFF80000u) << "-8.0";
        EXPECT_EQ(g_calls[4].r4, kSlot + 16);
        EXPECT_EQ(g_calls[4].r5, 0x06070030u) << "entry 3 of the table's copy";
        EXPECT_EQ(get8(kSlot + 2), 2u);
        TearDown();
    }
}

TEST_F(SpotParts, hide_counter_holds_the_part_until_it_runs_out) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.colour);
        SetUp();
        put8(kSlot + 2, 1);
        // The first call takes the counter from 2 to 1 and stops after the parent test; the second
        // takes it to 0 and places the part at once.
        put16(kSlot + 122, 2);
        handler(v.fn, kSlot);
        EXPECT_EQ(order(), (std::vector<u32>{v.hidden_test}));
        EXPECT_EQ(get16(kSlot + 122), 1u);
        g_calls.clear();
        handler(v.fn, kSlot);
        EXPECT_EQ(count(kRandom), 3u) << "placed in the call that counts it to 0";
        EXPECT_EQ(get8(kSlot + 2), 2u);
        TearDown();
    }
}

TEST_F(SpotParts, a_part_whose_parent_is_gone_frees_itself_without_drawing) {
    for (const Variant& v : kVariants) {
        for (u32 phase : {1u, 2u}) {
            SCOPED_TRACE(phase);
            SetUp();
            g_answers[kParentTest] = g_answers[kFollow] = 0;
            put8(kSlot + 2, phase);
            put16(kSlot + 122, 5);
            handler(v.fn, kSlot);
            EXPECT_EQ(get8(kSlot), 0u);
            EXPECT_EQ(order(), (std::vector<u32>{phase == 1 ? v.hidden_test : kFollow}));
            EXPECT_EQ(get16(kSlot + 122), 5u) << "the counter is not counted";
            EXPECT_EQ(get8(kSlot + 2), phase);
            TearDown();
        }
    }
}

TEST_F(SpotParts, a_negative_step_ends_the_showing_with_a_new_hide_count) {
    struct Case {
        u32 step;
        // The sign is that of the whole 32-bit answer: 0x80000000 ends the showing although its
        // low byte is 0. The new count of 120 is 0x78, the low byte of the draw.
        bool drawn;
    } cases[] = {{0, true}, {0x7F, true}, {0xFFFFFF80, false}, {0x80000000, false}};
    for (const Variant& v : kVariants) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.step);
            SetUp();
            put8(kSlot + 2, 2);
            g_answers[kStep] = c.step;
            g_randoms = {0x12345678};
            handler(v.fn, kSlot);
            const std::vector<u32> drawn{kFollow, kStep, kQueue}, ended{kFollow, kStep, kRandom};
            EXPECT_EQ(order(), c.drawn ? drawn : ended);
            EXPECT_EQ(get8(kSlot + 2), c.drawn ? 2u : 1u);
            EXPECT_EQ(get16(kSlot + 122), c.drawn ? 0u : 120u);
            TearDown();
        }
    }
}

TEST_F(SpotParts, a_phase_above_two_does_nothing) {
    for (const Variant& v : kVariants) {
        SetUp();
        put8(kSlot + 2, 3);
        handler(v.fn, kSlot);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kSlot), 1u);
        TearDown();
    }
}

} // namespace
