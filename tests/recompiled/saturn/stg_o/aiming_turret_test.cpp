// The aiming turret on its parent: its start, the parent's loss and
// destruction, the limited turn toward the player, the barrel offset and the
// two shot groups of a fire request.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kAim = 0x06031B90;
constexpr u32 kFollow = 0x060329FC;
constexpr u32 kShotList = 0x060ECFD0;
constexpr u32 kReloadTable = 0x060ECFC0;
constexpr u32 kDebris = 0x0606FB40;
constexpr u32 kShotHandler = 0x06012340;
constexpr u32 kDebrisHandler = 0x06012380;
using AimAt = Answer<kAim>;

class TurretTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kAim, AimAt::fn);
        AimAt::value() = 0;
        // One handler per list is enough: the tests recognise a shot or a piece of debris by the
        // handler found in its slot.
        put32(kShotList, kShotHandler);
        put32(kShotList + 16, 0);
        put32(kDebris, kDebrisHandler);
        put32(kDebris + 8, 0);
        // The first byte is the turret's kind and the third its phase. Starting at phase 1 skips
        // the set-up frame, so tests of the start or of another phase must overwrite these bytes.
        put_bytes(kObj, {0x99, 0, 1, 0});
    }
    void step() { run_handler(p_stg_o::f_060E2302); }
    // A mounted turret at angle rel to a parent heading 0, offset 0.
    void mounted(u32 rel, u32 busy = 0) {
        put16(kObj + kAngle, rel);
        put16(kObj + kBusy, busy);
        put16(kObj + kPattern, 228);
    }
    // The loops free this slot before each case, so a shot left by an earlier case can't be
    // mistaken for a new one.
    u32 shot() const { return slot_at(319); }
};

// The fields are filled with junk first, so the zeros checked below prove that the start frame
// clears them. The heading 0x1234 must survive as the turret's own angle. Position and draw queue
// stay untouched until the second step, which places the turret at its parent's depth of 30.
TEST_F(TurretTest, starts_without_being_placed_or_drawn) {
    put_bytes(kObj, {1, 7, 0, 7});
    put16(kObj + kHeading, 0x1234);
    put16(kObj + kBusy, 0xFFFF);
    put16(kObj + kCount, 3);
    put_bytes(kObj + kCountdown, {9});
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(get8(kObj + kPhase), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 228u);
    EXPECT_EQ(get16(kObj + kDrawFlags), 0x80u);
    EXPECT_EQ(get16(kObj + kColour), 0x290u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x290u);
    EXPECT_EQ(get16(kObj + kSecondScale), 0x100u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF178u);
    EXPECT_EQ(get16(kObj + kAngle), 0x1234u);
    EXPECT_EQ(get16(kObj + kBusy), 0u);
    EXPECT_EQ(get16(kObj + kCount), 0u);
    EXPECT_EQ(get8(kObj + kCountdown), 0u);
    EXPECT_EQ(get32(kObj + kX), 0u);
    EXPECT_EQ(queued(), 0u);
    step();
    EXPECT_EQ(get32(kObj + kZ), fx(30));
    EXPECT_EQ(queued(), 1u);
}

TEST_F(TurretTest, other_phases_do_nothing) {
    put_bytes(kObj, {0x99, 0, 2, 0});
    step();
    EXPECT_EQ(get8(kObj + kPhase), 2u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(log().empty());
}

TEST_F(TurretTest, a_parent_with_another_kind_frees_the_turret_silently) {
    put_bytes(kMount, {0x42});
    // Durability 0 would make a matching parent count as destroyed. With the wrong kind it must
    // not, so the kind has to be tested before the durability; slot 383 staying empty shows that
    // no debris was made.
    put16(kMount + kDurability, 0);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(slot_at(383)), 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(log().empty());
}

// The parent also carries a fire request, yet no shot appears and the aim is not asked for:
// destruction comes before turning and firing. The busy word, which holds back both of those, does
// not hold back this.
TEST_F(TurretTest, a_spent_parent_turns_the_turret_into_an_explosion_busy_or_not) {
    for (u32 busy : {0u, 0x8000u}) {
        SCOPED_TRACE(busy);
        // The previous pass turned this object into an explosion and filled the debris slot, so
        // both are put back before the next one.
        put_bytes(kObj, {0x99, 0, 1, 0});
        put_bytes(slot_at(383), {0});
        mounted(0x4000, busy);
        put16(kMount + kDurability, 0);
        put16(kMount + kCommand, 1);
        step();
        EXPECT_EQ(get8(kObj), 1u);
        EXPECT_EQ(get8(kObj + kPhase), 1u);
        EXPECT_EQ(get32(kObj + kHandler), 0x0602C5C0u);
        // Debris from the mounted position, before any barrel offset.
        EXPECT_EQ(get32(slot_at(383) + kHandler), kDebrisHandler);
        EXPECT_EQ(get32(slot_at(383) + kX), fx(10));
        EXPECT_EQ(get32(slot_at(383) + kY), fx(20));
        EXPECT_EQ(get8(shot()), 0u);
        EXPECT_EQ(queued(), 0u);
        EXPECT_TRUE(calls_to(kAim).empty());
    }
}

// The limit is 0x400 of the 0x10000 units in a turn. From 0x1000 toward 0x1401 the difference
// 0x401 is cut to 0x400, giving 0x1400. From 0x0100 toward 0xFF00 the signed 16-bit difference is
// -0x200, so the turret passes through 0 instead of going the long way round.
TEST_F(TurretTest, turns_at_most_a_64th_of_a_turn_toward_the_player_the_short_way) {
    struct Case {
        const char* name;
        u16 rel, aim, busy;
        u16 heading_after;
    } const cases[] = {
        {"0x400 in one frame", 0x1000, 0x1400, 0, 0x1400},
        {"0x401 needs two", 0x1000, 0x1401, 0, 0x1400},
        {"the other way", 0x1000, 0x0BFF, 0, 0x0C00},
        {"through 0x8000", 0x7F00, 0x8100, 0, 0x8100},
        {"the short way round", 0x0100, 0xFF00, 0, 0xFF00},
        {"busy keeps its angle", 0x1000, 0x1400, 0x8000, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        mounted(c.rel, c.busy);
        AimAt::value() = c.aim;
        step();
        EXPECT_EQ(get16(kObj + kHeading), c.heading_after);
        // The parent heads 0, so the turret's own angle and its resulting heading are the same
        // number here.
        EXPECT_EQ(get16(kObj + kAngle), c.heading_after);
        EXPECT_EQ(calls_to(kAim).size(), c.busy ? 0u : 1u);
        // The barrel lies 0xB00 out along the heading from the mounting.
        const u32 i = (c.heading_after + 0x80u) >> 8 & 0xFF;
        EXPECT_EQ(get32(kObj + kX), fx(10) + u32(made_up_x(i) * 0xB00));
        // The y part is subtracted where the x part is added, so the two lines can't be made
        // alike.
        EXPECT_EQ(get32(kObj + kY), fx(20) - u32(made_up_y(i) * 0xB00));
    }
}

// The turret's own angle is relative to the parent: 0x0200 plus the parent's 0x4000 gives the
// heading 0x4200. The aim is set to that same value so that no turn mixes in, and the stored angle
// must stay 0x0200 rather than take up the parent's heading. Depth is the parent's 30 plus the
// offset -2.
TEST_F(TurretTest, rides_on_its_parent_and_keeps_its_own_angle) {
    mounted(0x0200);
    put16(kMount + kHeading, 0x4000);
    put32(kObj + kOffsetZ, fx(-2));
    AimAt::value() = 0x4200;
    step();
    EXPECT_EQ(get16(kObj + kHeading), 0x4200u);
    EXPECT_EQ(get16(kObj + kAngle), 0x0200u);
    EXPECT_EQ(get32(kObj + kZ), fx(28));
    EXPECT_EQ(queued(), 1u);
}

// Bit 0 of the parent's command word is the request. The first group leaves it set and raises the
// count to 1; the second clears it and returns the count to 0, so 0x0003 becomes 0x0002 with bit 1
// untouched. A countdown of 1 reaches 0 and fires in the same frame, then is reloaded with 5. Each
// group also sets the busy word, so the turret can't fire again until that is cleared.
TEST_F(TurretTest, fires_two_groups_per_request_after_its_countdown) {
    struct Case {
        const char* name;
        u8 countdown;
        u16 command, busy, count;
        bool fires;
        u8 countdown_after;
        u16 command_after, count_after;
    } const cases[] = {
        {"no request", 0, 0xFFFE, 0, 0, false, 0, 0xFFFE, 0},
        {"busy", 0, 0x0001, 0x8000, 0, false, 0, 0x0001, 0},
        {"countdown runs", 3, 0x0003, 0, 0, false, 2, 0x0003, 0},
        {"countdown ends", 1, 0x0003, 0, 0, true, 0x05, 0x0003, 1},
        {"no countdown, first group", 0, 0x0003, 0, 0, true, 0x05, 0x0003, 1},
        {"second group gives the request back", 0, 0x0003, 0, 1, true, 0x05, 0x0002, 0},
    };
    // Progress 0x40 selects the third halfword of the reload table, at byte offset 4.
    put32(kGameProgress, 0x40);
    put16(kReloadTable + 4, 0x0105); // only the low byte counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(shot(), {0});
        mounted(0x3000, c.busy);
        // Aim and angle agree, so turning has no part in these cases.
        AimAt::value() = 0x3000;
        put_bytes(kObj + kCountdown, {c.countdown});
        put16(kObj + kCount, c.count);
        put16(kMount + kCommand, c.command);
        step();
        EXPECT_EQ(get8(kObj + kCountdown), c.countdown_after);
        EXPECT_EQ(get16(kMount + kCommand), c.command_after);
        EXPECT_EQ(get16(kObj + kCount), c.count_after);
        EXPECT_EQ(get16(kObj + kBusy), c.fires ? 0x8000u : c.busy);
        EXPECT_EQ(get8(shot()), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(get32(shot() + kHandler), kShotHandler);
            EXPECT_EQ(get32(shot() + kParent), kObj);
        }
    }
}

TEST_F(TurretTest, charges_its_entry_block_in_combat_and_polls_its_calls_outside) {
    put_bytes(kObj, {0x99, 0, 3, 0});
    set({.combat = 1});
    step();
    // The entry block, the phase test's and the return's, in issue units.
    EXPECT_EQ(ostrel_timing::pending_issue_units, (28u + 2u + 7u) % 15u);
    EXPECT_EQ(ticks(), 2);

    set({});
    stand_in(kFollow, Answer<kFollow>::fn);
    // The follow routine's answer of 0 makes the turret free itself, which keeps this path down to
    // a single call and so to a single tick.
    Answer<kFollow>::value() = 0;
    // Ticks add up over the whole test, so the second half measures a difference.
    const i32 before = ticks();
    put_bytes(kObj, {0x99, 0, 1, 0});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_EQ(ticks() - before, 1); // the one call
}

} // namespace
} // namespace stg_o_test
