// The structure's smaller objects: the delayed debris of a turret group, the
// parent-attached beam, the orbiting ring part, and the part records' y
// offsets.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// Addresses of main-program routines that the objects below call. Each fixture records only the
// ones its own object needs.
constexpr u32 kLink = 0x060136A4, kFollow = 0x0601378C, kFragment = 0x0602826E, kStamp = 0x06024280;
constexpr u32 kVelocity = 0x060315C4, kSound = 0x06011B44, kOffScreen = 0x06014634, kMove = 0x06014380;
constexpr u32 kListDraw = 0x0600EE28, kAttach = 0x06013C42, kStopTracked = 0x0604C4F8, kTracked = 0x0604C3DC;
constexpr u32 kScript = 0x060141CC, kStep = 0x0601417A, kPath = 0x06024EA4, kDebris = 0x06028C48;
constexpr u32 kBeam = 0x06010854, kTurnedFollow = 0x06013B9E, kHitPoints = 0x06027B5C, kParts = 0x0602F07E;
constexpr u32 kPush = 0x06014130, kHit = 0x06024826, kActivate = 0x06005F68, kScore = 0x06026F26;
constexpr u32 kBiasDraw = 0x0600E8B8;
// Work variables shared by the stage's objects, which the tests write to play the part of the rest
// of the stage. The set-up clears kLevel, but the bytes from kState on lie just past the range it
// clears.
constexpr u32 kLevel = 0x060F98C0, kState = 0x060F98DE, kSpin = 0x060F98E0, kRadius = 0x060F98E2;

// The two variants get different values in each table, so a wrong index or a wrong stride gives a
// wrong number in the slot.
class DelayedDebris : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(240);
    void SetUp() override {
        StructureTest::SetUp();
        record<kLink, kFollow, kFragment, kStamp, kVelocity, kSound, kOffScreen, kMove, kListDraw>();
        put8(kSlot, 1);
        put16(0x060EFA28, 11);
        put16(0x060EFA2A, 22);
        put16(0x060EFA2C, 0x1100);
        put16(0x060EFA2E, 0x2200);
        put32(0x060F5868, 0x060F1000);
        put32(0x060F586C, 0x060F2000);
    }
    // One call of the object's handler is one frame. The byte at offset 2 of the slot holds the
    // phase, and the tests set it directly to start in the middle of the object's life.
    void frame() { handler(p_arcade_6::f_060E3830, kSlot); }
};

TEST_F(DelayedDebris, the_variant_picks_every_table_entry) {
    for (u32 v : {0u, 1u}) {
        SCOPED_TRACE(v);
        // Each variant starts again from a fresh fixture, because the frame below changes the slot
        // and uses up the random queue.
        SetUp();
        put16(kSlot + 0x70, v);
        // This table has entries of twelve bytes with the wanted long 4 bytes in, so for variant 1
        // it lies at 0x060EFA40.
        put32(0x060EFA30 + 12 * v + 4, 0x00330000);
        g_answers[kFragment] = slot_at(330);
        g_randoms = {0, 5};
        frame();
        EXPECT_EQ(get8(kSlot), 0xFFu);
        EXPECT_EQ(get16(kSlot + 0x14), v ? 22u : 11u);
        EXPECT_EQ(get16(kSlot + 0x5E), v ? 0x2200u : 0x1100u);
        EXPECT_EQ(get32(kSlot + 0x50), 0x00330000u);
        // 0xFFF9 is -7 as a 16-bit word.
        EXPECT_EQ(get16(kSlot + 0x20), 0xFFF9u);
        EXPECT_EQ(first(kFragment)->r5, v ? 0x060F2000u : 0x060F1000u);
        EXPECT_EQ(get8(kSlot + 0x96), 4u) << "5 mod 3, plus 2";
        EXPECT_EQ(get16(kSlot + 0x7A), 44u) << "45, counted down once";
        EXPECT_EQ(count(kListDraw), 0u);
        TearDown();
    }
}

// The first call loads 45 and already counts it down to 44. Call 45 leaves 0, call 46 leaves -1,
// and call 47 finds the negative count and releases.
TEST_F(DelayedDebris, a_delay_of_45_releases_on_the_47th_call) {
    g_randoms = {0};
    frame();
    int calls = 1;
    // The limit of 100 ends the loop if the phase does not change, so a broken countdown fails the
    // comparison below and does not hang.
    while (get8(kSlot + 2) == 1 && calls < 100) {
        // The queue is replaced before each call, so numbers used up or left over in one frame do
        // not shift those of the next.
        g_randoms = {1, 0x42, 0x02};
        frame();
        calls++;
    }
    EXPECT_EQ(calls, 47);
    EXPECT_EQ(count(kSound), 1u);
    EXPECT_EQ(first(kSound)->r4, 78u);
    EXPECT_EQ(first(kStamp)->r4, 0x060F7954u);
    EXPECT_EQ(count(kListDraw), 1u);
}

// The speed is 112 plus the low eight bits: 0xFF gives 367, and 0x1FF gives 367 as well. The spin
// has the size 16 plus its random number: 2 gives 18 and 0x3F gives 79. Both of these have bit 1
// set and come out negative, as 0xFFEE and 0xFFB1, while 0 stays at +16.
TEST_F(DelayedDebris, release_draws_speed_and_spin) {
    struct Case {
        u32 speed_random, spin_random, speed, spin;
    } cases[] = {{0x00, 0x00, 112, 16}, {0xFF, 0x02, 367, 0xFFEE}, {0x1FF, 0x3F, 367, 0xFFB1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin_random);
        SetUp();
        put8(kSlot + 2, 1);
        put8(kSlot + 0x96, 3);
        // A count of -1 is the state in which the wait is over, so a single frame is enough to
        // reach the release.
        put16(kSlot + 0x7A, 0xFFFF);
        g_randoms = {c.speed_random, c.spin_random};
        frame();
        EXPECT_EQ(get16(kSlot + 0x58), c.speed);
        EXPECT_EQ(get16(kSlot + 0x74), c.spin);
        EXPECT_EQ(get16(kSlot + 0x5E), 0u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        TearDown();
    }
}

TEST_F(DelayedDebris, it_lights_up_after_its_straight_flight_and_falls_until_off_screen) {
    put8(kSlot + 2, 2);
    put16(kSlot + 0x7A, 10);
    // The low bits 0x0011 are there to show that lighting up adds 0x2000 to the word and keeps
    // what it held.
    put16(kSlot + 0x18, 0x0011);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x2011u);
    EXPECT_EQ(get16(kSlot + 0x92), 10u);
    // The spin is added to the angle as signed words: 8 plus -16 is -8, stored as 0xFFF8.
    put16(kSlot + 0x74, 0xFFF0);
    put16(kSlot + 0x5E, 0x0008);
    frame();
    EXPECT_EQ(get16(kSlot + 0x5E), 0xFFF8u);
    EXPECT_EQ(get32(kSlot + 0x48), 0xFFFFF000u);
    EXPECT_EQ(get32(kSlot + 0x44), 0x800u);
    g_calls.clear();
    // A nonzero answer ends the object before it moves or draws, so the off-screen test is the
    // only call in that frame.
    g_answers[kOffScreen] = 1;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kOffScreen}));
    EXPECT_EQ(get8(kSlot), 0u);
}

// The path and debris routines take a further argument on the stack, so their recorders also keep
// the long that r15 points to.
class AttachedBeam : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(262);
    void SetUp() override {
        StructureTest::SetUp();
        record<kAttach, kStopTracked, kTracked, kScript, kStep, kListDraw, kVelocity, kBeam>();
        record_with_stack_long<kPath, kDebris>();
        put8(kSlot, 1);
        // At first this word is whatever the spawner left in it. Once the attachment succeeds, the
        // object reuses it for the answer of kTracked.
        put16(kSlot + 0x72, 0x0030);
        for (u32 i = 0; i < 4; i++)
            put32(0x060F5618 + 4 * i, 0x060F3000 + 0x100 * i);
    }
    void frame() { handler(p_arcade_6::f_060E3ACC, kSlot); }
};

TEST_F(AttachedBeam, a_parent_gone_at_the_first_frame_stops_the_spawners_word_as_a_sound) {
    g_answers[kAttach] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kAttach, kStopTracked}));
    EXPECT_EQ(g_calls[0].r5, 0x30u);
    EXPECT_EQ(g_calls[1].r4, 0x30u);
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(AttachedBeam, it_charges_until_the_attack_state_reaches_3) {
    // The answer 7 replaces the 0x30 at offset 0x72. It must be stored, because the firing frame
    // passes it to kStopTracked before it starts the next tracked sound.
    g_answers[kTracked] = 7;
    frame();
    EXPECT_EQ(get8(kSlot), 120u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 0x72), 7u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    put8(kState, 3);
    g_answers[kTracked] = 9;
    g_calls.clear();
    frame();
    EXPECT_EQ(count(kBeam), 0u) << "no beam in the frame it fires";
    EXPECT_EQ(first(kStopTracked)->r4, 7u);
    EXPECT_EQ(first(kTracked)->r4, 0x802Cu);
    EXPECT_EQ(get16(kSlot + 0x60), 0x180u);
    EXPECT_EQ(get32(kSlot + 0xA0), 0x060ECCA0u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
}

TEST_F(AttachedBeam, grow_fire_and_shrink_follow_the_tables) {
    put8(kSlot, 120);
    put8(kSlot + 2, 2);
    put32(kSlot + 0xA0, 0x060ECCA0);
    // The table holds pairs that end with a zero. The first frame copies 0x200 and 0x300 to the
    // words at 0x60 and 0x62, and the second meets the zero and goes on to phase 3.
    put_words(0x060ECCA0, {0x200, 0x300, 0, 0});
    // The shrink table starts with its end mark, so the first frame spent in phase 4 already frees
    // the slot.
    put_words(0x060ECCCC, {0});
    put8(kState, 3);
    put16(kSlot + 0x7E, 8);
    // Pattern 2 selects the list at 0x060F3000 + 0x200. Taking the index after its increment would
    // give another address.
    put16(kSlot + 0x14, 2);
    frame();
    EXPECT_EQ(get16(kSlot + 0x60), 0x200u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x300u);
    EXPECT_EQ(count(kPath), 0u);
    EXPECT_EQ(count(kDebris), 1u) << "debris when the timer was a multiple of 8";
    EXPECT_EQ(g_stack_longs[kDebris][0], 384u);
    EXPECT_EQ(first(kBeam)->r6, 0x060F3200u) << "segment list by the pattern before its increment";
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    // The path call is absent while the beam grows and appears in the frame that reaches phase 3.
    ASSERT_EQ(count(kPath), 1u);
    EXPECT_EQ(*first(kPath), (Call{kPath, kSlot, kSlot + 0x34, kSlot + 0x40, 32}));
    EXPECT_EQ(g_stack_longs[kPath][0], 0x000A0000u);
    // An attack state other than 3 ends the firing: the object moves to phase 4 in this frame and
    // is gone after the next.
    put8(kState, 2);
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(count(kPath), 1u) << "the frame that starts shrinking still tests";
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kBeam), 0u);
}

class RingPart : public StructureTest {
  protected:
    static constexpr u32 kSlot = slot_at(222);
    void SetUp() override {
        StructureTest::SetUp();
        record<kTurnedFollow, kHitPoints, kPush, kHit, kActivate, kScore, kBiasDraw>();
        record_with_stack_long<kParts>();
        put8(kSlot, 1);
    }
    void frame() { handler(p_arcade_6::f_060E3CE0, kSlot); }
};

// With kLevel at 0 the part sets itself up and then stays in phase 1 without drawing. Once the
// level is set, one single frame does the placing, the tests and the drawing, and moves the phase
// from 1 to 3.
TEST_F(RingPart, it_waits_unseen_for_the_level_then_places_tests_and_draws) {
    frame();
    EXPECT_EQ(get8(kSlot), 117u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(count(kBiasDraw), 0u);
    put32(kLevel, 1);
    put8(kState, 2);
    // Index 3 picks the word 6 bytes into the table. Its 0x4000 plus the shared spin of 0x0100
    // makes the angle 0x4100.
    put16(kSlot + 0x70, 3);
    put16(0x060ED40C + 6, 0x4000);
    put16(kSpin, 0x0100);
    // The radius is a signed word: 0xFF00 must reach the push call sign-extended, as 0xFFFFFF00.
    put16(kRadius, 0xFF00);
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(g_stack_longs[kParts][0], 0xFFFF8040u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x4100u);
    EXPECT_EQ(*first(kPush), (Call{kPush, kSlot + 0x34, kSlot + 0x34, 0x4100, 0xFFFFFF00}));
    // With 32 directions each one spans 0x800, and 0x4100 divided by 0x800 is 8 after rounding
    // down.
    EXPECT_EQ(get16(kSlot + 0x14), 63u + 8) << "direction 8 of 32";
    EXPECT_EQ(given(g_calls.back(), 2), (Call{kBiasDraw, kSlot + 0x10, 0xFFFA0000, 0, 0}));
}

TEST_F(RingPart, the_attack_state_decides_its_hits_and_its_end) {
    // In state 0 no hit test is made. In state 1 a hit of -1 with no points left explodes, scores
    // and sets the shared state to 0xFF, while a hit of 0 changes nothing. When the state is
    // already 0xFF the part explodes without a test, and scores only if its own points are 0.
    struct Case {
        u32 state, hit, hit_points;
        size_t tests, explodes, scores;
        u32 state_after;
    } cases[] = {{0, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                 {1, 0xFFFFFFFF, 0, 1, 1, 1, 0xFF},
                 {0xFF, 0, 5, 0, 1, 0, 0xFF},
                 {0xFF, 0, 0, 0, 1, 1, 0xFF},
                 {1, 0, 0, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        put8(kSlot + 2, 2);
        put8(kState, c.state);
        put16(kSlot + 0x92, c.hit_points);
        g_answers[kHit] = c.hit;
        frame();
        EXPECT_EQ(count(kHit), c.tests);
        EXPECT_EQ(count(kActivate), c.explodes);
        EXPECT_EQ(count(kScore), c.scores);
        if (c.scores) {
            EXPECT_EQ(first(kScore)->r5, 200000u);
        }
        EXPECT_EQ(get8(kState), c.state_after);
        EXPECT_EQ(count(kBiasDraw), 1u) << "drawn once more";
        TearDown();
    }
}

class RecordOffsets : public StructureTest {};

// The record pointer sits at offset 0xBC of the slot, records are 96 bytes long and the y offset
// is the long at 64. Record 0 always gets 0; the next three get r5, or 0 when r5 is negative.
TEST_F(RecordOffsets, the_first_record_stays_on_the_object_the_others_stand_apart) {
    const u32 slot = slot_at(220), records = 0x060B799C;
    struct Case {
        u32 r5, others;
    } cases[] = {{0x00140000, 0x00140000}, {0xFFFFFFFF, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r5);
        put32(slot + 0xBC, records);
        // Five records are filled although four are written, so the fifth shows where the loop
        // stops.
        for (u32 i = 0; i < 5; i++)
            put32(records + 96 * i + 64, 0x5555);
        // The long right after the y offset must survive, which shows that the store is one long
        // wide.
        put32(records + 68, 0x7777);
        // This routine is a plain subroutine, so it is run with its arguments in r4 and r5 and not
        // through the object handler.
        ctx.r[4] = slot;
        ctx.r[5] = c.r5;
        run(p_arcade_6::f_060E4284);
        EXPECT_EQ(get32(records + 64), 0u);
        for (u32 i = 1; i < 4; i++)
            EXPECT_EQ(get32(records + 96 * i + 64), c.others);
        EXPECT_EQ(get32(records + 96 * 4 + 64), 0x5555u) << "exactly four records";
        EXPECT_EQ(get32(records + 68), 0x7777u);
    }
}

} // namespace
