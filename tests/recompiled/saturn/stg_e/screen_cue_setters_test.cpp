// The screen's cue services: the sign-extended mask, the registers they leave
// and the write that happens on every call.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

using CueTest = StgETest;

constexpr u32 kFlags = 0x060EFAB8;
constexpr u32 kCues = 0x060EFABC;

// The low halfword of r4 is sign-extended, so 0x8000 acts as 0xFFFF8000 and reaches the top 16
// bits too. Setting ORs it in; clearing ANDs with its complement, which is left in r4: mask 1
// leaves 0xFFFFFFFE and turns 0x00030003 into 0x00030002.
TEST_F(CueTest, masks_are_the_sign_extended_low_halfword) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 address, before, r4, after, r4_after;
    } const cases[] = {
        {"set flags, bit 15 fills the top", p_stg_e::f_060E32C2, kFlags, 0x00000001, 0x8000, 0xFFFF8001,
         0xFFFF8000},
        {"set cues, bit 15 fills the top", p_stg_e::f_060E32DC, kCues, 0x00000000, 0x8000, 0xFFFF8000,
         0xFFFF8000},
        {"set ignores r4's top", p_stg_e::f_060E32DC, kCues, 0x00000100, 0x00010001, 0x00000101, 0x00000001},
        {"clear, bit 15 clears the top", p_stg_e::f_060E32E8, kCues, 0xFFFFFFFF, 0x8000, 0x00007FFF,
         0x00007FFF},
        {"clear ignores r4's top", p_stg_e::f_060E32E8, kCues, 0x00030003, 0x00010001, 0x00030002,
         0xFFFFFFFE},
        {"zero mask keeps the long", p_stg_e::f_060E32C2, kFlags, 0x12345678, 0, 0x12345678, 0},
        {"zero mask clears nothing", p_stg_e::f_060E32E8, kCues, 0x12345678, 0, 0x12345678, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both longs get distinct values before the tested one is set, so a write to the wrong
        // long is noticed.
        put32(kFlags, 0xA1A1A1A1);
        put32(kCues, 0xB2B2B2B2);
        put32(c.address, c.before);
        const u32 other = c.address == kFlags ? kCues : kFlags;
        const u32 other_before = get32(other);
        // r0 must come back unchanged; r3, r4 and r5 are checked for what the service leaves in
        // them.
        ctx.r[0] = 0x0BADF00D;
        run(c.fn, c.r4);
        EXPECT_EQ(get32(c.address), c.after);
        EXPECT_EQ(get32(other), other_before);
        EXPECT_EQ(ctx.r[3], c.after);
        EXPECT_EQ(ctx.r[4], c.r4_after);
        EXPECT_EQ(ctx.r[5], c.address);
        EXPECT_EQ(ctx.r[0], 0x0BADF00Du);
    }
}

u32 g_watched;
void count_store(u32, u32, int, const void*) {
    g_watched++;
}

// Both calls leave 0x0F as it was, since bit 0 is already set and bit 4 already clear. Comparing
// values could not detect a skipped store, so the stores are counted through the watch.
TEST_F(CueTest, an_unchanged_long_is_still_written) {
    put32(kCues, 0x0F);
    g_watched = 0;
    sh2_set_watch(kCues, 4);
    g_sh2_watch_report = count_store;
    run(p_stg_e::f_060E32DC, 0x01);
    run(p_stg_e::f_060E32E8, 0x10);
    EXPECT_EQ(g_watched, 2u);
    EXPECT_EQ(get32(kCues), 0x0Fu);
}

} // namespace
} // namespace stg_e_test
