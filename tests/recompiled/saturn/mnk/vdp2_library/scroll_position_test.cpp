// Absolute positions of the selected screen: the scroll images of the normal
// screens, a rotation set's Mx, My and depth, and the continuation into the
// rotation computation when the depth kept is not 0.
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kSetA = kRotationSetsAt;

// Registers and stored depth as they were on entry to the rotation computation. The defaulted
// equality lets a test compare the whole list, which also fixes the number of calls.
struct Rebuild {
    u32 r4, r5, r6, pr, r15, screen, depth;
    bool operator==(const Rebuild&) const = default;
};
std::vector<Rebuild> g_rebuilds;
void record_rebuild(SH2Context& ctx) {
    const u32 i = get32(kSelectedScreen) == 1 ? 0 : 1;
    g_rebuilds.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.pr, ctx.r[15], get32(kSelectedScreen),
                          get32(kZPositions + 4 * i)});
    // Leaves a mark in the pending word of the screen's own index, so a test can see that the
    // continuation ran for the right rotation set.
    put16(kCoefficientsPendingA + 2 * i, 1);
    ctx.pc = ctx.pr;
}

class ScrollPosition : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_rebuilds.clear();
        stand_in(callee::kRotationParameters, record_rebuild);
        mark_saved();
    }
};

TEST_F(ScrollPosition, places_the_normal_screens_longs_whole_and_words_floored) {
    struct Case {
        const char* name;
        u32 screen, x, y;
        u32 at;
        bool words;
        u32 want_x, want_y;
    };
    // Positions are 16.16 fixed point, and the word screens take the upper half. 0xFFFE8000 is
    // -1.5 and becomes 0xFFFE, which is -2, so negative values round down and not towards zero.
    const Case cases[] = {
        {"NBG0 keeps the fraction", 4, 0x00018000, 0xFFFE8000, kScrollImage, false, 0x00018000, 0xFFFE8000},
        {"NBG1", 8, 0x7FFFFFFF, 0x80000000, kScrollImage + 0x10, false, 0x7FFFFFFF, 0x80000000},
        {"NBG2 floors", 16, 0xFFFE8000, 0x0001C000, kScrollImage + 0x20, true, 0xFFFE, 0x0001},
        {"NBG3 floors", 32, 0x00008000, 0xFFFFFFFF, kScrollImage + 0x24, true, 0x0000, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler makes a stray store visible: every halfword of the 0x40 bytes outside the
        // screen's own pair must still read 0xEEEE afterwards.
        for (u32 a = kScrollImage; a < kScrollImage + 0x40; a += 2)
            put16(a, 0xEEEE);
        // The preset depth differs from the one passed in r6, so a normal screen that wrongly
        // stored its depth would be caught.
        put32(kZPositions, 0x00070000);
        put32(kSelectedScreen, c.screen);
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        ctx.r[6] = 0x00020000;
        run(f_0605CC70);
        const u32 step = c.words ? 2 : 4;
        EXPECT_EQ(c.words ? get16(c.at) : get32(c.at), c.want_x);
        EXPECT_EQ(c.words ? get16(c.at + step) : get32(c.at + step), c.want_y);
        for (u32 a = kScrollImage; a < kScrollImage + 0x40; a += 2)
            if (a < c.at || a >= c.at + 2 * step) {
                EXPECT_EQ(get16(a), 0xEEEEu) << std::hex << a;
            }
        EXPECT_EQ(get32(kZPositions), 0x00070000u);
        EXPECT_TRUE(g_rebuilds.empty());
        expect_saved();
    }
}

TEST_F(ScrollPosition, keeps_a_rotation_depth_only_by_the_coefficient_rule) {
    struct Case {
        const char* name;
        u32 screen, table, offset, angle, z;
        u32 depth;
        bool rebuild;
    };
    // The depth survives when the screen's table address is nonzero and its offset and angle are
    // not both nonzero. The computation follows only if the depth stored is nonzero, so a z of 0
    // ends without it even where the rule would keep the value.
    const Case cases[] = {
        {"no coefficient table drops the depth", 1, 0, 0, 0, 0x00020000, 0, false},
        {"table without offset keeps it", 1, 0x25E40000, 0, 0x00100000, 0x00020000, 0x00020000, true},
        {"offset without angle keeps it", 1, 0x25E40000, 8, 0, 0x00020000, 0x00020000, true},
        {"offset and angle drop it", 1, 0x25E40000, 8, 0x00100000, 0x00020000, 0, false},
        {"z of 0 clears an earlier depth", 1, 0x25E40000, 0, 0, 0, 0, false},
        {"RBG1 on its own records", 2, 0x25E60000, 0, 0, 0xFFFF0000, 0xFFFF0000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rebuilds.clear();
        const u32 i = c.screen == 1 ? 0 : 1, other = 1 - i;
        put32(kSelectedScreen, c.screen);
        // The other set gets a nonzero table and no offset or angle, so reading the wrong index
        // would keep a depth that the first case expects to be dropped.
        for (u32 k = 0; k < 2; k++) {
            put32(kSetA + 104 * k + kSetMx, 0x00300000);
            put32(kSetA + 104 * k + kSetMy, 0x00400000);
            put32(kCoefficientsToA + 4 * k, k == i ? c.table : 0x25E00000);
            put32(kCoefficientOffsets + 4 * k, k == i ? c.offset : 0);
            put32(kThirdAngles + 4 * k, k == i ? c.angle : 0);
            // Starts from an old nonzero depth, so a dropped depth has to be written as 0 and
            // cannot merely be skipped.
            put32(kZPositions + 4 * k, 0x00050000);
            put16(kCoefficientsPendingA + 2 * k, 0);
        }
        ctx.r[4] = 0x00018000;
        ctx.r[5] = 0xFFFF8000;
        ctx.r[6] = c.z;
        run(f_0605CC70);
        EXPECT_EQ(get32(kSetA + 104 * i + kSetMx), 0x00018000u);
        EXPECT_EQ(get32(kSetA + 104 * i + kSetMy), 0xFFFF8000u);
        EXPECT_EQ(get32(kSetA + 104 * other + kSetMx), 0x00300000u);
        EXPECT_EQ(get32(kSetA + 104 * other + kSetMy), 0x00400000u);
        EXPECT_EQ(get32(kZPositions + 4 * i), c.depth);
        EXPECT_EQ(get32(kZPositions + 4 * other), 0x00050000u);
        EXPECT_EQ(get16(kCoefficientsPendingA + 2 * other), 0u);
        expect_saved();
        if (c.rebuild) {
            // The return address is the test's own and the stack is back at its top, so the
            // computation is entered as a tail jump after the saved registers were restored. The
            // depth is already in memory by then.
            EXPECT_EQ(g_rebuilds, (std::vector<Rebuild>{{0, 0, 0, kReturn, kStack, c.screen, c.depth}}));
            EXPECT_EQ(get16(kCoefficientsPendingA + 2 * i), 1u);
        } else {
            EXPECT_TRUE(g_rebuilds.empty());
            EXPECT_EQ(get16(kCoefficientsPendingA + 2 * i), 0u);
        }
    }
}

TEST_F(ScrollPosition, other_selectors_store_nothing_but_the_saved_registers) {
    // 0x00010004 has NBG0's value in its low half, so it shows that the whole long is compared
    // here.
    for (u32 s : {0u, 3u, 64u, 0x00010004u}) {
        SCOPED_TRACE(s);
        put32(kSelectedScreen, s);
        put32(kZPositions, 0x00050000);
        g_stores.clear();
        watch(0x06000000, 0x00100000);
        ctx.r[4] = ctx.r[5] = ctx.r[6] = 0x00010000;
        run(f_0605CC70);
        watch(0x06000000, 0);
        // The exact list allows two four-byte pushes just below the stack top and no other store
        // in the watched megabyte.
        EXPECT_EQ(g_stores, (std::vector<Store>{{kStack - 4, 0xA5A5000Eu, 4}, {kStack - 8, 0xA5A5000Cu, 4}}));
        EXPECT_EQ(get32(kZPositions), 0x00050000u);
        EXPECT_TRUE(g_rebuilds.empty());
        expect_saved();
    }
}

} // namespace
