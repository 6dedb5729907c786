// The stage 6 boss: its set-up, release and entry; the frame structure (the
// per-frame routines, the battle counter, the hit test and the parts); the
// first form's alternating attacks, form change and table attacks; the
// second form's countdown, explosions and attacks; and its destruction and
// removal off the screen.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

// Runs f_060E5110 on slot 100 a frame at a time and compares the order of the calls it makes, its
// phase byte, and the work variables through which it commands its parts. A frame starts with the
// code of the current phase, found through a table that SetUp writes into memory; the battle
// counter, the frame-tail routines, the hit test and the drawing follow as the phase allows.
// Expected call lists are therefore joined from a phase's own calls and the shared lists below.
// Random results are predicted by stepping a copy of the seed, so the tests also fix the number
// and order of draws.
constexpr u32 kBoss = slot_at(100);
constexpr u32 kParts = 0x060BF44C + 96 * 10;
constexpr u32 kPhaseTable = 0x060E5158, kPhaseBase = 0x060E514A;
constexpr u32 kStarts[15] = {0x060E5176, 0x060E5264, 0x060E52EC, 0x060E536E, 0x060E5380,
                             0x060E54AA, 0x060E54D8, 0x060E5658, 0x060E56A8, 0x060E56F0,
                             0x060E579A, 0x060E5848, 0x060E5888, 0x060E58DC, 0x060E59C8};

constexpr u32 kVolleyRoutine = 0x060E4856, kFiring = 0x060E4D7A, kCannon = 0x060E48F8, kTurrets = 0x060E4C76,
              kRing = 0x060E448A, kEnd = 0x060E4FBC;
constexpr u32 kReserve = 0x06017716, kSpawn = 0x06032562, kLink = 0x06015654, kSound = 0x060120EC,
              kStop = 0x0604FD5C, kPlace = 0x0601573C, kHit = 0x06027D42, kScore = 0x0602A246,
              kDraw = 0x0600F1F8, kAimed = 0x060320C0, kBlast = 0x0602B58E, kProject = 0x0600C1F4,
              kOffScreen = 0x060165E4, kRelease = 0x0601788A;
const std::vector<u32> kFrameTail = {kVolleyRoutine, kFiring, kCannon, kTurrets, kRing};
// One placing call, then one draw for each of the four parts.
const std::vector<u32> kParted = {kPlace, kDraw, kDraw, kDraw, kDraw};
// The hit test comes after the placing and before the first draw.
const std::vector<u32> kHitParted = {kPlace, kHit, kDraw, kDraw, kDraw, kDraw};

// Work variables the boss commands through.
constexpr u32 kBattle = 0x060F6D9C, kRingMode = 0x060F6DA0, kVolleys = 0x060F6DA4, kCannonMode = 0x060F6DA8,
              kFiringMode = 0x060F6DAC, kTurretMode = 0x060F6DB0, kTurretBytes = 0x060F6DB4,
              kRingState = 0x060F6DBA, kRingAngle = 0x060F6DBC, kRingRadius = 0x060F6DBE,
              kOrbitCommand = 0x060F6DC0, kGroupCommands = 0x060F6D88;
constexpr u32 kActions = 0x060ECAF4, kFirstHp = 0x060ECB84, kSecondHp = 0x060ECBA4;
constexpr u32 kTurretHandler = 0x060E5B44, kOrbitHandler = 0x060E40F8, kRingHandler = 0x060E3EBA;

// The part-record reservation: hands out the test's run, or none.
struct Reserve {
    // Switches the reservation to failing, to test the retry.
    static bool& full() {
        static bool f;
        return f;
    }
    static void fn(SH2Context& c) {
        log().push_back({kReserve, c.r[4], c.r[5], 0, 0, 0});
        if (full()) {
            c.r[0] = 0;
        } else {
            // On success the slot gets the pointer to its records and their number; on failure it
            // is left untouched and the answer is 0.
            put32(c.r[4] + 0xBC, kParts);
            put_bytes(c.r[4] + 0x9D, {u8(c.r[5])});
            c.r[0] = kParts;
        }
        rts(c);
    }
};
using Sound = Answer<kSound>;
using Hit = Answer<kHit>;
using End = Answer<kEnd>;
using Blast = Answer<kBlast>;
using OffScreen = Answer<kOffScreen>;

// Steps the caller's copy of the seed by the same rule as the code under test and returns the
// whole new state. A test must call it once for each draw the frame makes, or later predictions
// drift.
u32 next_random(u32& seed) {
    seed = seed * 5 + 0x3573;
    return seed;
}
u32 part(u32 i) {
    return kParts + 96 * i;
}

class Stage6BossTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (u32 a : {kVolleyRoutine, kFiring, kCannon, kTurrets, kRing, kSpawn, kLink, kStop, kPlace, kScore,
                      kDraw, kAimed, kProject, kRelease})
            stand_in(a, recorder(a));
        stand_in(kReserve, Reserve::fn);
        stand_in(kSound, Sound::fn);
        stand_in(kHit, Hit::fn);
        stand_in(kEnd, End::fn);
        stand_in(kBlast, Blast::fn);
        stand_in(kOffScreen, OffScreen::fn);
        Reserve::full() = false;
        Sound::value() = 3;
        Hit::value() = 0;
        // All ones means the attack is still going on, so the waiting phases hold until a test
        // answers 0.
        End::value() = 0xFFFFFFFF;
        Blast::value() = 0;
        OffScreen::value() = 0;
        // Entries are 16-bit offsets from kPhaseBase, not addresses: phase 0 is stored as
        // 0x060E5176 - 0x060E514A = 0x2C.
        for (u32 p = 0; p < 15; p++)
            put16(kPhaseTable + 2 * p, kStarts[p] - kPhaseBase);
        // The boss finds its turrets, orbiting parts and ring by the handlers in these slots, so
        // anything left here would change its choices.
        for (u32 n = 208; n < 256; n++) {
            put_bytes(slot_at(n), {0});
            put32(slot_at(n) + 4, 0);
        }
        // Clears the whole block of work variables, from the group commands up to and including
        // the orbit command.
        for (u32 a = kGroupCommands; a < 0x060F6DC4; a += 4)
            put32(a, 0);
        put32(p_mnk::kGameProgress, 0);
        put32(kRandomSeed, 0x00C0FFEE);
        for (u32 i = 0; i < 16; i++) {
            // Each value tells its table and its index: 102 can only be entry 2 of the first
            // table, 200 only entry 0 of the second.
            put16(kFirstHp + 2 * i, 100 + i);
            put16(kSecondHp + 2 * i, 200 + i);
        }
        put_bytes(kBoss, {118, 0, 0});
        put32(kBoss + 0xBC, kParts);
        for (u32 i = 0; i < 4; i++)
            put16(part(i) + 4, 0x40 + i);
        // One living turret, as the first form would otherwise change at its first choice.
        place(210, kTurretHandler, 119);
    }
    // The address is a template argument of Answer, so an address known only at run time needs
    // this switch. An address added to the loop in SetUp needs a case here too, or it is logged as
    // kRelease.
    static SH2Fn recorder(u32 a) {
        switch (a) {
        case kVolleyRoutine:
            return Answer<kVolleyRoutine>::fn;
        case kFiring:
            return Answer<kFiring>::fn;
        case kCannon:
            return Answer<kCannon>::fn;
        case kTurrets:
            return Answer<kTurrets>::fn;
        case kRing:
            return Answer<kRing>::fn;
        case kSpawn:
            return Answer<kSpawn>::fn;
        case kLink:
            return Answer<kLink>::fn;
        case kStop:
            return Answer<kStop>::fn;
        case kPlace:
            return Answer<kPlace>::fn;
        case kScore:
            return Answer<kScore>::fn;
        case kDraw:
            return Answer<kDraw>::fn;
        case kAimed:
            return Answer<kAimed>::fn;
        case kProject:
            return Answer<kProject>::fn;
        default:
            return Answer<kRelease>::fn;
        }
    }
    void place(u32 n, u32 handler, u8 kind = 1) {
        put_bytes(slot_at(n), {kind});
        put32(slot_at(n) + 4, handler);
    }
    void at_phase(u8 phase) { put_bytes(kBoss + 2, {phase}); }
    u32 phase() const { return get8(kBoss + 2); }
    // Clears the log first, so that calls_to afterwards sees this frame alone.
    std::vector<u32> frame() {
        log().clear();
        run(p_stg_l::f_060E5110, kBoss);
        return addresses();
    }
    static std::vector<u32> join(std::initializer_list<std::vector<u32>> parts) {
        std::vector<u32> v;
        for (const auto& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    }
    // The action table: every column of each row holds one action.
    void actions(std::initializer_list<i8> by_row) {
        u32 row = 0;
        for (i8 a : by_row) {
            // The column is drawn at random; filling all eight makes the result depend on the row
            // only.
            for (u32 k = 0; k < 8; k++)
                put_bytes(kActions + 8 * row + k, {u8(a)});
            row++;
        }
    }
};

TEST_F(Stage6BossTest, set_up_prepares_the_boss_its_parts_and_the_work_variables_then_waits) {
    put_bytes(kBoss, {1, 0, 0});
    // Non-zero values beforehand show that the set-up clears these variables itself.
    for (u32 a : {kRingMode, kVolleys, kCannonMode, kFiringMode, kTurretMode, kOrbitCommand})
        put32(a, 7);
    put16(kRingAngle, 9);
    put16(kRingRadius, 9);
    put_bytes(kRingState, {9});
    put_words(0x060ED544, {0x11, 0x22, 0x33, 0x44});
    put_words(0x060ED54C, {0x55, 0x66, 0x77, 0x88});
    put32(part(2) + 60, 5);
    put32(part(2) + 68, 5);
    put16(kBoss + 126, 44);
    // Progress 0x20 picks entry 2 of the strength table, hence 102 in both the current and the
    // starting strength below.
    put32(p_mnk::kGameProgress, 0x20);
    put32(p_mnk::kEnemiesAppeared, 6);
    EXPECT_EQ(frame(), join({{kReserve, kSpawn, kLink}, kParted}));
    EXPECT_EQ(calls_to(kReserve)[0].r5, 4u);
    EXPECT_EQ(calls_to(kSpawn)[0], (Call{kSpawn, kBoss, 0x060ECE5C, 0, 208, 0x8030}));
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
    EXPECT_EQ(get8(kBoss), 118u);
    EXPECT_EQ(phase(), 1u);
    for (u32 a : {kRingMode, kVolleys, kCannonMode, kFiringMode, kTurretMode, kOrbitCommand})
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get16(kRingAngle), 0u);
    EXPECT_EQ(get16(kRingRadius), 0u);
    EXPECT_EQ(get8(kRingState), 0u);
    EXPECT_EQ(get8(kBoss + 0x91), 0x84u);
    EXPECT_EQ(get16(kBoss + 0x8E), 55u);
    EXPECT_EQ(get16(kBoss + 0x9E), 0x5000u);
    EXPECT_EQ(get8(kBoss + 16), 96u);
    EXPECT_EQ(get32(kBoss + 108), 0x060F3210u);
    EXPECT_EQ(get16(kBoss + 126), 0u) << "the wait does not count the battle";
    EXPECT_EQ(get16(kBoss + 0x92), 102u);
    EXPECT_EQ(get16(kBoss + 0x94), 102u);
    EXPECT_EQ(get32(p_mnk::kEnemiesAppeared), 7u);
    for (u32 i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(get16(part(i) + 4), 0x11 * (i + 1));
        EXPECT_EQ(get16(part(i) + 16), 0x55 + 0x11 * i);
        EXPECT_EQ(get32(part(i) + 60), 0u);
        // The first part stays at the centre while the other three start 20.0 away, the spread
        // that the entry later closes.
        EXPECT_EQ(get32(part(i) + 64), i == 0 ? 0u : 0x00140000u);
        EXPECT_EQ(get32(part(i) + 68), 0u);
        EXPECT_EQ(get32(part(i) + 92), 0x060F3210u);
        EXPECT_EQ(calls_to(kDraw)[i].r4, kBoss + 16);
        EXPECT_EQ(calls_to(kDraw)[i].r5, part(i));
        EXPECT_EQ(calls_to(kDraw)[i].r6, 0u);
    }
    // Still waiting: placed and drawn, nothing more.
    EXPECT_EQ(frame(), kParted);
    EXPECT_EQ(phase(), 1u);
}

TEST_F(Stage6BossTest, set_up_retries_until_the_part_records_are_free) {
    put_bytes(kBoss, {1, 0, 0});
    Reserve::full() = true;
    EXPECT_EQ(frame(), (std::vector<u32>{kReserve}));
    // The kind is written before the reservation is tried, while the phase stays 0 so that the
    // next frame starts the set-up again.
    EXPECT_EQ(get8(kBoss), 118u);
    EXPECT_EQ(phase(), 0u);
    Reserve::full() = false;
    EXPECT_EQ(frame(), join({{kReserve, kSpawn, kLink}, kParted}));
    EXPECT_EQ(phase(), 1u);
}

TEST_F(Stage6BossTest, a_release_before_the_set_up_lets_the_boss_in_the_same_frame) {
    put_bytes(kBoss, {1, 0, 0});
    // The battle variable is what the waiting phase looks at. As it is already set, the set-up,
    // the wait and the release all pass in one frame, and the counter reaches 1.
    put32(kBattle, 1);
    Sound::value() = 0xFFFFFF85; // a slot number taken as a signed byte
    EXPECT_EQ(frame(), join({{kReserve, kSpawn, kLink, kSound}, kFrameTail, kParted}));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x8030u);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get16(kBoss + 126), 1u);
    EXPECT_EQ(get16(kBoss + 116), 0xFF85u);
    EXPECT_EQ(get32(kBoss + 64), 0x00140000u);
    EXPECT_EQ(get32(kBoss + 68), 0u);
    for (u32 a : kFrameTail)
        EXPECT_EQ(calls_to(a)[0].r4, kBoss);
}

TEST_F(Stage6BossTest, the_entry_closes_the_parts_in_nineteen_frames_and_starts_the_fight) {
    struct Case {
        const char* name;
        u32 sound_slot;
        // The entry sound is stopped only if a slot was kept for it; 0xFFFF, which is -1, means
        // there is none and only the next sound is started.
        std::vector<u32> end_calls;
    } const cases[] = {
        {"entry sound playing", 5, {kStop, kSound}},
        {"entry sound not started", 0xFFFF, {kSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(2);
        put32(kBoss + 64, 0x00140000);
        put32(kBoss + 68, 0);
        put16(kBoss + 116, c.sound_slot);
        put16(kBoss + 126, 0);
        for (u32 i = 0; i < 4; i++)
            put16(part(i) + 4, 0x40 + i);
        for (u32 f = 1; f < 19; f++) {
            // The entry runs without the frame-tail routines and without the hit test.
            EXPECT_EQ(frame(), join({{}, kParted})) << f;
            EXPECT_EQ(phase(), 2u) << f;
            EXPECT_EQ(get32(part(1) + 64), get32(kBoss + 64)) << f;
        }
        // After 18 frames the remaining spread, 0x17000, is smaller than the closing speed,
        // 0x1B000, so the next step passes zero and ends the entry.
        EXPECT_EQ(get32(kBoss + 64), 0x00017000u);
        EXPECT_EQ(get32(kBoss + 68), 0x0001B000u);
        EXPECT_EQ(frame(), join({c.end_calls, kParted}));
        EXPECT_EQ(phase(), 3u);
        for (const Call& stop : calls_to(kStop))
            EXPECT_EQ(stop.r4, 5u);
        EXPECT_EQ(calls_to(kSound)[0].r4, 0x8031u);
        EXPECT_EQ(get32(kBoss + 64), 0u);
        EXPECT_EQ(get32(kBoss + 68), 0u);
        EXPECT_EQ(get32(part(1) + 64), 0u) << "a negative spread puts the parts at 0";
        EXPECT_EQ(get16(part(0) + 4), 0u);
        EXPECT_EQ(get16(part(1) + 4), 0x41u);
        // The fight opens with the ring and the firing switched on.
        EXPECT_EQ(get8(kRingState), 1u);
        EXPECT_EQ(get32(kFiringMode), 1u);
        EXPECT_EQ(get32(kRingMode), 1u);
        // The counter runs during the entry, one for each of the 19 frames.
        EXPECT_EQ(get16(kBoss + 126), 19u);
    }
}

TEST_F(Stage6BossTest, the_battle_counter_raises_the_level_and_ends_each_form_at_5400) {
    struct Case {
        const char* name;
        u8 phase;
        // The limits are compared after the count: 2700 before the frame is 2701 in it and sets
        // level 2. At 5400 the first form goes to phase 8 and the second to 12, but phase 14 is
        // left alone. From 0x7FFF the count becomes negative and lies below every limit.
        u32 counter_before;
        u32 level_before, level_after, phase_after;
    } const cases[] = {
        {"2700 leaves the level", 5, 2699, 1, 1, 5},
        {"2701 sets 2", 5, 2700, 1, 2, 5},
        {"3599 keeps 2", 5, 3598, 2, 2, 5},
        {"3600 sets 3", 5, 3599, 2, 3, 5},
        {"5400 in the first form", 5, 5399, 3, 3, 8},
        {"5400 in phase 7", 7, 5399, 3, 3, 8},
        {"5400 in phase 11", 11, 5399, 3, 3, 12},
        {"5400 in phase 10", 10, 5399, 3, 3, 12},
        {"5400 in phase 14", 14, 5399, 3, 3, 14},
        {"5401 in phase 14", 14, 5400, 3, 3, 14},
        {"counter wraps negative", 5, 0x7FFF, 1, 1, 5},
        {"phase 200 counts too", 200, 2700, 1, 2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(c.phase);
        put16(kBoss + 126, c.counter_before);
        put32(kBattle, c.level_before);
        // A long pause or limit, so that a phase change in these rows comes from the counter.
        put16(kBoss + 0x8C, 100);
        frame();
        EXPECT_EQ(get16(kBoss + 126), (c.counter_before + 1) & 0xFFFF);
        EXPECT_EQ(get32(kBattle), c.level_after);
        EXPECT_EQ(phase(), c.phase_after);
    }
}

TEST_F(Stage6BossTest, the_hit_test_runs_in_the_fighting_phases_and_changes_form_or_destroys) {
    struct Case {
        const char* name;
        u8 phase;
        // An answer of 1 leaves the phase alone; all ones means the strength is spent. That sends
        // the first form to phase 8 and the second to 12, and only the second also scores.
        u32 counter, hit;
        std::vector<u32> calls;
        u32 phase_after;
    } const cases[] = {
        {"hit in phase 5", 5, 0, 1, join({{kEnd}, kFrameTail, kHitParted}), 5},
        {"spent in phase 5", 5, 0, 0xFFFFFFFF, join({{kEnd}, kFrameTail, kHitParted}), 8},
        {"spent in phase 11", 11, 0, 0xFFFFFFFF,
         join({{kEnd}, kFrameTail, {kPlace, kHit, kScore}, std::vector<u32>(4, kDraw)}), 12},
        {"spent as the counter sets phase 8", 7, 5399, 0xFFFFFFFF, join({{kEnd}, kFrameTail, kHitParted}), 8},
        {"spent on the frame phase 3 hands over", 3, 0, 0xFFFFFFFF, kHitParted, 8},
        {"phase 14 is not hit", 14, 0, 0xFFFFFFFF, join({kFrameTail, kParted}), 14},
        {"waiting is not hit", 1, 0, 0xFFFFFFFF, kParted, 1},
    };
    // When the counter has already set phase 8, a spent strength in the same frame keeps it at 8
    // and does not run on to the second form's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(c.phase);
        put16(kBoss + 126, c.counter);
        Hit::value() = c.hit;
        EXPECT_EQ(frame(), c.calls);
        EXPECT_EQ(phase(), c.phase_after);
        for (const Call& h : calls_to(kHit))
            EXPECT_EQ(h.r5, 0x060ECC24u);
        for (const Call& h : calls_to(kScore))
            EXPECT_EQ(h.r5, 800000u);
    }
}

TEST_F(Stage6BossTest, parts_take_the_boss_colour_every_frame) {
    // Phase 14 has no calls of its own here, so the copy is shown to belong to the common part of
    // the frame.
    at_phase(14);
    put16(kBoss + 24, 0x1234);
    frame();
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get16(part(i) + 8), 0x1234u) << i;
}

TEST_F(Stage6BossTest, the_first_form_changes_when_turrets_are_gone_it_is_half_spent_or_late) {
    struct Case {
        const char* name;
        bool turret;
        // The strength is compared with half the start, rounded down: 101 / 2 = 50, so 49 changes
        // the form and 50 does not. The counter has to be above 2700.
        u32 hp, start_hp, counter;
        bool change;
    } const cases[] = {
        {"turrets gone at full strength", false, 100, 100, 0, true},
        {"49 of 100", true, 49, 100, 0, true},
        {"50 of 100", true, 50, 100, 0, false},
        {"49 of 101", true, 49, 101, 0, true},
        {"50 of 101", true, 50, 101, 0, false},
        {"counter 2700", true, 100, 100, 2700, false},
        {"counter 2701", true, 100, 100, 2701, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(4);
        // The replacement keeps kind 119 and differs only in its handler, so this row shows that
        // turrets are known by their handler and not by their kind.
        place(210, c.turret ? kTurretHandler : 0x06001234, 119);
        put16(kBoss + 0x92, c.hp);
        put16(kBoss + 0x94, c.start_hp);
        put16(kBoss + 126, c.counter);
        put16(kBoss + 114, 0);
        put16(kBoss + 0x80, 0);
        // A value of 9 in each, to show that the change of form switches them all off.
        for (u32 a : {kVolleys, kFiringMode, kCannonMode, kTurretMode})
            put32(a, 9);
        put16(part(1) + 4, 0x41);
        const std::vector<u32> calls = frame();
        if (c.change) {
            EXPECT_EQ(calls, join({{kSpawn}, kFrameTail, kHitParted}));
            EXPECT_EQ(calls_to(kSpawn)[0], (Call{kSpawn, kBoss, 0x060F3038, 0, 208, 48}));
            EXPECT_EQ(phase(), 6u);
            EXPECT_EQ(get16(kBoss + 114), 1u);
            EXPECT_EQ(get16(part(1) + 4), 172u);
            EXPECT_EQ(get16(kBoss + 0x8C), 60u);
            for (u32 a : {kVolleys, kFiringMode, kCannonMode, kTurretMode})
                EXPECT_EQ(get32(a), 0u);
            // The change leaves the alternation count as it was; only a chosen attack moves it on.
            EXPECT_EQ(get16(kBoss + 0x80), 0u);
        } else {
            EXPECT_EQ(calls, join({kFrameTail, kHitParted}));
            EXPECT_EQ(phase(), 5u);
            EXPECT_EQ(get32(kTurretMode), 1u);
            EXPECT_EQ(get16(kBoss + 0x80), 1u);
        }
    }
}

TEST_F(Stage6BossTest, the_first_form_alternates_volleys_and_turret_fire) {
    struct Case {
        const char* name;
        // The lowest bit of the count chooses: odd gives volleys, even turret fire, and 0xFFFF is
        // odd and wraps to 0. In an even turn the cannon joins in only with fewer than four
        // turrets left.
        u32 alternation, progress, turrets;
        u32 volleys, cannon, firing, kind;
        bool odd;
    } const cases[] = {
        {"odd, progress 0", 7, 0, 1, 4, 0, 0, 1, true},
        {"odd, progress 128", 0xFFFF, 128, 1, 8, 0, 0, 1, true},
        {"even with four turrets", 2, 0, 4, 9, 0, 1, 2, false},
        {"even with three turrets", 2, 0, 3, 9, 1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(4);
        // Removes the turret that SetUp put in slot 210, which would otherwise be counted with
        // those placed below.
        for (u32 n = 208; n < 256; n++)
            put_bytes(slot_at(n), {0});
        for (u32 k = 0; k < c.turrets; k++)
            place(230 + k, kTurretHandler, 119);
        put16(kBoss + 0x92, 100);
        put16(kBoss + 0x94, 100);
        put16(kBoss + 126, 0);
        put16(kBoss + 0x80, c.alternation);
        put32(kVolleys, 9);
        put32(p_mnk::kGameProgress, c.progress);
        u32 seed = 0x00C0FFEE;
        const u32 draw = next_random(seed);
        frame();
        EXPECT_EQ(phase(), 5u);
        EXPECT_EQ(get16(kBoss + 0x80), (c.alternation + 1) & 0xFFFF);
        EXPECT_EQ(get32(kTurretMode), 1u);
        EXPECT_EQ(get32(kCannonMode), c.cannon);
        EXPECT_EQ(get32(kFiringMode), c.firing);
        EXPECT_EQ(get16(kBoss + 0x70), c.kind);
        if (c.odd) {
            // This seed's draw leaves 4 when divided by 7, so the rows expect 4 + 4 = 8 and 8 + 4
            // = 12 volleys. The even rows use the same draw for the time limit, 300 + 33 = 333.
            EXPECT_EQ(get32(kVolleys), c.volleys + draw % 7);
            EXPECT_EQ(get16(kBoss + 0x8C), c.progress == 0 ? 480u : 420u);
        } else {
            EXPECT_EQ(get32(kVolleys), 9u) << "left as it was";
            EXPECT_EQ(get16(kBoss + 0x8C), 300 + draw % 50);
        }
        EXPECT_EQ(get32(kRandomSeed), seed);
        // Puts the seed back, so each row predicts from the same start.
        put32(kRandomSeed, 0x00C0FFEE);
    }
}

TEST_F(Stage6BossTest, the_first_wait_goes_back_to_a_choice_when_the_attack_is_over) {
    at_phase(5);
    End::value() = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(calls_to(kEnd)[0].r4, kBoss);
    // An answer of 0 ends the attack, and the boss returns to phase 4 to choose again.
    End::value() = 0;
    frame();
    EXPECT_EQ(phase(), 4u);
}

TEST_F(Stage6BossTest, the_pause_ends_on_its_n_plus_first_frame_with_a_table_attack) {
    actions({3, 3, 3, 3});
    at_phase(6);
    // A pause of 2 counts to 1 and then 0; the third frame finds 0 and acts.
    put16(kBoss + 0x8C, 2);
    frame();
    frame();
    EXPECT_EQ(phase(), 6u);
    EXPECT_EQ(get16(kBoss + 0x8C), 0u);
    frame();
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(get32(kTurretMode), 2u);
    EXPECT_EQ(get32(kFiringMode), 0u);
}

TEST_F(Stage6BossTest, table_attacks_take_their_row_from_the_orbiting_and_ring_parts) {
    struct Case {
        const char* name;
        bool orbit, ring;
        u32 orbit_command;
        u8 ring_state;
        // The row is 1 if the orbiting parts are gone plus 2 if the ring is gone. A part that
        // still has its slot counts as gone once its command or state says so.
        u32 row;
    } const cases[] = {
        {"both present and calm", true, true, 0, 0, 0},
        {"orbiting parts gone", false, true, 0, 0, 1},
        {"orbiting parts commanded away", true, true, 0xFFFFFFFF, 0, 1},
        {"ring gone", true, false, 0, 0, 2},
        {"ring released", true, true, 0, 0xFF, 2},
        {"both gone", false, false, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 row = 0; row < 4; row++)
            for (u32 k = 0; k < 8; k++)
                put_bytes(kActions + 8 * row + k, {u8(row == c.row ? 1 : 7)});
        place(220, c.orbit ? kOrbitHandler : 0);
        place(221, c.ring ? kRingHandler : 0);
        put32(kOrbitCommand, c.orbit_command);
        put_bytes(kRingState, {c.ring_state});
        at_phase(6);
        put16(kBoss + 0x8C, 0);
        put16(kBoss + 0x70, 0);
        frame();
        EXPECT_EQ(get16(kBoss + 0x70), 4u) << "action 1 chosen";
    }
}

TEST_F(Stage6BossTest, each_table_action_writes_its_modes_volleys_and_limit) {
    struct Case {
        i8 action;
        // The markers 88, 99 and 66 stand where an action must not write. Actions 7 and -1 match
        // no entry and leave every mode alone, yet the phase still moves on; action 4 sets its
        // modes but keeps the volley count.
        u32 ring, cannon, command, volleys_base, volleys_mod, kind;
    } const cases[] = {
        {0, 2, 1, 0, 0, 0, 5},       {1, 1, 1, 1, 0, 0, 4},  {2, 2, 0, 0, 2, 3, 6},
        {3, 1, 1, 0, 4, 7, 1},       {4, 1, 1, 0, 99, 0, 1}, {7, 88, 88, 88, 99, 0, 66},
        {-1, 88, 88, 88, 99, 0, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        actions({c.action, c.action, c.action, c.action});
        at_phase(6);
        put16(kBoss + 0x8C, 0);
        put16(kBoss + 0x70, 66);
        for (u32 a : {kRingMode, kCannonMode, kOrbitCommand})
            put32(a, 88);
        put32(kVolleys, 99);
        u32 seed = 0x00C0FFEE;
        // The column is drawn first, even though all columns are equal here, and the volley draw
        // uses the next number: 2 + 1 = 3 for action 2 and 4 + 4 = 8 for action 3.
        next_random(seed); // the column
        const u32 extra = c.volleys_mod ? next_random(seed) % c.volleys_mod : 0;
        frame();
        EXPECT_EQ(get32(kRingMode), c.ring);
        EXPECT_EQ(get32(kCannonMode), c.cannon);
        EXPECT_EQ(get32(kOrbitCommand), c.command);
        EXPECT_EQ(get32(kVolleys), c.volleys_base + extra);
        EXPECT_EQ(get16(kBoss + 0x70), c.kind);
        // The pause count has already gone from 0 to -1 when the action is taken. Known actions
        // replace it with 480; the others leave 0xFFFF.
        EXPECT_EQ(get16(kBoss + 0x8C), c.kind == 66 ? 0xFFFFu : 480u);
        EXPECT_EQ(get32(kRandomSeed), seed);
        EXPECT_EQ(phase(), 7u);
        put32(kRandomSeed, 0x00C0FFEE);
    }
}

TEST_F(Stage6BossTest, the_table_wait_settles_the_ring_and_draws_the_next_pause) {
    struct Case {
        // Only state 3 is set back to 1. State 2 and the released state 0xFF are kept.
        u8 ring_state, after;
    } const cases[] = {{3, 1}, {2, 2}, {0xFF, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ring_state));
        at_phase(7);
        put_bytes(kRingState, {c.ring_state});
        End::value() = 0;
        u32 seed = 0x00C0FFEE;
        const u32 draw = next_random(seed);
        frame();
        EXPECT_EQ(phase(), 6u);
        EXPECT_EQ(get8(kRingState), c.after);
        // The next pause is 60 to 80; with this seed 11 + 60 = 71.
        EXPECT_EQ(get16(kBoss + 0x8C), draw % 21 + 60);
        put32(kRandomSeed, 0x00C0FFEE);
    }
}

TEST_F(Stage6BossTest, the_second_form_counts_down_with_explosions_then_fires_its_first_volley) {
    at_phase(8);
    put16(kBoss + 102, 0x0321);
    put16(kBoss + 24, 0x7777);
    put32(kFiringMode, 1);
    put32(kCannonMode, 1);
    u32 seed = 0x00C0FFEE;
    // N is 71 for this seed. The first call already takes one off, so 70 is stored when it
    // returns.
    const u32 n = next_random(seed) % 21 + 60;
    EXPECT_EQ(frame(), join({kFrameTail, kHitParted}));
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get16(kBoss + 24), 0x0321u);
    // All ones sends the orbiting parts away, the same value that the table attacks take to mean
    // they are gone.
    EXPECT_EQ(get32(kOrbitCommand), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kRingMode), 3u);
    EXPECT_EQ(get16(part(3) + 4), 0u);
    EXPECT_EQ(get32(kCannonMode), 0u);
    // The second form starts with fresh strength from its own table.
    EXPECT_EQ(get16(kBoss + 0x92), 200u);
    EXPECT_EQ(get16(kBoss + 0x7A), n - 1);
    EXPECT_EQ(get8(kBoss + 0x96), 0u) << "the first explosion waits a call";
    // Calls 2 to N + 1 of the countdown run the explosion step; N + 2 fires.
    u32 explosions = 0;
    for (u32 k = 2; k <= n + 1; k++) {
        const std::vector<u32> calls = frame();
        explosions += u32(calls_to(kBlast).size());
        ASSERT_EQ(phase(), 9u) << k;
    }
    // Only one explosion is demanded, because the wait between them is drawn anew each time.
    EXPECT_GE(explosions, 1u);
    EXPECT_EQ(calls_to(kAimed).size(), 0u);
    EXPECT_EQ(frame(), join({{kAimed}, kFrameTail, kHitParted}));
    EXPECT_EQ(calls_to(kAimed)[0],
              (Call{kAimed, kBoss + 16, 0x060ED654, 256, 128, calls_to(kAimed)[0].stacked}));
    EXPECT_EQ(phase(), 10u);
    EXPECT_EQ(get16(kBoss + 0x8C), 30u);
    EXPECT_EQ(get16(part(1) + 4), 110u);
    EXPECT_EQ(get16(part(2) + 4), 0u);
    EXPECT_EQ(get32(kFiringMode), 0u);
}

TEST_F(Stage6BossTest, an_explosion_is_left_still_or_handed_to_another_explosion_by_the_draw) {
    constexpr u32 kBlastSlot = slot_at(330);
    struct Case {
        const char* name;
        // The kind comes from bits 5 and 6 of the draw. Kind 0 keeps its handler, 1 gets another
        // and keeps its motion, 2 and 3 share a third; all but kind 1 are stopped.
        u32 k;
        bool spawned;
        u32 handler;
        bool still;
    } const cases[] = {
        {"kind 0", 0, true, 0x06001111, true},         {"kind 1", 1, true, 0x060308A0, false},
        {"kind 2", 2, true, 0x0602C330, true},         {"kind 3", 3, true, 0x0602C330, true},
        {"no free slot", 0, false, 0x06001111, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u32 start = 0;
        // Looks for a seed whose next draw gives the wanted kind. The step maps the low seven bits
        // one to one, so all four kinds turn up within 128 starts.
        for (;; start++) {
            u32 s = start;
            if (((next_random(s) >> 5) & 3) == c.k) break;
        }
        put32(kRandomSeed, start);
        u32 seed = start;
        // The kind is drawn only if a slot was obtained, but the wait in either case, so a failed
        // spawn uses one number fewer.
        if (c.spawned) next_random(seed);
        const u32 wait = next_random(seed) & 1;
        at_phase(9);
        put16(kBoss + 0x7A, 10);
        // A wait of 0 makes the explosion due in this frame.
        put_bytes(kBoss + 0x96, {0});
        put32(kBlastSlot + 4, 0x06001111);
        for (u32 v = 64; v < 76; v += 4)
            put32(kBlastSlot + v, 0x5555);
        Blast::value() = c.spawned ? kBlastSlot : 0;
        frame();
        EXPECT_EQ(calls_to(kBlast)[0],
                  (Call{kBlast, kBoss + 16, 0x060ED788, 320, 64, calls_to(kBlast)[0].stacked}));
        EXPECT_EQ(get32(kBlastSlot + 4), c.handler);
        for (u32 v = 64; v < 76; v += 4)
            EXPECT_EQ(get32(kBlastSlot + v), c.still ? 0u : 0x5555u) << v;
        EXPECT_EQ(get8(kBoss + 0x96), wait);
        EXPECT_EQ(get32(kRandomSeed), seed);
    }
}

TEST_F(Stage6BossTest, the_second_form_alternates_its_attacks_or_combines_them_late) {
    struct Case {
        const char* name;
        u32 level, alternation;
        // Odd turns use the firing, even turns the cannon. Level 3 uses both at once and leaves
        // the alternation where it was.
        u32 firing, cannon, alternation_after;
    } const cases[] = {
        {"odd", 1, 3, 2, 0, 4},
        {"even", 2, 4, 0, 3, 5},
        {"battle level 3", 3, 3, 2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at_phase(10);
        put32(kBattle, c.level);
        put16(kBoss + 0x80, c.alternation);
        // The pause of 1 runs out in the first frame and the attack is chosen in the second, while
        // the count at + 0x7C rises in both, and in the wait too.
        put16(kBoss + 0x8C, 1);
        put16(kBoss + 0x7C, 10);
        put32(p_mnk::kGameProgress, 0);
        frame();
        EXPECT_EQ(phase(), 10u);
        EXPECT_EQ(get16(kBoss + 0x7C), 11u);
        frame();
        EXPECT_EQ(phase(), 11u);
        EXPECT_EQ(get16(kBoss + 0x7C), 12u);
        EXPECT_EQ(get32(kFiringMode), c.firing);
        EXPECT_EQ(get32(kCannonMode), c.cannon);
        EXPECT_EQ(get16(kBoss + 0x80), c.alternation_after);
        EXPECT_EQ(get16(kBoss + 0x8C), 240u);
        EXPECT_EQ(get16(kBoss + 0x70), 3u);
        // The wait then draws a pause when the attack is over.
        End::value() = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(phase(), 11u);
        EXPECT_EQ(get16(kBoss + 0x7C), 13u);
        End::value() = 0;
        u32 seed = get32(kRandomSeed);
        const u32 draw = next_random(seed);
        frame();
        EXPECT_EQ(phase(), 10u);
        // The pause is shorter than in the first form: 30 to 50 frames.
        EXPECT_EQ(get16(kBoss + 0x8C), draw % 21 + 30);
        // SetUp runs once for the test, not for each row, so the answer is put back for the next
        // one.
        End::value() = 0xFFFFFFFF;
    }
}

TEST_F(Stage6BossTest, destruction_signals_the_stage_then_the_wreck_fires_once_and_leaves_off_screen) {
    at_phase(12);
    put16(kBoss + 102, 0x0321);
    put32(kBattle, 3);
    put32(kFiringMode, 2);
    put32(kCannonMode, 3);
    put32(kRingMode, 3);
    u32 seed = 0x00C0FFEE;
    const u32 n = next_random(seed) % 21 + 60;
    EXPECT_EQ(frame(), join({{kProject, kOffScreen}, kParted}))
        << "no frame-tail calls, no counter, no hit test";
    EXPECT_EQ(get8(kBoss), 0xFFu);
    EXPECT_EQ(get16(kBoss + 24), 0x0321u);
    // All six turret bytes are set, but only bytes 4 and 5 of the group commands; their neighbours
    // 3 and 6 are checked to stay 0.
    for (u32 v = 0; v < 6; v++)
        EXPECT_EQ(get8(kTurretBytes + v), 0xFFu) << v;
    EXPECT_EQ(get8(kGroupCommands + 4), 0xFFu);
    EXPECT_EQ(get8(kGroupCommands + 5), 0xFFu);
    EXPECT_EQ(get8(kGroupCommands + 3), 0u);
    EXPECT_EQ(get8(kGroupCommands + 6), 0u);
    EXPECT_EQ(get32(kBattle), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kFiringMode), 0u);
    EXPECT_EQ(get32(kCannonMode), 0u);
    // Firing and cannon are switched off, while the ring keeps its mode.
    EXPECT_EQ(get32(kRingMode), 3u);
    EXPECT_EQ(phase(), 13u);
    EXPECT_EQ(get16(kBoss + 126), 0u);
    EXPECT_EQ(get16(kBoss + 0x7A), n - 1);
    // Call 1 was the destruction itself, so this loop ends with call N - 1, and the next frame is
    // the one that fires.
    for (u32 k = 2; k < n; k++)
        frame();
    EXPECT_TRUE(calls_to(kAimed).empty());
    frame();
    EXPECT_EQ(calls_to(kAimed).size(), 1u) << "the last volley comes on call N";
    EXPECT_EQ(get16(part(1) + 4), 0u);
    frame();
    EXPECT_TRUE(calls_to(kAimed).empty());
    // The count rests at 0 and does not wrap, so the volley cannot come a second time.
    EXPECT_EQ(get16(kBoss + 0x7A), 0u);
    OffScreen::value() = 0xFFFFFFFF;
    log().clear();
    run(p_stg_l::f_060E5110, kBoss);
    EXPECT_TRUE(calls_to(kDraw).empty());
    EXPECT_EQ(calls_to(kProject)[0].r4, kBoss + 16);
    EXPECT_EQ(calls_to(kRelease)[0].r4, kBoss);
    // Off the screen the parts are not drawn; the release is the last call, and the kind byte is
    // cleared to free the slot.
    EXPECT_EQ(addresses().back(), kRelease);
    EXPECT_EQ(get8(kBoss), 0u);
}

TEST_F(Stage6BossTest, the_jump_table_can_hand_a_phase_to_other_code) {
    constexpr u32 kElsewhere = 0x060E5200;
    using Elsewhere = Answer<kElsewhere>;
    stand_in(kElsewhere, Elsewhere::fn);
    put16(kPhaseTable + 2 * 5, kElsewhere - kPhaseBase);
    at_phase(5);
    log().clear();
    ctx.r[4] = kBoss;
    ctx.r[15] = kStack;
    ctx.pr = kReturn;
    p_stg_l::f_060E5110(ctx);
    // The jump hands over the rest of the frame: neither the tail routines nor the drawing follow.
    EXPECT_EQ(addresses(), (std::vector<u32>{kElsewhere}));
    // A table entry may also send a phase to another phase's code.
    put16(kPhaseTable + 2 * 5, kStarts[14] - kPhaseBase);
    // Phase 5 now runs the code of phase 14, so the call that asks whether the attack is over is
    // gone. The hit test remains, as it goes by the phase number and not by the code that ran.
    EXPECT_EQ(frame(), join({kFrameTail, kHitParted}));
}

} // namespace
} // namespace stg_l_test
