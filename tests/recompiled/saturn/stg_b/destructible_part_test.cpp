// The large enemy's destructible part: its set-up frame, the three ways it
// starts dying (only a shot-down part scores), its bursts and the report to
// the parent, and its silent removal when the parent is gone.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

constexpr u32 kFragment = 0x0607DEF8 + 330 * 192;

struct World {
    bool parent_gone = false;
    u32 hit_result = 0;
    u32 fragment = kFragment;
};
World& world() {
    static World w;
    return w;
}

template <u32 Address> void recorder(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = 0;
    // Zero stands for a parent still present and -1 for one that is gone.
    if (Address == stg_b_callee::kOnParent && world().parent_gone) c.r[0] = u32(-1);
    if (Address == stg_b_callee::kHitReaction) c.r[0] = world().hit_result;
    if (Address == stg_b_callee::kScatter) c.r[0] = world().fragment;
    rts(c);
}

class DestructibleTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        world() = World{};
        stand_in(stg_b_callee::kOnParent, recorder<stg_b_callee::kOnParent>);
        stand_in(stg_b_callee::kHitPoints, recorder<stg_b_callee::kHitPoints>);
        stand_in(stg_b_callee::kClearHits, recorder<stg_b_callee::kClearHits>);
        stand_in(stg_b_callee::kHitReaction, recorder<stg_b_callee::kHitReaction>);
        stand_in(stg_b_callee::kAward, recorder<stg_b_callee::kAward>);
        stand_in(stg_b_callee::kScatter, recorder<stg_b_callee::kScatter>);
        stand_in(stg_b_callee::kSpawnPattern, recorder<stg_b_callee::kSpawnPattern>);
        stand_in(stg_b_callee::kBecome, recorder<stg_b_callee::kBecome>);
        stand_in(stg_b_callee::kDepthMark, recorder<stg_b_callee::kDepthMark>);
        stand_in(stg_b_callee::kQueueDraw, recorder<stg_b_callee::kQueueDraw>);
        // A fixed seed lets the tests run next_random on their own copy and predict every draw
        // made by the code under test.
        put32(kRandomSeed, 0x2468ACE);
        // Index 3 selects the halfword at byte offset 6 of the pattern table, so 0x0123 is what
        // set-up must store at +20.
        put16(kSlot + 112, 3);
        put16(destructible::kPatternTable + 6, 0x0123);
        // Set-up clears this word, while a dying part copies it to +24. The planted value makes
        // both visible.
        put16(kSlot + 102, 0x4321);
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    void frame() {
        // Clearing the log first means that every check after a call to frame sees that frame
        // alone.
        log().clear();
        run(f_060E0CD4);
    }
};

TEST_F(DestructibleTest, the_set_up_frame_also_takes_hits_and_draws) {
    frame();
    // Set-up does not end the frame: after its own calls, the hit reaction and the drawing calls
    // follow in the same pass. The parent check has to come first.
    EXPECT_EQ(called(), (std::vector<u32>{stg_b_callee::kOnParent, stg_b_callee::kHitPoints,
                                          stg_b_callee::kClearHits, stg_b_callee::kHitReaction,
                                          stg_b_callee::kDepthMark, stg_b_callee::kQueueDraw}));
    EXPECT_EQ(log()[1].r5, destructible::kHitPointTable);
    EXPECT_EQ(log()[3].r5, destructible::kHitRecord);
    EXPECT_EQ(log()[5].r4, kSlot + 16);
    EXPECT_EQ(get8(kSlot), 81u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 16), 120u);
    EXPECT_EQ(get16(kSlot + 20), 0x0123u);
    EXPECT_EQ(get16(kSlot + 24), 0u);
    EXPECT_EQ(get16(kSlot + 102), 0u);
    EXPECT_EQ(get16(kSlot + 98), 384u);
    EXPECT_EQ(get32(kSlot + 108), destructible::kDrawing);
    EXPECT_EQ(get16(kSlot + 32), 0xFFFEu);
    EXPECT_EQ(get16(kSlot + 142), 30u);
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
    EXPECT_EQ(get8(kSlot + 145), 0x84u);
    EXPECT_EQ(get16(kSlot + 158), 0x4000u);
}

TEST_F(DestructibleTest, a_part_dies_when_shot_down_ordered_or_gated_and_only_the_shot_down_one_scores) {
    struct Case {
        u32 hit_points, order, gate, hit_result;
        bool dies, scores, hit_tested;
    } const cases[] = {
        {0, 0, 0, u32(-1), true, true, true},  {5, 1, 0, 0, true, false, false},
        {5, 0, u32(-1), 0, true, false, true}, {5, 0, 0, 0, false, false, true},
        {0, 0, 1, 0, false, false, true},
    };
    // The last case shows that zero hit points alone do not kill: it takes the hit reaction's -1.
    // A gate of 1 does not kill either, only -1 does. An order from the parent acts before the hit
    // reaction is called, so that case logs no hit test.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hit_points << " " << c.order << " " << c.gate);
        // Starting in phase 1 skips set-up, which would otherwise clear the word at +102 that the
        // death copies to +24.
        put_bytes(kSlot + 2, {1});
        put_bytes(kSlot + 144, {0x23});
        put16(kSlot + 146, c.hit_points);
        put16(kParentSlot + 116, c.order);
        put32(kAttackMode, c.gate);
        world().hit_result = c.hit_result;
        // This copy is taken before the frame so that it can be advanced separately and compared
        // with the stored seed afterwards.
        u32 seed = get32(kRandomSeed);
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.dies ? 6u : 1u);
        EXPECT_EQ(calls_to(stg_b_callee::kHitReaction).size(), c.hit_tested ? 1u : 0u);
        EXPECT_EQ(calls_to(stg_b_callee::kAward).size(), c.scores ? 1u : 0u);
        if (c.scores) { EXPECT_EQ(calls_to(stg_b_callee::kAward)[0].r5, 10000u); }
        EXPECT_EQ(calls_to(stg_b_callee::kQueueDraw).size(), 1u);
        if (c.dies) {
            EXPECT_EQ(get16(kSlot + 24), 0x4321u);
            EXPECT_EQ(get16(kSlot + 122), 0u);
            // The burst count is 18 plus a remainder of 0 to 6, so it lies between 18 and 24. The
            // seed check below proves that exactly one number was drawn.
            EXPECT_EQ(get16(kSlot + 124), 18 + next_random(seed) % 7);
            EXPECT_EQ(get8(kSlot + 144), 0u);
            EXPECT_EQ(get32(kRandomSeed), seed);
        } else {
            EXPECT_EQ(get8(kSlot + 144), 0x23u);
        }
    }
}

TEST_F(DestructibleTest, a_dying_part_bursts_its_count_plus_one_times_then_reports_and_explodes) {
    // Phases 5 and 22 lie on either side of the limit for the report: a parent below 22 is moved
    // to phase 11, while one at 22 keeps its phase and its word at +90.
    for (u32 parent_phase : {5u, 22u}) {
        SCOPED_TRACE(parent_phase);
        put_bytes(kParentSlot + 2, {u8(parent_phase)});
        put16(kParentSlot + 90, 0x7777);
        put_bytes(kSlot + 2, {6});
        put16(kSlot + 122, 0);
        put16(kSlot + 124, 18);
        put32(kFragment + 64, 9);
        u32 seed = get32(kRandomSeed);
        u32 bursts = 0, frames = 0, wait = 0;
        // The loop keeps its own model of the wait. A burst is due when it is zero, and each burst
        // draws a new wait of 0 to 3 quiet frames.
        for (;;) {
            frame();
            frames++;
            const bool burst = !calls_to(stg_b_callee::kScatter).empty();
            EXPECT_EQ(burst, wait == 0) << frames;
            if (burst) {
                bursts++;
                wait = next_random(seed) & 3;
                EXPECT_EQ(calls_to(stg_b_callee::kScatter)[0],
                          (Call{stg_b_callee::kScatter, kSlot + 16, destructible::kFragments, 320, 64, 0}));
                EXPECT_EQ(get32(kFragment + 64), 0u);
            } else {
                wait--;
            }
            if (!calls_to(stg_b_callee::kBecome).empty()) break;
            // Nineteen bursts with at most three quiet frames between them need no more than 19 +
            // 18 * 3 = 73 frames, so 200 only stops a part that never finishes.
            ASSERT_LT(frames, 200u);
            EXPECT_EQ(calls_to(stg_b_callee::kQueueDraw).size(), 1u);
        }
        // A stored count of 18 gives 19 bursts because the burst made at count zero still happens.
        EXPECT_EQ(bursts, 19u);
        // The log now holds only the frame that left the loop, so these checks cover the hand-over
        // frame: it draws nothing and makes no hit test.
        EXPECT_TRUE(calls_to(stg_b_callee::kQueueDraw).empty());
        EXPECT_EQ(calls_to(stg_b_callee::kSpawnPattern),
                  (std::vector<Call>{
                      {stg_b_callee::kSpawnPattern, kSlot + 16, destructible::kExplosionList, 320, 64, 0}}));
        EXPECT_EQ(calls_to(stg_b_callee::kBecome),
                  (std::vector<Call>{{stg_b_callee::kBecome, 0x0602C330, kSlot, 320, 64, 0}}));
        EXPECT_EQ(get8(kParentSlot + 2), parent_phase < 22 ? 11u : parent_phase);
        EXPECT_EQ(get16(kParentSlot + 90), parent_phase < 22 ? 3u : 0x7777u);
        EXPECT_TRUE(calls_to(stg_b_callee::kHitReaction).empty());
    }
}

TEST_F(DestructibleTest, a_part_whose_parent_is_gone_frees_its_slot_even_while_dying) {
    world().parent_gone = true;
    for (u32 phase : {1u, 6u}) {
        put_bytes(kSlot, {81, 0, u8(phase)});
        // With the wait and the count both zero, a burst would be due in phase 6 at once. The
        // single logged call proves that the parent check comes before it.
        put16(kSlot + 122, 0);
        put16(kSlot + 124, 0);
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(called(), std::vector<u32>{stg_b_callee::kOnParent});
    }
}

} // namespace
} // namespace stg_b_test
