// The rotating gun turret: set-up, patterns by angle, arming, aiming and
// volleys with their intervals by mode, the spin, destruction and the smoke.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kPlace = 0x06015D48, kHitPoints = 0x0602AE7C, kClear = 0x0602AD64, kInterval = 0x0602AEAA,
              kNearest = 0x0602B0E8, kTurn = 0x0602B358, kFireTimer = 0x0602B56C, kDistance = 0x0602B2A8,
              kSpawnPair = 0x06032562, kHit = 0x06027A2E, kScore = 0x0602A246, kPuff = 0x0602B58E,
              kExplosion = 0x06031F9E, kDraw = 0x0600F0B0;
constexpr u32 kProgress = 0x06090120;
constexpr u32 kPuffSlot = 0x0607DEF8 + 330 * 192;

// The nearest player: distance 0x100 and direction 0x3000 when present.
bool& present() {
    static bool p;
    return p;
}
// Answers through the pointers in R5 and R6. With no player neither word is written, so the
// caller's old values stay in place, which the no-player test depends on.
void nearest(SH2Context& c) {
    log().push_back({kNearest, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    if (present()) {
        put16(c.r[5], 0x0100);
        put16(c.r[6], 0x3000);
    }
    rts(c);
}

// Runs the turret's handler against a parent slot, which gives its heading, and a controller slot,
// whose phase at +2 and signed mode at +124 decide when the turret arms, aims or spins. SetUp
// leaves a controller in phase 2 and mode 1 with a player beyond the firing distance, so a test
// changes only what it is about.
class TurretTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        present() = true;
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kHitPoints, recorder<kHitPoints>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kInterval, recorder<kInterval>);
        stand_in(kNearest, nearest);
        stand_in(kTurn, recorder<kTurn>);
        stand_in(kFireTimer, recorder<kFireTimer>);
        stand_in(kDistance, recorder<kDistance>);
        stand_in(kSpawnPair, recorder<kSpawnPair>);
        stand_in(kHit, recorder<kHit>);
        stand_in(kScore, recorder<kScore>);
        stand_in(kPuff, recorder<kPuff>);
        stand_in(kExplosion, recorder<kExplosion>);
        stand_in(kDraw, recorder<kDraw>);
        put8(kSlot, 123);
        put32(kSlot + 132, kControllerSlot);
        put16(kSlot + 102, 0x700);
        put16(kParentSlot + 94, 0x1000);
        put16(kControllerSlot + 124, 1);
        put8(kControllerSlot + 2, 2);
        // 0x40 / 32 = 2, which is why the word tables below are filled at byte offset 4.
        put32(kProgress, 0x40);        // progress index 2
        put16(0x060E5AC0 + 4, 0x0080); // firing distance
        // One start angle for each value of the pair bit: 0x2000 for 0 and 0xE000 for 1.
        put16(0x060E6580, 0x2000);     // spin-start angles
        put16(0x060E6582, 0xE000);
        put16(0x060E6584 + 4, 0x0300); // spin speed
    }
    void frame() {
        log().clear();
        run(p_stg_c::f_060E229C);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

TEST_F(TurretTest, set_up_keeps_only_the_pair_bit_and_draws_nothing) {
    phase(0);
    // Bit 15 is the hold bit and bit 0 the pair bit; of 0x8003 only the 1 is left after set-up.
    put16(kSlot + 112, 0x8003);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHitPoints, kClear}));
    EXPECT_EQ(log()[1].r5, 0x060E5B30u);
    EXPECT_EQ(get8(kSlot), 123u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 112), 1u);
    EXPECT_EQ(get16(kSlot + 20), 16u);
    // Taken from the word at +102, which SetUp filled with 0x700.
    EXPECT_EQ(get16(kSlot + 24), 0x700u);
    EXPECT_EQ(get16(kSlot + 0x8E), 11u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x800u);
    EXPECT_EQ(get32(kSlot + 132), kControllerSlot);
}

TEST_F(TurretTest, waiting_pattern_follows_the_angle) {
    struct Case {
        u16 angle;
        // The circle is split into 32 patterns of 0x800 each, centred on their angle: 16 +
        // (((angle + 0x400) & 0xFFFF) >> 11). So 0x03FF still gives 16, 0x0400 gives 17, and
        // 0xFC00 wraps round to 16 again.
        u32 pattern;
    } const cases[] = {{0x0000, 16}, {0x03FF, 16}, {0x0400, 17}, {0x8000, 32},
                       {0xF800, 47}, {0xFBFF, 47}, {0xFC00, 16}};
    // Controller phase 1 keeps the turret waiting, so that no arming mixes with the pattern check.
    put8(kControllerSlot + 2, 1);
    for (const Case& c : cases) {
        phase(1);
        put16(kSlot + 92, c.angle);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.pattern) << std::hex << c.angle;
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDraw}));
        // The last two fields are compared with themselves, which leaves R7 and the extra argument
        // unchecked.
        EXPECT_EQ(log()[1], (Call{kDraw, kParentSlot + 16, kSlot + 16, 0, log()[1].r7, log()[1].extra}));
    }
}

TEST_F(TurretTest, arming_waits_for_the_controllers_phase) {
    for (u32 controller : {0u, 1u, 2u, 14u, 0x80u}) {
        phase(1);
        put8(kSlot + 0x90, 0);
        put8(kControllerSlot + 2, controller);
        frame();
        // The phase compares as an unsigned byte: 0x80 arms the turret, where a signed reading
        // would be negative and would not.
        const bool armed = controller >= 2;
        EXPECT_EQ(phase(), armed ? 2u : 1u) << controller;
        EXPECT_EQ(get8(kSlot + 0x90), armed ? 0x20u : 0u);
        EXPECT_EQ(calls(kInterval).size(), armed ? 1u : 0u);
        EXPECT_TRUE(calls(kHit).empty());
    }
}

TEST_F(TurretTest, aiming_fires_when_turned_far_enough_and_due) {
    struct Case {
        const char* name;
        i16 mode;
        u32 turning, distance_word, timer;
        u16 flags;
        bool nearest, fires;
        u32 table;
    } const cases[] = {
        {"mode 1", 1, 0, 0x100, 0, 0, true, true, 0x060E5B78},
        {"mode 2", 2, 0, 0x100, 0, 0, true, true, 0x060E5B80},
        {"mode 3", 3, 0, 0x100, 0, 0, true, true, 0x060E5B90},
        {"mode 7", 7, 0, 0x100, 0, 0, true, true, 0x060E5B88},
        {"mode 0 turns but holds fire", 0, 0, 0x100, 0, 0, true, false, 0},
        {"still turning", 1, 1, 0x100, 0, 0, true, false, 0},
        {"countdown running", 1, 0, 0x100, 1, 0, true, false, 0},
        {"hold bit", 1, 0, 0x100, 0, 0x8000, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phase(2);
        put16(kControllerSlot + 124, u16(c.mode));
        put16(kSlot + 112, c.flags);
        answers()[kTurn] = c.turning;
        answers()[kFireTimer] = c.timer;
        frame();
        EXPECT_EQ(calls(kNearest).size(), c.nearest ? 1u : 0u);
        if (c.nearest) {
            EXPECT_EQ(get16(kSlot + 120), 0x2000u); // 0x3000 less the parent's heading
            ASSERT_EQ(calls(kTurn).size(), 1u);
            // The turn routine gets the address of the current angle, the target relative to the
            // parent, and a step of 0x200.
            EXPECT_EQ(calls(kTurn)[0],
                      (Call{kTurn, kSlot + 92, 0x2000, 0x200, calls(kTurn)[0].r7, calls(kTurn)[0].extra}));
        }
        EXPECT_EQ(calls(kSpawnPair).size(), c.fires ? 1u : 0u);
        if (c.fires) {
            // This word is 0xFF00 for an aimed shot and 0 for one fired while spinning.
            EXPECT_EQ(get16(0x060E81F4 + 14), 0xFF00u);
            ASSERT_EQ(calls(kInterval).size(), 1u);
            EXPECT_EQ(calls(kInterval)[0].r5, c.table);
        }
        // The hit test runs whether or not the turret fires.
        EXPECT_EQ(calls(kHit).size(), 1u);
        EXPECT_EQ(phase(), 2u);
    }
}

TEST_F(TurretTest, player_at_the_firing_distance_is_not_fired_at) {
    put16(0x060E5AC0 + 4, 0x0100);
    phase(3);
    frame();
    EXPECT_TRUE(calls(kFireTimer).empty());
    EXPECT_TRUE(calls(kSpawnPair).empty());
}

TEST_F(TurretTest, no_player_keeps_turning_by_the_parents_heading) {
    present() = false;
    put16(kSlot + 120, 0x5000);
    phase(2);
    frame();
    // The old target stays in the slot and still has the parent's heading of 0x1000 taken off each
    // frame, so it goes from 0x5000 to 0x4000 and then to 0x3000.
    EXPECT_EQ(get16(kSlot + 120), 0x4000u);
    frame();
    EXPECT_EQ(get16(kSlot + 120), 0x3000u);
}

TEST_F(TurretTest, negative_mode_turns_to_the_spin_start_and_spins) {
    for (u32 pair : {0u, 1u}) {
        SCOPED_TRACE(pair);
        put16(kSlot + 112, pair | 0x8000); // the hold bit does not stop the switch
        put16(kControllerSlot + 124, 0xFFFF);
        phase(2);
        frame();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(get16(kSlot + 120), pair ? 0xE000u : 0x2000u);
        EXPECT_TRUE(calls(kNearest).empty());
        // A non-zero turn answer means the start angle is not reached yet, which holds the turret
        // in phase 4. The step there is 0x800, four times the aiming step.
        answers()[kTurn] = 1;
        frame();
        EXPECT_EQ(phase(), 4u);
        EXPECT_EQ(calls(kTurn)[0].r6, 0x800u);
        answers()[kTurn] = 0;
        frame();
        EXPECT_EQ(phase(), 5u);
        // The pair bit reverses the spin: 0x0300 is negated to 0xFD00, so from 0x1000 one turret
        // moves to 0x1300 and the other to 0x0D00.
        EXPECT_EQ(get16(kSlot + 128), pair ? 0xFD00u : 0x0300u);
        EXPECT_EQ(calls(kInterval).back().r5, 0x060E6594u);
        put16(kSlot + 92, 0x1000);
        // One above the firing distance of 0x80 fires; exactly 0x80 does not, the same strict
        // comparison as in aiming.
        answers()[kDistance] = 0x81;
        frame();
        EXPECT_EQ(get16(kSlot + 92), pair ? 0x0D00u : 0x1300u);
        EXPECT_EQ(calls(kSpawnPair).size(), 1u);
        EXPECT_EQ(get16(0x060E81F4 + 14), 0u);
        answers()[kDistance] = 0x80;
        frame();
        EXPECT_TRUE(calls(kSpawnPair).empty());
        // A mode that is no longer negative ends the spin and returns the turret to aiming in
        // phase 3.
        put16(kControllerSlot + 124, 0);
        frame();
        EXPECT_EQ(phase(), 3u);
        answers().clear();
    }
}

TEST_F(TurretTest, destruction_scores_flags_the_controller_and_smokes) {
    for (u32 pair : {0u, 1u}) {
        for (u32 from : {2u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message() << pair << " " << from);
            phase(from);
            put16(kSlot + 112, pair);
            // The mode has to suit the phase under test: a negative one would switch phase 2 over
            // to the spin, and any other would end phase 5.
            put16(kControllerSlot + 124, from == 2 ? 0 : 0xFFFF);
            put16(kControllerSlot + 118, 0x40);
            put8(kSlot + 0x90, 0x23);
            answers()[kHit] = 0xFFFFFFFF;
            answers()[kTurn] = 1;
            u32 seed = 0x51;
            put32(kRandomSeed, seed);
            frame();
            EXPECT_EQ(phase(), 6u);
            EXPECT_EQ(calls(kScore).size(), 1u);
            EXPECT_EQ(calls(kScore)[0].r5, 10000u);
            EXPECT_EQ(get8(kSlot + 0x90), 0u);
            // Both wreck patterns lie just outside the 16 to 47 used for the angles.
            EXPECT_EQ(get16(kSlot + 20), pair ? 48u : 15u);
            // Each turret of the pair sets its own bit in the controller, and the 0x40 already
            // there must survive.
            EXPECT_EQ(get16(kControllerSlot + 118), 0x40u | (pair ? 2u : 1u));
            EXPECT_EQ(get16(kSlot + 122), 0u);
            EXPECT_EQ(get16(kSlot + 124), (next_random(seed) & 3) + 3);
            EXPECT_EQ(get16(kSlot + 24), 0x700u);
            answers().clear();
        }
    }
}

TEST_F(TurretTest, smoke_puffs_then_explodes_and_the_wreck_stays) {
    phase(6);
    put16(kSlot + 122, 0);
    put16(kSlot + 124, 2);
    answers()[kPuff] = kPuffSlot;
    u32 puffs = 0, frames = 0;
    // The frame bound keeps the test from hanging if the handler does not leave phase 6.
    while (phase() == 6 && frames < 40) {
        // Refilled before each frame, so a 0 afterwards can only come from the handler clearing
        // the new puff's word.
        put32(kPuffSlot + 64, 9);
        frame();
        frames++;
        if (!calls(kPuff).empty()) {
            puffs++;
            EXPECT_EQ(get32(kPuffSlot + 64), 0u);
            EXPECT_EQ(calls(kPuff)[0],
                      (Call{kPuff, kSlot + 16, 0x060E6928, 0x140, 64, calls(kPuff)[0].extra}));
        }
        EXPECT_TRUE(calls(kHit).empty());
        EXPECT_EQ(calls(kDraw).size(), 1u);
    }
    EXPECT_EQ(puffs, 3u);
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(calls(kExplosion).size(), 1u);
    EXPECT_EQ(calls(kExplosion)[0].r5, 0x0606FB40u);
    // Spoils the word to show that the wreck still reloads it from +102 every frame.
    put16(kSlot + 24, 0x1234);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kDraw}));
    EXPECT_EQ(get16(kSlot + 24), 0x700u);
}

TEST_F(TurretTest, parent_gone_frees_the_slot) {
    for (u32 p : {0u, 3u, 7u}) {
        put8(kSlot, 123);
        phase(p);
        answers()[kPlace] = 0xFFFFFFFF;
        frame();
        // The placing answer is acted on at once: set-up, aiming and the wreck alike stop before
        // any other recorded call.
        EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

} // namespace
} // namespace stg_c_test
