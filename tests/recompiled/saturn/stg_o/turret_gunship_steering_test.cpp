// The turret gunship's steering step: the turn-away state, the alignment
// gate, the turret's turn rate and target, and the two picture sequences with
// their start tests.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kAim = 0x06031B90, kClass = 0x06045EAE;
constexpr u32 kFrameCounter = 0x0609010C;
constexpr u32 kTurret = 0x060BF44C + 96 * 40;
constexpr u32 kDistance = 76, kFlags = 112, kStay = 114, kState = 116, kAttacks = 124, kPhaseWord = 126;
constexpr u32 kOffset = 128;
using Aim = Answer<kAim>;

// Gives two results, which Answer cannot: an answer in r0 and a distance written through the
// pointer in r6. In these tests 0xFFFFFFFF means on screen and 1 far off it.
struct Class {
    static u32& answer() {
        static u32 a;
        return a;
    }
    static u32& distance() {
        static u32 d;
        return d;
    }
    static void fn(SH2Context& c) {
        // The stacked field is a fixed 0, so whole calls can be compared without regard to the
        // stack.
        log().push_back({kClass, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        put32(c.r[6], distance());
        c.r[0] = answer();
        rts(c);
    }
};

class SteeringTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kAim, Aim::fn);
        stand_in(kClass, Class::fn);
        // The same heading as hull and turret below, so by default there is no gap to turn
        // through.
        Aim::value() = 0x1000;
        Class::answer() = 0;
        Class::distance() = fx(400);
        // The low byte is not 0, so this is not the 256th frame that lets sequence A start with
        // attacks left.
        put32(kFrameCounter, 0x101);
        put16(kObj + kSpeed, 0x300);
        put16(kObj + kHeading, 0x1000);
        put16(kObj + kStay, 100);
        put16(kObj + kAttacks, 0x200);
        // 1 means that no turn-away offset is held. Ending the state puts it back, and starting
        // the state with it draws a new one.
        put16(kObj + kOffset, 1);
        put16(kObj + kPattern, 9);
        put32(kObj + 188, kTurret);
        put16(kTurret + 78, 0x1000);
    }
    void step() {
        mark_saved();
        ctx.r[4] = kObj;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        p_stg_o::f_060E5A78(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    u32 flags() const { return get16(kObj + kFlags); }
};

TEST_F(SteeringTest, measures_the_nearer_player_from_the_turret) {
    step();
    ASSERT_EQ(calls_to(kClass).size(), 1u);
    EXPECT_EQ(calls_to(kClass)[0], (Call{kClass, kTurret, 0x01180000, kObj + kDistance, 0, 0}));
    EXPECT_EQ(get32(kObj + kDistance), fx(400));
    EXPECT_EQ(calls_to(kAim)[0].r4, kTurret);
}

// Turning away starts at a distance of 214 but not 215. An offset of 1 is replaced by a draw
// between 0x6000 and 0x9F00; any other is kept without touching the seed. Each near frame takes 32
// off the speed, but only if it is above 32: 33 falls to 1 and 32 stays. On screen the offset is
// fixed at 0x5000, positive for an aim of 0x3F00 and negative, stored as 0xB000, for -0x4000.
TEST_F(SteeringTest, the_turn_away_state_starts_near_and_ends_far) {
    struct Case {
        const char* name;
        u16 flags, offset, speed;
        u32 answer, distance;
        i32 aim;
        u16 flags_after, offset_after, speed_after;
        bool draws;
    } const cases[] = {
        {"starts near, new offset", 0, 1, 0x300, 0, fx(214), 0x1000, 0x400, 0xFFFF, 0x2E0, true},
        {"starts near, keeps its offset", 0, 0x5000, 33, 0, fx(214), 0x1000, 0x400, 0x5000, 1, false},
        {"speed 32 stays", 0, 0x5000, 32, 0, fx(214), 0x1000, 0x400, 0x5000, 32, false},
        {"not near enough", 0, 1, 0x300, 0, fx(215), 0x1000, 0, 1, 0x300, false},
        {"on screen, aim ahead: +0x5000", 0x400, 7, 0x300, 0xFFFFFFFF, 0, 0x3F00, 0x400, 0x5000, 0x300,
         false},
        {"on screen, aim aside: -0x5000", 0x400, 7, 0x300, 0xFFFFFFFF, 0, -0x4000, 0x400, 0xB000, 0x300,
         false},
        {"far off screen ends it", 0x400, 7, 0x300, 1, fx(400), 0x1000, 0, 1, 0x300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kFlags, c.flags);
        put16(kObj + kOffset, c.offset);
        put16(kObj + kSpeed, c.speed);
        put16(kObj + kState, 0x10); // the volley attack holds the sequences back
        Class::answer() = c.answer;
        Class::distance() = c.distance;
        Aim::value() = u32(c.aim);
        // Turret and hull both sit on the aim, so neither a turn nor the alignment gate affects
        // the result.
        put16(kTurret + 78, u16(c.aim));
        put16(kObj + kHeading, u16(c.aim));
        const u32 seed = 0x3000;
        put32(kRandomSeed, seed);
        step();
        EXPECT_EQ(flags(), c.flags_after);
        // 0xFFFF in the table is a mark for a drawn offset, which is worked out from the seed
        // here.
        if (c.offset_after == 0xFFFF) {
            EXPECT_EQ(get16(kObj + kOffset), (next_random(seed) & 0x3F00) + 0x6000);
        } else {
            EXPECT_EQ(get16(kObj + kOffset), c.offset_after);
        }
        EXPECT_EQ(get16(kObj + kSpeed),
                  c.speed_after < 0x200 && c.answer == 0xFFFFFFFF ? 0x200 : c.speed_after);
        EXPECT_EQ(get32(kRandomSeed), c.draws ? next_random(seed) : seed);
    }
}

// The turn is 0x100 plus a tenth of the gap, at most 0x400. Gap 0x1DFF is 7679, a tenth is 767 or
// 0x2FF, and the turn is 0x3FF; gap 0x1E00 gives exactly 0x400, and 0x3000 gives no more. A turret
// already 0x2000 from the hull does not move at all, while at 0x1FFF it still takes a full turn.
TEST_F(SteeringTest, the_turret_turns_by_a_tenth_of_the_gap_and_not_past_the_gate) {
    struct Case {
        const char* name;
        u16 hull, turret;
        u32 aim;
        u16 after;
    } const cases[] = {
        {"no gap: 0x100", 0x1000, 0x1000, 0x1000, 0x1000},
        {"gap 0x1DFF: 0x3FF", 0x1000, 0x1000, 0x2DFF, 0x13FF},
        {"gap 0x1E00: 0x400", 0x1000, 0x1000, 0x2E00, 0x1400},
        {"hull 0x1FFF off passes", 0x0001, 0x2000, 0x5000, 0x2400},
        {"hull 0x2000 off holds", 0x0000, 0x2000, 0x5000, 0x2000},
        {"plain difference, not the circle", 0x8100, 0x7F00, 0x7F00, 0x7F00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kObj + kState, 0x10);
        put16(kObj + kHeading, c.hull);
        put16(kTurret + 78, c.turret);
        Aim::value() = c.aim;
        step();
        EXPECT_EQ(get16(kTurret + 78), c.after);
    }
}

// The gap is measured after this step's turn. From 0x1000 towards 0x3401 the turret moves 0x400 to
// 0x1400, which leaves 0x2001 and starts the sequence; aim 0x3400 leaves 0x2000 and does not. With
// attacks left the start also waits for a frame whose low byte is 0. Starting refills the attacks
// to 0x200.
TEST_F(SteeringTest, sequence_a_starts_when_the_turret_is_far_off_the_aim) {
    struct Case {
        const char* name;
        u16 speed, attacks;
        u32 frame;
        u32 aim;
        bool starts;
    } const cases[] = {
        {"off by 0x2001 after the turn", 0x100, 0x001, 0x101, 0x3401, true},
        {"off by 0x2000 after the turn", 0x100, 0x001, 0x101, 0x3400, false},
        {"raised on screen to 0x200: attacks left, not the 256th frame", 0x100, 0x200, 0x101, 0x5000, false},
        {"fast, attacks left, not the 256th frame", 0x180, 0x200, 0x101, 0x5000, false},
        {"fast but the 256th frame", 0x180, 0x200, 0x100, 0x5000, true},
        {"fast, no attacks left", 0x180, 0x001, 0x101, 0x5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kFlags, 0);
        put16(kObj + kState, 0);
        put16(kObj + kSpeed, c.speed);
        put16(kObj + kAttacks, c.attacks);
        // The last case turned the turret, so it goes back to 0x1000 to keep the gap exact.
        put16(kTurret + 78, 0x1000);
        put32(kFrameCounter, c.frame);
        Aim::value() = c.aim;
        Class::answer() = 0xFFFFFFFF;
        step();
        EXPECT_EQ(flags() & 0x1000, c.starts ? 0x1000u : 0u);
        if (c.starts) {
            EXPECT_EQ(get16(kObj + kAttacks), 0x200u);
        }
    }
}

// Above speed 0x500 the sequence starts without a draw. At 0x500 or below one number is drawn and
// must be greater than 0xFF000000, so that value itself fails. On screen it neither starts nor
// draws. The turret sits on the aim, which keeps sequence A out.
TEST_F(SteeringTest, sequence_b_starts_fast_or_one_call_in_256_unless_on_screen) {
    struct Case {
        const char* name;
        u16 speed;
        u32 answer, random;
        bool starts, draws;
    } const cases[] = {
        {"fast", 0x501, 0, 0, true, false},
        {"on screen", 0x501, 0xFFFFFFFF, 0, false, false},
        {"draw 0xFF000001", 0x500, 0, 0xFF000001, true, true},
        {"draw 0xFF000000", 0x500, 0, 0xFF000000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kFlags, 0);
        put16(kObj + kState, 0);
        put16(kObj + kSpeed, c.speed);
        Class::answer() = c.answer;
        Class::distance() = fx(400);
        // seed_before gives the seed whose next draw is the wanted value, so a draw leaves that
        // value behind as the new seed.
        put32(kRandomSeed, seed_before(c.random));
        step();
        EXPECT_EQ(flags() & 0x2000, c.starts ? 0x2000u : 0u);
        EXPECT_EQ(get32(kRandomSeed), c.draws ? c.random : seed_before(c.random));
    }
}

// Each sequence runs from the rest picture 9 to one end and back in 17 frames. The end picture
// shows twice, and the frame that shows 9 again also clears the flags, state and phase word.
TEST_F(SteeringTest, the_sequences_play_their_pictures_and_end_at_rest) {
    struct Case {
        const char* name;
        u16 flags;
        std::vector<u32> pictures;
    } const cases[] = {
        {"speed-up", 0x1000, {8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"slowdown", 0x2000, {10, 11, 12, 13, 14, 15, 16, 17, 17, 16, 15, 14, 13, 12, 11, 10, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kObj + kFlags, c.flags);
        put16(kObj + kState, 0);
        put16(kObj + kSpeed, c.flags == 0x1000 ? 0x281 : 0x300);
        // On screen, sequence B cannot start again and lengthen the run.
        Class::answer() = 0xFFFFFFFF;
        std::vector<u32> shown;
        // The pictures are read after each step, so the first one listed is the first change from
        // 9. The limit of 40 stops a sequence that never ends.
        for (int n = 0; n < 40 && (get16(kObj + kFlags) & 0x7000) != 0; n++) {
            step();
            shown.push_back(get16(kObj + kPattern));
        }
        EXPECT_EQ(shown, c.pictures);
        EXPECT_EQ(get16(kObj + kState), 0u);
        EXPECT_EQ(get16(kObj + kPhaseWord), 0u);
        EXPECT_EQ(get16(kObj + kFlags), 0u);
    }
}

// The flag alone does not start the sequence. While the volley owns the state word, its state, its
// phase word and the picture must stay as they are, since both use the same fields.
TEST_F(SteeringTest, a_running_volley_holds_a_flagged_sequence_back) {
    put16(kObj + kFlags, 0x1000);
    put16(kObj + kState, 0x20);
    put16(kObj + kPhaseWord, 0x345);
    step();
    EXPECT_EQ(get16(kObj + kState), 0x20u);
    EXPECT_EQ(get16(kObj + kPhaseWord), 0x345u);
    EXPECT_EQ(get16(kObj + kPattern), 9u);
}

} // namespace
} // namespace stg_o_test
