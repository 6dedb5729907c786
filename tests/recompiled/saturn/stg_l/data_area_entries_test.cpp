// The table words that the routine table lists as entries, run as the SH-2
// would run them: the R0-indexed stores at twice r0, the square into MACL,
// the byte at twice MACH as the result, and the one fixed charge of each.
#include <vector>

#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kArea = 0x06054000; // twice r0 lands here
constexpr u32 kMach = kArea / 2 + 0x40;

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
std::vector<Store>& stores() {
    static std::vector<Store> s;
    return s;
}
void record_store(u32 address, u32 value, int size, const void*) {
    stores().push_back({address, value, size});
}

class DataAreaEntriesTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stores().clear();
    }
    // The entries take r11 as it stands, so it is not marked for the check.
    void run_with_r11(SH2Fn fn) {
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    void watch(u32 lo, u32 len) {
        sh2_set_watch(lo, len);
        g_sh2_watch_report = record_store;
    }
};

TEST_F(DataAreaEntriesTest, EightByteStoresOfR11AtTwiceR0ThenTheMachByte) {
    watch(kArea, 4);
    put_bytes(kMach * 2, {0x80});
    ctx.r[0] = kArea / 2;
    ctx.r[11] = 0x1234;
    ctx.mach = kMach;
    ctx.t = 1;
    run_with_r11(p_stg_l::f_060F1D9C);
    EXPECT_EQ(ctx.r[11], 0x1234u);
    EXPECT_EQ(get8(kArea), 0x34u);
    EXPECT_EQ(get8(kArea + 1), 0u);
    ASSERT_EQ(stores().size(), 8u);
    for (const Store& s : stores())
        EXPECT_EQ(s, (Store{kArea, 0x1234, 1}));
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
}

TEST_F(DataAreaEntriesTest, MachByteIsSignExtendedByBothLoadingEntries) {
    struct Case {
        u8 byte;
        u32 r0;
    } const cases[] = {{0x80, 0xFFFFFF80}, {0x7F, 0x7F}, {0xFF, 0xFFFFFFFF}, {0, 0}};
    for (SH2Fn fn : {p_stg_l::f_060F1DAC, p_stg_l::f_060F6374})
        for (const Case& k : cases) {
            SCOPED_TRACE(k.byte);
            put_bytes(kMach * 2, {k.byte});
            ctx.r[0] = kArea / 2 + 0x100; // the three stores of 0x060F6374 go well clear
            ctx.mach = kMach;
            ctx.t = 1;
            run(fn);
            EXPECT_EQ(ctx.r[0], k.r0);
            EXPECT_EQ(ctx.t, 0u);
        }
}

TEST_F(DataAreaEntriesTest, OddR0StoresByteWordLongAtTheSameUnalignedAddressAndSquares) {
    const u32 r0 = 0x0302A001; // twice r0 = 0x06054002, 2 past a multiple of 4
    const u32 at = r0 + r0;
    watch(at, 8);
    for (SH2Fn fn : {p_stg_l::f_060F2698, p_stg_l::f_060F6374}) {
        stores().clear();
        put32(at - 2, 0xEEEEEEEE);
        put32(at + 2, 0xEEEEEEEE);
        ctx.r[0] = r0;
        ctx.mach = kMach;
        run(fn);
        const std::vector<Store> want{{at, r0, 1}, {at, r0, 2}, {at, r0, 4}};
        ASSERT_GE(stores().size(), 3u);
        EXPECT_EQ(std::vector<Store>(stores().begin(), stores().begin() + 3), want);
        EXPECT_EQ(get32(at), r0);
        EXPECT_EQ(get16(at - 2), 0xEEEEu);
        EXPECT_EQ(ctx.macl, r0 * r0);
    }
    ctx.r[0] = 3;
    ctx.mach = kMach;
    run(p_stg_l::f_060F2698);
    EXPECT_EQ(ctx.macl, 9u);
}

TEST_F(DataAreaEntriesTest, LastEntryStoresTheMachByteSixPastMachAndKeepsMach) {
    constexpr u32 mach = 0x060550A5; // here MACH itself is a work RAM address
    put_bytes(mach + 5, {0xEE, 0xEE, 0xEE});
    ctx.r[0] = kArea / 2 + 0x200;
    ctx.mach = mach;
    ctx.t = 1;
    run(p_stg_l::f_060F2698);
    EXPECT_EQ(ctx.r[0], mach);
    EXPECT_EQ(ctx.mach, mach);
    EXPECT_EQ(get8(mach + 6), 0xA5u);
    EXPECT_EQ(get8(mach + 5), 0xEEu);
    EXPECT_EQ(get8(mach + 7), 0xEEu);
    EXPECT_EQ(ctx.t, 0u);
}

TEST_F(DataAreaEntriesTest, StoreOutsideWorkRamReachesTheBusCutToItsSize) {
    // Twice r0 in the VDP2 registers: the bus gets the byte, the word and the
    // long, and nothing lands in work RAM at the same low offset.
    watch(0x05F80010, 8);
    ctx.r[0] = 0x02FC0008; // twice = 0x05F80010
    ctx.mach = kMach;
    run(p_stg_l::f_060F6374);
    ASSERT_GE(stores().size(), 3u);
    EXPECT_EQ(stores()[0], (Store{0x05F80010, 0x02FC0008, 1}));
    EXPECT_EQ(get32(0x06080010), 0u);
}

TEST_F(DataAreaEntriesTest, EachEntryChargesItsOneChunkInCombat) {
    struct Case {
        SH2Fn fn;
        u32 units;
    } const cases[] = {{p_stg_l::f_060F1D9C, 32},
                       {p_stg_l::f_060F1DAC, 8},
                       {p_stg_l::f_060F2698, 20},
                       {p_stg_l::f_060F6374, 20}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.units);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        ctx.r[0] = kArea / 2;
        ctx.mach = kMach;
        run(k.fn);
        EXPECT_EQ(ticks(), i32(k.units / 15));
        EXPECT_EQ(ostrel_timing::pending_issue_units, k.units % 15);
    }
}

TEST_F(DataAreaEntriesTest, IssueTierReportsTheWordsInsteadOfCharging) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    ctx.r[0] = kArea / 2;
    ctx.mach = kMach;
    run(p_stg_l::f_060F1D9C);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    set({.combat = 1});
    sh2_issue::reset();
    run(p_stg_l::f_060F1D9C);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
}

} // namespace
} // namespace stg_l_test
