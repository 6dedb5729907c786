// The sweeping turret: hidden until commanded, the sweep's set-up and legs,
// its targets beside the players' bearing, firing along the aim, the return
// to rest and closing, and its destruction into the wreck.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

enum : u32 {
    kOnParent = 0x06015A52,
    kHitPoints = 0x0602AE7C,
    kScriptStart = 0x0601617C,
    kScriptStep = 0x0601612A,
    kFirePeriod = 0x0602AEAA,
    kTurn = 0x0602B358,
    kCountdown = 0x0602B56C,
    kLinked = 0x06032562,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
    kActivate = 0x06007EC8,
    kDraw = 0x0600EC4C,
};
// Byte 2 of the entry is the turret's status, which it writes, and byte 3 the command it reads.
constexpr u32 kTableE = 0x060F1498, kBearing = 0x060F14CE;
constexpr u32 kShotList = 0x060EECA4;

// How many more calls of turn report -1, still turning, before one arrives. At 0 each call arrives
// at once, so a single run completes a leg.
u32 g_turns_before_reaching = 0;
void turn(SH2Context& c) {
    log().push_back({kTurn, c.r[4], c.r[5], c.r[6], 0, 0});
    const bool reached = g_turns_before_reaching == 0;
    // Arriving stores the target through the pointer given, as the tests need to see the angle
    // reached; r7 and the stack are not recorded.
    if (reached)
        put16(c.r[4], c.r[5]);
    else
        g_turns_before_reaching--;
    c.r[0] = reached ? 0 : u32(-1);
    rts(c);
}

const std::map<u32, SH2Fn> kRecorders = {
    {kOnParent, recorder<kOnParent>},
    {kHitPoints, recorder<kHitPoints>},
    {kScriptStart, recorder<kScriptStart>},
    {kScriptStep, recorder<kScriptStep>},
    {kFirePeriod, recorder<kFirePeriod>},
    {kCountdown, recorder<kCountdown>},
    {kLinked, recorder<kLinked>},
    {kHit, recorder<kHit>},
    {kAward, recorder<kAward>},
    {kActivate, recorder<kActivate>},
    {kDraw, recorder<kDraw>},
};

class TurretTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (auto& [address, fn] : kRecorders)
            stand_in(address, fn);
        stand_in(kTurn, turn);
        g_turns_before_reaching = 0;
        // -1 means that no shot is due, so the turret only fires where a test returns 0.
        returns(kCountdown, u32(-1));
        put16(kSlot + 112, 0xFFF1); // side 1
        put16(kBearing, 0x9000);
        put32(0x06090120, 0x30); // progress / 16 = 3, / 32 = 1
        // With the progress above, entry 3 gives the sweep's half width 0x400, and entry 1 of the
        // next table the turning speed 0x80.
        put_words(0x060EBF68, {0x100, 0x200, 0x300, 0x400});
        put_words(0x060EBF90, {0x40, 0x80});
        put32(0x060EED0C, 0x060E8600);
        put32(0x060EED10, 0x060E8604);
        // One pair for each of the 32 aim sectors, numbered so that the sector used can be read
        // from the result.
        for (u32 k = 0; k < 32; k++)
            put_words(0x060EBD02 + 4 * k, {u16(0x500 + k), u16(0x600 + k)});
    }
    void phase(u32 p) { put_bytes(kSlot + 2, {u8(p)}); }
    u32 phase() const { return get8(kSlot + 2); }
    void command(u32 c) { put_bytes(kTableE + 3, {u8(c)}); }
    u32 status() const { return get8(kTableE + 2); }
};

TEST_F(TurretTest, hidden_turret_is_neither_drawn_nor_tested) {
    phase(0);
    command(0);
    run(p_stg_s::f_060E1388);
    EXPECT_EQ(get8(kSlot), 0x76u);
    EXPECT_EQ(get16(kSlot + 0x8E), 4u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kHitPoints}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA24u);
}

// The command is a signed byte. The leg number starts at command + 1 and the legs left at command
// / 2 rounded down: 5 gives 6 and 2, and 0xFE (-2) gives -1 for both. The bearing of that moment
// becomes the sweep's centre.
TEST_F(TurretTest, sweep_start_takes_its_settings_from_the_command) {
    struct Case {
        u32 command;
        u32 leg, legs_left;
    } const cases[] = {{1, 2, 0}, {4, 5, 2}, {5, 6, 2}, {0xFE, 0xFFFF, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        put_bytes(kSlot, {0x76, 0, 1});
        command(c.command);
        run(p_stg_s::f_060E1388);
        EXPECT_EQ(get16(kSlot + 114), c.leg);
        EXPECT_EQ(get16(kSlot + 116), c.legs_left);
        EXPECT_EQ(get16(kSlot + 118), 0x9000u);
        EXPECT_EQ(get16(kSlot + 120), 0x80u);
        EXPECT_EQ(status(), 1u);
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kScriptStart, kFirePeriod, kScriptStep, kDraw}));
        EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060EB604u);
        EXPECT_EQ(calls_to(kFirePeriod)[0].r5, 0x060EBF88u);
    }
}

// An odd leg aims 0x400 above the centre, an even one 0x400 below. The sum wraps at 16 bits:
// 0xFE00 + 0x400 is 0x0200.
TEST_F(TurretTest, targets_lie_beside_the_centre_by_leg_parity) {
    struct Case {
        u32 leg, centre, target;
    } const cases[] = {{1, 0x9000, 0x9400}, {2, 0x9000, 0x8C00}, {3, 0xFE00, 0x0200}, {0, 0x0100, 0xFD00}};
    for (const Case& c : cases) {
        put16(kSlot + 114, c.leg);
        put16(kSlot + 118, c.centre);
        run(p_stg_s::f_060E1358);
        EXPECT_EQ(get16(kSlot + 130), c.target) << c.leg;
    }
}

// The legs made are one more than the legs left at the start: command 4 starts with 2 and makes 3.
// Then the turret turns to 0x8000 in phase 5 and closes in phase 6, back to the hidden phase 1.
TEST_F(TurretTest, sweep_makes_its_legs_then_rests_and_closes) {
    struct Case {
        u32 command, legs;
    } const cases[] = {{1, 1}, {4, 3}, {0xFF, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        put_bytes(kSlot, {0x76, 0, 1});
        command(c.command == 0xFF ? 1 : c.command);
        run(p_stg_s::f_060E1388);
        // A script result of -1 means it has ended, which is what takes the turret out of opening
        // and later out of closing.
        returns(kScriptStep, u32(-1));
        run(p_stg_s::f_060E1388); // opening ends: lock-on target, first target
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        EXPECT_EQ(phase(), 3u);
        if (c.command == 0xFF) command(0xFF); // -1 during a sweep does not stop it
        run(p_stg_s::f_060E1388);
        EXPECT_EQ(phase(), 4u);
        u32 legs = 0;
        // The limit of 20 ends the loop if the sweep never rests; the count below then fails.
        while (phase() == 4 && legs < 20) {
            run(p_stg_s::f_060E1388);
            legs++;
        }
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(phase(), 5u);
        log().clear();
        run(p_stg_s::f_060E1388);
        EXPECT_EQ(calls_to(kTurn)[0].r5, 0x8000u);
        EXPECT_EQ(calls_to(kTurn)[0].r6, 0x400u);
        EXPECT_EQ(phase(), 6u);
        EXPECT_TRUE(calls_to(kHit).empty());
        run(p_stg_s::f_060E1388);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(status(), 0u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        // Lets the script run again, so that the next case does not begin with one that has
        // already ended.
        returns(kScriptStep, 0);
    }
}

// With 0xFFF0 (-16) legs left, three arrivals do not end the sweep. Command 0 does, but only on
// arrival: the first call after it is still turning and stays in phase 4, the second arrives and
// goes to 5.
TEST_F(TurretTest, command_0_ends_the_sweep_at_the_next_arrival) {
    put_bytes(kSlot, {0x76, 0, 4});
    put16(kSlot + 116, 0xFFF0); // a negative count runs on
    command(0xFC);
    for (int k = 0; k < 3; k++)
        run(p_stg_s::f_060E1388);
    EXPECT_EQ(phase(), 4u);
    command(0);
    g_turns_before_reaching = 1;
    run(p_stg_s::f_060E1388);
    EXPECT_EQ(phase(), 4u);
    run(p_stg_s::f_060E1388);
    EXPECT_EQ(phase(), 5u);
}

TEST_F(TurretTest, due_shot_rewrites_the_list_with_the_aim_sector) {
    put_bytes(kSlot, {0x76, 0, 4});
    command(4);
    // Keeps the turret from arriving, so the shot is due in the middle of a leg.
    g_turns_before_reaching = 5;
    // Sectors are 0x800 wide and centred: (0x2BFF + 0x400) >> 11 is 5, while 0x2C00 would already
    // be 6.
    put16(kSlot + 94, 0x2BFF); // sector 5
    returns(kCountdown, 0);
    run(p_stg_s::f_060E1388);
    const std::vector<Call> shots = calls_to(kLinked);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], (Call{kLinked, kSlot, kShotList, 0, 256, 0xFFFF8040}));
    EXPECT_EQ(get16(kShotList + 4), 0x505u);
    EXPECT_EQ(get16(kShotList + 6), 0x605u);
    EXPECT_EQ(get16(kShotList + 10), 40u);
    EXPECT_EQ(get16(kSlot + 20), 141u + 5);
}

// Command 0xFF discards a hidden turret without a score; a hit destroys it in phase 4 or 8 and
// awards 80000. Either way the status becomes 0xFF and the wreck's script is the second pointer of
// the list, for side 1.
TEST_F(TurretTest, destroyed_or_discarded_it_becomes_its_wreck) {
    struct Case {
        u32 phase, command;
        bool hit, scored;
    } const cases[] = {{4, 4, true, true}, {8, 0, true, true}, {1, 0xFF, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        log().clear();
        put_bytes(kSlot, {0x76, 0, u8(c.phase)});
        command(c.command);
        put_bytes(kTableE + 2, {1});
        returns(kHit, c.hit ? u32(-1) : 0);
        run(p_stg_s::f_060E1388);
        EXPECT_EQ(calls_to(kAward).size(), c.scored ? 1u : 0u);
        if (c.scored) {
            EXPECT_EQ(calls_to(kAward)[0].r5, 80000u);
        }
        EXPECT_EQ(status(), 0xFFu);
        EXPECT_EQ(calls_to(kScriptStart).back().r5, 0x060E8604u);
        // The last three values are copied from the logged call itself, so only the handler and
        // the slot are checked.
        EXPECT_EQ(log().back(),
                  (Call{kActivate, 0x060E16DA, kSlot, log().back().r6, log().back().r7, log().back().extra}));
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

// The parent is asked first, and -1 ends the routine there: the slot is freed, but the status
// keeps its 1 and does not become the 0xFF of a destroyed turret.
TEST_F(TurretTest, parent_gone_frees_silently) {
    returns(kOnParent, u32(-1));
    put_bytes(kSlot, {0x76, 0, 4});
    put_bytes(kTableE + 2, {1});
    run(p_stg_s::f_060E1388);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(status(), 1u);
    EXPECT_EQ(addresses(), std::vector<u32>{kOnParent});
}

} // namespace
} // namespace stg_s_test
