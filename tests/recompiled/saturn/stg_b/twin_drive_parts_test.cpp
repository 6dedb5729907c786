// The twin-drive enemy's part records: headings and pushes by the side
// speeds' steps, and the far-depth colour bit cleared only nearer than -256.0.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

constexpr u32 kPlace = 0x06048948;
// Each table holds 17 halfwords for the steps -8 to 8, with step 0 at index 8. They are 34 bytes
// apart, so filling one does not touch the other.
constexpr u32 kFirstTable = 0x060EA7D8, kSecondTable = 0x060EA7FA;

void place(SH2Context& c) {
    log().push_back({kPlace, c.r[4], c.r[5], c.r[6], c.r[7], get16(c.r[5] + 78)});
    rts(c);
}

class TwinDrivePartsTest : public StgBTest {
  protected:
    // The filled values name their own table and index: 0x2000 + 10 can only be entry 10 of the
    // second table.
    void SetUp() override {
        StgBTest::SetUp();
        stand_in(kPlace, place);
        for (u32 i = 0; i < 17; i++) {
            put16(kFirstTable + 2 * i, 0x1000 + i);
            put16(kSecondTable + 2 * i, 0x2000 + i);
        }
        for (u32 k = 3; k <= 6; k++) {
            put16(child(k) + 8, 0x22A0);
            put16(child(k) + 86, 0x0123);
        }
    }
    void place_parts(i16 first_speed, i16 second_speed, u32 z) {
        put16(child(0) + 72, u16(first_speed));
        put16(child(1) + 72, u16(second_speed));
        put32(kSlot + 60, z);
        log().clear();
        run(p_stg_b::f_060E4A5C);
    }
};

// The step is the speed divided by 128, rounded toward zero, so -100 and 127 both give 0 and -128
// gives -1. The heading comes from entry step + 8 and the push is the negated step. A speed of
// 1024 reaches entry 16, the last one, so the tables rely on speeds kept within 1024 either way.
TEST_F(TwinDrivePartsTest, each_pair_of_parts_follows_its_side_speed_step) {
    struct Case {
        i16 speed;
        i32 step;
    } cases[] = {{-100, 0}, {127, 0}, {128, 1}, {-128, -1}, {-256, -2}, {1024, 8}, {-1024, -8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        // The second side stays at 300, which is step 2, so a part that reads the wrong side's
        // speed is caught.
        place_parts(k.speed, 300, 0);
        const auto places = calls_to(kPlace);
        ASSERT_EQ(places.size(), 4u);
        for (u32 i = 0; i < 4; i++) {
            const bool second = i >= 2;
            const i32 step = second ? 2 : k.step;
            EXPECT_EQ(places[i], (Call{kPlace, child(2), child(3 + i), 0, u32(-step),
                                       (second ? 0x2000u : 0x1000u) + u32(step + 8)}))
                << i;
        }
        // One division is made per part, not per side: the first pair divides the first speed,
        // sign-extended, and the last divides the second.
        const auto divisions = calls_to(p_stg_b::stg_b_callee::kDivide);
        ASSERT_EQ(divisions.size(), 4u);
        EXPECT_EQ(divisions[0].r4, u32(i32(k.speed)));
        EXPECT_EQ(divisions[3].r4, 300u);
        EXPECT_EQ(divisions[3].r5, 128u);
    }
}

// The depth is compared as a signed number, so 0x80000000 counts as farthest and keeps the bit.
// Only the word at +8 changes, from 0x22A0 to 0x02A0; the one at +86 must stay as it was.
TEST_F(TwinDrivePartsTest, the_far_colour_bit_clears_only_nearer_than_minus_256) {
    struct Case {
        u32 z;
        bool clears;
    } cases[] = {{0xFF000000, false}, {0x80000000, false}, {0xFF000001, true}, {0, true}, {0x7FFFFFFF, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        // A cleared bit would stay clear into the next case, so the words are written again.
        for (u32 p = 3; p <= 6; p++) {
            put16(child(p) + 8, 0x22A0);
            put16(child(p) + 86, 0x0123);
        }
        place_parts(0, 0, k.z);
        for (u32 p = 3; p <= 6; p++) {
            EXPECT_EQ(get16(child(p) + 8), k.clears ? 0x02A0u : 0x22A0u);
            EXPECT_EQ(get16(child(p) + 86), 0x0123u);
        }
    }
}

} // namespace
} // namespace stg_b_test
