// The hopping gunner's handler: set-up and its failures, the tally rules,
// destruction by kind and pattern, the fire step's bursts, the shot-down
// phase's end, child groups and removal, and the second entry.
#include "tests/recompiled/arcade/arcade_3/gunner_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230), kEntry = 0x060C1BB4 + 0x140, kRun = 0x060B799C, kChild = slot_at(330);
constexpr u32 kProgress = 0x0608DBA4, kGameFlags = 0x060BD9A0, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kClear = 0x060407FA, kShadowSetUp = 0x0604083C,
              kScriptStart = 0x06030BDC, kPlace = 0x06013728, kProject = 0x0600BEF8, kHit = 0x06024826,
              kRelease = 0x06015792, kActivate = 0x06005F68, kScore = 0x06026F26, kSteps = 0x06014E84,
              kScript = 0x06030D30, kPose = 0x060E5388, kWhole = 0x06057B4C, kMayFire = 0x0604230C,
              kShot = 0x06043D52, kMove = 0x06014412, kView = 0x0604AF08, kDraw = 0x060E52E0,
              kDepthColour = 0x06040C34, kReinit = 0x060458D8, kWreck = 0x060E5742, kGroup = 0x0602EABA;

class Gunner : public GunnerTest {
  protected:
    void SetUp() override {
        GunnerTest::SetUp();
        record<kReserve, kLink, kClear, kShadowSetUp, kScriptStart, kPlace, kProject, kHit, kRelease, kActivate,
               kScore, kSteps, kScript, kPose, kWhole, kMayFire, kMove, kView, kDraw, kDepthColour, kReinit,
               kWreck, kGroup>();
        // The shot routine's fifth argument is kept in g_fifths, which frame() does not clear, so
        // it collects the values of a whole burst.
        record_fifth<kShot>();
        g_answers[kReserve] = kRun;
        put32(kSlot + 0xA0, kEntry);
        put32(kSlot + 0xBC, kRun);
        put32(kProgress, 0x40); // bands 2 and 4
    }
    // One call runs the whole handler for a frame. The steps it reaches, such as pose, draw and
    // wreck, are only recorded here, so their effects on the slot do not appear;
    // gunner_steps_test.cpp covers them.
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E4C98, kSlot);
    }
    u32 phase() const { return get8(kSlot + 2); }
};

TEST_F(Gunner, set_up_fields_tables_and_tally) {
    struct Case {
        // Only the first case counts as an appearance: kind 4 is left out, and so is the variant
        // with flag 0x8000, which also adds 0x2000 to the colour.
        u16 flags;
        u32 colour, tally;
    } cases[] = {{0x0003, 0x0140, 1}, {0x0004, 0x0140, 0}, {0x8003, 0x2140, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SetUp();
        put16(kSlot + 0x70, c.flags);
        // The tables are read by band, and the offset depends on the size of an entry: band 2 is
        // at +4 in a table of words and at +2 in a table of bytes, while band 4 is at +8 in the
        // last word table.
        put16(0x060EAEC0 + 4, 0x0003);
        put16(0x060EAED0 + 4, 0x0102);
        put16(0x060EAEF0 + 8, 9);
        put8(0x060EAEB8 + 2, 12);
        put8(0x060EAF10 + 2, 0x77);
        g_randoms = {0x6, 0x3F};
        frame();
        EXPECT_EQ(get8(kSlot), 0xCCu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kSlot + 24), c.colour);
        EXPECT_EQ(get16(kSlot + 102), c.colour);
        EXPECT_EQ(get32(kAppeared), c.tally);
        EXPECT_EQ(get16(kSlot + 0x5A), 3u);
        EXPECT_EQ(get16(kSlot + 0x5C), 0x0102u);
        EXPECT_EQ(get16(kSlot + 0x92), 9u);
        // The rule starts as the low byte of the flags, so 0x8003 gives rule 3 and the variant bit
        // does not leak into it.
        EXPECT_EQ(get16(kSlot + 0x74), u32(c.flags & 0xFF));
        EXPECT_EQ(get16(kSlot + 0x7A), 2u);
        // The draw 0x3F is cut to five bits, which gives an initial wait of 31 frames.
        EXPECT_EQ(get8(kSlot + 0x96), 31u);
        EXPECT_EQ(get8(kSlot + 0x97), 12u);
        EXPECT_EQ(get8(kSlot + 0x98), 0x77u);
        EXPECT_EQ(get8(kSlot + 0x91), 0x42u);
        EXPECT_EQ(only(kScriptStart).at(0).r5, 0x0603EABCu);
        EXPECT_EQ(count(kDraw), 0u);
    }
}

TEST_F(Gunner, set_up_failures_free_the_slot) {
    put8(kSlot, 1);
    // Without a reserved run there is nothing to give back, so the handler frees the slot after
    // that one call. When the link fails later, the run is already held and has to be released
    // last.
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_calls.size(), 1u);
    SetUp();
    put8(kSlot, 1);
    g_answers[kLink] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_calls.back().at, kRelease);
}

TEST_F(Gunner, a_phase_above_2_does_nothing) {
    put8(kSlot + 2, 3);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Gunner, destruction_by_kind_and_pattern) {
    // The pattern at the moment of the hit decides how the wreck moves. Patterns 4 to 32 tumble,
    // and the tumble starts from the pattern less one in the high byte: 32 gives 0x1F00. Patterns
    // 33 and 41 set 0x2000, the kind that does not roll. Pattern 42 sets no kind and leaves a
    // timer of only 1.
    struct Case {
        u16 pattern;
        u32 anim, flag_bits, timer;
    } cases[] = {{3, 0, 0, 40}, {4, 0x0300, 0x1000, 40}, {32, 0x1F00, 0x1000, 40}, {33, 0, 0x2000, 40},
                 {41, 0, 0x2000, 40}, {42, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 0x70, 0x0001);
        put16(kSlot + 20, c.pattern);
        put16(kSlot + 102, 0x0140);
        put8(kSlot + 0x90, 0x21);
        g_answers[kHit] = 0xFFFFFFFF;
        g_randoms = {0xFF, 8};
        frame();
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get32(kDestroyed), 1u);
        EXPECT_EQ(only(kScore).at(0).r5, 2000u);
        // Clearing both hit bytes takes the wreck out of further collisions; 0x90 is seeded with
        // 0x21 to make that visible.
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        EXPECT_EQ(get8(kSlot + 0x91), 0u);
        // The wreck step reads its kind, direction and fixed-pattern choice from this word. For
        // pattern 4 the starting 0x0001 becomes 0x1013.
        EXPECT_EQ(get16(kSlot + 0x70), 0x13u | c.flag_bits);
        EXPECT_EQ(get16(kSlot + 0x72), c.timer);
        EXPECT_EQ(get16(kSlot + 0x7E), c.anim);
        EXPECT_EQ(only(kSteps).at(0).r5, 48u);
        EXPECT_EQ(count(kDraw), 0u);
    }
}

TEST_F(Gunner, kind_4_explodes_without_score_and_game_flag_destroys_at_once) {
    put8(kSlot + 2, 1);
    put16(kSlot + 0x70, 0x0004);
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    // Kind 4 was not counted when it appeared, so its end must not raise the destroyed tally
    // either.
    EXPECT_EQ(count(kScore), 0u);
    EXPECT_EQ(get32(kDestroyed), 0u);
    EXPECT_EQ(given(g_calls.back(), 2), (Call{kActivate, 0x0602926C, kSlot, 0, 0}));
    EXPECT_EQ(only(kRelease).size(), 1u);
    SetUp();
    put8(kSlot + 2, 1);
    // The game flag destroys the gunner without any hit, and this still counts in the tally.
    put16(kGameFlags, 0x200);
    frame();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get32(kDestroyed), 1u);
}

TEST_F(Gunner, active_frame_moves_draws_and_ends_in_the_depth_colour) {
    put8(kSlot + 2, 1);
    put16(kSlot + 0x74, 0x1000); // no fire
    put32(kSlot + 80, 0x300);
    put32(kEntry + 52, 0x100);
    frame();
    EXPECT_EQ(get32(kSlot + 80), 0x300u);
    // The speed kept at offset 80 stays untouched, and the working speed is that value less the
    // entry's own: 0x300 less 0x100 is 0x200.
    EXPECT_EQ(get32(kSlot + 68), 0x200u);
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    // The order matters as a whole: the hit comes first, the pose is chosen before the move, and
    // drawing follows the new position.
    EXPECT_EQ(order, (std::vector<u32>{kHit, kScript, kPose, kPlace, kMove, kDraw, kDepthColour}));
    // Departing rules leave once out of view; the drift variant walks instead.
    put16(kSlot + 0x74, 0x1E00);
    g_answers[kView] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_calls.back().at, kRelease);
    SetUp();
    put8(kSlot + 2, 1);
    put16(kSlot + 0x70, 0x8000);
    // The large x speed is there to be replaced: this variant ignores the script and sets its own
    // speeds on both axes.
    put32(kSlot + 64, 0x50000);
    g_randoms = {1};
    frame();
    EXPECT_EQ(count(kScript), 0u);
    EXPECT_EQ(get32(kSlot + 80), u32(-6));
    EXPECT_EQ(get32(kSlot + 64), 0x1999u);
}

TEST_F(Gunner, fire_step_bursts_with_gaps_and_pauses) {
    put8(kSlot + 2, 1);
    put16(kSlot + 0x74, 0x0300);
    put16(kSlot + 0x5A, 0x0002);  // two shots a burst
    put16(kSlot + 0x5C, 0x0001);  // one frame between them
    put8(kSlot + 0x96, 1);
    put8(kSlot + 0x97, 5);
    g_answers[kMayFire] = 1;
    std::vector<int> shots;
    for (int f = 0; f < 6; f++) {
        // Every frame is given the same draw, so whichever frame ends the burst takes 3 for its
        // pause.
        g_randoms = {0x3};
        frame();
        shots.push_back(int(count(kShot)));
        if (count(kShot)) {
            EXPECT_EQ(only(kShot)[0], (Call{kShot, kSlot, 0x100, 1, 3}));
        }
    }
    // The first frame uses up the initial wait of 1. Then come a shot, a gap of one frame and the
    // second shot, which ends the burst and loads a pause of 8. Two frames later 6 are left.
    EXPECT_EQ(shots, (std::vector<int>{0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(g_fifths[kShot], (std::vector<u32>{0x1000, 0x1000}));
    // The burst size in the low byte is kept, and the word is back at its starting value, ready
    // for the next burst.
    EXPECT_EQ(get16(kSlot + 0x5A), 0x0002u);
    EXPECT_EQ(get8(kSlot + 0x96), 6u) << "(3 & 15) + 5, less the frames since";
    // Rules below 3 aim low; a hop or a low screen position holds the gap.
    SetUp();
    put8(kSlot + 2, 1);
    put16(kSlot + 0x74, 0x0200);
    put16(kSlot + 0x5A, 0x0005);
    g_answers[kMayFire] = 1;
    frame();
    // The last argument is -12 here, against 3 for rule 0x300 above.
    EXPECT_EQ(only(kShot).at(0).r7, 0xFFFFFFF4u);
    for (auto hold : {0, 1}) {
        SetUp();
        put8(kSlot + 2, 1);
        // The gap word has to come out unchanged, which shows that the countdown stands still
        // while the gunner may not fire.
        put16(kSlot + 0x5C, 0x0101);
        if (hold == 0) put32(kSlot + 84, 0x10000);
        if (hold == 1) put16(kSlot + 30, 30);
        g_answers[kMayFire] = 1;
        frame();
        EXPECT_EQ(get16(kSlot + 0x5C), 0x0101u);
    }
}

TEST_F(Gunner, wreck_phase_counts_spawns_children_and_hands_over) {
    put8(kSlot + 2, 2);
    // The timer of 3 gives two frames with a wreck step, and the third frame hands the slot over
    // instead.
    put16(kSlot + 0x72, 3);
    put16(kSlot + 0x7C, 6);
    put16(kSlot + 0x5E, 0x4000);
    put16(kSlot + 0x58, 0x0123);
    put32(kSlot + 60, 0x00050000);
    // The index 0xC0 is the high byte of the child's heading 0xC000. The second table starts 64
    // words after the first, a quarter of a 256-step circle. The entries -1 and 2 are scaled by
    // 3072 and applied with opposite signs, hence 3072 and 6144 less than the child's seeded
    // position.
    put16(0x0604C550 + 2 * 0xC0, 0xFFFF);
    put16(0x0604C5D0 + 2 * 0xC0, 2);
    put32(kChild + 52, 0x100000);
    put32(kChild + 56, 0x100000);
    g_answers[kGroup] = kChild;
    frame();
    EXPECT_EQ(count(kWreck), 1u);
    EXPECT_EQ(count(kGroup), 0u);
    EXPECT_EQ(g_calls.back().at, kDraw);
    frame();
    EXPECT_EQ(only(kGroup).at(0), (Call{kGroup, kSlot + 16, 0x06068A94, 320, 64}));
    EXPECT_EQ(get16(kChild + 94), 0xC000u);
    EXPECT_EQ(get32(kChild + 52), 0x100000u - 3072);
    EXPECT_EQ(get32(kChild + 56), 0x100000u - 6144);
    EXPECT_EQ(get32(kChild + 60), 0x00050000u);
    EXPECT_EQ(get16(kChild + 88), 0x0123u);
    EXPECT_EQ(get16(kChild + 112), 1u);
    EXPECT_EQ(g_calls.back().at, kDraw);
    g_randoms = {5};
    // The draw of 5 selects the sixth long of the table, at 5 times 4 bytes, and the routine
    // stored there takes over the slot.
    put32(0x06075580 + 20, 0x06031234);
    frame();
    EXPECT_EQ(given(only(kReinit).at(0), 3), (Call{kReinit, kSlot, 0x060EB354, 0, 0}));
    EXPECT_EQ(given(g_calls.back(), 2), (Call{kActivate, 0x06031234, kSlot, 0, 0}));
    EXPECT_EQ(count(kWreck), 0u);
    // Leaving the view removes the wreck.
    SetUp();
    put8(kSlot, 0xCC);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x72, 9);
    g_answers[kView] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_calls.back().at, kRelease);
}

TEST_F(Gunner, second_entry_runs_the_child_group_in_the_handlers_frame) {
    // The frame the handler leaves at 0x060E520C: eight saved longs and a local.
    for (u32 i = 0; i < 7; i++)
        put32(kStack - 4 - 4 * i, 0x0B000000 + (14 - i));
    put32(kStack - 32, 0x06006000);
    ctx.r[15] = kStack - 36;
    ctx.r[4] = ctx.r[14] = kSlot;
    ctx.r[6] = 320;
    // The handler keeps constants in registers across this point, and the second entry relies on
    // them: r9 holds the release routine, r10 the value 1 and r12 the value 0.
    ctx.r[9] = 0x06015792;
    ctx.r[10] = 1;
    ctx.r[12] = 0;
    put8(kSlot, 0xCC);
    g_answers[kGroup] = kChild;
    g_answers[kView] = 0xFFFFFFFF;
    g_calls.clear();
    // This return address must not be used. The routine has to return to the one saved on the
    // stack, 0x06006000, after giving back all 36 bytes.
    ctx.pr = 0x12345678;
    p_arcade_3::f_060E6158(ctx);
    EXPECT_EQ(ctx.pc, 0x06006000u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.r[8], 0x0B000008u) << "r8 popped";
    EXPECT_EQ(ctx.r[14], 0x0B00000Eu);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kChild + 112), 1u);
    // The local lies below the restored stack pointer by now, and its contents can still be read
    // because nothing has been pushed since.
    EXPECT_EQ(get32(kStack - 36), kChild) << "the child kept in the local";
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    EXPECT_EQ(order, (std::vector<u32>{kGroup, kView, kRelease}));
}

} // namespace
