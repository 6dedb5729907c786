// The holder of a player's ship: its set-up for each side and for a side out
// of play, the hum once the plane stops, the arm's swing along its path, the
// release at the arm's cue, the hold of the ship on the arm, and its end one
// frame after its plane.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kHolder = slot_at(220);
// Record 5 of an array of 96-byte records.
constexpr u32 kArm = 0x060BC448 + 5 * 96;
constexpr u32 kShip1 = 0x0607DEF8 + 0xA80;
constexpr u32 kShip2 = 0x0607DEF8 + 0xB40;
// Bit 0x10 puts player 1 out of play and bit 0x20 player 2, as the set-up cases show; the other
// side's bit has no effect on a holder.
constexpr u32 kShipWord = 0x060C5526;
// The tests steer the holder through two fields of the plane: its first word, where zero means the
// plane is gone, and the long at offset 52, where zero means it has stopped.
constexpr u32 kPlane = 0x060C970C;
constexpr u32 kPath = 0x060EA938;
// Pairs of signed words, x then y, in whole units, indexed by the arm's pattern.
constexpr u32 kHoldOffsets = 0x060EA99C;

constexpr u32 kReserve = 0x06017716;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kHum = 0x0605068C;
constexpr u32 kStopHum = 0x060507A6;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kFreeRun = 0x0601788A;
using StartScript = Answer<kStartScript>;
using StepScript = Answer<kStepScript>;
using Direction = Answer<kDirection>;
using Hum = Answer<kHum>;
using StopHum = Answer<kStopHum>;
using Sound = Answer<kSound>;
using FreeRun = Answer<kFreeRun>;

// The flag sits behind a function because reserve() is installed as a plain function pointer and
// cannot capture the fixture's state.
u32& record_free() {
    static u32 free;
    return free;
}
// The record reservation: the arm when one is free, as the pool hands it out.
void reserve(SH2Context& c) {
    log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
    c.r[0] = 0;
    // On success the arm's address goes both into the holder at 0xBC and into r0; r0 = 0 tells the
    // handler that there was no free record.
    if (record_free() != 0) {
        put32(c.r[4] + 0xBC, kArm);
        put_bytes(c.r[4] + 0x9D, {1});
        c.r[0] = kArm;
    }
    rts(c);
}

class ShipHolderTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kReserve, reserve);
        stand_in(kStartScript, StartScript::fn);
        stand_in(kStepScript, StepScript::fn);
        stand_in(kDirection, Direction::fn);
        stand_in(kHum, Hum::fn);
        stand_in(kStopHum, StopHum::fn);
        stand_in(kSound, Sound::fn);
        stand_in(kFreeRun, FreeRun::fn);
        record_free() = 1;
        StepScript::value() = 0;
        Hum::value() = 0x1234;
        put16(kPlane, 0x8000);
        put16(kPlane + 2, 4);
        put32(kPlane + 52, fx(1));
        // Each side's table entries differ, so a lookup with the wrong side shows up as a wrong
        // value in the set-up test.
        for (u32 side = 0; side < 2; side++) {
            put32(0x060EDD40 + 4 * side, 0x060F1000 + side);
            put32(0x060EDD48 + 4 * side, 0x060F2000 + side);
            put32(0x060EDD50 + 4 * side, 0x060F3000 + side);
            put32(0x060EA930 + 4 * side, fx(side == 0 ? -30 : 30));
        }
        // Entry 3 starts at byte 12. It must match the pattern 3 that spawn() and held() write
        // into the arm; the ship then hangs at (-5, 7) from it.
        put16(kHoldOffsets + 4 * 3, u32(-5));
        put16(kHoldOffsets + 4 * 3 + 2, 7);
        put32(kRandomSeed, 0x1111);
    }
    void spawn(u16 side) {
        put_bytes(kHolder, {1, 0, 0, 0});
        put_vec(kHolder + kX, fx(40), fx(-8), fx(99));
        put16(kHolder + 112, side);
        put16(kHolder + kPattern, 2);
        put16(kArm + 4, 3);
    }
    void step() { run_handler(p_stg_o::f_060E0BD0, kHolder); }
    u32 phase() const { return get8(kHolder + kPhase); }
    // The holder set up and waiting for the plane to stop.
    void held(u16 side) {
        spawn(side);
        step();
        log().clear();
        put16(kArm + 4, 3);
    }
};

TEST_F(ShipHolderTest, set_up_takes_the_sides_ship_arm_and_look) {
    struct Case {
        const char* name;
        u16 side;
        u16 out_of_play; // ship word
        u32 ship, phase;
        u16 hold;
    } const cases[] = {
        {"player 1", 0, 0x20, kShip1, 1, 0xFFFF},
        {"player 2", 1, 0x10, kShip2, 1, 0xFFFF},
        {"player 1 not in play", 0, 0x10, kShip1, 7, 0x4444},
        {"player 2 not in play", 1, 0x20, kShip2, 7, 0x4444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kShipWord, c.out_of_play);
        // A marker value: a side in play overwrites it with 0xFFFF, and a side out of play must
        // leave it alone.
        put16(kHolder + 114, 0x4444);
        put32(kRandomSeed, 0x1111);
        spawn(c.side);
        const u32 drawn = queued();
        step();
        const u32 side = c.side;
        EXPECT_EQ(get8(kHolder), 0x3Fu);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get32(kHolder + kOffsetX), fx(40));
        EXPECT_EQ(get32(kHolder + kOffsetY), fx(-8));
        EXPECT_EQ(get32(kHolder + kOffsetZ), 0u);
        EXPECT_EQ(get32(kHolder + 0xA0), kPlane);
        EXPECT_EQ(get32(kHolder + 12), c.ship);
        EXPECT_EQ(get16(kHolder + 114), c.hold);
        // One random number is drawn, and its low four bits become the starting value of this
        // byte.
        EXPECT_EQ(get8(kHolder + 18), next_random(0x1111) & 15);
        EXPECT_EQ(get32(kRandomSeed), next_random(0x1111));
        EXPECT_EQ(get32(kHolder + kPatternTable), 0x060F1000 + side);
        EXPECT_EQ(get32(kArm + 92), 0x060EDC90u);
        EXPECT_EQ(get32(kArm + 60), fx(side == 0 ? -30 : 30));
        // The holder's own record at offset 16 has the same layout as the arm's record, so one set
        // of checks serves both.
        for (u32 rec : {kArm, kHolder + 16}) {
            EXPECT_EQ(get16(rec + 6), 0x80u);
            EXPECT_EQ(get16(rec + 8), 0x100u);
            EXPECT_EQ(get16(rec + 82), 0x100u);
            EXPECT_EQ(get16(rec + 86), 0x100u);
        }
        const std::vector<Call> scripts{
            {kStartScript, kArm, 0x060F2000 + side, 0, 0, 0},
            {kStartScript, kHolder + 16, 0x060F3000 + side, 0, 0, 0},
        };
        std::vector<Call> got = calls_to(kStartScript);
        // Just the record and the script address are compared; the other logged values are
        // blanked.
        for (Call& g : got)
            g.r6 = g.r7 = g.stacked = 0;
        EXPECT_EQ(got, scripts);
        // The arm's first step, the holder's, and tail A's.
        const std::vector<u32> stepped{kArm, kHolder + 16, kHolder + 16};
        std::vector<u32> steps;
        for (const Call& s : calls_to(kStepScript))
            steps.push_back(s.r4);
        EXPECT_EQ(steps, stepped);
        // The arm is drawn beside the holder only while the side is in play.
        EXPECT_EQ(queued(), drawn + (c.phase == 7 ? 1u : 2u));
    }
}

// A failed reservation must leave nothing half done. The phase stays 0, no script is started and
// no random number is drawn, so the next step can run the same set-up from its beginning.
TEST_F(ShipHolderTest, without_a_free_record_retries_the_set_up) {
    record_free() = 0;
    spawn(0);
    put32(kHolder + 0xBC, 0);
    step();
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(calls_to(kStartScript).size(), 0u);
    EXPECT_EQ(get32(kRandomSeed), 0x1111u);
    record_free() = 1;
    step();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(calls_to(kReserve).size(), 2u);
}

TEST_F(ShipHolderTest, holds_the_ship_at_the_arms_pattern_offset) {
    held(1);
    step();
    EXPECT_EQ(phase(), 1u); // the plane still moves
    // While the plane moves the arm is held still, but the ship is already placed.
    EXPECT_TRUE(calls_to(kStepScript).empty());
    // Pattern 3 gives -5 and 7, counted from the arm's position and not the holder's; z is copied
    // without an offset.
    EXPECT_EQ(get32(kShip2 + kX), get32(kArm + 36) - fx(5));
    EXPECT_EQ(get32(kShip2 + kY), get32(kArm + 40) + fx(7));
    EXPECT_EQ(get32(kShip2 + kZ), get32(kArm + 44));
    // The arm's x is the holder's x plus the swing offset at 60, so moving either one moves the
    // ship as well.
    EXPECT_EQ(get32(kArm + 36), get32(kHolder + kX) + get32(kArm + 60));
}

// The sound parameter is the direction plus 64, cut to seven bits: 0 gives 64, 20 gives 84, and 64
// gives 128, which becomes 0. The two negative directions follow the same rule, -64 giving 0 and
// -128 giving 64.
TEST_F(ShipHolderTest, hums_toward_its_direction_once_the_plane_stops) {
    struct Case {
        u32 direction, parameter;
    } const cases[] = {{0, 64}, {64, 0}, {0xFFFFFFC0, 0}, {0xFFFFFF80, 64}, {20, 84}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        held(0);
        put32(kPlane + 52, 0);
        put_vec(kCameraPosition, fx(10), 0, fx(120));
        Direction::value() = c.direction;
        step();
        EXPECT_EQ(phase(), 2u);
        // The hum's result is kept because the release has to pass it on to stop that same hum.
        EXPECT_EQ(get16(kHolder + 116), 0x1234u);
        ASSERT_EQ(calls_to(kDirection).size(), 1u);
        EXPECT_EQ(calls_to(kDirection)[0].r4, get32(kHolder + kX) - fx(10));
        const i32 depth = i32(get32(kHolder + kZ)) - i32(fx(120));
        // The depth from the camera is passed as a negative number whichever side of the camera
        // the holder is on.
        EXPECT_EQ(calls_to(kDirection)[0].r5, 0 - u32(depth < 0 ? -depth : depth));
        ASSERT_EQ(calls_to(kHum).size(), 1u);
        EXPECT_EQ(calls_to(kHum)[0].r4, 0x8030u);
        EXPECT_EQ(calls_to(kHum)[0].r5, c.parameter);
        // Sets the plane moving again, so the next case starts as SetUp() left it.
        put32(kPlane + 52, fx(1));
    }
}

TEST_F(ShipHolderTest, swings_the_arm_along_both_segments_and_lets_go_at_its_cue) {
    for (u16 side : {u16(0), u16(1)}) {
        SCOPED_TRACE(side);
        const i32 sign = side == 0 ? -1 : 1;
        // Two segments, each closed by 0xFFFF. Word 0 is a marker that would show in the arm's
        // offset if the walk started there. The index at offset 124 goes to 1, then steps over 0,
        // 5 and the end mark and rests at 4, the start of the second segment.
        const u32 path[] = {0x7777, 0, 5, 0xFFFF, 10, 0xFFFF};
        for (u32 i = 0; i < 6; i++)
            put16(kPath + 2 * i, path[i]);
        held(side);
        put_bytes(kHolder + kPhase, {2});
        // The byte at 19 is the cue in the holder's own animation: zero keeps phase 2 waiting,
        // nonzero starts the swing.
        put_bytes(kHolder + 19, {0});
        put16(kHolder + 116, 0x8001);
        step(); // no cue yet
        EXPECT_EQ(phase(), 2u);
        put_bytes(kHolder + 19, {1});
        step();
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get16(kHolder + 124), 1u);
        // The kept word 0x8001 is sign-extended when it is loaded, hence the upper half of ones.
        EXPECT_EQ(calls_to(kStopHum).at(0).r4, 0xFFFF8001u);
        EXPECT_EQ(calls_to(kSound).at(0).r4, 0x8031u);
        step();
        // The offset is 48 plus the path word, negated for side 0: words 0, 5 and 10 give 48, 53
        // and 58. The shift works on an unsigned value, so a negative product keeps its bit
        // pattern.
        EXPECT_EQ(get32(kArm + 60), u32(sign * 48) << 16);
        step();
        EXPECT_EQ(get32(kArm + 60), u32(sign * 53) << 16);
        step();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(get16(kHolder + 124), 4u);

        // The arm's animation: no cue, then the cue with the switch to the
        // second segment in the same frame.
        StepScript::value() = 0;
        step();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(get16(kHolder + 114), 0xFFFFu);
        put_bytes(kArm + 3, {1});
        // The answer's top bit is what sends the arm into the second segment; with 0 it stays in
        // phase 4.
        StepScript::value() = 0x80000000;
        const u32 ship = side == 0 ? kShip1 : kShip2;
        put16(ship + 122, 0);
        // A marker that the hold would overwrite if it still ran in this step.
        put32(ship + kX, 0x5555);
        step();
        EXPECT_EQ(phase(), 5u);
        // The cue is cleared once it has been acted on, so one cue gives one release.
        EXPECT_EQ(get8(kArm + 3), 0u);
        EXPECT_EQ(get16(ship + 122), 0xFFFFu);
        EXPECT_EQ(get16(kHolder + 114), 0u);
        EXPECT_EQ(get32(ship + kX), 0x5555u); // not held in the release frame
        StepScript::value() = 0;
        step();
        EXPECT_EQ(get32(kArm + 60), u32(sign * 58) << 16);
        step();
        EXPECT_EQ(phase(), 6u);
        // Phase 6 has no further path to walk and stays as it is.
        step();
        EXPECT_EQ(phase(), 6u);
    }
}

TEST_F(ShipHolderTest, ends_one_frame_after_its_plane_without_releasing_the_ship) {
    held(0);
    // Zero here would turn into 0xFFFF on a release, so finding it unchanged at the end shows that
    // the ship was not let go.
    put16(kShip1 + 122, 0);
    put16(kPlane, 0);
    step();
    EXPECT_EQ(phase(), 8u);
    // The first step after the plane goes just changes the phase. The slot is freed and its
    // records are given back one step later, without a draw.
    EXPECT_EQ(get8(kHolder), 0x3Fu);
    const u32 drawn = queued();
    step();
    EXPECT_EQ(get8(kHolder), 0u);
    EXPECT_EQ(queued(), drawn);
    EXPECT_EQ(calls_to(kFreeRun).at(0).r4, kHolder);
    EXPECT_EQ(get16(kShip1 + 122), 0u);
}

TEST_F(ShipHolderTest, a_side_out_of_play_stays_frozen_and_still_ends) {
    // Bit 0x10 takes player 1 out of play, so the set-up ends in phase 7.
    put16(kShipWord, 0x10);
    spawn(0);
    step();
    ASSERT_EQ(phase(), 7u);
    log().clear();
    const u32 drawn = queued();
    step();
    // One draw, for the holder alone; the arm is left out.
    EXPECT_EQ(queued(), drawn + 1);
    EXPECT_TRUE(calls_to(kStepScript).empty());
    put16(kPlane, 0);
    step();
    EXPECT_EQ(phase(), 8u);
}

} // namespace
} // namespace stg_o_test
