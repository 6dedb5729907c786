// The hit-shape scan against the previous list, each overlap handed to the
// overlap reaction with the damage byte's address.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The overlap reaction as the scan sees it: it logs the damage byte it was
// given and answers from g_answers; a non-zero answer also sets the byte.
inline std::vector<u32> g_damage_bytes;
void reaction_stand_in(SH2Context& c) {
    log_call(callee::kOverlapReaction, c);
    const u32 at = get32(c.r[15]);
    g_damage_bytes.push_back(get8(at));
    c.r[0] = next_answer();
    if (c.r[0] != 0) put8(at, c.r[0]);
    rts(c);
}

class PreviousScanTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        g_damage_bytes.clear();
        lists(0, 1); // the scan reads list 1
        stand_in(callee::kOverlapReaction, reaction_stand_in);
        place(kObject, 0, 0, 0, 0x01);
    }
    u32 scan(u32 mode) { return call(f_06025092, kObject, kRecord, mode); }
    u32 touching_sphere(u32 owner = kOwnerA, u32 mask = 0x01) {
        return add_sphere(1, mask, owner, {0, 0, 0}, fx(2));
    }
};

TEST_F(PreviousScanTest, classes_without_parts_return_their_class_byte) {
    for (u32 klass : {0x00u, 0x01u, 0x7Fu}) {
        SetUp();
        shape(klass, 1);
        sphere_part(0, {0, 0, 0}, fx(1));
        touching_sphere();
        EXPECT_EQ(scan(0), klass);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(PreviousScanTest, box_shapes_go_on_in_the_box_scan) {
    // The dispatcher carries the box scan's body: the reaction gets the
    // scan's arguments and the damage byte from the mode's low byte.
    shape(shape::kBoxes, 1);
    box_part(0, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    const u32 e = touching_sphere();
    g_answers = {0xFFFFFFFF};
    EXPECT_EQ(scan(0x101), 0xFFFFFFFFu);
    ASSERT_EQ(called(), std::vector<u32>{callee::kOverlapReaction});
    const Call& c = g_calls[0];
    EXPECT_EQ(c.r4, kObject);
    EXPECT_EQ(c.r5, kRecord);
    EXPECT_EQ(c.r6, e);
    EXPECT_EQ(c.r7, 0u);
    EXPECT_EQ(g_damage_bytes, std::vector<u32>{0x01});
    EXPECT_EQ(count(callee::kBoxScan), 0);
}

TEST_F(PreviousScanTest, only_candidates_of_the_previous_list_are_handed_on) {
    for (u32 klass : {shape::kSpheres, shape::kTurned}) {
        SetUp();
        put16(kDirectionYTable, 0x100); // angle 0 unturned
        shape(klass, 1);
        sphere_part(0, {0, 0, 0}, fx(1));
        EXPECT_EQ(scan(0), 0u); // an empty list
        touching_sphere(kOwnerA, 0x02);
        touching_sphere(kObject);
        put8(touching_sphere() + entry::kShape, 0x40);
        add_sphere(0, 0x01, kOwnerA, {0, 0, 0}, fx(2)); // the fill list
        EXPECT_EQ(scan(0), 0u);
        EXPECT_TRUE(g_calls.empty());
        const u32 e = touching_sphere();
        g_answers = {1};
        EXPECT_EQ(scan(0), 1u);
        ASSERT_EQ(count(callee::kOverlapReaction), 1);
        const Call& c = g_calls.back();
        EXPECT_EQ(c.r4, kObject);
        EXPECT_EQ(c.r5, kRecord);
        EXPECT_EQ(c.r6, e);
        EXPECT_EQ(c.r7, 0u);
    }
}

TEST_F(PreviousScanTest, each_call_gets_the_result_before_it_and_the_damage_byte) {
    struct Case {
        u32 mode;
        std::vector<u32> answers;
        u32 result;
        std::vector<u32> r7s, bytes;
    } cases[] = {
        {0, {0, 1}, 1, {0, 0}, {0, 0}},
        {0x100, {1, 0}, 0, {0, 1}, {0, 1}}, // only the low byte starts the damage byte
        {1, {0xFFFFFFFF, 0x1FF}, 0xFFFFFFFF, {0, 0xFFFFFFFF}, {1, 0xFF}}, // contact only can end at -1
        {0, {0x17F, 0}, 0, {0, 0x17F}, {0, 0x7F}},                        // the last answer decides
    };
    for (const Case& c : cases) {
        SetUp();
        shape(shape::kSpheres, 1);
        sphere_part(0, {0, 0, 0}, fx(1));
        touching_sphere();
        touching_sphere(kOwnerB);
        g_answers = c.answers;
        EXPECT_EQ(scan(c.mode), c.result) << c.mode;
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].r7, c.r7s[0]);
        EXPECT_EQ(g_calls[1].r7, c.r7s[1]);
        EXPECT_EQ(g_damage_bytes, c.bytes);
        // The byte is the frame's last, below the saved registers.
        EXPECT_EQ(g_calls[0].top, kStack - 32 - 1);
    }
}

TEST_F(PreviousScanTest, later_parts_are_measured_but_not_handed_on) {
    place(kObject, fx(10), 0, 0, 0x01);
    shape(shape::kSpheres, 2, 0);
    sphere_part(0, {fx(100), 0, 0}, fx(1));
    sphere_part(1, {fx(-3), fx(1), fx(2)}, fx(1));
    add_sphere(1, 0x01, kOwnerA, {fx(7), fx(1), fx(2)}, fx(1));
    EXPECT_EQ(scan(0), 0u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kScratchPoint), fx(7));
    EXPECT_EQ(get32(kScratchPoint + 4), fx(1));
    EXPECT_EQ(get32(kScratchPoint + 8), fx(2));
}

TEST_F(PreviousScanTest, turned_parts_against_a_box_entry) {
    put16(kDirectionXTable + 2 * 0x40, 0x100); // a quarter turn: (X - oy, Y + ox)
    put16(kDirectionYTable + 2 * 0x40, 0);
    put16(kObject + slot::kDirection, 0x40AB);
    shape(shape::kTurned, 1);
    sphere_part(0, {fx(5), 0, 0}, fx(2));
    add_box(1, 0x01, kOwnerA, {fx(1), fx(6) + 1, fx(1)}, {fx(-1), fx(4), fx(-1)});
    g_answers = {1};
    EXPECT_EQ(scan(0), 1u);
    EXPECT_EQ(get32(kScratchPoint), 0u);
    EXPECT_EQ(get32(kScratchPoint + 4), fx(5));
    EXPECT_EQ(count(callee::kOverlapReaction), 1);
    // Both frames: the turned scan's is 36 bytes.
    EXPECT_EQ(g_calls.back().top, kStack - 32 - 36 + 35);
}

} // namespace
} // namespace stv_test
