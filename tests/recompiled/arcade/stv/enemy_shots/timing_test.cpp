// The time the hit routines charge: a poll tick before each call and at each
// branch back to a loop's head outside combat; nothing of their own in combat
// on the master (only the estimate of their words), and one tick in 15 polls
// with fast combat.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kDistance = 0x060044CE, kRecordHit = 0x0602620C;

void distance_stand_in(SH2Context& c) {
    log_call(kDistance, c);
    c.r[0] = fx(100);
    rts(c);
}

class HitTimingTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(1, 0);
        stand_in(kDistance, distance_stand_in);
        stand_in(kRecordHit, stand_ins::recorder<kRecordHit>);
        place(kObject, 0, 0, 0, 0x01);
        // Four spheres far away and a box that holds the object.
        for (u32 k = 0; k < 4; k++)
            add_sphere(1, 0x01, kOwnerA, {0, 0, 0}, fx(1));
        add_box(1, 0x01, kOwnerB, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    }
};

TEST_F(HitTimingTest, polls_at_calls_and_loop_branches_in_each_tier) {
    struct Case {
        Flags flags;
        i32 ticks;
        u32 pending;
    } cases[] = {
        {{0, 0}, 4 + 4 + 1, 0}, // four branches back, four distances, the record
        {{1, 0}, 0, 0},
        {{1, 1}, 0, 9},
        {{0, 1}, 0, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        set(c.flags);
        EXPECT_EQ(call(f_06024BDA, kObject), 0u);
        EXPECT_EQ(count(kRecordHit), 1);
        if (!c.flags.combat) {
            EXPECT_EQ(ticks(), c.ticks) << int(c.flags.fast);
            EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
        } else if (!c.flags.fast) {
            EXPECT_TRUE(only_the_estimate());
        } else {  // each fast poll counts a unit, which with the estimate's may make a tick
            EXPECT_LE(15 * u32(ticks()), estimated() + c.pending);
        }
    }
}

TEST_F(HitTimingTest, size_scan_and_shape_walk_charge_the_same_points) {
    // The scan: four distances and the record, four branches back.
    EXPECT_EQ(call(f_06024D50, kObject, 0), 0u);
    EXPECT_EQ(ticks(), 9);
    // The main hit test over two sphere parts: per part four distances, the
    // record and four branches back, and one branch back to the second part.
    SetUp();
    shape(shape::kSpheres, 2, 0);
    sphere_part(0, {0, 0, 0}, fx(1));
    sphere_part(1, {0, 0, 0}, fx(1));
    EXPECT_EQ(call(f_0602535C, kObject, kRecord, 1), 1u);
    EXPECT_EQ(ticks(), 2 * 9 + 1);
}

} // namespace
} // namespace stv_test
