// The stage boss: its start frame, the dispatch through the image's table,
// the approach thresholds, the decision and order phases, the attack
// sequences, the age block's destruction and levels, and the end of the death.
#include <deque>

#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

// The boss uses a single 96-byte record, linked from the slot at +188, for its second drawing.
constexpr u32 kSlot = slot_at(200), kRecord = 0x060B799C + 96 * 3;
constexpr u32 kReserve = 0x0601562A, kHitPoints = 0x06027B5C, kClearPush = 0x06027A44, kPlace = 0x060138E8;
constexpr u32 kLaunch = 0x06014B54, kLinked = 0x0602F07E, kBrake = 0x060150BA, kStep = 0x0602E8B2;
constexpr u32 kSound = 0x06011B44, kHalfDistance = 0x06014C24, kEase = 0x06014C80, kWeighted = 0x06027BEC;
constexpr u32 kMove = 0x060143C8, kPushDecay = 0x060151AC, kFlat = 0x0600ECAA, kSecond = 0x0600EF70;
constexpr u32 kPartPool = 0x0600DB80, kFlameColour = 0x060245D0, kFlameDraw = 0x0600EDEA;
constexpr u32 kReact = 0x06024A90, kFlags = 0x06027864, kScore = 0x06026F26, kAimByte = 0x0602E5F8;
constexpr u32 kAbs = 0x0605376C, kRandom = 0x06058176, kNearestShip = 0x06027C96, kClampX = 0x06027B34;
constexpr u32 kRemainder = 0x060532BC, kLimit = 0x06027B02, kBrakes = 0x06014E84, kCountdown = 0x0602824C;
constexpr u32 kPattern = 0x0602EDEC, kDebris = 0x0602EABA, kOneObject = 0x06005CD8, kFragment = 0x0602826E;
constexpr u32 kStation = 0x060E1C74, kTurn = 0x060E242A, kEffect = 0x0602EF04, kDirection = 0x06031E14;
constexpr u32 kVelocity = 0x060144C6, kResult = 0x0603764A;
constexpr u32 kCommand = 0x060E90BC, kLevel = 0x060E90BE, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kCameraMode = 0x0608DB70, kGameFlags = 0x060BD9A0;
// One offset for each phase from 0 to 18. They do not rise throughout, since 1984 for phase 15
// follows 2658 for phase 14, so the position in the list decides the phase and must not be sorted.
constexpr u16 kOffsets[19] = {52,   318,  464,  580,  640,  790,  936,  942,  1322, 1424,
                              1806, 1858, 1980, 2604, 2658, 1984, 2110, 2298, 2372};

std::deque<u32> g_randoms;
// Hands out the queued values in order and then 0, so a test lists just the draws it cares about
// and further calls still get a fixed answer.
void random(SH2Context& ctx) {
    g_calls.push_back({kRandom, 0, 0, 0, 0, 0});
    ctx.r[0] = g_randoms.empty() ? 0 : g_randoms.front();
    if (!g_randoms.empty()) g_randoms.pop_front();
    rts(ctx);
}
void remainder(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, 0});
    // Division by zero is undefined in C++, and the final countdown does pass a zero divisor (30
    // >> 5), so that case answers 0. The operands are unsigned here.
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}
void step(SH2Context& ctx) {
    g_calls.push_back({kStep, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    // Jumps straight to the target whatever the limit, so a test can read the chosen target from
    // r5 without waiting for the turn to finish.
    ctx.r[0] = ctx.r[5];
    rts(ctx);
}
void absolute(SH2Context& ctx) {
    g_calls.push_back({kAbs, ctx.r[4], 0, 0, 0, 0});
    // Negating as unsigned avoids signed overflow: 0x80000000 comes back unchanged.
    ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
    rts(ctx);
}

class StageBoss : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kHitPoints, kClearPush, kPlace, kLaunch, kLinked, kBrake, kSound, kHalfDistance, kEase,
               kWeighted, kMove, kPushDecay, kFlat, kSecond, kPartPool, kFlameColour, kFlameDraw, kReact, kFlags,
               kScore, kAimByte, kNearestShip, kClampX, kLimit, kBrakes, kCountdown, kPattern, kDebris,
               kOneObject, kFragment, kStation, kTurn, kEffect, kDirection, kVelocity, kResult>();
        stand_in(kRandom, random);
        stand_in(kRemainder, remainder);
        stand_in(kStep, step);
        stand_in(kAbs, absolute);
        g_randoms.clear();
        // The handler finds its phase code through this table in memory, so it must be written
        // again after the base set-up and before a frame is run.
        for (u32 p = 0; p < 19; p++)
            put16(0x060E24C8 + 2 * p, kOffsets[p]);
        g_answers[kReserve] = kRecord;
        // The countdowns count as still running by default; the sequence test answers 0 to let one
        // run out.
        g_answers[kCountdown] = 0xFFFFFFFF;
        // Linked by hand because tests that enter through in_phase() skip the start, which would
        // reserve the record.
        put32(kSlot + 188, kRecord);
        put16(kSlot + 0x92, 100);
    }
    void in_phase(u32 p) {
        put8(kSlot + 0, 0x7F);
        put8(kSlot + 2, p);
    }
    void frame() { handler(p_arcade_4::f_060E2480, kSlot); }
    bool called(u32 at) const { return first(at) != nullptr; }
};

TEST_F(StageBoss, start_takes_its_record_counts_itself_and_launches_toward_the_glide_target) {
    put32(kAppeared, 3);
    put16(kCommand, 9);
    frame();
    // After the start's own calls the same frame goes on through the common tail, from the move to
    // the two drawings.
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kHitPoints, kClearPush, kPlace, kPlace, kLaunch, kLinked, kMove,
                                         kPushDecay, kFlat, kSecond, kPartPool}));
    // The first placing writes the slot's position, while the second fills a point in the
    // handler's frame that the launch then takes as its goal.
    EXPECT_EQ(g_calls[3].r5, kSlot + 52);
    EXPECT_EQ(g_calls[3].r6, 0x060E5EBCu);
    EXPECT_EQ(g_calls[4].r4, 1u);
    EXPECT_EQ(g_calls[4].r6, 0x060E5EC8u);
    const Call& launch = g_calls[5];
    EXPECT_EQ(launch.r5, g_calls[4].r5) << "the glide target kept in the frame";
    EXPECT_EQ(launch.r6, 0x00080000u);
    EXPECT_EQ(launch.r7, kSlot + 64);
    EXPECT_EQ(launch.top, kSlot + 76);
    EXPECT_EQ(g_calls[6].r5, 0x060E5180u);
    EXPECT_EQ(g_calls[6].r7, 208u);
    EXPECT_EQ(g_calls[6].top, 48u);
    EXPECT_EQ(get8(kSlot + 0), 0x7Fu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 94), 0xE000u);
    // Bit 0 of +112 starts out set; the approach clears it once the distance falls below 30.
    EXPECT_EQ(get16(kSlot + 112) & 1, 1u);
    EXPECT_EQ(get16(kSlot + 158), 0x5000u);
    EXPECT_EQ(get16(kCommand), 0u);
    EXPECT_EQ(get32(kAppeared), 4u);
    EXPECT_EQ(get16(kRecord + 16), 0xFFF0u);
    EXPECT_EQ(get16(kRecord + 8), (0x2100u & 0xF800) | 0) << "the tail recolours the second drawing";

    // Without a record the start stops after the reservation and frees the slot.
    SetUp();
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve}));
    EXPECT_EQ(get8(kSlot + 0), 0u);
}

TEST_F(StageBoss, approach_thresholds_on_the_taken_distance) {
    struct Case {
        u32 d, target, phase_after, command, camera;
        bool flame;
    } cases[] = {{30, 0x1800, 2, 7, 0, true}, {29, 0, 2, 2, 2, false}, {2, 0, 4, 2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        SetUp();
        in_phase(2);
        put16(kSlot + 112, 1);
        put16(kCommand, 7);
        // The upper half is filled with ones to show that just the low word counts; taken as a
        // full long the value would be negative and below each threshold.
        g_answers[kEase] = 0xFFFF0000 | c.d;
        g_answers[kWeighted] = 45;
        frame();
        EXPECT_EQ(first(kStep)->r5, c.target);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(get16(kCommand), c.command);
        EXPECT_EQ(get32(kCameraMode), c.camera);
        EXPECT_EQ(get16(kSlot + 112) & 1, c.flame ? 1u : 0u);
        EXPECT_FALSE(called(kReact)) << "no age block in the approach";
        if (c.phase_after == 4) { EXPECT_EQ(get16(kSlot + 130), 45u); }
    }
}

TEST_F(StageBoss, age_block_destroys_below_5400_and_sets_the_level) {
    struct Case {
        u32 age, hit, phase_after, level;
        bool scored;
    } cases[] = {{1199, 0, 12, 0, false},          {1200, 0, 12, 1, false}, {3000, 0, 12, 2, false},
                 {5399, 0xFFFFFFFF, 15, 2, true}, {5400, 0xFFFFFFFF, 12, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        SetUp();
        in_phase(12);
        put16(kSlot + 126, c.age);
        put32(kDestroyed, 0);
        g_answers[kReact] = c.hit;
        frame();
        EXPECT_EQ(get16(kSlot + 126), c.age + 1);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(get16(kLevel), c.level);
        EXPECT_EQ(called(kScore), c.scored);
        // Score, destroyed count and phase 15 go together; the ignored hit at 5400 must leave the
        // count at 0.
        EXPECT_EQ(get32(kDestroyed), c.scored ? 1u : 0u);
        EXPECT_EQ(first(kReact)->r5, 0x060E5DDCu);
    }
}

TEST_F(StageBoss, decision_escapes_after_its_time_or_picks_a_destination_and_a_choice) {
    in_phase(7);
    // The escape needs an age above 5400; the second half shows that 5400 itself still makes a
    // normal decision.
    put16(kSlot + 126, 5401);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 13u);
    EXPECT_EQ(first(kHalfDistance)->r5, 0x060E5EE0u);
    EXPECT_EQ(first(kSound)->r4, 0x8044u);

    SetUp();
    in_phase(7);
    put16(kSlot + 126, 5400);
    put16(kLevel, 1);
    // Rows are 12 bytes per level with three pairs of words each, so this is level 1, entry 2: the
    // first word goes to +114 and the second becomes the command.
    put16(0x060E5E44 + 12 + 4 * 2, 7); // a sub-state the block leaves alone
    put16(0x060E5E44 + 12 + 4 * 2 + 2, 4);
    g_answers[kAimByte] = 0x10;
    g_answers[kNearestShip] = slot_at(14);
    g_answers[kClampX] = 0x00200000;
    // The draws are used in order: the first is added to x, the second is taken from y and the
    // third picks the entry.
    g_randoms = {0x00050000, 0x00010000, 0x11};
    frame();
    EXPECT_EQ(get8(kSlot + 2), 8u);
    // In whole units x is 32 + 5 - 16 = 21, and y below is -64 - 1 = -65.
    EXPECT_EQ(get32(kSlot + 76), 0x00200000u + 0x00050000 + 0xFFF00000);
    EXPECT_EQ(get32(kSlot + 80), 0xFFC00000u - 0x00010000);
    EXPECT_EQ(get32(kSlot + 84), 0xFFF60000u);
    EXPECT_EQ(get16(kSlot + 114), 7u) << "0x11 modulo 3 picks entry 2";
    EXPECT_EQ(get16(kCommand), 4u);
}

TEST_F(StageBoss, orders_by_level_lead_to_the_recoil_or_the_station) {
    struct Case {
        // Level 0 uses code_k for both order words, and 3, 2 and 1 lead to phases 10, 11 and 9.
        // Level 2 puts code_m in the second word and ends in phase 11 although its code_k is 3, so
        // the first code alone does not decide.
        u32 level, random, code_k, code_m, phase_after;
        bool station;
    } cases[] = {{0, 0x00, 3, 2, 10, false}, {0, 0x00, 2, 3, 11, true}, {0, 0x00, 1, 2, 9, false},
                 {2, 0x04, 3, 4, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.code_k);
        SetUp();
        in_phase(9);
        put16(kLevel, c.level);
        // Each level has a row of 32 bytes. The word at +2 supplies the high byte of the order
        // words, so 0x05 with code 3 gives 0x0503.
        const u32 row = 0x060E5DE4 + 32 * c.level;
        put16(row + 0, c.code_k);
        put16(row + 2, 0x05);
        put16(row + 4, 3);
        put16(row + 6, 1);
        put16(row + 8, c.code_m);
        g_randoms = {c.random};
        g_answers[kAimByte] = 0x80 - 8; // s = 0x7800 - 0x8000 = -0x800
        frame();
        EXPECT_EQ(get16(kSlot + 122), 0x0500u + c.code_k);
        EXPECT_EQ(get16(kSlot + 124), 0x0500u + (c.level == 2 ? c.code_m : c.code_k));
        EXPECT_EQ(get16(kSlot + 128), 0xF800u);
        EXPECT_EQ(get16(kCommand), 3u);
        EXPECT_EQ(get8(kSlot + 2), c.phase_after);
        EXPECT_EQ(called(kStation), c.station);
    }
}

TEST_F(StageBoss, sequence_steps_restart_at_a_negative_byte_and_fire_patterns) {
    constexpr u32 kSeq = 0x060E9800;
    in_phase(12);
    put16(kSlot + 114, 4);
    put32(kSlot + 160, kSeq);
    put8(kSeq + 0, 10);
    // Position 1 holds this negative byte, so the sequence goes back to position 0, reads the 10
    // and leaves the position at 1 again.
    put8(kSeq + 1, 0x80);
    put16(kSlot + 130, 1);
    put16(kSlot + 140, 2);
    put16(kSlot + 94, 0x8100);
    // Sequence bytes count from 1, so byte 10 selects entry 9 of the pattern pointers.
    put32(0x060E7A4C + 4 * 9, 0x060E9900);
    g_answers[kCountdown] = 0;
    frame();
    EXPECT_EQ(get16(kSlot + 130), 1u) << "restarted and stepped past the first byte";
    const Call* p = first(kPattern);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->r5, 0x060E9900u);
    // The heading 0x8100 is passed sign-extended as a 32-bit value.
    EXPECT_EQ(p->r6, 0xFFFF8100u);
    EXPECT_EQ(p->r7, 256u);
    EXPECT_EQ(p->top, 64u);
    // One of the two remaining repeats is used up, and with one left the sub-state at +114 stays
    // at 4.
    EXPECT_EQ(get16(kSlot + 140), 1u);
    EXPECT_EQ(get16(kSlot + 114), 4u);
}

TEST_F(StageBoss, final_countdown_ends_in_the_release) {
    in_phase(18);
    // The countdown reaches 0 in this frame, which triggers the release.
    put16(kSlot + 130, 1);
    put16(kGameFlags, 0x0001);
    frame();
    size_t debris = 0;
    for (u32 at : order())
        debris += at == kDebris;
    EXPECT_EQ(debris, 8u);
    EXPECT_EQ(get8(kSlot + 0), 0u);
    EXPECT_EQ(first(kOneObject)->r4, 0x06012CCCu);
    // The release sets bit 0x20 and keeps the bit that was already there.
    EXPECT_EQ(get16(kGameFlags), 0x0021u);
    EXPECT_FALSE(called(kMove)) << "the release frame draws nothing";

    SetUp();
    in_phase(18);
    put16(kSlot + 130, 30);
    put16(kSlot + 114, 10);
    // Answering 0 means no slot is free, so the object cannot be created and the countdown must
    // wait instead of running past 30.
    g_answers[kOneObject] = 0;
    g_randoms = {1, 7};
    frame();
    EXPECT_EQ(get16(kSlot + 130), 30u) << "held at 30 while no slot is free";
    EXPECT_EQ(g_calls[2].at, kRemainder);
    EXPECT_EQ(g_calls[2].r5, 0u) << "30 >> 5";
    EXPECT_TRUE(called(kEffect));
    EXPECT_TRUE(called(kMove));
}

TEST_F(StageBoss, phases_of_19_and_more_only_age_and_draw) {
    // The offset table ends at phase 18, so a higher phase must not be looked up in it; the frame
    // goes straight to the age block and the drawing.
    in_phase(40);
    put16(kSlot + 126, 7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kReact, kMove, kPushDecay, kFlat, kSecond}));
    EXPECT_EQ(get16(kSlot + 126), 8u);
}

TEST_F(StageBoss, death_set_up_spins_by_its_side_and_drifts_toward_the_origin) {
    struct Case {
        // A negative x gives side 1 and a positive spin; x of 0 falls on the other side. The draw
        // 0x35 keeps its low five bits, 0x15, and gains 4, so the spins are 25 and -25.
        u32 x, side, spin;
    } cases[] = {{0xFFFF0000, 1, 0x15 + 4}, {0, 2, 0u - 0x15 - 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        in_phase(15);
        put32(kSlot + 52, c.x);
        put32(kSlot + 56, 0x00030000);
        put32(0x0608DB90, 1);
        // The three draws go in turn to the spin, the z speed and the timer at +130, which becomes
        // 7 + 60 = 67.
        g_randoms = {0x35, 0x00012345, 0x07};
        frame();
        const std::vector<u32> calls = order();
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ((std::vector<u32>(calls.begin(), calls.begin() + 4)),
                  (std::vector<u32>{kRandom, kRandom, kRandom, kDirection}));
        // The direction is asked for with the position negated, which points from the boss to the
        // origin: y of 3.0 is passed as -3.0.
        EXPECT_EQ(g_calls[3].r4, 0u - c.x);
        EXPECT_EQ(g_calls[3].r5, 0xFFFD0000u);
        EXPECT_EQ(get16(kSlot + 120), c.side);
        EXPECT_EQ(get16(kSlot + 128), c.spin & 0xFFFF);
        EXPECT_EQ(get32(kSlot + 72), 0u - (0x00012345u + 0x8000)) << "odd stage frame: z speed negated";
        EXPECT_EQ(get16(kSlot + 130), 0x07u + 60);
        EXPECT_EQ(get16(kCommand), 5u);
        EXPECT_EQ(get8(kSlot + 2), 16u);
        EXPECT_EQ(first(kResult)->r4, 0u) << "the stage result of a destroyed boss";
    }
}

} // namespace
