// The drifting particle: its set-up draws speed, pattern and life from one
// random number, and its flight moves and queues it for exactly its life
// before freeing the slot.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kRandom = 0x0605B91E, kVelocity = 0x06034D68, kMove = 0x060163C2, kQueue = 0x0600E6E6;

using Random = Answer<kRandom>;

class DriftingParticleTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kRandom, Random::fn);
        stand_in(kVelocity, Answer<kVelocity>::fn);
        stand_in(kMove, Answer<kMove>::fn);
        stand_in(kQueue, Answer<kQueue>::fn);
        // Kind 9 with phase 0 asks for the set-up; the marker at +22 must survive it.
        put_bytes(kObj, {9, 0, 0});
        put16(kObj + 22, 0x1234);
    }
};

// The expected values fit speed = 512 + 4 * (low byte), pattern = (low two bits) + 1 and life = 10
// + (bits 16 to 19). For 0xFFF5AB42 that is 512 + 4 * 66 = 776, 2 + 1 = 3 and 10 + 5 = 15.
TEST_F(DriftingParticleTest, SetUpTakesSpeedPatternAndLifeFromOneDraw) {
    struct Case {
        u32 random, speed, pattern, life;
    };
    const Case cases[] = {
        {0x00000000, 512, 1, 10}, {0x00000001, 516, 2, 10}, {0x00000002, 520, 3, 10},
        {0x00000003, 524, 4, 10}, {0x00000004, 528, 1, 10}, {0x000F00FF, 1532, 4, 25},
        {0xFFF5AB42, 776, 3, 15},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.random);
        log().clear();
        // The previous case left phase 1, which would skip the set-up, so kind and phase are put
        // back.
        put_bytes(kObj, {9, 0, 0});
        Random::value() = k.random;
        run(p_stg_l::f_060E84BC);
        // The set-up call neither moves nor queues the particle; that begins with the next call.
        EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kVelocity}));
        EXPECT_EQ(calls_to(kVelocity)[0].r4, kObj + 16);
        EXPECT_EQ(get8(kObj), 4u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 88), k.speed);
        EXPECT_EQ(get16(kObj + 20), k.pattern);
        EXPECT_EQ(get16(kObj + 24), 0x0200u);
        EXPECT_EQ(get16(kObj + 122), k.life);
        EXPECT_EQ(get32(kObj + 108), 0x06078F28u);
        EXPECT_EQ(get16(kObj + 22), 0x1234u);
    }
}

TEST_F(DriftingParticleTest, LifeOfTenIsMovedAndQueuedTenTimesThenFreed) {
    Random::value() = 0x00000000;
    // This first call only sets up, so the loop below starts with a life of 10.
    run(p_stg_l::f_060E84BC);
    for (int frame = 1; frame <= 10; frame++) {
        SCOPED_TRACE(frame);
        log().clear();
        run(p_stg_l::f_060E84BC);
        EXPECT_EQ(addresses(), (std::vector<u32>{kMove, kQueue}));
        EXPECT_EQ(calls_to(kMove)[0].r4, kObj);
        EXPECT_EQ(calls_to(kQueue)[0].r4, kObj + 16);
        EXPECT_EQ(get8(kObj), 4u);
    }
    // Frame 10 left the life at 0. This call takes it to -1 and frees the slot without moving or
    // queueing.
    log().clear();
    run(p_stg_l::f_060E84BC);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kObj + 122), 0xFFFFu);
}

// The particle lives on while the count, before it is cut to 16 bits, stays at 0 or above. A life
// of 1 becomes 0 and lives; 0x8000 is -32768 and ends, although the stored result 0x7FFF looks
// positive.
TEST_F(DriftingParticleTest, NonZeroPhaseCountsDownWhateverTheLifeHolds) {
    struct Case {
        u8 phase;
        u16 life, after;
        bool lives;
    };
    const Case cases[] = {
        {1, 1, 0, true},
        {7, 25, 24, true},
        {1, 0, 0xFFFF, false},
        {0xFF, 0xFFFF, 0xFFFE, false},
        {1, 0x8000, 0x7FFF, false},
        {1, 0x7FFF, 0x7FFE, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.life);
        log().clear();
        put_bytes(kObj, {9, 0, k.phase});
        put16(kObj + 122, k.life);
        run(p_stg_l::f_060E84BC);
        EXPECT_EQ(get16(kObj + 122), k.after);
        EXPECT_EQ(get8(kObj), k.lives ? 9u : 0u);
        EXPECT_EQ(get8(kObj + 2), k.phase);
        EXPECT_EQ(log().size(), k.lives ? 2u : 0u);
    }
}

} // namespace
} // namespace stg_l_test
