// The hit lists' reset and swap, and the colour word merge.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Adds nothing to the shared fixture. Each test writes indexes, counts or colour words straight
// into emulated memory, calls one routine and reads the memory back.
class HitListsTest : public HitTest {};

// The reset fills list 0 and names list 1 as previous. A swap makes the fill index the previous
// one, flips it, and clears only the count of the list about to be filled. So the 5 in list 0
// outlives the first swap and is dropped by the second, while the 3 in list 1 stays.
TEST_F(HitListsTest, reset_then_swaps_alternate_the_lists_and_keep_the_previous_one) {
    lists(1, 0);
    put32(kHitListCounts, 7);
    put32(kHitListCounts + 4, 9);
    const u32 e = entry_at(0, 0);
    // A marker in the first entry of list 0: emptying a list means zeroing its count, so old entry
    // bytes stay behind it.
    put32(e, 0xA5C00102);
    call(f_060245FC, 0);
    EXPECT_EQ(get32(kHitListFilled), 0u);
    EXPECT_EQ(get32(kPreviousIndex), 1u);
    EXPECT_EQ(get32(kHitListCounts), 0u);
    EXPECT_EQ(get32(kHitListCounts + 4), 0u);

    // Five entries registered into list 0, then two swaps.
    put32(kHitListCounts, 5);
    call(f_06024610, 0);
    EXPECT_EQ(get32(kHitListFilled), 1u);
    EXPECT_EQ(get32(kPreviousIndex), 0u);
    EXPECT_EQ(get32(kHitListCounts), 5u);
    EXPECT_EQ(get32(kHitListCounts + 4), 0u);
    put32(kHitListCounts + 4, 3);
    call(f_06024610, 0);
    EXPECT_EQ(get32(kHitListFilled), 0u);
    EXPECT_EQ(get32(kPreviousIndex), 1u);
    EXPECT_EQ(get32(kHitListCounts), 0u);
    EXPECT_EQ(get32(kHitListCounts + 4), 3u);
    EXPECT_EQ(get32(e), 0xA5C00102u); // entry memory is never touched
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ticks(), 0);
}

// The fill index is tested against zero, not toggled as a bit. With 2 the swap still goes to list
// 0, and the raw 2 is copied into the previous index.
TEST_F(HitListsTest, swap_takes_any_non_zero_fill_index_for_list_one) {
    lists(2, 0);
    put32(kHitListCounts, 4);
    put32(kHitListCounts + 4, 6);
    call(f_06024610, 0);
    EXPECT_EQ(get32(kPreviousIndex), 2u);
    EXPECT_EQ(get32(kHitListFilled), 0u);
    EXPECT_EQ(get32(kHitListCounts), 0u);
    EXPECT_EQ(get32(kHitListCounts + 4), 6u);
}

// The result joins bits 11-15 of S's colour with either D's base bits 0-10 or the whole of r6. For
// 0x1234 shown over its own base: 0x1000 | (0x0ABC & 0x07FF) = 0x12BC. The comparison sets a
// sign-extended word against a zero-extended one, so words with bit 15 set take the r6 branch even
// when equal.
TEST_F(HitListsTest, colour_merge_keeps_the_top_bits_and_picks_the_low_bits) {
    constexpr u32 kS = 0x06070000, kD = 0x06070100;
    struct Case {
        u16 s_colour, s_base, d_base;
        u32 r6;
        u16 d_colour;
        u32 r0;
    } cases[] = {
        {0x1234, 0x1234, 0x0ABC, 0x0500, 0x12BC, 0x12BC},         // shows its base: D's base bits
        {0x1234, 0x5678, 0x0ABC, 0x0500, 0x1500, 0x1500},         // flashing: r6
        {0x8123, 0x8123, 0x0ABC, 0, 0x8000, 0xFFFF8000},          // equal words with bit 15 differ
        {0x0000, 0x0001, 0x0ABC, 0x0F00, 0x0F00, 0x0F00},         // r6 reaches bits 11-15
        {0x0800, 0x0000, 0x0ABC, 0x12340001, 0x0801, 0x12340801}, // only r6's low 16 bits are stored
    };
    for (const Case& c : cases) {
        put16(kS + sprite_colour::kColour, c.s_colour);
        put16(kS + sprite_colour::kBase, c.s_base);
        // A value no case expects, so a missing store would show.
        put16(kD + sprite_colour::kColour, 0x7777);
        put16(kD + sprite_colour::kBase, c.d_base);
        EXPECT_EQ(call(f_060245D0, kS, kD, c.r6), c.r0) << std::hex << c.s_colour;
        EXPECT_EQ(get16(kD + sprite_colour::kColour), c.d_colour) << std::hex << c.s_colour;
        EXPECT_EQ(get16(kS + sprite_colour::kBase), c.s_base);
        EXPECT_EQ(get16(kD + sprite_colour::kBase), c.d_base);
        EXPECT_EQ(ctx.r[4], kS);
        EXPECT_EQ(ctx.r[5], kD);
        EXPECT_EQ(ctx.r[6], c.r6);
    }
}

// With S and D the same record the inputs must be read before the store. Equal words rebuild
// 0x1000 | 0x0234 = 0x1234. The second call relies on that value being intact and, with the base
// changed, gives 0x1000 | 0x0500.
TEST_F(HitListsTest, colour_merge_of_a_record_with_itself) {
    constexpr u32 kS = 0x06070000;
    put16(kS + sprite_colour::kColour, 0x1234);
    put16(kS + sprite_colour::kBase, 0x1234);
    call(f_060245D0, kS, kS, 0x0500);
    EXPECT_EQ(get16(kS + sprite_colour::kColour), 0x1234u); // stored back unchanged
    put16(kS + sprite_colour::kBase, 0x4321);
    call(f_060245D0, kS, kS, 0x0500);
    EXPECT_EQ(get16(kS + sprite_colour::kColour), 0x1500u);
}

} // namespace
} // namespace stv_test
