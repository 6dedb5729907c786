// The large enemy's side parts: angles by the body's speed band, placement
// about child record 3 with a drop that follows the climb.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

constexpr u32 kFront = 0x060EA734, kRear = 0x060EA746;

class SidePartsTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        for (u32 i = 0; i < 9; i++) {
            put16(kFront + 2 * i, 0x1100 + i);
            put16(kRear + 2 * i, 0x2200 + i);
        }
    }
};

TEST_F(SidePartsTest, parts_take_the_band_angle_and_hang_by_the_climb) {
    struct Case {
        u32 vy;
        u32 entry; // speed band + 4
        i32 y_offset;
    } const cases[] = {
        {0, 4, 1},      {0x28000, 8, -4}, {u32(-0x28000), 0, 6},
        {0x7FC3, 4, 0}, {0x7FC2, 4, 1},   {u32(-0x7FC2), 4, 1}, // truncated toward zero
        {0x9FFF, 4, 0}, {0xA000, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vy);
        log().clear();
        put32(kSlot + 68, c.vy);
        run(p_stg_b::f_060E39F4);
        const std::vector<Call> expected_divisions = {
            {p_stg_b::stg_b_callee::kDivide, c.vy, 40960, 0, 0, 0},
            {p_stg_b::stg_b_callee::kDivide, c.vy, 32707, 0, 0, 0},
        };
        EXPECT_EQ(calls_to(p_stg_b::stg_b_callee::kDivide), expected_divisions);
        const std::vector<Call> places = calls_to(p_stg_b::stg_b_callee::kPlaceChild);
        ASSERT_EQ(places.size(), 4u);
        for (u32 k = 0; k < 4; k++) {
            const u32 angle = (k < 2 ? 0x1100 : 0x2200) + c.entry;
            EXPECT_EQ(places[k], (Call{p_stg_b::stg_b_callee::kPlaceChild, child(3), child(5 + k), 0,
                                       u32(c.y_offset), angle}))
                << "part " << k;
            EXPECT_EQ(get16(child(5 + k) + 78), angle);
        }
    }
}

TEST_F(SidePartsTest, divisions_come_before_any_part_is_touched) {
    put32(kSlot + 68, 0x28000);
    run(p_stg_b::f_060E39F4);
    ASSERT_EQ(log().size(), 6u);
    EXPECT_EQ(log()[0].address, p_stg_b::stg_b_callee::kDivide);
    EXPECT_EQ(log()[1].address, p_stg_b::stg_b_callee::kDivide);
    // Records beside the parts stay as they were.
    EXPECT_EQ(get16(child(4) + 78), 0u);
    EXPECT_EQ(get16(child(9) + 78), 0u);
}

// The tables are read from the copies in the routine's frame, the rear one
// stored a word at a time.
TEST_F(SidePartsTest, tables_are_copied_into_the_stack_frame) {
    struct Store {
        u32 address, value, size;
    };
    static std::vector<Store> stores;
    stores.clear();
    const u32 frame = kStack - 8 * 4 - 56;
    sh2_set_watch(frame, 56);
    g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) { stores.push_back({a, v, u32(size)}); };
    run(p_stg_b::f_060E39F4);
    g_sh2_watch_report = nullptr;
    sh2_set_watch(0, 0);
    for (u32 i = 0; i < 9; i++) {
        EXPECT_EQ(get16(frame + 36 + 2 * i), 0x1100 + i);
        EXPECT_EQ(get16(frame + 16 + 2 * i), 0x2200 + i);
    }
    u32 front_longs = 0, rear_words = 0;
    for (const Store& s : stores) {
        if (s.address >= frame + 36 && s.address < frame + 54) front_longs += s.size == 4;
        if (s.address >= frame + 16 && s.address < frame + 34) rear_words += s.size == 2;
    }
    EXPECT_EQ(front_longs, 4u);
    EXPECT_EQ(rear_words, 9u);
}

} // namespace
} // namespace stg_b_test

namespace stg_b_test {
namespace {

// Outside combat every call is a branch-poll point of one tick; the stand-ins
// take none, so the ticks count the routine's own calls.
TEST_F(SidePartsTest, each_call_is_a_poll_point) {
    put32(kSlot + 68, 0x10000);
    run(p_stg_b::f_060E39F4);
    EXPECT_EQ(ticks(), 6);
    EXPECT_EQ(log().size(), 6u);
}

} // namespace
} // namespace stg_b_test
