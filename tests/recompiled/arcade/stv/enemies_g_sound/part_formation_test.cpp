// The part formation enemy: set-up, flight, drawing and its four ends.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

// Checks the handler of an enemy that flies as a formation of child records: view copies, parts
// and a centre copy, drawn around its own record. A test fills the enemy slot, runs f_06047AA0
// through frame() and compares the slot, the child records and the logged calls with the expected
// ones. Phase 1 runs the handler's set-up, and flying() writes the phase 3 state directly. The
// control word drives most cases: its low digit is the kind, and higher bits choose turning,
// drawing, views and the depth test. The enemy leaves through the exit handler, a random end, the
// next formation handler or by freeing its slot.
constexpr u32 kFormation = 0x06047AA0;
constexpr u32 kList = 0x0607596C;
constexpr u32 kJitter = 0x06068CCE, kRandomEnds = 0x06075580, kTemplates = 0x06072AB8;
constexpr u32 kFlags = 0x060BD9A0, kFrameCount = 0x0608DB90;
constexpr u32 kPlayer1Entry = 0x060C1CF4;
constexpr u32 kTemplate = 0x060F3000;
const u32 kFirst = enemies_test::slot(320);

// Builds the index argument the view calls receive: a record number plus a flag in bit 15 or 14,
// sign-extended from 16 bits. Record 10 becomes 0xFFFF800A with 0x8000 and 0x0000400A with 0x4000.
u32 view_index(u32 k, u32 flag = 0x8000) {
    return exts16(k + flag);
}

class Formation : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kEnemy + 4, kFormation);
        put8(kEnemy + 2, 1);
        put32(kEnemy + field::kZ, 0x00400000);
        put32(kList + 8, 0);
        // Entry r holds 0x0100 * (r + 1), so the size of a heading change shows which entry was
        // read: 0x0300 means a roll of 2.
        put_words(kJitter, {0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700, 0x0800});
        for (u32 i = 0; i < 8; i++)
            put32(kRandomEnds + 4 * i, 0x06032000 + 0x10 * i);
        put32(kLinkedEntryPointer, kPlayer1Entry);
        // Keeps the depth end from firing; a test that wants it writes the enemy's own z,
        // 0x00400000, here.
        put32(kPlayer1Entry + 32, 0x80000000);
        // 0xFF names no shot template, so formation shots stay off until a test sets this byte.
        put8(kEnemy + field::kAnimationTimer, 0xFF);
        put8(kEnemy + field::kChildCount, 11);
    }
    // Flying in phase 3 with views 0-2, parts 5-7 (all live) and centre copy 10.
    void flying(u32 control, u32 lifetime = 9) {
        put8(kEnemy + 2, 3);
        put16(kEnemy + field::kControl, control);
        put16(kEnemy + field::kWord114, lifetime);
        // 1 is member mode, flying as a formation; 0 makes the enemy a single sprite.
        put16(kEnemy + field::kWord118, 1);
        // Both ranges run from a first record to one past the last. View k belongs to part 5 + k,
        // so the two must have the same length.
        put16(kEnemy + field::kWord122, 0);
        put16(kEnemy + field::kWord124, 3);
        put16(kEnemy + field::kWord126, 5);
        put16(kEnemy + field::kWord128, 8);
        put16(kEnemy + field::kWord90, 10);
        for (u32 k = 5; k < 8; k++)
            put16(child(k) + rec::kLive, 1);
    }
};

TEST_F(Formation, SetUpDividesTheRunAndFliesTheFirstFrame) {
    put16(kEnemy + field::kControl, 0x0205);
    put16(kEnemy + field::kWord114, 0x0A00);
    // 0x0353 unpacks to three views from record 0 and three parts from record 5, giving the ranges
    // 0 to 3 and 5 to 8.
    put16(kEnemy + field::kWord116, 0x0353);
    put8(kEnemy + field::kByte97, 0xA7);
    // The first answer goes to the enemy's own turn word, word 92, and the other three to the turn
    // words of the parts.
    g_random = {1, 1, 0, 1};
    frame(f_06047AA0);
    EXPECT_EQ(get16(kEnemy + field::kDrawFlags), 0x0080u);
    // Kind 5 takes its explosion handler from the table; NoHandlerKeptSpawnsNoEntryExplosion
    // covers a kind that uses what the slot already holds.
    EXPECT_EQ(get32(kEnemy + field::kKept), kExplosionKindTable[5]);
    EXPECT_EQ(get16(kEnemy + field::kWord122), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord124), 3u);
    EXPECT_EQ(get16(kEnemy + field::kWord126), 5u);
    EXPECT_EQ(get16(kEnemy + field::kWord128), 8u);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 9u); // 10, one frame flown
    EXPECT_EQ(get16(kEnemy + field::kWord116), 3u);
    EXPECT_EQ(get16(kEnemy + field::kWord118), 1u);
    // The centre copy is the last of the 11 child records.
    EXPECT_EQ(get16(kEnemy + field::kWord90), 10u);
    EXPECT_EQ(get16(kEnemy + field::kWord92), 1u);
    EXPECT_EQ(get16(kEnemy + field::kWord88), 0xFFFFu);
    // Only the low digit of 0xA7 is kept, and the countdown in byte 96 starts from it.
    EXPECT_EQ(get8(kEnemy + field::kByte97), 7u);
    EXPECT_EQ(get8(kEnemy + field::kByte96), 7u);
    EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x0180u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(get16(child(k) + rec::kScaleY), 0x0180u);
    const u32 turns[] = {1, 0, 1};
    for (u32 k = 5; k < 8; k++) {
        EXPECT_EQ(get16(child(k) + rec::kLive), 1u);
        EXPECT_EQ(get16(child(k) + rec::kDrawFlags), 0x0080u);
        EXPECT_EQ(get16(child(k) + rec::kScaleY), 0x0180u);
        EXPECT_EQ(get16(child(k) + rec::kTurn), turns[k - 5]);
    }
    EXPECT_EQ(get16(child(10) + rec::kScaleY), 0x0180u);
    EXPECT_EQ(handler(kFirst), kExplosionKindTable[5]);
    EXPECT_EQ(get32(kFirst + field::kZ), 0x00420000u);
    EXPECT_EQ(get32(kFirst + field::kEntry), kEntry);
    EXPECT_EQ(calls_of(kShots)[0].r5, 2u);
    // Kind 5 as a member takes an eighth of the scroll.
    EXPECT_EQ(calls_of(kScrollShare),
              (std::vector<Call>{{kScrollShare, kRecord, 3, calls_of(kScrollShare)[0].r6}}));
    // Parts and views go through kPartAt and kViewCopy here; with the offsets word set,
    // PlacementAndViewsByTheControlWord expects kParts and kViewCopies instead.
    EXPECT_EQ(calls_of(kPartAt), (std::vector<Call>{{kPartAt, kEnemy, 5, 0}}));
    EXPECT_EQ(calls_of(kViewCopy), (std::vector<Call>{{kViewCopy, kEnemy, view_index(0), 5}}));
    ASSERT_EQ(count(kCentreCopy), 1u);
    EXPECT_EQ(calls_of(kCentreCopy)[0].r5, view_index(10));
    // Draw order: the views, the centre copy, the enemy's own record, then the parts, eight draws
    // in all.
    EXPECT_EQ(drawn(kDraw), (std::vector<u32>{child(0), child(1), child(2), child(10), kRecord, child(5),
                                              child(6), child(7)}));
}

TEST_F(Formation, TheFourEnds) {
    struct Case {
        const char* name;
        u32 handler;
        bool set_up_again;
    };
    auto check = [&](const Case& c) {
        EXPECT_EQ(handler(kEnemy), c.handler) << c.name;
        EXPECT_EQ(count(kSetUp), c.set_up_again ? 1u : 0u) << c.name;
        if (c.set_up_again) {
            EXPECT_EQ(calls_of(kSetUp)[0], (Call{kSetUp, kEnemy, kSetupRecord, 0}));
        }
    };
    // Bit 9 of the game flags: the exit handler.
    flying(0x0000);
    put16(kFlags, 0x0200);
    frame(f_06047AA0);
    check({"exit", kExit, true});
    // The flag is handled before drawing, so the frame that exits shows nothing.
    EXPECT_EQ(count(kDraw), 0u);
    // At or behind player 1's entry: a random end.
    SetUp();
    flying(0x0000);
    put32(kPlayer1Entry + 32, 0x00400000);
    // Only the low three bits choose among the eight ends: 0xFFFFFFF3 gives 3, hence 0x06032030. A
    // signed remainder would give -5 and read outside the table.
    g_random = {0xFFFFFFF3};
    frame(f_06047AA0);
    check({"depth", 0x06032030, true});
    EXPECT_EQ(targets({kSetUp, kRandom}), (std::vector<u32>{kSetUp, kRandom}));
    // Bit 15 turns the depth test off.
    SetUp();
    flying(0x8000);
    put32(kPlayer1Entry + 32, 0x00400000);
    frame(f_06047AA0);
    check({"no depth test", kFormation, false});
    // A positive z velocity at set-up: a random end before phase 2.
    SetUp();
    put32(kEnemy + field::kVelocityZ, 1);
    // The set-up uses the 0 for the turn word; the 6 then picks the end at 0x06032060.
    g_random = {0, 6};
    frame(f_06047AA0);
    check({"rising", 0x06032060, true});
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    // Kinds 6-8 zero the velocity first, so they never rise.
    SetUp();
    put16(kEnemy + field::kControl, 0x0006);
    // A lifetime of 5 keeps the enemy from ending for want of time, so an unchanged handler can
    // only mean the velocity was cleared.
    put16(kEnemy + field::kWord114, 0x0500);
    put32(kEnemy + field::kVelocityZ, 1);
    frame(f_06047AA0);
    check({"rising kind 6", kFormation, false});
    // No child records and no lifetime left in the pre-step.
    SetUp();
    put8(kEnemy + field::kChildCount, 0);
    g_random = {0, 2};
    frame(f_06047AA0);
    check({"no records", 0x06032020, true});
    // The formation's lifetime runs out: the next formation handler.
    SetUp();
    flying(0x0000, 0);
    frame(f_06047AA0);
    check({"lifetime", kNextFormation, true});
    // Unlike the exit, this end still draws the full formation in its last frame.
    EXPECT_EQ(count(kDraw), 8u);
    // Member mode off: the own sprite animates and frees the slot at the end.
    SetUp();
    flying(0x0000);
    put16(kEnemy + field::kWord118, 0);
    // Marked as taken beforehand, so that the release of the child records can be seen.
    put8(child(0), 1);
    // A negative answer from the animation step means the animation is over.
    g_step = {0x80000000};
    frame(f_06047AA0);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get8(child(0)), 0u);
    EXPECT_EQ(get8(kEnemy + field::kChildCount), 0u);
    EXPECT_EQ(count(kDraw), 0u);
}

TEST_F(Formation, ARecordLessEnemyFliesItsLifetimeAsASingleSprite) {
    put8(kEnemy + field::kChildCount, 0);
    put16(kEnemy + field::kWord114, 0x0300);
    u32 frames = 0;
    while (handler(kEnemy) == kFormation && frames < 10) {
        frame(f_06047AA0);
        frames++;
    }
    // The lifetime of 3 gives three drawn frames, the first including the set-up; the fourth finds
    // it used up and changes handler without drawing.
    EXPECT_EQ(frames, 4u);
    EXPECT_EQ(count(kDraw), 3u);
    EXPECT_EQ(handler(kEnemy), 0x06032000u);
}

TEST_F(Formation, HeadingJitterOnlyWhenTurned) {
    struct Case {
        u32 control;
        std::vector<u32> randoms;
        u32 heading;
        u32 parts[3];
    };
    // Without bit 12 nothing is drawn or turned. With it, the enemy and each part roll separately:
    // the enemy's roll of 1 adds 0x0200 to 0x4000, and part 6, whose turn word is 0, goes from
    // 0x1000 down by 0x0300 to 0x0D00. With bit 5 as well there is one roll, 7 for 0x0800, and the
    // parts take over the enemy's new heading.
    const Case cases[] = {
        {0x0000, {}, 0x4000, {0x1000, 0x1000, 0x1000}},
        {0x1000, {1, 0, 2, 3}, 0x4200, {0x1100, 0x0D00, 0x1400}},
        {0x1020, {7}, 0x4800, {0x4800, 0x4800, 0x4800}},
    };
    for (const Case& c : cases) {
        SetUp();
        flying(c.control);
        put16(kEnemy + field::kHeading, 0x4000);
        put16(kEnemy + field::kWord92, 1);
        const u32 turns[] = {1, 0, 1};
        for (u32 k = 5; k < 8; k++) {
            put16(child(k) + rec::kHeading, 0x1000);
            put16(child(k) + rec::kTurn, turns[k - 5]);
        }
        g_random.assign(c.randoms.begin(), c.randoms.end());
        frame(f_06047AA0);
        EXPECT_EQ(count(kRandom), c.randoms.size()) << std::hex << c.control;
        EXPECT_EQ(get16(kEnemy + field::kHeading), c.heading);
        for (u32 k = 5; k < 8; k++)
            EXPECT_EQ(get16(child(k) + rec::kHeading), c.parts[k - 5]) << k;
    }
    // A zero turn word subtracts; no lifetime left, no jitter.
    SetUp();
    flying(0x1000);
    put16(kEnemy + field::kHeading, 0x4000);
    put16(kEnemy + field::kWord92, 0);
    g_random = {3, 0, 0, 0};
    frame(f_06047AA0);
    // A roll of 3 is 0x0400, taken from 0x4000.
    EXPECT_EQ(get16(kEnemy + field::kHeading), 0x3C00u);
    SetUp();
    flying(0x1000, 0);
    frame(f_06047AA0);
    EXPECT_EQ(count(kRandom), 0u);
}

TEST_F(Formation, ShotsFromTheTemplateTheTimerByteNames) {
    // Nine different longs, so a missing or misplaced one shows up in the copy that the formation
    // shot finds on the stack.
    for (u32 k = 0; k < 9; k++)
        put32(kTemplate + 4 * k, 0x01010101 * (k + 1));
    put32(kTemplates + 4 * 3, kTemplate);
    flying(0x0000);
    // The byte is an index into the table of template pointers, here entry 3.
    put8(kEnemy + field::kAnimationTimer, 3);
    frame(f_06047AA0);
    ASSERT_EQ(g_templates.size(), 1u);
    for (u32 k = 0; k < 9; k++)
        EXPECT_EQ(g_templates[0][k], 0x01010101 * (k + 1));
    EXPECT_EQ(calls_of(kFormationShot)[0], (Call{kFormationShot, kEnemy, 0, kEnemy + 88}));
    // Not as a single sprite, not with byte 0xFF.
    for (u32 member : {0u, 1u}) {
        SetUp();
        flying(0x0000);
        put16(kEnemy + field::kWord118, member);
        put8(kEnemy + field::kAnimationTimer, member ? 0xFF : 3);
        frame(f_06047AA0);
        EXPECT_EQ(count(kFormationShot), 0u);
    }
}

TEST_F(Formation, ATrailPuffInPhaseTwoWhenTheCounterEndsInFive) {
    struct Case {
        u32 phase, counter;
        bool puff;
    };
    // The test is on the low three bits: 0x0D is 1101 in binary and ends in 101, which is five,
    // while 0x06 ends in 110. The last case has the right counter but the wrong phase.
    const Case cases[] = {{2, 0x0D, true}, {2, 0x06, false}, {3, 0x05, false}};
    for (const Case& c : cases) {
        SetUp();
        flying(0x0000);
        put8(kEnemy + 2, c.phase);
        put32(kFrameCount, c.counter);
        put16(kEnemy + field::kHeading, 0x12AB);
        frame(f_06047AA0);
        EXPECT_EQ(handler(kFirst) == kPuff, c.puff) << c.counter;
        if (!c.puff) continue;
        // The puff faces the other way: 0x12AB plus half a turn, 0x8000, is 0x92AB, and the low
        // byte is dropped.
        EXPECT_EQ(get16(kFirst + field::kHeading), 0x9200u);
        EXPECT_EQ(get16(kFirst + field::kWord88), 0x0100u);
        EXPECT_EQ(get16(kEnemy + field::kWord114), 8u); // counted in the formation step only
    }
}

TEST_F(Formation, MotionByKindAndMemberMode) {
    struct Case {
        u32 kind, member;
        u32 x;
        u32 shares;
    };
    // The velocity alone takes x to 0x00110000. As a single sprite, kinds 4 and 7 also add the
    // whole scroll step of 0x0100, kind 13 does not. Kind 7 subtracts the linked entry's 0x1000 in
    // both modes, giving 0x0010F000 or 0x0010F100. Kind 4 as a member calls the scroll share,
    // which is only logged here, so x does not show it.
    const Case cases[] = {{0, 1, 0x00110000, 0}, {4, 1, 0x00110000, 1}, {4, 0, 0x00110100, 0},
                          {7, 1, 0x0010F000, 0}, {7, 0, 0x0010F100, 0}, {13, 0, 0x00110000, 0}};
    for (const Case& c : cases) {
        SetUp();
        flying(c.kind);
        put16(kEnemy + field::kWord118, c.member);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kVelocityX, 0x00010000);
        put32(kScrollStepXYZ, 0x00000100);
        put32(kEntry + 48, 0x00001000);
        frame(f_06047AA0);
        EXPECT_EQ(get32(kEnemy + field::kX), c.x) << c.kind << " " << c.member;
        EXPECT_EQ(count(kScrollShare), c.shares);
    }
}

TEST_F(Formation, PlacementAndViewsByTheControlWord) {
    put32(kSetupRecord + 12, kOffsetList);
    struct Case {
        u32 control;
        u32 placement, draw;
        u32 view_flag; // 0: no views placed, no centre copy
    };
    // Bit 14 changes the view flag to 0x4000, bit 12 selects the turned placement and the flat
    // draw, and bit 15 leaves out the views and the centre copy.
    const Case cases[] = {{0x0000, kParts, kDraw, 0x8000},
                          {0x4010, kParts, kDrawVariant, 0x4000},
                          {0x1000, kTurnedParts, kDrawFlat, 0x8000},
                          {0x8000, kParts, kDraw, 0}};
    for (const Case& c : cases) {
        SetUp();
        put32(kSetupRecord + 12, kOffsetList);
        flying(c.control);
        put16(kEnemy + field::kHasOffsets, 1);
        put16(child(6) + rec::kLive, 2); // not live: neither it nor its view copy is drawn
        frame(f_06047AA0);
        EXPECT_EQ(calls_of(c.placement), (std::vector<Call>{{c.placement, child(5), kRecord, kOffsetList}}));
        if (c.view_flag) {
            // The logged value packs the first part, 5, above the low half of the list address, so
            // it reads 0x00052100.
            EXPECT_EQ(calls_of(kViewCopies),
                      (std::vector<Call>{{kViewCopies, kEnemy, view_index(0, c.view_flag),
                                          5u << 16 | (kOffsetList & 0xFFFF)}}));
            EXPECT_EQ(calls_of(kCentreCopy)[0].r5, view_index(10, c.view_flag));
            // Part 6 pairs with view 1, so child records 6 and 1 are both absent.
            EXPECT_EQ(drawn(c.draw),
                      (std::vector<u32>{child(0), child(2), child(10), kRecord, child(5), child(7)}));
        } else {
            EXPECT_EQ(count(kViewCopies), 0u);
            EXPECT_EQ(count(kCentreCopy), 0u);
            EXPECT_EQ(drawn(c.draw), (std::vector<u32>{child(0), child(2), kRecord, child(5), child(7)}));
        }
    }
}

TEST_F(Formation, NoHandlerKeptSpawnsNoEntryExplosion) {
    // Kind 11 takes its explosion handler from the slot instead of the table. With null there, no
    // slot is filled and the list entry stays zero, yet the set-up still goes on to phase 2.
    put16(kEnemy + field::kControl, 0x000B);
    put16(kEnemy + field::kWord114, 0x0500);
    put32(kEnemy + field::kKept, 0);
    frame(f_06047AA0);
    EXPECT_EQ(get8(kFirst), 0u);
    EXPECT_EQ(get32(kList), 0u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
}

TEST_F(Formation, LaterPhasesDoNothing) {
    put8(kEnemy + 2, 4);
    frame(f_06047AA0);
    // The empty log shows that phase 4 reaches none of the logged routines, not even a draw.
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace family_test
