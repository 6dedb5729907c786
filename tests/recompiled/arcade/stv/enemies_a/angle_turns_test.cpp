// Angle words turned by a fixed step, by an eased step and within an arc,
// and the arc clamp itself.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kAngle = 0x06090010;

class AngleTurnTest : public EnemiesTest {
  protected:
    // Sets the angle word and makes one turn. The result is 0 once the target is reached and -1
    // while some angle remains.
    u32 turn(SH2Fn fn, u32 angle, u32 target, u32 step) {
        put16(kAngle, angle);
        return again(fn, target, step);
    }
    // Turns on from the angle that the last call left in memory, which is how a turn over several
    // frames is tested.
    u32 again(SH2Fn fn, u32 target, u32 step) {
        ctx.r[4] = kAngle;
        ctx.r[5] = target;
        ctx.r[6] = step;
        run_kept(fn);
        return ctx.r[0];
    }
    // The clamp takes the end of the arc in r5 and the start in r6, the reverse of this helper's
    // own order.
    u32 clamp(u32 angle, u32 start, u32 end) {
        put16(kAngle, angle);
        ctx.r[4] = kAngle;
        ctx.r[5] = end;
        ctx.r[6] = start;
        run_kept(f_0602815A);
        return ctx.r[0];
    }
    u32 limited(u32 target, u32 step, u32 start, u32 end) {
        ctx.r[4] = kAngle;
        ctx.r[5] = target;
        ctx.r[6] = step;
        ctx.r[7] = end;
        // The start of the arc is the fifth argument and goes on the stack. The 0xABCD in its
        // upper half must be ignored. The caller also has to take the long off again, which is the
        // r15 += 4 after the call.
        push(ctx, 0xABCD0000 | start);
        mark_saved();
        ctx.pr = kReturn;
        f_060281AC(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        ctx.r[15] += 4;
        expect_saved();
        return ctx.r[0];
    }
};

// The difference is taken as a signed 16-bit number, so the turn goes the short way: 0x8100 -
// 0x7F00 = 0x200 steps up through 0x8000. Exactly half a turn reads as -0x8000 and steps down,
// from 0 to 0xFF00. A step of 0xFFFF is -1, which is below the remaining 0x10, so it is added and
// leads away from the target.
TEST_F(AngleTurnTest, FixedStep) {
    struct Case {
        const char* name;
        u32 angle, target, step, result, after;
    };
    const Case cases[] = {
        {"across the half turn", 0x7F00, 0x8100, 0x100, u32(-1), 0x8000},
        {"half a turn counts as negative", 0x0000, 0x8000, 0x100, u32(-1), 0xFF00},
        {"difference equal to the step", 0x1000, 0x1200, 0x200, 0, 0x1200},
        {"step 0", 0x1000, 0x1200, 0, u32(-1), 0x1000},
        {"already there", 0x4321, 0x4321, 0, 0, 0x4321},
        {"negative step turns away", 0x1000, 0x1010, 0xFFFF, u32(-1), 0x0FFF},
        {"only the low half of the target counts", 0x0100, 0x12340180, 0x100, 0, 0x0180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(turn(f_06028038, c.angle, c.target, c.step), c.result);
        EXPECT_EQ(get16(kAngle), c.after);
    }
    turn(f_06028038, 0x7F00, 0x8100, 0x100);
    EXPECT_EQ(again(f_06028038, 0x8100, 0x100), 0u);
    EXPECT_EQ(get16(kAngle), 0x8100u);
}

TEST_F(AngleTurnTest, EasedStepByRemainingAngle) {
    // Entries 0..31 of the table are 0x10 + i; entry 0 reads 0x10, entry 31 0x2F.
    for (u32 i = 0; i < 32; i++)
        put16(kTurnStepTable + 2 * i, 0x10 + i);
    struct Case {
        u32 remaining, rate, step;
    };
    // The high byte of the remaining angle picks the entry, held at 31, and the step is entry *
    // rate / 256. For 0x0305 at rate 0x200, entry 3 is 0x13 and the step 0x26. At rate 8, entry 8
    // gives 0x18 * 8 = 0xC0, which is cut to 0, so the angle stands still.
    const Case cases[] = {
        {0x00FF, 0x100, 0x10}, {0x0001, 0x100, 0x10}, {0x1F00, 0x100, 0x2F},
        {0x7FFF, 0x100, 0x2F}, {0x0305, 0x200, 0x26}, {0x0800, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        const u32 result = turn(f_060280A8, 0x2000, 0x2000 + c.remaining, c.rate);
        // A step that covers the remaining angle lands on the target and does not overshoot it, as
        // 0x10 does for a remaining 1.
        if (c.step >= c.remaining) {
            EXPECT_EQ(result, 0u);
            EXPECT_EQ(get16(kAngle), 0x2000 + c.remaining);
        } else {
            EXPECT_EQ(result, u32(-1));
            EXPECT_EQ(get16(kAngle), 0x2000 + c.step);
        }
    }
    // A negative remaining angle steps down; the copy is made on every call.
    g_log.copies = 0;
    EXPECT_EQ(turn(f_060280A8, 0x2000, 0x1000, 0x100), u32(-1));
    // The size of the remaining angle is 0x1000, so entry 16 gives a step of 0x20, which is then
    // subtracted.
    EXPECT_EQ(get16(kAngle), 0x2000u - 0x20);
    EXPECT_EQ(turn(f_060280A8, 0x2000, 0x2000, 0x100), 0u);
    EXPECT_EQ(g_log.copies, 2u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(AngleTurnTest, NegativeTableEntryTurnsAway) {
    // A step of -0x10 is below every remaining angle, and adding it turns away.
    put16(kTurnStepTable, 0xFFF0);
    EXPECT_EQ(turn(f_060280A8, 0x2000, 0x2010, 0x100), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x1FF0u);
}

// Whether an angle is inside is judged round the circle, but the nearer end is found from plain
// differences of signed words. For 0x8000 the start is 0x7000 away and the end 0x9000, so the
// start wins. For 0 between 0x7000 and 0x9000 (-0x7000) both are 0x7000 away, and a tie goes to
// the end.
TEST_F(AngleTurnTest, ArcClamp) {
    struct Case {
        const char* name;
        u32 angle, start, end, result, after;
    };
    const Case cases[] = {
        {"inside across zero", 0x0800, 0xF000, 0x1000, 0, 0x0800},
        {"on the start", 0xF000, 0xF000, 0x1000, 0, 0xF000},
        {"on the end", 0x1000, 0xF000, 0x1000, 0, 0x1000},
        {"opposite goes to the start", 0x8000, 0xF000, 0x1000, u32(-1), 0xF000},
        {"equal plain distances go to the end", 0x0000, 0x7000, 0x9000, u32(-1), 0x9000},
        {"one-angle arc", 0x0001, 0x0000, 0x0000, u32(-1), 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.absolute.clear();
        EXPECT_EQ(clamp(c.angle, c.start, c.end), c.result);
        EXPECT_EQ(get16(kAngle), c.after);
        // An angle inside the arc returns before any distance is measured. Outside it, one
        // absolute value is taken for each end.
        EXPECT_EQ(g_log.absolute.size(), c.result == 0 ? 0u : 2u);
    }
}

TEST_F(AngleTurnTest, LimitedTurn) {
    // Starting outside the arc only clamps.
    put16(kAngle, 0x8000);
    // No step follows the clamp in the same call, although the target lies inside the arc.
    EXPECT_EQ(limited(0x0000, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0xF000u);
    // Steps toward the target, stopping on the end within a step of it.
    put16(kAngle, 0x0E80);
    EXPECT_EQ(limited(0x4000, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x0F80u);
    // A full step would give 0x1080, past the end, so the angle stops on 0x1000.
    EXPECT_EQ(limited(0x4000, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x1000u);
    put16(kAngle, 0xF0C0);
    EXPECT_EQ(limited(0xC000, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0xF000u);
    // A target outside the arc within a step is taken, then clamped back.
    put16(kAngle, 0x1000);
    // From the end, the target is only 0x80 away, less than a step, and is taken without a check
    // against the arc. The next call finds the angle outside and only clamps it, so with this
    // target the angle swings between 0x1080 and 0x1000. The result stays -1 throughout.
    EXPECT_EQ(limited(0x1080, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x1080u);
    EXPECT_EQ(limited(0x1080, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x1000u);
    EXPECT_EQ(limited(0x1080, 0x100, 0xF000, 0x1000), u32(-1));
    EXPECT_EQ(get16(kAngle), 0x1080u);
}

} // namespace
} // namespace enemies_test
