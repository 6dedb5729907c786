// The swerving homing flyer: its set-up by progress and side word, the slant
// by distance (through the run-time library's doubles and division), the
// homing count, the straight flight off the screen and the fade after a hit.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kStart = 0x0601617C, kNearest = 0x0602B0E8, kTurn = 0x0602B358, kVelocity = 0x06016448,
              kOffScreen = 0x060165E4, kStep = 0x0601612A, kMove = 0x060163C2, kHit = 0x0602806C,
              kDraw = 0x0600E6E6;
constexpr u32 kFarTable = 0x060ECD20, kFlightTable = 0x060ECD40;
// The calls that close a normal frame, in order. The set-up frame and a frame that frees the slot
// do not reach them.
constexpr std::initializer_list<u32> kTail = {kStep, kMove, kHit, kDraw};

// The nearest-player search: stores its set distance and angle when a
// player is present.
struct Nearest {
    static bool& present() {
        static bool p;
        return p;
    }
    static u32& distance() {
        static u32 d;
        return d;
    }
    static u32& angle() {
        static u32 a;
        return a;
    }
    // The results are stored through the pointers in r5 and r6 only when a player is present.
    // Otherwise the flyer's words keep their last values, which the test without a player depends
    // on; r0 is 0 either way.
    static void fn(SH2Context& c) {
        log().push_back({kNearest, c.r[4], c.r[5], c.r[6], 0, 0});
        if (present()) {
            put16(c.r[5], distance());
            put16(c.r[6], angle());
        }
        c.r[0] = 0;
        rts(c);
    }
};
// The velocity from a direction: records the speed word it found.
struct Velocity {
    static u32& speed() {
        static u32 v;
        return v;
    }
    // Reads the speed word at the moment of the call, so a test can show that the new speed was
    // stored before the velocity was worked out.
    static void fn(SH2Context& c) {
        log().push_back({kVelocity, c.r[4], c.r[5], 0, 0, 0});
        speed() = get16(c.r[4] + 88);
        rts(c);
    }
};
using OffScreen = Answer<kOffScreen>;
using Hit = Answer<kHit>;

class SwervingFlyerTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kStart, Answer<kStart>::fn);
        stand_in(kNearest, Nearest::fn);
        stand_in(kTurn, Answer<kTurn>::fn);
        stand_in(kVelocity, Velocity::fn);
        stand_in(kOffScreen, OffScreen::fn);
        stand_in(kStep, Answer<kStep>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kDraw, Answer<kDraw>::fn);
        Nearest::present() = true;
        OffScreen::value() = 0;
        Hit::value() = 0;
        // Each table word encodes its own position, so a wrong index shows in the value. Far words
        // are 1000 plus their index; flight records are seven words, 14 bytes, and word 2 of
        // record 3 holds 303.
        for (u32 i = 0; i < 16; i++)
            put16(kFarTable + 2 * i, 1000 + i);
        for (u32 r = 0; r < 8; r++)
            for (u32 w = 0; w < 7; w++)
                put16(kFlightTable + 14 * r + 2 * w, 100 * r + w + 1);
    }
    std::vector<u32> frame() {
        log().clear();
        run(p_stg_l::f_060E6126);
        return addresses();
    }
    // A flyer in flight with the given phase, speeds and steering words.
    void flying(u8 phase, u32 speed, u32 slowing, u32 lowest, u32 speeding, u32 top) {
        put_bytes(kObj, {0x7F, 0, phase});
        put16(kObj + 88, speed);
        // The present direction: the velocity call gets this value, and the turn call gets its
        // address.
        put16(kObj + 94, 0x1234);
        put16(kObj + 122, slowing);
        put16(kObj + 124, lowest);
        put16(kObj + 126, speeding);
        put16(kObj + 128, top);
        // The turn call receives this word in r6.
        put16(kObj + 130, 0x0300);
        put16(kObj + 140, 0);
        // The value set-up writes, from which the fade counts down.
        put16(kObj + 98, 384);
    }
    static std::vector<u32> with_tail(std::initializer_list<u32> head) {
        std::vector<u32> v(head);
        v.insert(v.end(), kTail);
        return v;
    }
};

// The far word index is progress / 16 and the flight record index progress / 32: progress 100
// gives 6 and 3, and 255 gives the last entries, 15 and 7. A side word with its sign bit set is
// kept, takes no random draw and starts in phase 4. Any other is replaced by one random bit and
// starts in phase 1.
TEST_F(SwervingFlyerTest, set_up_takes_its_tables_by_progress_and_its_side_from_one_draw) {
    struct Case {
        const char* name;
        u32 progress, side;
        u32 far_word, record;
        bool draws;
        u32 phase;
    } const cases[] = {
        {"progress 15, side 5", 15, 5, 0, 0, true, 1},
        {"progress 16, side 0", 16, 0, 1, 0, true, 1},
        {"progress 100, side -1", 100, 0xFFFF, 6, 3, false, 4},
        {"progress 255, side -32768", 255, 0x8000, 15, 7, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObj, {1, 0, 0});
        put16(kObj + 112, c.side);
        put32(p_mnk::kGameProgress, c.progress);
        put32(kRandomSeed, 0x1234567);
        EXPECT_EQ(frame(), (std::vector<u32>{kStart}));
        EXPECT_EQ(get8(kObj), 0x7Fu);
        EXPECT_EQ(get8(kObj + 2), c.phase);
        EXPECT_EQ(get32(kObj + 108), 0x060F34C0u);
        EXPECT_EQ(get16(kObj + 24), 0x0190u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get16(kObj + 98), 384u);
        EXPECT_EQ(get8(kObj + 16), 24u);
        EXPECT_EQ(get8(kObj + 0x91), 0x41u);
        EXPECT_EQ(get8(kObj + 0x90), 0u);
        EXPECT_EQ(get8(kObj + 0x98), 10u);
        EXPECT_EQ(calls_to(kStart)[0].r4, kObj + 16);
        EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EFA82u);
        EXPECT_EQ(get16(kObj + 114), 1000 + c.far_word);
        // Where the seven record words land, in table order. The last one, the homing count, lies
        // apart from the rest at 140.
        const u32 to[7] = {88, 122, 124, 126, 128, 130, 140};
        for (u32 w = 0; w < 7; w++)
            EXPECT_EQ(get16(kObj + to[w]), 100 * c.record + w + 1) << w;
        // One step of the random sequence, modulo 2^32. Here it gives 0x05B09076, whose low bit is
        // 0, so the incoming side 5 becomes 0.
        const u32 next = 0x1234567u * 5 + 0x3573;
        EXPECT_EQ(get32(kRandomSeed), c.draws ? next : 0x1234567u);
        EXPECT_EQ(get16(kObj + 112), c.draws ? (next & 1) : c.side);
    }
}

// Multiplying by 5 keeps the low bit and adding the odd 0x3573 flips it, so two draws in a row
// differ in that bit whatever the seed. That is why no seed is set here.
TEST_F(SwervingFlyerTest, two_flyers_set_up_in_turn_take_opposite_sides) {
    constexpr u32 kOther = slot_at(231);
    for (u32 s : {kObj, kOther}) {
        put_bytes(s, {1, 0, 0});
        put16(s + 112, 0);
    }
    run(p_stg_l::f_060E6126, kObj);
    run(p_stg_l::f_060E6126, kOther);
    EXPECT_EQ(get16(kObj + 112) ^ get16(kOther + 112), 1u);
}

// At or past the far mark the target is the player's angle; at or within the near mark it is the
// opposite angle. Between them the slant is 0x8000 * (2 - distance / near), added for side 1 and
// subtracted for side 0. Distance 101 with near 100 gives 0x7EB8, and 0x4000 + 0x7EB8 is 0xBEB8.
// The far mark does not enter the slant, so past twice near it changes sign.
TEST_F(SwervingFlyerTest, the_target_slants_by_distance_between_the_near_and_far_marks) {
    struct Case {
        const char* name;
        u32 near, far, distance, side;
        u32 target;
        bool error;
    } const cases[] = {
        {"at the far distance", 100, 300, 300, 1, 0x4000, false},
        {"beyond the far distance", 100, 300, 0x7FFF, 1, 0x4000, false},
        {"at the near distance", 100, 300, 100, 1, 0xC000, false},
        {"within the near distance", 100, 300, 3, 0, 0xC000, false},
        {"half way, side 1", 100, 300, 150, 1, 0x8000, false},
        {"half way, side 0", 100, 300, 150, 0, 0x0000, false},
        {"just above near, side 1", 100, 300, 101, 1, 0xBEB8, false},
        {"twice near", 100, 300, 200, 1, 0x4000, false},
        {"beyond twice near, side 1", 100, 300, 250, 1, 0x0000, false},
        {"beyond twice near, side 0", 100, 300, 250, 0, 0x8000, false},
        {"near 0 turns away", 0, 300, 50, 1, 0xC000, true},
        {"near 0 turns away, side 0", 0, 300, 50, 0, 0xC000, true},
        {"negative near", 0xFF9C, 300, 50, 1, 0x8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slowing by 1 from 500 with a floor of 0 keeps the flyer in phase 1 for this frame.
        flying(1, 500, 1, 0, 0, 0);
        put16(kObj + 112, c.side);
        put16(kObj + 114, c.far);
        put16(kObj + 116, c.near);
        // Cleared for each case, since dividing by a near mark of 0 leaves 0x44E here. That case
        // still yields a target, the half turn 0x4000 + 0x8000, on both sides.
        put32(p_mnk::kRuntimeErrorWord, 0);
        Nearest::distance() = c.distance;
        Nearest::angle() = 0x4000;
        EXPECT_EQ(frame(), with_tail({kNearest, kTurn, kVelocity}));
        EXPECT_EQ(get16(kObj + 120), c.target);
        EXPECT_EQ(get32(p_mnk::kRuntimeErrorWord), c.error ? 0x44Eu : 0u);
        // The search reads the position at 52 and is told to write the distance to 118 and the
        // angle to 120. The slant then changes the word at 120 in place, and the turn receives the
        // changed value.
        EXPECT_EQ(calls_to(kNearest)[0], (Call{kNearest, kObj + 52, kObj + 118, kObj + 120, 0, 0}));
        const Call turn = calls_to(kTurn)[0];
        EXPECT_EQ(turn.r4, kObj + 94);
        EXPECT_EQ(turn.r5, get16(kObj + 120));
        EXPECT_EQ(turn.r6, 0x0300u);
        EXPECT_EQ(calls_to(kHit)[0].r5, 3u);
        EXPECT_EQ(calls_to(kDraw)[0].r4, kObj + 16);
    }
}

// With no fresh angle the slant is added to its own last result. Within the near mark that is half
// a turn, so 0x1000 becomes 0x9000 and then 0x1000 again; at distance 150 it is a quarter turn a
// frame, giving 0x5000 and 0x9000.
TEST_F(SwervingFlyerTest, without_a_player_the_adjustment_repeats_on_the_last_target) {
    flying(1, 500, 1, 0, 0, 0);
    put16(kObj + 112, 1);
    put16(kObj + 114, 300);
    put16(kObj + 116, 100);
    Nearest::present() = false;
    put16(kObj + 118, 50);
    put16(kObj + 120, 0x1000);
    frame();
    EXPECT_EQ(get16(kObj + 120), 0x9000u);
    frame();
    EXPECT_EQ(get16(kObj + 120), 0x1000u);
    put16(kObj + 118, 150);
    frame();
    EXPECT_EQ(get16(kObj + 120), 0x5000u);
    frame();
    EXPECT_EQ(get16(kObj + 120), 0x9000u);
}

// The phase changes once the new speed is at or below the floor, and the speed is not clamped: 350
// - 100 stays 250 under a floor of 300. The comparison is signed, so -5 is still above a floor of
// -16.
TEST_F(SwervingFlyerTest, slowing_ends_at_the_lowest_speed_and_the_velocity_takes_the_new_speed) {
    struct Case {
        const char* name;
        u32 speed, slowing, lowest;
        u32 new_speed, phase;
    } const cases[] = {
        {"above the floor", 500, 100, 300, 400, 1},
        {"reaches the floor", 400, 100, 300, 300, 2},
        {"falls through it", 350, 100, 300, 250, 2},
        {"negative floor", 0, 5, 0xFFF0, 0xFFFB, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(1, c.speed, c.slowing, c.lowest, 0, 0);
        // A distance beyond the far mark leaves the slant out of this test.
        put16(kObj + 114, 100);
        Nearest::distance() = 200;
        frame();
        EXPECT_EQ(get16(kObj + 88), c.new_speed);
        EXPECT_EQ(Velocity::speed(), c.new_speed);
        EXPECT_EQ(calls_to(kVelocity)[0].r5, 0x1234u);
        EXPECT_EQ(get8(kObj + 2), c.phase);
    }
}

// The count is compared with 0 and not by sign, so -1 and -32768 still steer, and the latter wraps
// to 0x7FFF. At 0 it stays 0, and the velocity, the speed-up and the edge test go on without
// steering.
TEST_F(SwervingFlyerTest, homing_counts_down_with_a_turn_each_call_then_stops_steering) {
    struct Case {
        const char* name;
        u32 counter;
        bool steers;
        u32 after;
    } const cases[] = {
        {"counter 0", 0, false, 0},
        {"counter 5", 5, true, 4},
        {"counter 1", 1, true, 0},
        {"counter -1", 0xFFFF, true, 0xFFFE},
        {"counter -32768 wraps", 0x8000, true, 0x7FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(2, 100, 0, 0, 10, 1000);
        put16(kObj + 140, c.counter);
        // Distance 150 between marks 100 and 300 would bring a slant in phase 1, so the plain
        // 0x2200 below shows that homing leaves it out.
        put16(kObj + 114, 300);
        put16(kObj + 116, 100);
        Nearest::distance() = 150;
        Nearest::angle() = 0x2200;
        put16(kObj + 120, 0);
        const std::vector<u32> steering = c.steers ? std::vector<u32>{kNearest, kTurn, kVelocity, kOffScreen}
                                                   : std::vector<u32>{kVelocity, kOffScreen};
        std::vector<u32> expected = steering;
        expected.insert(expected.end(), kTail);
        EXPECT_EQ(frame(), expected);
        EXPECT_EQ(get16(kObj + 140), c.after);
        // No slant while homing: the turn goes straight at the player.
        if (c.steers) {
            EXPECT_EQ(calls_to(kTurn)[0].r5, 0x2200u);
        }
        EXPECT_EQ(get16(kObj + 88), 110u);
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

// Top speed must be exceeded, not just reached: 90 + 10 stays in its phase, 91 + 10 moves to 3 and
// keeps 101. Only a negative edge answer frees the flyer, so 1 counts as inside. In homing the
// speed is raised before the edge test, hence 60 in a frame that frees the slot.
TEST_F(SwervingFlyerTest, speeding_up_past_the_top_goes_straight_and_only_homing_and_straight_test_the_edge) {
    struct Case {
        const char* name;
        u8 phase;
        u32 speed, top, outside;
        std::vector<u32> calls;
        u32 kind, phase_after, speed_after;
    } const cases[] = {
        {"homing at the top", 2, 90, 100, 0, with_tail({kVelocity, kOffScreen}), 0x7F, 2, 100},
        {"homing past the top", 2, 91, 100, 0, with_tail({kVelocity, kOffScreen}), 0x7F, 3, 101},
        {"homing outside", 2, 50, 100, 0xFFFFFFFF, {kVelocity, kOffScreen}, 0, 2, 60},
        {"straight inside", 3, 50, 100, 0, with_tail({kOffScreen}), 0x7F, 3, 50},
        {"straight outside", 3, 50, 100, 0xFFFFFFFF, {kOffScreen}, 0, 3, 50},
        {"straight, test answers 1", 3, 50, 100, 1, with_tail({kOffScreen}), 0x7F, 3, 50},
        {"straight speed-up outside", 4, 50, 100, 0xFFFFFFFF, with_tail({kVelocity}), 0x7F, 4, 60},
        {"straight speed-up past the top", 4, 95, 100, 0, with_tail({kVelocity}), 0x7F, 3, 105},
        {"swerving outside", 1, 500, 0, 0xFFFFFFFF, with_tail({kNearest, kTurn, kVelocity}), 0x7F, 1, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(c.phase, c.speed, 1, 0, 10, c.top);
        // With the far mark at 0 any distance is beyond it, so the swerving case gets no slant.
        put16(kObj + 114, 0);
        OffScreen::value() = c.outside;
        EXPECT_EQ(frame(), c.calls);
        EXPECT_EQ(get8(kObj), c.kind);
        EXPECT_EQ(get8(kObj + 2), c.phase_after);
        EXPECT_EQ(get16(kObj + 88), c.speed_after);
    }
}

// The word at 98 falls by 32 a frame from 384, which makes twelve steps. The first eleven store
// 352 down to 32; the twelfth would reach 0 and frees the slot instead.
TEST_F(SwervingFlyerTest, a_hit_fades_the_flyer_over_eleven_calls_and_frees_it_on_the_twelfth) {
    flying(3, 50, 0, 0, 0, 0);
    Hit::value() = 7;
    // The frame that takes the hit still finishes its normal calls, drawing included, and changes
    // only the phase.
    EXPECT_EQ(frame(), with_tail({kOffScreen}));
    EXPECT_EQ(get8(kObj + 2), 5u);
    EXPECT_EQ(get16(kObj + 98), 384u);
    // A hit during the fade keeps it going.
    for (u32 word = 352; word >= 32; word -= 32) {
        EXPECT_EQ(frame(), std::vector<u32>(kTail)) << word;
        EXPECT_EQ(get16(kObj + 98), word);
        EXPECT_EQ(get8(kObj + 2), 5u);
        EXPECT_EQ(get8(kObj), 0x7Fu);
    }
    // The slot is freed before any call is made, and the word keeps its last value, 32.
    EXPECT_EQ(frame(), std::vector<u32>{});
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kObj + 98), 32u);
}

// A phase without work of its own still steps, moves, hit-tests and draws, and a hit takes it into
// the fade like any other.
TEST_F(SwervingFlyerTest, unknown_phases_run_the_tail_alone) {
    for (u8 phase : {6, 200}) {
        flying(phase, 50, 0, 0, 0, 0);
        EXPECT_EQ(frame(), std::vector<u32>(kTail)) << int(phase);
        EXPECT_EQ(get16(kObj + 88), 50u);
        Hit::value() = 1;
        frame();
        EXPECT_EQ(get8(kObj + 2), 5u);
        Hit::value() = 0;
    }
}

} // namespace
} // namespace stg_l_test
