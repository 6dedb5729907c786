// The growing seeker: its two set-ups by mode, the launched steering steps
// and growth with the hit size formed through doubles, the target-point
// flight, and the tail that draws and removes it.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kBySpeed = 0x0602AECC;
constexpr u32 kPlace = 0x06015B4E;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kKick = 0x06034D68;
constexpr u32 kChooseTarget = 0x0602B306;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kInterval = 0x0602B56C;
constexpr u32 kAim = 0x06031ADC;
constexpr u32 kTurnStep = 0x0602AF0C;
constexpr u32 kTurn = 0x0602B358;
constexpr u32 kMoveXY = 0x060163C2;
constexpr u32 kMoveXYZ = 0x06016330;
constexpr u32 kSteer = 0x060173B4;
constexpr u32 kHitTest = 0x0602806C;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kDraw = 0x0600F03E;
constexpr u32 kOffScreen = 0x060165E4;
// Bottom of the handler's 80-byte stack frame, used to look at the local table copies.
constexpr u32 kFrame = kStack - 80;

class GrowingSeekerTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kBySpeed>();
        record<kPlace>();
        record<kRandom>();
        record<kKick>();
        record<kChooseTarget>();
        record<kStartScript>();
        record<kSound>();
        record<kInterval>();
        record<kAim>();
        record<kTurnStep>();
        record<kTurn>();
        record<kMoveXY>();
        record<kMoveXYZ>();
        record<kSteer>();
        record<kHitTest>();
        record<kStep>();
        record<kDraw>();
        record<kOffScreen>();
        // Five tables of eight entries, three of words and two of bytes. The leading digit of a
        // value names its table and the last digit its index, so a wrong table or a wrong index
        // shows at once.
        for (u32 i = 0; i < 8; i++) {
            put16(0x060E68DA + 2 * i, 0x100 + i);
            put16(0x060E68EA + 2 * i, 0x200 + i);
            put16(0x060E68FA + 2 * i, 0x300 + i);
            put_bytes(0x060E690A + i, {u8(0x40 + i)});
            put_bytes(0x060E6912 + i, {u8(0x50 + i)});
        }
        // The index fits 0x45 divided by 32 and rounded down; the words at 0x7A and 0x7C and the
        // byte at 0x97 are then expected to end in 2.
        put32(p_mnk::kGameProgress, 0x45); // index 2
        put32(kSlot + 8, kParentSlot);
    }
    // The closing calls in their order: script step, drawing, off-screen test.
    std::vector<u32> tail() const { return {kStep, kDraw, kOffScreen}; }
};

// A zero word at 0x70 selects the launched mode, which goes on to phase 1. The new heading fits
// own plus parent's plus half a turn: 0x1000 + 0x9000 + 0x8000 = 0x12000, kept as 0x2000. The tail
// is absent from the calls, so nothing is drawn until the next frame.
TEST_F(GrowingSeekerTest, launched_set_up_turns_away_from_the_parent_and_draws_nothing) {
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0);
    put16(kSlot + 0x5E, 0x1000);
    put16(kParentSlot + 0x5E, 0x9000);
    put32(kSlot + 0x48, 0x12345);
    run(p_stg_a::f_060E1078);
    EXPECT_EQ(order(), (std::vector<u32>{kBySpeed, kPlace, kStartScript, kSound}));
    // The call receives pointers into the frame, to the copies of the 0x100 word table and the
    // 0x50 byte table. These must be filled before it runs.
    EXPECT_EQ(log()[0], (Call{kBySpeed, kSlot, kFrame + 52, kFrame + 4, log()[0].r7, log()[0].stack}));
    EXPECT_EQ(log()[2].r5, 0x060E68C6u);
    EXPECT_EQ(log()[3].r4, 0x2Eu);
    EXPECT_EQ(get8(kSlot), 0x7Bu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x2000u);
    EXPECT_EQ(get32(kSlot + 0x48), 0u);
    EXPECT_EQ(get16(kSlot + 0x62), 16u);
    EXPECT_EQ(get8(kSlot + 0x10), 24u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0440u);
    EXPECT_EQ(get16(kSlot + 0x14), 9u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060E7C58u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0x202u);
    EXPECT_EQ(get16(kSlot + 0x7C), 0x302u);
    EXPECT_EQ(get8(kSlot + 0x96), 1u);
    EXPECT_EQ(get8(kSlot + 0x97), 0x42u);
    // The frame copies.
    EXPECT_EQ(get16(kFrame + 52 + 14), 0x107u);
    EXPECT_EQ(get16(kFrame + 36), 0x200u);
    EXPECT_EQ(get16(kFrame + 20 + 2), 0x301u);
    EXPECT_EQ(get8(kFrame + 12 + 7), 0x47u);
    EXPECT_EQ(get8(kFrame + 4 + 3), 0x53u);
}

// A word of 1 at 0x70 selects the target-point mode. It takes two random numbers, computes its
// velocity with the kick and then picks a target, and it continues in phase 2, so the launched
// steering never runs for it.
TEST_F(GrowingSeekerTest, target_point_set_up_kicks_it_and_chooses_a_target) {
    queue(kRandom, {0xFFFFFFFF, 0x12345681});
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 1);
    run(p_stg_a::f_060E1078);
    EXPECT_EQ(order(), (std::vector<u32>{kBySpeed, kPlace, kRandom, kRandom, kKick, kChooseTarget,
                                         kStartScript, kSound}));
    EXPECT_EQ(log()[4].r4, kSlot + 0x10);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x81u);
    EXPECT_EQ(get16(kSlot + 0x58), 0x0800u);
    EXPECT_EQ(get32(kSlot + 0x48), 0x00020000u);
    EXPECT_EQ(get32(kSlot + 0x4C), 0x147Au);
    EXPECT_EQ(get32(kSlot + 0x50), 0x147Au);
}

// The failed placement clears the kind, yet set-up goes on: the script and the sound are started
// and the phase is advanced. The slot is free afterwards despite its phase of 1.
TEST_F(GrowingSeekerTest, a_broken_link_still_runs_the_whole_set_up) {
    queue(kPlace, {0xFFFFFFFF});
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_a::f_060E1078);
    EXPECT_EQ(order(), (std::vector<u32>{kBySpeed, kPlace, kStartScript, kSound}));
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
}

// An interval result of -1 means no steering this frame, and 0 means a step is due. The top speed
// is compared before the increment from 0x7A is added, so 0x2FF + 8 = 0x307 ends above the limit
// of 0x300 and is not cut back. At the limit the aim and the turn are dropped, but the velocity is
// still recomputed.
TEST_F(GrowingSeekerTest, launched_steering_steps_accelerate_and_turn_below_the_top_speed) {
    struct Case {
        const char* name;
        u32 interval;
        u16 speed, top;
        std::vector<u32> calls;
        u16 speed_after;
    } const cases[] = {
        {"no step this frame", 0xFFFFFFFF, 0x100, 0x300, {kInterval, kMoveXY, kHitTest}, 0x100},
        {"below the top speed",
         0,
         0x2FF,
         0x300,
         {kInterval, kAim, kTurnStep, kTurn, kKick, kMoveXY, kHitTest},
         0x307},
        {"at the top speed only the velocity", 0, 0x300, 0x300, {kInterval, kKick, kMoveXY, kHitTest}, 0x300},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        results().clear();
        queue(kInterval, {k.interval});
        // The aim result is scaled by 256 for the turn call: 0xFFFFFF80 arrives there as
        // 0xFFFF8000.
        queue(kAim, {0xFFFFFF80});
        queue(kTurnStep, {0x55});
        put_bytes(kSlot, {0x7B, 0, 1});
        put16(kSlot + 0x58, k.speed);
        put16(kSlot + 0x7C, k.top);
        put16(kSlot + 0x7A, 8);
        put16(kSlot + 0x62, 0x100);
        run(p_stg_a::f_060E1078);
        std::vector<u32> want = k.calls;
        want.insert(want.end(), {kStep, kDraw, kOffScreen});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get16(kSlot + 0x58), k.speed_after);
        // These loops do nothing in the rows without a turn; the order check above is what proves
        // the calls present or absent.
        for (const Call& c : calls_to(kTurn)) {
            EXPECT_EQ(c.r4, kSlot + 0x5E);
            EXPECT_EQ(c.r5, 0xFFFF8000u);
            EXPECT_EQ(c.r6, 0x55u);
        }
        for (const Call& c : calls_to(kTurnStep)) {
            EXPECT_EQ(c.r4, 32u);
            EXPECT_EQ(c.r5, 0x100u);
        }
    }
}

// The zoom grows by 32 while it is below 0x180, tested before adding, so 0x170 passes the limit
// and ends at 0x190. The hit size is a sixteenth of the new zoom in fixed point: 48 gives 3.0 and
// 0x190 (400) gives 25.0.
TEST_F(GrowingSeekerTest, launched_growth_sets_the_hit_size_through_doubles) {
    struct Case {
        u16 zoom, zoom_after;
        u32 size;
    } const cases[] = {
        {16, 48, fx(3)},        {0x160, 0x180, fx(24)}, {0x170, 0x190, fx(25)},
        {0x180, 0x180, fx(24)}, {0x190, 0x190, fx(25)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zoom);
        log().clear();
        results().clear();
        // No steering step, which leaves growth as the one thing under test.
        queue(kInterval, {0xFFFFFFFF});
        put_bytes(kSlot, {0x7B, 0, 1});
        put16(kSlot + 0x62, k.zoom);
        run(p_stg_a::f_060E1078);
        EXPECT_EQ(get16(kSlot + 0x62), k.zoom_after);
        ASSERT_EQ(calls_to(kHitTest).size(), 1u);
        EXPECT_EQ(calls_to(kHitTest)[0].r4, kSlot);
        EXPECT_EQ(calls_to(kHitTest)[0].r5, k.size);
    }
}

// A new target is chosen when there is a ship at 0x0C and the gate word is a multiple of 25. The
// gate is signed: -75 counts, whereas its unsigned reading 65461 leaves a remainder of 11. The
// depth limit is exclusive, and beyond it the slot is freed before steering, movement, hit test
// and tail.
TEST_F(GrowingSeekerTest, target_point_flight_retargets_at_the_gate_and_ends_past_240) {
    struct Case {
        const char* name;
        u32 ship;
        u16 gate;
        u32 z;
        bool retargets, gone;
    } const cases[] = {
        {"gate multiple of 25", 0x0607DEF8, 50, 0, true, false},
        {"gate 0", 0x0607DEF8, 0, 0, true, false},
        {"gate off the multiple", 0x0607DEF8, 51, 0, false, false},
        {"negative multiple", 0x0607DEF8, u16(-75), 0, true, false},
        {"no ship", 0, 50, 0, false, false},
        {"at 240.0 stays", 0, 0, 0x00F00000, false, false},
        {"past 240.0 ends undrawn", 0, 0, 0x00F00001, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        put_bytes(kSlot, {0x7B, 0, 2});
        put32(kSlot + 0x0C, k.ship);
        put16(kSlot + 0x7E, k.gate);
        put32(kSlot + 0x3C, k.z);
        put32(kSlot + 0x48, 0x000F8000);
        put16(kSlot + 0x62, 0x2C0);
        run(p_stg_a::f_060E1078);
        std::vector<u32> want;
        if (k.retargets) want.push_back(kChooseTarget);
        if (!k.gone) want.insert(want.end(), {kSteer, kMoveXYZ, kHitTest, kStep, kDraw, kOffScreen});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get8(kSlot), k.gone ? 0u : 0x7Bu);
        if (k.gone) continue;
        // The long at 0x48 grows by 0x8000 per frame, here from 15.5 to 16.0.
        EXPECT_EQ(get32(kSlot + 0x48), 0x00100000u);
        EXPECT_EQ(get16(kSlot + 0x62), 0x300u);
        // The launched mode's rule would give 48.0 for a zoom of 0x300; here the hit size is 3.0.
        EXPECT_EQ(calls_to(kHitTest)[0].r5, 0x00030000u);
        EXPECT_EQ(calls_to(kSteer)[0].r4, kSlot + 0x10);
    }
}

// The off-screen test comes after the drawing, so the slot is still drawn on the frame that
// removes it. Phase 3 adds no calls of its own.
TEST_F(GrowingSeekerTest, the_tail_removes_it_off_screen_and_later_phases_only_run_the_tail) {
    queue(kOffScreen, {0xFFFFFFFF});
    put_bytes(kSlot, {0x7B, 0, 3});
    run(p_stg_a::f_060E1078);
    EXPECT_EQ(order(), tail());
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
} // namespace stg_a_test
