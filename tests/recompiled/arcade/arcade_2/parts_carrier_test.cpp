// The enemy that carries attached parts: its set-up and failures, the
// sub-states of its flight, the hold pattern's random nudges, its removal,
// destruction, wreck and final burst.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// The records lie 96 bytes apart, so kRecord1 is the second one of the reserved block. kLaunched
// is a separate slot that plays the object launched by the wreck.
constexpr u32 kRecords = 0x060B9600, kRecord1 = kRecords + 96, kLaunched = slot_at(340);
// Arguments that point at the handler's locals are checked against this address, 140 bytes below
// the stack pointer at entry. The two part lists lie at +44 and +28 and the aimed group's data at
// +4, so a different frame layout in the handler would shift all three.
constexpr u32 kFrame = kStack - 32 - 108;
// The handler fills this block before it calls kFragments, and the tests read the fields at +0x0C,
// +0x10 and +0x18 back afterwards.
constexpr u32 kDescriptor = 0x060EFEC8;

class PartsCarrier : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        // Success is the default answer, so a test overrides just the service it wants to fail.
        // The record pointer is also planted at +0xBC, because most tests start past the set-up
        // that would need the reservation.
        g_answers[kReserve] = kRecords;
        g_answers[kPartsSpawn] = 1;
        put32(kPart + 0xBC, kRecords);
        // The resulting 3 comes back as the shot pattern's r5 and as word 3, at byte offset 6, of
        // the table at 0x060EF6D8.
        put32(kProgress, 0x35); // >> 4 = 3
    }
    void call() { PartsTest::call(p_arcade_2::f_060E7294); }
    // Enters the flight directly: kind 0xE9 and phase 1 are what a completed set-up leaves behind,
    // and the word at +0x74 selects the sub-state.
    void alive(u32 state) {
        put8(kPart, 0xE9);
        put8(kPart + 2, 1);
        put16(kPart + 0x74, state);
    }
};

TEST_F(PartsCarrier, set_up_frees_the_slot_without_records_or_without_its_first_parts) {
    put8(kPart + 2, 0);
    g_answers[kReserve] = 0;
    call();
    // With no records reserved there is nothing to hand back, so kRelease must be absent here. In
    // the second case the records are already taken when the first parts fail, and kRelease has to
    // follow.
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kPart), 0u);

    SetUp();
    put8(kPart + 2, 0);
    g_answers[kPartsSpawn] = 0;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kPartsSpawn, kRelease}));
    EXPECT_EQ(the(kPartsSpawn), (Call{kPartsSpawn, kPart, kFrame + 44, 0xD0, 48}));
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get8(kPart + 2), 0u);
}

TEST_F(PartsCarrier, set_up_prepares_its_records_starts_its_program_and_spawns_both_part_lists) {
    put8(kPart + 2, 0);
    put16(kPart + 0x70, 0x4802);
    put16(0x060EF6D8 + 6, 0x0444);
    put32(0x060ED864, 0x12345678);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kPartsSpawn, kProject, kFill, kFill, kAnimStart, kMovementStart,
                                         kPartsSpawn}));
    // the() returns the first call at an address, so the second kFill and the second kPartsSpawn
    // are picked by their place in the log, 4 and 7.
    EXPECT_EQ(g_calls[4].r5, 1u);
    // Taking r6 and r7 from the recorded call itself keeps them out of the comparison, which
    // leaves r4 and r5 as the tested arguments.
    EXPECT_EQ(the(kAnimStart), (Call{kAnimStart, kRecord1, 0x060ED420, the(kAnimStart).r6, the(kAnimStart).r7}));
    EXPECT_EQ(the(kMovementStart).r5, 0x0603EB84u);
    EXPECT_EQ(g_calls[7].r5, kFrame + 28);
    // The second list is built in the handler's frame, and its first long is the one planted at
    // 0x060ED864. It can still be read here because nothing has overwritten that stack area since
    // the return.
    EXPECT_EQ(get32(kFrame + 28), 0x12345678u);
    EXPECT_EQ(get16(kRecords + 4), 4u);
    EXPECT_EQ(get16(kRecord1 + 0x56), 0x0380u);
    EXPECT_EQ(get16(kRecord1 + 0x08), 0x0380u);
    EXPECT_EQ(get8(kPart), 0xE9u);
    EXPECT_EQ(get16(kPart + 0x74), 2u);
    EXPECT_EQ(get16(kPart + 0x7E), 2u);
    EXPECT_EQ(get16(kPart + 0x92), 0x0444u);
    EXPECT_EQ(get8(kPart + 0x91), 0x85u);
    EXPECT_EQ(get16(kPart + 0x8E), 20u);
    EXPECT_EQ(get8(kPart + 2), 1u);
}

TEST_F(PartsCarrier, the_sub_states_step_depth_and_height_and_hand_on) {
    // Values next to a limit show on which side equality falls. A screen y of 0xFFD9 is -39 and
    // leaves state 0, while 0xFFD8 is -40 and stays. A height of 0xFFB9FFFF is just below -70.0
    // and ends state 1, while 0xFFBA0000 is exactly -70.0 and keeps state 2. In state 0x100 the z
    // step depends on the distance: -256.0 gives 8.0, and 16.0 gives the minimum of 1.0. Flag
    // 0x4000, set on leaving 0x1000 or 0x4000, is the one that turns on the view test.
    const struct {
        const char* why;
        u32 state, z, y, screen_y, step_answer, hold;
        u32 state_after, flags_after;
        std::vector<Call> steps;
    } cases[] = {
        {"0 waits for the screen", 0, 0, 0, 0xFFD9, 0, 0, 0x0100, 0x0800, {}},
        {"0 above -40", 0, 0, 0, 0xFFD8, 0, 0, 0, 0x0800, {}},
        {"1 below -70.0", 1, 0x100000, 0xFFB9FFFF, 0, 0, 0, 0x0101, 0,
         {{kStepLong, kPart + 0x3C, 0, 0x18000, 0}}},
        {"2 not yet", 2, 0x100000, 0xFFBA0000, 0, 0, 0, 2, 0x0800, {{kStepLong, kPart + 0x3C, 0, 0x18000, 0}}},
        {"0x100 at depth", 0x100, 0xFF000000, 0, 0, 0xFFFFFFFF, 0, 0x1000, 0x0800,
         {{kStepLong, kPart + 0x3C, 0, 0x00080000, 0}, {kStepLong, kPart + 0x38, 0xFFA60000, 0x10000, 0}}},
        {"0x100 near: at least 1.0", 0x100, 0x00100000, 0, 0, 0, 0, 0x100, 0x0800,
         {{kStepLong, kPart + 0x3C, 0, 0x10000, 0}, {kStepLong, kPart + 0x38, 0xFFA60000, 0x10000, 0}}},
        {"0x1000 counting", 0x1000, 0, 0, 0, 0, 2, 0x1000, 0x0800, {}},
        {"0x1000 done", 0x1000, 0, 0, 0, 0, 1, 0x1001, 0x4800, {}},
        {"0x1001 recedes", 0x1001, 0, 0, 0, 0, 0, 0x1001, 0x0800, {{kStepLong, kPart + 0x3C, 0xFFC00000, 0x8000, 0}}},
        {"0x4000 leaves", 0x4000, 0, 0, 0, 0, 0, 0x4001, 0x4800, {}},
        {"0x4001 comes", 0x4001, 0, 0, 0, 0, 0, 0x4001, 0x0800, {{kStepLong, kPart + 0x3C, 0x00400000, 0x10000, 0}}},
        {"0x0101 does nothing", 0x0101, 0, 0, 0, 0, 0, 0x0101, 0x0800, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        alive(c.state);
        put16(kPart + 0x70, 0x0800);
        put32(kPart + 0x3C, c.z);
        put32(kPart + 0x38, c.y);
        put16(kPart + 0x1E, c.screen_y);
        put16(kPart + 0x72, c.hold);
        put32(kPart + 0x34, 0x00200000); // beyond 20.0: the hold pattern draws nothing for x
        // This answer goes to both kStepLong calls of state 0x100, z and y; 0xFFFFFFFF reports the
        // target as reached and moves the state on to 0x1000.
        g_answers[kStepLong] = c.step_answer;
        g_randoms = {0, 0};
        call();
        std::vector<Call> steps;
        // Other services are dropped from the log and r7 is zeroed, so a row lists the step calls
        // alone, in order. An empty list demands that no step was made.
        for (const Call& k : g_calls)
            if (k.at == kStepLong) steps.push_back({k.at, k.r4, k.r5, k.r6, 0});
        EXPECT_EQ(steps, c.steps) << c.why;
        EXPECT_EQ(get16(kPart + 0x74), c.state_after) << c.why;
        EXPECT_EQ(get16(kPart + 0x70), c.flags_after) << c.why;
        EXPECT_EQ(order().front(), kHitFlashing) << c.why;
        EXPECT_EQ(order()[1], kMovementStep) << c.why;
        TearDown();
    }
}

TEST_F(PartsCarrier, the_hold_pattern_nudges_back_inside_its_bounds_or_at_random) {
    // The nudge is 0x28F, about 0.01 in 16.16. Above 20.0 it is negative without a draw; otherwise
    // an odd first draw makes it negative. After an even draw, x below -20.0 is pushed up at once,
    // and inside the bounds a second draw decides: odd pushes up, even leaves the speed alone.
    // Exactly 20.0 and -20.0 count as inside.
    const struct {
        const char* why;
        u32 x;
        std::vector<u32> randoms;
        u32 vx_after;
    } cases[] = {
        {"beyond 20.0", 0x00140001, {}, 0u - 0x28F},
        {"at 20.0, odd", 0x00140000, {1}, 0u - 0x28F},
        {"at 20.0, even then odd", 0x00140000, {2, 3}, 0x28F},
        {"at 20.0, even then even", 0x00140000, {2, 4}, 0},
        {"below -20.0, even", 0xFFEBFFFF, {2}, 0x28F},
        {"at -20.0, even then odd", 0xFFEC0000, {2, 1}, 0x28F},
    };
    for (const auto& c : cases) {
        SetUp();
        alive(0x1000);
        put16(kPart + 0x72, 5);
        put32(kPart + 0x34, c.x);
        put32(kPart + 0x38, 0xFFB50001); // beyond -75.0: no draw for y
        put32(kPart + 0x44, 0);
        g_randoms = std::deque<u32>(c.randoms.begin(), c.randoms.end());
        call();
        // The number of draws is part of the behaviour: one too many would shift the random
        // sequence for whatever draws next.
        EXPECT_EQ(count(kRandom), c.randoms.size()) << c.why;
        EXPECT_EQ(get32(kPart + 0x40), c.vx_after) << c.why;
        // y is one unit above -75.0 in each row, so its downward nudge is fixed and the draws in
        // the table all belong to x.
        EXPECT_EQ(get32(kPart + 0x44), 0u - 0x28F) << c.why;
        EXPECT_EQ(count(kLimitLong), 2u) << c.why;
        TearDown();
    }
}

TEST_F(PartsCarrier, drawn_with_both_records_and_removed_when_leaving_out_of_view) {
    alive(0x0101);
    put32(kRecord1 + 0x2C, 0x00300000);
    put32(kPart + 0x3C, 0x00100000);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHitFlashing, kMovementStep, kMove2, kPlaceChild, kPlaceChildOnly, kAnimStep,
                                         kDepthDraw, kQueue, kDepthDraw, kFarMark}));
    EXPECT_EQ(the(kHitFlashing).r5, 0x060EF5D0u);
    // The draw depths are biased: the part at 16.0 is drawn at 12.0, and the second record at 48.0
    // is drawn at 46.0.
    EXPECT_EQ(the(kDepthDraw), (Call{kDepthDraw, kPart + 0x10, 0x000C0000, the(kDepthDraw).r6, the(kDepthDraw).r7}));
    EXPECT_EQ(g_calls[8], (Call{kDepthDraw, kRecord1, 0x002E0000, g_calls[8].r6, g_calls[8].r7}));
    EXPECT_EQ(the(kFarMark), (Call{kFarMark, kPart, 0, 2, the(kFarMark).r7}));

    SetUp();
    alive(0x0101);
    // Flag 0x4000 makes the handler call kViewTest, which the first half did not. An answer of -1
    // releases the records and frees the slot before anything is placed or drawn.
    put16(kPart + 0x70, 0x4000);
    g_answers[kViewTest] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHitFlashing, kMovementStep, kMove2, kViewTest, kRelease}));
    EXPECT_EQ(get8(kPart), 0u);
}

TEST_F(PartsCarrier, destroyed_it_fires_scores_and_drifts_off_as_a_wreck) {
    alive(0x0101);
    g_answers[kHitFlashing] = 0xFFFFFFFF;
    put16(kPart + 0x66, 0x0333);
    g_randoms = {0x0000F123};
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHitFlashing, kShotPattern, kAward, kRandom}));
    EXPECT_EQ(the(kShotPattern).r5, 3u);
    EXPECT_EQ(the(kAward).r5, 20000u);
    // The draw 0xF123 keeps just its 0xF000 part, which is 0.9375, and is taken from -1.0, so the
    // speed becomes -1.9375.
    EXPECT_EQ(get32(kPart + 0x48), 0xFFFF0000u - 0xF000);
    EXPECT_EQ(get8(kPart), 0xFFu);
    EXPECT_EQ(get8(kPart + 2), 2u);
    EXPECT_EQ(get16(kPart + 0x7C), 80u);
    EXPECT_EQ(get16(kPart + 0x72), 1u);
    EXPECT_EQ(get16(kPart + 0x18), 0x0333u);
}

TEST_F(PartsCarrier, the_wreck_sheds_fragments_launches_once_and_waits_for_the_launched_object) {
    put8(kPart, 0xFF);
    put8(kPart + 2, 2);
    // The counter at +0x7A stands at 7 and the countdown at +0x7C at 1, so that the fragments and
    // the launch fall in the same frame.
    put16(kPart + 0x7A, 7);
    put16(kPart + 0x7C, 1);
    put16(kPart + 0x72, 1);
    g_answers[kAimedGroup] = kLaunched;
    // While this word of the launched object is not 0 the wreck waits; clearing it further down
    // lets phase 3 begin.
    put16(kLaunched + 0x72, 9);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFragments, kFragments, kFragments, kAimedGroup, kMove3, kPlaceChild,
                                         kPlaceChildOnly, kAnimStep, kDepthDraw, kFarMark}));
    EXPECT_EQ(the(kFragments), (Call{kFragments, kPart + 0x10, kDescriptor, 0x140, 64}));
    EXPECT_EQ(get32(kDescriptor + 0x18), 0x060291ECu);
    EXPECT_EQ(get32(kDescriptor + 0x0C), 0x00460000u);
    EXPECT_EQ(get32(kDescriptor + 0x10), 0x00460000u);
    EXPECT_EQ(the(kAimedGroup), (Call{kAimedGroup, kPart + 0x10, kFrame + 4, 0x140, 64}));
    EXPECT_EQ(get32(kPart + 0x0C), kLaunched);
    EXPECT_EQ(get16(kPart + 0x72), 0u);

    g_calls.clear();
    call();
    EXPECT_EQ(count(kMove3), 0u) << "the wreck holds still while it waits";
    EXPECT_EQ(get8(kPart + 2), 2u);
    put16(kLaunched + 0x72, 0);
    g_calls.clear();
    call();
    EXPECT_EQ(get8(kPart + 2), 3u);
    EXPECT_EQ(count(kQueue), 1u) << "the frame that sets phase 3 queues both records";

    // A failed launch counts in the same word that a success sets to 0: 2 becomes 3, but 3 becomes
    // 0xFFFF and not 4.
    for (u32 tries : {2u, 3u}) {
        SetUp();
        put8(kPart + 2, 2);
        put16(kPart + 0x72, tries);
        g_answers[kAimedGroup] = 0;
        call();
        EXPECT_EQ(get16(kPart + 0x72), tries == 3 ? 0xFFFFu : 3u);
        TearDown();
    }
}

TEST_F(PartsCarrier, the_final_burst_sheds_eight_fragments_then_becomes_the_large_explosion) {
    put8(kPart + 2, 3);
    // Count 7 is the last of the eight: this frame still sheds a fragment and raises the count to
    // 8, and the next frame hands over without shedding.
    put16(kPart + 0x7C, 7);
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kFragments}));
    EXPECT_EQ(get32(kDescriptor + 0x18), 0x06028F6Cu);
    EXPECT_EQ(get32(kDescriptor + 0x0C), 0x005A0000u);
    EXPECT_EQ(get16(kPart + 0x7C), 8u);
    g_calls.clear();
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kHandOver}));
    EXPECT_EQ(the(kHandOver), (Call{kHandOver, 0x06028F6C, kPart, the(kHandOver).r6, the(kHandOver).r7}));
}

} // namespace
