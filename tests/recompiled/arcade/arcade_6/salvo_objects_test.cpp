// The objects of the large enemy's salvos and the background target: the
// launcher, the homing missile and the target painted into the background.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kAttach = 0x06013AA2, kScript = 0x060141CC, kStep = 0x0601417A, kBurst = 0x0602ECDE;
constexpr u32 kSound = 0x06011B44, kDraw = 0x0600E352, kPlainDraw = 0x0600ECAA, kNearest = 0x06027DC8;
constexpr u32 kTurn = 0x06028038, kVelocity = 0x06014498, kOffScreen = 0x06014634, kMove = 0x06014412;
constexpr u32 kHitTest = 0x06024D50, kToDouble = 0x06053BF4, kProduct = 0x06053CEC, kToInt = 0x06053B68;
constexpr u32 kDivide = 0x06053098, kHitPoints = 0x06027B5C, kLink = 0x060136A4, kParts = 0x0602F07E;
constexpr u32 kSigned = 0x060531F4, kFragment = 0x0602826E, kStamp = 0x06024280, kDeathList = 0x0602EBDC;
constexpr u32 kFollow = 0x0601378C, kProject = 0x0600BEF8, kHit = 0x06024826, kScore = 0x06026F26;

class Launcher : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(300);
    // Gives each of the 16 table entries its own pointer, 0x20 apart, so the pointer handed to the
    // burst tells which entry was read.
    void SetUp() override {
        StructureTest::SetUp();
        record<kAttach, kScript, kStep, kSound, kDraw, kPlainDraw>();
        record_with_stack_long<kBurst>();
        put8(kSlot, 1);
        put16(kSlot + 0x5E, 0x1200);
        for (u32 i = 0; i < 16; i++)
            put32(0x060F55D8 + 4 * i, 0x060F6000 + 0x20 * i);
    }
    void frame() { handler(p_arcade_6::f_060E5E2E, kSlot); }
};

// One frame must carry the slot from 1 through its start into the burst, because the step already
// answers 1. Rank 255 selects table entry 15 (255 >> 4), which holds 0x060F6000 + 15 * 0x20 =
// 0x060F61E0. The direction 0x1200 plus a half turn of 0x8000 is 0x9200, passed sign-extended as
// 0xFFFF9200.
TEST_F(Launcher, a_flagged_first_entry_bursts_in_the_start_frame_along_the_flipped_direction) {
    put32(kRank, 255);
    g_answers[kStep] = 1;
    frame();
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(get16(kSlot + 0x18), 400u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060F5BD8u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(*first(kBurst), (Call{kBurst, kSlot + 0x10, 0x060F61E0, 0xFFFF9200, 256}));
    EXPECT_EQ(g_stack_longs[kBurst][0], 0xFFFF8040u);
    EXPECT_EQ(first(kSound)->r4, 79u);
    EXPECT_EQ(g_calls.back().at, kDraw);
}

TEST_F(Launcher, after_the_burst_it_plays_on_unprojected_and_frees_itself_at_the_end) {
    put8(kSlot, 127);
    put8(kSlot + 2, 2);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kAttach, kStep, kPlainDraw}));
    EXPECT_EQ(get16(kSlot + 0x5E), 0x9200u);
    // This answer ends the script: the slot is freed, yet the draw still follows in the same
    // frame.
    g_answers[kStep] = 0xFFFFFF80;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(g_calls.back().at, kPlainDraw) << "still drawn on its freeing frame";
    g_calls.clear();
    // The slot was just freed, so it is made active again before the other way out is tried. When
    // the attach answers -1 the frame stops there, with neither step nor draw.
    put8(kSlot, 127);
    g_answers[kAttach] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kAttach}));
    EXPECT_EQ(get8(kSlot), 0u);
}

// The run-time doubles: the conversion keeps its integer, the product by
// 65536 shifts it, the truncation hands it back.
u32 g_double_value = 0;
void to_double(SH2Context& ctx) {
    g_calls.push_back({kToDouble, ctx.r[0], get32(ctx.r[15]), 0, 0});
    g_double_value = ctx.r[0];
    ctx.r[15] += 4;
    rts(ctx);
}
// Of the stacked longs, the one at +4 lands in the call's r4 field. It is the high half of a
// double, which is how the ring test recognises 65536.0 as 0x40F00000.
void product(SH2Context& ctx) {
    g_calls.push_back({kProduct, get32(ctx.r[15] + 4), get32(ctx.r[15] + 8), 0, 0});
    g_double_value <<= 16;
    ctx.r[15] += 20;
    rts(ctx);
}
void to_int(SH2Context& ctx) {
    g_calls.push_back({kToInt, 0, 0, 0, 0});
    ctx.r[0] = g_double_value;
    ctx.r[15] += 8;
    rts(ctx);
}
// The dividend is in r1 and the divisor in r0, both signed, and the quotient is truncated toward
// zero. A zero divisor gives 0 here, so the host does not trap.
void divide(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}

class HomingMissile : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(310);
    void SetUp() override {
        StructureTest::SetUp();
        record<kScript, kNearest, kTurn, kVelocity, kOffScreen, kStep, kMove, kHitTest, kDraw>();
        stand_in(kToDouble, to_double);
        stand_in(kProduct, product);
        stand_in(kToInt, to_int);
        stand_in(kDivide, divide);
        put8(kSlot, 1);
    }
    void frame() { handler(p_arcade_6::f_060E5F4E, kSlot); }
};

// The tables are filled so that each value names its place. Rank 255 reads word 15 of the first
// (215) and row 7 of the second, whose words run from 70 to 76; rank 31 reads word 1 (201) and row
// 0. A spawn value of 0xFFFF is kept and leads to phase 4, while 0 is replaced by 1 and leads to
// phase 1.
TEST_F(HomingMissile, its_start_frame_takes_its_flight_from_the_rank_tables) {
    struct Case {
        u32 rank, spawn, phase, side;
    } cases[] = {{255, 0xFFFF, 4, 0xFFFF}, {31, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        SetUp();
        put32(kRank, c.rank);
        put16(kSlot + 0x70, c.spawn);
        for (u32 i = 0; i < 16; i++)
            put16(0x060ECBD8 + 2 * i, 200 + i);
        // Rows are seven words, hence the stride of 14 bytes.
        for (u32 r = 0; r < 8; r++)
            for (u32 w = 0; w < 7; w++)
                put16(0x060ECBF8 + 14 * r + 2 * w, 10 * r + w);
        g_randoms = {3};
        frame();
        EXPECT_EQ(get8(kSlot), 127u);
        EXPECT_EQ(get8(kSlot + 0x91), 65u);
        EXPECT_EQ(get8(kSlot + 0x98), 10u);
        EXPECT_EQ(get16(kSlot + 0x72), 200u + (c.rank >> 4));
        const u32 r = c.rank >> 5;
        EXPECT_EQ(get16(kSlot + 0x58), 10 * r);
        EXPECT_EQ(get16(kSlot + 0x82), 10 * r + 5);
        EXPECT_EQ(get16(kSlot + 0x8C), 10 * r + 6);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSlot + 0x70), c.side);
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
}

// Between the radii 100 and 300 the target angle is shifted by (200 - d) * 65536 / 200, subtracted
// for side 0 and added for side 1. For d = 150 that is 0x4000, giving 0xD000 or 0x5000; for d =
// 101 it is 32440 after truncation. At 300 the angle stays as it is and at 100 it turns by 0x8000,
// both without a division.
TEST_F(HomingMissile, ring_steering_bends_its_target_by_the_distance) {
    struct Case {
        u32 d, side, target;
        size_t divides;
    } cases[] = {
        {150, 0, 0xD000, 1}, {200, 0, 0x1000, 1}, {100, 0, 0x9000, 0}, {101, 0, 0x1000 - 32440 + 0x10000, 1},
        {250, 1, 0xD000, 1}, {300, 0, 0x1000, 0}, {150, 1, 0x5000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // The fixture is set up again for every case because the division count below is per case.
        SetUp();
        put8(kSlot, 127);
        put8(kSlot + 2, 1);
        put16(kSlot + 0x72, 300);
        put16(kSlot + 0x74, 100);
        put16(kSlot + 0x76, c.d);
        put16(kSlot + 0x78, 0x1000);
        put16(kSlot + 0x70, c.side);
        put16(kSlot + 0x58, 100);
        frame();
        EXPECT_EQ(get16(kSlot + 0x78), c.target & 0xFFFF);
        EXPECT_EQ(count(kDivide), c.divides);
        if (c.divides) {
            EXPECT_EQ(first(kProduct)->r4, 0x40F00000u) << "times 65536.0";
        }
        EXPECT_EQ(ctx.r[15], kStack);
        TearDown();
    }
}

// The size falls from 384 to 32 over eleven drawn frames, which is 32 a frame. The twelfth frame
// frees the slot without drawing, so the variable drawn counts frames and ends one above the
// number of draws. The limit of 20 only stops a missile that never ends.
TEST_F(HomingMissile, a_touch_shrinks_it_for_eleven_frames) {
    put8(kSlot, 127);
    put8(kSlot + 2, 3);
    put16(kSlot + 0x62, 384);
    g_answers[kHitTest] = 7;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    int drawn = 0;
    g_calls.clear();
    while (get8(kSlot) != 0 && drawn < 20) {
        frame();
        drawn++;
    }
    EXPECT_EQ(drawn, 12);
    EXPECT_EQ(count(kDraw), 11u);
    EXPECT_EQ(get16(kSlot + 0x62), 32u);
}

// Speed 90 plus 20 would pass the limit of 100, so phase 2 gives way to phase 3 after one last
// turn. In the next frame the off-screen answer comes first and frees the slot before anything
// else is called.
TEST_F(HomingMissile, homing_ends_past_the_top_speed_and_off_screen_ends_it) {
    put8(kSlot, 127);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x58, 90);
    put16(kSlot + 0x7E, 20);
    put16(kSlot + 0x80, 100);
    put16(kSlot + 0x8C, 1);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x8C), 0u);
    EXPECT_EQ(count(kTurn), 1u);
    g_calls.clear();
    g_answers[kOffScreen] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kOffScreen}));
    EXPECT_EQ(get8(kSlot), 0u);
}

class BackgroundTarget : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(236);
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kOffScreen, kSigned, kFragment, kStamp, kDeathList, kFollow, kProject, kHit,
               kScore>();
        record_with_stack_long<kParts>();
        put8(kSlot, 1);
        put32(kSlot + 0xA0, 0x060C1BB4);
    }
    void frame() { handler(p_arcade_6::f_060E5BA6, kSlot); }
};

// The hit answer of -1 arrives in the very first frame, so the appearance and the destruction must
// both be counted, and the slot goes from 1 straight to 255 with the 90-frame wreck timer set.
TEST_F(BackgroundTarget, it_can_be_destroyed_in_its_start_frame) {
    g_answers[kHit] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(g_stack_longs[kParts][0], 48u);
    EXPECT_EQ(get32(kAppeared), 1u);
    EXPECT_EQ(get32(kDestroyed), 1u);
    EXPECT_EQ(get8(kSlot), 255u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x7A), 90u);
    EXPECT_EQ(first(kScore)->r5, 25000u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
}

// The stamps are 12-byte records, so the pointer difference divided by 12 gives the record number.
// They come in pairs but not in rising order: 16 and 17 are painted last, after 18 to 25. The log
// is cleared each frame so that a stamp is credited to the frame that made it.
TEST_F(BackgroundTarget, its_wreck_is_painted_in_six_steps_before_the_slot_is_freed) {
    put8(kSlot, 255);
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 90);
    std::vector<std::pair<int, u32>> steps;
    int frame_no = 0;
    while (get8(kSlot) != 0 && frame_no < 100) {
        g_calls.clear();
        frame();
        frame_no++;
        for (const Call& c : calls_to(kStamp))
            steps.push_back({frame_no, (c.r4 - 0x060F7954) / 12});
        EXPECT_EQ(count(kHit), 0u);
    }
    EXPECT_EQ(frame_no, 91);
    const std::vector<std::pair<int, u32>> expected = {{78, 14}, {78, 15}, {81, 18}, {81, 19},
                                                       {83, 20}, {83, 21}, {85, 22}, {85, 23},
                                                       {87, 24}, {87, 25}, {89, 16}, {89, 17}};
    EXPECT_EQ(steps, expected);
}

// The long at 0x060F98A0 is the one scenario_test.cpp reaches as kFlags + 4, where state 17 also
// waits for -1. Until then an off-screen target keeps its slot and goes on following.
TEST_F(BackgroundTarget, off_screen_it_leaves_only_once_group_1_is_gone) {
    for (u32 signal : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(signal);
        SetUp();
        put8(kSlot, 127);
        put8(kSlot + 2, 1);
        put32(0x060F98A0, signal);
        g_answers[kOffScreen] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kSlot), signal ? 0u : 127u);
        EXPECT_EQ(count(kFollow), signal ? 0u : 1u);
        TearDown();
    }
}

} // namespace
