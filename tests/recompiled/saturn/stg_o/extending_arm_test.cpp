// The extending arm: its start, extension, swing with pauses and retraction
// on the parent's request, the segment offsets and hit points spread by the
// extension, and its end with push, kick and bullets.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// Steps an arm attached to a parent object (kMount) and checks its phases, geometry and end. Phase
// 0 starts it, 1 extends it while the parent's command asks, 2 swings it, 3 turns it back and
// retracts it, and 4 ends it. The handler reads the parent's command, heading, durability and
// kind, and on a destroyed arm writes a push and a kick back to the parent. SetUp fills the
// overlay's tables with made-up values, so expected results follow from those and from the made-up
// direction tables.
constexpr u32 kHitBlock = 0x060ED07C;
constexpr u32 kDurabilities = 0x060ECE3C;
constexpr u32 kSideReach = 0x060ED000;
constexpr u32 kVolleySpacing = 0x060ED008;
constexpr u32 kKicks = 0x060ED010;
constexpr u32 kBurstList = 0x060ED018;
constexpr u32 kVolleyList = 0x060ED028;
constexpr u32 kPatterns = 0x060EF178;
constexpr u32 kDefinition = 0x060EE800; // the picture of pattern 226
constexpr u32 kHit = 0x060277F2, kScore = 0x0602A246, kVolley = 0x06032014;
constexpr u32 kExtension = 116, kSwingFlag = 122, kPause = 124, kRest = 114;
using Score = Answer<kScore>;
using Volley = Answer<kVolley>;

// A function-local static behind a reference lets the tests choose the answer of hit(), which as a
// plain function pointer can carry no state of its own.
u32& hit_result() {
    static u32 r;
    return r;
}
// The swept hit test: records its arguments, its two stack longs and the
// start point it was given.
void hit(SH2Context& c) {
    // One call gives two records because a Call holds just five values. The pointed-to data is
    // copied here, during the call, so the checks don't depend on that memory lasting after the
    // handler returns.
    log().push_back({kHit, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    log().push_back({kHit, get32(c.r[5]), get32(c.r[5] + 4), get32(c.r[5] + 8), get32(c.r[15] + 4),
                     get32(get32(c.r[15] + 4))});
    c.r[0] = hit_result();
    rts(c);
}

class ArmTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kHit, hit);
        stand_in(kScore, Score::fn);
        stand_in(kVolley, Volley::fn);
        hit_result() = 0;
        Volley::value() = kObj; // any non-zero shot
        put32(kGameProgress, 0x20);
        // A progress of 0x20 selects the second halfword, so a started arm has durability 70.
        put16(kDurabilities + 2, 70);
        // Both side tables are indexed by the variant's lowest bit: entry 0 holds the negative
        // side, entry 1 the positive one. The magnitudes differ so that a mixed-up side shows in
        // the sums.
        put32(kSideReach, u32(-0x300));
        put32(kSideReach + 4, 0x500);
        put32(kVolleySpacing, u32(-0x200));
        put32(kVolleySpacing + 4, 0x400);
        put16(kKicks + 2, 0x0123);
        put32(kBurstList, 0x06012380);
        put32(kBurstList + 8, 0);
        put32(kHitBlock, 0xCAFEF00D);
        // Pattern n has its picture at entry n - 1: pattern 226 uses entry 225 and pattern 225
        // uses entry 224. The two definitions need separate memory because the handler writes
        // segment offsets into them.
        put32(kPatterns + 4 * 225, kDefinition);
        put32(kPatterns + 4 * 224, kDefinition - 0x100);
    }
    void step() { run_handler(p_stg_o::f_060E2568); }
    // A started arm on the positive side, rest angle 0.
    void in_phase(u32 phase, u16 command = 0x40, u16 variant = 1) {
        // Sets the fields that a started arm would have, so a test can enter any phase without
        // running set-up. The extension, angle and rest angle are left as they are; tests that
        // depend on particular values write them afterwards.
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put16(kObj + 112, variant);
        put16(kObj + kPattern, 225 + (variant & 1));
        put32(kObj + kPatternTable, kPatterns);
        put16(kMount + kCommand, command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
    i32 word(u32 offset) const { return i16(get16(kObj + offset)); }
};

TEST_F(ArmTest, starts_without_a_draw_or_a_hit_test) {
    for (u16 variant : {0, 1}) {
        SCOPED_TRACE(variant);
        put_bytes(kObj, {1, 0, 0, 0});
        put16(kObj + 112, variant);
        put16(kObj + kHeading, 0x1800);
        // The leftover extension of 9 must be cleared by the start, while the heading is taken
        // over as the rest angle.
        put16(kObj + kExtension, 9);
        step();
        EXPECT_EQ(get8(kObj), 0x99u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kObj + kPattern), 225u + variant);
        EXPECT_EQ(get16(kObj + kRest), 0x1800u);
        EXPECT_EQ(word(kExtension), 0);
        EXPECT_EQ(get16(kObj + kDurability), 70u);
        EXPECT_EQ(get8(kObj + kHitClass), 2u);
        EXPECT_EQ(word(32), -32);
    }
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

TEST_F(ArmTest, extends_while_asked_and_swings_when_full) {
    struct Case {
        const char* name;
        u16 command;
        i16 extension;
        u32 phase_after;
        i16 extension_after;
    } const cases[] = {
        {"no request keeps the extension", 0, 12, 1, 12},
        {"grows by one", 0x40, 12, 1, 13},
        {"full at 39", 0x40, 38, 2, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_phase(1, c.command);
        put16(kObj + kExtension, u16(c.extension));
        step();
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(word(kExtension), c.extension_after);
    }
}

TEST_F(ArmTest, swings_to_its_ends_and_pauses_there) {
    struct Case {
        const char* name;
        u16 variant, flag, pause, angle, rest, command;
        u16 angle_after, flag_after, pause_after;
        u32 phase_after;
    } const cases[] = {
        {"pausing", 1, 0xFFFF, 5, 0x0100, 0, 0x40, 0x0100, 0xFFFF, 4, 2},
        {"toward +1/8", 3, 0xFFFF, 0, 0x0100, 0, 0x40, 0x0180, 0xFFFF, 0, 2},
        {"toward -1/8", 1, 0xFFFF, 0, 0x0000, 0, 0x40, 0xFF80, 0xFFFF, 0, 2},
        {"arrives and pauses", 3, 0xFFFF, 0, 0x1F80, 0, 0x40, 0x2000, 0, 120, 2},
        {"back at rest", 3, 0, 0, 0x0040, 0, 0x40, 0x0000, 0xFFFF, 120, 2},
        {"a target past 0x7FFF is never met", 3, 0xFFFF, 0, 0x9F80, 0x7F00, 0x40, 0x9F00, 0xFFFF, 0, 2},
        {"request ends, even in a pause", 1, 0, 9, 0x0100, 0, 0, 0x0100, 0, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_phase(2, c.command, c.variant);
        put16(kObj + kExtension, 39);
        put16(kObj + kSwingFlag, c.flag);
        put16(kObj + kPause, c.pause);
        put16(kObj + kAngle, c.angle);
        put16(kObj + kRest, c.rest);
        step();
        EXPECT_EQ(get16(kObj + kAngle), c.angle_after);
        EXPECT_EQ(get16(kObj + kSwingFlag), c.flag_after);
        EXPECT_EQ(get16(kObj + kPause), c.pause_after);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get16(kObj + kHeading), c.angle_after); // the parent's heading is 0
    }
}

TEST_F(ArmTest, turns_back_then_retracts) {
    struct Case {
        const char* name;
        u16 angle;
        i16 extension;
        u16 angle_after;
        i16 extension_after;
        u32 phase_after;
    } const cases[] = {
        {"turning back", 0x0100, 39, 0x0080, 39, 3},
        {"retracting", 0, 39, 0, 38, 3},
        {"done", 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_phase(3, 0);
        put16(kObj + kAngle, c.angle);
        put16(kObj + kExtension, u16(c.extension));
        step();
        EXPECT_EQ(get16(kObj + kAngle), c.angle_after);
        EXPECT_EQ(word(kExtension), c.extension_after);
        EXPECT_EQ(phase(), c.phase_after);
    }
}

TEST_F(ArmTest, spreads_its_segments_and_hit_points_by_its_extension) {
    for (u16 variant : {0, 1}) {
        SCOPED_TRACE(variant);
        log().clear();
        in_phase(1, 0, variant);
        put16(kObj + kExtension, 10);
        put16(kMount + kHeading, 0x2000);
        step();
        const u32 definition = variant ? kDefinition : kDefinition - 0x100;
        for (u32 k = 1; k <= 4; k++) {
            const i32 offset = 23 + 10 * i32(k);
            // With extension 10 the four segments lie at 33, 43, 53 and 63, negated on the even
            // side. The offsets are halfwords 18 bytes apart in the picture definition.
            EXPECT_EQ(i16(get16(definition + 50 + 18 * (k - 1))), variant ? offset : -offset);
        }
        const i32 x = made_up_x(0x20), y = made_up_y(0x20);
        const i32 reach = variant ? 0x500 : -0x300;
        const std::vector<Call> hits = calls_to(kHit);
        ASSERT_EQ(hits.size(), 2u);
        // r6 points at the velocity step, r7 is the number of steps and the stacked long is 20.0.
        // The start pointer is taken from the call itself, since its address is of no interest.
        EXPECT_EQ(hits[0], (Call{kHit, kObj, hits[0].r5, kObj + 64, 4, 0x00140000}));
        // The start is the base position plus the side reach and a fixed 0x1700, both turned by
        // the heading. 0x1700 is 23 << 8, the same 23 that begins the segment offsets.
        EXPECT_EQ(hits[1].r4, fx(10) + u32(reach * y + 0x1700 * x));
        EXPECT_EQ(hits[1].r5, fx(20) + u32(reach * x - 0x1700 * y));
        EXPECT_EQ(hits[1].r6, fx(30));
        EXPECT_EQ(hits[1].stacked, 0xCAFEF00Du); // the copy of the parameters
        // The test receives a pointer to a copy of the parameter block, not to the table: the
        // first long matches, but the address must differ.
        EXPECT_NE(hits[1].r7, kHitBlock);
        // The velocity is the extension scaled by 256 and turned along the arm, so one hit-test
        // step spans the distance between two segments.
        const i32 v = variant ? 10 << 8 : -(10 << 8);
        EXPECT_EQ(get32(kObj + kVelocityX), u32(v * y));
        EXPECT_EQ(get32(kObj + kVelocityY), u32(v * x));
    }
    EXPECT_EQ(queued(), 2u);
}

TEST_F(ArmTest, scores_when_destroyed_and_ends_in_the_next_frame) {
    in_phase(1, 0, 1);
    hit_result() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(phase(), 4u);
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 20000u);
    // The arm is still drawn in the frame that destroys it; phase 4 does the rest one frame later.
    EXPECT_EQ(queued(), 1u);

    log().clear();
    put32(kMount + 164, 0x100);
    put32(kMount + 176, 0);
    put32(kMount + 168, 0);
    put32(kMount + 180, 7);
    put16(kMount + kAngle, 0x1000);
    put16(kMount + kHeading, 0x0000);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    // Opposite the heading 0: index 0x80.
    const i32 dx = (made_up_y(0x80) * 0x500) >> 4, dy = (made_up_x(0x80) * 0x500) >> 4;
    // The push is applied to the parent twice, hence 2 * dx.
    EXPECT_EQ(get32(kMount + 164), u32(0x100 + 2 * dx));
    // The sign is chosen after the first push (t) but the size is taken after the second (u), so
    // both intermediate sums are needed to predict the result.
    const i32 t = (0x100 + dx) >> 5, u = (0x100 + 2 * dx) >> 5;
    EXPECT_EQ(get32(kMount + 176), u32(t >= 0 ? u : -u));
    EXPECT_EQ(get32(kMount + 168), u32(2 * dy));
    // The starting 7 shows that the value is added to this field and does not replace it.
    EXPECT_EQ(get32(kMount + 180), u32(7 + ((dy >> 5) >= 0 ? (2 * dy) >> 5 : -((2 * dy) >> 5))));
    // The kick from the odd side's table entry is added to the parent's angle: 0x1000 + 0x0123.
    EXPECT_EQ(get16(kMount + kAngle), 0x1123u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{63});
    EXPECT_EQ(calls_to(kVolley).size(), 4u);
    EXPECT_EQ(get8(slot_at(255)), 1u); // the burst pattern
}

TEST_F(ArmTest, releases_its_bullets_along_the_arm_when_the_parent_is_spent) {
    in_phase(2, 0x40, 1);
    put16(kMount + kDurability, 0);
    put16(kMount + kHeading, 0);
    // A zero answer means no shot was created. The loop then stops, so the position below has not
    // moved by any spacing.
    Volley::value() = 0;
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(calls_to(kVolley).size(), 1u); // the first volley found no slot
    EXPECT_EQ(calls_to(kVolley)[0],
              (Call{kVolley, kObj + 16, kVolleyList, 208, 0xFFFF8030, calls_to(kVolley)[0].stacked}));
    const i32 x = made_up_x(0), y = made_up_y(0);
    EXPECT_EQ(get32(kObj + kX), fx(10) + u32(0x500 * y + 0x1700 * x));
    // The velocity now holds the volley spacing along the arm, 0x400 on the odd side, in place of
    // the extension.
    EXPECT_EQ(get32(kObj + kVelocityX), u32(0x400 * y));
    EXPECT_TRUE(calls_to(kScore).empty());
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
    EXPECT_TRUE(calls_to(kHit).empty());
}

TEST_F(ArmTest, volleys_move_along_the_arm) {
    in_phase(4, 0, 1);
    // In phase 4 a lost parent does not suppress the bullets, unlike in phase 2, where the arm is
    // freed silently.
    put_bytes(kMount, {0x42}); // gone: bullets without push or sound
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(calls_to(kVolley).size(), 4u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
    // Not placed on a lost parent: from where it last was, each volley that
    // is spawned moves the next a spacing along the arm.
    const i32 x = made_up_x(0), y = made_up_y(0);
    // Four spacings for four volleys: the position advances after the last one as well.
    EXPECT_EQ(get32(kObj + kY), u32(0x500 * x - 0x1700 * y) + 4 * u32(0x400 * x));
}

TEST_F(ArmTest, a_lost_parent_frees_it_silently_and_higher_phases_freeze_it) {
    in_phase(2);
    put_bytes(kMount, {0x42});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    // The parent is still lost here, so an unchanged kind shows that phases above 4 do not even
    // look at it.
    in_phase(5);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
