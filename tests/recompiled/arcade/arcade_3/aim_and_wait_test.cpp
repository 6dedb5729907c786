// The large object's aim and the end of its attack waits: targets by mode,
// rate by distance, the bounded step and the arc's bounds; the wait by timer
// and by the parts' handlers and phases.
#include <array>

#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
// Sixteen signed halfwords, indexed by the distance between angle and target divided by 256.
constexpr u32 kRates = 0x060E75F4;
constexpr u32 kNearestDirection = 0x06027DC8, kPresence = 0x06013A30;
constexpr u32 kBaseHandler = 0x060E11F0, kPatternHandler = 0x060E25E8;

inline bool g_player = true;
inline u32 g_direction = 0;
// Answers as the aim expects: distance through r5, direction through r6 and a slot address in r0.
// With g_player false it returns 0 and writes neither output, so a caller that used them anyway
// would read stale data.
void direction_stand_in(SH2Context& ctx) {
    g_calls.push_back({kNearestDirection, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    ctx.r[0] = 0;
    if (g_player) {
        st16(ctx.r[5], 100);
        st16(ctx.r[6], g_direction);
        ctx.r[0] = slot_at(14);
    }
    rts(ctx);
}

// One turn() picks a target at +44 from the mode at +38, then moves the angle at +50 towards it by
// a rate from kRates. The angle is held to the mode's arc before the step.
class Aim : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stand_in(kNearestDirection, direction_stand_in);
        g_player = true;
        g_direction = 0;
        rates(0x100);
    }
    // Equal entries make the step independent of distance, so a test can count steps exactly.
    void rates(u32 step) {
        for (u32 k = 0; k < 16; k++)
            put16(kRates + 2 * k, step);
    }
    // Angles are stored as 16 bits; the sign extension lets 0xF000 compare as -0x1000.
    i32 target() const { return i16(get16(kSlot + 44)); }
    i32 angle() const { return i16(get16(kSlot + 50)); }
    void turn() { routine(p_arcade_3::f_060E3064, kSlot); }
};

// The target is the direction less 0x8000, read as signed and then bounded. For mode 1, 0x5000
// gives -0x3000, which is cut to -0x2000; for mode 2, 0x9000 gives 0x1000, which is inside the arc
// and stays.
TEST_F(Aim, aimed_modes_face_away_from_the_player_within_their_arc) {
    struct Case {
        u16 mode;
        u32 direction;
        i32 target;
    } cases[] = {{0, 0x8000, 0},      {0, 0, -0x1000},      {1, 0, -0x2000},    {2, 0, -0x3800},
                 {2, 0x9000, 0x1000}, {1, 0x5000, -0x2000}, {0, 0xA000, 0x1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::hex << c.direction);
        SetUp();
        put16(kSlot + 38, c.mode);
        g_direction = c.direction;
        turn();
        EXPECT_EQ(target(), c.target);
        ASSERT_EQ(count(kNearestDirection), 1u);
        EXPECT_EQ(g_calls[0].r4, kSlot + 52);
        EXPECT_EQ(count(kRandom), 0u);
    }
}

// A failed lookup leaves the target alone but does not stop the turn: the angle still takes its
// step of 0x100 towards 0x1800.
TEST_F(Aim, without_a_player_the_aimed_target_stays_the_last) {
    g_player = false;
    put16(kSlot + 38, 1);
    put16(kSlot + 44, 0x1800);
    turn();
    EXPECT_EQ(target(), 0x1800);
    EXPECT_EQ(angle(), 0x100);
}

// 0x0C00 takes twelve steps of 0x100, and the thirteenth call shows that the angle rests at 0
// without overshooting. The old target 0x1234 is replaced although no player is looked up.
TEST_F(Aim, rest_mode_walks_back_to_zero_in_steps) {
    put16(kSlot + 38, 4);
    put16(kSlot + 44, 0x1234);
    put16(kSlot + 50, 0x0C00);
    for (int k = 1; k <= 13; k++) {
        turn();
        EXPECT_EQ(angle(), k < 12 ? 0x0C00 - 0x100 * k : 0) << k;
    }
    EXPECT_EQ(target(), 0);
    EXPECT_EQ(count(kNearestDirection), 0u);
}

// The jump uses up the call: 0x3000 becomes 0x1000, and the step to 0x0F00 comes one call later.
// 0xE800 is -0x1800 and behaves the same on the other side.
TEST_F(Aim, an_angle_outside_a_narrower_arc_first_jumps_to_the_nearer_bound) {
    struct Case {
        u16 mode;
        u16 angle;
        i32 first, second;
    } cases[] = {{0, 0x3000, 0x1000, 0x0F00}, {4, 0xE800, -0x1000, -0x0F00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        put16(kSlot + 38, c.mode);
        g_direction = 0x8000; // target 0
        put16(kSlot + 50, c.angle);
        turn();
        EXPECT_EQ(angle(), c.first);
        turn();
        EXPECT_EQ(angle(), c.second);
    }
}

// The bound is tested on the angle found at entry, not on the result of the step. From 0x0FF0 a
// step of 0x20 lands on 0x1010; the next call finds that outside and sets 0x1000; the one after
// steps again and stops at the target 0x1010.
TEST_F(Aim, a_held_target_just_outside_the_arc_makes_the_angle_flicker) {
    rates(0x20);
    put16(kSlot + 38, 3);
    put16(kSlot + 44, 0x1010);
    put16(kSlot + 50, 0x0FF0);
    for (i32 expect : {0x1010, 0x1000, 0x1010, 0x1000}) {
        turn();
        EXPECT_EQ(angle(), expect);
    }
    EXPECT_EQ(target(), 0x1010) << "mode 3 holds the target";
}

// A single entry holds 1 and the rest 0, so the angle becomes 1 only if the expected entry was
// read. 0x0EFF / 256 is 14, while 0x1FFF / 256 is 31 and is limited to 15.
TEST_F(Aim, the_rate_entry_follows_the_distance_over_256) {
    struct Case {
        u32 distance, entry;
    } cases[] = {{0x00FF, 0}, {0x0100, 1}, {0x0EFF, 14}, {0x0F00, 15}, {0x1FFF, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SetUp();
        rates(0);
        put16(kRates + 2 * c.entry, 1);
        // Mode 2 is needed for its wide arc: a narrower bound of 0x1000 would cut the larger
        // distances.
        put16(kSlot + 38, 2);
        g_direction = 0x8000 + c.distance; // target = distance, angle 0
        turn();
        EXPECT_EQ(angle(), 1);
    }
}

// wait() returns 0 when the attack's wait is over and -1 while it goes on. The kind at +112
// decides which parts can end it before the timer at +140 does.
class AttackWait : public ObjectTest {
  protected:
    i32 wait() {
        routine(p_arcade_3::f_060E366C, kSlot);
        return i32(ctx.r[0]);
    }
    // A zero kind byte marks a freed slot, whose handler and phase can still hold old values.
    void part(u32 index, u32 kind, u32 handler, u32 phase) {
        const u32 s = slot_at(index);
        put8(s, kind);
        put32(s + 4, handler);
        put8(s + 2, phase);
    }
};

// The timer is tested before it is decremented, so 3 gives three waiting calls and ends on the
// fourth, and 0 ends at once and wraps to 0xFFFF. The two parts would keep kinds 1 and 2 waiting,
// which leaves the timer as the cause.
TEST_F(AttackWait, the_timer_ends_every_wait_and_kind_4_waits_for_it_alone) {
    for (u16 kind : {1, 2, 4}) {
        SCOPED_TRACE(kind);
        SetUp();
        part(208, 122, kBaseHandler, 1);
        part(209, 124, kPatternHandler, 3);
        put16(kSlot + 112, kind);
        put16(kSlot + 140, 0);
        EXPECT_EQ(wait(), 0);
        EXPECT_EQ(get16(kSlot + 140), 0xFFFFu);
    }
    put16(kSlot + 112, 4);
    put16(kSlot + 140, 3);
    for (i32 expect : {-1, -1, -1, 0})
        EXPECT_EQ(wait(), expect);
    EXPECT_EQ(count(kPresence), 0u);
}

// Kind 1 waits while a live part with the base handler exists from slot 208 up; 207 is out of
// range. Kind 2 needs a live part with the pattern handler and also a slot in phase 3 or 4, where
// a freed slot counts for the phase. Slot 255 is still searched, 256 is not.
TEST_F(AttackWait, parts_end_the_wait_early_by_kind) {
    struct Case {
        u16 kind;
        std::vector<std::array<u32, 4>> parts; // slot, kind byte, handler, phase
        i32 result;
    } cases[] = {
        {1, {{208, 122, kBaseHandler, 1}}, -1},
        {1, {{208, 0, kBaseHandler, 1}, {207, 122, kBaseHandler, 1}}, 0},
        {2, {{255, 124, kPatternHandler, 4}}, -1},
        {2, {{210, 124, kPatternHandler, 2}, {211, 124, kPatternHandler, 5}}, 0},
        {2,
         {{210, 124, kPatternHandler, 2}, {230 + 1, 0, kPatternHandler, 3}},
         -1},                                   // a freed slot in phase 3
        {2, {{231, 0, kPatternHandler, 3}}, 0}, // none alive
        {2, {{210, 124, kPatternHandler, 2}, {256, 124, kPatternHandler, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.result);
        SetUp();
        for (const auto& p : c.parts)
            part(p[0], p[1], p[2], p[3]);
        put16(kSlot + 112, c.kind);
        put16(kSlot + 140, 50);
        EXPECT_EQ(wait(), c.result);
        // The timer runs down by one whether or not the parts end the wait.
        EXPECT_EQ(get16(kSlot + 140), 49u);
    }
}

} // namespace
