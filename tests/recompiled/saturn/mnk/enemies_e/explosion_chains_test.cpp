// Remains that burst into explosion chains: the chain count and lifetime of
// the set-up, the first explosions and their placement, the chain steps of
// the running frames, and the misses when object_table is full.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// SetUp lets the base fixture prepare memory and only then writes the chain tables. A test that
// calls reset_memory between its cases has to call chain_tables again before it builds the next
// object, or the expected turns and lengths no longer hold.
class ExplosionChains : public RemainsTest {
  protected:
    void SetUp() override {
        RemainsTest::SetUp();
        chain_tables();
    }
    void chain_tables() {
        // The turns are signed 16-bit words: 0xFF00 is -0x100 and 0xFE00 is -0x200. turn() below
        // repeats the four values in the same order, so the two must change together.
        put_words(data::kChainTurns, {0x0100, 0x0200, 0xFF00, 0xFE00});
        // The index is the family modulo 3: kind 5 takes 5 % 3 = 2, the length 0x30, and kind 0
        // takes 0x10.
        put_words(data::kChainLengths, {0x0010, 0x0020, 0x0030});
        put_words(data::kChainSpawnList + 4, {0, 0});
        put32(data::kChainSpawnList + 8, 0);
        // z is pushed along direction 0.
        put16(kDirectionXTable, 3);
    }
    // Leaves the object in phase 1, so the next handle() call performs the set-up that reads the
    // countdown and the index byte.
    void chains(u32 control, u32 countdown, u32 index_byte) {
        make_remains(control, 0, index_byte);
        put16(kObject + kCountdown, countdown);
        phase(1);
    }
    static i32 turn(u32 random) {
        const i32 t[] = {0x100, 0x200, -0x100, -0x200};
        return t[random & 3];
    }
};

// The expected chain count is half the countdown's low byte plus one: 0xFE / 2 + 1 = 128, while
// the high byte 0xAB changes nothing. The lifetime is the low digit of the index byte, raised to
// at least 8: 0xF3 gives 3 and so 8, 0x0F gives 15.
TEST_F(ExplosionChains, set_up_counts_chains_and_lifetime_from_the_low_bits) {
    struct Case {
        u32 countdown, index_byte, chains, lifetime;
        u32 spawned;
    } const cases[] = {
        {0xAB00, 0xF3, 1, 8, 1},
        {0x0001, 0x07, 1, 8, 1},
        {0x00FE, 0x0F, 128, 15, 64},
        {0x12FF, 0x38, 128, 8, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        // Each case needs its explosion slots free again. There are 64 of them, so of 128 chains
        // 64 start and 64 are counted as lost.
        reset_memory();
        chain_tables();
        chains(0x0000, c.countdown, c.index_byte);
        handle(f_0604B104);
        EXPECT_EQ(get16(kObject + kCountdown), c.chains);
        EXPECT_EQ(get8(kObject + kIndexByte), c.lifetime);
        EXPECT_EQ(get16(kObject + kLostChains), c.chains - c.spawned);
        EXPECT_EQ(get8(kObject + 2), 2u);
        EXPECT_EQ(get8(kObject + kRunCount), 0u) << "the run is released";
        // The chain list runs through each new explosion's +0x08.
        u32 n = 0;
        // The object and the explosions use the same field offset: in the object it names the
        // newest explosion, in an explosion the next one, and zero ends the list.
        for (u32 at = get32(kObject + kChainTail); at != 0; at = get32(at + kChainTail))
            n++;
        EXPECT_EQ(n, c.spawned);
    }
}

TEST_F(ExplosionChains, first_explosion_takes_three_draws_and_is_pushed_out) {
    chains(0x0205, 0x0000, 0x08);
    // Read before the call, because the draws move the seed on. Each draw is also the seed of the
    // next, which lets the test work out all three in advance.
    const u32 seed = get32(kRandomSeed);
    handle(f_0604B104);
    // Heading, spread and the chain's counter (the explosion start's own
    // draw is its stand-in's to make).
    const u32 heading = next_random(seed), spread = next_random(heading), counter = next_random(spread);
    const u32 e = kFirstFree;
    EXPECT_EQ(get32(e + 4), 0x0602C69Eu) << "kind 5's routine";
    EXPECT_EQ(get16(e + kHeading), heading & 0xFF00);
    // The draw adds 0 to 0x3FF, so a first length lies between 0x30 and 0x42F.
    const u32 length = (spread & 0x3FF) + 0x30; // family 5 % 3 = 2
    EXPECT_EQ(get16(e + kBehaviourCounter), length);
    EXPECT_EQ(get32(e + kLink), 0x060C984Cu);
    // The factor 3 is the direction table entry written in chain_tables, and 30 is the object's
    // own z.
    EXPECT_EQ(get32(e + kZ), fx(30) + 3 * length);
    EXPECT_EQ(get16(kObject + kChainCounter), counter & 7);
    EXPECT_EQ(get32(kObject + kChainTail), e);
    EXPECT_EQ(get32(e + kChainTail), 0u);
    const std::vector<Call> start = calls_to(callee::kExplosionStart);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].r4, kObject + 16);
    EXPECT_EQ(start[0].r5, 5u);
    EXPECT_EQ(calls_to(callee::kShotPattern)[0].r5, 2u);
}

TEST_F(ExplosionChains, running_chain_grows_when_its_counter_comes_round) {
    struct Case {
        const char* name;
        u32 counter; // with one chain: a new explosion when it is even
        bool grows;
    } const cases[] = {
        {"counter 0 grows", 0, true}, {"counter 1 turns", 1, false}, {"counter 4 grows", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_memory();
        chain_tables();
        make_remains(0x0000, 0, 0x05);
        phase(2);
        put32(kObject + kCompanion, 0x0602C28C);
        put16(kObject + kCountdown, 1);
        put16(kObject + kChainCounter, c.counter);
        // The old explosion sits in slot 330, away from kFirstFree, so a newly grown one can't be
        // mistaken for it.
        const u32 old = slot_at(330);
        put_bytes(old, {1});
        put32(kObject + kChainTail, old);
        put16(old + kHeading, 0x1000);
        put16(old + kBehaviourCounter, 0x0100);
        put16(old + kChainCounter, 0x0006);
        // The first draw picks the turn and the second the added length, whether the chain grows
        // or only turns.
        const u32 r1 = next_random(get32(kRandomSeed)), r2 = next_random(r1);
        handle(f_0604B104);
        EXPECT_EQ(get16(kObject + kChainCounter), c.counter + 1);
        EXPECT_EQ(get8(kObject + kIndexByte), 4u) << "a frame of the lifetime";
        // Growing puts a new explosion in the old one's place: it starts from the old heading and
        // length, takes over the counter 6, and the old slot keeps its values. Otherwise the old
        // explosion itself is turned and lengthened.
        if (c.grows) {
            const u32 e = kFirstFree;
            EXPECT_EQ(get32(kObject + kChainTail), e);
            EXPECT_EQ(get16(e + kHeading), (0x1000 + turn(r1)) & 0xFFFF);
            EXPECT_EQ(get16(e + kBehaviourCounter), 0x0100 + (r2 & 0x3FF) + 0x10);
            EXPECT_EQ(get16(e + kChainCounter), 6u);
            EXPECT_EQ(get16(old + kHeading), 0x1000u) << "the old explosion leaves the list";
        } else {
            EXPECT_EQ(get32(kObject + kChainTail), old);
            EXPECT_EQ(get16(old + kHeading), (0x1000 + turn(r1)) & 0xFFFF);
            EXPECT_EQ(get16(old + kBehaviourCounter), 0x0100 + (r2 & 0x3FF) + 0x10);
            EXPECT_EQ(get8(kFirstFree), 0u);
        }
    }
}

TEST_F(ExplosionChains, grown_explosion_is_pushed_by_the_length_magnitude) {
    make_remains(0x0000, 0, 0x05);
    phase(2);
    put16(kObject + kCountdown, 1);
    const u32 old = slot_at(330);
    put_bytes(old, {1});
    put32(kObject + kChainTail, old);
    put16(old + kBehaviourCounter, 0x8000);
    put32(kObject + kCompanion, 0x0602C28C);
    handle(f_0604B104);
    // 0x8000 plus at least 0x10 is negative as a signed word. A length of 0x8010 has to reach the
    // vector routine as 0x10000 - 0x8010 = 0x7FF0.
    const u32 length = get16(kFirstFree + kBehaviourCounter);
    ASSERT_GE(length, 0x8000u) << "negative";
    const std::vector<Call> pushes = calls_to(callee::kHeadingVector);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].r6, 0x10000u - length);
}

TEST_F(ExplosionChains, full_table_loses_every_chain_and_still_ends_on_time) {
    // Slots 320 to 383 are the ones explosions are taken from; marking them all in use makes each
    // start fail.
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    chains(0x0000, 0x0006, 0x00);
    handle(f_0604B104);
    EXPECT_EQ(get16(kObject + kLostChains), 4u);
    EXPECT_EQ(get32(kObject + kChainTail), 0u);
    // Set after the set-up call, so only the running frames move x: 10 + 9 * 1 = 19. The lifetime
    // of 8 lasts eight frames, and the ninth still moves the object before freeing it.
    put32(kObject + kVelocityX, fx(1));
    for (int frame = 1; frame <= 9; frame++) {
        SCOPED_TRACE(frame);
        EXPECT_NE(get8(kObject + 0), 0u);
        handle(f_0604B104);
    }
    EXPECT_EQ(get8(kObject + 0), 0u) << "freed in the ninth running frame";
    EXPECT_EQ(get32(kObject + kX), fx(19));
}

} // namespace
