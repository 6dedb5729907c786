// The segmented flyer: its start reserves six records and a channel; the
// circling phase aims at a point on a circle about the chosen player; the
// slowing turn shoots once it faces the player; the frame tail banks the head,
// caps the velocity, records the turn and lays the records along the path.
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// Records are 96 bytes apart and this is the start of the tenth one past the base; the flyer's six
// follow from here.
constexpr u32 kSlot = slot_at(210), kRecords = 0x060B799C + 96 * 10;
constexpr u32 kRandom = 0x06058176, kHitPoints = 0x06027B5C, kReserve = 0x0601562A, kChannel = 0x06027274;
constexpr u32 kRelease = 0x06015792, kProject = 0x0600BEF8, kChoose = 0x0602E804, kDirection = 0x06031E14;
constexpr u32 kStep = 0x0602E8B2, kAim = 0x0602E6AC, kOffScreen = 0x06014634, kShoot = 0x0602ECDE;
constexpr u32 kReact = 0x06024A90, kScore = 0x06026F26, kHandOver = 0x06005F68, kDebris = 0x0602EABA;
constexpr u32 kLimit = 0x0602E540, kMove = 0x06014412, kLeave = 0x0602E0E4, kDepth = 0x0602770A;
constexpr u32 kFlat = 0x0600ECAA, kEntry = 0x0602E4C4, kDraw = 0x0600E352;
constexpr u32 kAppeared = 0x060CC264, kDestroyed = 0x060CC268, kStepDifference = 0x060CF312;
// These three are indexed by channel: one byte for in use, one word for the write index, and 384
// bytes of entries, which is 32 entries of 12 bytes with the turn at +8.
constexpr u32 kInUse = 0x060CF26C, kWriteIndex = 0x060CF28C, kEntries = 0x060CC26C;
// The tables hold words indexed by the top byte of an angle. They start 0x80 bytes apart, so entry
// k of kDy is the same word as entry k + 64 of kDx, a quarter turn later.
constexpr u32 kDx = 0x0604C550, kDy = 0x0604C5D0;
constexpr u32 kLane = 3;

// The step moves at most by its limit and reports the change it made.
void step(SH2Context& ctx) {
    // The difference is cut to a signed word so that the turn takes the short way round: from
    // 0xFF00 to 0x0100 it is +0x200, not -0xFE00.
    const i32 want = i32(i16(ctx.r[5] - ctx.r[4])), by = i32(ctx.r[6]);
    const i32 d = want > by ? by : want < -by ? -by : want;
    g_calls.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // The clamped change is stored in memory as well as applied to r0, with a left-over sign in
    // the low word: -0x100 is stored as 0xFF00.
    put16(kStepDifference, u32(d));
    ctx.r[0] = (ctx.r[4] + u32(d)) & 0xFFFF;
    rts(ctx);
}
// Logs the three words at +36, +40 and +44 behind r4, read during the call, because memory that
// the handler passes may have changed by the time the test looks.
void choose(SH2Context& ctx) {
    g_calls.push_back({kChoose, ctx.r[4], get32(ctx.r[4] + 36), get32(ctx.r[4] + 40), get32(ctx.r[4] + 44), 0});
    ctx.r[0] = g_answers[kChoose];
    rts(ctx);
}

class SegmentedFlyer : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kRandom, kHitPoints, kReserve, kChannel, kRelease, kProject, kDirection, kAim, kOffScreen, kShoot,
               kReact, kScore, kHandOver, kDebris, kLimit, kMove, kLeave, kDepth, kFlat, kEntry, kDraw>();
        stand_in(kStep, step);
        stand_in(kChoose, choose);
        g_answers[kReserve] = kRecords;
        // Entry 5 of this lane's ring; the tail test checks that the turn of the frame lands at +8
        // of this entry.
        g_answers[kEntry] = kEntries + 384 * kLane + 12 * 5;
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
    }
    // Recreates by hand what a successful start leaves, including type 0x8B and speed 0x600, so
    // that a test can enter at a chosen phase without running the start.
    void flying(u32 phase) {
        put8(kSlot + 0, 0x8B);
        put8(kSlot + 2, phase);
        put32(kSlot + 188, kRecords);
        put16(kSlot + 122, kLane);
        // Marked as taken so that the release tests can see it return to 0.
        put8(kInUse + kLane, 0xFF);
        put16(kSlot + 88, 0x600);
    }
    void frame() { handler(p_arcade_4::f_060E3D1C, kSlot); }
};

TEST_F(SegmentedFlyer, start_reserves_records_and_a_channel) {
    put32(kAppeared, 1);
    g_answers[kRandom] = 0xFFFFFEFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kHitPoints, kReserve, kChannel, kProject}));
    // The log is read by position here, which is sound only because the full call order was
    // compared just above.
    EXPECT_EQ(g_calls[1].r5, 0x060E7954u);
    EXPECT_EQ(g_calls[2].r5, 6u);
    EXPECT_EQ(get16(kSlot + 120), 0x7200u);
    EXPECT_EQ(get8(kSlot + 0), 0x8Bu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 20), 9u);
    EXPECT_EQ(get16(kSlot + 88), 0x600u);
    EXPECT_EQ(get16(kSlot + 124), 180u);
    EXPECT_EQ(get16(kSlot + 142), 44u);
    EXPECT_EQ(get16(kSlot + 158), 0x200u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E8E94u);
    for (u32 n = 0; n < 6; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(get16(kRecords + 96 * n + 6), 0x0090u);
        EXPECT_EQ(get16(kRecords + 96 * n + 8), 0x0740u);
        // The first five records share one pointer and the sixth, the end of the chain, has its
        // own.
        EXPECT_EQ(get32(kRecords + 96 * n + 92), n < 5 ? 0x060E8ED8u : 0x060E8EF8u);
    }
    // The count goes up after both reservations succeed; the failure cases below leave it at 0.
    EXPECT_EQ(get32(kAppeared), 2u);
}

TEST_F(SegmentedFlyer, start_without_records_or_a_channel_frees_the_slot) {
    struct Case {
        const char* name;
        // A failed record reservation has nothing to give back, so it ends at once. A failed
        // channel comes after the records were taken, so that path must release them before the
        // slot is freed.
        u32 records, channel;
        std::vector<u32> calls;
    } cases[] = {{"no records", 0, 0, {kRandom, kHitPoints, kReserve}},
                 {"no channel", kRecords, 0xFFFFFFFF, {kRandom, kHitPoints, kReserve, kChannel, kRelease}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_answers[kReserve] = c.records;
        g_answers[kChannel] = c.channel;
        frame();
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get8(kSlot + 0), 0u);
        EXPECT_EQ(get32(kAppeared), 0u);
    }
}

TEST_F(SegmentedFlyer, circling_aims_round_the_chosen_player) {
    struct Case {
        u32 heading, offset_target;
    } cases[] = {{0x3000, 0x2000 + 0x6000}, {0x2000, 0xC000}, {0x1000, 0xC000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        flying(1);
        put16(kSlot + 94, c.heading);
        put16(kSlot + 124, 5);
        put16(kSlot + 120, 0x7000);
        // The chosen player stands at x 64.0 and y 80.0 and the flyer at 16.0 and 32.0, so both
        // differences in the first direction call are 48.0.
        put32(0x060BD9CC + 12, 0x00400000);
        put32(0x060BD9CC + 16, 0x00500000);
        g_answers[kChoose] = 1;
        g_answers[kDirection] = 0x20;
        // Rounds the angle to the nearest of the 256 table entries: 0x8000 gives 0x80 and 0xC000
        // gives 0xC0.
        const u32 k = ((c.offset_target & 0xFFFF) + 0x80) >> 8 & 0xFF;
        put16(kDx + 2 * k, 2);
        // The word is -1. The circle point adds the x entry times the radius 0x7000 but subtracts
        // the y entry times it, so the expected y difference grows by 0x7000.
        put16(kDy + 2 * k, 0xFFFF);
        // Puts recognisable values in the saved registers, 0xA5A50009 for r9 and so on, so the
        // words seen by choose() can be traced to them. The handler is run directly to keep them
        // in place.
        mark_saved();
        ctx.r[4] = kSlot;
        run(p_arcade_4::f_060E3D1C);
        const Call& chose = *first(kChoose);
        EXPECT_EQ(chose.r5, 0xA5A50009u) << "the point read is r9-r11 as saved on entry";
        EXPECT_EQ(chose.r6, 0xA5A5000Au);
        EXPECT_EQ(chose.r7, 0xA5A5000Bu);
        // Using d[1] relies on the two direction calls standing next to each other in the log,
        // with no other recorded call between them.
        const Call* d = first(kDirection);
        EXPECT_EQ(d[0].r4, 0x00300000u);
        EXPECT_EQ(d[0].r5, 0x00300000u);
        EXPECT_EQ(d[1].r4, 0x00300000u + 2 * 0x7000);
        EXPECT_EQ(d[1].r5, 0x00300000u + 0x7000);
        EXPECT_EQ(get16(kSlot + 124), 4u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
    }
}

TEST_F(SegmentedFlyer, slowing_turn_shoots_once_it_faces_the_player_on_screen) {
    struct Case {
        const char* name;
        u32 heading, off_screen;
        bool shoots;
        // The aim is 0x1000. A gap of 0x400 does not yet count as facing it and the phase stays at
        // 2; a gap of 0x300 does. Off screen the phase moves on just the same, but without the
        // shot.
        u32 phase_after;
    } cases[] = {{"exactly the limit", 0x0C00, 0, false, 2},
                 {"faces on screen", 0x0D00, 0, true, 3},
                 {"faces off screen", 0x0D00, 0xFFFFFFFF, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        flying(2);
        put16(kSlot + 94, c.heading);
        g_answers[kAim] = 0x1000;
        g_answers[kOffScreen] = c.off_screen;
        frame();
        // The speed drops by 8 in this phase whether or not the turn is finished.
        EXPECT_EQ(get16(kSlot + 88), 0x5F8u);
        EXPECT_EQ(first(kShoot) != nullptr, c.shoots);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        if (c.shoots) {
            EXPECT_EQ(first(kShoot)->r5, 0x060E69ACu);
            EXPECT_EQ(first(kShoot)->r6, 0x1000u);
            EXPECT_EQ(first(kShoot)->r7, 0x100u);
            EXPECT_EQ(first(kShoot)->top, 0xFFFF8040u);
        }
    }
}

TEST_F(SegmentedFlyer, head_banks_every_second_frame_toward_its_turn) {
    struct Case {
        u32 frames, target, pattern, after;
    } cases[] = {{1, 0x0100, 9, 10},   {1, 0x0100, 17, 17}, {1, 0xFF00, 9, 8}, {1, 0xFF00, 1, 1},
                 {1, 0x0000, 12, 11},  {1, 0x0000, 5, 6},   {1, 0x0000, 9, 9}, {0, 0x0100, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.target << " " << c.pattern);
        SetUp();
        flying(3);
        put16(kSlot + 118, c.frames);
        put16(kSlot + 90, c.target);
        put16(kSlot + 20, c.pattern);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.after);
        EXPECT_EQ(get16(kSlot + 118), c.frames + 1);
        EXPECT_EQ(get16(kSlot + 112), c.target) << "the frame's turn";
    }
}

TEST_F(SegmentedFlyer, tail_records_the_turn_and_lays_the_records_on_the_path) {
    flying(3);
    put16(kSlot + 94, 0x8000); // a = 0: the path runs along entry 0 of the tables
    // The target equals the heading, so this frame's own turn is 0 and any bend in the path comes
    // from the stored entries.
    put16(kSlot + 90, 0x8000);
    put16(kDx, 1);
    // Entry 0x10 gets the same step as entry 0, so the spacing in x stays the same after the path
    // has turned.
    put16(kDx + 2 * 0x10, 1);
    // The ring is read backwards from the write index, so a low index makes the reading wrap round
    // to entry 31.
    put16(kWriteIndex + 2 * kLane, 1);
    for (u32 k = 0; k < 32; k++)
        put32(kEntries + 384 * kLane + 12 * k + 8, 0);
    put32(kEntries + 384 * kLane + 12 * 31 + 8, 0xFFFFF000); // read first: a += 0x1000
    frame();
    EXPECT_EQ(order().size(), 9u + 12);
    EXPECT_EQ(get32(kEntries + 384 * kLane + 12 * 5 + 8), 0u) << "no turn this frame";
    EXPECT_EQ(get32(kRecords + 36), 0x00100000u - 0x600 + 0xC00);
    EXPECT_EQ(get32(kRecords + 44), 0xFFFE0000u);
    // The angle 0x1000 is table index 0x10; rounding it to sixteenths of a turn gives 1, and
    // patterns count from 1, so the result is 2.
    EXPECT_EQ(get16(kRecords + 4), ((0x10 + 8) >> 4) + 1u);
    EXPECT_EQ(get32(kRecords + 96 + 36), 0x00100000u - 0x600 + 2 * 0xC00) << "along the turned path";
    // The last record sits one step of 0x600 behind the fifth, half the 0xC00 between the first
    // two.
    EXPECT_EQ(get32(kRecords + 480 + 36), get32(kRecords + 384 + 36) + 0x600);
    EXPECT_EQ(get16(kRecords + 480 + 4), ((0x10 + 8) >> 4) + 1u);
}

TEST_F(SegmentedFlyer, destruction_and_leaving_free_the_channel_and_records) {
    flying(3);
    put32(kDestroyed, 0);
    g_answers[kReact] = 0xFFFFFFFF;
    frame();
    // Destruction gives back the records before the hand-over and the debris, and the frame stops
    // there: no limit, move or draw call follows.
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kStep, kReact, kScore, kRelease, kHandOver, kDebris}));
    EXPECT_EQ(first(kScore)->r5, 5000u);
    EXPECT_EQ(first(kHandOver)->r4, 0x0602FB9Au);
    EXPECT_EQ(first(kDebris)->r5, 0x060667F8u);
    EXPECT_EQ(get8(kInUse + kLane), 0u);
    EXPECT_EQ(get32(kDestroyed), 1u);

    SetUp();
    flying(3);
    g_answers[kLeave] = 0xFFFFFFFF;
    frame();
    // Leaving is found after the move. It gives back the same records and channel and clears the
    // slot, but it scores nothing and does not count as destroyed.
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kStep, kReact, kLimit, kMove, kLeave, kRelease}));
    EXPECT_EQ(first(kLimit)->r5, 0x60000u);
    EXPECT_EQ(get8(kInUse + kLane), 0u);
    EXPECT_EQ(get8(kSlot + 0), 0u);
    EXPECT_EQ(get32(kDestroyed), 0u);

    SetUp();
    // Phase 4 lies past the handled phases, so not a single routine is called.
    put8(kSlot + 2, 4);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
