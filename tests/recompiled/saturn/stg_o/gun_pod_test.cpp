// The boss's gun pod: set up and live in its first call, its reach, heading,
// view pattern and depth bias, its bursts of shot groups while the parent
// allows them, and its three ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kPlace = 0x06032946;
constexpr u32 kHit = 0x06027A2E;
constexpr u32 kScore = 0x0602A246;
constexpr u32 kDebris = 0x06031F9E;
constexpr u32 kHandOver = 0x06007EC8;
constexpr u32 kFire = 0x060324A4;
constexpr u32 kDraw = 0x0600EB0C;
using HitPoints = Answer<kHitPoints>;
using Place = Answer<kPlace>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Debris = Answer<kDebris>;
using HandOver = Answer<kHandOver>;
using Fire = Answer<kFire>;
using Draw = Answer<kDraw>;

// A word of flags in the parent: 0x20 lets the pod fire, 0x4000 destroys it, and the pod itself
// sets 0x2000 in a frame in which it is drawn.
constexpr u32 kCommand = 0x74;

class GunPodTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kHitPoints, HitPoints::fn);
        stand_in(kPlace, Place::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kDebris, Debris::fn);
        stand_in(kHandOver, HandOver::fn);
        stand_in(kFire, Fire::fn);
        stand_in(kDraw, Draw::fn);
        Place::value() = kMount;
        Hit::value() = 0;
        // 0x45 / 0x20 gives entry 2, so the 16-bit tables below are written 4 bytes in.
        put32(kGameProgress, 0x45); // entry 2
        put16(0x060ECE74 + 4, 2);   // burst: two more groups
        put16(0x060ECE84 + 4, 3);   // gap
        put16(0x060ECE64 + 4, 10);  // pause
        for (u32 i = 0; i < 8; i++)
            put_bytes(0x060ECF2C + i, {u8(0xA0 + i)});
        // Bias i is i + 1 whole units, so the depth seen at the draw tells which of the 32 entries
        // was used.
        for (u32 i = 0; i < 32; i++)
            put32(0x060ECEAC + 4 * i, fx(i32(i) + 1));
        put16(kMount + 0x92, 40);
        put16(kMount + kCommand, 0);
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + kHeading, 0x0300);
        put_vec(kObj + kX, fx(5), fx(6), fx(7));
    }
    void step() { run_handler(p_stg_o::f_060E1B3C); }
    u32 fired() const { return u32(calls_to(kFire).size()); }
};

TEST_F(GunPodTest, first_call_sets_up_fires_and_draws) {
    put16(kMount + kCommand, 0x20);
    put16(kMount + 90, 0x1300);
    // More than one step of 0x100 away, so this call gets only as far as 0x100.
    put16(kMount + 114, 0x180);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(get8(kObj + kPhase), 2u);
    EXPECT_EQ(get16(kObj + kDrawFlags), 0x80u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF178u);
    EXPECT_EQ(get16(kObj + kColour), 0x100u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x100u);
    EXPECT_EQ(get8(kObj + kHitClass), 0x44u);
    EXPECT_EQ(get8(kObj + 0x90), 0x20u);
    EXPECT_EQ(get8(kObj + kSize), 0x10u);
    EXPECT_EQ(get16(kObj + kSecondScale), 0x100u);
    EXPECT_EQ(get16(kObj + 90), 0x0300u); // base angle from the spawn heading
    EXPECT_EQ(calls_to(kHitPoints).at(0).r5, 0x060ECE4Cu);
    // Heading = parent angle - base angle, reach one step toward the parent's.
    EXPECT_EQ(get16(kObj + kHeading), 0x1000u);
    EXPECT_EQ(get16(kObj + 88), 0x100u);
    // The direction index is the heading's high byte, 0x1000 >> 8; the reach is added along x and
    // subtracted along y.
    const u32 d = 0x10;
    EXPECT_EQ(get32(kObj + kX), fx(5) + u32(made_up_x(d) * 0x100));
    EXPECT_EQ(get32(kObj + kY), fx(6) - u32(made_up_y(d) * 0x100));
    // The hit test gets the reaction record copied into the frame.
    const u32 copy = calls_to(kHit).at(0).r5;
    for (u32 i = 0; i < 8; i++)
        EXPECT_EQ(get8(copy + i), 0xA0 + i);
    const std::vector<Call> fire{{kFire, kObj, 0x060ECE94, 0, 0x100, 0x8040}};
    EXPECT_EQ(calls_to(kFire), fire);
    // The group just fired is already accounted for: the gap of 3 is loaded and two further groups
    // are still owed.
    EXPECT_EQ(get8(kObj + kCountdown), 3u);
    EXPECT_EQ(get16(kObj + 0x7C), 2u);
    EXPECT_EQ(get16(kObj + kPattern), 125u + 3);
    const std::vector<Call> draw{{kDraw, kObj + 16, fx(7) + fx(4), 0x100, 0x100, 0}};
    // r6, r7 and the stacked argument are overwritten with the expected values, so the comparison
    // covers only the number of draws, the address in r4 and the depth 7 + 4.
    std::vector<Call> drawn = calls_to(kDraw);
    for (Call& c : drawn)
        c.r6 = c.r7 = 0x100, c.stacked = 0;
    EXPECT_EQ(drawn, draw);
    EXPECT_EQ(get16(kMount + kCommand), 0x2020u);
}

TEST_F(GunPodTest, a_burst_fires_its_groups_gap_frames_apart_then_pauses) {
    // The pod sets up with the fire bit clear, so frame 0 of the loop is the first that may fire.
    step();
    put16(kMount + kCommand, 0x20);
    std::vector<int> frames;
    for (int f = 0; f < 20; f++) {
        const u32 before = fired();
        step();
        if (fired() != before) frames.push_back(f);
    }
    // Three groups leave 3 frames apart at 0, 3 and 6. The pause of 10 counts from the last of
    // them, so the next burst opens at 6 + 10 = 16.
    EXPECT_EQ(frames, (std::vector<int>{0, 3, 6, 16, 19}));
    // A group left in frame 19, so the countdown stands at a fresh 3; without the fire bit it must
    // hold instead of running down.
    put16(kMount + kCommand, 0);
    const u32 countdown = get8(kObj + kCountdown);
    step();
    EXPECT_EQ(get8(kObj + kCountdown), countdown);
}

TEST_F(GunPodTest, reach_heading_and_view_follow_the_parent) {
    // Rows are worked from the saved base angle 0x0300. 0xFB00 - 0x0300 = 0xF800, and 0xF800 >> 11
    // is view 31, pattern 126 + 31 = 157; one less, 0xF7FF, is view 30, pattern 156. The bias
    // entry is one ahead of the view and wraps at 32, so view 31 takes entry 0, 1 unit, and view
    // 30 takes entry 31, 32 units.
    struct Case {
        u16 parent_angle;
        // The reach moves toward the parent's by at most 0x100 a frame and stops on it: 0 gets to
        // 0x80 at once, while 0x400 on its way to 0 gets to 0x300.
        i16 reach, parent_reach;
        u16 pattern;
        u32 bias; // whole units added to z
        i16 reach_after;
    } const cases[] = {
        {0x0300, 0, 0x80, 126, 2, 0x80},       {0x0300, 0x400, 0, 126, 2, 0x300},
        {0x0B00, 0x100, 0x100, 127, 3, 0x100}, {0xFB00, 0, -0x300, 157, 1, -0x100},
        {0x0300 + 0xF7FF, 0, 0, 156, 32, 0},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        log().clear();
        put16(kMount + 90, c.parent_angle);
        put16(kObj + 88, u16(c.reach));
        put16(kMount + 114, u16(c.parent_reach));
        step();
        EXPECT_EQ(get16(kObj + 88), u16(c.reach_after));
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
        EXPECT_EQ(calls_to(kDraw).at(0).r5, get32(kObj + kZ) + fx(i32(c.bias)));
    }
}

TEST_F(GunPodTest, ends_by_parent_loss_destruction_or_being_shot_down) {
    struct Case {
        const char* name;
        u32 parent;
        u16 command, parent_points;
        // The hit test's answer: 0xFFFFFFFF means destroyed, while 0 and 1 leave the pod standing.
        u32 hit;
        // Stays 0x99 through an explosion, because the slot is handed to another handler instead
        // of being freed.
        u8 kind;
        bool exploded, scored;
    } const cases[] = {
        {"parent gone", 0, 0, 40, 0, 0, false, false},
        {"destroy command", kMount, 0x4000, 40, 0, 0x99, true, false},
        {"parent out of hit points", kMount, 0, 0, 0, 0x99, true, false},
        {"shot down", kMount, 0x20, 40, 0xFFFFFFFF, 0x99, true, true},
        {"hit but standing", kMount, 0, 40, 1, 0x99, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {0x99, 0, 2, 0});
        put16(kMount + 0x7E, 4);
        put16(kMount + kCommand, c.command);
        put16(kMount + 0x92, c.parent_points);
        Place::value() = c.parent;
        Hit::value() = c.hit;
        log().clear();
        step();
        EXPECT_EQ(get8(kObj), c.kind);
        EXPECT_EQ(calls_to(kScore).size(), c.scored ? 1u : 0u);
        if (c.scored) { EXPECT_EQ(calls_to(kScore)[0].r5, 5000u); }
        // Only a pod that is shot down adds one to this count; an end brought about by the parent
        // does not.
        EXPECT_EQ(get16(kMount + 0x7E), c.scored ? 5u : 4u);
        const std::vector<Call> debris{{kDebris, kObj + 16, 0x0606FB40, 0x140, 0x8040, 0}};
        std::vector<Call> got = calls_to(kDebris);
        for (Call& g : got)
            g.stacked = 0;
        EXPECT_EQ(got, c.exploded ? debris : std::vector<Call>{});
        EXPECT_EQ(calls_to(kHandOver).size(), c.exploded ? 1u : 0u);
        if (c.exploded) { EXPECT_EQ(calls_to(kHandOver)[0].r4, 0x0602C5C0u); }
        const bool drawn = c.parent != 0 && !c.exploded;
        EXPECT_EQ(calls_to(kDraw).size(), drawn ? 1u : 0u);
        EXPECT_EQ((get16(kMount + kCommand) & 0x2000) != 0, drawn);
        // The check binds only where the command lacks 0x20; the pod that is shot down has the bit
        // and may fire in the same call.
        EXPECT_TRUE(calls_to(kFire).empty() || c.command == 0x20);
    }
}

// The first call goes from phase 0 to 2, so phase 1 is no part of the pod's course; not even the
// placement call may appear in the log.
TEST_F(GunPodTest, other_phases_are_inert) {
    put_bytes(kObj, {1, 0, 1, 0});
    step();
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
