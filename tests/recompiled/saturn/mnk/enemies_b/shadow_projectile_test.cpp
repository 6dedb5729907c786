// The descending projectile: its set-up and shadow record, the flight
// patterns, the landing below the shadow plane and the burst, and its ends.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kPlane = 0x06034800;  // player 0's reference record
constexpr u32 kPlaneZ = 0xFFF00000; // -16.0

class ShadowProjectileTest : public ShotTest {
  protected:
    // The plane is reached through a pointer, and its height is the long 32 bytes into that
    // record.
    void SetUp() override {
        ShotTest::SetUp();
        put32(kShadowPlane1, kPlane);
        put32(kPlane + 32, kPlaneZ);
        put_vec(kShadowDirection, 0, 0, 0x10000);
        put_words(kShotSpeeds, {0x0180});
    }
    // The projectile starts at z = 16.0, well above the plane at -16.0, so it does not burst by
    // accident.
    void spawn(u32 word = 0x0040) {
        spawned(kObject, 0);
        put16(kObject + enemy_slot::kWordA, word);
        put32(kObject + kZ, 0x100000);
    }
    // The slot holds this address only after the set-up call has reserved the record.
    u32 shadow() const { return get32(kObject + kRecordRun); }
    void frame() { step(f_060306C0, kObject); }
};

TEST_F(ShadowProjectileTest, set_up_reserves_the_shadow_record_and_draws_the_projectile_once) {
    // Only the low byte of the word sets the pitch, as its high byte: 0x1234 gives 0x3400.
    struct Case {
        u32 word, pitch;
    } const cases[] = {{0x0040, 0x4000}, {0x1234, 0x3400}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        put16(kDisplayListCount, 0);
        // The pool is emptied so that the search finds its first record again in each case. The
        // mask turns the address into an offset within the work RAM array.
        std::memset(g_wram_h + (kShotPool1 & 0xFFFFF), 0, kShotRecords * kShotRecordSize);
        // Seeding with a known value fixes the first draw, whose low bit picks pattern 7 or 8.
        put32(kRandomSeed, k.word);
        spawn(k.word);
        frame();
        expect_fields(kObject, {{0, 1, 0x80},
                                {2, 1, 2},
                                {22, 2, 0x80},
                                {108, 4, kProjectileDrawing},
                                {24, 2, 0},
                                {102, 2, 0x0160},
                                {0x91, 1, 0xC1},
                                {0x8E, 2, 1},
                                {16, 1, 4},
                                {0x98, 1, 10},
                                {88, 2, 0x180},
                                {92, 2, k.pitch},
                                {84, 4, 0xFE000000},
                                {20, 2, 7 + (next_random(k.word) & 1)},
                                {0x9D, 1, 1}});
        EXPECT_EQ(shadow(), kShotPool1);
        expect_fields(shadow(), {{0, 1, 0x80}, {6, 2, 0x8080}, {92, 4, kProjectileDrawing}});
        // The shadow's record is reserved and filled in this call but not queued; it is first
        // drawn in flight.
        EXPECT_EQ(queued(), 1u);
        EXPECT_EQ(queued_record(0), kObject + 16);
    }
}

TEST_F(ShadowProjectileTest, a_full_pool_ends_it_at_its_first_call) {
    for (u32 n = 0; n < kShotRecords; n++)
        put_bytes(kShotPool1 + kShotRecordSize * n, {0x80});
    spawn();
    const u32 seed = get32(kRandomSeed);
    frame();
    EXPECT_EQ(get8(kObject), 0u);
    EXPECT_EQ(queued(), 0u);
    // Exactly one draw is used even on failure, so the order of the draw and the reservation
    // affects every random value that follows.
    EXPECT_EQ(get32(kRandomSeed), next_random(seed)) << "the pattern's draw was already taken";
}

TEST_F(ShadowProjectileTest, flight_patterns_count_on_from_the_counter_and_the_shadow_comes_first) {
    // The counter is raised first and the pattern is its remainder by 6, plus 1. From 5 it becomes
    // 6 and gives 1; from 0xFFFE it becomes 65535, which gives 4, then wraps to 0 and gives 1.
    struct Case {
        u32 counter;
        std::vector<u32> patterns;
    } const cases[] = {{5, {1, 2}}, {0xFFFE, {4, 1}}, {0, {2, 3, 4, 5, 6, 1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        std::memset(g_wram_h + (kShotPool1 & 0xFFFFF), 0, kShotRecords * kShotRecordSize);
        spawn();
        frame();
        // This has to follow the set-up call, so that the flight starts from the chosen counter.
        put16(kObject + b_slot::kCounter, k.counter);
        for (u32 p : k.patterns) {
            put16(kDisplayListCount, 0);
            frame();
            EXPECT_EQ(get16(kObject + 20), p);
            EXPECT_EQ(get16(shadow() + 4), p);
            EXPECT_EQ(get16(kObject + kColour), 0x0160u);
            ASSERT_EQ(queued(), 2u);
            EXPECT_EQ(queued_record(0), shadow());
            EXPECT_EQ(queued_record(1), kObject + 16);
            // The shadow stays at the plane's height while the projectile itself is still above
            // it.
            EXPECT_EQ(get32(shadow() + 44), kPlaneZ);
        }
    }
}

TEST_F(ShadowProjectileTest, it_bursts_only_strictly_below_the_shadow_plane) {
    put_script(kProjectileBurstScript, {{0x55, 1, 0}, {0x56, 0, 1}});
    spawn();
    frame();
    // Without vertical speed the projectile stays exactly where it is put, so the comparison with
    // the plane is tested to the last bit.
    put32(kObject + kVelocityZ, 0);
    put32(kObject + kZ, kPlaneZ);
    put32(kObject + kOffsetZ, kPlaneZ); // no steering: the target is where it is
    frame();
    // At equal height it is still in flight. One 65536th lower starts the burst, phase 3.
    EXPECT_EQ(get8(kObject + slot::kPhase), 2u);
    put32(kObject + kZ, kPlaneZ - 1);
    put32(kObject + kOffsetZ, kPlaneZ - 1);
    put16(kDisplayListCount, 0);
    frame();
    expect_fields(kObject, {{2, 1, 3}, {108, 4, kProjectileBurstDrawing}, {24, 2, 0x07E0}, {20, 2, 0x55}});
    EXPECT_EQ(queued(), 1u) << "only the projectile during the burst";
    frame();
    // The script keeps the slot for one more call, and the record is returned only when the slot
    // itself goes.
    EXPECT_EQ(get8(kObject), 0x80u);
    frame();
    EXPECT_EQ(get8(kObject), 0u);
    EXPECT_EQ(get8(kShotPool1), 0u) << "the shadow record is given back";
}

TEST_F(ShadowProjectileTest, a_hit_or_leaving_the_view_gives_the_record_back_undrawn) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        // The hit and the off-view answer are cleared first, so that each pass ends for its own
        // reason alone.
        put32(kHitCounts, 0);
        answers()[shot_callee::kOffView] = 0;
        spawn();
        frame();
        put16(kDisplayListCount, 0);
        if (hit)
            small_hit(kObject);
        else
            answers()[shot_callee::kOffView] = 0xFFFFFFFF;
        frame();
        EXPECT_EQ(get8(kObject), 0u);
        EXPECT_EQ(get8(kShotPool1), 0u);
        // The count of reserved records has to drop to 0 too, since the record is free for another
        // shot from here on.
        EXPECT_EQ(get8(kObject + 0x9D), 0u);
        EXPECT_EQ(queued(), 0u);
    }
}

TEST_F(ShadowProjectileTest, a_phase_above_3_is_inert) {
    spawned(kObject, 4);
    // A velocity of 1.0 would show up in x if the movement still ran.
    put32(kObject + kVelocityX, 0x10000);
    frame();
    EXPECT_EQ(get32(kObject + kX), 0u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
