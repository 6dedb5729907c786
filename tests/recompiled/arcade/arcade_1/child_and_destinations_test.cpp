// The large enemy's destructible child and its small helpers: destruction
// and its score, the fragments up to the report to the parent and the
// hand-over to the explosion; the search that marks a kind-230 object; the
// destination points and speeds with their random draws.
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {
namespace {

using namespace p_arcade_1;

constexpr u32 kFollowTurning = 0x06013EAE, kDurability = 0x06027B5C, kClearHits = 0x06027A44;
constexpr u32 kHits = 0x06024A90, kUnsignedRemainder = 0x060532BC, kScore = 0x06026F26;
constexpr u32 kFragment = 0x0602826E, kDebrisGroup = 0x0602EABA, kActivate = 0x06005F68;
constexpr u32 kDepthFlag = 0x0602770A, kQueue = 0x0600EF32;
constexpr u32 kDistance = 0x060044DE, kNearestShip = 0x06027C96, kClamp = 0x06027B34;

// Takes the dividend in r1 and the divisor in r0, and logs them in that order. A divisor of 0
// gives 0, because % by zero is undefined in C++.
void unsigned_remainder(SH2Context& c) {
    log().push_back({kUnsignedRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

// Runs f_060E0C64 on a child slot tied to its parent. The byte at offset 2 moves from the intact
// phase 1 to 6, in which fragments are emitted until the child reports to the parent and hands its
// slot to the explosion.
class ChildTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kFollowTurning>();
        record<kDurability>();
        record<kClearHits>();
        record<kHits>();
        stand_in(kUnsignedRemainder, unsigned_remainder);
        record<kScore>();
        record<kFragment>();
        record<kDebrisGroup>();
        record<kActivate>();
        record<kDepthFlag>();
        record<kQueue>();
        // The child reaches its parent through this long, both to read the time-out and to make
        // its report, so it must be set before the first frame.
        put32(kSlot + 8, kParentSlot);
    }
    void frame() { run_frame(f_060E0C64, kSlot); }
};

TEST_F(ChildTest, parent_gone_in_the_first_frame_frees_the_slot_untouched) {
    // An answer of -1 means the parent is gone; the slot is freed before the rest of the set-up,
    // so the byte at 0x91 keeps its 0.
    queue(kFollowTurning, {0xFFFFFFFF});
    put8(kSlot, 1);
    frame();
    EXPECT_EQ(order(), std::vector<u32>{kFollowTurning});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
}

TEST_F(ChildTest, destruction_scores_only_a_child_shot_to_zero_durability) {
    // The child dies when the parent's time-out word is nonzero, or when the hit answer or the
    // mode is -1; a hit of 1 with a mode of 2 leaves it alive. The score needs both the -1 from
    // the hit check and a durability of 0.
    struct Case {
        u16 parent_time_out;
        u32 hit, mode;
        u16 durability;
        bool dies, scores;
    } const cases[] = {
        {0, 0, 0, 5, false, false}, {0, 0xFFFFFFFF, 0, 0, true, true},  {0, 0xFFFFFFFF, 0, 3, true, false},
        {1, 0, 0, 3, true, false},  {0, 0, 0xFFFFFFFF, 3, true, false}, {0, 1, 2, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.parent_time_out << " " << k.hit << " " << k.mode);
        log().clear();
        // With a time-out set the hit check is skipped and its queued answer stays behind, so the
        // queue is emptied or the next case would receive it.
        queued_results().clear();
        queue(kHits, {k.hit});
        put8(kSlot, 81);
        put8(kSlot + 2, 1);
        put8(kSlot + 0x90, 3);
        put16(kSlot + 0x66, 0x1111);
        put16(kSlot + 0x18, 0x2222);
        put16(kSlot + 0x92, k.durability);
        put16(kParentSlot + 0x74, k.parent_time_out);
        put32(kLargeEnemyMode, k.mode);
        u32 seed = 0x1234567;
        put32(kRandomSeed, seed);
        frame();
        EXPECT_EQ(calls_to(kHits).size(), k.parent_time_out == 0 ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 2), k.dies ? 6u : 1u);
        EXPECT_EQ(calls_to(kScore).size(), k.scores ? 1u : 0u);
        if (k.scores) {
            EXPECT_EQ(calls_to(kScore)[0].r5, 10000u);
        }
        EXPECT_EQ(get8(kSlot + 0x90), k.dies ? 0u : 3u);
        if (k.dies) {
            EXPECT_EQ(get16(kSlot + 0x18), 0x1111u);
            // Dying draws a count of 18 to 24. next_random moves the local seed on just as the
            // code moved the one in memory.
            EXPECT_EQ(get16(kSlot + 0x7C), 18 + next_random(seed) % 7);
            EXPECT_EQ(get16(kSlot + 0x7A), 0u);
        }
        // Drawn in every case, the destruction frame too.
        EXPECT_EQ(log().back(), (Call{kQueue, kSlot + 16, log().back().r5, log().back().r6, log().back().r7,
                                      log().back().stacked}));
    }
}

TEST_F(ChildTest, set_up_runs_on_into_the_hit_check) {
    put8(kSlot, 1);
    put16(kSlot + 0x70, 3);
    // Spawn word 3 picks the fourth word of this table, 6 bytes in, as the pattern.
    put16(0x060E7D64 + 6, 0x0042);
    frame();
    // The hit check and the drawing follow the set-up in the same frame, so the child can be hit
    // in its first one.
    EXPECT_EQ(order(),
              (std::vector<u32>{kFollowTurning, kDurability, kClearHits, kHits, kDepthFlag, kQueue}));
    EXPECT_EQ(get8(kSlot), 81u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x42u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(calls_to(kHits)[0].r5, 0x060E7CA2u);
}

TEST_F(ChildTest, eighteen_left_gives_nineteen_fragments_then_the_report_and_hand_over) {
    put8(kSlot, 81);
    put8(kSlot + 2, 6);
    put16(kSlot + 0x7A, 0);
    // The count is used down to and including 0, so 18 left makes 19 fragments.
    put16(kSlot + 0x7C, 18);
    put16(kSlot + 0x70, 7);
    put8(kParentSlot + 2, 21);
    int frames = 0;
    // The log is not cleared between frames, so the counts below cover the whole sequence. The
    // limit of 200 ends the loop should the hand-over not come.
    while (calls_to(kActivate).empty() && frames < 200) {
        frame();
        frames++;
    }
    EXPECT_EQ(calls_to(kFragment).size(), 19u);
    EXPECT_EQ(calls_to(kFragment)[0],
              (Call{kFragment, kSlot + 16, 0x060E85DC, 320, 64, calls_to(kFragment)[0].stacked}));
    // The report moves the parent from 21 to 11 and gives it the child's spawn word, 7. The
    // hand-over has to be the last call, since the slot then belongs to the explosion.
    EXPECT_EQ(get8(kParentSlot + 2), 11u);
    EXPECT_EQ(get16(kParentSlot + 0x5A), 7u);
    ASSERT_EQ(calls_to(kDebrisGroup).size(), 1u);
    EXPECT_EQ(calls_to(kDebrisGroup)[0].r5, 0x060667F8u);
    const Call last = log().back();
    EXPECT_EQ(last.address, kActivate);
    EXPECT_EQ(last.r4, 0x06028FECu);
    EXPECT_EQ(last.r5, kSlot);
}

TEST_F(ChildTest, a_late_parent_keeps_its_state_and_a_fragment_clears_its_velocity) {
    const u32 fragment = 0x0607B9C0 + 330 * 192;
    queue(kFragment, {fragment});
    put32(fragment + 0x40, 1);
    put32(fragment + 0x44, 2);
    put32(fragment + 0x48, 3);
    put8(kSlot + 2, 6);
    // At 22 the parent is past the point where a report counts, so neither its state nor its word
    // at 0x5A may change. The child still hands itself over.
    put8(kParentSlot + 2, 22);
    put16(kParentSlot + 0x5A, 0x99);
    frame();
    EXPECT_EQ(get32(fragment + 0x40), 0u);
    EXPECT_EQ(get32(fragment + 0x44), 0u);
    EXPECT_EQ(get32(fragment + 0x48), 0u);
    EXPECT_EQ(get8(kParentSlot + 2), 22u);
    EXPECT_EQ(get16(kParentSlot + 0x5A), 0x99u);
    EXPECT_EQ(log().back().address, kActivate);
}

class SearchTest : public Arcade1Test {
  protected:
    static u32 slot(u32 n) { return 0x0607B9C0 + n * 192; }
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kDistance>();
    }
};

TEST_F(SearchTest, marks_the_first_unmarked_object_nearer_than_the_limit) {
    // The search takes the first object in slot order, not the nearest, and the distance must be
    // strictly below the limit: 256 against 256 finds nothing, nor does 0 against 0.
    struct Case {
        u32 limit;
        std::initializer_list<u32> distances; // answers in slot order
        u32 found;                            // slot number, 0 for none
    } const cases[] = {
        {256, {300, 10}, 240}, {256, {10, 10}, 210}, {0, {0, 0}, 0},
        {0x10100, {255}, 210}, {256, {256, 256}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.limit);
        // Clears slots 208 to 255, so that marks and kinds from the case before do not take part;
        // the mask turns the address into an offset in work RAM.
        std::memset(g_wram_h + (slot(208) & 0xFFFFF), 0, 48 * 192);
        log().clear();
        // A search that stops at slot 210 leaves the second distance queued, and the next case
        // would read it first.
        queued_results().clear();
        queue(kDistance, k.distances);
        put8(slot(210), 230);
        put8(slot(240), 230);
        put8(slot(220), 230);
        put16(slot(220) + 0x72, 2); // marked otherwise: skipped
        put8(slot(230), 229);
        ctx.r[5] = k.limit;
        run_frame(f_060E14E8, kSlot);
        const u32 expected = k.found == 0 ? 0 : slot(k.found);
        EXPECT_EQ(ctx.r[0], expected);
        for (u32 n : {210u, 240u})
            EXPECT_EQ(get16(slot(n) + 0x72), n == k.found ? 1u : 0u) << n;
        // Distances may be asked for slots 210 and 240 alone: slot 220 is ruled out by its mark
        // and slot 230 by its kind, before any measuring.
        for (const Call& c : log()) {
            EXPECT_EQ(c.r4, kSlot + 0x34);
            EXPECT_TRUE(c.r5 == slot(210) + 0x34 || c.r5 == slot(240) + 0x34);
        }
    }
}

class DestinationTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        record<kNearestShip>();
        stand_in(kClamp, clamp);
    }
    // Holds the signed long in r4 within plus or minus r5; the ship line routine works on from the
    // returned value, so a bare recorder would not do.
    static void clamp(SH2Context& c) {
        log().push_back({kClamp, c.r[4], c.r[5], 0, 0, 0});
        const i32 v = i32(c.r[4]), m = i32(c.r[5]);
        c.r[0] = u32(v > m ? m : v < -m ? -m : v);
        rts(c);
    }
};

TEST_F(DestinationTest, far_side_points_lie_across_x_0_from_the_caller) {
    struct Case {
        SH2Fn fn;
        u32 base;
        bool keeps_depth, sets_speed;
    } const routines[] = {
        {f_060E155A, 0x00400000, true, false},
        {f_060E15A2, 0x00200000, false, true},
    };
    for (const Case& k : routines) {
        // These are the values around the sign test: only an x above 0 negates the point, so 0 and
        // -1 both get one on the positive side.
        for (u32 x : {0u, 1u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << k.base << " " << x);
            u32 seed = 0xCAFE1234;
            put32(kRandomSeed, seed);
            put32(kSlot + 0x34, x);
            put32(kSlot + 0x3C, fx(77));
            put16(kSlot + 0x58, 0x7777);
            run_frame(k.fn, kSlot);
            // The draw adds 0 to 127 whole units, giving 64 to 191 for the first routine and 32 to
            // 159 for the second. The expectations advance the seed in the order x, height, speed,
            // so their order here must match the code's.
            u32 dx = k.base + (next_random(seed) & 0x007F0000);
            if (i32(x) > 0) dx = 0 - dx;
            EXPECT_EQ(get32(kSlot + 0x4C), dx);
            // The height is -48 less 0 to 31 whole units, so it lies between -48 and -79.
            EXPECT_EQ(get32(kSlot + 0x50), 0xFFD00000u - (next_random(seed) & 0x001F0000));
            EXPECT_EQ(get32(kSlot + 0x54), k.keeps_depth ? fx(77) : 0u);
            if (k.sets_speed) {
                const u32 speed = (next_random(seed) & 0x7F) + 64;
                EXPECT_EQ(get16(kSlot + 0x58), speed);
                EXPECT_EQ(ctx.r[0], speed);
            } else {
                EXPECT_EQ(get16(kSlot + 0x58), 0x7777u);
                EXPECT_EQ(ctx.r[0], 0x54u);
            }
            // Equal seeds at the end show that the code made no draw beyond those replayed here.
            EXPECT_EQ(get32(kRandomSeed), seed);
        }
    }
}

TEST_F(DestinationTest, without_a_player_the_ship_line_point_is_the_far_side_one) {
    put32(kSlot + 0x34, fx(5));
    put32(kRandomSeed, 0x600D);
    run_frame(f_060E15A2, kSlot);
    const u32 x = get32(kSlot + 0x4C), y = get32(kSlot + 0x50), speed = get16(kSlot + 0x58);
    const u32 seed = get32(kRandomSeed);
    // The results of the first run are wiped and the seed is put back, so equal values can only
    // come from the second routine's own writes. The seed comparison at the end shows that it made
    // the same number of draws.
    put32(kSlot + 0x4C, 0);
    put32(kSlot + 0x50, 0);
    put16(kSlot + 0x58, 0);
    put32(kRandomSeed, 0x600D);
    run_frame(f_060E161C, kSlot);
    EXPECT_EQ(get32(kSlot + 0x4C), x);
    EXPECT_EQ(get32(kSlot + 0x50), y);
    EXPECT_EQ(get16(kSlot + 0x58), speed);
    EXPECT_EQ(get32(kRandomSeed), seed);
}

TEST_F(DestinationTest, ship_line_point_takes_the_ship_x_held_within_160) {
    const u32 ship = 0x0607B9C0 + 14 * 192;
    // One ship beyond either limit and one within: 200 is held to 160, -200 to -160, and 20 passes
    // unchanged.
    for (i32 whole : {200, -200, 20}) {
        SCOPED_TRACE(whole);
        log().clear();
        queued_results().clear();
        queue(kNearestShip, {ship});
        put32(ship + 0x34, fx(whole));
        u32 seed = 0xBEEF;
        put32(kRandomSeed, seed);
        run_frame(f_060E161C, kSlot);
        const i32 held = whole > 160 ? 160 : whole < -160 ? -160 : whole;
        // The limit comes before the random offset of -32 to 31, so the result may lie slightly
        // outside 160. The draws again run x, height, speed, and the speed here is 128 to 191.
        EXPECT_EQ(get32(kSlot + 0x4C), fx(held) + (next_random(seed) & 0x3F) - 32);
        EXPECT_EQ(get32(kSlot + 0x50), 0xFFD00000u - (next_random(seed) & 0x001F0000));
        EXPECT_EQ(get32(kSlot + 0x54), 0u);
        EXPECT_EQ(get16(kSlot + 0x58), (next_random(seed) & 0x3F) + 128);
        EXPECT_EQ(calls_to(kClamp)[0].r5, 0x00A00000u);
    }
}

} // namespace
} // namespace arcade_1_test
