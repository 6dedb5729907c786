// The parent-linked firing part: seven eighths of the table word, its fire
// check (parent's hold bits, depth, countdown), the list chosen by its
// side, and its ends.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// The routine copies a 132-byte table onto its stack at each call. This is the address of that
// copy, and the lists passed on when firing point into it.
constexpr u32 kFrame = kStack - 16 - 132;

class LinkedFiringPart : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        put32(kProgress, 0x47); // >> 4 = 4, >> 5 = 2
    }
    void call() { PartsTest::call(p_arcade_2::f_060E7DA8); }
    // Prepares a live part past its set-up. 0x21 is the reload value, so finding it in the
    // countdown afterwards means that the part has fired.
    void firing(u32 hold, u32 z, u32 countdown) {
        put8(kPart, 0xEB);
        put8(kPart + 2, 1);
        put16(kParentSlot + 0x70, hold);
        put32(kPart + 0x3C, z);
        put8(kPart + 0x96, countdown);
        put8(kPart + 0x97, 0x21);
    }
};

// The word loses an eighth, rounded down: 9 - 1 = 8, 7 - 0 = 7 and, as a signed word, -8 + 1 = -7.
// Multiplying by 7 first would turn 7 into 6. The list select at +0x76 is 1 for a negative offset
// at +0x50 and 0 otherwise.
TEST_F(LinkedFiringPart, set_up_takes_seven_eighths_of_the_table_word_and_one_random_countdown) {
    const struct {
        u32 word, hit_points, offset_y, select;
    } cases[] = {{8, 7, 0, 0}, {0xFFF8, 0xFFF9, 0xFFFF0000, 1}, {7, 7, 1, 0}, {9, 8, 0x80000000, 1}};
    for (const auto& c : cases) {
        SetUp();
        put8(kPart + 2, 0);
        put16(0x060EF6D8 + 8, c.word);
        put32(kPart + 0x50, c.offset_y);
        put8(0x060EF670 + 2, 0x33);
        g_randoms = {0xFFFFFFE5};
        call();
        EXPECT_EQ(order(), (std::vector<u32>{kBlockCopy, kProject, kRandom, kKeep}));
        EXPECT_EQ(the(kBlockCopy), (Call{kBlockCopy, 132, kFrame, 0x060ED918, 0}));
        EXPECT_EQ(get16(kPart + 0x92), c.hit_points) << c.word;
        EXPECT_EQ(get16(kPart + 0x76), c.select) << c.offset_y;
        EXPECT_EQ(get8(kPart + 0x97), 0x33u);
        // Only the lowest bits of the draw 0xFFFFFFE5 are kept.
        EXPECT_EQ(get8(kPart + 0x96), 5u);
        EXPECT_EQ(get8(kPart), 0xEBu);
        EXPECT_EQ(get8(kPart + 0x91), 0x45u);
        EXPECT_EQ(get8(kPart + 2), 1u);
        TearDown();
    }
}

// A held or distant part does not count down either: its countdown stays at 1, so it can fire in
// the first frame that allows it. The depth must lie strictly within 2.0 on both sides, and 0x80
// counts as 128, not as a negative number.
TEST_F(LinkedFiringPart, the_fire_check_wants_no_hold_bits_a_near_depth_and_a_spent_countdown) {
    const struct {
        const char* why;
        u32 hold, z, countdown;
        bool fires;
        u32 countdown_after;
    } cases[] = {
        {"countdown 0 fires at once", 0, 0, 0, true, 0x21},
        {"countdown 1 runs out and fires", 0, 0, 1, true, 0x21},
        {"countdown 2", 0, 0, 2, false, 1},
        {"countdown 0x80 counts like any", 0, 0, 0x80, false, 0x7F},
        {"bit 14 holds", 0x4000, 0, 1, false, 1},
        {"bit 11 holds", 0x0800, 0, 1, false, 1},
        {"depth 2.0 is too far", 0, 0x00020000, 1, false, 1},
        {"depth -1.99", 0, 0xFFFE0001, 1, true, 0x21},
    };
    for (const auto& c : cases) {
        SetUp();
        firing(c.hold, c.z, c.countdown);
        g_aims = {0x1200};
        call();
        EXPECT_EQ(count(kLinked), c.fires ? 1u : 0u) << c.why;
        EXPECT_EQ(get8(kPart + 0x96), c.countdown_after) << c.why;
        if (c.fires) {
            EXPECT_EQ(the(kLinked), (Call{kLinked, kPart, kFrame, 0x1200, 0x100})) << c.why;
            EXPECT_EQ(g_stack_longs, (std::vector<u32>{64})) << c.why;
        }
        // The last three calls are the same whether it fired or not, and the draw gets the depth
        // less 2.0.
        std::vector<u32> tail = order();
        tail.erase(tail.begin(), tail.end() - 3);
        EXPECT_EQ(tail, (std::vector<u32>{kColourFollow, kDepthDraw, kDepthMark})) << c.why;
        EXPECT_EQ(the(kDepthDraw).r5, c.z + 0xFFFE0000) << c.why;
        TearDown();
    }
    SetUp();
    firing(0, 0, 0);
    put16(kPart + 0x76, 1);
    call();
    EXPECT_EQ(the(kLinked).r5, kFrame + 84) << "the second list";
}

// The parent check comes first, so an orphaned part is never tested for a hit and earns no award.
// It explodes only if it is in view; otherwise the slot is simply freed.
TEST_F(LinkedFiringPart, destroyed_or_orphaned_it_becomes_the_small_explosion_unless_out_of_view) {
    const struct {
        const char* why;
        u32 keep, view, hit;
        std::vector<u32> calls;
        u32 kind;
    } cases[] = {
        {"destroyed", 0, 0, 0xFFFFFFFF, {kKeep, kHit, kShotPattern, kAward, kHandOver}, 0xEB},
        {"orphaned in view", 0xFFFFFFFF, 0, 0, {kKeep, kViewTest, kShotPattern, kHandOver}, 0xEB},
        {"orphaned out of view", 0xFFFFFFFF, 0xFFFFFFFF, 0, {kKeep, kViewTest}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        firing(0, 0, 0);
        g_answers[kKeep] = c.keep;
        g_answers[kViewTest] = c.view;
        g_answers[kHit] = c.hit;
        call();
        std::vector<u32> o = order();
        // The first call is the table copy, which comes before every one of these ends.
        o.erase(o.begin());
        EXPECT_EQ(o, c.calls) << c.why;
        EXPECT_EQ(get8(kPart), c.kind) << c.why;
        if (count(kHandOver)) { EXPECT_EQ(the(kHandOver).r4, kExplosion) << c.why; }
        if (count(kAward)) { EXPECT_EQ(the(kAward).r5, 10000u) << c.why; }
        if (count(kShotPattern)) { EXPECT_EQ(the(kShotPattern).r5, 3u) << c.why; }
        TearDown();
    }
}

} // namespace
