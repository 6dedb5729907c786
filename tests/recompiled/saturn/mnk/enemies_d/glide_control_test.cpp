// The depth glide controllers: coast, settling, the choice of destination,
// the two legs and the return to settling.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Drives the two depth glide controllers one call at a time and compares the control word, depth,
// velocity, midpoint and remembered scroll speed after each. One controller takes a slot and adds
// the scroll speed to the motion; the other takes a bare record and ignores it. In the control
// word, bit 8 means coasting, bit 4 a glide in progress, bit 2 a path by way of the offset depth
// T', and bit 1 that its first leg is still to be flown. A glide begins only once the velocity has
// settled, and it falls back to settling when the speed changes or the record drifts off.
constexpr u32 kHigh = 0xA5F0; // bits the controllers never change
constexpr u32 kT = fx(0), kStep = 0x2000;
constexpr u32 kOffset = 24; // T' = 24.0

class GlideControlTest : public KitTest {
  protected:
    struct State {
        u32 word, z, v, mid, seen;
    };
    void put(const State& s) {
        put16(kWord, s.word);
        put32(kRecord + 44, s.z);
        put32(kRecord + 56, s.v);
        put32(kRecord + 68, s.mid);
        put32(kSlot + kit_slot::kSpeedSeen, s.seen);
    }
    State get() const {
        return {get16(kWord), get32(kRecord + 44), get32(kRecord + 56), get32(kRecord + 68),
                get32(kSlot + kit_slot::kSpeedSeen)};
    }
    // The offset goes on the caller's stack as the fifth argument, after the control word's
    // address, T and the step.
    void control(bool scroll, u32 offset = kOffset) {
        mark_saved();
        call_stacked(scroll ? f_06044E10 : f_06044F9E, scroll ? kSlot : kRecord, kWord, kT, kStep, {offset});
        expect_saved();
    }
    void expect(const State& s) {
        const State g = get();
        EXPECT_EQ(g.word, s.word);
        EXPECT_EQ(g.z, s.z);
        EXPECT_EQ(g.v, s.v);
        EXPECT_EQ(g.mid, s.mid);
        EXPECT_EQ(g.seen, s.seen);
    }
};

// With bit 8 set only the depth moves: 40 + 2 = 42, or 43 with the scroll speed of 1.0. The
// remembered speed 0x1234 differs from the current one on purpose, to show that coasting neither
// reacts to it nor refreshes it.
TEST_F(GlideControlTest, coasting_only_moves_the_depth) {
    for (bool scroll : {true, false}) {
        SCOPED_TRACE(scroll);
        put32(kScrollSpeed, fx(1));
        put({kHigh | 0x000C, fx(40), fx(2), fx(30), 0x1234});
        control(scroll);
        expect({kHigh | 0x000C, fx(scroll ? 43 : 42), fx(2), fx(30), 0x1234});
        EXPECT_TRUE(log().empty());
        EXPECT_TRUE(calls().empty());
    }
}

// The remembered 0.5 no longer matches the speed of 1.0, so bit 4 is cleared and the new speed is
// stored.
TEST_F(GlideControlTest, a_changed_scroll_speed_sends_the_glide_back_to_settling) {
    put32(kScrollSpeed, fx(1));
    put({kHigh | 0x0004, fx(40), fx(2), fx(30), fx(0.5)});
    control(true);
    // One move by velocity plus speed, one step toward minus the new speed;
    // the run routine is not called, so the midpoint stays.
    expect({kHigh, fx(43), fx(2) - kStep, fx(30), fx(1)});
}

// The velocity is eased toward its rest value, minus the scroll speed or 0 for the plain
// controller, after the old velocity has moved the depth. A call that uses a whole step ends
// there, even if it lands exactly on the rest value. Otherwise bit 4 is set and the midpoint
// between depth and T is stored: from 40 toward 0 that is 20. Only the scrolling controller
// records the speed when the glide starts.
TEST_F(GlideControlTest, settling_eases_the_velocity_before_a_glide_starts) {
    struct Case {
        const char* name;
        bool scroll;
        State before, after;
    } const cases[] = {
        {"a whole step: nothing more",
         true,
         {kHigh, fx(40), fx(2), 0, 0x77},
         {kHigh, fx(43), fx(2) - kStep, 0, 0x77}},
        {"a whole step onto the rest value",
         true,
         {kHigh, fx(40), u32(-fx(1)) + kStep, 0, 0x77},
         {kHigh, fx(40) + kStep, u32(-fx(1)), 0, 0x77}},
        {"at rest: the glide starts",
         true,
         {kHigh, fx(40), u32(-fx(1)), 0, 0x77},
         {kHigh | 4, fx(40), u32(-fx(1)), fx(20), fx(1)}},
        {"within a step: settled and gliding",
         true,
         {kHigh, fx(40), u32(-fx(1)) + 1, 0, 0x77},
         {kHigh | 4, fx(40) + 1, u32(-fx(1)), fx(20), fx(1)}},
        {"a velocity of 0 is settled: not stepped",
         true,
         {kHigh, fx(40), 0, 0, 0x77},
         {kHigh | 4, fx(41), 0, fx(20.5), fx(1)}},
        {"plain: velocity 0", false, {kHigh | 1, fx(40), 0, 0, 0x77}, {kHigh | 5, fx(40), 0, fx(20), 0x77}},
        {"plain: a whole step",
         false,
         {kHigh, fx(40), fx(1), 0, 0x77},
         {kHigh, fx(41), fx(1) - kStep, 0, 0x77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kScrollSpeed, fx(1));
        put(c.before);
        control(c.scroll);
        expect(c.after);
    }
}

// The first midpoint is (40 + 24) / 2 = 32. At depth 23.5 the first leg counts as done, bit 1 is
// cleared and the midpoint toward T becomes 23.5 / 2 = 11.75.
TEST_F(GlideControlTest, two_legs_go_to_the_offset_depth_first) {
    put32(kScrollSpeed, 0);
    put({kHigh | 0x0003, fx(40), 0, 0, 0});
    control(false);
    expect({kHigh | 0x0007, fx(40), 0, fx(32), 0}); // toward T' = 24
    // Arrived within 1.0 below T': the second leg starts in the same call.
    put32(kRecord + 44, fx(24) - 0x8000);
    control(false);
    expect({kHigh | 0x0006, fx(24) - 0x8000, 0, fx(12) - 0x4000, 0});
    // A snap onto T reports arrival twice; the second changes nothing more.
    put32(kRecord + 44, fx(1));
    control(false);
    expect({kHigh | 0x0006, 0, 0, fx(12) - 0x4000, 0});
    // The midpoint is cleared one call after the snap, not in the call that reaches T.
    control(false);
    expect({kHigh | 0x0006, 0, 0, 0, 0});
    // Four calls but two conversions: T' is worked out only while bit 1 is set on entry.
    EXPECT_EQ(converted(), (std::vector<u32>{kOffset, kOffset}));
}

// With bit 2 set and bit 1 clear, the glide toward T starts only when the depth is strictly
// greater than T'. A depth of exactly 24.0 waits, and one unit more starts it. The offset can be
// negative: 0xFFFF gives T' = -1.0, so -0.5 glides and -1.0 waits.
TEST_F(GlideControlTest, without_the_first_leg_the_glide_waits_beyond_the_offset_depth) {
    struct Case {
        u32 z, offset;
        State after;
    } const cases[] = {
        {fx(24), kOffset, {kHigh | 2, fx(24), 0, 0, 0}},
        {fx(10), kOffset, {kHigh | 2, fx(10), 0, 0, 0}},
        {fx(24) + 1, kOffset, {kHigh | 6, fx(24) + 1, 0, fx(12), 0}},
        {fx(0) - 0x8000, 0x0000FFFF, {kHigh | 6, u32(-0x8000), 0, u32(-0x4000), 0}}, // T' = -1.0
        {u32(-fx(1)), 0x0000FFFF, {kHigh | 2, u32(-fx(1)), 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z << " " << c.offset);
        put32(kScrollSpeed, 0);
        put({kHigh | 2, c.z, 0, 0, 0});
        control(false, c.offset);
        expect(c.after);
    }
}

// The scroll speed carries the first record from 5.0 to 6.0, more than 1.0 from T, so bit 4 is
// dropped. In the second, velocity -1.0 cancels the speed, the depth stays at 0.5 and the glide
// bit is kept.
TEST_F(GlideControlTest, a_record_carried_off_its_destination_settles_again) {
    put32(kScrollSpeed, fx(1));
    put({kHigh | 0x0004, fx(5), 0, 0, fx(1)}); // arrived earlier: midpoint 0
    control(true);
    expect({kHigh, fx(6), 0, 0, fx(1)});
    put({kHigh | 0x0004, fx(0.5), u32(-fx(1)), 0, fx(1)}); // holding within 1.0
    control(true);
    expect({kHigh | 0x0004, fx(0.5), u32(-fx(1)), 0, fx(1)});
}

} // namespace
} // namespace kit_d_test
