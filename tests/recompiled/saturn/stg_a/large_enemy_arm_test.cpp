// The large enemy's arm: the frame entry's link and break tests, the pose
// table, arming and acting by action, the aim modes and the heading limit,
// the break-off and the flight into the explosion.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Runs single frames of the arm through p_stg_a::f_060E094C and checks which recorded routines are
// called, in what order and with what arguments, and what is left in memory. The arm sits at
// kSlot, its parent at kParentSlot. The parent steers it by a command word, action in the low byte
// and aim mode in the high byte; the arm answers by writing headings into the parent and clearing
// the command. The phase byte at +2 leads from idle (1) through posing (2) and arming (3) to
// acting (4), while a command of 0xFFFF leads to the flight (8).
constexpr u32 kPlace = 0x06015D48;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kStepScript = 0x0601612A;
constexpr u32 kPose = 0x060E090A;
constexpr u32 kByProgress = 0x0602AF0C;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kSpawnList = 0x06032562;
constexpr u32 kSpark = 0x060323E8;
constexpr u32 kInterval = 0x0602B56C;
constexpr u32 kBurst = 0x06032014;
constexpr u32 kDebris = 0x0602BF68;
constexpr u32 kVector = 0x06016476;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kRemove = 0x06007D94;
constexpr u32 kMove = 0x06016330;
constexpr u32 kHandOver = 0x06007EC8;
constexpr u32 kTurn = 0x06031D96;
constexpr u32 kAimPlayer = 0x06031ADC;
constexpr u32 kColourFollow = 0x06027790;
constexpr u32 kPoint = 0x060160E0;
constexpr u32 kDraw = 0x0600F03E;
// Slots 260 and 330 of an array with a 192-byte stride. The recorded spawners return these
// addresses, so the arm has a slot to read a phase from or write a colour to.
constexpr u32 kBeamSlot = 0x0607DEF8 + 260 * 192;
constexpr u32 kSparkSlot = 0x0607DEF8 + 330 * 192;

// Replaces the arm's callees with recorders, so a test sees the calls without their effects. A
// result that the arm branches on has to be queued before the run.
class ArmTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kPlace>();
        record<kStartScript>();
        record<kStepScript>();
        record<kPose>();
        record<kByProgress>();
        record<kRandom>();
        record<kSpawnList>();
        record<kSpark>();
        record<kInterval>();
        record<kBurst>();
        record<kDebris>();
        record<kVector>();
        record<kSound>();
        record<kRemove>();
        record<kMove>();
        record<kHandOver>();
        record<kTurn>();
        record<kAimPlayer>();
        record<kColourFollow>();
        record<kPoint>();
        record<kDraw>();
        put32(kSlot + 8, kParentSlot);
        put32(p_mnk::kGameProgress, 0x40); // band 2
        // Six rows of eight bytes, one byte per band, filled so that a value names its origin: the
        // high digit is the row plus one, the low digit the entry. In band 2 the 0x42 expected for
        // action 1 therefore comes from row 3, entry 2.
        for (u32 i = 0; i < 8; i++)
            for (u32 t = 0; t < 6; t++)
                put_bytes(0x060E61A8 + 8 * t + i, {u8(0x10 * (t + 1) + i)});
    }
    // Places the arm in a phase with a command standing in the parent's word for its index, 0x7A +
    // 2 * index, so arm 1 reads +0x7C. Other fields keep what an earlier pass of a loop left
    // there, so a test sets those it depends on.
    void arm(u8 phase, u16 index, u16 command, u8 parent_phase = 0) {
        put_bytes(kSlot, {0x7E, 0, phase});
        put16(kSlot + 0x70, index);
        put16(kParentSlot + 0x7A + 2 * index, command);
        put_bytes(kParentSlot, {0x7F, 0, parent_phase});
    }
    std::vector<u32> tail() const { return {kTurn, kColourFollow, kPoint, kDraw}; }
    // Builds the call order of a frame that is not cut short: kPlace, the phase's own calls, then
    // the tail. An empty list means that the phase itself called none of the recorded routines.
    std::vector<u32> with_tail(std::vector<u32> v) const {
        v.insert(v.begin(), kPlace);
        for (u32 a : tail())
            v.push_back(a);
        return v;
    }
};

TEST_F(ArmTest, set_up_then_the_common_tail_draws_it) {
    arm(0, 1, 0);
    // The kind starts as 1, so the 0x7E checked below must have been written by the set-up.
    put_bytes(kSlot, {1, 0, 0});
    put16(kParentSlot + 0x5E, 0x0200);
    queue(kTurn, {0x0300});
    run(p_stg_a::f_060E094C);
    EXPECT_EQ(order(), with_tail({kStartScript}));
    EXPECT_EQ(log()[1].r5, 0x060E6110u);
    EXPECT_EQ(calls_to(kTurn)[0].r5, 0x0200u);
    EXPECT_EQ(calls_to(kTurn)[0].r6, 0x100u);
    // The last two arguments are compared with themselves, which leaves them unchecked.
    EXPECT_EQ(calls_to(kColourFollow)[0],
              (Call{kColourFollow, kParentSlot + 0x10, kSlot + 0x10, 0x0500, calls_to(kColourFollow)[0].r7,
                    calls_to(kColourFollow)[0].stack}));
    EXPECT_EQ(calls_to(kPoint)[0].r4, kSlot + 0x34);
    EXPECT_EQ(calls_to(kPoint)[0].r5, kSlot + 0xA4);
    EXPECT_EQ(calls_to(kPoint)[0].r6, 0x0300u);
    EXPECT_EQ(calls_to(kPoint)[0].r7, 0xFFFF8000u);
    EXPECT_EQ(get8(kSlot), 0x7Eu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 5u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x2200u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x180u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7C24u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    // The stored heading is what kTurn returned, 0x0300, and not the 0x0200 it was asked to turn
    // towards; kPoint gets the new one too.
    EXPECT_EQ(get16(kSlot + 0x5E), 0x0300u);
}

TEST_F(ArmTest, a_lost_parent_frees_it_undrawn) {
    queue(kPlace, {0xFFFFFFFF});
    // The break command stands as well, so the single logged call also shows that the link test
    // comes before the break test: a break would log kBurst.
    arm(3, 0, 0xFFFF);
    run(p_stg_a::f_060E094C);
    EXPECT_EQ(order(), std::vector<u32>{kPlace});
    EXPECT_EQ(get8(kSlot), 0u);
}

// A pose that already fits sends the arm straight to arming: pose 1 for action 2, pose 0 for
// action 3, pose 2 for action 4. Another known pose starts a script and goes to phase 2. Pose 3,
// action 0 and action 5 leave it idle.
TEST_F(ArmTest, idle_takes_the_pose_its_action_needs) {
    struct Case {
        u16 command;
        u32 pose;
        u32 script; // 0: none
        u8 phase;
    } const cases[] = {
        {0x0001, 0, 0x060E60F8, 2}, {0x0502, 1, 0, 3},          {0x0001, 2, 0x060E60B0, 2},
        {0x0003, 0, 0, 3},          {0x0003, 1, 0x060E6080, 2}, {0x0003, 2, 0x060E60C8, 2},
        {0x0004, 0, 0x060E60E0, 2}, {0x0004, 1, 0x060E6098, 2}, {0x0104, 2, 0, 3},
        {0x0004, 3, 0, 1},          {0x0000, 0, 0, 1},          {0x0005, 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command * 10 + k.pose);
        log().clear();
        // Actions 0 and 5 never ask for the pose, so their queued result must be dropped or the
        // next case would receive it.
        results().clear();
        queue(kPose, {k.pose});
        arm(1, 0, k.command);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(calls_to(kPose).size(), (k.command & 0xFF) >= 1 && (k.command & 0xFF) <= 4 ? 1u : 0u);
        const std::vector<Call> starts = calls_to(kStartScript);
        ASSERT_EQ(starts.size(), k.script != 0 ? 1u : 0u);
        if (k.script != 0) { EXPECT_EQ(starts[0].r5, k.script); }
        EXPECT_EQ(get8(kSlot + 2), k.phase);
        // The whole command word is latched, aim mode included, even when no action follows.
        EXPECT_EQ(get16(kSlot + 0x7A), k.command);
    }
}

TEST_F(ArmTest, arming_sets_each_actions_counters) {
    struct Case {
        u16 command;
        u16 charge, band_value;
        u8 interval, reload;
    } const cases[] = {
        {0x0001, 0, 0x42, 4, 0x32}, // random 3 + 1
        {0x0002, 77, 0x22, 1, 0x12},
        {0x0004, 55, 0x62, 1, 0x52},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        log().clear();
        results().clear();
        // The high bits are set on purpose: the interval of 4 for action 1 comes out only if the
        // random value is cut to its low bits, 3, before 1 is added.
        queue(kRandom, {0xFFFFFFE3});
        queue(kByProgress, {k.charge});
        arm(3, 0, k.command);
        // Action 1 expects a charge of 0, so a value left by another test case must not stand
        // here.
        put16(kSlot + 0x82, 0);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(get16(kSlot + 0x82), k.charge);
        EXPECT_EQ(get16(kSlot + 0x7C), k.band_value);
        EXPECT_EQ(get8(kSlot + 0x96), k.interval);
        EXPECT_EQ(get8(kSlot + 0x97), k.reload);
        EXPECT_EQ(get16(kSlot + 0x7E), 180u);
        EXPECT_EQ(get8(kSlot + 2), 4u);
        // Checks the arguments of whatever calls were made, not that there were any; for actions 2
        // and 4 the charges 77 and 55 prove the call.
        for (const Call& c : calls_to(kByProgress)) {
            EXPECT_EQ(c.r4, k.command == 2 ? 90u : 70u);
            EXPECT_EQ(c.r5, k.command == 2 ? 40u : 20u);
        }
    }
}

TEST_F(ArmTest, arming_the_beam_spawns_the_list_of_its_side) {
    for (u16 index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        log().clear();
        results().clear();
        queue(kSpawnList, {kBeamSlot});
        arm(3, index, 0x0003);
        // A stale mark at +0x72 must be cleared when a beam is armed, because acting reads it as
        // "already reported".
        put16(kSlot + 0x72, 0x1234);
        run(p_stg_a::f_060E094C);
        ASSERT_EQ(calls_to(kSpawnList).size(), 1u);
        EXPECT_EQ(calls_to(kSpawnList)[0],
                  (Call{kSpawnList, kSlot, index == 0 ? 0x060E6258u : 0x060E6278u, 0, 256, 64}));
        EXPECT_EQ(get32(kSlot + 0x0C), kBeamSlot);
        EXPECT_EQ(get16(kSlot + 0x72), 0u);
    }
}

// With the parent in phase 15 neither phase moves on. The timer of 0 makes the acting case count:
// under a live parent it would send the arm back to idle, as the next test shows.
TEST_F(ArmTest, the_destroyed_parent_holds_arming_and_acting) {
    for (u8 phase : {3, 4}) {
        log().clear();
        arm(phase, 0, 0x0001, 15);
        put16(kSlot + 0x7E, 0);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(order(), with_tail({}));
        EXPECT_EQ(get8(kSlot + 2), phase);
    }
}

// The timer is tested before it is lowered: 0 ends the action and wraps to 0xFFFF. Arm 1 clears
// its own command word at +0x7C, so the idle phase does not start the same action again.
TEST_F(ArmTest, acting_ends_after_its_timer_and_clears_the_command) {
    arm(4, 1, 0x0001);
    put16(kSlot + 0x7E, 0);
    run(p_stg_a::f_060E094C);
    EXPECT_EQ(order(), with_tail({}));
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kParentSlot + 0x7C), 0u);
    EXPECT_EQ(get16(kSlot + 0x7E), 0xFFFFu);
}

// While a charge is left, the frame spawns a spark and lowers the charge; at 0 it asks kInterval
// instead. A result of 0 lets actions 1, 2 and 4 spawn their list. In these cases the heading is
// reported only for action 2 with a non-zero spawn result.
TEST_F(ArmTest, acting_charges_fires_and_reports) {
    struct Case {
        const char* name;
        u16 command, index, charge;
        u32 interval, spawned;
        std::vector<u32> calls;
        bool reported;
        u16 colour;
    } const cases[] = {
        {"charge of action 2", 0x0002, 0, 3, 0, 0, {kSpark}, false, 0x0690},
        {"charge of action 4", 0x0004, 1, 1, 0, 0, {kSpark}, false, 0x0050},
        {"action 2 fires and reports", 0x0002, 1, 0, 0, kBeamSlot, {kInterval, kSpawnList}, true, 0},
        {"action 4 without the whole list", 0x0004, 0, 0, 0, 0, {kInterval, kSpawnList}, false, 0},
        {"action 1 between volleys", 0x0001, 0, 0, 0xFFFFFFFF, 0, {kInterval}, false, 0},
        {"action 1 fires without a report", 0x0001, 0, 0, 0, kBeamSlot, {kInterval, kSpawnList}, false, 0},
        {"no action", 0x0000, 0, 0, 0, 0, {kInterval}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        results().clear();
        queue(kSpark, {kSparkSlot});
        queue(kInterval, {k.interval});
        queue(kSpawnList, {k.spawned});
        queue(kTurn, {0x0444});
        put16(kSparkSlot + 0x18, 0);
        put16(kParentSlot + 0x74, 0);
        put16(kParentSlot + 0x76, 0);
        arm(4, k.index, k.command);
        put16(kSlot + 0x7E, 10);
        put16(kSlot + 0x82, k.charge);
        // The old heading equals the one kTurn returns, so the reported 0x0444 does not depend on
        // whether the arm reads it before or after turning.
        put16(kSlot + 0x5E, 0x0444);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(order(), with_tail(k.calls));
        EXPECT_EQ(get16(kSlot + 0x7E), 9u);
        EXPECT_EQ(get16(kSlot + 0x82), k.charge == 0 ? 0u : k.charge - 1u);
        if (k.colour != 0) {
            EXPECT_EQ(calls_to(kSpark)[0],
                      (Call{kSpark, kSlot, 0x060E04AC, 320, 64, calls_to(kSpark)[0].stack}));
            EXPECT_EQ(get16(kSparkSlot + 0x18), k.colour);
        }
        for (const Call& c : calls_to(kSpawnList))
            EXPECT_EQ(c.r5, k.command == 1 ? 0x060E6218u : k.command == 2 ? 0x060E61D8u : 0x060E6238u);
        // Each arm has its own report word, +0x74 for arm 0 and +0x76 for arm 1.
        EXPECT_EQ(get16(kParentSlot + 0x74 + 2 * k.index), k.reported ? 0x0444u : 0u);
    }
}

// The arm watches the phase byte of the beam it keeps at +0x0C. At phase 2 it writes its heading
// to the parent and sets +0x72 to 0xFFFF, which stops a second report.
TEST_F(ArmTest, the_beam_is_reported_once_when_it_reaches_its_phase_2) {
    struct Case {
        u8 beam_phase;
        u16 reported_before;
        bool reports;
    } const cases[] = {{1, 0, false}, {2, 0, true}, {2, 0xFFFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.beam_phase * 10 + k.reported_before);
        log().clear();
        results().clear();
        queue(kTurn, {0x0123});
        put16(kParentSlot + 0x76, 0);
        arm(4, 1, 0x0003);
        put16(kSlot + 0x7E, 10);
        put32(kSlot + 0x0C, kBeamSlot);
        put_bytes(kBeamSlot + 2, {k.beam_phase});
        put16(kSlot + 0x72, k.reported_before);
        put16(kSlot + 0x5E, 0x0123);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(order(), with_tail({}));
        EXPECT_EQ(get16(kParentSlot + 0x76), k.reports ? 0x0123u : 0u);
        EXPECT_EQ(get16(kSlot + 0x72), k.reports || k.reported_before ? 0xFFFFu : 0u);
    }
}

// The parent's words are signed: aim 0xF000 is -0x1000 and spread 0xFF80 is -0x80. Arm 0 in mode 2
// adds them to -0x1080, or 0xFFFFEF80; arm 1 in mode 3 subtracts to -0xF80, or 0xFFFFF080. In mode
// 5 the player's direction 0x40 becomes 0x4000, and half a turn more gives 0xC000. Turned headings
// of 0x8040 and 0x9000 are negative as signed words and end at 0x6F00.
TEST_F(ArmTest, aim_modes_and_the_heading_limit) {
    struct Case {
        const char* name;
        u16 command, index;
        u32 target, step;
        u16 turned, heading_after;
    } const cases[] = {
        {"mode 0: the parent's heading", 0x0000, 0, 0x7F00, 0x100, 0x7F80, 0x7F80},
        {"mode 1: the parent's aim", 0x0100, 0, 0xFFFFF000, 0xFFFFFF80, 0x7000, 0x7000},
        {"mode 2, arm 0: aim plus spread", 0x0200, 0, 0xFFFFEF80, 0x80, 0x8040, 0x6F00},
        {"mode 3, arm 1: aim less spread, snapped by the signed words", 0x0300, 1, 0xFFFFF080, 0x80, 0x9000,
         0x6F00},
        {"mode 5: half a turn from the player", 0x0500, 0, 0xC000, 0x40, 0x7E00, 0x7E00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        results().clear();
        queue(kTurn, {k.turned});
        queue(kAimPlayer, {0x40});
        arm(5, k.index, k.command);
        put16(kParentSlot + 0x5E, 0x7F00);
        put16(kParentSlot + 0x5A, 0xF000);
        put16(kParentSlot + 0x5C, 0xFF80);
        put16(kSlot + 0x5E, 0x7E00);
        run(p_stg_a::f_060E094C);
        const Call turn = calls_to(kTurn).at(0);
        EXPECT_EQ(turn.r4, 0x7E00u);
        EXPECT_EQ(turn.r5, k.target);
        EXPECT_EQ(turn.r6, k.step);
        EXPECT_EQ(get16(kSlot + 0x5E), k.heading_after);
    }
}

TEST_F(ArmTest, mode_4_sways_by_the_parents_counter) {
    // Entry i holds i, so the sway shows which entry was read. Counter 130 wraps to entry 2 and
    // adds 2 * 128. Counter 0xFFFD is -3 and keeps its sign: it reads the byte three before the
    // table, 0xFE or -2, where a plain mask would have read entry 61.
    for (u32 i = 0; i < 64; i++)
        put_bytes(0x060E6298 + i, {u8(i)});
    put_bytes(0x060E6298 - 3, {0xFE});
    struct Case {
        u16 counter;
        u32 target;
    } const cases[] = {{130, 0x7F00 + 2 * 128}, {0xFFFD, 0x7F00 - 2 * 128}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        log().clear();
        arm(6, 0, 0x0400);
        put16(kParentSlot + 0x5E, 0x7F00);
        put16(kParentSlot + 0x7E, k.counter);
        run(p_stg_a::f_060E094C);
        EXPECT_EQ(calls_to(kTurn).at(0).r5, k.target);
    }
}

TEST_F(ArmTest, breaking_off_fires_scatters_and_flies) {
    for (u16 index : {0, 1}) {
        SCOPED_TRACE(index);
        log().clear();
        results().clear();
        // Queued in the order of the four kRandom calls. The first two are equal, so the test does
        // not tell which of them feeds which value.
        queue(kRandom, {0x00001234, 0x00001234, 0x00000005, 0x000000C1});
        arm(0, index, 0xFFFF);
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 0x5E, 0x0100);
        run(p_stg_a::f_060E094C);
        // The break and the first flight frame share one run: kMove, kPoint and kDraw follow at
        // once, without kTurn or kColourFollow from the usual tail.
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kBurst, kRandom, kRandom, kRandom, kDebris, kVector,
                                             kSound, kRemove, kRandom, kMove, kPoint, kDraw}));
        // The sides mirror each other: arm 0 takes the negative heading and a spin of -7, arm 1
        // the positive ones. The spin is applied in the same frame, so 0x0100 becomes 0x00F9 or
        // 0x0107.
        const u32 h = index == 0 ? 0u - 0x4A00 : 0x4A00u;
        EXPECT_EQ(log()[1], (Call{kBurst, kSlot + 0x10, 0x060E62D8, 256, 64, log()[1].stack}));
        EXPECT_EQ(log()[5], (Call{kDebris, kSlot + 0x34, 10, h, 0x1000, 0x0690}));
        EXPECT_EQ(log()[6].r5, h);
        EXPECT_EQ(log()[6].r6, 0x9234u);
        EXPECT_EQ(log()[8], (Call{kRemove, 0x060E198C, 256, 64, log()[8].r7, log()[8].stack}));
        EXPECT_EQ(get32(kSlot + 0x48), 0x9234u);
        EXPECT_EQ(get16(kSlot + 0x80), index == 0 ? 0xFFF9u : 7u);
        EXPECT_EQ(get16(kSlot + 0x82), 75u); // 75 + 1, less the first flight frame
        EXPECT_EQ(get16(kSlot + 0x5E), index == 0 ? 0x00F9u : 0x0107u);
        EXPECT_EQ(get8(kSlot + 2), 8u);
        EXPECT_EQ(get8(kSlot), 1u); // the set-up was skipped
    }
}

// A flight counter of 0 still gets its move, then the slot is handed over instead of drawn.
// Neither kPlace nor kBurst is called, so the flight no longer tests its link and the standing
// 0xFFFF does not break it off again.
TEST_F(ArmTest, the_flight_ends_in_the_explosion) {
    arm(8, 0, 0xFFFF);
    put16(kSlot + 0x82, 0);
    run(p_stg_a::f_060E094C);
    EXPECT_EQ(order(), (std::vector<u32>{kMove, kHandOver}));
    EXPECT_EQ(log()[1].r4, 0x0602C28Cu);
    EXPECT_EQ(log()[1].r5, kSlot);
}

} // namespace
} // namespace stg_a_test
