// The breakaway side part: its side and hit points at set-up, the attached
// draw, the break-away by hits or a lost parent with the parent's jolt, the
// fall with its drawn burst threshold, the burst pair and the linger.
#include <algorithm>

#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kLists = 0x060ED990, kEnergies = 0x060EF7E8;
constexpr u32 kProject = 0x0600C1F4, kFollow = 0x06015A52, kLeaveTest = 0x0604ED24, kHit = 0x06027D42;
constexpr u32 kScore = 0x0602A246, kShots = 0x06032014, kColourFollow = 0x06044DD4, kDepthDraw = 0x0600E454;
constexpr u32 kFragment = 0x0602B58E, kPair = 0x0604E54E, kDraw = 0x0600F03E;
// Byte offsets within the object, each holding a 16-bit value: the side flag, the frames fallen
// and the frames lingered.
constexpr u32 kLeftSide = 114, kFalling = 122, kLinger = 124;
using Project = Answer<kProject>;
using Follow = Answer<kFollow>;
using LeaveTest = Answer<kLeaveTest>;
using Hit = Answer<kHit>;
using Score = Answer<kScore>;
using ColourFollow = Answer<kColourFollow>;
using DepthDraw = Answer<kDepthDraw>;
using Fragment = Answer<kFragment>;
using Draw = Answer<kDraw>;

void shots(SH2Context& c) {
    // Logs the word that r5 points to instead of r5 itself, so a test can compare the list address
    // directly. It has to be read during the call, while the argument is sure to be in place.
    log().push_back({kShots, c.r[4], get32(c.r[5]), c.r[6], c.r[7], 0});
    rts(c);
}
// The burst pair: a new slot for each call, from slot 340 on.
void pair(SH2Context& c) {
    log().push_back({kPair, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    const auto n =
        std::count_if(log().begin(), log().end(), [](const Call& k) { return k.address == kPair; });
    // The current call is already in the log, hence the minus one: the first call gets slot 340,
    // the second 341.
    c.r[0] = slot_at(340 + u32(n) - 1);
    rts(c);
}

class SidePartTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kProject, Project::fn);
        stand_in(kFollow, Follow::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kScore, Score::fn);
        stand_in(kShots, shots);
        stand_in(kColourFollow, ColourFollow::fn);
        stand_in(kDepthDraw, DepthDraw::fn);
        stand_in(kFragment, Fragment::fn);
        stand_in(kPair, pair);
        stand_in(kDraw, Draw::fn);
        Follow::value() = 0;
        LeaveTest::value() = 0;
        Hit::value() = 0;
        put32(kGameProgress, 0x10);
        // Three recognisable list addresses, 24 bytes apart: the first is used by a right-hand
        // break-away, the second by a left-hand one and the third by the final burst.
        put32(kLists, 0x06017000);
        put32(kLists + 24, 0x06017100);
        put32(kLists + 48, 0x06017200);
        put32(kMount + kX, fx(40));
        put32(kMount + kVelocityX, fx(2));
        put32(kMount + kVelocityY, fx(3));
    }
    void step() { run_handler(p_stg_o::f_060E7A34); }
    void attached(bool left) {
        put_bytes(kObj, {0xEA, 0, 1, 0});
        put16(kObj + kLeftSide, left ? 1 : 0);
        put16(kObj + kSavedColour, 0x300);
        put32(kObj + kZ, fx(10));
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

// A negative sideways offset means left, and zero counts as right. The points are half the signed
// table entry, rounded toward zero: 0xFFF9 is -7, which gives -3 or 0xFFFD, where a plain
// arithmetic shift would give -4.
TEST_F(SidePartTest, sets_up_its_side_and_half_its_table_entry) {
    struct Case {
        i32 offset;
        u16 entry;
        u16 pattern, left, points;
    } const cases[] = {{-1, 7, 1, 1, 3}, {0, 0xFFF9, 2, 0, 0xFFFD}, {5, 8, 2, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + kOffsetX, u32(c.offset) << 16);
        // Progress 0x10 selects entry 1 of a table of 16-bit values.
        put16(kEnergies + 2, c.entry);
        step();
        EXPECT_EQ(get8(kObj), 0xEAu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
        EXPECT_EQ(get16(kObj + kLeftSide), c.left);
        EXPECT_EQ(get16(kObj + kDurability), c.points);
        EXPECT_EQ(get8(kObj + kSize), 115u);
        EXPECT_EQ(get16(kObj + kHitShape), 28u);
        EXPECT_EQ(get16(kObj + 158), 0x2000u);
    }
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

TEST_F(SidePartTest, attached_it_is_drawn_six_units_nearer) {
    attached(false);
    step();
    ASSERT_EQ(calls_to(kDepthDraw).size(), 1u);
    EXPECT_EQ(calls_to(kDepthDraw)[0].r5, fx(4));
    EXPECT_EQ(phase(), 1u);
}

// The parent is pushed 16 units away from the lost side and the part's offset takes the opposite
// 16: 40 becomes 56 with -16 on the left, or 24 with +16 on the right. The sum stays 40, so the
// part itself does not jump.
TEST_F(SidePartTest, breaks_away_jolting_its_parent_from_its_side) {
    struct Case {
        const char* name;
        bool left;
        u32 parent_gone, leave, hit;
        bool freed, scores;
        u32 list, parent_x, recoil;
    } const cases[] = {
        {"shot off, left", true, 0, 0, 0xFFFFFFFF, false, true, 0x06017100, fx(56), 0u - fx(16)},
        {"parent gone in view, right", false, 0xFFFFFFFF, 0, 0, false, false, 0x06017000, fx(24), fx(16)},
        {"parent gone out of view", false, 0xFFFFFFFF, 0xFFFFFFFF, 0, true, false, 0, fx(40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // The sideways offset is not reset here. The second case therefore starts with the first
        // one's -16 and still has to end at +16, which shows that the recoil is assigned and not
        // added.
        attached(c.left);
        put32(kMount + kX, fx(40));
        Follow::value() = c.parent_gone;
        LeaveTest::value() = c.leave;
        Hit::value() = c.hit;
        const u32 seed = 0x4444;
        put32(kRandomSeed, seed);
        step();
        EXPECT_EQ(calls_to(kScore).size(), c.scores ? 1u : 0u);
        EXPECT_EQ(get32(kMount + kX), c.parent_x);
        EXPECT_TRUE(calls_to(kDepthDraw).empty());
        if (c.freed) {
            EXPECT_EQ(get8(kObj), 0u);
            continue;
        }
        EXPECT_EQ(get8(kObj), 0xFFu);
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get32(kObj + kOffsetX), c.recoil);
        ASSERT_EQ(calls_to(kShots).size(), 1u);
        EXPECT_EQ(calls_to(kShots)[0].r5, c.list);
        EXPECT_EQ(get32(kObj + kVelocityY), fx(3));
        // Backward speed is one unit plus a random 0 to 15 sixteenths, always negative.
        EXPECT_EQ(get32(kObj + kVelocityZ), 0 - (next_random(seed) & 0xF000) - 0x10000);
        EXPECT_EQ(get16(kObj + kSecondScale), 0x180u);
    }
}

// The fall lasts 65 frames plus the low four bits of the draw, so 0 gives 65 and 15 gives 80.
TEST_F(SidePartTest, falls_until_a_drawn_threshold_between_65_and_80_frames) {
    struct Case {
        u32 random_low; // every draw's low four bits
        int frames;
    } const cases[] = {{0, 65}, {15, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random_low);
        log().clear();
        put_bytes(kObj, {0xFF, 0, 2, 0});
        put16(kObj + kFalling, 0);
        put16(kObj + kLeftSide, 0);
        // Offset 16 with the parent at 24 is the state a right-hand break-away leaves behind.
        put32(kObj + kOffsetX, fx(16));
        put32(kMount + kX, fx(24));
        put32(kObj + kVelocityY, 0);
        int frames = 0;
        while (phase() == 2 && frames < 200) {
            frames++;
            // Reseeding before each step keeps the drawn bits the same whichever frame the handler
            // draws on.
            put32(kRandomSeed, seed_before(c.random_low));
            step();
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(calls_to(kDraw).size(), size_t(c.frames));
        // Fragments round up, one for each eight frames begun: 65 frames give 9 and 80 give 10.
        EXPECT_EQ(calls_to(kFragment).size(), size_t((c.frames + 7) / 8));
        EXPECT_EQ(get32(kObj + kVelocityX), fx(3));
        // The vertical speed starts at zero in both cases and is 1.5 units after 65 frames and
        // after 80, so it settles at a limit and does not keep growing.
        EXPECT_EQ(get32(kObj + kVelocityY), 0x18000u);
        EXPECT_LE(i32(get32(kObj + kOffsetX)), 0x30000);
    }
}

TEST_F(SidePartTest, bursts_into_a_pair_facing_opposite_ways_and_lingers) {
    put_bytes(kObj, {0xFF, 0, 3, 0});
    put16(kObj + kHeading, 0xFF00);
    put16(kObj + kLinger, 0);
    step();
    EXPECT_EQ(get16(slot_at(340) + kHeading), 0xFFu);
    // Half a turn from the first, wrapped to one byte: 0xFF + 0x80 leaves 0x7F.
    EXPECT_EQ(get16(slot_at(341) + kHeading), 0x7Fu);
    EXPECT_EQ(calls_to(kShots)[0].r5, 0x06017200u);
    EXPECT_EQ(phase(), 4u);
    // Starts at 1 because the burst step above is the first of the 16 frames; those frames make 15
    // draws.
    int frames = 1;
    while (get8(kObj) != 0 && frames < 40) {
        frames++;
        step();
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(calls_to(kDraw).size(), 15u);
}

TEST_F(SidePartTest, phases_past_the_linger_do_nothing) {
    put_bytes(kObj, {0xFF, 0, 5, 0});
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
