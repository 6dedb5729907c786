// The two-form enemy: set-up, first destruction and knock-back, the return of
// the second form, its final destruction, and its leaving when sent away.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// The slot's records start at record 60 of the 96-byte table at 0x060B799C, which is 0x060B901C.
// The depth test puts its reference in record 100 of the same table, so the two must stay apart.
constexpr u32 kSlot = slot_at(234), kRecords = 0x060B799C + 96 * 60;
constexpr u32 kReserve = 0x0601562A, kClear = 0x060407FA, kFill = 0x06040D90, kScript = 0x060141CC;
constexpr u32 kSide = 0x06044D6E, kProject = 0x0600BEF8, kView = 0x0604083C, kPlaceRun = 0x06040E2C;
constexpr u32 kParts = 0x0602EF48, kHit = 0x06024A90, kScore = 0x06026F26, kPattern = 0x06042974;
constexpr u32 kShots = 0x0602EB30, kDepthFlag = 0x0602770A, kGone = 0x0604AF08, kRelease = 0x06015792;
constexpr u32 kDepthTest = 0x06040C34, kViewPlace = 0x0604086A, kViewPattern = 0x06040A34, kDraw = 0x0600E63A;
constexpr u32 kApproach = 0x060415EC, kMove = 0x06014412, kChildren = 0x0604A7DA, kAim = 0x0602E6AC;
constexpr u32 kActivate = 0x06005F68, kToFixed = 0x06057B4C;
constexpr u32 kMovement = 0x060EA4E8, kWeapons = 0x060EB114, kVolleys = 0x060EAEFC, kSides = 0x060EB680;

// Unlike the plain recorders, this one computes its answer, so the handler goes on with a true
// 16.16 value: 69 comes back as 0x00450000.
void to_fixed(SH2Context& ctx) {
    g_calls.push_back({kToFixed, ctx.r[4], 0, 0, 0});
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}

class TwoForm : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kReserve, kClear, kFill, kScript, kSide, kProject, kView, kPlaceRun, kParts, kHit, kScore,
               kPattern, kShots, kDepthFlag, kGone, kRelease, kDepthTest, kViewPlace, kDraw, kApproach, kMove,
               kAim, kActivate, kMovement, kWeapons, kVolleys, kSides>();
        // These two are logged together with a long from the stack, which the tests read back
        // through g_stack_longs.
        record_with_stack_long<kViewPattern, kChildren>();
        stand_in(kToFixed, to_fixed);
        put8(kSlot, 1);
        // Tests that write the phase byte themselves start after the reservation, so the slot must
        // already point at its records; the path that does reserve is answered with the same
        // address.
        put32(kSlot + 0xBC, kRecords);
        g_answers[kReserve] = kRecords;
    }
    // Slot memory and the call log carry over from one frame to the next, so call counts add up
    // over several frames.
    void frame() { handler(p_arcade_6::f_060E9D6C, kSlot); }
    u32 rec(u32 n) const { return kRecords + 96 * n; }
};

TEST_F(TwoForm, set_up_by_its_spawn_word) {
    struct Case {
        u32 spawn, hit_points, views;
    } cases[] = {{0x0000, 140, 1}, {0x0003, 100, 1}, {0x0110, 140, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn);
        // GoogleTest has already run SetUp before the body, so the first pass runs it twice in a
        // row, and it has to bear that.
        SetUp();
        put16(kSlot + 0x70, c.spawn);
        put32(kRank, 0x40);
        put8(0x060F8E68 + 2, 0xFE);
        put16(0x060F8EB8 + 8, 100);
        put32(0x060F50EC, 0x11223344);
        g_randoms = {0x45};
        frame();
        EXPECT_EQ(get8(kSlot), 0xF1u);
        EXPECT_EQ(get16(kSlot + 0x16), 0x1080u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x85u);
        EXPECT_EQ(get16(kSlot + 0x92), c.hit_points);
        EXPECT_EQ(get16(kSlot + 0x78), c.views);
        EXPECT_EQ(get16(kSlot + 0x70), c.spawn & 15);
        // The sum wraps in a byte: 0x05 + 0xFE is 0x103, kept as 0x03.
        EXPECT_EQ(get8(kSlot + 0x96), (0x05u + 0xFE) & 0xFF);
        EXPECT_EQ(get16(kSlot + 0x7A), 10u);
        EXPECT_EQ(get32(rec(6) + 60), 69u << 16);
        // The cast comes before the shift, so -68 becomes 0xFFBC0000 by unsigned arithmetic. The
        // 0xFFFC0000 below is -4 in the same 16.16 form.
        EXPECT_EQ(get32(rec(7) + 60), u32(-68) << 16);
        EXPECT_EQ(get32(rec(7) + 68), 0xFFFC0000u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get32(kAppeared), 1u);
        // r5 points into the handler's own frame, at kStack - 116. The next check reads through it
        // after the return, which works only while nothing has reused that stack.
        EXPECT_EQ(first(kFill)->r5, kStack - 32 - 300 + 216) << "the frame's set-up table";
        EXPECT_EQ(get32(first(kFill)->r5), 0x11223344u) << "the set-up table copied into the frame";
        EXPECT_EQ(count(kSides), 1u);
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
    // When the reservation answers 0, the slot is given up and no appearance is counted.
    // GoogleTest's own TearDown closes this last run.
    SetUp();
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kAppeared), 0u);
}

TEST_F(TwoForm, the_first_form_draws_its_views_beyond_player_1s_depth) {
    struct Case {
        u32 depth, plane;
        // The two extra draws need both a greater depth and a plane byte of 1: 0x100 against 0x80
        // gives six, while plane 0, or an equal depth of 0x80, leaves four.
        size_t draws;
    } cases[] = {{0x100, 1, 6}, {0x100, 0, 4}, {0x80, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        SetUp();
        put8(kSlot, 0xF1);
        put8(kSlot + 2, 1);
        put16(kSlot + 0x78, 1);
        put32(kSlot + 0x3C, c.depth);
        const u32 reference = 0x060B799C + 96 * 100;
        put32(0x060BD9B4, reference);
        put32(reference + 32, 0x80);
        put8(0x060BD9BC, c.plane);
        frame();
        EXPECT_EQ(count(kDraw), c.draws);
        EXPECT_EQ(g_stack_longs[kViewPattern][0], 0u);
        EXPECT_EQ(*first(kViewPattern), (Call{kViewPattern, kSlot, 0x8009, 42, 0}));
        EXPECT_EQ(g_calls.back().r4, rec(0));
        // The hit check comes before any drawing, so it must stay the first call of the frame.
        EXPECT_EQ(order()[0], kHit);
        TearDown();
    }
}

TEST_F(TwoForm, the_first_destruction_knocks_it_back_and_it_returns_as_the_second_form) {
    put8(kSlot, 0xF1);
    put8(kSlot + 2, 1);
    put32(kSlot + 0x3C, 0x00100000);
    put16(kSlot + 0x70, 0x0002);
    // An answer of -1 from the hit routine brings the form down. The randoms are a queue, so their
    // order matters: the second, 5, is the value expected at +0x7A.
    g_answers[kHit] = 0xFFFFFFFF;
    g_randoms = {0x50000, 5};
    frame();
    EXPECT_EQ(first(kScore)->r5, 30000u);
    EXPECT_EQ(get8(kSlot), 1u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    // The old depth is kept at +0x54, while +0x3C wraps below zero: 0x100000 - 0x350000 is
    // 0xFFDB0000.
    EXPECT_EQ(get32(kSlot + 0x54), 0x00100000u);
    EXPECT_EQ(get32(kSlot + 0x3C), 0x00100000u - 0x350000u);
    EXPECT_EQ(get16(kSlot + 0x70), 0x0302u);
    EXPECT_EQ(get16(kSlot + 0x7A), 5u);
    EXPECT_EQ(get16(kSlot + 0x92), 15u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    // The answer stays set until changed, so without this a later hit check would still get -1.
    g_answers[kHit] = 0;
    int frames = 0;
    // Approach answers 0 through the fifth frame, which makes the first two calls to it. The
    // answer 1 on the sixth takes the phase from 2 to 3 and brings back 0xF1 and 0x85.
    g_answers[kApproach] = 0;
    while (frames < 4) {
        frame();
        frames++;
    }
    EXPECT_EQ(count(kApproach), 0u) << "it stays 9 - 5 frames where the knock-back put it";
    frame();
    EXPECT_EQ(count(kApproach), 2u);
    g_answers[kApproach] = 1;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get8(kSlot), 0xF1u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x85u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
}

TEST_F(TwoForm, the_knock_back_moves_only_the_shot_it_fires) {
    put8(kSlot, 1);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 0);
    // Answering with a real slot address lets the test see what the handler writes into the shot.
    const u32 shot = slot_at(330);
    put32(shot + 0x34, 0x00100000);
    g_answers[kShots] = shot;
    g_randoms = {0x7F0000};
    frame();
    // 0xFFC00000 is -0x400000, so the expected sum is 0x004F0000.
    EXPECT_EQ(get32(shot + 0x34), 0x00100000u + 0x7F0000u + 0xFFC00000u);
    EXPECT_EQ(get32(shot + 0x3C), 0x60000u);
    EXPECT_EQ(count(kHit), 0u);
}

TEST_F(TwoForm, the_second_form_ends_in_the_common_explosion) {
    put8(kSlot, 0xF1);
    put8(kSlot + 2, 3);
    // The same -1 that knocks the first form back ends the enemy in phase 3, for 50000 instead of
    // 30000.
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(first(kScore)->r5, 50000u);
    EXPECT_EQ(calls_to(kChildren).size(), 2u);
    EXPECT_EQ(g_stack_longs[kChildren], (std::vector<u32>{64, 64}));
    const u32 point = calls_to(kChildren)[0].r6;
    EXPECT_EQ(get32(point), 0x380u);
    EXPECT_EQ(calls_to(kChildren)[1].r5 - calls_to(kChildren)[0].r5, 48u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(get32(kDestroyed), 1u);
    EXPECT_EQ(first(kActivate)->r4, 0x06028F6Cu);
    // The kChildren calls take a long on the stack, so this shows that the destruction path
    // restores the stack pointer.
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(TwoForm, sent_away_and_out_of_sight_it_leaves_without_score) {
    for (u32 phase : {1u, 3u}) {
        SCOPED_TRACE(phase);
        SetUp();
        put8(kSlot, 0xF1);
        put8(kSlot + 2, phase);
        // Leaving is set up by two things together, 0x8000 at +0x74 and -1 from kGone. The records
        // must be released here too, although neither score nor destruction is counted.
        put16(kSlot + 0x74, 0x8000);
        g_answers[kGone] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kRelease), 1u);
        EXPECT_EQ(count(kScore), 0u);
        EXPECT_EQ(get32(kDestroyed), 0u);
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
}

} // namespace
