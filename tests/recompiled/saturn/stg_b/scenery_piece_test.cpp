// The attached scenery piece: its set-up from the piece tables, the visible
// band it is drawn in, its alternate-frame hit entry and when it ends.
#include "tests/recompiled/saturn/stg_b/attached_objects_fixture.h"

namespace stg_b_test {
namespace {

constexpr u32 kLink = 0x06015654;
constexpr u32 kHitEntry = 0x060298C0;
constexpr u32 kPlace = 0x060156F8;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kReciprocal = 0x0605B2E0;
constexpr u32 kQueueModel = 0x06010F04;
constexpr u32 kDrawData = 0x060EA928;
constexpr u32 kSizes = 0x060EA9AC;
constexpr u32 kBoxNumbers = 0x060EA9CE;
constexpr u32 kHitBoxes = 0x060ECF70;
// The routine's local frame, read after it has returned: 20 bytes of the stack and then 240 bytes
// of locals. The halfword copies start at 4, the byte copies at 72 and the longs at 108, and 33
// longs from 108 end exactly at 240.
constexpr u32 kFrame = kStack - 20 - 240;

class SceneryPieceTest : public AttachedObjectsTest {
  protected:
    void SetUp() override {
        AttachedObjectsTest::SetUp();
        record<kLink>();
        record<kHitEntry>();
        record<kPlace>();
        record<kProject>();
        record<kReciprocal>();
        // The model queue keeps its data address in the record, as the renderer's does.
        stand_in(kQueueModel, [](SH2Context& c) {
            log().push_back({kQueueModel, c.r[4], c.r[5], 0, 0, 0});
            put32(c.r[4] + 88, c.r[5]);
            rts(c);
        });
        // Gives the 33 pieces, 0 to 32, values that follow from their index, so a read from the
        // wrong entry shows up in the checks. Piece 5 has a negative size to test how the sign is
        // handled.
        for (u32 i = 0; i < 33; i++) {
            put32(kDrawData + 4 * i, 0x06120000 + i);
            put_bytes(kSizes + i, {u8(i == 5 ? 0xFD : i + 1)}); // piece 5: -3
            put16(kBoxNumbers + 2 * i, 40 + i);
        }
        // Pointer for box number 45, which is what the table above gives piece 5 (40 + 5).
        put32(kHitBoxes + 4 * 45, 0x060EE000);
        // The camera's third coordinate. With the piece at 36.0 in the set-up test, the depth
        // handed to the reciprocal is 100 - 36 = 64.
        put32(p_mnk::kCameraPosition + 8, fx(100));
    }
    // Puts the slot straight into phase 1, as if set-up had already run. The box number stays 45
    // whatever the index, so an offered hit entry points at 0x060EE000 for each piece.
    void running(u16 index, u8 extent, u32 model, u16 parity) {
        put_bytes(kSlot, {0xE7, 0, 1});
        put16(kSlot + 0x70, index);
        put_bytes(kSlot + 0x10, {extent});
        put32(kSlot + 0x68, model);
        put16(kSlot + 0x74, parity);
        put16(kSlot + 0x8E, 45);
    }
};

TEST_F(SceneryPieceTest, set_up_reads_the_piece_tables_and_offers_no_hit_entry_yet) {
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 5);
    // A stale model address. Set-up must neither draw it nor keep it, and the check on this field
    // at the end finds the piece's own model instead.
    put32(kSlot + 0x68, 0x12345678);
    put32(kSlot + 0x3C, fx(36));
    queue(kReciprocal, {0x00000400});
    run(p_stg_b::f_060E6168);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kPlace, kProject, kReciprocal, kQueueModel}));
    EXPECT_EQ(log()[0].r5, 4u);
    // The reciprocal is taken as 1.0 over the depth of 64.0, which is why the queued answer is
    // 0x400 (0x10000 / 64).
    EXPECT_EQ(log()[3].r4, 0x00010000u);
    EXPECT_EQ(log()[3].r5, fx(64));
    EXPECT_EQ(log()[4].r4, kSlot + 0x10);
    EXPECT_EQ(log()[4].r5, 0x06120005u);
    EXPECT_EQ(get8(kSlot), 0xE7u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x10), 0xF7u); // 3 x -3, low byte
    EXPECT_EQ(get8(kSlot + 0x91), 0x22u);
    EXPECT_EQ(get16(kSlot + 0x8E), 45u);
    EXPECT_EQ(get16(kSlot + 0x92), 0x1000u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x1000u);
    EXPECT_EQ(get16(kSlot + 0x74), 1u);
    EXPECT_EQ(get32(kSlot + 0x68), 0x06120005u);
    // The copies in the frame.
    EXPECT_EQ(get32(kFrame + 108 + 4 * 32), 0x06120020u);
    EXPECT_EQ(get8(kFrame + 72 + 32), 33u);
    EXPECT_EQ(get16(kFrame + 4 + 2 * 32), 72u);
}

TEST_F(SceneryPieceTest, no_layer_4_frees_the_slot) {
    // An answer of -1 from the link call means there is nothing to attach to. The routine must
    // then clear the slot and stop before placing or projecting anything.
    queue(kLink, {0xFFFFFFFF});
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_b::f_060E6168);
    EXPECT_EQ(order(), std::vector<u32>{kLink});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
}

// The expected values fit a limit of 112 + extent * factor / 256, where the factor is the
// quotient's low half taken as signed. With extent 0x20, 0x0100 gives 112 + 32 = 144, 0xFF00 gives
// 112 - 32 = 80, and 0x00010000 has a low half of 0, so the limit stays 112. The screen y is
// compared by its size and must be below the limit.
TEST_F(SceneryPieceTest, drawn_inside_the_band_of_112_lines_and_its_projected_extent) {
    struct Case {
        const char* name;
        u32 quotient;
        u8 extent;
        u16 screen_y;
        u32 y;
        bool drawn, freed;
    } const cases[] = {
        {"depth 1.0 gives the bare 112", 0x00010000, 0x20, 111, 0, true, false},
        {"112 itself is outside", 0x00010000, 0x20, 112, 0, false, false},
        {"negative screen y by its size", 0x00010000, 0x20, u16(-111), 0, true, false},
        {"a factor of 256 adds the extent", 0x00000100, 0x20, 143, 0, true, false},
        {"just past the extent", 0x00000100, 0x20, 144, 0, false, false},
        {"the extent is unsigned", 0x00000100, 0xF7, 358, 0, true, false},
        {"a negative factor narrows", 0x0000FF00, 0x20, 80, 0, false, false},
        {"outside below 256.0 ends", 0x00010000, 0x20, 200, 0x01000001, false, true},
        {"outside at 256.0 stays", 0x00010000, 0x20, 200, 0x01000000, false, false},
        {"inside never ends", 0x00010000, 0x20, 0, 0x7F000000, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        queued_results().clear();
        queue(kReciprocal, {k.quotient});
        running(3, k.extent, 0, 0);
        put16(kSlot + 0x1E, k.screen_y);
        // This height matters just for a piece outside the band: above 0x01000000 it frees the
        // slot, while exactly that value keeps it.
        put32(kSlot + 0x38, k.y);
        run(p_stg_b::f_060E6168);
        EXPECT_EQ(calls_to(kQueueModel).size(), k.drawn ? 1u : 0u);
        EXPECT_EQ(get8(kSlot), k.freed ? 0u : 0xE7u);
        // The parity starts at 0 and flips even in a frame that draws nothing; a freed slot reads
        // 0.
        EXPECT_EQ(get16(kSlot + 0x74), k.freed ? 0u : 1u);
    }
}

// An entry needs three things at once: parity 1 on arrival, a nonzero model left by an earlier
// draw, and an index other than 31. Index 32 is offered again, so the exception is a single piece
// and not an upper bound.
TEST_F(SceneryPieceTest, hit_entry_on_odd_parity_once_drawn_except_piece_31) {
    struct Case {
        u16 index;
        u32 model;
        u16 parity;
        bool offered;
    } const cases[] = {
        {3, 0x06120003, 1, true},   {3, 0x06120003, 0, false}, {3, 0, 1, false},
        {31, 0x06120003, 1, false}, {32, 0x06120003, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        log().clear();
        queue(kReciprocal, {0x00010000});
        running(k.index, 0x20, k.model, k.parity);
        put16(kSlot + 0x1E, 500); // outside the band, not freed: the entry still comes
        run(p_stg_b::f_060E6168);
        if (k.offered) {
            // The hit entry comes before placing and projecting, so it goes by the parity and
            // model left by the previous frame.
            ASSERT_EQ(order(), (std::vector<u32>{kHitEntry, kPlace, kProject, kReciprocal}));
            EXPECT_EQ(log()[0].r4, kSlot);
            EXPECT_EQ(log()[0].r5, 0x060EE000u);
        } else {
            EXPECT_EQ(order(), (std::vector<u32>{kPlace, kProject, kReciprocal}));
        }
        EXPECT_EQ(get16(kSlot + 0x74), k.parity ^ 1u);
    }
}

// The table copies are made before the phase is looked at, so phase 2 still leaves them in the
// frame although it calls nothing.
TEST_F(SceneryPieceTest, other_phases_copy_the_tables_and_do_nothing_more) {
    put_bytes(kSlot, {0xE7, 0, 2});
    run(p_stg_b::f_060E6168);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrame + 108), 0x06120000u);
    EXPECT_EQ(get8(kFrame + 72 + 5), 0xFDu);
    EXPECT_EQ(get16(kFrame + 4), 40u);
}

} // namespace
} // namespace stg_b_test
