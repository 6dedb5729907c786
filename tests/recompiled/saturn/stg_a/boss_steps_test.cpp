// The stage 2 boss's subroutines: the sway goal's branches and draws, the
// part sprites by direction sector, the approach goal, the approach step's
// part direction, the parts' pushes and the aim of its drawing.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kNearestShip = 0x0602AFB6, kPart = 0x0602AB8E, kHalfWay = 0x06016BD4, kApproach = 0x06016C30,
              kDirection = 0x060355B8, kPush = 0x06016520, kBraking = 0x06016E34, kBrake = 0x0601706A,
              kAimAt = 0x06031ADC, kTurn = 0x0602B3C8;
// A sector takes eight bytes, four words, of which words 0 and 2 are filled with record numbers in
// these tests. A record takes 16 bytes. The numbers used go past the eight records that fit before
// kSectors, which does no harm because only the computed address is compared.
constexpr u32 kSectors = 0x060E6A0C, kRecords = 0x060E698C;
constexpr u32 kShip = 0x0607DEF8 + 15 * 192;

class BossStepsTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kNearestShip>();
        record<kPart>();
        record<kHalfWay>();
        record<kApproach>();
        record<kDirection>();
        record<kPush>();
        record<kBraking>();
        record<kBrake>();
        record<kAimAt>();
        record<kTurn>();
        put32(kRandomSeed, 0x0BADF00D);
    }
    // Works on a copy of the seed, so it must be called before run(). The last value returned is
    // the seed expected after n draws.
    std::vector<u32> draws(int n) {
        u32 seed = get32(kRandomSeed);
        std::vector<u32> out;
        for (int i = 0; i < n; i++)
            out.push_back(next_random(seed));
        return out;
    }
    // The part records the sprite routine was given, as record numbers from 1.
    std::vector<u32> parts_drawn() const {
        // Record numbers start at 1 because 0 in a sector means no part: a pointer to kRecords
        // itself is number 1.
        std::vector<u32> out;
        for (const Call& c : calls_to(kPart)) {
            EXPECT_EQ(c.r4, kSlot);
            EXPECT_EQ(c.r6, 0u);
            out.push_back((c.r5 - kRecords) / 16 + 1);
        }
        return out;
    }
};

// Far from the middle, from 96.0 on, the goal is simply the opposite side and takes one draw, for
// the height. Nearer in, a second draw gives a distance of 0 to 159 on the side of the nearest
// ship. Without a ship a third draw, made first, stands for its position.
TEST_F(BossStepsTest, sway_goal_by_distance_from_the_middle_and_the_nearer_ship) {
    struct Case {
        const char* name;
        u32 x, ship_x;
        bool ship;
        int draws;
    } const cases[] = {
        {"far right", 0x00648000, 0, true, 1},       {"far left", 0xFF9B8000, 0, true, 1},
        {"at 96.0", 0x00600000, 0, true, 1},         {"near, ship right", 0x00100000, fx(3), true, 2},
        {"near, ship at 0", 0x00100000, 0, true, 2}, {"near, ship left", 0xFFF00000, fx(-3), true, 2},
        {"near, no player", 0, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        put32(kSlot + 52, c.x);
        // The velocity at +64 must survive while the one at +72 is cleared, so both start with
        // recognisable values.
        put32(kSlot + 64, 0x1111);
        put32(kSlot + 72, 0x2222);
        put32(kShip + 52, c.ship_x);
        queue(kNearestShip, {c.ship ? kShip : 0});
        const std::vector<u32> r = draws(c.draws);
        run(p_stg_a::f_060E1D24);
        EXPECT_EQ(get32(kRandomSeed), r.back());
        i32 want_x;
        if (c.draws == 1) {
            want_x = -i32(i16(u16(c.x >> 16)));
            EXPECT_TRUE(calls_to(kNearestShip).empty());
        } else {
            const u32 side = c.ship ? c.ship_x : (r[0] & 0x01FF0000) + 0xFF000000;
            // The distance is the last draw but one: the second of three without a ship, the first
            // of two with one. The height comes from the last, between -96 and -33.
            const u32 m = r[c.draws - 2] % 160;
            want_x = i32(side) >= 0 ? i32(m) : -i32(m);
        }
        EXPECT_EQ(get16(kSlot + 90), u16(want_x));
        EXPECT_EQ(get16(kSlot + 92), u16((r.back() & 63) - 96));
        EXPECT_EQ(get32(kSlot + 76), 1024u);
        EXPECT_EQ(get32(kSlot + 80), 1024u);
        EXPECT_EQ(get32(kSlot + 72), 0u);
        EXPECT_EQ(get16(kSlot + 88), 128u);
        EXPECT_EQ(get32(kSlot + 64), 0x1111u);
    }
    // The far branch takes the whole part of x rounded down, negated.
    put32(kSlot + 52, 0x00648000);
    run(p_stg_a::f_060E1D24);
    EXPECT_EQ(get16(kSlot + 90), u16(-100));
    // -100.5 rounds down to -101, so its negation is 101, whereas 100.5 gives -100 above.
    put32(kSlot + 52, 0xFF9B8000);
    run(p_stg_a::f_060E1D24);
    EXPECT_EQ(get16(kSlot + 90), 101u);
}

// Half a sector, 0x800, is added before the top four bits are taken. 0x07FF stays in sector 0 and
// 0x0800 goes to sector 1, while 0xF800 wraps round to sector 0.
TEST_F(BossStepsTest, parts_come_from_the_nearest_of_sixteen_sectors) {
    for (u32 n = 0; n < 16; n++)
        put_words(kSectors + 8 * n, {u16(n + 1), 0, u16(n + 20), 0});
    put_words(kSectors + 8 * 3, {0, 0, 0, 0});
    struct Case {
        u32 direction;
        std::vector<u32> parts;
    } const cases[] = {
        {0x07FF, {1, 20}}, {0x0800, {2, 21}}, {0xF800, {1, 20}}, {0xFFFFF7FF, {16, 35}},
        {0x8000, {9, 28}}, {0x12343000, {}}, // only the low half counts; sector 3 is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        log().clear();
        ctx.r[5] = c.direction;
        run(p_stg_a::f_060E1DD0);
        EXPECT_EQ(parts_drawn(), c.parts);
    }
}

// A new x is drawn only strictly within 32.0 of the middle; at exactly 32.0 on either side the old
// goal stays. One draw serves the whole goal: bits 16 to 22 give x from 64 to 191, bit 0 its sign,
// and the low six bits a height from -48 to -111.
TEST_F(BossStepsTest, approach_goal_is_random_near_the_middle_only) {
    struct Case {
        u32 x;
        bool new_x;
    } const cases[] = {{0x001FFFFF, true}, {0xFFE00001, true}, {0x00200000, false}, {0xFFE00000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        log().clear();
        put32(kSlot + 52, c.x);
        put32(kSlot + 76, 0xABCD0000);
        const u32 r = draws(1)[0];
        run(p_stg_a::f_060E230E);
        // Holds for all four cases: the draw is made even when x is kept, since the height needs
        // it.
        EXPECT_EQ(get32(kRandomSeed), r);
        const u32 x = (r & 0x007F0000) + 0x00400000;
        EXPECT_EQ(get32(kSlot + 76), c.new_x ? ((r & 1) ? 0 - x : x) : 0xABCD0000u);
        EXPECT_EQ(get32(kSlot + 80), 0xFFD00000 - ((r & 63) << 16));
        EXPECT_EQ(get32(kSlot + 84), 0xFFF00000u);
        EXPECT_EQ(calls_to(kHalfWay).at(0).r4, kSlot + 16);
        EXPECT_EQ(calls_to(kHalfWay).at(0).r5, kSlot + 76);
    }
}

TEST_F(BossStepsTest, approach_step_turns_the_parts_round_after_the_half_way_mark) {
    // Only the first word is filled, so one part is drawn per sector and its number is the sector
    // plus 1.
    for (u32 n = 0; n < 16; n++)
        put_words(kSectors + 8 * n, {u16(n + 1), 0, 0, 0});
    struct Case {
        u32 distance;
        i16 half_way;
        u32 travel; // the direction routine's byte angle
        u32 sector;
    } const cases[] = {
        {41, 40, 0x20, 2},      // speeding up: along the travel 0x2000
        {40, 40, 0x20, 10},     // at the mark: reversed, 0x2000 - 0x8000
        {0x10029, 40, 0x20, 2}, // only the low half of the distance is compared
        {100, 40, 0x80, 8},     // -128: -0x8000
        {10, 40, 0x80, 0},      // -0x10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        log().clear();
        results().clear();
        put16(kSlot + 90, u16(c.half_way));
        put32(kSlot + 64, 0x123);
        put32(kSlot + 68, 0x456);
        queue(kApproach, {c.distance});
        queue(kDirection, {c.travel});
        run(p_stg_a::f_060E236E);
        // The full distance is handed back, upper half included, although the routine itself
        // compares only the low half.
        EXPECT_EQ(ctx.r[0], c.distance);
        EXPECT_EQ(calls_to(kApproach).at(0), (Call{kApproach, kSlot + 16, kSlot + 76, 0x0001CCCC, 0x00004CCC,
                                                   calls_to(kApproach).at(0).stack}));
        EXPECT_EQ(calls_to(kDirection).at(0).r4, 0x123u);
        EXPECT_EQ(calls_to(kDirection).at(0).r5, 0x456u);
        EXPECT_EQ(parts_drawn(), (std::vector<u32>{c.sector + 1}));
    }
}

// A part pushes only if its turn word is not zero, with a strength set by the low bits of its
// pattern: kinds 2 and 4 give 0x100, kind 3 gives 0x300, and kinds 1, 5 and 6 give none. The turn
// words are cleared afterwards, so a push cannot repeat in the next frame.
TEST_F(BossStepsTest, pushes_by_pattern_kind_are_used_once_then_braked) {
    struct Case {
        u16 turn0, pattern0, turn1, pattern1;
        std::vector<u32> strengths; // per push made, in order
        bool braking;
    } const cases[] = {
        {0x4000, 0x0102, 0, 0, {0x100}, true},      {0x4000, 0x0103, 0xC000, 0x0204, {0x300, 0x100}, true},
        {0x4000, 0x0105, 0xC000, 0x0001, {}, true}, // no strength, still cleared
        {0, 0x0700, 0, 0x0003, {}, false},          // nothing reported: only the brake
        {0, 0x0202, 0x8000, 0x0006, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern0);
        log().clear();
        put16(kSlot + 116, c.turn0);
        put16(kSlot + 118, c.turn1);
        put16(kSlot + 122, c.pattern0);
        put16(kSlot + 124, c.pattern1);
        run(p_stg_a::f_060E2408);
        std::vector<u32> strengths;
        for (const Call& p : calls_to(kPush)) {
            EXPECT_EQ(p.r4, kSlot + 64);
            strengths.push_back(p.r6);
        }
        EXPECT_EQ(strengths, c.strengths);
        if (!c.strengths.empty()) {
            EXPECT_EQ(calls_to(kPush)[0].r5, exts16(c.turn0));
        }
        EXPECT_EQ(get16(kSlot + 116), 0u);
        EXPECT_EQ(get16(kSlot + 118), 0u);
        // Braking is set once if at least one part reported a turn, even when neither had any
        // strength.
        EXPECT_EQ(calls_to(kBraking).size(), c.braking ? 1u : 0u);
        if (c.braking) {
            EXPECT_EQ(calls_to(kBraking)[0].r5, 4u);
        }
        EXPECT_EQ(calls_to(kBrake).at(0).r4, kSlot + 16);
        EXPECT_EQ(order().back(), kBrake);
        // The result joins both patterns: 0x0103 and 0x0204 give 0x0307. It is zero only when both
        // patterns are.
        EXPECT_EQ(ctx.r[0], exts16(c.pattern0) | exts16(c.pattern1));
    }
}

// The byte angle becomes a 16-bit one and half a turn is taken off: 0x7F gives 0x7F00 - 0x8000 =
// -256. The result is limited to a sixteenth of a turn either way, so 0xC0, which would give
// 0x4000, ends at 0x1000.
TEST_F(BossStepsTest, aim_measures_from_the_half_turn_within_a_sixteenth) {
    struct Case {
        u32 a;
        u16 goal;
    } const cases[] = {{0x80, 0},         {0x7F, u16(-256)},    {0x81, 256},
                       {0, u16(-0x1000)}, {0x40, u16(-0x1000)}, {0xC0, 0x1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        log().clear();
        results().clear();
        queue(kAimAt, {c.a});
        run(p_stg_a::f_060E24B2);
        EXPECT_EQ(get16(kSlot + 128), c.goal);
        const Call turn = calls_to(kTurn).at(0);
        EXPECT_EQ((std::vector<u32>{turn.r4, turn.r5, turn.r6}),
                  (std::vector<u32>{kSlot + 94, exts16(c.goal), 32}));
        EXPECT_EQ(calls_to(kAimAt).at(0).r4, kSlot + 16);
    }
}

} // namespace
} // namespace stg_a_test
