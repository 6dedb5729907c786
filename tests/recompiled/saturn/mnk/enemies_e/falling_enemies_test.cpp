// The twin falling large enemies: the set-up and its kind child, the
// countdown and its trail drops, the shootable twin's grace, hit, map and
// chance hand-overs, the other twin's landing, and the flight's gravity,
// chain layout, draw choice and animation end.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

constexpr u32 kHitTestAt = 0x0602865A;
constexpr u32 kMapTestAt = 0x06029EF0;
constexpr u32 kDrawNear = 0x0600E9CE;
constexpr u32 kKindChildList = 0x0607A244;
constexpr u32 kFallChildList = 0x0607A254;
// The sum is 0x060C984C, the same address as kLink, so the entry the object is linked to also
// holds the landing level, at +32.
constexpr u32 kLevel = 0x060C970C + 0x140;
constexpr u32 kLink = 0x060C984C;
constexpr u32 kRingSpawner = 0x0604C2E2;
constexpr u32 kHandOver = 0x0604C022;
constexpr u32 kOwn = 0x06040000; // a made-up handler long, to see the hand-overs

// What the map test returns. Zero means contact; 1 and 0xFFFFFFFF both mean none.
u32 g_map_answer;
// Logs the call under its own address, so calls_to and order see it like a recorder's, then gives
// the same answer in r0 however often it is called.
void map_test(SH2Context& c) {
    log().push_back({kMapTestAt, c.r[4], 0, 0, 0, {}});
    c.r[0] = g_map_answer;
    rts(c);
}

// One row for each handler, so that shared behaviour is tested on both. The list is the spawn list
// into which that twin writes its child's handler, and shootable picks the one expected value that
// differs in the set-up test.
struct Twin {
    const char* name;
    SH2Fn fn;
    u32 list;
    bool shootable;
};
const Twin kTwins[] = {{"shootable", f_0604C5E0, kKindChildList, true},
                       {"landing", f_0604CB74, kFallChildList, false}};

// Fixture for both falling handlers. faller() builds a slot in phase 1, ready for the set-up; a
// test that wants to start in flight then writes phase 3 to the byte at +2. Calls made by the
// handler land in the log, where order() shows their sequence and calls_to() their arguments.
class FallingEnemies : public KindTest {
  protected:
    void SetUp() override {
        KindTest::SetUp();
        stand_in(kHitTestAt, recorder<kHitTestAt>);
        stand_in(kMapTestAt, map_test);
        stand_in(kDrawNear, recorder<kDrawNear>);
        stand_in(kRelease, recorder<kRelease>);
        // The variable is global and outlives a test, so it is put back to no contact here.
        g_map_answer = 0xFFFFFFFF;
        tables();
    }
    // Has to be called again after reset_memory, since the handlers read these lists and the level
    // through emulated memory.
    void tables() {
        for (const u32 list : {kKindChildList, kFallChildList}) {
            put_words(list + 4, {0, 0});
            put32(list + 8, 0);
        }
        put32(p_mnk::kShadowPlane2, kLevel);
        // Far below the heights used in these tests, so the landing twin stays in the air unless a
        // test raises the level.
        put32(kLevel + 32, fx(-1000));
        put_vec(kCameraPosition, 0, 0, fx(200));
    }
    // A slot as the scripted set-up leaves it, with `records` child records
    // from index `first`.
    void faller(u32 script_word, u32 count, u32 first, u32 records, u32 z = fx(-40)) {
        make_enemy(1, script_word, fx(10), fx(20), z);
        put32(kEnemy + 4, kOwn);
        put16(kEnemy + ks::kFlags, 1);
        put16(kEnemy + ks::kScriptCount, count);
        // Two digits packed in one word: first 1 and 2 records give 0x12, which the set-up unpacks
        // into the range 1 to 3, the end not included.
        put16(kEnemy + ks::kParam1, first << 4 | records);
        // The range as the set-up leaves it, for the calls that start in flight.
        put16(kEnemy + 126, first);
        put16(kEnemy + 128, first + records);
        // The upward toss in whole units: 3 becomes the speed 3.0 in the set-up, and 0 leaves the
        // object without a toss.
        put16(kEnemy + ks::kParam3, 3);
        put16(kEnemy + ks::kColour, 0x1357);
        put32(kEnemy + ks::kLink, kLink);
        put32(kEnemy + 0x88, kSetUp);
        put16(kEnemy + 0x8C, 0);
        // The length of the record run counts from record 0, so it includes the records before
        // `first`. Zero means no run, and then gravity is left out.
        put_bytes(kEnemy + 0x9D, {u8(first + records)});
        put32(kEnemy + 0xBC, kRunBase);
        // Differs from the script words the tests pass in, so finding 0x0F0F in the slot shows
        // that a hand-over has read this set-up record.
        put16(kSetUp + 0, 0x0F0F);
        put16(kSetUp + 2, 0x0700);
    }
    u32 record(u32 i) const { return kRunBase + 96 * i; }
    // Calls until the handler changes (at most `limit`), counting them.
    u32 run_until_handed(SH2Fn f, u32 limit) {
        const u32 handler = get32(kEnemy + 4);
        for (u32 n = 1; n <= limit; n++) {
            handle_enemy(f);
            // A freed slot also ends the wait, even if its handler is unchanged. The count
            // includes the call that made the change.
            if (get32(kEnemy + 4) != handler || get8(kEnemy) == 0) return n;
        }
        // Zero can't be a real count, so it tells the caller that the limit ran out.
        return 0;
    }
};

TEST_F(FallingEnemies, set_up_tosses_the_object_and_spawns_its_kind_child) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        reset_memory();
        tables();
        log().clear();
        faller(0x0203, 0x0500, 1, 2);
        // Makes the next draw 0x11, whose lowest bit is 1: the drift direction expected below.
        put32(kRandomSeed, seed_before(0x11));
        handle_enemy(t.fn);
        // The low digit of the script word 0x0203 is 3 and picks the child's handler from the
        // table.
        EXPECT_EQ(get32(kEnemy + ks::kChildHandler), kKindTable[3]);
        EXPECT_EQ(get32(t.list), kKindTable[3]);
        EXPECT_EQ(get16(kEnemy + ks::kDrawMode), 0x80u);
        EXPECT_EQ(get16(kEnemy + 88), 0xFFFFu);
        EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 4u) << "the high byte, counted down once";
        // The grace starts at 16 and the shootable twin uses up one frame of it in this same call;
        // the landing twin leaves it alone.
        EXPECT_EQ(get16(kEnemy + ks::kParam2), t.shootable ? 15u : 16u);
        EXPECT_EQ(get16(kEnemy + 126), 1u);
        EXPECT_EQ(get16(kEnemy + 128), 3u);
        EXPECT_EQ(get16(kEnemy + ks::kParam1), 1u) << "the drift direction, random & 1";
        EXPECT_EQ(get16(kEnemy + ks::kFlags), 1u);
        EXPECT_EQ(get16(kEnemy + ks::kSizeWord), 0x180u);
        EXPECT_EQ(get8(kEnemy + 0x91), 2u);
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        for (u32 i = 1; i < 3; i++) {
            EXPECT_EQ(get16(record(i) + 6), 0x80u);
            EXPECT_EQ(get16(record(i) + 82), 0x180u);
        }
        // Record 0 lies before the range 1 to 3 and must stay unmarked.
        EXPECT_EQ(get16(record(0) + 82), 0u);
        const u32 child = slot_at(320);
        EXPECT_EQ(get32(child + 4), kKindTable[3]);
        EXPECT_EQ(get16(child + ks::kColour), 0x1357u);
        // Two units above the object's z of -40, so the child is placed before the toss moves its
        // parent.
        EXPECT_EQ(get32(child + ks::kZ), fx(-38));
        EXPECT_EQ(get32(child + ks::kLink), kLink);
        const std::vector<Call> shots = calls_to(callee::kShotPattern);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].r5, 2u);
        // Tossed up by 3.0, less one step of gravity, then moved.
        EXPECT_EQ(get32(kEnemy + ks::kVelocityZ), fx(3) - 0x1F5C);
        // Gravity is taken off before the move, so z gains the reduced speed and not the full 3.0.
        EXPECT_EQ(get32(kEnemy + ks::kZ), fx(-40) + fx(3) - 0x1F5C);
    }
}

TEST_F(FallingEnemies, a_count_of_one_hands_over_in_the_set_up_call) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        log().clear();
        // Only the high byte counts: 0x01FF is one frame, which the set-up call itself uses up.
        faller(0x0305, 0x01FF, 0, 1);
        handle_enemy(t.fn);
        // One shot pattern comes from the set-up and the second from the end of the countdown.
        EXPECT_EQ(calls_to(callee::kShotPattern).size(), 2u);
        EXPECT_EQ(get32(kEnemy + 4), kHandOver);
        EXPECT_EQ(get8(kEnemy + 2), 1u);
        EXPECT_EQ(get16(kEnemy + ks::kScriptWord), 0x0F0Fu) << "set up again from its record";
        EXPECT_TRUE(calls_to(kMove).empty()) << "no flight";
    }
}

TEST_F(FallingEnemies, trail_children_drop_at_non_zero_multiples_of_8) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        log().clear();
        faller(0x0000, 0x1200, 0, 0, fx(20)); // 18 frames; never hit at |z| 20
        put16(kEnemy + ks::kHeading, 0x1234);
        std::vector<u32> drops;
        // The set-up call counts as the first of the 18 frames, because it already takes one off
        // the countdown.
        EXPECT_EQ(run_until_handed(t.fn, 100), 18u);
        for (const Call& c : calls_to(callee::kSpawnAt)) {
            EXPECT_EQ(c.r4, 0x0602EE38u);
            // The heading 0x1234 keeps its high byte, 0x1200, and is turned by half a circle:
            // 0x1200 + 0x8000 = 0x9200, passed on sign-extended.
            EXPECT_EQ(c.stack, (std::vector<u32>{0xFFFF9200, 0, 320, 64}));
            drops.push_back(c.r7);
        }
        EXPECT_EQ(drops.size(), 2u) << "at 16 and 8, not at 0";
        EXPECT_EQ(get32(kEnemy + 4), kHandOver);
    }
}

// The distance from zero has to exceed 32, so both 32 and -32 are left out. 0x80000000 is its own
// negation in 32 bits and stays negative, so it doesn't count as greater than 32 either.
TEST_F(FallingEnemies, shootable_twin_is_tested_only_after_its_grace_and_away_from_zero) {
    struct Case {
        u32 z;
        bool tested;
    } const cases[] = {
        {fx(-40), true}, {fx(40), true}, {fx(32), false}, {fx(-32), false}, {0x80000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        reset_memory();
        tables();
        log().clear();
        faller(0x0000, 0x4000, 0, 0, c.z);
        put32(kEnemy + ks::kVelocityZ, 0);
        // No toss, and with no records no gravity either, so z keeps the value of the case through
        // all the calls.
        put16(kEnemy + ks::kParam3, 0);
        // Sixteen calls take the grace from 16 to 0, the set-up call included; the seventeenth is
        // the first that may test for a hit.
        for (int n = 0; n < 16; n++)
            handle_enemy(f_0604C5E0);
        EXPECT_TRUE(calls_to(kHitTestAt).empty()) << "16 frames of grace";
        EXPECT_EQ(calls_to(kMapTestAt).size(), 16u) << "the map test runs through the grace";
        // Given only now, so that the answer can't hide a hit test made too early.
        answers()[kHitTestAt] = {1};
        handle_enemy(f_0604C5E0);
        const std::vector<Call> hits = calls_to(kHitTestAt);
        EXPECT_EQ(hits.size(), c.tested ? 1u : 0u);
        if (c.tested) {
            EXPECT_EQ(hits[0].r4, kEnemy);
            EXPECT_EQ(hits[0].r6, 1u);
            EXPECT_EQ(get32(kEnemy + 4), kHandOver);
            EXPECT_EQ(calls_to(kMapTestAt).size(), 16u) << "a hit skips the map test";
        } else {
            EXPECT_EQ(get32(kEnemy + 4), kOwn);
        }
    }
}

TEST_F(FallingEnemies, only_a_hit_result_of_exactly_1_counts) {
    for (const u32 result : {0u, 2u, 0xFFFFFFFFu}) {
        faller(0x0000, 0x4000, 0, 0);
        // The grace is over and z is -40, so the hit test really runs and only its result decides.
        put16(kEnemy + ks::kParam2, 0);
        put_bytes(kEnemy + 2, {3});
        answers()[kHitTestAt] = {result};
        put32(kRandomSeed, 0);
        handle_enemy(f_0604C5E0);
        // A hand-over sets the phase back to 1, so a phase still at 3 means that none took place.
        EXPECT_EQ(get8(kEnemy + 2), 3u) << result;
    }
}

// The chance is taken from the low six bits: 0x7F & 63 = 63 hands over, while 62 and 0xC0 & 63 = 0
// do not. The first case draws 0, so that contact alone must bring on the ring.
TEST_F(FallingEnemies, map_contact_or_the_1_in_64_chance_hands_over_to_the_ring) {
    struct Case {
        u32 map, chance;
        bool ring;
    } const cases[] = {{0, 0, true},
                       {0xFFFFFFFF, 63, true},
                       {0xFFFFFFFF, 0x7F, true},
                       {0xFFFFFFFF, 62, false},
                       {1, 0xC0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        log().clear();
        faller(0x0000, 0x4000, 0, 0);
        put_bytes(kEnemy + 2, {3});
        g_map_answer = c.map;
        // The y and x drifts draw first, then the chance.
        put32(kRandomSeed, seed_before(seed_before(seed_before(c.chance))));
        handle_enemy(f_0604C5E0);
        EXPECT_EQ(get32(kEnemy + 4), c.ring ? kRingSpawner : kOwn);
        EXPECT_EQ(calls_to(kMapTestAt).size(), 1u);
        // The seed is the last value drawn, so finding the chance there shows that no further draw
        // followed it.
        if (!c.ring) { EXPECT_EQ(get32(kRandomSeed), c.chance) << "the chance is the third draw"; }
    }
}

TEST_F(FallingEnemies, landing_twin_lands_at_or_below_the_level) {
    struct Case {
        u32 z, level;
        bool lands;
    } const cases[] = {{fx(5), fx(5), true}, {fx(4), fx(5), true}, {fx(6), fx(5), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        reset_memory();
        tables();
        log().clear();
        // The sounds are kept apart from the call log and need clearing of their own.
        enemy_stand_ins::sounds().clear();
        faller(0x0001, 0x4000, 0, 1, c.z);
        put_bytes(kEnemy + 2, {3});
        put32(kEnemy + ks::kChildHandler, kKindTable[1]);
        // Written after tables(), which would put the level back to -1000.
        put32(kLevel + 32, c.level);
        handle_enemy(f_0604CB74);
        if (c.lands) {
            EXPECT_EQ(get32(kEnemy + 4), kind_callee::kAfterEffect);
            EXPECT_EQ(get8(kEnemy + 2), 1u);
            EXPECT_EQ(get16(kEnemy + ks::kFlags), 0u);
            EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 0u);
            EXPECT_EQ(enemy_stand_ins::sounds(), (std::vector<u32>{71}));
            EXPECT_EQ(get32(slot_at(320) + 4), kKindTable[1]);
            // The child appears two units above the landing height, as it does in the set-up.
            EXPECT_EQ(get32(slot_at(320) + ks::kZ), c.z + fx(2));
            EXPECT_TRUE(calls_to(kMove).empty()) << "the landing frame neither moves nor draws";
            EXPECT_TRUE(calls_to(kDrawScaled).empty());
        } else {
            EXPECT_EQ(get8(kEnemy + 2), 3u);
            EXPECT_EQ(calls_to(kMove).size(), 1u);
        }
    }
}

// Bit 0x1000 of the script word chooses the flat draw and wins over bit 0x10, which chooses the
// near one. With the word at +0x8C set, the records are laid along an offset list, and bit 0x1000
// then also selects the turned layout.
TEST_F(FallingEnemies, flight_lays_out_and_draws_the_chain_then_itself) {
    struct Case {
        u32 script_word, follows, draw;
        std::vector<u32> layout;
    } const cases[] = {
        {0x0000, 0, kDrawScaled, {callee::kPlaceOne}},       {0x0010, 0, kDrawNear, {callee::kPlaceOne}},
        {0x1010, 0, kDrawFlat, {callee::kPlaceOne}},         {0x0000, 1, kDrawScaled, {callee::kPlaceAlong}},
        {0x1000, 1, kDrawFlat, {callee::kPlaceAlongTurned}},
    };
    for (const Twin& t : kTwins) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << t.name << " " << c.script_word << " " << c.follows);
            log().clear();
            faller(c.script_word, 0x4000, 2, 3, fx(20));
            put_bytes(kEnemy + 2, {3});
            put16(kEnemy + 0x8C, c.follows);
            // The offset list's address is read from the set-up record at +12 and should arrive
            // unchanged in r6.
            put32(kSetUp + 12, 0x06031040);
            put32(kEnemy + ks::kVelocityZ, fx(1));
            handle_enemy(t.fn);
            EXPECT_EQ(get32(kEnemy + ks::kVelocityZ), fx(1) - 0x1F5C);
            std::vector<u32> expected{callee::kLinkCorrection, kMove};
            expected.insert(expected.end(), c.layout.begin(), c.layout.end());
            // Four draws: records 2, 3 and 4 of the range 2 to 5, then the object itself.
            for (int k = 0; k < 4; k++)
                expected.push_back(c.draw);
            std::vector<u32> o = order();
            // The map test is made only by the shootable twin; taking it out lets both twins share
            // one expected order.
            o.erase(std::remove_if(o.begin(), o.end(), [](u32 a) { return a == kMapTestAt; }), o.end());
            EXPECT_EQ(o, expected);
            const std::vector<Call> draws = calls_to(c.draw);
            EXPECT_EQ(draws[0].r4, record(2));
            EXPECT_EQ(draws[2].r4, record(4));
            EXPECT_EQ(draws[3].r4, kEnemy + 16);
            const Call layout = calls_to(c.layout[0]).at(0);
            if (c.follows) {
                EXPECT_EQ(layout.r4, record(2));
                EXPECT_EQ(layout.r5, kEnemy + 16);
                EXPECT_EQ(layout.r6, 0x06031040u);
            } else {
                EXPECT_EQ(layout.r4, kEnemy);
                EXPECT_EQ(layout.r5, 2u);
            }
        }
    }
}

TEST_F(FallingEnemies, without_records_the_object_moves_without_falling) {
    for (const Twin& t : kTwins) {
        log().clear();
        faller(0x0000, 0x4000, 0, 0, fx(20));
        // With the run length at zero, gravity is skipped but the move is not, so the speed stays
        // at exactly 1.0 and only the object itself is drawn.
        put_bytes(kEnemy + 0x9D, {0});
        put_bytes(kEnemy + 2, {3});
        put32(kEnemy + ks::kVelocityZ, fx(1));
        handle_enemy(t.fn);
        EXPECT_EQ(get32(kEnemy + ks::kVelocityZ), fx(1)) << t.name;
        EXPECT_EQ(calls_to(kDrawScaled).size(), 1u);
    }
}

TEST_F(FallingEnemies, without_drift_the_animation_runs_to_its_end) {
    for (const Twin& t : kTwins) {
        SCOPED_TRACE(t.name);
        log().clear();
        faller(0x0007, 0x4000, 0, 1, fx(20));
        put_bytes(kEnemy + 2, {3});
        // Clearing this word turns off the drift and with it the hit, map and chance tests; the
        // animation step runs instead.
        put16(kEnemy + ks::kFlags, 0);
        const u32 seed = get32(kRandomSeed);
        handle_enemy(t.fn);
        EXPECT_EQ(order(), (std::vector<u32>{callee::kLinkCorrection, kAnimationStep, callee::kLinkCorrection,
                                             kScroll, kMove, kDrawScaled}));
        EXPECT_EQ(get32(kRandomSeed), seed) << "no drift, no tests";
        log().clear();
        // Bit 31 in the step's result marks the end of the animation. The frame then stops at the
        // release: no scroll, no move and no draw.
        steps({0x80000000});
        handle_enemy(t.fn);
        EXPECT_EQ(order(), (std::vector<u32>{callee::kLinkCorrection, kAnimationStep, kRelease}));
        EXPECT_EQ(get8(kEnemy), 0u);
    }
}

TEST_F(FallingEnemies, phase_4_and_above_do_nothing) {
    for (const Twin& t : kTwins) {
        faller(0x0000, 0x4000, 0, 1);
        put_bytes(kEnemy + 2, {4});
        // The whole slot is compared, so a stray write to a field that no other test looks at
        // would show as well.
        const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
        handle_enemy(t.fn);
        EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before) << t.name;
    }
    // The log isn't cleared between the twins, so this one check covers both.
    EXPECT_TRUE(log().empty());
}

} // namespace
