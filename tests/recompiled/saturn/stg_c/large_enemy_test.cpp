// The large enemy's action set-ups, its seek targets by movement mode and its
// attack step over the part objects in the upper slots.
#include <deque>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kRandom = 0x0605B91E, kInterpolate = 0x0602AF0C, kNearestShip = 0x0602AFB6;
constexpr u32 kAnyWithHandler = 0x060159E0, kFirstWithHandler = 0x06015A06, kCountKind = 0x06015928;
constexpr u32 kAreaIndex = 0x060900F8, kAreaLock = 0x060900FC, kSignal = 0x060EB4C6, kProgress = 0x06090120;
constexpr u32 kShip = 0x0607DEF8 + 2 * 192;
constexpr u32 kPartSlots = 0x06087AF8;

std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
int& drawn_count() {
    static int n;
    return n;
}
void drawn(SH2Context& c) {
    drawn_count()++;
    c.r[0] = draws().empty() ? 0 : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}

class LargeEnemyTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kRandom, drawn);
        draws().clear();
        drawn_count() = 0;
    }
    void call(SH2Fn fn) {
        drawn_count() = 0;
        log().clear();
        run(fn);
    }
};

TEST_F(LargeEnemyTest, command_words_cleared_and_nothing_else) {
    for (u32 at : {112u, 114u, 116u, 122u, 124u, 128u, 130u, 140u})
        put16(kSlot + at, 0x1111 * (at & 7) + 1);
    put16(kSignal, 0x8000);
    call(p_stg_c::f_060E3A74);
    EXPECT_EQ(get16(kSignal), 0u);
    for (u32 at : {122u, 124u, 128u, 130u})
        EXPECT_EQ(get16(kSlot + at), 0u) << at;
    for (u32 at : {112u, 114u, 116u, 140u})
        EXPECT_EQ(get16(kSlot + at), 0x1111 * (at & 7) + 1) << at;
}

TEST_F(LargeEnemyTest, scripted_gun_command_halves_when_a_gun_is_lost) {
    struct Case {
        u32 loss;
        u8 low, high;
        u32 word;
    } const cases[] = {
        {0, 0, 0x05, 0x0500}, {0, 7, 0xFE, 0xFE07},  {4, 0, 0x05, 0x0501},
        {8, 3, 0x05, 0x0501}, {12, 9, 0x80, 0x8004}, {3, 9, 0x01, 0x0109},
    };
    put32(kProgress, 0x60); // row 3
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loss << " " << int(c.low));
        put8(0x060E5B98 + 3, c.low);
        put8(0x060E63FA + 3 * 8 + 5, c.high);
        put16(kSlot + 118, c.loss);
        draws() = {0xFFFFFFF5};
        call(p_stg_c::f_060E382E);
        EXPECT_EQ(get16(kSlot + 128), c.word);
        EXPECT_EQ(drawn_count(), 1);
    }
}

TEST_F(LargeEnemyTest, phase_set_ups_and_the_ship_area_lock) {
    stand_in(kInterpolate, recorder<kInterpolate>);
    answers()[kInterpolate] = 77;
    put32(kProgress, 0x40); // row 2
    put16(0x060E5C08 + 4, 0xFFF0);
    for (u32 lock : {0u, 1u}) {
        SCOPED_TRACE(lock);
        put32(kAreaLock, lock);
        put32(kAreaIndex, 9);
        put16(kSlot + 112, 0x3333);
        call(p_stg_c::f_060E38F0);
        EXPECT_EQ(get32(kAreaIndex), lock ? 9u : 0u);
        EXPECT_EQ(get8(kSlot + 2), 6u);
        EXPECT_EQ(get16(kSlot + 124), 3u);
        EXPECT_EQ(get16(kSlot + 114), 2u);
        EXPECT_EQ(get16(kSlot + 38), 0u);
        EXPECT_EQ(get16(kSlot + 140), 77u);
        EXPECT_EQ(get16(kSlot + 112), 0x3333u);
        EXPECT_EQ(log()[0].r4, 90u);
        EXPECT_EQ(log()[0].r5, 45u);
        EXPECT_EQ(drawn_count(), 0);

        put32(kAreaIndex, 9);
        draws() = {0x7B};
        call(p_stg_c::f_060E39AE);
        EXPECT_EQ(get32(kAreaIndex), lock ? 9u : 2u);
        EXPECT_EQ(get16(kSlot + 140), u16(0xFFF0 + 0x7B % 60));
        EXPECT_EQ(get8(kSlot + 2), 5u);
    }

    struct Case {
        u16 level;
        u32 timer, command;
        int draws;
    } const levels[] = {{0, 180 + 63, 1, 1},
                        {1, 120 + 63, 2, 1},
                        {2, 240 + 63, 2, 1},
                        {3, 0x4444, 0x5555, 0},
                        {0xFFFF, 0x4444, 0x5555, 0}};
    put32(kAreaLock, 0);
    for (const Case& c : levels) {
        SCOPED_TRACE(c.level);
        put16(kSlot + 116, c.level);
        put16(kSlot + 140, 0x4444);
        put16(kSlot + 124, 0x5555);
        put16(kSignal, 0);
        draws() = {0xFFFFFFFF};
        call(p_stg_c::f_060E392C);
        EXPECT_EQ(get16(kSlot + 140), c.timer);
        EXPECT_EQ(get16(kSlot + 124), c.command);
        EXPECT_EQ(drawn_count(), c.draws);
        EXPECT_EQ(get16(kSignal), 0xFFFFu);
        EXPECT_EQ(get16(kSlot + 38), 4u);
        EXPECT_EQ(get8(kSlot + 2), 4u);
        EXPECT_EQ(get32(kAreaIndex), 2u);
    }
}

TEST_F(LargeEnemyTest, every_movement_mode_draws_five_times) {
    stand_in(kNearestShip, recorder<kNearestShip>);
    struct Case {
        u16 mode;
        u32 speed, timeout_base, timeout_divisor;
    } const cases[] = {
        {0, 0x140, 90, 50},   {1, 0xC0, 100, 50}, {2, 0xC0, 100, 50},  {98, 0x280, 30, 50},
        {99, 0x180, 120, 50}, {3, 0x40, 160, 60}, {97, 0x40, 160, 60}, {0xFFFF, 0x40, 160, 60},
    };
    for (u32 ship : {0u, kShip})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.mode << " " << ship);
            answers()[kNearestShip] = ship;
            put32(kShip + 52, 0x00100000);
            put32(kShip + 56, 0x00100000);
            put16(kSlot + 114, c.mode);
            put32(kSlot + 76, 0);
            draws() = {0x101, 0x102, 0x103, 0x104, 0x4105};
            call(p_stg_c::f_060E360E);
            EXPECT_EQ(drawn_count(), 5);
            EXPECT_EQ(get16(kSlot + 88), c.speed);
            const u32 last = c.mode == 98 || c.mode == 99 ? 0x103 : 0x4105;
            EXPECT_EQ(get16(kSlot + 120), c.timeout_base + last % c.timeout_divisor);
            if (c.mode == 98) {
                EXPECT_EQ(get32(kSlot + 76), 0x3000u + 0x104);
            }
            if (c.mode == 99) {
                EXPECT_EQ(get32(kSlot + 80), 0x1800u + (0x4105 & 0xFFF));
            }
            if (c.mode == 1) {
                EXPECT_EQ(get32(kSlot + 76), 0x1000u + 0x103);
                EXPECT_EQ(get32(kSlot + 80), 0x1400u + 0x104);
            }
        }
}

TEST_F(LargeEnemyTest, target_near_the_ship_by_its_side_and_height) {
    stand_in(kNearestShip, recorder<kNearestShip>);
    answers()[kNearestShip] = kShip;
    struct Case {
        u32 x, y;
        u32 draw1, draw2;
        u16 tx, ty;
    } const cases[] = {
        {0x00000000, 0xFFFF0000, 0, 0, 48, u16(-1 - 128)}, // x 0 counts as the left: target right
        {0x00010000, 0xFFFF0000, 95, 47, u16(1 - 143), u16(-1 + 47 - 128)},
        {0xFFF00000, 0xFF000000, 0, 0, u16(-16 + 48), u16(-96 - 128)}, // far above: base -96
        {0xFFA10000, 0xFFA10000, 0, 0, u16(-95 + 48), u16(-95 - 128)},
        {0x01000000, 0x00200000, 95, 63, u16(192 + 95 - 64), u16(32 - 63 - 128)},
        {0xFF000000, 0x00000000, 0, 0, u16(-192 - 64), u16(-128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " " << c.y);
        put32(kShip + 52, c.x);
        put32(kShip + 56, c.y);
        draws() = {c.draw1, c.draw2, 0xFFFF, 0};
        call(p_stg_c::f_060E3514);
        EXPECT_EQ(get16(kSlot + 90), c.tx);
        EXPECT_EQ(get16(kSlot + 92), c.ty);
        EXPECT_EQ(get32(kSlot + 76), 0x1FFFu);
        EXPECT_EQ(get32(kSlot + 80), 0x1400u);
        EXPECT_EQ(drawn_count(), 4);
    }
}

TEST_F(LargeEnemyTest, attack_step_by_selector_and_timer) {
    stand_in(kAnyWithHandler, recorder<kAnyWithHandler>);
    stand_in(kFirstWithHandler, recorder<kFirstWithHandler>);
    const u32 part1 = kPartSlots + 5 * 192, part2 = kPartSlots + 9 * 192;
    struct Case {
        u16 selector, timer;
        u32 any, first;
        u32 phase1, phase2;
        u32 result, timer_after;
    } const cases[] = {
        {4, 0, 0, 0, 0, 0, 0, 0xFFFF},
        {4, 1, 0, 0, 0, 0, 0xFFFFFFFF, 0},
        {0, 9, 0, 0, 0, 0, 0xFFFFFFFF, 8},
        {5, 9, 0, 0, 0, 0, 0xFFFFFFFF, 8},
        {1, 9, 0, 0, 0, 0, 0xFFFFFFFF, 8},
        {1, 9, 0xFFFFFFFF, 0, 0, 0, 0, 8},
        {2, 9, 0, 0, 5, 2, 0, 8},
        {2, 9, 0, 0, 5, 3, 0xFFFFFFFF, 8},
        {2, 9, 0xFFFFFFFF, 0, 3, 4, 0, 8},
        {3, 9, 0, part1, 2, 5, 0, 8},
        {3, 9, 0, part2, 2, 5, 0xFFFFFFFF, 8},
        {3, 9, 0, 0, 3, 3, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << " " << c.timer << " " << c.phase1 << c.phase2);
        answers()[kAnyWithHandler] = c.any;
        answers()[kFirstWithHandler] = c.first;
        for (u32 p : {part1, part2})
            put32(p + 4, c.selector == 3 ? 0x060E29B0 : 0x060E268C);
        put8(part1 + 2, c.phase1);
        put8(part2 + 2, c.phase2);
        put16(kSlot + 112, c.selector);
        put16(kSlot + 140, c.timer);
        call(p_stg_c::f_060E3738);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get16(kSlot + 140), c.timer_after);
        if (c.selector == 1 && c.timer) {
            EXPECT_EQ(log()[0].r4, 0x060E1264u);
        }
        if (c.selector == 3 && c.timer) {
            EXPECT_EQ(log()[0].r4, 0x060E29B0u);
        }
    }
}

TEST_F(LargeEnemyTest, dash_set_up_by_age_level_and_turrets_left) {
    stand_in(kCountKind, recorder<kCountKind>);
    struct Case {
        u16 level;
        u32 turrets;
        u32 chain, burst;
    } const cases[] = {{0, 2, 0x7777, 0x7777},     {0, 1, 5, 0x7777}, {0, 0, 5, 0x7777},
                       {1, 2, 5, 0x7777},          {1, 0, 5, 0xFFFF}, {2, 5, 5, 0xFFFF},
                       {0xFFFF, 0, 0x7777, 0x7777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.turrets);
        answers()[kCountKind] = c.turrets;
        put16(kSlot + 116, c.level);
        put16(kSlot + 130, 0x7777);
        put16(kSlot + 122, 0x7777);
        call(p_stg_c::f_060E3A24);
        EXPECT_EQ(log()[0].r4, 123u);
        EXPECT_EQ(get16(kSlot + 124), 0xFFFFu);
        EXPECT_EQ(get16(kSlot + 38), 4u);
        EXPECT_EQ(get16(kSlot + 130), c.chain);
        EXPECT_EQ(get16(kSlot + 122), c.burst);
        EXPECT_EQ(get16(kSlot + 116), c.level);
    }
}

} // namespace
} // namespace stg_c_test

namespace stg_c_test {
namespace {

constexpr u32 kClear = 0x060E3A74, kPhase4 = 0x060E392C, kPhase6 = 0x060E38F0, kPhase5 = 0x060E39AE;
constexpr u32 kGunCommand = 0x060E382E, kChooserState = 0x060EB4C8, kActionTable = 0x060E5AD0;

class ChooserTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(kClear, recorder<kClear>);
        stand_in(kPhase4, recorder<kPhase4>);
        stand_in(kPhase6, recorder<kPhase6>);
        stand_in(kPhase5, recorder<kPhase5>);
        stand_in(kGunCommand, recorder<kGunCommand>);
        stand_in(kInterpolate, recorder<kInterpolate>);
        answers()[kInterpolate] = 333;
        put16(kSlot + 140, 0xFFFF);
    }
};

TEST_F(ChooserTest, age_levels_and_the_time_out) {
    struct Case {
        u16 age;
        u32 level, phase, result;
    } const cases[] = {{2400, 0, 4, 0}, {2401, 1, 4, 0},           {4800, 1, 4, 0},  {4801, 2, 4, 0},
                       {7200, 2, 4, 0}, {7201, 2, 15, 0xFFFFFFFF}, {0x8000, 0, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        put16(kSlot + 126, c.age);
        put16(kChooserState, 7); // chooses nothing
        put8(kSlot + 2, 4);
        put16(kSlot + 140, 0xFFFF);
        put16(kSignal, 0x1234);
        call(p_stg_c::f_060E3A8A);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(get16(kSlot + 116), c.level);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(drawn_count(), 1) << "the discarded draw";
        EXPECT_EQ(order(), c.result ? std::vector<u32>{} : std::vector<u32>{kClear});
        EXPECT_EQ(get16(kSlot + 140), 0xFFFFu);
    }
}

TEST_F(ChooserTest, opening_forced_by_age_or_lost_chains_else_one_of_three) {
    struct Case {
        u16 age, loss;
        u32 draw;
        std::vector<u32> calls;
        u32 state, attack;
        int draws;
    } const cases[] = {
        {2401, 0, 0, {kClear, kPhase4}, 1, 4, 1},    {0, 0x30, 0, {kClear, kPhase4}, 1, 4, 1},
        {0, 0x20, 3, {kClear, kPhase4}, 0, 4, 2},    {0, 0, 4, {kClear, kPhase6}, 0, 0x77, 2},
        {0, 0x10, 5, {kClear, kPhase5}, 0, 0x77, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << " " << c.loss << " " << c.draw);
        put16(kChooserState, 0);
        put16(kSlot + 126, c.age);
        put16(kSlot + 118, c.loss);
        put16(kSlot + 112, 0x77);
        draws() = {0xAAAA, c.draw};
        call(p_stg_c::f_060E3A8A);
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get16(kChooserState), c.state);
        EXPECT_EQ(get16(kSlot + 112), c.attack);
        EXPECT_EQ(drawn_count(), c.draws);
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(ChooserTest, main_state_actions_by_loss_row_and_column) {
    for (u32 i = 0; i < 64; i++)
        put8(kActionTable + i, 0);
    struct Case {
        u16 loss;
        u32 column, code;
        u32 phase, attack, facing, movement, timer, state;
    } const cases[] = {
        {0x0000, 0, 3, 4, 1, 0, 2, 333, 1},          {0x0003, 1, 4, 4, 2, 0, 2, 333, 1},
        {0x0070, 2, 4, 4, 2, 1, 2, 333, 1},          {0x0044, 3, 5, 4, 4, 0, 99, 333, 1},
        {0x007F, 0, 6, 8, 0x77, 3, 0x66, 0xFFFF, 1}, {0x000C, 1, 7, 11, 4, 2, 98, 333 + 0x15, 2},
        {0x0030, 2, 8, 11, 4, 2, 98, 333 + 0x15, 2}, {0x0001, 3, 9, 0x55, 0x77, 0x44, 0x66, 0xFFFF, 1},
    };
    put32(kAreaLock, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.loss << " " << c.code);
        const u32 loss = c.loss;
        const u32 row = ((loss & 3) == 3) | ((loss & 0x40) ? 2 : 0) | ((loss & 12) == 12 ? 4 : 0) |
                        ((loss & 0x30) == 0x30 ? 8 : 0);
        put8(kActionTable + 4 * row + c.column, c.code);
        put16(kChooserState, 1);
        put16(kSlot + 118, c.loss);
        put16(kSlot + 126, 0);
        put8(kSlot + 2, 0x55);
        put16(kSlot + 112, 0x77);
        put16(kSlot + 38, 0x44);
        put16(kSlot + 114, 0x66);
        put16(kSlot + 130, 0);
        put16(kSlot + 140, 0xFFFF);
        put32(kAreaIndex, 0);
        draws() = {0, 0xFFFFFFF0 | c.column, 0xD5};
        call(p_stg_c::f_060E3A8A);
        put8(kActionTable + 4 * row + c.column, 0);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSlot + 112), c.attack);
        EXPECT_EQ(get16(kSlot + 38), c.facing);
        EXPECT_EQ(get16(kSlot + 114), c.movement);
        EXPECT_EQ(get16(kSlot + 140), c.timer);
        EXPECT_EQ(get16(kChooserState), c.state);
        EXPECT_EQ(get32(kAreaIndex), c.code == 4 || c.code == 5 ? 2u : 0u);
        const bool chains_intact = (c.loss & 0x30) != 0x30;
        const bool chain_armed = c.code == 3 || ((c.code == 7 || c.code == 8) && chains_intact);
        EXPECT_EQ(get16(kSlot + 130), chain_armed ? 5u : 0u);
        if (c.code == 7 || c.code == 8) {
            EXPECT_EQ(get16(kSignal), 0xFFFEu);
            EXPECT_EQ(log().back().r4, 1200u);
            EXPECT_EQ(log().back().r5, 1800u);
        }
        if (c.code == 5) {
            EXPECT_EQ(get16(kSlot + 124), 0xFFFFu);
        }
        EXPECT_EQ(order().front(), kClear);
        EXPECT_EQ(c.code == 4, order().size() > 1 && order()[1] == kGunCommand);
    }
}

} // namespace
} // namespace stg_c_test
