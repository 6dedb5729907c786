// Velocity components that keep a wanted distance from the nearer player or
// from a target given by angle and distance.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Feeds distances and angles to steering members and checks the velocity they store and the
// direction they return: 1 or -1 for the way steered, 0 for no side and 2 inside the band around
// the wanted distance. The nearer-player members look up distance and angle themselves, answered
// here by target(), while the last two members tested take them as arguments and write to a given
// long. The basic velocity is the excess over the wanted distance, divided by that distance and
// multiplied by the gain.
constexpr u32 kError = 0x060D84C4;
constexpr u32 kLong = kWord + 8;

class DistanceKeepingTest : public KitTest {
  protected:
    void target(double distance, u32 angle) { answers() = {fx(distance), angle}; }
};

struct SelfCase {
    const char* name;
    double distance;
    u32 angle, wanted, gain;
    u32 result, velocity;
    bool error;
};

// At 30.0 with 20 wanted, 10.0 / 20 * 2.0 gives 1.0; at 10.0 the push is four times that, -4.0. An
// excess of 40.0 with gain 4.0 would give 8.0 and is cut to 4.0. Angle bytes 1 and -1 have no side
// and store velocity 0 along with the error code.
TEST_F(DistanceKeepingTest, velocity_x_toward_or_away_from_the_nearer_player) {
    const SelfCase cases[] = {
        {"10 beyond: pulled in", 30, 0x4000, 20, fx(2), 1, fx(1), false},
        {"10 nearer: pushed away four times as hard", 10, 0x4000, 20, fx(2), 0xFFFFFFFF, u32(-fx(4)), false},
        {"40 beyond with gain 4: limited", 60, 0x4000, 20, fx(4), 1, fx(4), false},
        {"the player toward -x", 30, 0xC000, 20, fx(2), 0xFFFFFFFF, u32(-fx(1)), false},
        {"the player straight toward +y", 30, 0x8000, 20, fx(2), 0xFFFFFFFF, u32(-fx(1)), false},
        {"inside the band", 21, 0x4000, 20, fx(2), 2, 0, false},
        {"on the band's edge: steers", 22, 0x4000, 20, fx(1), 1, 0x1999, false},
        {"a gain of 3 widens the band", 22.5, 0x4000, 20, fx(3), 2, 0, false},
        {"angle byte 1: no x component", 30, 0x0100, 20, fx(2), 0, 0, true},
        {"angle byte -1", 30, 0xFF00, 20, fx(2), 0, 0, true},
        {"angle byte 2 steers", 30, 0x0200, 20, fx(2), 1, fx(1), false},
        {"the wanted distance from the low half", 30, 0x4000, 0x00010014, fx(2), 1, fx(1), false},
    };
    for (const SelfCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh fixture: the log is read from index 0, and the error cell and
        // the other velocity component must still be 0.
        SetUp();
        target(c.distance, c.angle);
        put32(kRecord + 48, 0x5555);
        mark_saved();
        EXPECT_EQ(call(f_060453A2, kRecord, c.wanted, c.gain), c.result);
        expect_saved();
        EXPECT_EQ(get32(kRecord + 48), c.velocity);
        EXPECT_EQ(get32(kError), c.error ? 0x44Eu : 0u);
        EXPECT_EQ(get32(kRecord + 52), 0u);
        ASSERT_GE(log().size(), 3u);
        EXPECT_EQ(log()[0], (Call{kit_callee::kNearestDistance, kRecord, 0}));
        EXPECT_EQ(log()[1], (Call{kit_callee::kPlayerDirection, kRecord, 0}));
        EXPECT_EQ(log()[2].r4, exts16(c.wanted));
    }
}

// This member has no limit of 4.0: 40.0 / 20 * 4.0 stores 8.0. Angle bytes 63 to 65 and -64 count
// as level, yet they still cost both divisions. Inside the band the member leaves before dividing.
TEST_F(DistanceKeepingTest, velocity_y_rests_while_the_player_is_level) {
    const SelfCase cases[] = {
        {"byte 63", 30, 0x3F00, 20, fx(2), 0, 0, true},
        {"byte 64", 30, 0x4000, 20, fx(2), 0, 0, true},
        {"byte 65", 30, 0x4100, 20, fx(2), 0, 0, true},
        {"byte -64", 30, 0xC000, 20, fx(2), 0, 0, true},
        {"byte 62: above", 30, 0x3E00, 20, fx(2), 0xFFFFFFFF, u32(-fx(1)), false},
        {"byte 66: below", 30, 0x4200, 20, fx(2), 1, fx(1), false},
        {"not limited", 60, 0x8000, 20, fx(4), 1, fx(8), false},
        {"inside the band", 21, 0x8000, 20, fx(2), 2, 0, false},
    };
    for (const SelfCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        target(c.distance, c.angle);
        put32(kRecord + 52, 0x5555);
        mark_saved();
        EXPECT_EQ(call(f_06045494, kRecord, c.wanted, c.gain), c.result);
        expect_saved();
        EXPECT_EQ(get32(kRecord + 52), c.velocity);
        EXPECT_EQ(get32(kRecord + 48), 0u);
        EXPECT_EQ(get32(kError), c.error ? 0x44Eu : 0u);
        // The quotient is taken before the side test.
        EXPECT_EQ(count(helper_callee::kDivide), c.result == 2 ? 0 : 2);
    }
}

// f_06045496 enters after the push, so the test lays the saved r14 on the stack itself. The
// routine must still pop it: r14 becomes 0xCAFE rather than 0x1414, and r15 goes back to kStack.
TEST_F(DistanceKeepingTest, the_second_entry_leaves_the_push_of_r14_to_its_caller) {
    target(30, 0x4200);
    ctx.r[4] = kRecord;
    ctx.r[5] = 20;
    ctx.r[6] = fx(2);
    ctx.r[14] = 0x1414;
    ctx.r[15] = kStack - 4;
    put32(kStack - 4, 0xCAFE);
    ctx.pr = kReturn;
    f_06045496(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.r[14], 0xCAFEu);
    EXPECT_EQ(get32(kRecord + 52), fx(1));
}

struct PointedCase {
    const char* name;
    u32 angle, wanted;
    double distance;
    u32 gain, before;
    u32 result, after;
};

// A positive wanted distance selects the x rule, a negative one the y rule with its size as the
// distance to keep. The angle counts by its low 16 bits, so 0x10000 is the same as 0.
TEST_F(DistanceKeepingTest, the_set_member_picks_its_side_rule_by_the_wanted_sign) {
    const PointedCase cases[] = {
        {"x rule, a = 0", 0x0000, 20, 30, fx(2), 7, 0, 0},
        {"x rule, a = 0x10000 counts as 0", 0x10000, 20, 30, fx(2), 7, 0, 0},
        {"x rule, +x", 0x4000, 20, 30, fx(2), 7, 1, fx(1)},
        {"x rule, the half turn", 0x8000, 20, 30, fx(2), 7, 0xFFFFFFFF, u32(-fx(1))},
        {"x rule, 0x8001", 0x8001, 20, 30, fx(2), 7, 0xFFFFFFFF, u32(-fx(1))},
        {"y rule, a quarter turn", 0x4000, u32(-20), 30, fx(2), 7, 0, 0},
        {"y rule, minus a quarter turn", 0xC000, u32(-20), 30, fx(2), 7, 0, 0},
        {"y rule, below", 0x8000, u32(-20), 30, fx(2), 7, 1, fx(1)},
        {"y rule, above", 0x1000, u32(-20), 30, fx(2), 7, 0xFFFFFFFF, u32(-fx(1))},
        {"limited to 4.0", 0x4000, 20, 60, fx(4), 7, 1, fx(4)},
        {"inside the band", 0x4000, 20, 21, fx(2), 7, 2, 0},
    };
    for (const PointedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old value 7 must vanish even where the result is 0 or 2: this member sets the
        // velocity and does not add to it.
        put32(kLong, c.before);
        mark_saved();
        EXPECT_EQ(call_stacked(f_06045552, kLong, c.angle, c.wanted, fx(c.distance), {c.gain}), c.result);
        expect_saved();
        EXPECT_EQ(get32(kLong), c.after);
    }
}

// This member adds to the old velocity. For an excess of 11.0, 11 / 20 is first cut to 0x8CCC and
// then doubled to 0x11998, so dividing after multiplying would give a different last digit. In the
// band 0.75 loses an eighth and becomes 0.65625, while 0.4 drops to 0. A sum of 3.5 + 1.0 is cut
// to 4.0.
TEST_F(DistanceKeepingTest, the_accumulating_member_brakes_the_wrong_way_and_decays_in_the_band) {
    const PointedCase cases[] = {
        {"band: decays by an eighth", 0x4000, 20, 21, fx(2), fx(0.75), 2, fx(0.65625)},
        {"band: a slow velocity stops", 0x4000, 20, 21, fx(2), fx(0.4), 2, 0},
        {"band: negative decays too", 0x4000, 20, 21, fx(2), u32(-fx(1)), 2, u32(-fx(0.875))},
        // Too far, side add, moving the wrong way: the excess 10 grows to 11.
        {"too far, moving away", 0x4000, 20, 30, fx(2), u32(-fx(1)), 1, u32(-fx(1)) + 0x11998},
        {"too far, moving along", 0x4000, 20, 30, fx(2), fx(1), 1, fx(2)},
        {"too far, side subtract, moving away", 0xC000, 20, 30, fx(2), fx(1), 0xFFFFFFFF, fx(1) - 0x11998},
        {"too near: k times the excess", 0x4000, 20, 10, fx(2), 0, 0xFFFFFFFF, u32(-fx(3))},
        {"y rule: add beyond a quarter turn", 0x8000, u32(-20), 30, fx(2), 0, 1, fx(1)},
        {"y rule: subtract at a quarter turn", 0x4000, u32(-20), 30, fx(2), 0, 0xFFFFFFFF, u32(-fx(1))},
        {"limited", 0x4000, 20, 30, fx(2), fx(3.5), 1, fx(4)},
    };
    for (const PointedCase& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kLong, c.before);
        ctx.macl = 0x3C3C;
        mark_saved();
        // The second stacked long carries the too-near factor in its low half, here 3: -10.0 / 20
        // * 2.0 * 3 = -3.0.
        EXPECT_EQ(call_stacked(f_06045694, kLong, c.angle, c.wanted, fx(c.distance), {c.gain, 0x00010003}),
                  c.result);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x3C3Cu);
        EXPECT_EQ(get32(kLong), c.after);
    }
}

} // namespace
} // namespace kit_d_test
