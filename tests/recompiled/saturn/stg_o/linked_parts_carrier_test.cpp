// The large enemy carrying linked parts: its set-up and failures, the flight
// modes' steps and sway, the removal once departing, its destruction, the
// wreck's debris and final shot, and the final burst and hand-over.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// The first three addresses each hold a pointer to a list, which SetUp fills in; the fourth is a
// descriptor that the wreck code itself writes.
constexpr u32 kListA = 0x060ED928, kListB = 0x060ED968, kFinalList = 0x060ED978, kDebrisDesc = 0x060EFFD8;
constexpr u32 kReserve = 0x06017716, kParts = 0x0603242C, kRelease = 0x0601788A, kProject = 0x0600C1F4;
constexpr u32 kAnimate = 0x0601617C, kScript = 0x06034380, kHit = 0x06027D42, kBurst = 0x060464A8;
constexpr u32 kScore = 0x0602A246, kScriptFrame = 0x060344D4, kLeaveTest = 0x0604ED24, kDebris = 0x0602B58E;
constexpr u32 kShots = 0x06032014, kAnimStep = 0x0601612A, kDepthDraw = 0x0600E454, kDraw = 0x0600E6E6;
// Room for at least two records, 96 bytes apart; the set-up test checks fields in both.
constexpr u32 kRecords = 0x060BF44C + 96 * 70;
constexpr u32 kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kParameter = 112, kHold = 114, kMode = 116, kWreckFrames = 122, kCount = 124;
using Parts = Answer<kParts>;
using Release = Answer<kRelease>;
using Project = Answer<kProject>;
using Animate = Answer<kAnimate>;
using Script = Answer<kScript>;
using Hit = Answer<kHit>;
using Burst = Answer<kBurst>;
using Score = Answer<kScore>;
using ScriptFrame = Answer<kScriptFrame>;
using LeaveTest = Answer<kLeaveTest>;
using Debris = Answer<kDebris>;
using Shots = Answer<kShots>;
using AnimStep = Answer<kAnimStep>;
using DepthDraw = Answer<kDepthDraw>;
using Draw = Answer<kDraw>;

u32& reserved() {
    static u32 r;
    return r;
}
// Success stores the address at offset 188 of the object as well as returning it; a zero answer
// writes nothing.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    if (reserved() != 0) put32(c.r[4] + 188, reserved());
    c.r[0] = reserved();
    rts(c);
}

class CarrierTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kReserve, reserve);
        stand_in(kParts, Parts::fn);
        stand_in(kRelease, Release::fn);
        stand_in(kProject, Project::fn);
        stand_in(kAnimate, Animate::fn);
        stand_in(kScript, Script::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kBurst, Burst::fn);
        stand_in(kScore, Score::fn);
        stand_in(kScriptFrame, ScriptFrame::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kDebris, Debris::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kAnimStep, AnimStep::fn);
        stand_in(kDepthDraw, DepthDraw::fn);
        stand_in(kDraw, Draw::fn);
        reserved() = kRecords;
        // Any slot address counts as a built part and zero as a failure. For the shots, zero
        // likewise means no slot was found.
        Parts::value() = slot_at(210);
        Hit::value() = 0;
        LeaveTest::value() = 0;
        Shots::value() = 0;
        put32(kListA, 0x06018000);
        put32(kListB, 0x06018100);
        put32(kFinalList, 0x06018200);
        put32(kAppeared, 7);
        put32(kDestroyed, 3);
    }
    void step() { run_handler(p_stg_o::f_060E7376); }
    // All velocities start at zero, so a change of position in the next frame comes from the
    // mode's own step.
    void flying(u16 mode) {
        put_bytes(kObj, {0xE9, 0, 1, 0});
        put32(kObj + 188, kRecords);
        put16(kObj + kMode, mode);
        put16(kObj + kParameter, 0);
        put_vec(kObj + kX, 0, fx(-80), fx(48));
        put_vec(kObj + kVelocityX, 0, 0, 0);
    }
    u32 phase() const { return get8(kObj + kPhase); }
};

TEST_F(CarrierTest, sets_up_its_records_and_both_part_lists) {
    put_bytes(kObj, {1, 0, 0, 0});
    put16(kObj + kParameter, 0x4812);
    step();
    EXPECT_EQ(get8(kObj), 0xE9u);
    EXPECT_EQ(phase(), 1u);
    // Only the low byte of the parameter becomes the mode: 0x4812 gives 0x12, and offset 126 gets
    // the same value.
    EXPECT_EQ(get16(kObj + kMode), 0x12u);
    EXPECT_EQ(get16(kObj + 126), 0x12u);
    EXPECT_EQ(get8(kObj + kSize), 0xFCu);
    EXPECT_EQ(get16(kObj + kHitShape), 20u);
    EXPECT_EQ(get16(kObj + 158), 0x4000u);
    EXPECT_EQ(get16(kRecords + 4), 4u);
    EXPECT_EQ(get16(kRecords + 96 + 8), 0x380u);
    EXPECT_EQ(get16(kRecords + 96 + 86), 0x380u);
    const std::vector<Call> parts = calls_to(kParts);
    ASSERT_EQ(parts.size(), 2u);
    // r5 points to the word holding the list's address, so reading through it gives the value from
    // SetUp and proves the order, A before B.
    EXPECT_EQ(get32(parts[0].r5), 0x06018000u);
    EXPECT_EQ(get32(parts[1].r5), 0x06018100u);
    EXPECT_EQ(parts[0].r6, 0xD0u);
    EXPECT_EQ(parts[0].r7, 48u);
    EXPECT_EQ(calls_to(kScript)[0].r5, 0x060426B8u);
    EXPECT_EQ(calls_to(kAnimate)[0].r5, 0x060ED524u);
    EXPECT_EQ(get32(kAppeared), 8u);
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

// Without records there is nothing to give back, so no release is expected. Once they are
// reserved, a failed list must release them exactly once. Neither carrier is counted as having
// appeared.
TEST_F(CarrierTest, a_failed_reservation_or_list_a_frees_its_slot) {
    struct Case {
        u32 records, part;
        size_t releases;
    } const cases[] = {{0, slot_at(210), 0}, {kRecords, 0, 1}};
    for (const Case& c : cases) {
        log().clear();
        reserved() = c.records;
        Parts::value() = c.part;
        put_bytes(kObj, {1, 0, 0, 0});
        step();
        EXPECT_EQ(get8(kObj), 0u);
        EXPECT_EQ(calls_to(kRelease).size(), c.releases);
    }
    EXPECT_EQ(get32(kAppeared), 7u);
}

// The mode's higher bits step from 0 through 0x100 to 0x1000 while its low bits stay, so mode 1
// becomes 0x101. A 32nd of 48 units is 0x18000; from 0x18000 the 32nd would be only 0xC00, so a
// whole unit is taken and 0x8000 is left. Coming into view changes just the mode in that frame,
// whereas mode 1 also takes its first depth step at once.
TEST_F(CarrierTest, the_flight_modes_step_depth_and_height) {
    struct Case {
        const char* name;
        u16 mode;
        i16 screen_y;
        u32 z, y;
        u16 mode_after;
        u32 z_after, y_after;
    } const cases[] = {
        {"waits to come into view", 0, -40, fx(48), fx(-80), 0, fx(48), fx(-80)},
        {"comes into view", 0, -39, fx(48), fx(-80), 0x100, fx(48), fx(-80)},
        {"descends in depth by a 32nd", 0x100, 0, fx(48), fx(-80), 0x100, fx(48) - 0x18000, fx(-81)},
        {"at least a whole unit", 0x100, 0, 0x18000, fx(-80), 0x100, 0x8000, fx(-81)},
        {"arrived: holds", 0x100, 0, 0, fx(-80), 0x1000, 0, fx(-81)},
        {"mode 1 closes in below -70", 1, 0, fx(48), fx(-71), 0x101, fx(48) - 0x18000, fx(-71)},
        {"departs away", 0x1001, 0, 0, fx(-80), 0x1001, 0xFFFF8000, fx(-80)},
        {"departs toward", 0x4000, 0, 0, fx(-80), 0x4001, 0, fx(-80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(c.mode);
        put16(kObj + kScreenY, u16(c.screen_y));
        put32(kObj + kZ, c.z);
        put32(kObj + kY, c.y);
        step();
        EXPECT_EQ(get16(kObj + kMode), c.mode_after);
        EXPECT_EQ(get32(kObj + kZ), c.z_after);
        EXPECT_EQ(get32(kObj + kY), c.y_after);
    }
}

// Outside the bounds the velocity changes by 0x28F a frame back towards the middle. On the left
// 0x7E00 + 0x28F would be 0x808F, so it is held at 0x8000. The last row still sways in the frame
// in which the hold runs out, and there the parameter gains bit 0x4000.
TEST_F(CarrierTest, the_hold_sways_within_its_bounds_then_departs) {
    struct Case {
        const char* name;
        u16 hold;
        u32 x, vx;
        u32 vx_after;
        u16 mode_after;
    } const cases[] = {
        {"right of the bounds: back", 5, fx(21), 0, 0u - 0x28F, 0x1000},
        {"velocity limited", 5, fx(-21), 0x7E00, 0x8000, 0x1000},
        {"hold runs out", 1, fx(21), 0, 0u - 0x28F, 0x1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(0x1000);
        put16(kObj + kHold, c.hold);
        put32(kObj + kX, c.x);
        put32(kObj + kVelocityX, c.vx);
        put32(kObj + kY, fx(-80));
        put32(kRandomSeed, 1); // an odd seed: the first draw is even, no nudge down

        step();
        EXPECT_EQ(get32(kObj + kVelocityX), c.vx_after);
        EXPECT_EQ(get16(kObj + kMode), c.mode_after);
        EXPECT_EQ(get16(kObj + kParameter) & 0x4000, c.mode_after == 0x1001 ? 0x4000u : 0u);
    }
}

// All ones from the view test means outside. The records are released along with the slot, and the
// frame ends without a draw.
TEST_F(CarrierTest, departing_it_is_removed_outside_the_view_undrawn) {
    flying(0x4001);
    put16(kObj + kParameter, 0x4000);
    LeaveTest::value() = 0xFFFFFFFF;
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

TEST_F(CarrierTest, destroyed_it_becomes_a_drifting_wreck) {
    flying(0);
    Hit::value() = 0xFFFFFFFF;
    const u32 seed = 0x5151;
    put32(kRandomSeed, seed);
    step();
    EXPECT_EQ(get8(kObj), 0xFFu);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kObj + kCount), 80u);
    // Starts the count of 80 frames and leaves 1 in the hold word, which then limits the tries at
    // the final shot.
    EXPECT_EQ(get16(kObj + kHold), 1u);
    // The drift is a whole unit plus 0 to 15 sixteenths, always towards negative depth, because
    // only bits 12 to 15 of the draw are used.
    EXPECT_EQ(get32(kObj + kVelocityZ), 0 - (next_random(seed) & 0xF000) - 0x10000);
    EXPECT_EQ(calls_to(kScore)[0].r5, 20000u);
    EXPECT_EQ(calls_to(kBurst)[0].r5, 3u);
    EXPECT_EQ(get32(kDestroyed), 4u);
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

// Follows the wreck from phase 2 into phase 3 and on to the hand-over. As in the retry test below,
// the try comes when the count runs out, so frame 80 fires and frame 81 sets the burst.
TEST_F(CarrierTest, the_wreck_fires_its_final_shot_then_bursts_and_hands_over) {
    put_bytes(kObj, {0xFF, 0, 2, 0});
    put32(kObj + 188, kRecords);
    put16(kObj + kCount, 80);
    put16(kObj + kHold, 1);
    put16(kObj + kWreckFrames, 5);
    const u32 shot = slot_at(350);
    put16(shot + kHold, 0);
    Shots::value() = shot;
    int frames = 0;
    // The limit of 200 ends the loop if the wreck never leaves its phase; the frame count then
    // fails.
    while (phase() == 2 && frames < 200) {
        frames++;
        step();
    }
    EXPECT_EQ(frames, 81);
    EXPECT_EQ(get32(kObj + 12), shot);
    EXPECT_EQ(calls_to(kShots).size(), 1u);
    EXPECT_EQ(get32(calls_to(kShots)[0].r5), 0x06018200u);
    // Three pieces appear whenever the wreck's frame counter reaches a multiple of 8. It starts at
    // 5 and ends at 86, passing ten multiples from 8 to 80, so 30 pieces are expected. The
    // division has to stay in whole numbers.
    EXPECT_EQ(calls_to(kDebris).size(), 3u * ((5 + 81) / 8));
    EXPECT_EQ(get32(kDebrisDesc + 24), 0x0602C5C0u);
    EXPECT_EQ(get32(kDebrisDesc + 12), 0x00460000u);
    EXPECT_EQ(calls_to(kDraw).size(), 1u); // only the frame that sets the burst
    log().clear();
    // Clearing the count starts the burst at once. Nine frames cover eight pieces and the
    // hand-over.
    put16(kObj + kCount, 0);
    for (int n = 0; n < 9; n++)
        step();
    EXPECT_EQ(calls_to(kDebris).size(), 8u);
    EXPECT_EQ(get32(kDebrisDesc + 24), 0x0602C28Cu);
    // The object ends up under the same handler that the last debris descriptor carries.
    EXPECT_EQ(get32(kObj + kHandler), 0x0602C28Cu);
    EXPECT_EQ(get8(kObj), 1u);
    EXPECT_TRUE(calls_to(kDepthDraw).empty());
}

// With no slot free, each frame tries again and lowers the hold word: 1, 0, then 0xFFFF. At that
// point the wreck is still in phase 2; the fourth frame gives up on the shot and moves on to the
// burst.
TEST_F(CarrierTest, a_final_shot_without_a_slot_is_tried_three_times) {
    put_bytes(kObj, {0xFF, 0, 2, 0});
    put32(kObj + 188, kRecords);
    put16(kObj + kCount, 1);
    put16(kObj + kHold, 1);
    for (int n = 0; n < 3; n++)
        step();
    EXPECT_EQ(calls_to(kShots).size(), 3u);
    EXPECT_EQ(get16(kObj + kHold), 0xFFFFu);
    EXPECT_EQ(phase(), 2u);
    step();
    EXPECT_EQ(phase(), 3u);
}

} // namespace
} // namespace stg_o_test
