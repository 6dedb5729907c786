// Animation scripts: the timed pattern script and its jump entries, the
// script with motion, and the cyclic pattern table.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kScript = 0x06070000;

class AnimationScripts : public LibraryTest {
  protected:
    // Writes one four-byte entry: a 16-bit pattern, a duration byte and a flags byte. Pattern
    // 0xFFFF makes it a jump, whose flags byte is then the signed distance in entries.
    static void entry(u32 at, u32 pattern, u32 duration, u32 flags) {
        put16(at, pattern);
        put8(at + 2, duration);
        put8(at + 3, flags);
    }
    u32 step(SH2Fn fn) {
        call_on(fn, kRecord);
        return ctx.r[0];
    }
};

// Starting a script stores its address and answers 0; the pattern appears only with the first
// step. That step answers the entry's flags and sets the timer to its duration, so a duration of 5
// keeps the pattern for the loading step and five more. The sixth step after loading finds the
// timer at 0 and takes the next entry.
TEST_F(AnimationScripts, a_timer_counts_down_before_the_next_entry_loads) {
    entry(kScript, 0x0011, 5, 0x02);
    entry(kScript + 4, 0x0022, 0, 0x01);
    ctx.r[5] = kScript;
    call_on(f_060141CC, kRecord);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kRecord + lr::kScript), kScript);
    EXPECT_EQ(step(f_0601417A), 2u);
    EXPECT_EQ(get16(kRecord + lr::kPattern), 0x11u);
    for (u32 left = 5; left > 0; left--) {
        EXPECT_EQ(step(f_0601417A), 0u);
        EXPECT_EQ(get8(kRecord + lr::kTimer), left - 1);
        EXPECT_EQ(get16(kRecord + lr::kPattern), 0x11u);
    }
    EXPECT_EQ(step(f_0601417A), 1u);
    EXPECT_EQ(get16(kRecord + lr::kPattern), 0x22u);
    EXPECT_EQ(get32(kRecord + lr::kScript), kScript + 8);
}

// The jump sits at +12. Distance -3 goes back 12 bytes to the entry at 0, whose flags 0x40 come
// back with bit 31 set as the mark of a taken jump. Distance 0 moves on to +16 without the mark,
// so there a negative result such as 0xFFFFFF80 comes only from sign-extending the flags byte.
TEST_F(AnimationScripts, jump_entries_are_followed_and_marked) {
    struct Case {
        const char* what;
        u32 jump_flags, at_target_flags, result;
        u32 pattern;
    };
    // The script: 0: plain 0x0A (flags 0x40); 4: plain 0x0B; 8: plain 0x0C;
    // 12: jump (flags under test); 16: plain 0x0E with flags at_target_flags.
    const Case cases[] = {
        {"flags 0 passes over the jump", 0x00, 0x03, 0x03, 0x0E},
        {"flags 0 with a negative loaded byte", 0x00, 0x80, 0xFFFFFF80, 0x0E},
        {"-3 goes back three entries", 0xFD, 0x03, 0x80000040, 0x0A},
        {"+1 lands after the jump", 0x01, 0x03, 0x80000003, 0x0E},
    };
    for (const Case& c : cases) {
        // Runs the fixture's set-up again so that a timer or pattern left by the previous case
        // does not decide this one.
        SetUp();
        entry(kScript, 0x0A, 0, 0x40);
        entry(kScript + 4, 0x0B, 0, 0);
        entry(kScript + 8, 0x0C, 0, 0);
        entry(kScript + 12, 0xFFFF, 0, c.jump_flags);
        entry(kScript + 16, 0x0E, 0, c.at_target_flags);
        put32(kRecord + lr::kScript, kScript + 12);
        EXPECT_EQ(step(f_0601417A), c.result) << c.what;
        EXPECT_EQ(get16(kRecord + lr::kPattern), c.pattern) << c.what;
    }
}

// The first jump goes two entries on, to +8, where a jump of distance 0 passes to +12. The mark
// from the first jump survives the second, so flags 1 come back as 0x80000001, and the script
// address ends after the loaded entry, not after the jump.
TEST_F(AnimationScripts, a_jump_onto_a_jump_is_followed_in_the_same_step) {
    entry(kScript, 0xFFFF, 0, 2); // to +8
    entry(kScript + 4, 0x05, 0, 0);
    entry(kScript + 8, 0xFFFF, 0, 0); // passed over
    entry(kScript + 12, 0x07, 9, 0x01);
    put32(kRecord + lr::kScript, kScript);
    EXPECT_EQ(step(f_0601417A), 0x80000001u);
    EXPECT_EQ(get16(kRecord + lr::kPattern), 7u);
    EXPECT_EQ(get8(kRecord + lr::kTimer), 9u);
    EXPECT_EQ(get32(kRecord + lr::kScript), kScript + 16);
}

// Entries here are ten bytes: pattern, duration, flags, then three signed words. The start routine
// loads the first entry itself and takes its words as whole units, shifted up 16 bits, so 0xFFFD
// (-3) becomes 0xFFFD0000. In entries loaded by stepping, the words are changes added on each
// step.
TEST_F(AnimationScripts, a_motion_script_sets_whole_offsets_and_drifts_by_its_changes) {
    const u32 s = kScript;
    put16(s, 0x30);
    put8(s + 2, 0);
    put8(s + 3, 0);
    put16(s + 4, 10);
    put16(s + 6, 0xFFFD);
    put16(s + 8, 0x8000);
    put16(s + 10, 0x31);
    put8(s + 12, 3);
    put8(s + 13, 0x02);
    // Changes are in 256ths of a unit: 0x0100 adds 0x10000 a step, and 0xFF80 (-128) takes away
    // 0x8000.
    put16(s + 14, 0x0100);
    put16(s + 16, 0xFF80);
    put16(s + 18, 0);
    put16(s + 20, 0xFFFF); // jump back to the second entry
    // Distance -1 counts in ten-byte entries, from +20 back to +10.
    put8(s + 23, 0xFF);
    // Nonzero values beforehand, so that the zeros checked below must have been written by the
    // start routine.
    put3(kRecord + lr::kVelocityX, 7, 7, 7);
    ctx.r[5] = s;
    call_on(f_060141D8, kRecord);
    EXPECT_EQ(get3(kRecord + lr::kStepX), (std::array<u32, 3>{0x000A0000, 0xFFFD0000, 0x80000000}));
    EXPECT_EQ(ctx.r[0], 0x80000000u);
    EXPECT_EQ(get3(kRecord + lr::kVelocityX), (std::array<u32, 3>{0, 0, 0}));
    EXPECT_EQ(get16(kRecord + lr::kPattern), 0x30u);
    EXPECT_EQ(get32(kRecord + lr::kScript), s + 10);

    EXPECT_EQ(step(f_0601426C), 2u); // loads the second entry; nothing moved yet
    EXPECT_EQ(get32(kRecord + lr::kStepX), 0x000A0000u);
    // With a duration of 3, three steps move while the timer runs down. The fourth still moves by
    // the old changes before it follows the jump and loads the entry again.
    for (u32 k = 1; k <= 4; k++) {
        const u32 r0 = step(f_0601426C);
        EXPECT_EQ(get32(kRecord + lr::kStepX), 0x000A0000u + k * 0x10000) << k;
        EXPECT_EQ(get32(kRecord + lr::kStepY), 0xFFFD0000u - k * 0x8000) << k;
        EXPECT_EQ(get32(kRecord + lr::kStepZ), 0x80000000u) << k;
        if (k == 4) {
            EXPECT_EQ(r0, 0x8002u) << "the jump back reloads the entry, marked in bit 15";
        } else {
            EXPECT_EQ(r0, 0u) << k;
        }
    }
}

// The start shows entry 0 and picks the direction from the random number; the first step already
// moves on. Going backward from entry 0 wraps to the last entry, 0x10F for a count of 16. Period 1
// keeps each later pattern for two steps, which gives 0x101, 0x101, 0x100, 0x100 for a count of 2.
TEST_F(AnimationScripts, a_cyclic_table_wraps_both_ways) {
    constexpr u32 kTable = 0x06071000;
    struct Case {
        u32 seed, count, period;
        std::vector<u32> shown;
    };
    // A seed whose next random number is odd goes forward.
    const u32 forward_seed = 0, backward_seed = 1; // 0x3573 odd, 0x3578 even
    const Case cases[] = {
        {forward_seed, 16, 0, {0x101, 0x102, 0x103}},
        {backward_seed, 16, 0, {0x10F, 0x10E, 0x10D}},
        {forward_seed, 1, 0, {0x100, 0x100}},
        {backward_seed, 1, 0, {0x100, 0x100}},
        {forward_seed, 2, 1, {0x101, 0x101, 0x100, 0x100, 0x101}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (u32 i = 0; i < 16; i++)
            put16(kTable + 2 * i, 0x100 + i);
        put32(0x06078834, c.seed);
        ctx.r[5] = kTable;
        // The upper bits of both registers are filled on purpose: the count is read from the low
        // half of r6 and the period from the low byte of r7.
        ctx.r[6] = 0xAB0000 | c.count;
        ctx.r[7] = 0x300 | c.period;
        call_on(f_060142F2, kRecord);
        EXPECT_EQ(ctx.r[0], c.period);
        EXPECT_EQ(get16(kRecord + lr::kPattern), 0x100u);
        EXPECT_EQ(get16(kRecord + lr::kCycleLast), c.count - 1);
        std::vector<u32> shown;
        for (size_t i = 0; i < c.shown.size(); i++) {
            step(f_0601432E);
            shown.push_back(get16(kRecord + lr::kPattern));
        }
        EXPECT_EQ(shown, c.shown) << c.count << " " << c.period << " seed " << c.seed;
    }
}

// The step answers the timer as it was before counting down, zero-extended: 0xC8 gives 200, not
// -56.
TEST_F(AnimationScripts, a_running_cyclic_timer_returns_its_value_unsigned) {
    put8(kRecord + lr::kTimer, 0xC8);
    EXPECT_EQ(step(f_0601432E), 200u);
    EXPECT_EQ(get8(kRecord + lr::kTimer), 0xC7u);
}

} // namespace
} // namespace stv_test
