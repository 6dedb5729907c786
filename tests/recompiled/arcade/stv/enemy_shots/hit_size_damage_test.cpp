// Damage by hit size: the size made 16.16 through doubles, the summed damage
// of the touching entries and the strength it comes off.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kRecordHit = 0x0602620C, kScan = 0x06024D50;
constexpr u32 kMinus = 0xFFFFFFFF;

// The scan as the strength routine sees it: it logs r4 and the size and
// answers from g_answers.
void scan_stand_in(SH2Context& c) {
    log_call(kScan, c);
    c.r[0] = next_answer();
    rts(c);
}

class HitSizeTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(1, 0);
        stand_in(kRecordHit, stand_ins::recorder<kRecordHit>);
        place(kObject, 0, 0, 0, 0x01, 0);
    }
    u32 damage() { return call(f_060247B4, kObject); }
    u32 scan(u32 size) { return call(f_06024D50, kObject, size); }
    u32 box(u32 owner = kOwnerA, u32 damage = 1, u32 mask = 0x01) {
        return add_box(1, mask, owner, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)}, damage);
    }
};

TEST_F(HitSizeTest, the_size_word_becomes_16_16_through_doubles) {
    struct Case {
        u16 word;
        u32 size;
    } cases[] = {{0, 0}, {20, fx(20)}, {0x7FFF, 0x7FFF0000}, {0x8000, 0x80000000}, {0xFFFF, 0xFFFF0000}};
    for (const Case& c : cases) {
        SetUp();
        RoutineOverride scan_in(kScan, scan_stand_in);
        put16(kObject + slot::kShapeIndex, c.word);
        EXPECT_EQ(damage(), 0u);
        ASSERT_EQ(called(),
                  (std::vector<u32>{rq::kUnsignedToDouble, rq::kDoubleMultiply, rq::kDoubleToInt, kScan}));
        EXPECT_EQ(g_calls[0].r0, c.word);
        EXPECT_EQ(g_calls[3].r4, kObject);
        EXPECT_EQ(g_calls[3].r5, c.size) << std::hex << c.word;
        // The double 65536.0 and the product's address as the multiplication saw them.
        const u32 f = kStack - 8 - 16;
        EXPECT_EQ(g_calls[0].top, f);
        EXPECT_EQ(g_calls[1].top, f + 8);
        EXPECT_EQ(get32(f - 8), 0x40F00000u);
        EXPECT_EQ(get32(f - 4), 0u);
        EXPECT_EQ(ticks(), 4);
    }
}

TEST_F(HitSizeTest, the_damage_comes_off_the_strength) {
    struct Case {
        u32 answer;
        u16 strength;
        u32 result;
        u16 after;
    } cases[] = {
        {0, 5, 0, 5},
        {kMinus, 5, kMinus, 5}, // a marked entry: the strength untouched
        {0x80000000, 5, kMinus, 5},
        {4, 5, 1, 1},
        {5, 5, 0xFFFFFFFE, 0},
        {9, 5, 0xFFFFFFFE, 0},
        {1, 0, 0xFFFFFFFE, 0},
        {1, 0xFFF0, 0xFFFFFFFE, 0}, // negative strength
        {0x10000, 0x7FFF, 0xFFFFFFFE, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        RoutineOverride scan_in(kScan, scan_stand_in);
        put16(kObject + slot::kHitPoints, c.strength);
        g_answers = {c.answer};
        EXPECT_EQ(damage(), c.result) << std::hex << c.answer;
        EXPECT_EQ(get16(kObject + slot::kHitPoints), c.after);
        EXPECT_EQ(ctx.r[4], c.answer); // the scan's result stays in r4
    }
}

TEST_F(HitSizeTest, damages_of_touching_entries_add_up) {
    struct Case {
        u32 d1, d2;
        u32 result;
        u16 after;
    } cases[] = {{2, 3, 0xFFFFFFFE, 0}, {2, 2, 1, 1}, {0, 0, 0, 5}};
    for (const Case& c : cases) {
        SetUp();
        put16(kObject + slot::kShapeIndex, 1);
        put16(kObject + slot::kHitPoints, 5);
        box(kOwnerA, c.d1);
        box(kOwnerB, c.d2);
        EXPECT_EQ(damage(), c.result);
        EXPECT_EQ(get16(kObject + slot::kHitPoints), c.after);
        EXPECT_EQ(count(kRecordHit), 2); // damage 0 is still recorded
    }
}

TEST_F(HitSizeTest, scan_bounds_widen_boxes_by_half_and_spheres_by_the_size) {
    struct Case {
        bool sphere;
        u32 x, size;
        bool touch;
    } cases[] = {
        {false, fx(20), fx(20), false}, // at upper + half
        {false, fx(20) - 1, fx(20), true}, {false, fx(-20), fx(20), false},
        {false, fx(10), 0, false},                                        // a size of 0: strict containment
        {false, fx(10) - 1, 0, true},      {false, fx(9), fx(-4), false}, // a negative size shrinks the box
        {false, fx(8) - 1, fx(-4), true},  {true, fx(30), fx(20), false}, // distance 30 = radius 10 + 20
        {true, fx(29.5), fx(20), true},    {true, fx(10), 0, false},
        {true, fx(5), fx(-4), true},       {true, fx(6), fx(-4), false},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kObject, c.x, 0, 0, 0x01, 0);
        if (c.sphere)
            add_sphere(1, 0x01, kOwnerA, {0, 0, 0}, fx(10), 3);
        else
            box(kOwnerA, 3);
        EXPECT_EQ(scan(c.size), c.touch ? 3u : 0u) << c.sphere << " " << std::hex << c.x << " " << c.size;
        EXPECT_EQ(count(kRecordHit), c.touch ? 1 : 0);
    }
}

TEST_F(HitSizeTest, scan_passes_over_non_candidates) {
    EXPECT_EQ(scan(fx(20)), 0u);
    box(kOwnerA, 1, 0x02);
    box(kObject);
    put8(box() + entry::kShape, 0x40);
    box(kOwnerA, 1, 0x00);
    add_box(0, 0x01, kOwnerA, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)}, 1);
    EXPECT_EQ(scan(fx(20)), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HitSizeTest, a_marked_entry_still_marked_after_its_record_makes_the_result_minus_one) {
    box(kOwnerA, 4);
    box(kOwnerB, 4, entry::kMarkedMask);
    box(kOwnerA, 4);
    EXPECT_EQ(scan(0), kMinus);
    EXPECT_EQ(count(kRecordHit), 3); // the later entries are still recorded
    // The program's record spends the marked entry first: its damage counts.
    SetUp();
    RoutineOverride real(kRecordHit, f_0602620C);
    box(kOwnerA, 4);
    put8(box(kOwnerB, 4, entry::kMarkedMask) + entry::kFlags, entry::kNoScore);
    put8(entry_at(1, 0) + entry::kFlags, entry::kNoScore);
    EXPECT_EQ(scan(0), 8u);
}

} // namespace
} // namespace stv_test
