// The graphics index file: all five pointers in place before the loader runs,
// the loader reached as a tail jump (its result is the routine's), and the
// same values on every call.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

constexpr u32 kLoadFile = 0x060121FC;

TEST_F(DisplayTest, index_pointers_stand_before_each_load_and_the_loader_result_is_returned) {
    std::vector<std::vector<u32>> seen;
    const u32 results[] = {0x2A00, 0xFFFFFFFE};
    u32 n = 0;
    stub<kLoadFile>([&](SH2Context& c) {
        std::vector<u32> ptrs;
        for (u32 k = 0; k < 5; k++)
            ptrs.push_back(get32(kGraphicsIndex + 4 * k));
        seen.push_back(ptrs);
        c.r[0] = results[n++];
    });
    put16(kGraphicsIndex + graphics_index::kLastCharacterAddress, 0x1234);
    for (u32 result : results) {
        for (u32 k = 0; k < 5; k++)
            put32(kGraphicsIndex + 4 * k, 0xBAD0 + k);
        run(f_0600DA86);
        EXPECT_EQ(ctx.r[0], result);
    }
    ASSERT_EQ(g_calls.size(), 2u);
    const std::vector<u32> expected = {0x002FD000, 0x002FF000, 0x002FD800, 0x002FF400, 0x002FF800};
    for (u32 i = 0; i < 2; i++) {
        EXPECT_EQ(seen[i], expected);
        EXPECT_EQ(g_calls[i].r4, kGraphicsIndexName);
        EXPECT_EQ(g_calls[i].r5, 0x002FD000u);
        EXPECT_EQ(g_calls[i].pr, kReturn); // a jump: the loader returns to our caller
        EXPECT_EQ(g_calls[i].sp, kStack);
    }
    EXPECT_EQ(get16(kGraphicsIndex + graphics_index::kLastCharacterAddress), 0x1234u);
}

} // namespace
