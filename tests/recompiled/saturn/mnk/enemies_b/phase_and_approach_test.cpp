// The phase word wrapped at its limit, the 16-bit clamped approach and the
// next entry of a position trail.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kPhase = 0x06034000;
constexpr u32 kWrapped = 0x060D6E68;
constexpr u32 kStepWord = 0x060D6E6A;

class StepsTest : public KitTest {};

// The phase has 8 fraction bits and the limit counts whole steps. The sum is taken as unsigned 16
// bits and reduced modulo limit * 256, and the result is its high byte. So 0x0E00 + 0x0500 =
// 0x1300 leaves 0x0300. A step back from 0 gives 0xFF00, which leaves 0x0F00 for limit 16 but 0
// for limit 17, as 17 * 256 divides it exactly.
TEST_F(StepsTest, the_phase_word_steps_and_wraps_at_its_limit) {
    struct Case {
        const char* name;
        u32 phase, step, limit, after, wrapped, result;
    } const cases[] = {
        {"reaches the limit", 0x0F80, 0x80, 16, 0, 0xFF, 0},
        {"below the limit", 0x0F00, 0x80, 16, 0x0F80, 0, 15},
        {"past by more than a step", 0x0E00, 0x0500, 16, 0x0300, 0xFF, 3},
        {"backwards below 0, limit 16", 0, 0xFF00, 16, 0x0F00, 0xFF, 15},
        {"backwards below 0, limit 5", 0, 0xFFAA, 5, 170, 0xFF, 0},
        {"backwards below 0, limit 17", 0, 0xFF00, 17, 0, 0xFF, 0},
        {"limit 257 acts as 1", 0x0080, 0x80, 257, 0, 0xFF, 0},
        {"only the step's low half counts", 0x0100, 0x12340100, 16, 0x0200, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kPhase, c.phase);
        // Neither possible outcome, 0 or 0xFF, equals 0x5A, so the flag must be written on each
        // call, wrapped or not.
        put_bytes(kWrapped, {0x5A});
        mark_saved();
        EXPECT_EQ(call(f_06031A92, kPhase, c.step, c.limit), c.result);
        expect_saved();
        EXPECT_EQ(get16(kPhase), c.after);
        EXPECT_EQ(get8(kWrapped), c.wrapped);
    }
}

// 256 * 256 has no bits left in 16, so the divisor becomes 0. The division error is recorded in
// kRuntimeError, and the phase still ends at 0 with the wrap flag set.
TEST_F(StepsTest, a_limit_of_no_whole_steps_meets_the_zero_divisor) {
    put16(kPhase, 0x0123);
    put32(kRuntimeError, 0);
    EXPECT_EQ(call(f_06031A92, kPhase, 0x10, 256), 0u);
    EXPECT_EQ(get16(kPhase), 0u);
    EXPECT_EQ(get8(kWrapped), 0xFFu);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
}

// The difference is taken as signed 16 bits: 0x8010 - 0x7FF0 = 0x20, limited to 16, gives 0x8000.
// A difference of exactly 0x8000 counts as negative. The sum itself isn't cut to 16 bits, so 0x64
// + 0x18000 returns 0x18064, while kStepWord keeps the low half, 0x8000.
TEST_F(StepsTest, a_16_bit_value_turns_the_short_way_by_at_most_the_step) {
    struct Case {
        const char* name;
        u32 value, target, step, result, taken;
    } const cases[] = {
        {"across the wrap", 0x7FF0, 0xFFFF8010, 16, 0x8000, 16},
        {"half a turn moves by minus the step", 0, 0x8000, 16, 0xFFFFFFF0, 0xFFF0},
        {"a whole turn apart", 0x00000010, 0x00010010, 16, 0x10, 0},
        {"within the step", 100, 110, 16, 110, 10},
        {"within the step downwards", 100, 90, 16, 90, 0xFFF6},
        {"limited downwards", 100, 50, 16, 84, 0xFFF0},
        {"step 0", 100, 150, 0, 100, 0},
        {"a step with bit 15 moves by the whole r6", 100, 101, 0x00018000, 0x00018064, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kStepWord, 0x5A5A);
        EXPECT_EQ(call(f_06031D96, c.value, c.target, c.step), c.result);
        EXPECT_EQ(get16(kStepWord), c.taken);
    }
}

// Each trail is a ring of 32 entries of 12 bytes, 384 in all. The address returned belongs to the
// cursor before it moves: trail 0 at cursor 7 gives base + 84. The cursor goes from 31 back to 0,
// and the count stops at 32.
TEST_F(StepsTest, the_trail_entry_is_the_cursors_and_the_ring_moves_on) {
    constexpr u32 kObject = slot_at(230);
    struct Case {
        u32 trail, cursor, count, entry, next_cursor, next_count;
    } const cases[] = {
        {3, 0, 0, 0x060D3DC4 + 384 * 3, 1, 1},
        {5, 31, 32, 0x060D3DC4 + 384 * 5 + 372, 0, 32},
        {31, 31, 20, 0x060D3DC4 + 11904 + 372, 0, 21},
        {0, 7, 31, 0x060D3DC4 + 84, 8, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trail);
        put16(kObject + 122, c.trail);
        put16(0x060D6DE4 + 2 * c.trail, c.cursor);
        put16(0x060D6E24 + 2 * c.trail, c.count);
        mark_saved();
        EXPECT_EQ(call(f_060319A8, kObject), c.entry);
        expect_saved();
        EXPECT_EQ(get16(0x060D6DE4 + 2 * c.trail), c.next_cursor);
        EXPECT_EQ(get16(0x060D6E24 + 2 * c.trail), c.next_count);
    }
}

TEST_F(StepsTest, an_object_without_a_trail_changes_no_table) {
    constexpr u32 kObject = slot_at(230);
    put16(kObject + 122, 0xFFFF);
    // Trail 0xFFFF read as index -1 would reach the words just before the cursor and count tables,
    // at 0x060D6DE2 and 0x060D6E22. These two writes put nonzero data there, so a stray update
    // would show.
    put_bytes(0x060D6DC4 + 31, {0xFF});
    put16(0x060D6DE4 + 62, 4);
    // The range runs from the first trail entry to the end of the counts, so it takes in both
    // seeded words. The returned address isn't checked.
    const std::vector<u8> before(g_wram_h + 0xD3DC4, g_wram_h + 0xD6E64);
    call(f_060319A8, kObject);
    const std::vector<u8> after(g_wram_h + 0xD3DC4, g_wram_h + 0xD6E64);
    EXPECT_EQ(after, before);
}

} // namespace
