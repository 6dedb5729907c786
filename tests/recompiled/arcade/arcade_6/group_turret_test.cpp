// The opening group turret and its group count: modes, distances, bursts,
// the half-open shield and the group's last member.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kHitPoints = 0x06027B5C, kLink = 0x060136A4, kNearest = 0x06027DC8, kRankOf = 0x06027BEC;
constexpr u32 kScript = 0x060141CC, kStep = 0x0601417A, kTimer = 0x0602824C, kParts = 0x0602F07E;
constexpr u32 kFollow = 0x0601378C, kHit = 0x06024826, kShots = 0x06042974, kScore = 0x06026F26;
constexpr u32 kStamp = 0x06024280, kSpawn = 0x06005CD8, kActivate = 0x06005F68, kOffScreen = 0x06014634;
constexpr u32 kDraw = 0x0600E0C0, kModes = 0x060F98AC, kWobble = 0x060ECAFC, kFrames = 0x060BD9A8;

// Byte +2 is the phase and +0x72 the group. The turret under test is in group 2, so mode() writes
// the third mode byte.
class GroupTurret : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kHitPoints, kLink, kNearest, kScript, kStep, kTimer, kFollow, kHit, kShots, kScore, kStamp,
               kSpawn, kActivate, kOffScreen, kDraw>();
        record_with_stack_long<kParts>();
        stand_in(kRankOf, rank_at_zero);
        put8(kSlot, 1);
        put16(kSlot + 0x70, 2);
        put16(kSlot + 0x72, 2);
    }
    void frame() { handler(p_arcade_6::f_060E3368, kSlot); }
    void mode(u32 m) { put8(kModes + 2, m); }
    void turret(u32 slot, u32 group) {
        put8(slot, 0x7E);
        put16(slot + 0x72, group);
    }
};

// Slots 208 and 255 are the two ends of the range and both count; 256 lies just outside. Slot 240
// has another group and slot 220 another kind. The junk in the upper half of r4 shows that the
// group is compared as 16 bits.
TEST_F(GroupTurret, the_group_count_sees_only_live_turrets_of_the_enemy_slots) {
    turret(slot_at(208), 5);
    turret(slot_at(255), 5);
    turret(slot_at(256), 5);
    turret(slot_at(240), 4);
    put8(slot_at(220), 0x7D);
    put16(slot_at(220) + 0x72, 5);
    ctx.r[4] = 0xABCD0005;
    run(p_arcade_6::f_060E32D8);
    EXPECT_EQ(ctx.r[0], 2u);
}

// The comparison is strict: 120 keeps the turret shut and 121 opens it.
TEST_F(GroupTurret, it_opens_only_when_the_player_is_farther_than_the_opening_distance) {
    for (u32 d : {120u, 121u}) {
        SCOPED_TRACE(d);
        SetUp();
        put8(kSlot + 2, 1);
        mode(1);
        put16(kSlot + 0x76, d);
        frame();
        EXPECT_EQ(get8(kSlot + 2), d > 120 ? 2u : 1u);
        EXPECT_EQ(get16(kSlot + 0x18), 0u) << "closed: colour from colour_saved";
        TearDown();
    }
}

// Mode 6 is outside the handled modes. The turret goes away through the explosion handler without
// a score, since the player did not destroy it.
TEST_F(GroupTurret, a_bad_mode_becomes_the_plain_explosion_without_a_draw) {
    put8(kSlot + 2, 1);
    mode(6);
    frame();
    EXPECT_EQ(given(*first(kActivate), 2), (Call{kActivate, 0x0602926C, kSlot, 0, 0}));
    EXPECT_EQ(count(kDraw), 0u);
    EXPECT_EQ(count(kScore), 0u);
}

// The count of 5 at +0x7A runs past zero, which makes 5 + 2 = 7 volleys, one per call. Mode 2 then
// goes back to phase 3 to rearm. Mode 3 stays in the firing phase, so the loop needs its own limit
// of 7.
TEST_F(GroupTurret, a_burst_of_n_fires_n_plus_2_volleys_then_rearms_or_keeps_firing) {
    for (u32 m : {2u, 3u}) {
        SCOPED_TRACE(m);
        SetUp();
        put8(kSlot + 2, 4);
        mode(m);
        put16(kSlot + 0x70, 5);
        put16(kSlot + 0x7A, 5);
        put16(kSlot + 0x76, 200);
        put32(kFrames, 53);
        // The wobble is a signed byte, so 0xFF is -1. Times rank 3 over seven volleys that makes
        // -21, or 0xFFEB in the angle word.
        put8(kWobble + 2, 0xFF);
        put32(kRank, 3);
        g_answers[kTimer] = 0;
        int volleys = 0;
        while (get8(kSlot + 2) == 4 && volleys < 7) {
            frame();
            volleys++;
        }
        EXPECT_EQ(count(kParts), 7u);
        EXPECT_EQ(g_stack_longs[kParts][0], 0xFFFF8040u);
        EXPECT_EQ(get16(kSlot + 0x78), (0u - 7u * 3u) & 0xFFFF) << "wobble -1 x rank 3, seven times";
        if (m == 2) {
            EXPECT_EQ(get8(kSlot + 2), 3u);
        } else {
            EXPECT_EQ(get8(kSlot + 0x97), 3u);
        }
        TearDown();
    }
}

// Pattern 1 gets no hit test. Patterns 0 and 10 are tested, but their hit points are then put back
// from +0x74, hence 7 instead of 3. Pattern 11 is open: flag 0x20 is set and the turret's own 3
// points stand.
TEST_F(GroupTurret, half_open_patterns_flash_but_keep_their_hit_points) {
    struct Case {
        u32 pattern;
        size_t hit_tests;
        u32 flags;
    } cases[] = {{1, 0, 0}, {0, 1, 0}, {10, 1, 0}, {11, 1, 0x20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetUp();
        put8(kSlot + 2, 9);
        put16(kSlot + 0x14, c.pattern);
        put16(kSlot + 0x92, 3);
        put16(kSlot + 0x74, 7);
        frame();
        EXPECT_EQ(count(kHit), c.hit_tests);
        EXPECT_EQ(get8(kSlot + 0x90), c.flags);
        EXPECT_EQ(get16(kSlot + 0x92), c.pattern == 11 ? 3u : c.pattern == 1 ? 3u : 7u);
        EXPECT_EQ(count(kDraw), 1u);
        TearDown();
    }
}

// The reward depends on the group being empty. Group 2 leaves a stamped wreck and group 5 spawns
// debris, both with the growing explosion. With another member alive, or in group 7, which has no
// reward, the plain explosion follows. Pattern 20 makes the turret open to damage.
TEST_F(GroupTurret, the_last_of_a_group_leaves_its_reward) {
    struct Case {
        u32 group, others;
        size_t stamps, debris;
        u32 handler;
    } cases[] = {{2, 0, 1, 0, 0x060293BE},
                 {2, 1, 0, 0, 0x0602926C},
                 {5, 0, 0, 1, 0x060293BE},
                 {7, 0, 0, 0, 0x0602926C}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SetUp();
        const u32 me = slot_at(230);
        // The phase is set directly, so set-up does not write the kind byte; the group count
        // recognises turrets by 0x7E.
        put8(me, 0x7E);
        put8(me + 2, 9);
        put16(me + 0x14, 20);
        put16(me + 0x72, c.group);
        if (c.others) turret(slot_at(231), c.group);
        g_answers[kHit] = 0xFFFFFFFF;
        const u32 debris = slot_at(300);
        g_answers[kSpawn] = debris;
        frame();
        EXPECT_EQ(get32(kDestroyed), 1u);
        EXPECT_EQ(first(kScore)->r5, 5000u);
        EXPECT_EQ(first(kShots)->r5, 3u);
        EXPECT_EQ(count(kStamp), c.stamps);
        if (c.stamps) {
            // Entry 12 of the 12-byte wreck entries, right after the four that the group leader
            // stamps.
            EXPECT_EQ(first(kStamp)->r4, 0x060F7954u + 12 * 12);
        }
        EXPECT_EQ(count(kSpawn), c.debris);
        if (c.debris) {
            EXPECT_EQ(given(*first(kSpawn), 3), (Call{kSpawn, 0x060E3830, 208, 112, 0}));
            EXPECT_EQ(get16(debris + 0x70), 1u);
        }
        EXPECT_EQ(first(kActivate)->r4, c.handler);
        if (c.handler == 0x060293BE) {
            EXPECT_EQ(get16(me + 0x70), 0x300u);
            EXPECT_EQ(get16(me + 0x72), 0u);
            EXPECT_EQ(get16(me + 0x5E), 1u);
        }
        EXPECT_EQ(count(kDraw), 0u);
        TearDown();
    }
}

// Modes 4 and 5 have bit 2 set and mode 1 does not. The removal ends the frame before the draw,
// whereas the group-ordered emplacement is drawn once more. In mode 1 the kind byte keeps the 1
// from SetUp, as phase 9 skips the set-up.
TEST_F(GroupTurret, modes_with_bit_2_remove_it_off_screen) {
    for (u32 m : {1u, 4u, 5u}) {
        SCOPED_TRACE(m);
        SetUp();
        put8(kSlot + 2, 9);
        put16(kSlot + 0x14, 1);
        mode(m);
        g_answers[kOffScreen] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kSlot), m == 1 ? 1u : 0u);
        EXPECT_EQ(count(kDraw), m == 1 ? 1u : 0u);
        TearDown();
    }
}

} // namespace
