// The diving flier: set-up by progress (with and without fire), the held
// pose, the depth checks against the reference depth, firing by countdown
// and distance, and its ends (removal, game-flag explosion, shot down).
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// These addresses double as names: record<> installs a recorder at one and called() returns the
// same values, so a test compares the flier's calls by address and order.
constexpr u32 kHitPointsFill = entry::kProgressHitPoints, kStart = entry::kAnimationStart;
constexpr u32 kProject = 0x0600BEF8, kStep = entry::kAnimationStep, kVelocity = entry::kPitchVelocity;
constexpr u32 kMove = entry::kMoveWithExtra, kDecay = entry::kExtraDecay, kView = 0x0602E23A;
constexpr u32 kFragment = 0x0602826E, kDistance = 0x06027F88, kAim = entry::kAimDirection;
constexpr u32 kGroup = 0x0602EFC0, kRange = entry::kDepthRangeFlag, kSprite = 0x0600E352;
constexpr u32 kShadow = 0x0602DE2C, kHandOver = 0x06005F68, kHits = 0x06024826;
constexpr u32 kScoreIt = entry::kScoreAward, kWeb = entry::kWebLock, kDebris = 0x0602EABA;
// Memory that plays the linked entry. SetUp stores this address in kLinkedEntryPointer, and the
// depth cases write the reference depth at offset 32.
constexpr u32 kEntry = 0x060C1000;
constexpr u32 kFlags = 0x060BD9A0;

class DivingFlierTest : public EnemiesTest {
  protected:
    // A recorded callee returns 0 unless a test queues a result for it. By default the flier is
    // therefore in view, at distance 0 from the player and not shot down.
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kHitPointsFill>();
        record<kStart>();
        record<kProject>();
        record<kStep>();
        record<kVelocity>();
        record<kMove>();
        record<kDecay>();
        record<kView>();
        record<kFragment>();
        record<kDistance>();
        record<kAim>();
        record<kGroup>();
        record<kRange>();
        record<kSprite>();
        record<kShadow>();
        record<kHandOver>();
        record<kHits>();
        record<kScoreIt>();
        record<kWeb>();
        record<kDebris>();
        put8(kSlot, 0x90);
        put32(kLinkedEntryPointer, kEntry);
        put32(kGameProgress, 0x40); // entries 2 (>> 5) and 4 (>> 4)
    }
    // Runs one frame from the given phase. The call and random logs are emptied, but slot contents
    // and queued results carry over, so a case must set again whatever it depends on.
    void go(u32 phase) {
        g_calls.clear();
        g_log.random.clear();
        put8(kSlot + object::kPhase, phase);
        ctx.r[4] = kSlot;
        run_kept(f_0602B1FC);
    }
    // Velocity, move and decay follow each other in every flight frame tested here; `middle` holds
    // what comes after them. A held pose passes stepped = false because its script does not
    // advance.
    static std::vector<u32> flight_calls(std::initializer_list<u32> middle, bool stepped = true) {
        std::vector<u32> v;
        if (stepped) v.push_back(kStep);
        for (u32 a : {kVelocity, kMove, kDecay})
            v.push_back(a);
        v.insert(v.end(), middle);
        return v;
    }
};

TEST_F(DivingFlierTest, SetUp) {
    // A table delay of -1 marks a flier that never fires; 5 is an ordinary delay.
    for (const i32 delay : {5, -1}) {
        SCOPED_TRACE(delay);
        // Progress 0x40 selects entry 4 of the two word tables, at byte offset 8, and entry 2 of
        // the byte table.
        put16(kDiverFireDelays + 2 * 4, u32(delay));
        put16(kDiverReloads + 2 * 4, 0x1234);
        put8(kDiverHitBytes + 2, 0x0C);
        put32(0x0608DA9C, 0x00500000);
        put32(0x0608DB60, 0x01000000);
        put_point(kSlot + slot::kX, 0x00100000, 0x00200000, 0);
        // Start values that expose writes: with delay -1 the word goes from 1 to 0x41, so bit 0x40
        // is added and bit 0 kept, and the counter must still read 0x77.
        put16(kSlot + slot::kWord70, 0x0001);
        put8(kSlot + slot::kIntervalCounter, 0x77);
        put32(kSlot + slot::kExtraVelocity, 9);
        put32(kEnemiesAppeared, 3);
        // Makes the first draw exactly 0x00070000, which moves x to 0x00100000 + 0x00070000 -
        // 0x00100000 = 0x00070000.
        put32(kRandomSeed, seed_before(0x00070000));
        go(0);
        EXPECT_EQ(called(), (std::vector<u32>{kHitPointsFill, kStart, kProject}));
        EXPECT_EQ(g_calls[0].r5, kDiverHitPoints);
        EXPECT_EQ(g_calls[1].r5, kDiverScript);
        EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
        EXPECT_EQ(get8(kSlot + slot::kHitStrength), 0x0Cu);
        EXPECT_EQ(get32(kSlot + slot::kX), 0x00100000u + 0x00070000 - 0x00100000);
        EXPECT_EQ(get32(kSlot + slot::kY), 0x00700000u);
        EXPECT_EQ(get32(kSlot + slot::kZ), 0x00FF0000u);
        EXPECT_EQ(get32(kSlot + slot::kExtraVelocity), 0u);
        EXPECT_EQ(get32(kEnemiesAppeared), 4u);
        if (delay == -1) {
            // The position takes one draw in both cases; without firing there is no second draw
            // for a countdown.
            EXPECT_EQ(g_log.random.size(), 1u);
            EXPECT_EQ(get16(kSlot + slot::kWord70), 0x41u);
            EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), 0x77u);
        } else {
            ASSERT_EQ(g_log.random.size(), 2u);
            // The second draw is 0x00070000 * 5 + 0x3573 = 0x00233573; adding the delay 5 and
            // keeping the low five bits gives a countdown of 24.
            EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), (g_log.random[1] + 5) & 31);
            // The reload keeps just the low byte of the table word 0x1234.
            EXPECT_EQ(get8(kSlot + slot::kIntervalReload), 0x34u);
            EXPECT_EQ(get16(kSlot + slot::kWord70), 1u);
        }
    }
}

TEST_F(DivingFlierTest, FlightAndDepth) {
    struct Case {
        const char* name;
        u32 pattern, z, reference, view, flags;
        u32 phase_after, pitch;
        std::vector<u32> calls;
    };
    // The calls that close a frame in which the flier stays. One sent to phase 2 by a depth check
    // makes none of them.
    const std::vector<u32> tail{kRange, kSprite, kShadow, kHits};
    auto with = [&](std::initializer_list<u32> mid, bool stepped = true) {
        std::vector<u32> v = flight_calls(mid, stepped);
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // Depths are signed 16.16 numbers, so 0xFF000000 is -256.0. With a negative z the view test
    // comes first, then the reference: smaller moves to phase 2, equal adds a fragment, and 16.0
    // more does neither. The expected pitch is the byte at offset 0x13 times 0x200 in 16 bits:
    // 0x10 gives 0x2000 and 0xF0 gives 0xE000.
    const Case cases[] = {
        {"pattern 64 held above 28.0", 64, 0x001C0001, 0, 0, 0xF0, 1, 0xE000, with({}, false)},
        {"pattern 64 at 28.0 steps", 64, 0x001C0000, 0, 0, 0x10, 1, 0x2000, with({})},
        {"z of 0: no depth checks", 1, 0, 0x10000000, 0, 0, 1, 0, with({})},
        {"out of view", 1, 0xFFFF0000, 0x80000000, 1, 0, 2, 0, flight_calls({kView})},
        {"below the reference depth", 1, 0xFF000000, 0xFF000001, 0, 0, 2, 0, flight_calls({kView})},
        {"at the reference depth: a fragment", 1, 0xFF000000, 0xFF000000, 0, 0, 1, 0, with({kView, kFragment})},
        {"16.0 above it: none", 1, 0xFF100000, 0xFF000000, 0, 0, 1, 0, with({kView})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kSlot + slot::kPattern, c.pattern);
        put32(kSlot + slot::kZ, c.z);
        put32(kEntry + 32, c.reference);
        put8(kSlot + 0x13, c.flags);
        g_results[kView] = {c.view};
        go(1);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get8(kSlot + object::kPhase), c.phase_after);
        EXPECT_EQ(get16(kSlot + slot::kPitch), c.pitch);
        EXPECT_EQ(get16(kSlot + slot::kHeading), 0x8000u);
        EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x300u);
    }
    go(2);
    EXPECT_EQ(get8(kSlot), 0u) << "removal frees the slot";
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DivingFlierTest, Firing) {
    struct Case {
        const char* name;
        u32 flags, word70, count, reload, distance;
        u32 count_after;
        bool fires;
    };
    // The countdown drops before it is tested, and a shot needs a distance greater than 0x100: a
    // count of 1 reaches 0, fires and reloads 7, while a count of 0 at exactly 0x100 stays 0. Bit
    // 0x40 of the word, or 63 in the pose byte, stops the countdown itself.
    const Case cases[] = {
        {"countdown runs out and the player is far", 64, 0, 1, 7, 0x101, 7, true},
        {"countdown still running", 64, 0, 3, 7, 0x101, 2, false},
        {"countdown 0, player within the distance", 64, 0, 0, 7, 0x100, 0, false},
        {"reload 0 fires again at once", 64, 0, 0, 0, 0x101, 0, true},
        {"never fires", 64, 0x40, 1, 7, 0x101, 1, false},
        {"not the firing pose", 63, 0, 1, 7, 0x101, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot + 0x13, c.flags);
        put16(kSlot + slot::kWord70, c.word70);
        put8(kSlot + slot::kIntervalCounter, c.count);
        put8(kSlot + slot::kIntervalReload, c.reload);
        put32(kDiverFireDistances + 4 * 4, 0x100);
        // A z of 0 skips the depth checks, so no case here can end in removal.
        put32(kSlot + slot::kZ, 0);
        g_results[kDistance] = {c.distance};
        // The aim result must reappear as the third argument of the shot group call.
        g_results[kAim] = {0x4321};
        go(1);
        EXPECT_EQ(get8(kSlot + slot::kIntervalCounter), c.count_after);
        const std::vector<u32> got = called();
        const bool fired = std::find(got.begin(), got.end(), kGroup) != got.end();
        EXPECT_EQ(fired, c.fires);
        if (fired) {
            const Call& g = *std::find_if(g_calls.begin(), g_calls.end(), [](const Call& k) { return k.address == kGroup; });
            EXPECT_EQ(g, (Call{kGroup, kSlot, kDiverShotGroup, 0x4321, 0x100}));
        }
    }
}

TEST_F(DivingFlierTest, Ends) {
    struct Case {
        const char* name;
        u32 game_flags, hit, web;
        u32 handler;
        std::vector<u32> after;
    };
    // A hit result of 0xFFFFFFFF means shot down. The web lock then decides the explosion: locked
    // gives the fixed handler 0x0602926C, unlocked a table entry picked at random. The game flag
    // leads to the same fixed handler, but without score, debris or a destroyed count.
    const Case cases[] = {
        {"game flag: plain explosion, no hit test", 0x0200, 0, 0, 0x0602926C, {kHandOver}},
        {"alive", 0, 0, 0, 0, {kHits}},
        {"shot down while web-locked", 0, 0xFFFFFFFF, 0xFFFFFFFF, 0x0602926C, {kHits, kScoreIt, kWeb, kHandOver, kDebris}},
        {"shot down: a random explosion", 0, 0xFFFFFFFF, 0, 0x06AAAA03, {kHits, kScoreIt, kWeb, kHandOver, kDebris}},
    };
    // Distinct handlers make the chosen index visible: the draw 0x12345673 set below has low three
    // bits of 3, hence 0x06AAAA03.
    for (u32 k = 0; k < 8; k++)
        put32(kExplosionHandlers + 4 * k, 0x06AAAA00 + k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kFlags, c.game_flags);
        put32(kSlot + slot::kZ, 0);
        // Differs from both possible outcomes, the 0x8000 that flight sets and the 0 left after
        // being shot down.
        put16(kSlot + slot::kHeading, 0x1234);
        put32(kEnemiesDestroyed, 0);
        put32(kRandomSeed, seed_before(0x12345673));
        g_results[kHits] = {c.hit};
        g_results[kWeb] = {c.web};
        go(1);
        std::vector<u32> want = flight_calls({kRange, kSprite, kShadow});
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(called(), want);
        const bool down = c.hit == 0xFFFFFFFF;
        EXPECT_EQ(get32(kEnemiesDestroyed), down ? 1u : 0u);
        EXPECT_EQ(g_log.random.size(), down && c.web == 0 ? 1u : 0u);
        // The comparison above settles which calls were made and in what order; this loop checks
        // their arguments.
        for (const Call& k : g_calls) {
            if (k.address == kHandOver) {
                EXPECT_EQ(k.r4, c.handler);
            } else if (k.address == kScoreIt) {
                EXPECT_EQ(k.r5, 1000u);
            } else if (k.address == kDebris) {
                EXPECT_EQ(k, (Call{kDebris, kSlot + slot::kRecord, 0x060667F8, 320, 0xFFFF8040}));
            }
        }
        EXPECT_EQ(get16(kSlot + slot::kHeading), down ? 0u : 0x8000u);
    }
}

} // namespace
} // namespace enemies_test
