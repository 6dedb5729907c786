// The turning shot emitter: the set-up's unpacking of its packed words, the
// firing timeline, the turn, step and z step between firings, the jitter and
// the two velocity modes of the shots, and an empty or full shot range.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

constexpr u32 kShotList = 0x0607203C;
constexpr u32 kShotHandler = 0x06051000;

class TurningShotEmitter : public KindTest {
  protected:
    // The base SetUp() must run first, since the tables are written into the memory it prepares.
    // Cases that call reset_memory() have to call tables() again for the same reason.
    void SetUp() override {
        KindTest::SetUp();
        tables();
    }
    static void tables() {
        list(kShotHandler);
        // The y factors are the x factors a quarter turn on, in one run of words.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, i + 2);
    }
    // Writes a list of one entry followed by a zero long. With handler 0 the list is empty, which
    // is how the test without shots is built.
    static void list(u32 handler) {
        put32(kShotList, handler);
        put_words(kShotList + 4, {0, 0});
        put32(kShotList + 8, 0);
    }
    // Takes the words still packed, as they stand before the set-up. The set-up unpacks them in
    // place, so the same fields hold different things after the first call.
    void emitter(u32 phase, u32 word94, u32 script_word, u32 script_count) {
        make_enemy(phase, script_word);
        put16(kEnemy + ks::kHeading, word94);
        put16(kEnemy + ks::kScriptCount, script_count);
        // These two longs, 1.125 and 3.25, are the velocities a shot copies in the plain mode. In
        // the sideways mode the first one is the speed instead.
        put32(kEnemy + 0x4C, 0x00012000);
        put32(kEnemy + 0x50, 0x00034000);
    }
    // Counts used slots among 320 to 383, the shot range, by their non-zero first byte. The shots
    // are never run here, so the count can only grow.
    u32 shots() const {
        u32 n = 0;
        for (u32 i = 320; i < 384; i++)
            n += get8(slot_at(i)) != 0;
        return n;
    }
};

TEST_F(TurningShotEmitter, set_up_unpacks_its_words_and_fires_once) {
    // The first row unpacks as follows. 0x80C0 gives z step -128 x 0x1000 and heading 0xC000.
    // 0x3403 gives shot word 0x34 x 16 = 0x340 and 3 firings left. 0x0585 gives turn 0x0500, the
    // sideways bit 7 and interval 5. The step is the shot word x 40, here 0x8200, cut to 16 bits:
    // 0xFF0 x 40 = 0x27D80 is kept as 0x7D80.
    struct Case {
        u32 phase, word94, script_word, script_count;
        u32 z_step, heading, shot_word, step, left, sideways, interval, turn;
    } const cases[] = {
        {1, 0x80C0, 0x3403, 0x0585, 0xFFF80000, 0xC000, 0x340, 0x8200, 3, 1, 5, 0x0500},
        {0, 0x80C0, 0x3403, 0x0585, 0xFFF80000, 0xC000, 0x340, 0x8200, 3, 1, 5, 0x0500},
        {1, 0x7F01, 0x0000, 0x807F, 0x7F000, 0x0100, 0, 0, 0, 0, 127, 0x8000},
        {1, 0xFF00, 0xFFFF, 0x00FF, 0xFFFFF000, 0x0000, 0xFF0, 0x7D80, 255, 1, 127, 0},
        {1, 0x0010, 0x6700, 0x0000, 0, 0x1000, 0x670, 0x0180, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script_word);
        reset_memory();
        tables();
        emitter(c.phase, c.word94, c.script_word, c.script_count);
        handle_enemy(f_0604D106);
        EXPECT_EQ(get8(kEnemy + 16), 0x20u);
        EXPECT_EQ(get32(kEnemy + ks::kVelocityZ), c.z_step);
        EXPECT_EQ(get16(kEnemy + ks::kHeading), c.heading);
        EXPECT_EQ(get16(kEnemy + ks::kScriptWord), c.shot_word);
        EXPECT_EQ(get16(kEnemy + 0x58), c.step);
        EXPECT_EQ(get16(kEnemy + ks::kParam2), c.left);
        EXPECT_EQ(get16(kEnemy + ks::kParam1), c.sideways);
        EXPECT_EQ(get16(kEnemy + ks::kParam3), c.interval);
        EXPECT_EQ(get16(kEnemy + ks::kScriptCount), c.turn);
        EXPECT_EQ(get16(kEnemy + ks::kSpawned), 0u);
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        EXPECT_EQ(shots(), 1u);
        EXPECT_EQ(get32(kEnemy + ks::kX), fx(10)) << "the set-up call does not move";
        const u32 s = slot_at(320);
        EXPECT_EQ(get16(s + ks::kScriptWord), c.shot_word);
        // The z step stays with the emitter, which uses its own z velocity field for it; the shot
        // starts with none.
        EXPECT_EQ(get32(s + ks::kVelocityZ), 0u);
        EXPECT_EQ(get32(s + ks::kX) - fx(10), get32(kRandomSeed) & 0x70000) << "jitter up to 7.0";
    }
}

// One shot comes from the set-up and n + 1 from later calls. With n 3 and interval 2 the later
// firings fall on calls 3, 6, 9 and 12, five shots in all.
TEST_F(TurningShotEmitter, fires_n_plus_2_shots_every_interval_plus_1_frames) {
    struct Case {
        u32 n, interval;
    } const cases[] = {{0, 0}, {0, 3}, {2, 0}, {3, 2}, {1, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " interval " << c.interval);
        reset_memory();
        tables();
        emitter(1, 0, c.n, 0x0080 | c.interval); // bit 7 is the mode, not the interval
        handle_enemy(f_0604D106);
        std::vector<u32> firing_calls;
        // The loop normally ends when the emitter frees its slot. The bound only stops a run that
        // never ends, and the longest case fires last on call 256.
        for (u32 call = 1; call < 2000 && get8(kEnemy) != 0; call++) {
            const u32 before = shots();
            handle_enemy(f_0604D106);
            if (shots() > before) firing_calls.push_back(call);
        }
        std::vector<u32> expected;
        for (u32 k = 1; k <= c.n + 1; k++)
            expected.push_back(k * (c.interval + 1));
        EXPECT_EQ(firing_calls, expected);
        EXPECT_EQ(shots(), c.n + 2);
    }
}

TEST_F(TurningShotEmitter, each_firing_turns_steps_and_rises) {
    emitter(1, 0x1040, 0x0105, 0x0300); // z step 1.0, heading 0x4000, b 1, turn 3
    handle_enemy(f_0604D106);
    u32 x = fx(10), y = fx(20), z = fx(30), heading = 0x4000;
    for (u32 k = 0; k < 3; k++) {
        handle_enemy(f_0604D106);
        heading += 0x0300;
        // The high byte of the heading indexes the factor table, and tables() made each factor its
        // index plus 2.
        const u32 h = heading >> 8;
        // 640 is the step, 0x10 x 40, from the script word's high byte 1. The first pass has
        // heading 0x4300, so h is 67 and x grows by 69 x 640 = 44160.
        x += (h + 2) * 640;
        // The y factor is read 64 entries further on, a quarter of the 256 headings, and is
        // subtracted.
        y -= (h + 64 + 2) * 640;
        z += fx(1);
        EXPECT_EQ(get16(kEnemy + ks::kHeading), heading);
        EXPECT_EQ(get32(kEnemy + ks::kX), x);
        EXPECT_EQ(get32(kEnemy + ks::kY), y);
        EXPECT_EQ(get32(kEnemy + ks::kZ), z);
        // The shot is spawned from the new place, with up to 15.0 of jitter.
        const u32 s = slot_at(321 + k);
        EXPECT_EQ(get32(s + ks::kX) - x, get32(kRandomSeed) & 0xF0000);
        EXPECT_EQ(get32(s + ks::kY), y);
        EXPECT_EQ(get32(s + ks::kVelocityX), 0x00012000u);
        EXPECT_EQ(get32(s + ks::kVelocityY), 0x00034000u);
    }
}

// The shot leaves a quarter turn from heading 0x1000, to the side away from the turn. A turn of
// zero or more gives 0x1000 - 0x4000 = -0x3000, and a negative one gives 0x1000 + 0x4000 = 0x5000.
TEST_F(TurningShotEmitter, sideways_shots_leave_against_the_turn) {
    struct Case {
        u32 turn, direction;
    } const cases[] = {{0x0000, 0xFFFFD000}, {0x0500, 0xFFFFD000}, {0xFB00, 0x5000}};
    for (const Case& c : cases) {
        reset_memory();
        tables();
        log().clear();
        emitter(1, 0x0010, 0x0000, c.turn | 0x80);
        handle_enemy(f_0604D106);
        const std::vector<Call> v = calls_to(callee::kHeadingVector);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].r4, slot_at(320) + ks::kVelocityX);
        EXPECT_EQ(v[0].r5, c.direction) << c.turn;
        EXPECT_EQ(v[0].r6, 0x00012000u);
    }
}

// An empty list still uses up firings. The set-up leaves 1, the second call lowers it to 0, and
// the third ends the emitter, all without moving the random seed.
TEST_F(TurningShotEmitter, no_shot_draws_no_random_number) {
    list(0);
    emitter(1, 0, 0x0001, 0);
    const u32 seed = get32(kRandomSeed);
    handle_enemy(f_0604D106);
    handle_enemy(f_0604D106);
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get16(kEnemy + ks::kParam2), 0u) << "the firing still counts";
    handle_enemy(f_0604D106);
    EXPECT_EQ(get8(kEnemy), 0u);
}

TEST_F(TurningShotEmitter, phase_3_changes_nothing_in_the_slot) {
    emitter(3, 0x1040, 0x0105, 0x0300);
    // The whole slot is compared, so a write to any field of it would show.
    const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
    handle_enemy(f_0604D106);
    EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
    EXPECT_EQ(get32(kStack - 12 - 16), kShotHandler) << "the list is copied all the same";
}

} // namespace
