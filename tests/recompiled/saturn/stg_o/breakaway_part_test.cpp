// The breakaway part: its set-up and hit points, riding and drawing while
// attached, the break-off by hits or by a lost parent, the fall with its
// recoil, spin and debris, the two follow-up objects and the fade.
#include <algorithm>

#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kKicks = 0x060EDAA0, kBonus = 0x060EF7E8;
constexpr u32 kProject = 0x0600C1F4, kFollow = 0x06015A52, kLeaveTest = 0x0604ED24, kHit = 0x06027D42;
constexpr u32 kScore = 0x0602A246, kBurst = 0x060464A8, kShots = 0x06032014, kColourFollow = 0x06044DD4;
constexpr u32 kDepthDraw = 0x0600E454, kDebris = 0x0602B58E, kFollowUps = 0x0604E54E, kDraw = 0x0600F03E;
// Byte offsets within the object; both fields are accessed as 16-bit words.
constexpr u32 kSpin = 112, kCounter = 122;
using Project = Answer<kProject>;
using Follow = Answer<kFollow>;
using LeaveTest = Answer<kLeaveTest>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using Burst = Answer<kBurst>;
using Shots = Answer<kShots>;
using ColourFollow = Answer<kColourFollow>;
using DepthDraw = Answer<kDepthDraw>;
using Debris = Answer<kDebris>;
using FollowUps = Answer<kFollowUps>;
using Draw = Answer<kDraw>;

class BreakawayTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kProject, Project::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kBurst, Burst::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kColourFollow, ColourFollow::fn);
        stand_in(kDepthDraw, DepthDraw::fn);
        stand_in(kDebris, Debris::fn);
        stand_in(kFollowUps, FollowUps::fn);
        stand_in(kDraw, Draw::fn);
        // These are the answers the handler branches on. Zero means the parent is still there, the
        // part is in view, no hit has destroyed it and no follow-up slot was obtained, so a test
        // changes just the answer it is about.
        Follow::value() = 0;
        LeaveTest::value() = 0;
        Hit::value() = 0;
        FollowUps::value() = 0;
        put32(kGameProgress, 0x20); // bonus entry 2
        // Four different kicks, 1 to 4 units, so that the resulting velocity shows which entry the
        // random draw picked.
        for (u32 i = 0; i < 4; i++)
            put32(kKicks + 4 * i, fx(i32(i) + 1));
        // The parent moves, so the break-off test can tell an inherited velocity from one that
        // starts at zero.
        put32(kMount + kVelocityX, fx(10));
        put32(kMount + kVelocityY, fx(20));
    }
    void step() { run_handler(p_stg_o::f_060E80FC); }
    // The current colour differs from the saved one, which makes the return to 0x300 at the
    // break-off visible.
    void attached() {
        put_bytes(kObj, {0xEC, 0, 1, 0});
        put16(kObj + kSavedColour, 0x300);
        put16(kObj + kColour, 0x7FFF);
        put32(kObj + kZ, fx(6));
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The hit points are 5 plus a quarter of the signed bonus, rounded toward zero. 0xFFFB is -5, a
// quarter of it is -1, and the result is 4; an arithmetic shift would round to -2 and give 3.
// Likewise -3 adds nothing and leaves 5.
TEST_F(BreakawayTest, sets_up_with_five_and_a_quarter_of_its_bonus) {
    struct Case {
        u16 bonus, points;
    } const cases[] = {{0xFFFB, 4}, {0xFFFD, 5}, {7, 6}, {0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        put_bytes(kObj, {1, 0, 0, 0});
        // Progress 0x20 selects entry 2, and entries are 16 bits wide, hence the offset of 4.
        put16(kBonus + 4, c.bonus);
        step();
        EXPECT_EQ(get16(kObj + kDurability), c.points);
        EXPECT_EQ(get8(kObj), 0xECu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get8(kObj + kSize), 48u);
        EXPECT_EQ(get16(kObj + kPattern), 5u);
        EXPECT_EQ(get16(kObj + kColour), 0x300u);
        EXPECT_EQ(get8(kObj + kHitClass), 0x85u);
        EXPECT_EQ(get16(kObj + 158), 0x1000u);
        EXPECT_EQ(get8(kObj + 152), 1u);
    }
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

TEST_F(BreakawayTest, attached_it_follows_the_parent_colour_and_is_drawn_nearer) {
    attached();
    step();
    EXPECT_EQ(phase(), 1u);
    ASSERT_EQ(calls_to(kDepthDraw).size(), 1u);
    // The object's depth is 6 and the draw gets 4, so the attached part is sorted two units in
    // front of its own position.
    EXPECT_EQ(calls_to(kDepthDraw)[0].r5, fx(4));
    EXPECT_EQ(calls_to(kColourFollow)[0].r5, kObj + 116);
    EXPECT_EQ(calls_to(kHit)[0].r5, 0x060EF6E0u);
    EXPECT_EQ(get16(kObj + kColour), 0x7FFFu); // inside the depth band: bit 15 stays clear
}

TEST_F(BreakawayTest, breaks_off_scored_by_hits_or_unscored_when_its_parent_goes_in_view) {
    struct Case {
        const char* name;
        u32 parent_gone, leave, hit;
        bool freed, scores;
    } const cases[] = {
        {"shot off", 0, 0, 0xFFFFFFFF, false, true},
        {"parent gone, in view", 0xFFFFFFFF, 0, 0, false, false},
        {"parent gone, out of view", 0xFFFFFFFF, 0xFFFFFFFF, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        attached();
        // The break-off moves the parent, so its height has to be put back for each case.
        put32(kMount + kY, fx(20));
        Follow::value() = c.parent_gone;
        LeaveTest::value() = c.leave;
        Hit::value() = c.hit;
        const u32 seed = 0x3333;
        put32(kRandomSeed, seed);
        step();
        EXPECT_TRUE(calls_to(kDepthDraw).empty());
        EXPECT_EQ(calls_to(kScore).size(), c.scores ? 1u : 0u);
        if (c.freed) {
            EXPECT_EQ(get8(kObj), 0u);
            EXPECT_TRUE(calls_to(kBurst).empty());
            // A part freed out of view must not use up a random number, since the seed is global
            // and later draws would shift.
            EXPECT_EQ(get32(kRandomSeed), seed);
            continue;
        }
        // The order of the three draws matters: the first picks the sideways kick, the second the
        // vertical speed, the third the length of the fall.
        const u32 r1 = next_random(seed), r2 = next_random(r1), r3 = next_random(r2);
        EXPECT_EQ(get8(kObj), 0xFFu);
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get8(kObj + kCredit), 0u);
        EXPECT_EQ(get16(kObj + kColour), 0x300u);
        // The low two bits index the kick table, so the part leaves with the parent's 10 units
        // plus 1 to 4.
        EXPECT_EQ(get32(kObj + kVelocityX), fx(10) + fx(i32(r1 & 3) + 1));
        EXPECT_EQ(get32(kObj + kVelocityY), fx(20) + (r2 & 0x3000) + 0x8000);
        EXPECT_EQ(get32(kObj + kVelocityZ), 0x1999u);
        // The spin comes from the final sideways velocity, parent's share included, not from the
        // kick alone.
        EXPECT_EQ(get16(kObj + kSpin), u16(get32(kObj + kVelocityX) >> 8));
        EXPECT_EQ(get16(kObj + kCounter), 32 + (r3 & 15));
        // The parent drops from 20 to 12 while the part's offset becomes 8, so the two still add
        // up to the old height and the part does not jump.
        EXPECT_EQ(get32(kMount + kY), fx(12));
        EXPECT_EQ(get32(kObj + kOffsetY), fx(8));
        EXPECT_EQ(calls_to(kBurst)[0].r5, 3u);
        ASSERT_EQ(calls_to(kShots).size(), 1u);
        EXPECT_EQ(calls_to(kShots)[0].r6, 0x140u);
        EXPECT_EQ(calls_to(kShots)[0].r7, 64u);
    }
}

TEST_F(BreakawayTest, falls_for_its_count_with_debris_every_eighth_frame_and_fades_out) {
    struct Case {
        u16 count;
        // The expected number is (count - 1) / 8 rounded down: 32 gives 3, 33 gives 4, 41 gives 5.
        // The counts cover both ends of the 32 to 47 that the break-off can draw.
        size_t debris;
    } const cases[] = {{32, 3}, {33, 4}, {40, 4}, {41, 5}, {47, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        log().clear();
        put_bytes(kObj, {0xFF, 0, 2, 0});
        put16(kObj + kCounter, c.count);
        put32(kObj + kOffsetY, fx(8));
        put32(kMount + kY, fx(0));
        put16(kObj + kSpin, 0x0123);
        put16(kObj + kHeading, 0x4000);
        put_vec(kObj + kVelocityX, 0, 0, 0);
        int frames = 0;
        // The cap stops a part that never frees itself from hanging the test; the longest case
        // needs 47 + 7 = 54 frames.
        while (get8(kObj) != 0 && frames < 100) {
            frames++;
            step();
        }
        EXPECT_EQ(frames, c.count + 7);
        EXPECT_EQ(calls_to(kDebris).size(), c.debris);
        // One draw fewer than there are frames.
        EXPECT_EQ(calls_to(kDraw).size(), size_t(c.count + 6));
        EXPECT_EQ(calls_to(kFollowUps).size(), 2u);
        // The recoil offset decays from 8 to at most 3 units while the parent, starting at 0, is
        // carried back by more than 4.
        EXPECT_LE(i32(get32(kObj + kOffsetY)), 0x30000);
        EXPECT_GT(i32(get32(kMount + kY)), i32(fx(4)));
    }
}

// The follow-up spawner: a new slot for each call, from slot 330 on.
void follow_ups(SH2Context& c) {
    log().push_back({kFollowUps, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    // The call is logged before it is counted, so the first one gives 330 + 1 - 1 = 330. Clearing
    // the log starts the numbering again.
    c.r[0] = slot_at(330 +
                     u32(std::count_if(log().begin(), log().end(),
                                       [](const Call& k) { return k.address == kFollowUps; })) -
                     1);
    rts(c);
}

TEST_F(BreakawayTest, the_follow_ups_face_opposite_ways) {
    struct Case {
        u16 angle, first, second;
    } const cases[] = {{0x4000, 0x40, 0xC0}, {0xFF00, 0xFF, 0x7F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        log().clear();
        const RoutineOverride spawner(kFollowUps, follow_ups);
        put_bytes(kObj, {0xFF, 0, 3, 0});
        put16(kObj + kHeading, c.angle);
        put16(kObj + kCounter, 0);
        step();
        EXPECT_EQ(get16(slot_at(330) + kHeading), c.first);
        // The second heading is the first plus 0x80, kept to one byte: 0xFF + 0x80 = 0x17F becomes
        // 0x7F. Both are the high byte of the part's own angle.
        EXPECT_EQ(get16(slot_at(331) + kHeading), c.second);
        EXPECT_EQ(phase(), 4u);
        // The spawning frame already counts as the first frame of the fade.
        EXPECT_EQ(get16(kObj + kCounter), 1u);
    }
    // With no slot returned for the first follow-up, the second must still be requested.
    FollowUps::value() = 0;
    log().clear();
    put_bytes(kObj, {0xFF, 0, 3, 0});
    step();
    EXPECT_EQ(calls_to(kFollowUps).size(), 2u);
}

TEST_F(BreakawayTest, phases_past_the_fade_do_nothing) {
    put_bytes(kObj, {0xFF, 0, 5, 0});
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObj), 0xFFu);
}

} // namespace
} // namespace stg_o_test
