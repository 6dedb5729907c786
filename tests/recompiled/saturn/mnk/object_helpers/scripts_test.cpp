// Sprite scripts: the animation step's countdown, flags, jump mark and jump
// chains; the motion script's driven triple through the double conversions;
// the pattern cycle's random direction, wrap and period.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
using namespace helper_record;
// Writes small scripts into memory, attaches them to one record and follows the pattern, flags,
// script address and motion from step to step. A script is started before it is stepped, except in
// the countdown test, which fills the timer and script address directly. An animation entry is two
// words and a motion entry five; both carry the duration in the high byte and the flags in the low
// byte of the second word. Cycles instead walks a plain list of patterns in a direction drawn at
// the start.
constexpr u32 kScriptAt = 0x06040000;

class Scripts : public HelperTest {
  protected:
    u32 step() { return call(f_0601612A, kRecord); }
};

TEST_F(Scripts, countdown_steps_only_decrement_the_unsigned_timer) {
    // 0x80 would be negative as a signed byte and look expired; it must count down to 0x7F
    // instead.
    for (u32 timer : {5u, 0x80u}) {
        put_bytes(kRecord + kTimer, {u8(timer), 0x07});
        put32(kRecord + kScript, kScriptAt);
        EXPECT_EQ(step(), 0u);
        EXPECT_EQ(get8(kRecord + kTimer), timer - 1);
        EXPECT_EQ(get8(kRecord + kFlags), 7u);
        EXPECT_EQ(get32(kRecord + kScript), kScriptAt);
    }
}

TEST_F(Scripts, entries_report_their_flags_once_and_stay_duration_plus_one_steps) {
    // 0x0201 is duration 2 with flags 1: pattern 0x123 shows for three steps and its flags are
    // returned on the first of them only.
    put_words(kScriptAt, {0x0123, 0x0201, 0x0124, 0x0000});
    put16(kRecord + kPattern, 0x0999);
    call(f_0601617C, kRecord, kScriptAt);
    // Starting does not show anything yet; the old pattern stays until the first step loads an
    // entry.
    EXPECT_EQ(get16(kRecord + kPattern), 0x0999u);
    std::vector<u32> results, patterns;
    for (int n = 0; n < 4; n++) {
        results.push_back(step());
        patterns.push_back(get16(kRecord + kPattern));
    }
    EXPECT_EQ(results, (std::vector<u32>{1, 0, 0, 0}));
    EXPECT_EQ(patterns, (std::vector<u32>{0x123, 0x123, 0x123, 0x124}));
    // The address already points past the loaded entry: two entries of four bytes.
    EXPECT_EQ(get32(kRecord + kScript), kScriptAt + 8);
}

TEST_F(Scripts, jumps_set_bit_31_and_chains_are_followed_in_one_step) {
    struct Case {
        std::initializer_list<u16> words;
        std::vector<u32> results;
    };
    // The low byte after 0xFFFF is a signed distance in entries from the jump itself: 0xFE in
    // entry 2 leads to entry 0, and 0xFF in entry 3 to entry 2. In the last case flags 0x81 are
    // sign-extended, so bit 31 is set without a jump.
    const Case cases[] = {
        // Two entries and a loop back: the mark comes with the reload.
        {{0x0001, 0x0000, 0x0002, 0x0000, 0xFFFF, 0x00FE}, {0, 0, 0x80000000, 0, 0x80000000}},
        // Offset 0 is passed over without a mark.
        {{0x0001, 0x0000, 0xFFFF, 0x0000, 0x0002, 0x0000}, {0, 0}},
        // A jump onto a jump back onto an entry with flags 1.
        {{0x0001, 0x0000, 0xFFFF, 0x0002, 0x0003, 0x0001, 0xFFFF, 0x00FF}, {0, 0x80000001}},
        {{0x0005, 0x0081}, {0xFFFFFF81}},
    };
    for (const Case& c : cases) {
        put_words(kScriptAt, c.words);
        call(f_0601617C, kRecord, kScriptAt);
        std::vector<u32> results;
        for (size_t n = 0; n < c.results.size(); n++)
            results.push_back(step());
        EXPECT_EQ(results, c.results);
    }
}

TEST_F(Scripts, start_and_step_charge_their_blocks) {
    set({.combat = 1});
    const u32 before = units();
    call(f_0601617C, kRecord, kScriptAt);
    EXPECT_EQ(units() - before, 13u);
}

TEST_F(Scripts, motion_script_places_then_drives_the_triple) {
    // The first entry's words are whole units, 0xFFFE giving -2.0. The second entry's are 8.8
    // fractions: 0x0100 is 1.0 and 0xFF80 is -0.5.
    put_words(kScriptAt, {5, 0x0000, 1, 0xFFFE, 0, /**/ 6, 0x0102, 0x0100, 0, 0xFF80});
    put_vec(kRecord + kVelocityX, 7, 7, 7);
    call(f_06016188, kRecord, kScriptAt);
    EXPECT_EQ(get32(kRecord + kStepX), 0x00010000u);
    EXPECT_EQ(get32(kRecord + kStepY), 0xFFFE0000u);
    EXPECT_EQ(get32(kRecord + kStepZ), 0u);
    // The start places the triple and clears the old velocity, so the 7s must be gone.
    EXPECT_EQ(get32(kRecord + kVelocityX), 0u);
    EXPECT_EQ(get32(kRecord + kScript), kScriptAt + 10);
    EXPECT_EQ(get16(kRecord + kPattern), 5u);
    EXPECT_EQ(ctx.r[0], 88u);
    EXPECT_EQ(calls()[helper_callee::kDoubleMultiply], 3);
    // The step that loads an entry sets the velocity without moving the triple; the next step adds
    // it, taking x from 1.0 to 2.0.
    EXPECT_EQ(call(f_0601621C, kRecord), 2u);
    EXPECT_EQ(get32(kRecord + kVelocityX), 0x00010000u);
    EXPECT_EQ(get32(kRecord + kVelocityZ), 0xFFFF8000u);
    EXPECT_EQ(get32(kRecord + kStepX), 0x00010000u);
    EXPECT_EQ(call(f_0601621C, kRecord), 0u);
    EXPECT_EQ(get32(kRecord + kStepX), 0x00020000u);
    EXPECT_EQ(get32(kRecord + kStepZ), 0xFFFF8000u);
}

TEST_F(Scripts, motion_jump_marks_bit_15_and_extreme_words_convert_exactly) {
    put_words(kScriptAt,
              {0xFFFF, 0x0000, 0x7FFF, 0x8000, 0, /**/ 6, 0x0003, 0, 0, 0, /**/ 0xFFFF, 0x00FF, 0, 0, 0});
    call(f_06016188, kRecord, kScriptAt);
    // The start takes its first entry as it is: 0xFFFF is stored as a pattern here and not
    // followed as a jump.
    EXPECT_EQ(get16(kRecord + kPattern), 0xFFFFu);
    EXPECT_EQ(get32(kRecord + kStepX), 0x7FFF0000u);
    EXPECT_EQ(get32(kRecord + kStepY), 0x80000000u);
    EXPECT_EQ(call(f_0601621C, kRecord), 3u);
    // The jump goes back one entry and reloads flags 3, now with bit 15 set.
    EXPECT_EQ(call(f_0601621C, kRecord), 0x8003u);
}

class Cycles : public HelperTest {
  protected:
    std::vector<u32> shown(u32 seed, u32 count, u32 period, int steps) {
        // The seed must be in place before the start, because the start draws the direction.
        put32(0x0607AD6C, seed);
        put_words(kScriptAt, {10, 11, 12});
        call(f_060162A2, kRecord, kScriptAt, count, period);
        std::vector<u32> out;
        for (int n = 0; n < steps; n++) {
            call(f_060162DE, kRecord);
            out.push_back(get16(kRecord + kPattern));
        }
        return out;
    }
};

TEST_F(Cycles, random_bit_picks_the_direction_and_the_index_wraps) {
    // Seed 0 draws 0x3573 (bit 0 set), seed 1 draws 0x3578.
    EXPECT_EQ(shown(0, 3, 0, 4), (std::vector<u32>{11, 12, 10, 11}));
    EXPECT_EQ(get16(kRecord + kCycleDirection), 1u);
    EXPECT_EQ(shown(1, 3, 0, 4), (std::vector<u32>{12, 11, 10, 12}));
    EXPECT_EQ(get16(kRecord + kCycleDirection), 0xFFFFu);
    // With a count of one the index wraps onto itself.
    EXPECT_EQ(shown(0, 1, 0, 3), (std::vector<u32>{10, 10, 10}));
}

TEST_F(Cycles, period_holds_each_pattern_for_period_plus_one_steps) {
    // The first step changes the pattern at once; only the later changes wait for the period.
    EXPECT_EQ(shown(0, 3, 2, 7), (std::vector<u32>{11, 11, 11, 12, 12, 12, 10}));
    EXPECT_EQ(get8(kRecord + kFlags), 2u);
    EXPECT_EQ(ctx.r[4], kRecord);
}

TEST_F(Cycles, zero_direction_steps_backward) {
    // Zero steps only start the cycle, leaving the index at 0 so that the changed direction acts
    // on the first step.
    shown(0, 3, 0, 0);
    put16(kRecord + kCycleDirection, 0);
    call(f_060162DE, kRecord);
    EXPECT_EQ(get16(kRecord + kPattern), 12u);
}

} // namespace
