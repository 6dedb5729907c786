// The swarm's group commands and the scatter fragment.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kRandom = enemies_entry::kRandom;
// Each address is also the key of its recorder: order() lists the calls by these values, and
// g_result holds a routine's answer under the same number.
constexpr u32 kVelocity3 = 0x0603162C, kProject = 0x0604B0A2, kMove3 = 0x06014380, kVisible = 0x0604AEE4;
constexpr u32 kDrawScaled = 0x0600DBAE;

// The flags are the first halfword of an entry, so the entry's own address is enough.
u32 entry_flags(u32 i) { return kSpawnEntries + kSpawnEntryBytes * i; }

class Commands : public LargeTest {
  protected:
    // The tests call this again between cases, so it writes back what the commands change: both
    // flag words, the count, the phases and the crowd words. The two entries start with different
    // flags, so a change to one can be told from a change to both.
    void SetUp() override {
        LargeTest::SetUp();
        put16(kGroupEntryCount, 2);
        put16(entry_flags(0), 0x1000);
        put16(entry_flags(1), 0x0000);
        // Members of each kind in phases 0, 1 and 1, and another kind.
        const u32 kinds[] = {0xC1, 0xC2, 0xC2, 0xC4, 0x8B, 0xC3};
        // The third member has kind 0xC2 but phase 0, and the fifth is in phase 1 with kind 0x8B.
        // Both must come through every command unchanged.
        const u32 phases[] = {1, 1, 0, 1, 1, 1};
        for (u32 i = 0; i < 6; i++) {
            put8(enemies_test::slot(208 + i), kinds[i]);
            put8(enemies_test::slot(208 + i) + 2, phases[i]);
            put16(enemies_test::slot(208 + i) + member::kCrowd, 1);
        }
    }
    void command(SH2Fn fn, u32 code) { call_pushed(fn, code, 0, 0, 0, {}); }
    std::vector<u32> phases() const {
        std::vector<u32> out;
        for (u32 i = 0; i < 6; i++)
            out.push_back(get8(enemies_test::slot(208 + i) + 2));
        return out;
    }
};

// With 0x01C2 the low byte sends the phase 1 member of kind 0xC2 to phase 2, and the 1 above it
// also ORs 0xC2 - 0xC0 = 2 into both entries: 0x1000 becomes 0x1002 and 0 becomes 2. Code 0 takes
// kinds 0xC1 to 0xC4, 0x1000 flips that bit in the first entry alone, and 0xC0 empties the group.
// 0xBF and 0xC5 lie just outside the range and do nothing.
TEST_F(Commands, CodesSendMembersToTheirDeathAndRaiseTheLowestIndex) {
    struct Case {
        u32 code;
        std::vector<u32> phases;
        u32 flags0, flags1, count;
    };
    const std::vector<Case> cases = {
        {0x0000, {2, 2, 0, 2, 1, 2}, 0x1000, 0, 2},
        {0x00C2, {1, 2, 0, 1, 1, 1}, 0x1000, 0, 2},
        {0x01C2, {1, 2, 0, 1, 1, 1}, 0x1002, 2, 2},
        {0x1000, {1, 1, 0, 1, 1, 1}, 0x0000, 0, 2},
        {0x1100, {1, 1, 0, 1, 1, 1}, 0x1000, 0, 2}, // low byte 0 is not code 0; ORs 0
        {0x00C5, {1, 1, 0, 1, 1, 1}, 0x1000, 0, 2},
        {0x00BF, {1, 1, 0, 1, 1, 1}, 0x1000, 0, 2},
        {0x00C0, {1, 1, 0, 1, 1, 1}, 0x1000, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        command(f_0603E1D2, c.code);
        EXPECT_EQ(phases(), c.phases) << std::hex << c.code;
        EXPECT_EQ(get16(entry_flags(0)), c.flags0) << std::hex << c.code;
        EXPECT_EQ(get16(entry_flags(1)), c.flags1) << std::hex << c.code;
        EXPECT_EQ(get16(kGroupEntryCount), c.count) << std::hex << c.code;
        // The crowd word was set to 1, so this shows that it is cleared for exactly the members
        // sent to phase 2.
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get16(enemies_test::slot(208 + i) + member::kCrowd), c.phases[i] == 2 ? 0u : 1u);
    }
    // 0x1000 twice puts the flag back.
    SetUp();
    command(f_0603E1D2, 0x1000);
    command(f_0603E1D2, 0x1000);
    EXPECT_EQ(get16(entry_flags(0)), 0x1000u);
}

// Two controllers hold launch number 5, and only the one in the lower slot may lose it, so the
// search has to stop at its first match.
TEST_F(Commands, StopClearsTheFirstControllersLaunchNumber) {
    put8(enemies_test::slot(260), 0xC0);
    put16(enemies_test::slot(260) + member::kLaunch, 5);
    put8(enemies_test::slot(261), 0xC0);
    put16(enemies_test::slot(261) + member::kLaunch, 5);
    put8(enemies_test::slot(272), 0xC0);
    command(f_0603E1D2, 0xC0);
    EXPECT_EQ(get16(enemies_test::slot(260) + member::kLaunch), 0u);
    EXPECT_EQ(get16(enemies_test::slot(261) + member::kLaunch), 5u);
}

TEST_F(Commands, RaisingTheLowestIndexOnly) {
    // The bits add up over calls: 0x1000 | 1 | 2 = 0x1003 in the first entry and 0 | 1 | 2 = 3 in
    // the second.
    command(f_0603E3D0, 0xC1);
    command(f_0603E3D0, 0xC2);
    EXPECT_EQ(get16(entry_flags(0)), 0x1003u);
    EXPECT_EQ(get16(entry_flags(1)), 0x0003u);
    // 0x1C1 is refused here although its low byte is a member kind, unlike in f_0603E1D2, where a
    // high byte of 1 asks for the raise.
    for (u32 code : {0xC4u, 0x1C1u, 0xC0u}) {
        SetUp();
        command(f_0603E3D0, code);
        EXPECT_EQ(get16(entry_flags(1)), 0u) << code;
    }
    SetUp();
    // With a count of 0 even the first entry must stay as it was, because the count bounds the
    // walk over the entries.
    put16(kGroupEntryCount, 0);
    command(f_0603E3D0, 0xC3);
    EXPECT_EQ(get16(entry_flags(0)), 0x1000u);
}

class Fragment : public LargeTest {
  protected:
    const u32 kFragment = enemies_test::slot(330);
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kRandom, random_seen);
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kVelocity3, step_in<kVelocity3>}, {kProject, step_in<kProject>}, {kMove3, step_in<kMove3>},
                 {kVisible, step_in<kVisible>}, {kDrawScaled, step_in<kDrawScaled>}})
            stand_in(a, fn);
        // A nonzero kind marks the slot as taken, so that freeing it shows as a change to 0.
        put8(kFragment, 1);
    }
    void run() {
        g_seen.clear();
        call_pushed(f_0603E994, kFragment, 0, 0, 0, {});
    }
};

TEST_F(Fragment, SetUpDrawsFiveNumbersAndFliesAtOnce) {
    put16(kFragment + 124, 0x0730); // left by the slot's earlier occupant
    // The first four draws are used before the velocity call and the fifth after the projection.
    // Draw 5 picks pattern table 2, 64 bytes per table, and 0x1234 leaves its low byte 0x34 as the
    // heading.
    g_answers = {5, 0xFFFFFFFF, 0x1234, 0x00, 0x3F};
    run();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kRandom, kRandom, kRandom, kVelocity3, kProject, kRandom, kMove3,
                                         kVisible, kDrawScaled}));
    EXPECT_EQ(get8(kFragment), 0xC8u);
    EXPECT_EQ(get8(kFragment + 2), 1u);
    EXPECT_EQ(get32(kFragment + field::kPatternTable), kFragmentPatternTables + 64 * 2);
    EXPECT_EQ(get16(kFragment + field::kSpeed), 0x5FFu);
    EXPECT_EQ(get16(kFragment + field::kHeading), 0x34u);
    EXPECT_EQ(get16(kFragment + 92), u32(-63) & 0xFFFF);
    EXPECT_EQ(get16(kFragment + 122), 0x3Fu);
    EXPECT_EQ(get16(kFragment + field::kColour), 0x0770u);
    EXPECT_EQ(get16(kFragment + field::kBaseColour), 0x0770u);
    // The stale phase 0x730 advanced by 0x3F: frame 7, pattern 8.
    EXPECT_EQ(get16(kFragment + field::kPattern), 8u);
    EXPECT_EQ(g_seen.back().r4, kFragment + 16);
}

TEST_F(Fragment, LeavingTheRegionFreesTheSlotUndrawn) {
    // An answer of -1 means out of the region. The test comes after set-up and the move, so all
    // five draws are still made.
    g_result[kVisible] = 0xFFFFFFFF;
    run();
    EXPECT_EQ(get8(kFragment), 0u);
    EXPECT_TRUE(seen_of(kDrawScaled).empty());
    EXPECT_EQ(seen_of(kRandom).size(), 5u);
    // Phase 2 or more: nothing.
    put8(kFragment, 0xC8);
    // The kind is put back first because the run above freed the slot; without it the empty log
    // would prove nothing about the phase.
    put8(kFragment + 2, 2);
    run();
    EXPECT_TRUE(g_seen.empty());
}

} // namespace
} // namespace large_test
