// Pieces laid out about a leader: the list's first x offset of magnitude 256
// or more ends it, and each placed piece takes the leader's depth and colours.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kList = 0x060F2000;
const u32 kLeader = kObject + field::kRecord;

class OffsetPlacement : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        put16(kLeader + rec::kColour, 0x8123);
        put16(kLeader + rec::kNormalColour, 0x0456);
        put32(kLeader + rec::kX, 0x00100000);
        put32(kLeader + rec::kY, 0xFFE08000);
        put32(kLeader + rec::kZ, 0x00345678);
        fill_records(0, 4, 0x33);
    }
    void place() {
        ctx.poll_budget = stv_test::kBudget;
        call_pushed(f_06040E2C, record(0), kLeader, kList, 0, {});
    }
};

TEST_F(OffsetPlacement, AnEndingFirstEntryPlacesNothing) {
    for (u16 x : {u16(256), u16(0xFF00), u16(0x7FFF), u16(0x8000)}) {
        put_words(kList, {x, 1});
        g_calls.clear();
        place();
        EXPECT_EQ(records(0, 4), std::vector<u8>(4 * kRunRecordSize, 0x33)) << x;
        EXPECT_EQ(calls_of(enemies_entry::kAbsolute).size(), 1u);
        EXPECT_TRUE(calls_of(enemies_entry::kToFixed).empty());
        EXPECT_EQ(ticks(), 1);
    }
}

TEST_F(OffsetPlacement, EachListedPieceSitsAtItsOffset) {
    // The last entry's small y offset does not keep the list going.
    put_words(kList, {255, 3, 0xFF01, 0x8000, 0, 0xFFFF, 256, 1});
    const auto untouched = records(3, 1);
    place();
    struct Want {
        u32 x, y;
    };
    const Want want[] = {{0x00100000u + 0x00FF0000u, 0xFFE08000u + 0x00030000u},
                         {0x00100000u - 0x00FF0000u, 0xFFE08000u - 0x80000000u},
                         {0x00100000u, 0xFFE08000u - 0x00010000u}};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(get32(record(i) + rec::kX), want[i].x) << i;
        EXPECT_EQ(get32(record(i) + rec::kY), want[i].y) << i;
        EXPECT_EQ(get32(record(i) + rec::kZ), 0x00345678u) << i;
        EXPECT_EQ(get16(record(i) + rec::kColour), 0x8123u) << i;
        EXPECT_EQ(get16(record(i) + rec::kNormalColour), 0x0456u) << i;
        EXPECT_EQ(get16(record(i) + rec::kPattern), 0x3333u) << i;
    }
    EXPECT_EQ(records(3, 1), untouched);
    EXPECT_EQ(calls_of(enemies_entry::kAbsolute).size(), 4u);
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).size(), 6u);
    // Ten calls and three steps back to the next entry.
    EXPECT_EQ(ticks(), 13);
}

} // namespace
} // namespace large_test
