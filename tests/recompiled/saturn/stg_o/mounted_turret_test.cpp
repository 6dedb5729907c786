// The turret mounted on a parent: its set-up and hit points, the volley's
// gates, countdown and list, the depth-scaled draw, and its three ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kSpawnLists = 0x060EDA1C, kHitBlock = 0x060EF6E0, kIntervals = 0x060EF780,
              kEnergies = 0x060EF7E8;
constexpr u32 kProject = 0x0600C1F4, kFollow = 0x06015A52, kLeaveTest = 0x0604ED24, kBurst = 0x060464A8;
constexpr u32 kHit = 0x06027A2E, kScore = 0x0602A246, kAim = 0x06031B90, kShots = 0x060324A4;
constexpr u32 kColourFollow = 0x06044DD4, kDraw = 0x0600E454;
// kInterval has to be the byte after kCountdown, because running() writes the two as one pair
// starting at kCountdown.
constexpr u32 kSelector = 118, kInterval = 151;
using Project = Answer<kProject>;
using Follow = Answer<kFollow>;
using LeaveTest = Answer<kLeaveTest>;
using Burst = Answer<kBurst>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Aim = Answer<kAim>;
using Shots = Answer<kShots>;
using ColourFollow = Answer<kColourFollow>;
using Draw = Answer<kDraw>;

class MountedTurretTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kProject, Project::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kBurst, Burst::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kAim, Aim::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kColourFollow, ColourFollow::fn);
        stand_in(kDraw, Draw::fn);
        Follow::value() = 0;
        LeaveTest::value() = 0;
        Hit::value() = 0;
        Aim::value() = 0x4400;
        put32(kGameProgress, 0x30); // intervals entry 1, energies entry 3
        // A progress of 0x30 picks byte 1 here, while the energies are halfwords read at byte
        // offset 6. The two tables are therefore indexed in different steps of the same progress
        // value.
        put_bytes(kIntervals + 1, {3});
        put32(kSpawnLists, 0x06015550);
        // The second list pointer, 84 bytes on, is the one taken when the selector is not zero.
        put32(kSpawnLists + 84, 0x06016660);
    }
    void step() { run_handler(p_stg_o::f_060E7E94); }
    // Puts the record straight into phase 1 and clears depth, parent word and selector, the inputs
    // of the firing gates. With the default countdown of 0 the next step fires unless something
    // stops it.
    void running(u8 countdown = 0, u8 interval = 3) {
        put_bytes(kObj, {0xEB, 0, 1, 0});
        put_bytes(kObj + kCountdown, {countdown, interval});
        put32(kObj + kZ, 0);
        put16(kMount + 112, 0);
        put16(kObj + kSelector, 0);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The points are the entry less its arithmetic shift right by three, on a signed halfword: 100 -
// 12 = 88, and 1 - 0 = 1. 0xFFFF is -1, whose shift is also -1, so it gives 0; an unsigned reading
// would give a large number. The selector becomes 1 just for a negative y offset, so 0 counts with
// the positive side.
TEST_F(MountedTurretTest, sets_up_with_seven_eighths_of_its_table_entry) {
    struct Case {
        u16 entry, points;
        i32 offset_y;
        u16 selector;
    } const cases[] = {{8, 7, -1, 1}, {1, 1, 0, 0}, {0, 0, 5, 0}, {0xFFFF, 0, -5, 1}, {100, 88, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kEnergies + 6, c.entry);
        put32(kObj + kOffsetY, u32(c.offset_y) << 16);
        // The z velocity starts at a non-zero value so that the zero expected below proves a
        // write.
        put_vec(kObj + kVelocityX, 1, 2, 3);
        const u32 seed = 0x2345;
        put32(kRandomSeed, seed);
        step();
        EXPECT_EQ(get8(kObj), 0xEBu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kDurability), c.points);
        EXPECT_EQ(get16(kObj + kSelector), c.selector);
        EXPECT_EQ(get16(kObj + kColour), 0x300u);
        EXPECT_EQ(get16(kObj + kPattern), 6u);
        EXPECT_EQ(get8(kObj + kSize), 12u);
        EXPECT_EQ(get32(kObj + kPatternTable), 0x060EFE58u);
        EXPECT_EQ(get8(kObj + kHitClass), 0x45u);
        EXPECT_EQ(get32(kObj + kVelocityZ), 0u);
        EXPECT_EQ(get16(kObj + 114), 1u);
        EXPECT_EQ(get8(kObj + kInterval), 3u);
        // The first countdown is the low five bits of the next random number, 0 to 31, so turrets
        // set up together need not fire together.
        EXPECT_EQ(get8(kObj + kCountdown), next_random(seed) & 31);
        EXPECT_EQ(calls_to(kProject).size(), 1u);
        EXPECT_EQ(calls_to(kFollow).size(), 1u);
        // The set-up frame projects and follows the parent but draws nothing; drawing starts with
        // phase 1.
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

// A countdown of 0, or one that reaches 0 in this step, fires and reloads to 3: 1 fires, 2 becomes
// 1 and waits. A closed gate stops the countdown as well as the shot, so 2 stays 2. The depths
// tried are 0 and just under 2.0, which pass, and -2.0, which does not.
TEST_F(MountedTurretTest, fires_its_list_on_the_countdown_while_the_parent_and_depth_allow) {
    struct Case {
        const char* name;
        u16 parent_word;
        u32 z;
        u8 countdown;
        u16 selector;
        bool fires;
        u8 countdown_after;
    } const cases[] = {
        {"countdown out: fires list A", 0, 0, 0, 0, true, 3},
        {"countdown ends: fires list B", 0, 0x0001FFFF, 1, 1, true, 3},
        {"countdown runs", 0, 0, 2, 0, false, 1},
        {"parent holds with bit 14", 0x4000, 0, 0, 0, false, 0},
        {"parent holds with bit 11", 0x0800, 0, 2, 0, false, 2},
        {"too deep", 0, 0xFFFE0000, 2, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        running(c.countdown);
        put16(kMount + 112, c.parent_word);
        put32(kObj + kZ, c.z);
        put16(kObj + kSelector, c.selector);
        step();
        EXPECT_EQ(get8(kObj + kCountdown), c.countdown_after);
        const std::vector<Call> shots = calls_to(kShots);
        ASSERT_EQ(shots.size(), c.fires ? 1u : 0u);
        // The checks below index the first shot, so the cases that expect none must leave here.
        if (shots.empty()) continue;
        // r5 is the address of a word that holds the list pointer, not the pointer itself, hence
        // the extra read. The handler copies both pointers to its stack frame first, as the last
        // test shows.
        EXPECT_EQ(get32(shots[0].r5), c.selector ? 0x06016660u : 0x06015550u);
        EXPECT_EQ(shots[0].r4, kObj);
        EXPECT_EQ(shots[0].r6, 0x4400u);
        EXPECT_EQ(shots[0].r7, 0x100u);
        EXPECT_EQ(shots[0].stacked, 64u);
        EXPECT_EQ(calls_to(kAim)[0].r4, kObj + 16);
    }
}

TEST_F(MountedTurretTest, is_drawn_at_its_depth_less_two_after_taking_the_parent_colour) {
    // A countdown of 5 keeps the volley out of this frame, so the last two calls are the colour
    // and the draw.
    running(5);
    put32(kObj + kZ, fx(7));
    step();
    const std::vector<Call>& l = log();
    ASSERT_GE(l.size(), 4u);
    // The last three fields are compared with themselves, so just the address, r4 and r5 are
    // really checked; the callee's other registers are left open.
    EXPECT_EQ(l[l.size() - 2], (Call{kColourFollow, kObj, kObj + 116, l[l.size() - 2].r6, l[l.size() - 2].r7,
                                     l[l.size() - 2].stacked}));
    EXPECT_EQ(l.back().address, kDraw);
    EXPECT_EQ(l.back().r4, kObj + 16);
    EXPECT_EQ(l.back().r5, fx(5));
    EXPECT_EQ(calls_to(kHit)[0].r5, kHitBlock);
}

// A hit answer of -1 destroys the turret with a burst and a score. A lost parent gives no score,
// and the leave test then decides between a burst in view and a plain release out of view.
TEST_F(MountedTurretTest, ends_destroyed_or_without_its_parent) {
    struct Case {
        const char* name;
        u32 parent_gone, leave, hit;
        bool freed, bursts, scores;
    } const cases[] = {
        {"destroyed", 0, 0, 0xFFFFFFFF, false, true, true},
        {"parent gone in view", 0xFFFFFFFF, 0, 0, false, true, false},
        {"parent gone out of view", 0xFFFFFFFF, 0xFFFFFFFF, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // With countdown 0 and open gates this frame would fire, so the empty shot list below
        // proves that an end cuts the frame short before the volley.
        running(0);
        Follow::value() = c.parent_gone;
        LeaveTest::value() = c.leave;
        Hit::value() = c.hit;
        step();
        if (c.freed) {
            EXPECT_EQ(get8(kObj), 0u);
        } else {
            // A burst does not free the record: it stays in use as kind 1 under another handler,
            // whereas a released record has kind 0.
            EXPECT_EQ(get8(kObj), 1u);
            EXPECT_EQ(get32(kObj + kHandler), 0x0602C5C0u);
        }
        ASSERT_EQ(calls_to(kBurst).size(), c.bursts ? 1u : 0u);
        if (c.bursts) {
            EXPECT_EQ(calls_to(kBurst)[0].r5, 3u);
        }
        ASSERT_EQ(calls_to(kScore).size(), c.scores ? 1u : 0u);
        if (c.scores) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
        }
        EXPECT_TRUE(calls_to(kDraw).empty());
        EXPECT_TRUE(calls_to(kShots).empty());
    }
}

TEST_F(MountedTurretTest, other_phases_only_copy_the_lists) {
    put_bytes(kObj, {0xEB, 0, 2, 0});
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_TRUE(log().empty());
    // Phase 2 calls nothing, yet the first list pointer is found in the handler's stack frame. The
    // copy is therefore made before the phase is looked at. The address depends on the frame's
    // size, so a change of stack layout moves it.
    EXPECT_EQ(get32(kStack - 16 - 132), 0x06015550u);
}

} // namespace
} // namespace stg_o_test
