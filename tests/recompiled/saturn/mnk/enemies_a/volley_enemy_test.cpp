// The multi-part enemy: its start and its four pieces, the one volley, the
// removal out of view, the kill and the 61 dying frames.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kEnemy = slot_at(215);
// There are 128 child records of 96 bytes each. A first byte of 0x80 marks a record as taken and 0
// marks it as free.
constexpr u32 kShotRecords = 0x060BF44C;
constexpr u32 kPieces = kShotRecords + 96 * 4; // the first four records are taken

// The pieces need one unbroken run of records, so with 0 to 3 taken A, B, C and D land in records
// 4 to 7.
constexpr u32 kA = kPieces, kB = kPieces + 96, kC = kPieces + 192, kD = kPieces + 288;

// Each test runs the handler once in phase 0 to set up the body and pieces, then steps it frame by
// frame with the script flags it wants. The tables hold a different value in each entry, so a
// wrong index shows up in the result.
class VolleyEnemyTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        fresh_records();
        // The volley: one shot, its direction relative to the base direction.
        put32(0x0606EB00, kShotHandler);
        // Two offsets, a direction word and the word the shot gets at 112. In 0x0105 the low byte
        // gives heading 0x0500 and bit 0x0100 adds the base direction.
        put_words(0x0606EB04, {2, 3, 0x0105, 0x42});
        for (u32 k = 0; k < 8; k++) {
            // Band 2 reads entry 2 of both tables: the low byte of 0x0302 gives an interval of 2,
            // and the turn limit is 0x300.
            put16(0x0606EB18 + 2 * k, 0x0300 + k); // fire intervals (low byte)
            put16(0x0606EB28 + 2 * k, 0x100 * (k + 1));
        }
        put_words(0x0606E87A, {1, 2, 3, 4, 5, 6, 7});
        // The 3 stored at enemy + 112 below selects this entry, whose address start has to pass on
        // as the movement script.
        put32(0x06075A78 + 4 * 3, 0x06031230);
        put_script(0x0606EA10, {{11, 50, 0}});
        for (u32 h = 0; h < 256; h++)
            put_direction(h, h, 0x80 - h);
        put32(kGameProgress, 0x45); // band 2
        put_bytes(kEnemy, {1, 0, 0, 0});
        put16(kEnemy + 112, 3);
        clear_slots(256, 128);
        put_vec(kEnemy + kX, 0x00100000, 0x00200000, 0x00300000);
        part_pool_full();
    }
    // Child records free but for the first four.
    static void fresh_records() {
        std::memset(g_wram_h + (kShotRecords & 0xFFFFF), 0, 128 * 96);
        for (u32 k = 0; k < 4; k++)
            put_bytes(kShotRecords + 96 * k, {0x80});
    }
    // Runs phase 0, then empties the call log so that later lookups see only the calls of the
    // frames under test.
    void start() {
        step(f_0602CA10, kEnemy);
        log().clear();
    }
    // Bit 1 of the flags (value 2) permits firing and bit 0 permits removal out of view. The
    // display count is zeroed so that queued() covers this one frame.
    void frame(u32 flags) {
        put16(kEnemy + 116, flags);
        put16(kDisplayListCount, 0);
        step(f_0602CA10, kEnemy);
    }
};

TEST_F(VolleyEnemyTest, start_sets_up_the_body_and_its_four_pieces) {
    step(f_0602CA10, kEnemy);
    EXPECT_EQ(get8(kEnemy), 150u);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
    EXPECT_EQ(get8(kEnemy + 0x91), 196u);
    EXPECT_EQ(get16(kEnemy + 0x8E), 51u);
    EXPECT_EQ(get16(kEnemy + 0x92), 80u);
    EXPECT_EQ(get16(kEnemy + 0x9E), 1280u);
    EXPECT_EQ(get16(kEnemy + kHeading), 0x8000u);
    EXPECT_EQ(get8(kEnemy + 0x97), 0x02u);
    // The word chose the script and is then cleared, because from here on it records whether the
    // volley has been fired.
    EXPECT_EQ(get16(kEnemy + 112), 0u);
    EXPECT_EQ(get32(kEnemiesAppeared), 1u);
    EXPECT_EQ(find(b_callee::kMoveScriptStart)->r5, 0x06031230u);
    EXPECT_EQ(get32(kEnemy + 0xBC), kPieces);
    EXPECT_EQ(get8(kEnemy + 0x9D), 4u);
    EXPECT_EQ(get8(kD), 0x80u);
    EXPECT_EQ(get16(kA + 4), 4u);
    EXPECT_EQ(get16(kB + 4), 5u);
    EXPECT_EQ(get16(kD + 4), 1u);
    EXPECT_EQ(get16(kA + 8), 320u);
    // D reaches its data through two pointers into its own record: +92 leads to +48, which leads
    // to +52. The seven table words lie from +52 to +64.
    EXPECT_EQ(get32(kD + 92), kD + 48);
    EXPECT_EQ(get32(kD + 48), kD + 52);
    EXPECT_EQ(get16(kD + 52), 1u);
    EXPECT_EQ(get16(kD + 64), 7u);
    EXPECT_EQ(get32(kB + 88), 0x0606EA10u);
    EXPECT_EQ(get16(kC + 78), 0x8000u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(VolleyEnemyTest, no_room_for_the_pieces_frees_the_slot_uncounted) {
    // Taking the even records leaves 5, 7 and so on up to 127 free. That is 62 records but no two
    // side by side, so a run of four cannot be found.
    for (u32 k = 0; k < 128; k += 2)
        put_bytes(kShotRecords + 96 * k, {0x80});
    step(f_0602CA10, kEnemy);
    EXPECT_EQ(get8(kEnemy), 0u);
    // The pieces are claimed before the enemy is counted and before its script starts, so a
    // failure leaves neither trace.
    EXPECT_EQ(get32(kEnemiesAppeared), 0u);
    EXPECT_EQ(count(b_callee::kMoveScriptStart), 0);
}

TEST_F(VolleyEnemyTest, fires_its_one_volley_on_the_first_allowed_frame) {
    start();
    // The registers are loaded by hand here because r12 is an input to the volley. Its high half
    // is filled to show that it is dropped.
    ctx.r[12] = 0xA5A5BEEF;
    put16(kEnemy + 112, 0);
    put16(kEnemy + 116, 2);
    put16(kDisplayListCount, 0);
    ctx.r[4] = kEnemy;
    run(f_0602CA10);
    // The base direction is the low word of r12 as the handler received it.
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(get32(kTopShot + 4), kShotHandler);
    EXPECT_EQ(get32(kTopShot + 8), kEnemy);
    // 0x0500 + 0xBEEF gives 0xC3EF.
    EXPECT_EQ(get16(kTopShot + kHeading), (0x0500u + 0xBEEF) & 0xFFFF);
    EXPECT_EQ(get16(kTopShot + 112), 0x42u);
    // The top bit marks the volley as spent.
    EXPECT_EQ(get16(kEnemy + 112), 0x8000u);
    // The returned shot's offsets are the handler's, not the list's.
    EXPECT_EQ(get32(kTopShot + 76), 0u);
    EXPECT_EQ(get32(kTopShot + 80), 0xFFE00000u);
    EXPECT_EQ(get8(kEnemy + 0x96), 2u);
    EXPECT_EQ(queued(), 5u);
    // From the volley on the side pieces take the band's turn limit and colour 336.
    EXPECT_EQ(find(b_callee::kTowardWord, 0)->r6, 1024u);
    EXPECT_EQ(find(b_callee::kTowardWord, 1)->r6, 0x300u);
    // Five more frames outlast the interval of 2, so it is the spent mark and not the countdown
    // that stops a second shot.
    for (int f = 0; f < 5; f++)
        frame(2);
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(get16(kB + 8), 336u);
    EXPECT_EQ(get16(kC + 8), 336u);
}

TEST_F(VolleyEnemyTest, a_volley_without_a_free_slot_is_tried_again) {
    start();
    shot_slots_full();
    frame(2);
    frame(2);
    // A failed spawn neither marks the volley as spent nor loads the interval, so the next allowed
    // frame tries again at once.
    EXPECT_EQ(get16(kEnemy + 112), 0u);
    EXPECT_EQ(get8(kEnemy + 0x96), 0u);
    EXPECT_EQ(get16(kB + 8), 352u);
    clear_slots(256, 64);
    frame(2);
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(get16(kEnemy + 112), 0x8000u);
    EXPECT_EQ(get16(kB + 8), 336u);
}

// Removal needs both conditions: bit 0 of the flags and a position out of view. Each of the first
// two cases supplies one without the other.
TEST_F(VolleyEnemyTest, out_of_view_it_goes_only_when_its_script_allows) {
    struct Case {
        u32 flags, out;
        bool removed;
    } const cases[] = {{0, 0xFFFFFFFF, false}, {1, 0, false}, {1, 0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        put_bytes(kEnemy, {1, 0, 0, 0});
        // A case that keeps its enemy also keeps its four records, so they are reset to make the
        // next start land on kPieces again.
        fresh_records();
        start();
        if (c.out) off_screen(kEnemy);
        frame(c.flags);
        EXPECT_EQ(get8(kEnemy) == 0, c.removed);
        EXPECT_EQ(get8(kEnemy + 0x9D), c.removed ? 0u : 4u);
        // Removal has to give the piece records back as well as the slot, or the pool would run
        // dry.
        EXPECT_EQ(get8(kA), c.removed ? 0u : 0x80u);
        EXPECT_EQ(queued(), c.removed ? 0u : 5u);
    }
}

TEST_F(VolleyEnemyTest, the_pieces_sit_about_the_body) {
    start();
    answers()[b_callee::kAimHeading] = 0x1234;
    answers()[b_callee::kTowardWord] = 0x0500; // every turn lands on heading 5
    put_vec(kEnemy + kVelocityX, 0x300, 0x400, 0);
    frame(0);
    // The body moved by its velocity first.
    const u32 x = 0x00100300, y = 0x00200400, z = 0x00300000;
    EXPECT_EQ(get32(kEnemy + kX), x);
    EXPECT_EQ(get32(kEnemy + kY), y);
    // Adding 0x80 rounds to the nearest of 256 directions: 0x8080 >> 8 is 0x80. A is placed before
    // it turns, while B and C use the heading they have just turned to.
    const u32 i = (0x8000 + 0x80) >> 8; // A's heading before the turn
    EXPECT_EQ(get32(kA + 36), x + direction_x(i) * 2048);
    EXPECT_EQ(get32(kA + 40), y - direction_y(i) * 2048 + 0x00040000);
    const u32 j = 5;
    // Forward is (x, -y) of the direction and sideways is (y, x). B lies 4608 to one side and C
    // 4864 to the other, both 2816 ahead of the body.
    EXPECT_EQ(get32(kB + 36), x + direction_x(j) * 2816 + direction_y(j) * 4608);
    EXPECT_EQ(get32(kC + 40), y - direction_y(j) * 2816 - direction_x(j) * 4864);
    EXPECT_EQ(get32(kC + 44), z - 0x00040000);
    EXPECT_EQ(get16(kC + 78), 0x0500u);
    // The speed change was (0x300, 0x400): parts drawn along its direction.
    const Call* parts = find(b_callee::kAccelerationParts);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->r7, kEnemy + 126);
    EXPECT_EQ(get32(kA + 60), 0x300u);
    EXPECT_EQ(get32(kA + 64), 0x400u);
    // The next frame at the same speed draws no parts.
    log().clear();
    // Parts depend on the change since the last frame, so an unchanged velocity gives a difference
    // of zero.
    frame(0);
    EXPECT_EQ(count(b_callee::kAccelerationParts), 0);
}

TEST_F(VolleyEnemyTest, the_kill_scores_then_dies_over_61_frames_into_an_explosion) {
    start();
    destroying_hit(kEnemy);
    frame(0);
    EXPECT_EQ(get8(kEnemy), 255u);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 5u);
    EXPECT_EQ(find(b_callee::kScoreAward)->r5, 10000u);
    EXPECT_EQ(get32(kTopEffect + 4), kBurstHandler);
    EXPECT_EQ(get32(kEnemiesDestroyed), 1u);
    EXPECT_EQ(get8(kEnemy + 0x91), 0u);
    EXPECT_EQ(queued(), 5u);
    int blasts = 0, drawn = 0;
    for (int f = 0; f < 61; f++) {
        const u32 before = get8(kEnemy + slot::kPhase);
        // A phase other than 5 means the dying has ended; stepping on would run the explosion's
        // phase with the wrong handler.
        if (before != 5) break;
        put16(kDisplayListCount, 0);
        step(f_0602CA10, kEnemy);
        drawn += queued() == 5;
    }
    // The spawned effects are not stepped here, so their slots stay filled and can be counted
    // after the loop.
    for (u32 s = 320; s < 384; s++)
        blasts += get32(slot_at(s) + 4) == b_callee::kExplosionEffect;
    EXPECT_EQ(blasts, 16);
    // The last of the 61 frames turns the slot into an explosion and frees the pieces in place of
    // drawing them.
    EXPECT_EQ(drawn, 60);
    EXPECT_EQ(get32(kEnemy + 4), b_callee::kExplosionEffect);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
    EXPECT_EQ(get16(kEnemy + 98), 768u);
    EXPECT_EQ(get8(kEnemy + 0x9D), 0u);
    EXPECT_EQ(get8(kD), 0u);
}

} // namespace
