// The burst turret on its parent: set-up, opening and closing on the parent's
// bit, the burst timing, its hit and score, and its three ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kScript = 0x060EBE96;
constexpr u32 kDurabilities = 0x060ECE3C;
constexpr u32 kPauses = 0x060ED094;
constexpr u32 kBursts = 0x060ED0A4;
constexpr u32 kShotList = 0x060ED0B4;
constexpr u32 kHitBlock = 0x060ED0D8;
constexpr u32 kDebris = 0x0606FB40;
constexpr u32 kDebrisHandler = 0x06012380;
constexpr u32 kPermission = 0x06031C62, kShots = 0x060321C2, kHit = 0x06027D42, kScore = 0x0602A246;
constexpr u32 kBurstLeft = 124;
using Permission = Answer<kPermission>;
using Shots = Answer<kShots>;
using Score = Answer<kScore>;

// The hit reaction: what it saw of the parameters it was given.
u32& hit_result() {
    static u32 r;
    return r;
}
void hit(SH2Context& c) {
    // The last two logged values are the words r5 points to, not r6 and r7. They are read during
    // the call because the handler passes a temporary copy.
    log().push_back({kHit, c.r[4], c.r[5], get32(c.r[5]), get32(c.r[5] + 4), 0});
    c.r[0] = hit_result();
    rts(c);
}

class BurstTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kPermission, Permission::fn);
        stand_in(kShots, Shots::fn);
        stand_in(kScore, Score::fn);
        stand_in(kHit, hit);
        Permission::value() = 0xFFFFFFFF;
        hit_result() = 0;
        put32(kHitBlock, 0x11223344);
        put32(kHitBlock + 4, 0x55667788);
        put32(kDebris, kDebrisHandler);
        put32(kDebris + 8, 0);
        put32(kGameProgress, 0x20); // entry 1 of each table
        put16(kDurabilities + 2, 40);
        // The high byte is set on purpose: the delay must become 0x30, which shows that 0x01 is
        // dropped.
        put16(kPauses + 2, 0x0130); // the low byte counts
        put16(kBursts + 2, 3);
        // The first number of an entry is what appears in kPattern. After the entry ending in 1
        // the turret is in phase 3, after the one ending in 2 it is back in phase 1.
        put_script(kScript, {{2, 0, 0}, {3, 0, 1}, {4, 0, 2}});
    }
    void step() { run_handler(p_stg_o::f_060E2D74); }
    // A turret in a phase, on a parent with the open bit as given.
    void in_phase(u32 phase, u16 command = 0x0010) {
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put16(kObj + kPattern, 3);
        put16(kMount + kCommand, command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
    u32 delay() const { return get8(kObj + kCountdown); }
    u32 burst() const { return get16(kObj + kBurstLeft); }
};

TEST_F(BurstTest, sets_up_without_a_hit_test_or_a_draw) {
    put_bytes(kObj, {1, 0, 0, 0});
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 2u); // the first entry's
    EXPECT_EQ(get8(kObj + kHitClass), 0x84u);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kObj + kColour), 0x100u);
    EXPECT_EQ(get16(kObj + kSavedColour), 0x100u);
    EXPECT_EQ(get16(kObj + 158), 0x1000u);
    EXPECT_EQ(get16(kObj + kSecondScale), 0x100u);
    EXPECT_EQ(get16(kObj + 32), 0xFFE0u);
    EXPECT_EQ(get16(kObj + kDurability), 40u);
    // The durability from the table is stored twice, here and in kDurability, and both must match.
    EXPECT_EQ(get16(kObj + 148), 40u);
    EXPECT_EQ(get32(kObj + kPatternTable), 0x060EF178u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 0u);
}

TEST_F(BurstTest, opens_on_the_parent_bit_and_closes_when_it_drops) {
    put_bytes(kObj, {1, 0, 0, 0});
    step();
    put16(kMount + kCommand, 0);
    step(); // closed, waiting
    EXPECT_EQ(phase(), 1u);
    // A leftover delay, to show that opening clears it; otherwise the first shot would come late.
    put_bytes(kObj + kCountdown, {7});
    put16(kMount + kCommand, 0x0010);
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(delay(), 0u);
    step(); // the first entry's time runs out: the open entry
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kObj + 19), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 3u);
    step(); // the first shot comes at once
    EXPECT_EQ(calls_to(kShots).size(), 1u);
    EXPECT_EQ(delay(), 12u);
    put16(kMount + kCommand, 0);
    step(); // back to animating, burst reset
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(burst(), 0u);
    step(); // the closing entry
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kPattern), 4u);
    // Seven steps have run and all but the set-up queued a draw.
    EXPECT_EQ(queued(), 6u);
}

// A step first counts the delay down and fires only when it is zero, so a delay of 1 fires in the
// same frame. Firing takes one from the burst: if shots remain the delay becomes 12, and if none
// remain it becomes the pause, 0x30. An empty burst is refilled first, so a table value of 3
// leaves 2. Without permission the counters move just the same, but no shot is made.
TEST_F(BurstTest, times_its_bursts_from_the_progress_tables) {
    struct Case {
        const char* name;
        u8 delay;
        u16 burst, bursts_table;
        u32 permission;
        u16 command;
        bool shoots;
        u8 delay_after;
        // A table length of zero is decremented without a check and wraps to 0xFFFF. That is not
        // zero, so the short delay of 12 follows and not the pause.
        u16 burst_after;
        u32 phase_after;
    } const cases[] = {
        {"delay runs", 5, 2, 3, 0xFFFFFFFF, 0x10, false, 4, 2, 3},
        {"delay ends, burst goes on", 1, 2, 3, 0xFFFFFFFF, 0x10, true, 12, 1, 3},
        {"last shot of the burst pauses", 0, 1, 3, 0xFFFFFFFF, 0x10, true, 0x30, 0, 3},
        {"new burst from the table", 0, 0, 3, 0xFFFFFFFF, 0x10, true, 12, 2, 3},
        {"a zero length goes round", 0, 0, 0, 0xFFFFFFFF, 0x10, true, 12, 0xFFFF, 3},
        {"no permission keeps the timing", 0, 2, 3, 0, 0x10, false, 12, 1, 3},
        {"closing frame still fires", 0, 2, 3, 0xFFFFFFFF, 0, true, 12, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        in_phase(3, c.command);
        put_bytes(kObj + kCountdown, {c.delay});
        put16(kObj + kBurstLeft, c.burst);
        put16(kBursts + 2, c.bursts_table);
        Permission::value() = c.permission;
        step();
        EXPECT_EQ(delay(), c.delay_after);
        EXPECT_EQ(burst(), c.burst_after);
        EXPECT_EQ(phase(), c.phase_after);
        const std::vector<Call> shots = calls_to(kShots);
        ASSERT_EQ(shots.size(), c.shoots ? 1u : 0u);
        if (c.shoots) {
            EXPECT_EQ(shots[0], (Call{kShots, kObj + 16, kShotList, 0, 256, 0xFFFF8040}));
        }
    }
}

TEST_F(BurstTest, is_hit_with_its_own_copy_of_the_hit_parameters_and_scores_when_destroyed) {
    in_phase(1, 0);
    step();
    const std::vector<Call> hits = calls_to(kHit);
    ASSERT_EQ(hits.size(), 1u);
    // A different address with the same contents: the handler must pass a copy and not the shared
    // block.
    EXPECT_NE(hits[0].r5, kHitBlock);
    EXPECT_EQ(hits[0].r6, 0x11223344u);
    EXPECT_EQ(hits[0].r7, 0x55667788u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(calls_to(kScore).empty());

    hit_result() = 0xFFFFFFFF;
    step();
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r4, kObj);
    EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
    EXPECT_EQ(get32(kObj + kHandler), 0x0602C5C0u);
    EXPECT_EQ(get32(slot_at(383) + kHandler), kDebrisHandler);
    // Still 1 from the step before, so the frame that destroys the turret queues no draw.
    EXPECT_EQ(queued(), 1u);
}

// The first case also has zero durability and the 0x1000 bit, yet leaves no debris, so the test
// for a lost parent has to come before the other two. A lost parent frees the turret silently; a
// spent or dying one turns it into kind 1 and spawns debris.
TEST_F(BurstTest, ends_with_its_parent) {
    struct Case {
        const char* name;
        u8 parent_kind;
        u16 durability, command;
        u32 kind_after;
        bool debris;
    } const cases[] = {
        {"parent lost", 0x42, 0, 0x1000, 0, false},
        {"parent spent", 0x99, 0, 0x0010, 1, true},
        {"parent dying", 0x99, 9, 0x1010, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(slot_at(383), {0});
        for (u32 phase : {1u, 2u, 3u}) {
            in_phase(phase, c.command);
            put_bytes(kMount, {c.parent_kind});
            put16(kMount + kDurability, c.durability);
            step();
            EXPECT_EQ(get8(kObj), c.kind_after);
            EXPECT_EQ(get8(slot_at(383)), c.debris ? 1u : 0u);
            // Empties the debris slot again, so that the next phase's check cannot pass on debris
            // left from this one.
            put_bytes(slot_at(383), {0});
        }
        EXPECT_TRUE(calls_to(kHit).empty());
        EXPECT_TRUE(calls_to(kScore).empty());
        EXPECT_EQ(queued(), 0u);
    }
}

TEST_F(BurstTest, higher_phases_do_nothing) {
    in_phase(4);
    // This parent kind frees the turret in phases 1 to 3, so an unchanged 0x99 shows that phase 4
    // does not even look at the parent.
    put_bytes(kMount, {0x42});
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_o_test
