// Time charged by the enemy routines: one tick at each call and loop branch
// outside combat; during combat on the master none at the branches, only the
// estimate for words that report none.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// The callees named here are replaced by recorders, so the ticks counted belong to the call sites
// and branches of the routine under test and not to the real bodies of those callees.
class EnemyTimingTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<entry::kAnimationStart>();
        record<entry::kAnimationStep>();
        record<entry::kMoveXYZ>();
        record<0x06011B44>();
        record<0x0600E352>();
        record<0x0600EE28>();
        record<0x0600ECAA>();
        record<entry::kMoveXY>();
        record<entry::kOffScreen>();
    }
};

TEST_F(EnemyTimingTest, TicksAtBranches) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase, angle;
        i32 ticks;
    };
    // The first two cases differ only in their starting angle. From 0x1000 the turn toward 0x2000
    // has a distance to measure, which costs one call; starting at 0x2000 it returns without one.
    const Case cases[] = {
        {"angle turn that moves: the absolute value's call", f_06028038, 0, 0x1000, 1},
        {"angle turn already there", f_06028038, 0, 0x2000, 0},
        {"interval countdown", f_0602824C, 0, 0, 0},
        {"explosion set-up: script, random number, sound", f_06028F6C, 0, 0, 3},
        {"flying debris: move and draw", f_06028D54, 1, 0, 2},
        {"stationary sprite: the queueing tail jump", f_0602B690, 1, 0, 1},
        {"projectile in flight, untested: step, move, edge, queue", f_0602B720, 2, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flag sets run the same case; the combat field decides which of the two checks
        // applies.
        for (Flags f : {Flags{0, 0}, Flags{1, 0}}) {
            set(f);
            // The slot is seeded again for each flag set because a run changes its own inputs: the
            // first case moves the heading, for instance.
            put8(kSlot + object::kPhase, c.phase);
            put16(kSlot + slot::kFramesLeft, 5);
            put16(kSlot + slot::kHeading, c.angle);
            // The budget is refilled before each run so that time spent by one does not carry into
            // the next.
            ctx.poll_budget = kBudget;
            // The angle turn takes the address of the angle word itself, with the target in r5;
            // the other handlers take the slot.
            ctx.r[4] = c.fn == f_06028038 ? kSlot + slot::kHeading : kSlot;
            ctx.r[5] = 0x2000;
            ctx.r[6] = 0x100;
            run(c.fn);
            if (f.combat)
                EXPECT_TRUE(only_the_estimate());
            else
                EXPECT_EQ(ticks(), c.ticks);
        }
    }
}

} // namespace
} // namespace enemies_test
