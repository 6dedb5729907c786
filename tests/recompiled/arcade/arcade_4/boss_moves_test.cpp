// The boss's movement subroutines: the approach target's mirror and player
// sides, the hover destination from one random number, the eased flight's
// facing by trip half, the recoil pushes by action and the limited aim turn.
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "tests/recompiled/arcade/arcade_4/object_fixture.h"

namespace {
using namespace arcade_4_test;

constexpr u32 kBoss = slot_at(200), kShip = slot_at(14);
constexpr u32 kAbs = 0x0605376C, kNearest = 0x06027C96, kRemainder = 0x060532BC, kWhole = 0x06057B4C;
constexpr u32 kHalfTrip = 0x06014C24, kEase = 0x06014C80, kDirection = 0x06031E14, kFacing = 0x060E1D34;
constexpr u32 kPush = 0x06014570, kSteps = 0x06014E84, kRunDown = 0x060150BA, kAim = 0x0602E5F8;
constexpr u32 kTurn = 0x060280A8, kPlace = 0x0602786E;

// Takes the dividend in r1 and the divisor in r0, logs both and leaves the unsigned remainder in
// r0. It really divides because the approach test expects the reduced draw as its target x: 165
// has to come out as 5.
void remainder(SH2Context& ctx) {
    g_calls.push_back({kRemainder, ctx.r[1], ctx.r[0], 0, 0, 0});
    ctx.r[0] = ctx.r[1] % ctx.r[0];
    rts(ctx);
}

// Logs the calls to the listed routines, so a movement routine can be judged by its arguments, its
// call order and the words it leaves in the boss slot. Tests with several cases call SetUp again
// inside their loop, so counts and call order start afresh.
class BossMoves : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kNearest, kHalfTrip, kEase, kDirection, kFacing, kPush, kSteps, kRunDown, kAim, kTurn, kPlace>();
        stand_in(kRemainder, remainder);
    }
};

// Positions are 16.16 fixed point, so 0x00600000 is 96 units. From that distance outward the
// target x is the negated high word; nearer in, it is a reduced draw given the player's sign.
// Target y is -96 plus the last draw: 0x3F gives -33, stored as 0xFFDF.
TEST_F(BossMoves, approach_target_mirrors_a_far_boss_and_otherwise_takes_the_players_side) {
    struct Case {
        const char* name;
        u32 x, player_x;
        bool player;
        std::initializer_list<u32> randoms;
        u32 target_x, target_y, draws;
    } cases[] = {
        {"96 units out: mirror", 0x00600000, 0, false, {0x3F}, 0xFFA0, 0xFFDF, 1},
        {"-96 units: mirror", 0xFFA00000, 0, false, {0}, 0x0060, 0xFFA0, 1},
        {"100.5: -100", 0x00648000, 0, false, {0}, 0xFF9C, 0xFFA0, 1},
        {"-100.5: high word -101, so 101", 0xFF9B8000, 0, false, {0}, 0x0065, 0xFFA0, 1},
        {"just inside: player at x 0 counts positive", 0x005FFFFF, 0, true, {165, 5}, 5, 0xFFA5, 2},
        {"player on the negative side", 0, 0xFFF00000, true, {10, 0}, 0xFFF6, 0xFFA0, 2},
        {"no player, bit 24 clear: negative", 0, 0, false, {0x00000000, 7, 1}, 0xFFF9, 0xFFA1, 3},
        {"no player, bit 24 set: positive", 0, 0, false, {0x01000000, 7, 1}, 7, 0xFFA1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The distance test depends on a true absolute value, so this one is computed. Negating as
        // unsigned keeps 0x80000000 from overflowing.
        stand_in(kAbs, [](SH2Context& ctx) {
            ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
            rts(ctx);
        });
        // The order of the draws matters: a sign draw comes first, but only when there is no
        // player, then x unless the boss mirrors, then y. That gives the counts of one, two and
        // three.
        draws(c.randoms);
        put32(kBoss + 52, c.x);
        put32(kShip + 52, c.player_x);
        g_answers[kNearest] = c.player ? kShip : 0;
        // A nonzero value beforehand lets the later check for 0 prove that the handler clears this
        // field.
        put32(kBoss + 72, 0x1234);
        handler(p_arcade_4::f_060E1C74, kBoss);
        EXPECT_EQ(get16(kBoss + 90), c.target_x);
        EXPECT_EQ(get16(kBoss + 92), c.target_y);
        EXPECT_EQ(count(kRandomEntry), c.draws);
        EXPECT_EQ(get32(kBoss + 76), 0x400u);
        EXPECT_EQ(get32(kBoss + 80), 0x400u);
        EXPECT_EQ(get32(kBoss + 72), 0u);
        EXPECT_EQ(get16(kBoss + 88), 0x80u);
        EXPECT_EQ(ctx.r[0], 88u);
    }
}

// The high half of the number sets x and the low half sets y. For 0x007F003F, x is 0x40 + 0x7F =
// 0xBF units and y is -(0x30 + 0x3F) = -0x6F units. The x step points against the boss's present
// x, and an x of exactly 0 takes the positive side.
TEST_F(BossMoves, hover_destination_comes_from_one_random_number) {
    struct Case {
        u32 r, x, dx, dy;
    } cases[] = {
        {0, 0, 0x00400000, 0xFFD00000},
        {0x007F003F, 0x001FFFFF, 0u - 0x00BF0000, 0u - 0x006F0000},
        {0x00010002, 0xFFE00001, 0x00410000, 0u - 0x00320000},
        {0x00010002, 0x00200000, 0xCAFE0000, 0u - 0x00320000}, // 32 units out: x kept
        {0x00010002, 0xFFE00000, 0xCAFE0000, 0u - 0x00320000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        draws({c.r});
        stand_in(kAbs, [](SH2Context& ctx) {
            ctx.r[0] = i32(ctx.r[4]) < 0 ? 0u - ctx.r[4] : ctx.r[4];
            rts(ctx);
        });
        put32(kBoss + 52, c.x);
        // The marker survives only if the handler leaves x alone, which it does from exactly 32
        // units outward on both sides.
        put32(kBoss + 76, 0xCAFE0000);
        handler(p_arcade_4::f_060E2286, kBoss);
        EXPECT_EQ(get32(kBoss + 76), c.dx);
        EXPECT_EQ(get32(kBoss + 80), c.dy);
        EXPECT_EQ(get32(kBoss + 84), 0xFFF00000u);
        EXPECT_EQ(count(kRandomEntry), 1u);
        const Call& half = *first(kHalfTrip);
        EXPECT_EQ(half.r4, kBoss + 16) << "the closing jump measures the trip";
        EXPECT_EQ(half.r5, kBoss + 76);
        EXPECT_EQ(order().back(), kHalfTrip);
    }
}

// The direction byte becomes the high byte of a 16-bit angle, sign-extended to 32 bits. The second
// half subtracts half a turn: 0x10 gives 0x1000, then 0x1000 - 0x8000 = 0xFFFF9000. A distance
// equal to the stored half already counts as the second half.
TEST_F(BossMoves, hover_flight_faces_its_way_in_the_first_half_and_back_in_the_second) {
    struct Case {
        u32 distance, half, direction, facing;
    } cases[] = {
        {100, 50, 0x10, 0x1000},        // first half
        {50, 50, 0x10, 0xFFFF9000},     // at the middle: second half
        {0x10033, 50, 0x10, 0x1000},    // only the low 16 bits count: 0x33 > 50
        {100, 50, 0x80, 0xFFFF8000},    // straight toward positive y
        {16, 16, 0x80, 0xFFFF0000},     // second half: -0x10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUp();
        g_answers[kEase] = c.distance;
        g_answers[kDirection] = c.direction;
        put16(kBoss + 90, c.half);
        put32(kBoss + 64, 0x11);
        put32(kBoss + 68, 0x22);
        handler(p_arcade_4::f_060E22E6, kBoss);
        EXPECT_EQ(order(), (std::vector<u32>{kEase, kDirection, kFacing}));
        const Call& ease = g_calls[0];
        EXPECT_EQ(ease.r4, kBoss + 16);
        EXPECT_EQ(ease.r5, kBoss + 76);
        EXPECT_EQ(ease.r6, 0x0001CCCCu);
        EXPECT_EQ(ease.r7, 0x00004CCCu);
        EXPECT_EQ(g_calls[1].r4, 0x11u);
        EXPECT_EQ(g_calls[1].r5, 0x22u);
        EXPECT_EQ(g_calls[2].r5, c.facing);
        // The whole distance is returned, so 0x10033 comes back with its high bits although only
        // the low 16 were compared.
        EXPECT_EQ(ctx.r[0], c.distance);
    }
}

TEST_F(BossMoves, facing_parts_by_sixteenth_of_a_turn) {
    // Row s holds part numbers s + 1 and 0 (skipped), then 3 twice.
    for (u32 s = 0; s < 16; s++)
        put_words(0x060E692C + 8 * s, {u16(s + 1), 0, 3, 3});
    // Sectors are centred on multiples of 0x1000, as if 0x0800 were added before taking the top
    // four of 16 bits. 0x07FF becomes 0x0FFF, sector 0; 0x0800 becomes 0x1000, sector 1; 0xF800
    // wraps round to sector 0.
    struct Case {
        u32 r5, sector;
    } cases[] = {{0xF800, 0}, {0x07FF, 0}, {0x0800, 1}, {0xF7FF, 15}, {0x8000, 8}, {0x7FFF, 8}, {0x00018000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r5);
        g_calls.clear();
        ctx.r[5] = c.r5;
        handler(p_arcade_4::f_060E1D34, kBoss);
        // Each row has four words and one of them is 0, so three placements remain. Part n lies at
        // 0x060E68AC + 16 * (n - 1), which puts part 3 at 0x060E68CC.
        ASSERT_EQ(count(kPlace), 3u);
        EXPECT_EQ(g_calls[0].r5, 0x060E68AC + 16 * c.sector);
        EXPECT_EQ(g_calls[1].r5, 0x060E68CCu);
        EXPECT_EQ(g_calls[2].r5, 0x060E68CCu);
        EXPECT_EQ(g_calls[0].r4, kBoss);
        EXPECT_EQ(g_calls[0].r6, 0u);
    }
    put_words(0x060E692C, {0, 0, 0, 0});
    g_calls.clear();
    ctx.r[5] = 0;
    handler(p_arcade_4::f_060E1D34, kBoss);
    EXPECT_TRUE(g_calls.empty()) << "a row of zeros queues nothing";
}

// A nonzero report word lets its arm act, and the low byte of that arm's command word picks the
// push: 3 gives 0x300, 2 and 4 give 0x100, 1 and 5 give none. Any report is cleared and runs the
// steps call once, even without a push.
TEST_F(BossMoves, recoil_pushes_by_the_arms_action_and_reports_the_command_words) {
    struct Case {
        const char* name;
        u32 report_a, report_b, command_a, command_b;
        std::vector<u32> strengths; // of the pushes, in order
        bool steps;
        u32 r0;
    } cases[] = {
        {"nothing reported", 0, 0, 0x0000, 0xFFFF, {}, false, 0xFFFFFFFF},
        {"arm 0, action 3", 0x4000, 0, 0x0003, 0, {0x300}, true, 3},
        {"high byte does not count", 0x4000, 0, 0x0203, 0x0100, {0x300}, true, 0x0303},
        {"action 1: cleared, no push", 0x4000, 0, 0x0001, 0, {}, true, 1},
        {"action 5: no push", 0, 0x1200, 0, 0x0005, {}, true, 5},
        {"both arms", 0x4000, 0x8000, 0x0002, 0x0004, {0x100, 0x100}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kBoss + 116, c.report_a);
        put16(kBoss + 118, c.report_b);
        put16(kBoss + 122, c.command_a);
        put16(kBoss + 124, c.command_b);
        handler(p_arcade_4::f_060E2380, kBoss);
        std::vector<u32> strengths;
        for (const Call& k : g_calls)
            if (k.at == kPush) strengths.push_back(k.r6);
        EXPECT_EQ(strengths, c.strengths);
        EXPECT_EQ(count(kSteps), c.steps ? 1u : 0u);
        if (c.steps) { EXPECT_EQ(first(kSteps)->r5, 4u); }
        // The run-down call comes last in every case, including the one where nothing was
        // reported.
        EXPECT_EQ(order().back(), kRunDown);
        EXPECT_EQ(get16(kBoss + 116), 0u);
        EXPECT_EQ(get16(kBoss + 118), 0u);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
    // A separate run checks what a push receives: the address of the boss's fields from offset 64
    // and the report word itself.
    SetUp();
    put16(kBoss + 116, 0x4000);
    put16(kBoss + 122, 3);
    handler(p_arcade_4::f_060E2380, kBoss);
    EXPECT_EQ(first(kPush)->r4, kBoss + 64);
    EXPECT_EQ(first(kPush)->r5, 0x4000u);
}

// The answer is a byte angle with 0x80 as straight ahead. The target is (a - 0x80) * 0x100, held
// within 0x1000 either way: 120 gives -0x0800, stored as 0xF800, while 0x40 would give -0x4000 and
// stops at 0xF000.
TEST_F(BossMoves, aim_turn_limits_its_target_to_a_sixteenth_either_side) {
    // The limit is the game's own; only the choice of player and the turn are stood in.
    struct Case {
        u32 a, target;
    } cases[] = {{0x80, 0}, {0x40, 0xF000}, {0xC0, 0x1000}, {0, 0xF000}, {120, 0xF800}, {0x88, 0x0800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        SetUp();
        g_answers[kAim] = c.a;
        handler(p_arcade_4::f_060E242A, kBoss);
        EXPECT_EQ(get16(kBoss + 128), c.target);
        const Call& turn = *first(kTurn);
        EXPECT_EQ(turn.r4, kBoss + 94);
        // The slot keeps 16 bits but the turn routine gets a full register, so a negative target
        // must arrive sign-extended.
        EXPECT_EQ(turn.r5, exts16(c.target));
        EXPECT_EQ(turn.r6, 32u);
        EXPECT_EQ(first(kAim)->r4, kBoss + 16);
    }
}

} // namespace
