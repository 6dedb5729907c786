// The player shots: the volley shot's set-up, flight, impact and the fourth
// ship's alternation; the paired shot's entry, offsets and end states.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/memory.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace rq = p_stv::render_queue;

// Runs two shot routines, f_06016EFA and f_06017086, on one shot record at a fixed emulated
// address, one call for each frame. The phase byte in the record selects the step and a call
// leaves the next phase there, so a test either sets it with state() or lets it carry over. The
// checked callees are fakes: their results steer the routine, and the log in g_calls shows what it
// called and in which order. Log, fake results and record all outlive a call, so the loops reset
// whatever the next case depends on.
constexpr u32 kShot = 0x0607C000;
constexpr u32 kFlat = 0x0600ECAA, kPerspective = 0x0600E0C0;

class PlayerShots : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<kFlat>();
        fake<kPerspective>();
        fake<cal::kVelocityFromDirection>();
        // A result of -1 means that no scenery was met, so shots fly on by default; 0 already
        // counts as a hit, as the third flight case shows.
        fake_result<cal::kScenery>(u32(-1));
        fake<cal::kMovePlanar>();
        fake<cal::kPlayArea>();
        fake<cal::kRegisterHit>();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        fake<cal::kDebris>();
        // These flags are C++ globals, set directly and not through emulated memory. They are
        // cleared here and in TearDown so that a test which sets entry 1 cannot change the next
        // one.
        roster::fourth[0] = roster::fourth[1] = false;
        put8(kShot, 1);
        put32(kShot + sl::kZ, fx(40.0));
    }
    void TearDown() override {
        roster::fourth[0] = roster::fourth[1] = false;
        ShipsTest::TearDown();
    }
    void state(u32 s) { put8(kShot + object::kPhase, s); }
};

TEST_F(PlayerShots, volley_shot_set_up_shows_the_muzzle_pattern_of_its_random_bit) {
    // Only bit 0 of the old pattern word matters: 0x1234 gives pattern 10 and 0x1235 gives 11.
    for (const u32 bits : {0x1234u, 0x1235u}) {
        g_calls.clear();
        state(0);
        put16(kShot + sl::kPattern, bits);
        put16(kShot + sl::kDirection, 0x4000);
        call_on(f_06016EFA, kShot);
        EXPECT_EQ(get16(kShot + sl::kPattern), 10u + (bits & 1));
        EXPECT_EQ(get8(kShot + object::kPhase), 1u);
        EXPECT_EQ(get8(kShot + sl::kHitMask), 0x36u);
        EXPECT_EQ(get16(kShot + sl::kWeight), 4u);
        EXPECT_EQ(get8(kShot + sl::kRecord), 4u);
        EXPECT_EQ(get16(kShot + sl::kSecondScale), 0x180u);
        EXPECT_EQ(get32(kShot + sl::kPatternData), 0x06070768u);
        EXPECT_EQ(order(), (std::vector<u32>{cal::kVelocityFromDirection, kFlat}));
        EXPECT_EQ(calls_to(cal::kVelocityFromDirection)[0].r5(), 0x4000u);
        EXPECT_EQ(calls_to(kFlat)[0].r4(), kShot + 16);
    }
}

TEST_F(PlayerShots, volley_shot_flight_impact_and_the_play_area) {
    struct Case {
        u32 struck, scenery, area;
        std::vector<u32> calls;
        u32 state_after, kind_after;
    };
    // A struck shot goes straight to its impact without asking for scenery or moving. A scenery
    // hit is found before the move and also prevents it. Leaving the play area comes after the
    // move and frees the slot, so no hit is registered and nothing is drawn, although the phase
    // has already gone from 1 to 2.
    const Case cases[] = {
        {0,
         u32(-1),
         0,
         {cal::kScenery, cal::kMovePlanar, cal::kPlayArea, cal::kRegisterHit, kPerspective},
         2,
         1},
        {5, u32(-1), 0, {cal::kAnimStart, cal::kDebris, kPerspective}, 3, 1},
        {0, 0, 0, {cal::kScenery, cal::kAnimStart, cal::kDebris, kPerspective}, 3, 1},
        {0, u32(-1), u32(-1), {cal::kScenery, cal::kMovePlanar, cal::kPlayArea}, 2, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kShot, 1);
        state(1);
        // The flight pattern is taken from this word, so 66 must turn up in kPattern even when the
        // shot is struck or freed.
        put16(kShot + sl::kWord122, 66);
        put8(kShot + sl::kStruck, c.struck);
        fake_result<cal::kScenery>(c.scenery);
        fake_result<cal::kPlayArea>(c.area);
        call_on(f_06016EFA, kShot);
        EXPECT_EQ(order(), c.calls) << c.struck << " " << c.scenery << " " << c.area;
        EXPECT_EQ(get8(kShot + object::kPhase), c.state_after);
        EXPECT_EQ(get8(kShot), c.kind_after);
        EXPECT_EQ(get16(kShot + sl::kPattern), 66u);
        if (!calls_to(kPerspective).empty()) {
            // The draw depth is 4.0 more than the 40.0 that SetUp stored in z.
            EXPECT_EQ(calls_to(kPerspective)[0].r5(), fx(44.0));
        }
        if (!calls_to(cal::kDebris).empty()) {
            EXPECT_EQ(calls_to(cal::kDebris)[0].r4(), kShot + 0x34);
            EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x06062F3Cu);
        }
        if (!calls_to(cal::kRegisterHit).empty()) {
            EXPECT_EQ(calls_to(cal::kRegisterHit)[0].r5(), 0x06062764u);
        }
    }
    // The impact animation: its end frees the slot and is still drawn.
    g_calls.clear();
    put8(kShot, 1);
    state(3);
    fake_result<cal::kAnimStep>(0xFFFFFF80);
    call_on(f_06016EFA, kShot);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStep, kFlat}));
}

TEST_F(PlayerShots, fourth_ship_marked_shots_alternate_area_test_and_hit_entry) {
    struct Case {
        bool fourth;
        u16 marker;
        std::vector<std::vector<u32>> frames; // calls after the move, frame by frame
    };
    const std::vector<u32> both = {cal::kPlayArea, cal::kRegisterHit};
    // Both conditions are needed for the alternation: the fourth ship without the marker, or the
    // marker without the fourth ship, makes both calls in each frame.
    const Case cases[] = {
        {true, 0x8000, {{cal::kPlayArea}, {cal::kRegisterHit}, {cal::kPlayArea}}},
        {true, 0, {both, both}},
        {false, 0x8000, {both, both}},
    };
    for (const Case& c : cases) {
        // Only entry 1 is switched while entry 0 stays false, so the first case alternates only if
        // entry 1 is the one consulted for this shot.
        roster::fourth[1] = c.fourth;
        // Written once before the frames, not inside their loop, because the alternation has to be
        // remembered in the state left by the previous call.
        put16(kShot + sl::kWord124, c.marker);
        state(2);
        for (const auto& expected : c.frames) {
            g_calls.clear();
            call_on(f_06016EFA, kShot);
            std::vector<u32> seen;
            for (u32 a : order())
                if (a == cal::kPlayArea || a == cal::kRegisterHit) seen.push_back(a);
            EXPECT_EQ(seen, expected) << c.fourth << " " << c.marker;
        }
    }
}

TEST_F(PlayerShots, paired_shot_set_up_from_its_wrapped_entry) {
    struct Case {
        u32 index, offset;
    };
    // An entry is seven words, 14 bytes, and its byte offset wraps at 256: index 1 gives 14, index
    // 19 gives 266 - 256 = 10.
    const Case cases[] = {{1, 14}, {19, 10}};
    for (const Case& c : cases) {
        g_calls.clear();
        const u32 e = 0x0606215C + c.offset;
        // The two entries overlap, bytes 14 to 27 and 10 to 23, so each is written just before its
        // own call.
        put_words(e, {4, u16(-2), 21, 100, 200, 0x0133, 2});
        state(0);
        put16(kShot + sl::kWord112, 0x0200 | c.index);
        put32(kShot + sl::kX, fx(10.0));
        put32(kShot + sl::kY, fx(10.0));
        put16(kShot + sl::kPattern, 0x0003);
        call_on(f_06017086, kShot);
        // The entry's offsets count one and a half units each: 4 moves x from 10.0 to 16.0, and -2
        // moves y from 10.0 to 7.0.
        EXPECT_EQ(get32(kShot + sl::kX), fx(16.0)) << c.index;
        EXPECT_EQ(get32(kShot + sl::kY), fx(7.0));
        EXPECT_EQ(get16(kShot + sl::kSpeed), 21u);
        EXPECT_EQ(get16(kShot + sl::kPattern), 101u);
        EXPECT_EQ(get16(kShot + sl::kWord116), 200u);
        // Only the low byte of the entry's 0x0133 is the damage.
        EXPECT_EQ(get8(kShot + sl::kDamage), 0x33u);
        EXPECT_EQ(get16(kShot + sl::kWord114), 2u);
        EXPECT_EQ(get16(kShot + sl::kColour), 16u);
        EXPECT_EQ(get8(kShot + sl::kHitMask), 0x36u);
        EXPECT_EQ(get8(kShot + object::kPhase), 1u);
        EXPECT_EQ(order().back(), kFlat);
    }
}

TEST_F(PlayerShots, paired_shot_end_word_chooses_its_impact) {
    for (u32 k = 0; k < 3; k++)
        put32(0x06070B7C + 4 * k, 0x06072000 + k);
    struct Case {
        u16 end;
        u32 state, colour;
        bool recoloured_draw;
    };
    const Case cases[] = {{0, 3, 16, false}, {1, 5, 0, true}, {2, 5, 16, true}};
    for (const Case& c : cases) {
        g_calls.clear();
        // The end of the previous case freed the slot, so the kind must be set again.
        put8(kShot, 1);
        state(2);
        put16(kShot + sl::kColour, 16);
        put16(kShot + sl::kWord114, c.end);
        put8(kShot + sl::kStruck, 9);
        fake_result<cal::kAnimStep>(0);
        call_on(f_06017086, kShot);
        EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x06072000u + c.end);
        EXPECT_EQ(order().back(), kFlat);
        EXPECT_TRUE(calls_to(cal::kDebris).empty());
        // The next frame: state 4 passes into 5 within the call.
        g_calls.clear();
        // With three entries queued, a new pointer lands in the fourth four-byte cell,
        // kDisplayList + 12. The pattern must be non-zero or nothing would be queued.
        put16(rq::kDisplayListCount, 3);
        put16(kShot + sl::kPattern, 7);
        call_on(f_06017086, kShot);
        EXPECT_EQ(get8(kShot + object::kPhase), c.state);
        EXPECT_EQ(get16(kShot + sl::kColour), c.colour);
        if (c.recoloured_draw) {
            EXPECT_EQ(get16(rq::kDisplayListCount), 4u);
            EXPECT_EQ(get32(rq::kDisplayList + 12), kShot + 16);
            EXPECT_EQ(get8(kShot + 17), 11u);
            EXPECT_TRUE(calls_to(kFlat).empty());
        } else {
            EXPECT_EQ(calls_to(kFlat).size(), 1u);
        }
        // The script's end: freed, not drawn.
        g_calls.clear();
        fake_result<cal::kAnimStep>(0x80000000);
        put16(rq::kDisplayListCount, 3);
        call_on(f_06017086, kShot);
        EXPECT_EQ(get8(kShot), 0u);
        EXPECT_EQ(get16(rq::kDisplayListCount), 3u);
        EXPECT_TRUE(calls_to(kFlat).empty());
    }
    // A full list or pattern 0: the recoloured draw queues nothing.
    for (const auto& [count, pattern] : std::vector<std::pair<u32, u32>>{{256, 7}, {3, 0}}) {
        put8(kShot, 1);
        state(5);
        // The loop above left the result that ends the script; without this reset the shot would
        // be freed before the draw is tested.
        fake_result<cal::kAnimStep>(0);
        put16(rq::kDisplayListCount, count);
        put16(kShot + sl::kPattern, pattern);
        // Cleared because an earlier draw left 11 here; a refused draw must leave this byte alone
        // as well as the count.
        put8(kShot + 17, 0);
        call_on(f_06017086, kShot);
        EXPECT_EQ(get16(rq::kDisplayListCount), count);
        EXPECT_EQ(get8(kShot + 17), 0u);
    }
}

} // namespace
} // namespace stv_test
