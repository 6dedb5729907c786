// The ring spawner: the delay clamp, the heading step, the timeline of
// delay, spawns and delay, the children's placement on the circle and their
// outward velocity, the kind's child handler, and an animation that ends.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

// Drives f_0604C2E2 on one enemy slot through a wait, one child a call, a second wait and the
// freeing of the slot. ring() sets up the slot and run_out() calls the handler until the slot's
// first byte is 0, noting the calls on which the child count rose. tables() supplies radii and
// direction factors simple enough to recompute in the tests, and must be in memory before any
// child is placed.
constexpr u32 kLink = 0x060C984C;

class KindRing : public KindTest {
  protected:
    void SetUp() override {
        KindTest::SetUp();
        tables();
    }
    void tables() {
        put_words(kd::kRingRadii, {0x0010, 0x0020, 0x0030});
        put_words(kd::kRingShotList + 4, {0, 0});
        put32(kd::kRingShotList + 8, 0);
        // The y factors are the x factors a quarter turn on, in one run of words.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, factor(i));
    }
    void ring(u32 script_word, u32 count, u32 delay) {
        make_enemy(1, script_word);
        put16(kEnemy + ks::kScriptCount, count);
        put_bytes(kEnemy + ks::kDelay, {u8(delay)});
        put32(kEnemy + ks::kLink, kLink);
        put32(kEnemy + ks::kChildHandler, 0x06051234);
    }
    // Each index has its own value, so a lookup one entry off changes the position and velocity.
    static u32 factor(u32 i) { return 3 * i + 1; }
    u32 children() const {
        u32 n = 0;
        for (u32 i = 320; i < 384; i++)
            n += get8(slot_at(i)) != 0;
        return n;
    }
    // Calls until the slot is freed (at most `limit`), with the call on
    // which each child appeared.
    u32 run_out(u32 limit, std::vector<u32>* spawn_calls = nullptr) {
        for (u32 n = 1; n <= limit; n++) {
            const u32 before = children();
            handle_enemy(f_0604C2E2);
            if (spawn_calls && children() > before) spawn_calls->push_back(n);
            if (get8(kEnemy) == 0) return n;
        }
        // 0 means that the slot was still active after `limit` calls; a real answer is at least 1.
        return 0;
    }
};

TEST_F(KindRing, delay_is_the_low_nibble_held_to_1_to_10) {
    struct Case {
        // The nibble is taken before the limits apply: 0x23 gives 3 and 0xF7 gives 7, while 0
        // rises to 1 and 15 falls to 10.
        u32 delay, clamped;
    } const cases[] = {{0, 1}, {1, 1}, {0x23, 3}, {10, 10}, {11, 10}, {15, 10}, {0xF7, 7}};
    for (const Case& c : cases) {
        ring(0x0000, 1, c.delay);
        handle_enemy(f_0604C2E2);
        EXPECT_EQ(get8(kEnemy + ks::kDelay), c.clamped) << c.delay;
        EXPECT_EQ(get16(kEnemy + ks::kFlags) & 1, 1u);
    }
}

TEST_F(KindRing, timeline_of_delay_spawns_and_delay) {
    struct Case {
        u32 delay, count;
    } const cases[] = {{1, 1}, {2, 3}, {3, 4}, {10, 2}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " count " << c.count);
        // The loop needs empty child slots and a zero kRuntimeError for each case, and the tables
        // have to be written again after the reset.
        reset_memory();
        tables();
        ring(0x0003, 0xAB00 | c.count, c.delay);
        std::vector<u32> spawned;
        // Delay 2 and count 3 spawn on calls 3, 4 and 5 and free the slot on call 2 * 2 + 3 + 1 =
        // 8. The 0xAB in the count's high byte has no effect.
        EXPECT_EQ(run_out(100, &spawned), 2 * c.delay + c.count + 1);
        std::vector<u32> expected;
        for (u32 k = 0; k < c.count; k++)
            expected.push_back(c.delay + 1 + k);
        EXPECT_EQ(spawned, expected);
        // A count of 0 still runs its whole timeline, 2 * 4 + 1 = 9 calls, but leaves an error
        // value behind.
        EXPECT_EQ(get32(kRuntimeError), c.count == 0 ? 0x44Eu : 0u);
    }
}

TEST_F(KindRing, children_leave_evenly_spread_from_the_random_base_heading) {
    ring(0x0004, 4, 1);
    put32(kRandomSeed, seed_before(0x1234ABCD));
    // This call draws the base heading, keeping bits 8 to 15 of the random number, and uses up the
    // delay of 1, so the next four calls each spawn.
    handle_enemy(f_0604C2E2);
    EXPECT_EQ(get16(kEnemy + ks::kHeading), 0xAB00u);
    EXPECT_EQ(get16(kEnemy + ks::kHeadingStep), 0x4000u);
    for (u32 k = 0; k < 4; k++) {
        const u32 seed = get32(kRandomSeed);
        handle_enemy(f_0604C2E2);
        const u32 c = slot_at(320 + k);
        // The sum wraps at 16 bits: the headings are 0xAB00, 0xEB00, 0x2B00 and 0x6B00, and the
        // high byte indexes the factor table.
        const u32 heading = (0xAB00 + k * 0x4000) & 0xFFFF, h = heading >> 8;
        // One draw per child gives a speed from 0x80 to 0x17F.
        const i32 speed = 0x80 + i32(next_random(seed) & 0xFF);
        const i32 radius = 0x20; // kind 4 mod 3 = 1
        SCOPED_TRACE(k);
        EXPECT_EQ(get16(kEnemy + ks::kChildHeading), heading);
        EXPECT_EQ(get16(kEnemy + ks::kChildSpeed), u32(speed));
        EXPECT_EQ(get32(c + 4), 0x0602C500u) << "kind 4's drifting form";
        EXPECT_EQ(get8(c + 2), 1u);
        // Position and velocity share these factors, differing just in the multiplier, and this
        // makes the motion point straight out from the centre. The y part is subtracted in both.
        const i32 dx = i32(factor(h)), dy = i32(factor(h + 64));
        EXPECT_EQ(get32(c + ks::kX), fx(10) + u32(dx * radius));
        EXPECT_EQ(get32(c + ks::kY), fx(20) - u32(dy * radius));
        EXPECT_EQ(get32(c + ks::kZ), fx(28));
        EXPECT_EQ(get32(c + ks::kVelocityX), u32(dx * speed));
        EXPECT_EQ(get32(c + ks::kVelocityY), 0u - u32(dy * speed));
        EXPECT_EQ(get32(c + ks::kLink), kLink);
    }
}

TEST_F(KindRing, heading_step_for_small_counts) {
    struct Case {
        // The step is 0x10000 / count cut to 16 bits: 3 gives 0x5555, 255 gives 0x0101, and 1
        // gives 0x10000, which becomes 0.
        u32 count, step;
    } const cases[] = {{1, 0}, {2, 0x8000}, {3, 0x5555}, {4, 0x4000}, {0, 0}, {0xFF, 0x0101}};
    for (const Case& c : cases) {
        ring(0x0000, c.count, 1);
        handle_enemy(f_0604C2E2);
        EXPECT_EQ(get16(kEnemy + ks::kHeadingStep), c.step) << c.count;
    }
}

TEST_F(KindRing, child_handler_by_kind) {
    // Kinds 0 to 2 share the handlers of 3 to 5, unlike in the fragment spawner, where each has
    // its own. From 9 upward the slot's own handler stays.
    const u32 expected[16] = {0x0602C330, 0x0602C500, 0x0602C69E, 0x0602C330, 0x0602C500, 0x0602C69E,
                              0x0604D512, 0x0604D6B0, 0x0604D882, 0x06051234, 0x06051234, 0x06051234,
                              0x06051234, 0x06051234, 0x06051234, 0x06051234};
    for (u32 kind = 0; kind < 16; kind++) {
        ring(kind, 1, 1);
        handle_enemy(f_0604C2E2);
        EXPECT_EQ(get32(kEnemy + ks::kChildHandler), expected[kind]) << kind;
        EXPECT_EQ(get16(kEnemy + ks::kParam1), kind % 3);
    }
}

TEST_F(KindRing, an_ended_animation_is_neither_stepped_nor_drawn_again) {
    ring(0x0000, 2, 2);
    // Negative, so the animation ends on the first call, yet the slot lives on until its 7 calls
    // are done.
    steps({0x80000000});
    EXPECT_EQ(run_out(100), 2u * 2 + 2 + 1) << "the same timeline";
    EXPECT_EQ(calls_to(kAnimationStep).size(), 1u);
    EXPECT_TRUE(calls_to(kDrawScaled).empty());
    EXPECT_EQ(children(), 2u);
}

TEST_F(KindRing, drawn_while_the_animation_runs) {
    ring(0x0000, 1, 1);
    // The slot lasts 4 calls: two are drawn, the third ends the animation and the fourth no longer
    // steps it.
    steps({0, 0, 0xFFFFFFFF});
    run_out(100);
    EXPECT_EQ(calls_to(kAnimationStep).size(), 3u);
    EXPECT_EQ(calls_to(kDrawScaled).size(), 2u);
}

TEST_F(KindRing, a_full_table_leaves_a_gap_and_draws_no_speed) {
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    ring(0x0000, 2, 1);
    handle_enemy(f_0604C2E2);
    // Read after the first call, because that call draws the base heading.
    const u32 seed = get32(kRandomSeed);
    handle_enemy(f_0604C2E2);
    EXPECT_EQ(get32(kRandomSeed), seed) << "no child, no speed drawn";
    // The failed child still counts, so the ring keeps its timeline and its spacing.
    EXPECT_EQ(get16(kEnemy + ks::kSpawned), 1u);
}

TEST_F(KindRing, phase_3_and_above_do_nothing) {
    ring(0x0000, 1, 1);
    put_bytes(kEnemy + 2, {3});
    const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
    handle_enemy(f_0604C2E2);
    EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
    EXPECT_TRUE(log().empty());
}

} // namespace
