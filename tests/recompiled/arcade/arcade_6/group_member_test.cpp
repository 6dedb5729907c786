// The group-ordered emplacement: orders of its group byte, its firing and
// closing scripts, and the two ways it ends.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(212);
constexpr u32 kHitPoints = 0x06027B5C, kLink = 0x060136A4, kScript = 0x060141CC, kStep = 0x0601417A;
constexpr u32 kParts = 0x0602F07E, kFollow = 0x0601378C, kShielded = 0x06024998;
constexpr u32 kHit = 0x06024826, kOffScreen = 0x06014634, kScore = 0x06026F26, kActivate = 0x06005F68;
constexpr u32 kDraw = 0x0600E8B8, kCommand = 0x060F98BC;
constexpr u32 kFiring = 0x060EF60A, kClosing = 0x060EF646;

// Byte +2 is the phase: 1 shielded, 2 and 3 firing, 4 closing.
class GroupMember : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kScript, kStep, kFollow, kShielded, kHit, kOffScreen, kScore, kActivate,
               kDraw>();
        record_with_stack_long<kParts>();
        put8(kSlot, 1);
        put16(kSlot + 0x70, 1);
    }
    void frame() { handler(p_arcade_6::f_060E25B8, kSlot); }
    // There is one order byte per group. SetUp puts the member in group 1, hence the offset of 1.
    void order_byte(u32 g) { put8(kCommand + 1, g); }
};

// Order 0 keeps it shielded, while 1 and 3 start the firing script at once with a random delay.
// Orders 4 and 0xFF free it on arrival: the kind byte becomes 0 and nothing is drawn, yet the
// appearance is counted. Even when it opens in this frame, the shielded hit test is used.
TEST_F(GroupMember, the_first_frame_under_each_order) {
    struct Case {
        u32 order, phase, kind;
        size_t randoms;
        bool drawn;
    } cases[] = {{0, 1, 0x7B, 0, true},
                 {1, 2, 0x7B, 1, true},
                 {3, 2, 0x7B, 1, true},
                 {4, 1, 0, 0, false},
                 {0xFF, 1, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        SetUp();
        order_byte(c.order);
        g_randoms = {47};
        frame();
        EXPECT_EQ(get32(kAppeared), 1u) << "counted even when freed at once";
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(count(kRandom), c.randoms);
        EXPECT_EQ(count(kDraw), c.drawn ? 1u : 0u);
        EXPECT_EQ(count(kHit), 0u) << "never damaged on its first frame";
        if (c.randoms) {
            EXPECT_EQ(get8(kSlot + 0x12), 17u) << "47 mod 30";
            EXPECT_EQ(first(kRemainder)->r5, 30u);
            EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        }
        if (c.drawn) {
            EXPECT_EQ(count(kShielded), 1u);
            EXPECT_EQ(given(g_calls.back(), 2), (Call{kDraw, kSlot + 0x10, 0xFFF60000, 0, 0}));
        }
        TearDown();
    }
}

// The script's answer drives the phase. Event 1 spawns parts and clears +0x72, event 2 moves to
// phase 3 and sets it to 0xFFFF, and event 3 starts closing. A negative answer also closes,
// whatever its low bits: 0x80000001 spawns no parts.
TEST_F(GroupMember, script_events_spawn_parts_mark_the_second_event_and_close) {
    struct Case {
        u32 event, phase, marker;
        size_t parts, closing;
    } cases[] = {{0, 2, 0x5555, 0, 0},
                 {1, 2, 0, 1, 0},
                 {2, 3, 0xFFFF, 0, 0},
                 {3, 4, 0x5555, 0, 1},
                 {0x80000001, 4, 0x5555, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        SetUp();
        put8(kSlot + 2, 2);
        // A value the code does not write, so finding it again proves the marker untouched.
        put16(kSlot + 0x72, 0x5555);
        order_byte(1);
        g_answers[kStep] = c.event;
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSlot + 0x72), c.marker);
        EXPECT_EQ(count(kParts), c.parts);
        if (c.parts) {
            EXPECT_EQ(*first(kParts), (Call{kParts, kSlot, 0x060ED1B4, 0, 0x100}));
            EXPECT_EQ(g_stack_longs[kParts][0], 0x40u);
        }
        // Script calls may include others than the closing one, so they are filtered by the script
        // address in r5.
        size_t closing = 0;
        for (const Call& s : calls_to(kScript))
            closing += s.r5 == kClosing;
        EXPECT_EQ(closing, c.closing);
        EXPECT_EQ(count(kHit), 1u) << "vulnerable while firing";
        TearDown();
    }
}

// The frame that finishes closing already takes the shielded hit test. The firing script is loaded
// again with a shorter delay than at first: 41 mod 3 is 2, where the first frame divides by 30.
// The colour comes back from +0x66.
TEST_F(GroupMember, the_end_of_the_closing_script_shields_it_again) {
    put8(kSlot + 2, 4);
    put16(kSlot + 0x66, 0x321);
    g_answers[kStep] = 0xFFFFFF80;
    g_randoms = {41};
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x321u);
    EXPECT_EQ(get8(kSlot + 0x12), 2u);
    EXPECT_EQ(count(kRandom), 1u);
    EXPECT_EQ(calls_to(kScript).back().r5, kFiring);
    EXPECT_EQ(*first(kRemainder), (Call{kRemainder, 41, 3, 0, 0}));
    EXPECT_EQ(count(kShielded), 1u);
    EXPECT_EQ(count(kHit), 0u);
}

// A destroying hit and order 0xFF lead to the same end, and when both fall in one frame the
// destruction and the score still count once. Under the order, the score depends on the hit
// points: with 5 left there is none, with 0 it is given.
TEST_F(GroupMember, damage_or_a_destroy_order_turns_it_into_the_growing_explosion) {
    struct Case {
        u32 hit, order, hit_points;
        size_t scores;
    } cases[] = {{0xFFFFFFFF, 1, 0, 1}, {0, 0xFF, 5, 0}, {0, 0xFF, 0, 1}, {0xFFFFFFFF, 0xFF, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        SetUp();
        put8(kSlot + 2, 3);
        order_byte(c.order);
        put16(kSlot + 0x92, c.hit_points);
        g_answers[kHit] = c.hit;
        frame();
        EXPECT_EQ(get32(kDestroyed), 1u) << "one destruction";
        EXPECT_EQ(count(kScore), c.scores);
        EXPECT_EQ(given(*first(kActivate), 2), (Call{kActivate, 0x060293BE, kSlot, 0, 0}));
        // The slot is handed to another handler, so the phase goes back to 0 and +0x70, until now
        // the group number, becomes a parameter of the explosion.
        EXPECT_EQ(get8(kSlot + 2), 0u);
        EXPECT_EQ(get16(kSlot + 0x70), 0x300u);
        EXPECT_EQ(get16(kSlot + 0x72), 0u);
        EXPECT_EQ(get16(kSlot + 0x5E), 1u);
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
}

// Unlike order 0xFF, this is a quiet removal: the destruction count stays at 0 and no explosion
// takes over.
TEST_F(GroupMember, order_3_frees_it_off_screen_after_one_more_draw) {
    put8(kSlot + 2, 2);
    order_byte(3);
    g_answers[kOffScreen] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kDraw), 1u);
    EXPECT_EQ(get32(kDestroyed), 0u);
}

} // namespace
