// The particle field: its configuration store, the linked-entry offset and
// the handler's set-up, releases, moves and replacements.
#include <algorithm>
#include <array>

#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kCountKind = 0x0604B006, kLink = 0x060136A4, kPlace = 0x0604AC54, kProject = 0x0604B0A2;
constexpr u32 kOutside = 0x0604AF96, kOffScreen = 0x0604ADD2, kQueue = 0x0604B070, kFollow = 0x0603D620;
constexpr u32 kRandom = enemies_entry::kRandom;
// Entry 1 of the table with 0x140-byte entries; the field follows its motion longs from +48 on.
constexpr u32 kEntry = 0x060C1BB4 + 0x140;
const u32 kField = enemies_test::slot(330);

// Configuration fields are byte offsets, so long k of the block is config(4 * k).
u32 config(u32 field) { return kParticleFieldConfig + field; }
u32 particle(u32 i) { return kParticleFieldRecords + kRunRecordSize * i; }

// The placement: its point and the five stacked longs of the block.
struct Placement {
    // Point is the address of the record's position, not a copy of it. The block holds longs 4 to
    // 8 of the configuration as they stood at the call.
    u32 point;
    std::array<u32, 5> block;
};
std::vector<Placement> g_placements;
// The five longs are read from the stack while the call is still running, because the handler may
// put the configuration back afterwards. Nothing is written to the point, so a record's position
// in these tests comes only from the test and the handler's moves.
void place_seen(SH2Context& ctx) {
    g_seen.push_back({kPlace, ctx.r[4], 0, 0, 0, 0});
    Placement p{ctx.r[4], {}};
    for (u32 k = 0; k < 5; k++)
        p.block[k] = ld32(ctx.r[15] + 4 * k);
    g_placements.push_back(p);
    rts(ctx);
}
// The view-volume test: -1 for the records listed in g_outside.
std::vector<u32> g_outside;
void outside_seen(SH2Context& ctx) {
    g_seen.push_back({kOutside, ctx.r[4], ctx.r[5], 0, 0, 0});
    // A record is matched by its address, so a test can send one record out of view and keep its
    // neighbours in.
    ctx.r[0] = std::count(g_outside.begin(), g_outside.end(), ctx.r[4]) != 0 ? 0xFFFFFFFF : 0;
    rts(ctx);
}

// Runs the field's handler on an object in slot 330, with placing, view tests and queueing
// replaced by logging routines. The step that follows the linked entry is not replaced, so its
// subtraction shows up in the records' positions.
class ParticleField : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        // These lists are globals and would otherwise carry placements and hidden records over
        // from one test to the next.
        g_placements.clear();
        g_outside.clear();
        stand_in(kRandom, random_seen);
        stand_in(kPlace, place_seen);
        stand_in(kOutside, outside_seen);
#define STAND_IN(t) stand_in(t, step_in<t>)
        STAND_IN(kCountKind);
        STAND_IN(kLink);
        STAND_IN(kProject);
        STAND_IN(kOffScreen);
        STAND_IN(kQueue);
#undef STAND_IN
        // The defaults meet the set-up's conditions: two sprites, one stored configuration and no
        // other field counted.
        put16(kFieldSpriteCount, 2);
        put16(kParticleFieldConfigs, 1);
        put16(kParticleFieldCount, 0);
        // Longs 1 and 2 are the x and y velocity, long 4 packs the two side words, longs 5 to 8 go
        // to the placement, the high word of long 9 is the colour and long 10 the pattern table.
        // The first long's zeros mean no following and no full-view start.
        const u32 longs[14] = {0x00000000, 0x00001000, 0xFFFFE000, 0x00030000, 0x00050007, 0x00400000, 0x00100000,
                               0x00200000, 0x00300000, 0x01230000, 0x06070000, 0,          0x00040000, 0x00030004};
        for (u32 k = 0; k < 14; k++)
            put32(config(4 * k), longs[k]);
        put8(kField + field::kKind, 1);
    }
    // Plays one frame. The logs start empty each time, while the object, the records and the timer
    // carry over to the next call.
    void run_field() {
        g_seen.clear();
        g_placements.clear();
        call_pushed(f_0603D154, kField, 0, 0, 0, {});
    }
};

TEST_F(ParticleField, StoresReplaceTheConfigurationAndCountIt) {
    put16(kFieldSpriteCount, 30);
    put16(kParticleFieldCount, 9);
    // A count near the top of its range is used twice: the first routine must clear it, and after
    // it is written again two stores must carry it past 0xFFFF.
    put16(kParticleFieldConfigs, 0xFFFE);
    // Markers just past the count and at the first record show that neither routine writes beyond
    // its own fields.
    put16(kParticleFieldCount + 2, 0x4242);
    put32(kParticleFieldRecords, 0x43434343);
    const auto config_before = stv_test::get32(config(0));
    call_pushed(f_0603D5AA, 0, 0, 0, 0, {});
    EXPECT_EQ(get16(kParticleFieldCount), 0u);
    EXPECT_EQ(get16(kParticleFieldConfigs), 0u);
    EXPECT_EQ(get16(kFieldSpriteCount), 30u);
    EXPECT_EQ(get32(config(0)), config_before);

    put16(kParticleFieldConfigs, 0xFFFE);
    // The second round's longs are each one higher, as 0x01010101 becomes 0x01010102, so the check
    // proves that a store overwrites the block instead of adding to it.
    for (u32 round = 0; round < 2; round++) {
        std::vector<u32> block;
        for (u32 k = 0; k < 14; k++)
            block.push_back(0x01010101 * (k + 1) + round);
        // The first long is the one at r15: pushed last.
        call_pushed(f_0603D5B4, 0, 0, 0, 0, {block[13], block[12], block[11], block[10], block[9], block[8], block[7],
                                             block[6], block[5], block[4], block[3], block[2], block[1], block[0]});
        for (u32 k = 0; k < 14; k++)
            EXPECT_EQ(get32(config(4 * k)), block[k]) << k;
    }
    EXPECT_EQ(get16(kParticleFieldConfigs), 0u); // 0xFFFE + 2 wraps
    EXPECT_EQ(get16(kParticleFieldCount + 2), 0x4242u);
    EXPECT_EQ(get32(kParticleFieldRecords), 0x43434343u);
}

TEST_F(ParticleField, FollowingSubtractsTheEntrysMotion) {
    // The object's long at +0xA0 points to the entry whose motion is subtracted.
    put32(kField + 0xA0, kEntry);
    const u32 record = particle(3);
    struct Case {
        u32 motion[3], position[3], want[3];
    };
    // The subtraction wraps at 32 bits with no limit: 0 - 0x00010000 gives 0xFFFF0000, and
    // 0x7FFFFFFF - 0xFFFFFFFF gives 0x80000000.
    const Case cases[] = {{{0, 0, 0}, {5, 6, 7}, {5, 6, 7}},
                          {{0x00010000, 0x80000000, 0xFFFFFFFF}, {0, 0, 0x7FFFFFFF}, {0xFFFF0000, 0x80000000, 0x80000000}}};
    for (const Case& c : cases) {
        for (u32 k = 0; k < 3; k++) {
            put32(kEntry + 48 + 4 * k, c.motion[k]);
            put32(record + rec::kX + 4 * k, c.position[k]);
        }
        call_pushed(f_0603D620, kField, record, 0, 0, {});
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(record + rec::kX + 4 * k), c.want[k]) << k;
    }
}

TEST_F(ParticleField, SetUpRemovesTheObjectWithoutItsConditions) {
    struct Case {
        const char* why;
        u32 others, size, configs, flags, link;
        std::vector<u32> calls;
    };
    // All rows ask for following, yet only the last reaches the link: the count, the size and the
    // configuration are checked before an entry is looked for.
    const std::vector<Case> cases = {
        {"another field", 0x100 + 1, 2, 1, 1, 0, {kCountKind}},
        {"no size", 0x100, 0, 1, 1, 0, {kCountKind}},
        {"no configuration", 0, 2, 0, 1, 0, {kCountKind}},
        {"no entry to follow", 0, 2, 1, 1, 0xFFFFFFFF, {kCountKind, kLink}},
    };
    for (const Case& c : cases) {
        // Every case needs a fresh fixture, because the case before it has cleared the object's
        // kind.
        SetUp();
        g_result[kCountKind] = c.others;
        g_result[kLink] = c.link;
        put16(kFieldSpriteCount, c.size);
        put16(kParticleFieldConfigs, c.configs);
        put16(config(particle::kFlags), c.flags);
        run_field();
        EXPECT_EQ(order(), c.calls) << c.why;
        EXPECT_EQ(g_seen[0], (Seen{kCountKind, 0xC5, 320, 64, g_seen[0].r7, g_seen[0].fifth}));
        EXPECT_EQ(get8(kField + field::kKind), 0u) << c.why;
        EXPECT_EQ(get8(kField + field::kPhase), 0u) << c.why;
        // The record count stays 0, so a refused set-up leaves no records announced.
        EXPECT_EQ(get16(kParticleFieldCount), 0u) << c.why;
    }
}

TEST_F(ParticleField, SetUpCreatesTheRecordsAndReleasesTheFirstAtOnce) {
    // Follow the link; the full-view start spreads the records over the view.
    put16(config(particle::kFlags), 0x1001);
    g_result[kLink] = 0;
    // One draw for each record: 0x0A must lead to pattern 3 and 0x0F to pattern 8.
    g_answers = {0x0A, 0x0F};
    // The replaced link routine does not write the pointer, so the test supplies it for the
    // following step.
    put32(kField + 0xA0, kEntry);
    put32(kEntry + 52, 0x100);
    // Nonzero markers in two bytes that set-up must clear.
    put8(kField + 0x90, 0x55);
    put8(kField + 0x91, 0x55);
    run_field();
    std::vector<u32> want = {kCountKind, kLink};
    for (u32 i = 0; i < 2; i++)
        want.insert(want.end(), {kRandom, kPlace, kProject});
    // The release frame moves and tests the released record.
    want.insert(want.end(), {kProject, kOutside, kOffScreen, kQueue});
    EXPECT_EQ(order(), want);
    EXPECT_EQ(g_seen[1], (Seen{kLink, kField, 0x0004, g_seen[1].r6, g_seen[1].r7, g_seen[1].fifth}));
    EXPECT_EQ(get8(kField + field::kKind), 0xC5u);
    EXPECT_EQ(get8(kField + 0x90), 0u);
    EXPECT_EQ(get8(kField + 0x91), 0u);
    EXPECT_EQ(get16(kParticleFieldCount), 2u);
    EXPECT_EQ(get8(kField + field::kPhase), 1u);
    // One of the two records is out, so the field stays in phase 1 until the other is released.
    EXPECT_EQ(get16(kField + particle::kReleased), 1u);
    // start_delay 0: released at once, the timer set to the interval.
    EXPECT_EQ(get16(config(particle::kStartDelay)), 0u);
    EXPECT_EQ(get16(kParticleFieldTimer), 3u);
    for (u32 i = 0; i < 2; i++) {
        const u32 r = particle(i);
        EXPECT_EQ(get8(r + rec::kKind), 4u);
        EXPECT_EQ(get16(r + rec::kDrawMode), 0x0080u);
        EXPECT_EQ(get16(r + rec::kPattern), i == 0 ? 3u : 8u);
        EXPECT_EQ(get16(r + rec::kColour), 0x0123u);
        EXPECT_EQ(get16(r + rec::kNormalColour), 0x0123u);
        EXPECT_EQ(get32(r + rec::kPatternTable), 0x06070000u);
        EXPECT_EQ(get32(r + rec::kVelocityY), 0xFFFFE000u);
        // Each placement saw the full-view block; the configuration is back.
        EXPECT_EQ(g_placements[i].point, r + rec::kX);
        // The full-view start passes sides of 0 and wider spreads, 176.0 by 112.0, in place of the
        // configured 5 and 7 and 16.0 by 32.0. The other two longs stay as configured.
        EXPECT_EQ(g_placements[i].block, (std::array<u32, 5>{0, 0x00400000, 0x00B00000, 0x00700000, 0x00300000}));
    }
    // The sides and spreads were changed only for the placements. If they were not restored, later
    // replacements would use the full-view values.
    EXPECT_EQ(get32(config(particle::kSideX)), 0x00050007u);
    EXPECT_EQ(get32(config(particle::kSpreadX)), 0x00100000u);
    EXPECT_EQ(get32(config(particle::kSpreadY)), 0x00200000u);
    // Record 0 moved once by its velocity, the entry's motion taken off.
    EXPECT_EQ(get32(particle(0) + rec::kY), 0xFFFFE000u - 0x100);
    EXPECT_EQ(get32(particle(1) + rec::kY), 0u);
}

TEST_F(ParticleField, TheFrameReleasingTheLastRecordMovesNothing) {
    // With one record, the first release is also the last. The handler then enters phase 2 and
    // leaves the moving to the next frame, unlike the two-record case above.
    put16(kFieldSpriteCount, 1);
    run_field();
    EXPECT_EQ(order(), (std::vector<u32>{kCountKind, kRandom, kPlace, kProject}));
    EXPECT_EQ(get8(kField + field::kPhase), 2u);
    // Without the full-view start the block goes as it stands.
    EXPECT_EQ(g_placements[0].block, (std::array<u32, 5>{0x00050007, 0x00400000, 0x00100000, 0x00200000, 0x00300000}));
    // Next frame the one record moves and is tested.
    run_field();
    EXPECT_EQ(order(), (std::vector<u32>{kProject, kOutside, kOffScreen, kQueue}));
    EXPECT_EQ(get32(particle(0) + rec::kVelocityX), 0x1000u);
    // Exactly one step of 0x1000, which confirms that the release frame did not move the record.
    EXPECT_EQ(get32(particle(0) + rec::kX), 0x1000u);
}

TEST_F(ParticleField, ReleasesWaitForTheTimer) {
    put16(kFieldSpriteCount, 3);
    put16(config(particle::kStartDelay), 2);
    run_field();
    EXPECT_EQ(get16(kField + particle::kReleased), 0u);
    EXPECT_EQ(get16(kParticleFieldTimer), 1u);
    EXPECT_EQ(get16(config(particle::kStartDelay)), 2u);
    // The timer is tested before it counts down. It stands at 1 after set-up, reaches 0 in the
    // first frame here and releases in the second, which reloads it with 3. Three frames count 3
    // down to 0 and the sixth releases again, so releases lie four frames apart.
    const u32 want_released[] = {0, 1, 1, 1, 1, 2};
    for (u32 released : want_released) {
        run_field();
        EXPECT_EQ(get16(kField + particle::kReleased), released);
    }
    EXPECT_EQ(get16(config(particle::kStartDelay)), 0u);
}

TEST_F(ParticleField, ARecordLeavingTheViewIsPlacedAgainFromTheOtherSide) {
    put8(kField + field::kPhase, 2);
    // Three released records against a sprite count of 2 show that phase 2 walks the released
    // count.
    put16(kField + particle::kReleased, 3);
    struct Case {
        u32 x, y, side_x, side_y, want_x, want_y;
    };
    // Each side keeps its size and takes the sign opposite to the position: x at -16.0 gives +5, y
    // at 16.0 gives -7. Zero counts as positive, so x at 0 turns 5 into 0xFFFB. The side 0x8000
    // has no positive counterpart in 16 bits and stays as it is.
    const Case cases[] = {
        {0xFFF00000, 0x00100000, 5, 7, 5, 0xFFF9},
        {0, 0xFFFF0000, 5, 0xFFF9, 0xFFFB, 7},
        {0x00010000, 0, 0x8000, 0x8000, 0x8000, 0x8000},
    };
    for (const Case& c : cases) {
        put16(config(particle::kSideX), c.side_x);
        put16(config(particle::kSideY), c.side_y);
        for (u32 i = 0; i < 3; i++) {
            // The start is one step back, so the move brings the record exactly to the case's
            // point. In the second case x goes from -0x1000 to 0, and the expected sign is the one
            // for 0, so the side is chosen after the move.
            put32(particle(i) + rec::kX, c.x - 0x1000);
            put32(particle(i) + rec::kY, c.y + 0x2000);
            put32(particle(i) + rec::kVelocityX, 0x1000);
            put32(particle(i) + rec::kVelocityY, 0xFFFFE000);
        }
        g_outside = {particle(1)};
        g_answer_default = 0;
        run_field();
        EXPECT_EQ(get16(config(particle::kSideX)), c.want_x) << std::hex << c.x;
        EXPECT_EQ(get16(config(particle::kSideY)), c.want_y) << std::hex << c.y;
        ASSERT_EQ(g_placements.size(), 1u);
        EXPECT_EQ(g_placements[0].point, particle(1) + rec::kX);
        // The new sides are already in the block when the record is placed, as 0x0005FFF9 in the
        // first case, and unlike the full-view values they stay in the configuration.
        EXPECT_EQ(g_placements[0].block[0], c.want_x << 16 | c.want_y);
        // The replaced record is not queued; the others are.
        const auto queued = seen_of(kQueue);
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0].r4, particle(0));
        EXPECT_EQ(queued[1].r4, particle(2));
        EXPECT_EQ(seen_of(kOutside)[0].r5, 32u);
    }
    // Off screen: tested but not queued.
    g_outside.clear();
    // The answer -1 keeps a record from being queued, but it does not replace the record or stop
    // the walk over the others.
    g_result[kOffScreen] = 0xFFFFFFFF;
    run_field();
    EXPECT_TRUE(seen_of(kQueue).empty());
    EXPECT_EQ(seen_of(kOffScreen).size(), 3u);
}

} // namespace
} // namespace large_test
