// The ribbon part: its record run at set-up, the path shifted through the
// records each frame, the eight undrawn warm-up frames, the chained
// segments and their early stop, and the end with the parent.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kReserve = 0x0601562A, kRelease = 0x06015792, kPlace = 0x0602F462;
constexpr u32 kFirst = 0x0600FE68, kChained = 0x0601003C;
constexpr u32 kRecords = 0x060C0000;
constexpr u32 kParent = 0x0607B9C0 + 120 * 0xC0;

std::vector<u32> g_widths; // the stack argument of each chained segment
// The fifth argument travels on the stack and a Call holds four registers, so this reads the word
// at r15 on entry and then hands over to the ordinary recorder. g_widths therefore grows in step
// with the kChained entries in g_calls.
void chained_stand_in(SH2Context& ctx) {
    g_widths.push_back(get32(ctx.r[15]));
    recorder<kChained>(ctx);
}

class RibbonPartTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kReserve>();
        record<kRelease>();
        record<kPlace>();
        record<kFirst>();
        stand_in(kChained, chained_stand_in);
        g_widths.clear();
        // Five distinct widths, so a value names its own index: entry 2 is 0x30000. The ribbon has
        // four segments, which leaves entry 4 as a guard against reading one too far.
        for (u32 k = 0; k < 5; k++)
            put32(kRibbonWidths + 4 * k, 0x10000 * (k + 1));
        // A nonzero first byte marks the slot as in use; the tests look for 0 here to see that the
        // part has freed it.
        put8(kSlot, 1);
    }
    void go(u32 phase) {
        g_calls.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602BAE0);
    }
    static u32 rec(u32 k) { return kRecords + 96 * k; }
    // Runs one display frame. The placement call answers with the parent's address, and 0 stands
    // for a parent that is gone.
    void frame(u32 parent) {
        g_results[kPlace] = {parent};
        go(1);
    }
};

TEST_F(RibbonPartTest, SetUp) {
    g_results[kReserve] = {0};
    go(0);
    EXPECT_EQ(get8(kSlot), 0u) << "no run of four records: freed";
    EXPECT_EQ(get8(kSlot + object::kPhase), 0u);

    // The failed set-up cleared the kind byte, so it is put back. The hit class and the word at
    // 0x7A are dirtied so that the zeros checked below must come from the handler.
    put8(kSlot, 1);
    put8(kSlot + slot::kHitClass, 5);
    put16(kSlot + 0x7A, 9);
    g_results[kReserve] = {kRecords};
    go(0);
    EXPECT_EQ(g_calls[0].r5, 4u);
    EXPECT_EQ(get8(kSlot), 0x86u);
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(get8(kSlot + slot::kHitClass), 0u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x501u);
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(get16(rec(k) + 4), 0x11u);
        EXPECT_EQ(get16(rec(k) + 6), 0xC0u);
        EXPECT_EQ(get16(rec(k) + 8), 0x501u);
    }
    EXPECT_EQ(called(), std::vector<u32>{kReserve});
}

TEST_F(RibbonPartTest, PathWarmUpAndRibbon) {
    put32(kSlot + object::kChildPointer, kRecords);
    put16(kSlot + 0x7A, 0);
    // Each frame the part stands at x = n before its placement.
    for (u32 n = 1; n <= 8; n++) {
        put_point(kSlot + slot::kX, n, 100 + n, 200 + n);
        frame(kParent);
        // The word at 0x7A counts warm-up frames from 1 to 8. During these only the placement call
        // is made, while the records fill with past positions.
        ASSERT_EQ(get16(kSlot + 0x7A), n);
        ASSERT_EQ(called(), std::vector<u32>{kPlace}) << "frame " << n;
    }
    put_point(kSlot + slot::kX, 9, 109, 209);
    g_results[kFirst] = {1};
    g_results[kChained] = {2, 3, 4};
    frame(kParent);
    // Record k's staging point is P(n - 2k), its trail point P(n - 2k - 1).
    for (u32 k = 0; k < 4; k++) {
        // Each record holds two successive positions. At n = 9 record 1 has x = 7 and then 6, and
        // record 3 has 3 and then 2, so the four records cover the eight latest positions, 9 down
        // to 2.
        EXPECT_EQ(get32(rec(k) + 48), 9 - 2 * k);
        EXPECT_EQ(get32(rec(k) + 52), 109 - 2 * k);
        EXPECT_EQ(get32(rec(k) + 36), 8 - 2 * k);
        EXPECT_EQ(get32(rec(k) + 44), 208 - 2 * k);
    }
    EXPECT_EQ(called(), (std::vector<u32>{kPlace, kFirst, kChained, kChained, kChained}));
    EXPECT_EQ(g_calls[1], (Call{kFirst, rec(0), kSlot + slot::kX, rec(0) + 36, 0x10000}));
    // Each segment begins at the previous record's trail point, which keeps the ribbon joined. The
    // last argument is the previous segment call's result: 1 from kFirst, then 2 and 3 from the
    // chained calls.
    for (u32 k = 1; k < 4; k++)
        EXPECT_EQ(g_calls[1 + k], (Call{kChained, rec(k), rec(k - 1) + 36, rec(k) + 36, k}));
    EXPECT_EQ(g_widths, (std::vector<u32>{0x20000, 0x30000, 0x40000}));
    // The counter stops at 8 once the ribbon is drawn, so later frames go on drawing without a new
    // warm-up.
    EXPECT_EQ(get16(kSlot + 0x7A), 8u);

    g_results[kFirst] = {1};
    g_results[kChained] = {0};
    frame(kParent);
    EXPECT_EQ(called(), (std::vector<u32>{kPlace, kFirst, kChained})) << "a segment not queued stops the ribbon";

    // With no parent the part gives its records back and frees its slot in the same frame, before
    // any segment is queued.
    frame(0);
    EXPECT_EQ(called(), (std::vector<u32>{kPlace, kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(rec(0) + 48), 9u) << "the path shift ran before the parent test";

    // A phase other than 0 and 1 makes no calls.
    go(2);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace enemies_test
