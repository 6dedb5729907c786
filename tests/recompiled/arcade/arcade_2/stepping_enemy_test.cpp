// The stepping enemy: its set-up and its two failures, the wait for the
// screen, the speed decisions at the rest patterns, the launch of its two
// part groups, and its destruction.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSprite = 0x060B9000;
// Base of the routine's local frame below the stack top. The launch test finds the two part lists
// at 0x44 and 0x68 above it, so both constants must match the routine's stack use.
constexpr u32 kFrame = kStack - 36 - 164;
constexpr u32 kHandlers = 0x06075580;

class SteppingEnemy : public PartsTest {
  protected:
    // The tests also call this by hand to begin each case afresh, so whatever a case needs, the
    // phase byte at +2 included, has to be written after that call.
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kPhaseStep, phase_step_stand_in);
        g_answers[kReserve] = kSprite;
        // Tests that start in a later phase skip the reservation, so the record pointer that
        // set-up would have stored is put in place here.
        put32(kPart + 0xBC, kSprite);
        put32(kProgress, 0x95); // >> 5 = 4, >> 4 = 9
    }
    void call() { PartsTest::call(p_arcade_2::f_060E6C10); }
    // An active enemy whose stepping phase moves onto pattern 1 in this call.
    void onto_rest(u32 speed, u32 mode) {
        put8(kPart + 2, 2);
        put16(kPart + 0x7E, speed);
        put16(kPart + 0x7C, (0 - speed) & 0xFFFF);
        put16(kPart + 0x76, 2);
        put16(kPart + 0x74, mode);
        put8(kPart + 0x96, 3);
        // The step that the decision test expects back at +0x44, multiplied by the direction.
        put32(0x060ED7E4, 0x00012000);
    }
};

TEST_F(SteppingEnemy, set_up_fails_without_a_record_or_without_entry_4) {
    // Phase 0 selects set-up. In both failures the cleared byte at +0 frees the slot, and the call
    // order shows that nothing runs after the routine that failed.
    put8(kPart + 2, 0);
    g_answers[kReserve] = 0;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kPart), 0u);

    SetUp();
    put8(kPart + 2, 0);
    g_answers[kLink] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink}));
    EXPECT_EQ(the(kLink).r5, 4u);
    EXPECT_EQ(get8(kPart), 0u) << "the reserved record is not released";
}

TEST_F(SteppingEnemy, set_up_takes_its_start_pattern_from_one_draw_and_its_tables_by_two_shifts) {
    // The two draws differ only in their low bit, which ties the choice to that bit: even starts
    // at pattern 9 with phase 0x0800, odd at pattern 1 with phase 0.
    for (u32 r : {0x80000000u, 0x80000001u}) {
        SetUp();
        put8(kPart + 2, 0);
        put32(kPart + 0x38, 0x00500000);
        // The distance is signed and becomes 16.16 before it is subtracted: 80 - (-16) = 96, hence
        // 0x00600000 at +0x50.
        put16(kPart + 0x70, 0xFFF0); // -16
        // Progress 0x95 picks byte 4 of this table by >> 5, and halfword 9, at offset 18, of the
        // next one by >> 4.
        put8(0x060EF668 + 4, 0xFD);
        put16(0x060EF6B8 + 18, 0x0123);
        put32(0x060CC264, 2);
        g_randoms = {r};
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kFill, kPlaceScaled, kToFixed, kRandom, kProject}));
        // Giving the call its own r7 back makes that field compare equal, so the register is left
        // unchecked. The same idiom is used wherever an argument does not matter.
        EXPECT_EQ(the(kFill), (Call{kFill, kPart, 0, 0x060EFC94, the(kFill).r7}));
        const bool nine = r == 0x80000000;
        EXPECT_EQ(get16(kPart + 0x14), nine ? 9u : 1u);
        EXPECT_EQ(get16(kPart + 0x76), nine ? 9u : 1u);
        EXPECT_EQ(get16(kPart + 0x7C), nine ? 0x0800u : 0u);
        EXPECT_EQ(get32(kPart + 0x50), 0x00600000u) << "y minus the reference distance";
        EXPECT_EQ(get8(kPart + 0x97), 0xFDu);
        EXPECT_EQ(get8(kPart + 0x96), 10u);
        EXPECT_EQ(get16(kPart + 0x92), 0x0123u);
        EXPECT_EQ(get16(kSprite + 4), 1u);
        EXPECT_EQ(get8(kPart), 0xD6u);
        EXPECT_EQ(get8(kPart + 2), 1u);
        EXPECT_EQ(get32(0x060CC264), 3u);
        TearDown();
    }
}

TEST_F(SteppingEnemy, it_waits_for_the_screen_before_it_is_drawn) {
    for (u32 on : {1u, 0u}) {
        SetUp();
        put8(kPart + 2, 1);
        // A non-zero answer keeps the enemy in phase 1 and zero moves it to phase 2. No draw call
        // appears in either order, so even the frame that changes phase shows nothing.
        g_answers[kScreenTest] = on;
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kEntryShift, kEntryFollow, kMove2, kProject, kScreenTest}));
        EXPECT_EQ(get8(kPart + 2), on ? 1u : 2u);
        TearDown();
    }
}

TEST_F(SteppingEnemy, the_decisions_at_a_rest_pattern_follow_the_mode_the_draw_and_the_reference_line) {
    // Speeds and screen y are 16-bit two's complement, reference and y are 16.16. Speed changes in
    // steps of 64: 64 falls to 0 and on to -64 (0xFFC0), -128 goes to -192 (0xFF40), 192 rises to
    // 256. The last two rows pin the waiting limit between screen y -39 and -40.
    const struct {
        const char* why;
        u32 speed, mode, random, reference, y, screen_y;
        u32 speed_after, mode_after, direction;
    } cases[] = {
        {"64 lowered to 0 and then to -64", 64, 1, 5, 0xFF000000, 0, 0, 0xFFC0, 1, 0xFFFF},
        {"positive below the line: accelerating", 64, 1, 20, 0xFFF00000, 0, 0, 64, 2, 1},
        {"positive on the line, screen above -20: stop", 64, 1, 20, 0xFFEC0000, 0, 0xFFF6, 0, 1, 0},
        {"negative, line below y: stop", 0xFF80, 1, 20, 0x00100000, 0, 0, 0, 1, 0},
        {"negative above the line: -192", 0xFF80, 1, 20, 0xFF000000, 0x00F00000, 0, 0xFF40, 1, 0xFFFF},
        {"accelerating up to 256", 0xC0, 2, 0, 0, 0, 0, 0x100, 2, 1},
        {"waiting, screen y -39: roaming", 0x100, 0, 0, 0, 0, 0xFFD9, 0xFFC0, 1, 0xFFFF},
        {"waiting, screen y -40: no change", 0x100, 0, 0, 0, 0, 0xFFD8, 0x100, 0, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        onto_rest(c.speed, c.mode);
        put32(kPart + 0x50, c.reference);
        put32(kPart + 0x38, c.y);
        put16(kPart + 0x1E, c.screen_y);
        g_randoms = {c.random};
        call();
        EXPECT_EQ(get16(kPart + 0x14), 1u) << c.why;
        EXPECT_EQ(get16(kPart + 0x7E), c.speed_after) << c.why;
        EXPECT_EQ(get16(kPart + 0x74), c.mode_after) << c.why;
        EXPECT_EQ(get16(kPart + 0x80), c.direction) << c.why;
        EXPECT_EQ(get16(kPart + 0x72), 1u) << c.why;
        // Only mode 1 consumes a random number; an extra draw in another mode would shift the
        // sequence for later users.
        EXPECT_EQ(count(kRandom), c.mode == 1 ? 1u : 0u) << c.why;
        // The direction is the sign of the new speed, so the product moves with it: direction
        // 0xFFFF extends to -1 and gives 0xFFFEE000, and a stopped enemy gets 0.
        EXPECT_EQ(get32(kPart + 0x44), 0x00012000u * exts16(c.direction)) << c.why << ": the step times the direction";
        EXPECT_EQ(the(kDepthDraw).r4, kPart + 0x10) << c.why;
        TearDown();
    }
}

// The two groups leave half a turn apart. Aim 0x3FFF is inside the quarter turn, so the first list
// takes it and the second takes 0x3FFF - 0x8000 = 0xFFFFBFFF. At -0x4000 the aim is already
// outside, and the lists swap roles.
TEST_F(SteppingEnemy, the_launch_sends_the_first_list_within_a_quarter_turn_of_angle_0) {
    const struct {
        u32 aim, first, second;
    } cases[] = {
        {0x00003FFF, 0x00003FFF, 0xFFFFBFFF},
        {0xFFFFC000, 0xFFFF4000, 0xFFFFC000},
        {0x00008000, 0x00000000, 0x00008000},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 2);
        put16(kPart + 0x76, 1);
        put16(kPart + 0x7E, 0);
        put16(kPart + 0x72, 3);
        put16(kPart + 0x7A, 0x0400);
        put16(kPart + 0x1E, 54);
        g_aims = {c.aim};
        call();
        EXPECT_EQ(get16(kSprite + 4), 5u);
        EXPECT_EQ(get16(kPart + 0x7A), 0x0480u);
        std::vector<Call> groups;
        for (const Call& k : g_calls)
            if (k.at == kLinked) groups.push_back(k);
        // Has to be an ASSERT, because the lines after it index both elements.
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0], (Call{kLinked, kPart, kFrame + 0x68, c.first, 0x100}));
        EXPECT_EQ(groups[1], (Call{kLinked, kPart, kFrame + 0x44, c.second, 0x100}));
        EXPECT_EQ(g_stack_longs, (std::vector<u32>{64, 64}));
        TearDown();
    }
    // Same state as above except for screen y, 55 instead of 54, which pins the last row that
    // still launches.
    SetUp();
    put8(kPart + 2, 2);
    put16(kPart + 0x76, 1);
    put16(kPart + 0x72, 3);
    put16(kPart + 0x7A, 0x0400);
    put16(kPart + 0x1E, 55);
    put16(kPart + 0x7E, 0);
    call();
    EXPECT_EQ(count(kLinked), 0u) << "screen y 55 holds the launch";
}

TEST_F(SteppingEnemy, destroyed_it_scores_and_hands_its_slot_to_a_destruction_handler) {
    put8(kPart + 2, 2);
    g_answers[kHit] = 0xFFFFFFFF;
    // Entry 5 of a table of longwords, chosen by the low three bits of the draw: 0x0D & 7 = 5.
    put32(kHandlers + 4 * 5, 0x06031234);
    put32(0x060CC268, 7);
    g_randoms = {0x0000000D};
    call();
    // The full order also shows that the frame of destruction neither moves nor draws the enemy.
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kAward, kScripted, kRandom, kHandOver}));
    EXPECT_EQ(the(kHit).r5, 0x060EF5C8u);
    EXPECT_EQ(the(kAward).r5, 3000u);
    EXPECT_EQ(the(kScripted), (Call{kScripted, kPart, 0x060EFEB8, 0xFF, the(kScripted).r7}));
    EXPECT_EQ(the(kHandOver), (Call{kHandOver, 0x06031234, kPart, the(kHandOver).r6, the(kHandOver).r7}));
    EXPECT_EQ(get32(0x060CC268), 8u);
}

} // namespace
