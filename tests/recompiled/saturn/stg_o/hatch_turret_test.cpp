// The hatch turret: its start and parent mark, the closed wait and the open
// signal, tracking and shot groups while not busy, the return to rest, the
// closing, its 32 direction pictures, and its ends.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kScript = 0x060EBFDA;
constexpr u32 kDurabilities = 0x060ECE3C;
constexpr u32 kDelayBases = 0x060ED310;
constexpr u32 kShotWords = 0x060ED320;
constexpr u32 kShotList = 0x060ED330;
constexpr u32 kHitBlock = 0x060ED348;
constexpr u32 kDebris = 0x0606FB40;
constexpr u32 kAim = 0x06031B90, kPermission = 0x06031C62, kHit = 0x06027A2E, kScore = 0x0602A246;
constexpr u32 kShotHandler = 0x06012340;
constexpr u32 kTimer = 122, kDelayBase = 151;
using AimAt = Answer<kAim>;
using Permission = Answer<kPermission>;
using Score = Answer<kScore>;

// A static outlives the test that changed it, so SetUp puts it back to 0; 0xFFFFFFFF makes the hit
// test report the turret destroyed.
u32& hit_result() {
    static u32 r;
    return r;
}
// The hit reaction: records the parameters it was given.
void hit(SH2Context& c) {
    // The two words behind r5 are read during the call, so the check does not depend on what that
    // memory holds after the handler has returned.
    log().push_back({kHit, c.r[4], c.r[5], get32(c.r[5]), get32(c.r[5] + 4), 0});
    c.r[0] = hit_result();
    rts(c);
}

class HatchTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kAim, AimAt::fn);
        stand_in(kPermission, Permission::fn);
        stand_in(kScore, Score::fn);
        stand_in(kHit, hit);
        AimAt::value() = 0x8000;
        Permission::value() = 0xFFFFFFFF;
        hit_result() = 0;
        put32(kGameProgress, 0x20); // entry 1
        put16(kDurabilities + 2, 30);
        // Only the low byte, 0xF0, ends up in the turret, whose delay base is one byte wide.
        put16(kDelayBases + 2, 0x01F0);
        put16(kShotWords + 2, 0x4567);
        put32(kShotList, kShotHandler);
        // The zero word 12 bytes on leaves the list with a single shot.
        put32(kShotList + 12, 0);
        put32(kHitBlock, 0x0A0B0C0D);
        put32(kHitBlock + 4, 0x0E0F1011);
        put32(kDebris, 0x06012380);
        put32(kDebris + 8, 0);
        // Entries are 4 bytes apart and give a picture and flags. The flag on the second entry
        // ends the opening and the one on the fourth ends the closing, so tests point object
        // offset 104 at kScript + 4, + 8 or + 12 to begin at or just before such an entry.
        put_script(kScript, {{2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {5, 0, 2}});
    }
    void step() { run_handler(p_stg_o::f_060E395C); }
    // The parent's flag word is rewritten as well, so a mark left by an earlier frame cannot pass
    // for a new one.
    void in_phase(u32 phase, u16 command = 0) {
        put_bytes(kObj, {0x99, 0, u8(phase), 0});
        put16(kObj + kPattern, 3);
        put16(kMount + kCommand, command);
    }
    u32 phase() const { return get8(kObj + kPhase); }
    u32 seed_for(u32 r) const { return seed_before(r); }
};

TEST_F(HatchTest, starts_closed_and_marks_its_parent_without_a_draw) {
    put_bytes(kObj, {1, 0, 0, 0});
    // Leftover velocities and a busy flag are planted here to show that starting clears them.
    put_vec(kObj + kVelocityX, 1, 2, 3);
    put16(kObj + kBusy, 0x8000);
    step();
    EXPECT_EQ(get8(kObj), 0x99u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kObj + kTimer), 60u);
    EXPECT_EQ(get16(kObj + kBusy), 0u);
    EXPECT_EQ(get8(kObj + kDelayBase), 0xF0u);
    EXPECT_EQ(get16(kObj + kDurability), 30u);
    EXPECT_EQ(get8(kObj + kHitClass), 2u);
    EXPECT_EQ(get32(kObj + kVelocityX), 0u);
    EXPECT_EQ(get32(kObj + kVelocityZ), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 2u);
    EXPECT_EQ(get16(kMount + kCommand), 0x0400u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(log().empty());
}

TEST_F(HatchTest, opens_in_its_sixtieth_closed_frame_when_signalled) {
    put_bytes(kObj, {1, 0, 0, 0});
    step();
    // This wipes out the 0x0400 mark of the first call, so the 0x0404 expected later shows that
    // the turret marks its parent again while it waits.
    put16(kMount + kCommand, 0x0004);
    int frames = 0;
    while (phase() == 1 && frames < 100) {
        frames++;
        step();
    }
    // The starting call sets the timer to 60 without using up any of it, so it is not among the
    // sixty.
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(get8(kObj + kCredit), 0x20u);
    EXPECT_EQ(get16(kMount + kCommand), 0x0404u);
    EXPECT_TRUE(log().empty()); // closed: never hit-tested
    EXPECT_EQ(queued(), 60u);
}

TEST_F(HatchTest, opening_ends_at_a_flagged_entry_with_a_random_first_delay) {
    in_phase(2);
    put32(kObj + 104, kScript + 4);
    // The seed is chosen so that the next random number is the one given; its low bits add 11 to a
    // fixed 5, which makes the countdown of 16.
    put32(kRandomSeed, seed_for(0x1234567B)); // low 4 bits 11
    step();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get8(kObj + kCountdown), 16u);
    EXPECT_EQ(get16(kObj + kHeading), 0x8000u);
    EXPECT_EQ(get16(kObj + kTimer), 180u);
    EXPECT_EQ(get8(kObj + 19), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 3u);
    ASSERT_EQ(calls_to(kHit).size(), 1u);
    EXPECT_EQ(calls_to(kHit)[0].r6, 0x0A0B0C0Du);
    EXPECT_EQ(calls_to(kHit)[0].r7, 0x0E0F1011u);
}

TEST_F(HatchTest, tracks_and_fires_only_while_not_busy) {
    struct Case {
        const char* name;
        // Busy holds both the heading and the open timer, and no shot leaves even with the
        // countdown at 1.
        u16 busy, timer, heading, aim;
        // A shot may leave when the countdown gets to 0 in this frame or already stands there, so
        // both 1 and 0 fire if permission is given.
        u8 countdown;
        u32 permission;
        u16 heading_after, timer_after;
        u32 phase_after;
        bool fires;
    } const cases[] = {
        {"busy stands still", 0x8000, 50, 0x1000, 0x2000, 1, 0xFFFFFFFF, 0x1000, 50, 3, false},
        {"turns a 256th", 0, 50, 0x1000, 0x2000, 3, 0xFFFFFFFF, 0x1100, 49, 3, false},
        {"fires at the countdown's end", 0, 50, 0x1000, 0x1080, 1, 0xFFFFFFFF, 0x1080, 49, 3, true},
        {"fires while at 0", 0, 50, 0x1000, 0x1000, 0, 0xFFFFFFFF, 0x1000, 49, 3, true},
        {"no permission", 0, 50, 0x1000, 0x1000, 0, 0, 0x1000, 49, 3, false},
        {"last open frame still aims", 0, 1, 0x1000, 0x0F00, 2, 0xFFFFFFFF, 0x0F00, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        // A shot takes slot 319, the last of its range, so the slot is emptied before each case.
        put_bytes(slot_at(319), {0});
        in_phase(3);
        put16(kObj + kBusy, c.busy);
        put16(kObj + kTimer, c.timer);
        put16(kObj + kHeading, c.heading);
        put_bytes(kObj + kCountdown, {c.countdown});
        put_bytes(kObj + kDelayBase, {0xF0});
        AimAt::value() = c.aim;
        Permission::value() = c.permission;
        put32(kRandomSeed, seed_for(0x00000033)); // low 5 bits 19
        step();
        EXPECT_EQ(get16(kObj + kHeading), c.heading_after);
        EXPECT_EQ(get16(kObj + kTimer), c.timer_after);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get8(slot_at(319)), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(get16(slot_at(319) + kCount), 0x4567u);
            EXPECT_EQ(get16(kObj + kBusy), 0x8000u);
            // The sum wraps in its byte: 0xF0 + 19 is 0x103, of which 0x03 is kept.
            EXPECT_EQ(get8(kObj + kCountdown), (0xF0u + 19u) & 0xFF);
        }
        // For example, 0x1100 + 0x400 = 0x1500 holds 0x800 twice, so the picture is 75 + 2 = 77.
        EXPECT_EQ(get16(kObj + kPattern), 75 + ((c.heading_after + 0x400u) & 0xFFFF) / 0x800);
    }
}

TEST_F(HatchTest, a_full_shot_range_leaves_it_ready_to_try_again) {
    in_phase(3);
    put16(kObj + kTimer, 50);
    put_bytes(kObj + kCountdown, {0});
    // Occupies the whole range of 64 slots, 256 to 319, so no shot can be made.
    for (u32 k = 256; k < 320; k++)
        put_bytes(slot_at(k), {1});
    const u32 seed = 0x2468;
    put32(kRandomSeed, seed);
    step();
    EXPECT_EQ(get16(kObj + kBusy), 0u);
    EXPECT_EQ(get8(kObj + kCountdown), 0u);
    // The unchanged seed shows that no new delay was drawn. With the countdown still at 0 and busy
    // clear, the next frame can try again.
    EXPECT_EQ(get32(kRandomSeed), seed);
}

TEST_F(HatchTest, shows_the_picture_of_its_angle_to_the_nearest_32nd_turn) {
    // Adding 0x400, half a picture's width, rounds to the nearest picture: 0xFC00 wraps to 0 and
    // shows 75, while 0xFBFF stays one short of the wrap and shows 75 + 31 = 106.
    struct Case {
        u16 heading, pattern;
    } const cases[] = {{0x8000, 91}, {0xFC00, 75}, {0xFBFF, 106}, {0x0400, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        in_phase(3);
        put16(kObj + kBusy, 0x8000); // holds the angle still
        put16(kObj + kHeading, c.heading);
        step();
        EXPECT_EQ(get16(kObj + kPattern), c.pattern);
    }
}

TEST_F(HatchTest, returns_to_rest_then_closes_a_frame_later) {
    in_phase(4);
    // One turn step of 0x100 short of the rest heading 0x8000.
    put16(kObj + kHeading, 0x7F00);
    step();
    EXPECT_EQ(get16(kObj + kHeading), 0x8000u);
    EXPECT_EQ(phase(), 4u); // the last difference still stands
    step();
    EXPECT_EQ(phase(), 5u);
    put32(kObj + 104, kScript + 8);
    step(); // an entry without flags
    EXPECT_EQ(phase(), 5u);
    step();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kObj + kCredit), 0u);
    EXPECT_EQ(get16(kObj + kTimer), 60u);
    // Hit-tested in all four frames, the one that ends the closing included.
    EXPECT_EQ(calls_to(kHit).size(), 4u);
}

TEST_F(HatchTest, destroyed_it_scores_and_counts_on_its_parent) {
    in_phase(5);
    put16(kMount + 118, 2);
    // This entry would end the closing, yet the destroyed turret is handed over in the same frame,
    // with no mark on its parent and no draw.
    put32(kObj + 104, kScript + 12);
    hit_result() = 0xFFFFFFFF;
    step();
    ASSERT_EQ(calls_to(kScore).size(), 1u);
    EXPECT_EQ(calls_to(kScore)[0].r5, 5000u);
    EXPECT_EQ(get16(kMount + 118), 3u);
    // The turret's slot is kept and only its handler changes; the debris takes slot 383.
    EXPECT_EQ(get32(kObj + kHandler), 0x0602C5C0u);
    EXPECT_EQ(get8(slot_at(383)), 1u);
    EXPECT_EQ(get16(kMount + kCommand), 0u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(HatchTest, ends_with_its_parent) {
    struct Case {
        const char* name;
        u8 parent_kind;
        u16 durability;
        // Serves for both slots: 0 when the turret is freed without debris, 1 when its slot goes
        // on as an explosion and slot 383 receives debris.
        u32 kind_after;
    } const cases[] = {{"parent lost", 0x42, 0, 0}, {"parent spent", 0x99, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 p = 1; p <= 5; p++) {
            log().clear();
            put_bytes(slot_at(383), {0});
            in_phase(p);
            put16(kMount + 118, 0);
            put_bytes(kMount, {c.parent_kind});
            // The durability is 0 in both rows, so the row with the other parent kind shows that
            // losing the parent outweighs a spent one.
            put16(kMount + kDurability, c.durability);
            step();
            EXPECT_EQ(get8(kObj), c.kind_after);
            EXPECT_EQ(get8(slot_at(383)), c.kind_after);
            // Ending with the parent neither scores nor adds to the parent's count of destroyed
            // turrets.
            EXPECT_EQ(get16(kMount + 118), 0u);
            EXPECT_TRUE(log().empty());
        }
    }
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
