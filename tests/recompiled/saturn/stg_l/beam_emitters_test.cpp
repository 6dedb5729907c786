// The two beam emitters: the first frame's set-up and charging, the start on
// the stage's value, growing, holding with its hit test, shrinking and the
// end, the lost parent, and what tells the turning one apart.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kFollow = 0x06015A52, kTurningFollow = 0x06015BF2;
constexpr u32 kStop = 0x060507A6, kRequest = 0x0605068C;
constexpr u32 kAbs = 0x06056D1C, kDirection = 0x060355B8, kRandom = 0x0605B91E;
constexpr u32 kScriptStart = 0x0601617C, kScriptStep = 0x0601612A, kQueue = 0x0600F1BC;
constexpr u32 kVelocity = 0x06034D68, kHitTest = 0x0602819E, kDebris = 0x0602BF68, kBeam = 0x06010BE8;
constexpr u32 kChargeScript = 0x060EF7F2, kGrowList = 0x060ECDE8, kShrinkList = 0x060ECE14;
constexpr u32 kSegmentLists = 0x060F2F00;
constexpr u32 kSound = 114, kDebrisCounter = 126;
constexpr u32 kCamera = 0x060900E0;

using Follow = Answer<kFollow>;
using TurningFollow = Answer<kTurningFollow>;
using Request = Answer<kRequest>;
using Direction = Answer<kDirection>;
using Random = Answer<kRandom>;

// The absolute value as the game computes it, recorded.
void absolute(SH2Context& c) {
    // Really computes the result, unlike the fixed answers, because the direction call that
    // follows depends on it. Subtracting from 0u keeps the negation unsigned, so 0x80000000 gives
    // itself instead of overflowing.
    log().push_back({kAbs, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = i32(c.r[4]) < 0 ? 0u - c.r[4] : c.r[4];
    rts(c);
}

// What differs between the two emitters as far as the tests care: the follow routine expected in
// the log, and through turning, where the stage's value is kept.
struct Emitter {
    const char* name;
    SH2Fn fn;
    u32 follow;
    bool turning;
};
const Emitter kEmitters[] = {
    {"beam emitter", p_stg_l::f_060E1BFC, kFollow, false},
    {"turning beam emitter", p_stg_l::f_060E3C54, kTurningFollow, true},
};

class BeamTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kFollow, Follow::fn);
        stand_in(kTurningFollow, TurningFollow::fn);
        stand_in(kStop, Answer<kStop>::fn);
        stand_in(kRequest, Request::fn);
        stand_in(kAbs, absolute);
        stand_in(kDirection, Direction::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kScriptStart, Answer<kScriptStart>::fn);
        stand_in(kScriptStep, Answer<kScriptStep>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kHitTest, Answer<kHitTest>::fn);
        stand_in(kDebris, Answer<kDebris>::fn);
        stand_in(kBeam, Answer<kBeam>::fn);
        // A follow result of 0 means the parent is still there. The answers are reached through
        // static functions and don't belong to a test object, so they are set again here for each
        // test.
        Follow::value() = 0;
        TurningFollow::value() = 0;
        Request::value() = 0x0123;
        Direction::value() = 10;
        Random::value() = 0xABCD1235;
        // Four list addresses 0x10 apart, so the address handed to the beam routine tells which
        // entry was chosen.
        for (u32 k = 0; k < 4; k++)
            put32(kSegmentLists + 4 * k, 0x060F3000 + 0x10 * k);
        // The camera's x and z are chosen to give easy differences from the object: 25 - 5 = 20
        // and 40 - 100 = -60.
        put32(kCamera, fx(5));
        put32(kCamera + 8, fx(100));
        put32(kObj + kX, fx(25));
        put32(kObj + kY, fx(-7));
        put32(kObj + kZ, fx(40));
        put16(kObj + kHeading, 0x4321);
    }
    // The turning emitter reads its value from a single byte and the other from a long, so -1 is
    // stored as 0xFF for one and 0xFFFFFFFF for the other.
    void state(const Emitter& e, i32 v) {
        if (e.turning) {
            put_bytes(p_stg_l::kCirclingState, {u8(v)});
        } else {
            put32(p_stg_l::kAttackState, u32(v));
        }
    }
    // Sets byte 0 to 120, the value the set-up frame leaves there, so the later phases start from
    // a slot in its normal state.
    void in_phase(u32 phase) { put_bytes(kObj, {120, 0, u8(phase), 0}); }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The set-up frame goes straight on to a charging step, which is why the script step and the queue
// call end the order.
TEST_F(BeamTest, the_first_frame_sets_up_and_charges_with_its_sound_in_order) {
    for (const Emitter& e : kEmitters) {
        SCOPED_TRACE(e.name);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        // For the turning emitter this word first holds the radius given by the creator, and the
        // set-up then overwrites it with the sound's number. It must therefore be read before the
        // sound is requested.
        put16(kObj + kSound, 0x0040);
        // Nonzero beforehand, so that the 0 expected at the end proves the record was reset.
        put32(kObj + kVelocityX, 0x1234);
        state(e, 0);
        run(e.fn);
        EXPECT_EQ(get8(kObj), 120u);
        EXPECT_EQ(phase(), 1u);
        const std::vector<u32> order = {e.follow, kAbs,         kDirection,  kRequest,
                                        kRandom,  kScriptStart, kScriptStep, kQueue};
        EXPECT_EQ(addresses(), order);
        if (e.turning) {
            EXPECT_EQ(log()[0].r5, 0x40u); // the creator's word, as the radius
        }
        EXPECT_EQ(log()[1].r4, fx(-60)); // object z - camera z
        EXPECT_EQ(log()[2].r4, fx(20));
        EXPECT_EQ(log()[2].r5, fx(-60));
        EXPECT_EQ(log()[3].r4, 0x8026u);
        // The direction answer of 10 plus 64 gives 74.
        EXPECT_EQ(log()[3].r5, 74u);
        EXPECT_EQ(log()[5].r4, kObj + kRecord);
        EXPECT_EQ(log()[5].r5, kChargeScript);
        EXPECT_EQ(get16(kObj + kSound), 0x0123u);
        // Only the low word of the random answer 0xABCD1235 is kept as the starting debris count.
        EXPECT_EQ(get16(kObj + kDebrisCounter), 0x1235u);
        EXPECT_EQ(get8(kObj + kHitMask), 0x41u);
        EXPECT_EQ(get8(kObj + kCredit), 0u);
        EXPECT_EQ(get16(kObj + kSpeed), 0x1800u);
        EXPECT_EQ(get8(kObj + kDamage), 40u);
        EXPECT_EQ(get16(kObj + kHitPoints), 40u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u); // the record reset's draw mode
        EXPECT_EQ(get32(kObj + 108), p_stg_l::kPatternTable);
        EXPECT_EQ(get32(kObj + kVelocityX), 0u);
    }
}

// The value sent is (angle + 64) & 127. An angle of 64 makes 128 and wraps to 0, 63 makes 127, and
// -128 makes -64, which masks to 64.
TEST_F(BeamTest, the_sound_direction_keeps_7_bits) {
    struct Case {
        u32 angle, value;
    } const cases[] = {{64, 0}, {0xFFFFFFC0, 0}, {0, 64}, {63, 127}, {0xFFFFFF80, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        log().clear();
        Direction::value() = c.angle;
        put_bytes(kObj, {1, 0, 0, 0});
        run(p_stg_l::f_060E1BFC);
        ASSERT_EQ(calls_to(kRequest).size(), 1u);
        EXPECT_EQ(calls_to(kRequest)[0].r5, c.value);
    }
}

// The follow routine reports a lost parent with 0xFFFFFFFF, and this is handled before the phase
// is looked at: even phase 0 makes no set-up call, and phase 7 ends the same way. The sound has to
// be stopped by the number kept in the slot, and the phase byte is left as it was.
TEST_F(BeamTest, a_lost_parent_stops_the_sound_and_frees_the_slot_in_any_phase) {
    for (const Emitter& e : kEmitters)
        for (u32 p : {0u, 1u, 3u, 7u}) {
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(p);
            log().clear();
            Follow::value() = TurningFollow::value() = 0xFFFFFFFF;
            put_bytes(kObj, {1, 0, u8(p), 0});
            put16(kObj + kSound, 0x0077);
            run(e.fn);
            EXPECT_EQ(get8(kObj), 0u);
            EXPECT_EQ(phase(), p);
            const std::vector<u32> order = {e.follow, kStop};
            EXPECT_EQ(addresses(), order);
            EXPECT_EQ(log()[1].r4, 0x0077u);
        }
}

// The comparison with 3 is signed for both emitters: -1 must not start the beam, although as an
// unsigned byte it would be 255. The same value decides differently later on, since holding needs
// exactly 3.
TEST_F(BeamTest, charging_starts_the_beam_from_state_3_on) {
    struct Case {
        i32 value;
        bool starts;
    } const cases[] = {{0, false}, {2, false}, {-1, false}, {3, true}, {4, true}, {127, true}};
    for (const Emitter& e : kEmitters)
        for (const Case& c : cases) {
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(c.value);
            log().clear();
            in_phase(1);
            put16(kObj + kSound, 0x0055);
            // A marker that must stay in place while the emitter is still charging.
            put16(kObj + kZoom, 0x1111);
            state(e, c.value);
            run(e.fn);
            if (!c.starts) {
                EXPECT_EQ(phase(), 1u);
                EXPECT_EQ(addresses(), (std::vector<u32>{e.follow, kScriptStep, kQueue}));
                EXPECT_EQ(get16(kObj + kZoom), 0x1111u);
                continue;
            }
            // The starting frame still finishes its charging step and draw. The old sound is
            // stopped before the new one is requested, because the new number takes its place in
            // the same word.
            EXPECT_EQ(phase(), 2u);
            EXPECT_EQ(addresses(),
                      (std::vector<u32>{e.follow, kScriptStep, kQueue, kStop, kAbs, kDirection, kRequest}));
            EXPECT_EQ(calls_to(kStop)[0].r4, 0x0055u);
            EXPECT_EQ(calls_to(kRequest)[0].r4, 0x802Cu);
            EXPECT_EQ(get16(kObj + kSound), 0x0123u);
            EXPECT_EQ(get16(kObj + kZoom), 0x0180u);
            EXPECT_EQ(get16(kObj + kSize), 0x0180u);
            EXPECT_EQ(get32(kObj + kListPointer), kGrowList);
        }
}

// Each frame takes a zoom and a size, so the list pointer moves on by four bytes. The counter is
// tested before it goes up: 8 makes debris and becomes 9, while 0xFFFF makes none although it
// wraps to 0.
TEST_F(BeamTest, growing_takes_one_pair_a_frame_and_draws_the_beam_from_its_position) {
    struct Case {
        const char* name;
        u16 counter, pattern;
        bool debris;
    } const cases[] = {
        {"debris on a counter of 8", 8, 5, true},
        {"no debris on 9", 9, 2, false},
        {"counter wraps", 0xFFFF, 3, false},
    };
    constexpr u32 kList = 0x06045000;
    put_words(kList, {0x0200, 0x0300, 0x0400, 0x0500, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(2);
        put32(kObj + kListPointer, kList);
        put16(kObj + kDebrisCounter, c.counter);
        put16(kObj + kPattern, c.pattern);
        run(p_stg_l::f_060E1BFC);
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(get16(kObj + kZoom), 0x0200u);
        EXPECT_EQ(get16(kObj + kSize), 0x0300u);
        EXPECT_EQ(get32(kObj + kListPointer), kList + 4);
        EXPECT_EQ(get16(kObj + kDebrisCounter), u16(c.counter + 1));
        EXPECT_EQ(get16(kObj + kPattern), u32(c.pattern + 1));
        EXPECT_EQ(get16(kObj + kColour), 0x0180u);
        std::vector<u32> order = {kFollow};
        if (c.debris) order.push_back(kDebris);
        order.push_back(kBeam);
        EXPECT_EQ(addresses(), order);
        if (c.debris) {
            const Call d = calls_to(kDebris)[0];
            EXPECT_EQ(d, (Call{kDebris, kObj + kX, 1, 0x4321, 0x3000, 0x0180}));
        }
        const Call b = calls_to(kBeam)[0];
        EXPECT_EQ(b.r4, kObj + kRecord);
        // The low two bits of the pattern, as it was before this frame's increment, choose the
        // list: 5 & 3 is 1, giving 0x060F3010. The stored pattern itself isn't masked and goes on
        // to 6.
        EXPECT_EQ(b.r6, 0x060F3000 + 0x10 * (c.pattern & 3));
        // The start point: the position copied into the handler's frame.
        EXPECT_EQ(get32(b.r5), fx(25));
        EXPECT_EQ(get32(b.r5 + 4), fx(-7));
        EXPECT_EQ(get32(b.r5 + 8), fx(40));
    }
}

// A zero word in place of a zoom ends the growing, and the hold step with its hit test runs in
// that same call. If the stage's value isn't 3, the sound stops and the shrink list is set, yet
// the hit test and the draw still happen once more this frame.
TEST_F(BeamTest, the_grow_lists_end_holds_in_the_same_frame_and_a_state_off_3_starts_the_shrinking) {
    struct Case {
        const char* name;
        i32 value;
        u32 phase_after, pointer_after;
        bool stopped;
    } const cases[] = {
        {"held at 3", 3, 3, 0x06045000, false},
        {"4 shrinks at once", 4, 4, kShrinkList, true},
        {"0 shrinks", 0, 4, kShrinkList, true},
    };
    put_words(0x06045000, {0});
    for (const Emitter& e : kEmitters)
        for (const Case& c : cases) {
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(c.name);
            log().clear();
            in_phase(2);
            put32(kObj + kListPointer, 0x06045000);
            put16(kObj + kZoom, 0x0180);
            // A counter of 1 makes no debris, which keeps that call out of the expected order.
            put16(kObj + kDebrisCounter, 1);
            put16(kObj + kSound, 0x0031);
            state(e, c.value);
            run(e.fn);
            EXPECT_EQ(phase(), c.phase_after);
            EXPECT_EQ(get32(kObj + kListPointer), c.pointer_after);
            // The ending zero must not be taken as a zoom, so the last real value stays.
            EXPECT_EQ(get16(kObj + kZoom), 0x0180u);
            std::vector<u32> order = {e.follow};
            if (c.stopped) order.push_back(kStop);
            order.insert(order.end(), {kVelocity, kHitTest, kBeam});
            EXPECT_EQ(addresses(), order);
            const Call h = calls_to(kHitTest)[0];
            // The arguments are the object, its position, its velocity, a count of 32 and, on the
            // stack, 10.0 in fixed point.
            EXPECT_EQ(h, (Call{kHitTest, kObj, kObj + kX, kObj + kVelocityX, 32, 0x000A0000}));
            EXPECT_EQ(calls_to(kVelocity)[0].r4, kObj + kRecord);
        }
}

// Shrinking draws the beam but makes no hit test. The second run meets the zero word, frees the
// slot and leaves the pointer on that word rather than past it.
TEST_F(BeamTest, shrinking_ends_by_freeing_the_slot_without_a_draw_and_high_phases_shoot) {
    constexpr u32 kList = 0x06045000;
    put_words(kList, {0x0100, 0x0090, 0});
    log().clear();
    in_phase(4);
    put32(kObj + kListPointer, kList);
    put16(kObj + kDebrisCounter, 1);
    run(p_stg_l::f_060E1BFC);
    EXPECT_EQ(get8(kObj), 120u);
    EXPECT_EQ(get16(kObj + kZoom), 0x0100u);
    EXPECT_EQ(get16(kObj + kSize), 0x0090u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kBeam}));

    log().clear();
    run(p_stg_l::f_060E1BFC);
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get32(kObj + kListPointer), kList + 4);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow}));

    log().clear();
    // Takes the freed slot back into use. A phase past the last one is treated like holding:
    // velocity, hit test and beam.
    in_phase(9);
    run(p_stg_l::f_060E1BFC);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kVelocity, kHitTest, kBeam}));
}

// In the charging phase there are three calls, to the follow routine, the script step and the
// queue, and they give the three ticks expected. The value 0 keeps the emitter charging, so the
// combat run takes the same path.
TEST_F(BeamTest, outside_combat_each_call_is_one_tick_and_combat_charges_blocks) {
    for (const Emitter& e : kEmitters) {
        SCOPED_TRACE(e.name);
        log().clear();
        set({});
        ctx.poll_budget = kBudget;
        in_phase(1);
        state(e, 0);
        run(e.fn);
        EXPECT_EQ(ticks(), 3);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        set({.combat = 1});
        ctx.poll_budget = kBudget;
        run(e.fn);
        // With combat on, the test asks only that some time is charged, with fifteen units counted
        // to a tick.
        EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 0);
    }
}

} // namespace
} // namespace stg_l_test
