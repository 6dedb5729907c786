// The hit-box piece on frame entry 4: its set-up from the variant tables,
// the reach test on the depth reciprocal's low word, the freeing below the
// screen, and the hit box on every second frame once it has been drawn.
#include "tests/recompiled/arcade/arcade_1/large_flyer_fixture.h"

namespace arcade_1_test {
namespace {

constexpr u32 kHitBox = 0x060265A0, kDrawState13 = 0x06010B70, kAbsolute = 0x0605376C;
// Three tables of 33 entries lie end to end: 33 longs reach 0x060EA8A8, and 33 bytes with one of
// padding reach 0x060EA8CA.
constexpr u32 kDrawDataTable = 0x060EA824, kSizeTable = 0x060EA8A8, kHitBoxTable = 0x060EA8CA;
constexpr u32 kHitBoxes = 0x060ECE70;
constexpr u32 kPiece = 0x0607B9C0 + 60 * 192;

void absolute(SH2Context& c) {
    log().push_back({kAbsolute, c.r[4], 0, 0, 0, 0});
    c.r[0] = i32(c.r[4]) < 0 ? 0 - c.r[4] : c.r[4];
    rts(c);
}

// The two copy routines really copy, so the piece can read its tables from the stack. The placing
// and drawing calls only record, and a test queues the depth reciprocal it wants.
class HitBoxPieceTest : public Arcade1Test {
  protected:
    void SetUp() override {
        Arcade1Test::SetUp();
        stand_in(kByteCopy, copier<false>);
        stand_in(kLongCopy, copier<true>);
        stand_in(kAbsolute, absolute);
        record<kLink>();
        record<kHitBox>();
        record<kLinkedPlace>();
        record<kProject>();
        record<kDepthScale>();
        record<kDrawState13>();
        // The hit-box table maps variant v to index v + 2, so using the variant itself as the
        // index would give a wrong address: variant 3 goes through index 5 to 0x06120048.
        for (u32 v = 0; v < 33; v++) {
            put32(kDrawDataTable + 4 * v, 0x06100000 + v * 0x40);
            put8(kSizeTable + v, u8(0x50 + v));
            put16(kHitBoxTable + 2 * v, u16(v + 2));
            put32(kHitBoxes + 4 * (v + 2), 0x06120000 + v * 0x18);
        }
        // The piece's depth is taken from this value: with the piece at 99, the scaling gets 100 -
        // 99 = 1.
        put32(0x0608DB60, fx(100));
    }
    void frame() {
        log().clear();
        run_frame(f_060E6078, kPiece);
    }
    // Writes directly the state a finished set-up leaves. The caller still sets the toggle at 0x74
    // and the draw data at 0x68 where they matter.
    void running(u32 variant) {
        put8(kPiece, 0xE7);
        put8(kPiece + 2, 1);
        put16(kPiece + 0x70, variant);
        put8(kPiece + 0x10, 0x20);
        put16(kPiece + 0x8E, variant + 2);
    }
    // The calls but the table copies, which every frame makes first.
    std::vector<u32> calls() const {
        std::vector<u32> out;
        for (u32 a : order())
            if (a != kByteCopy && a != kLongCopy) out.push_back(a);
        return out;
    }
    std::vector<u8> slot_bytes() const {
        std::vector<u8> v;
        for (u32 a = kPiece; a < kPiece + 192; a++)
            v.push_back(u8(get8(a)));
        return v;
    }
};

TEST_F(HitBoxPieceTest, every_frame_copies_the_tables_and_late_phases_do_nothing_else) {
    for (u32 phase : {2u, 255u}) {
        put8(kPiece, 0xE7);
        put8(kPiece + 2, u8(phase));
        const std::vector<u8> before = slot_bytes();
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kLongCopy, kByteCopy}));
        const Call longs = calls_to(kLongCopy)[0], bytes = calls_to(kByteCopy)[0];
        // The 240-byte frame holds the reciprocal's low word at 0, the 66-byte index table at 4,
        // the sizes at 72 and the 132-byte draw-data table at 108, which ends exactly at 240.
        const u32 frame_base = kStack - 20 - 240;
        EXPECT_EQ(longs, (Call{kLongCopy, frame_base + 108, kDrawDataTable, 132, 0, 0}));
        EXPECT_EQ(bytes, (Call{kByteCopy, frame_base + 4, kHitBoxTable, 66, 0, 0}));
        EXPECT_EQ(get8(frame_base + 72 + 32), 0x70u); // the last size byte, copied inline
        EXPECT_EQ(slot_bytes(), before);
    }
}

TEST_F(HitBoxPieceTest, set_up_without_entry_4_only_frees_the_slot) {
    put8(kPiece, 0x33);
    put16(kPiece + 0x70, 5);
    // This answer means that there is no entry 4 to link to; the slot's first byte alone is then
    // cleared, which frees it.
    queue(kLink, {0xFFFFFFFF});
    std::vector<u8> expected = slot_bytes();
    expected[0] = 0;
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kLink}));
    EXPECT_EQ(calls_to(kLink)[0].r5, 4u);
    EXPECT_EQ(slot_bytes(), expected);
}

TEST_F(HitBoxPieceTest, set_up_takes_the_variant_and_runs_the_first_frame) {
    put8(kPiece, 0x33);
    put16(kPiece + 0x70, 5);
    // The halfword at 0x74 has two uses: set-up reads it as the size, here 0x55 * 3 = 0xFF, and
    // afterwards it is the toggle, which stands at 1 after the first frame.
    put16(kPiece + 0x74, 0x55);
    put32(kPiece + 0x68, 0x1234);
    put32(kPiece + 0x3C, fx(99));
    queue(kDepthScale, {0x10000});
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kLink, kLinkedPlace, kProject, kDepthScale, kAbsolute, kDrawState13}));
    EXPECT_EQ(get8(kPiece), 0xE7u);
    EXPECT_EQ(get8(kPiece + 2), 1u);
    EXPECT_EQ(get8(kPiece + 0x10), u8(3 * 0x55)); // 0xFF: the low byte of three times the size
    EXPECT_EQ(get16(kPiece + 0x8E), 7u);
    EXPECT_EQ(get8(kPiece + 0x91), 0x22u);
    EXPECT_EQ(get16(kPiece + 0x92), 0x1000u);
    EXPECT_EQ(get16(kPiece + 0x9E), 0x1000u);
    EXPECT_EQ(get32(kPiece + 0x68), 0u);
    EXPECT_EQ(get16(kPiece + 0x74), 1u);
    const Call scale = calls_to(kDepthScale)[0];
    EXPECT_EQ(scale.r4, 0x10000u);
    EXPECT_EQ(scale.r5, fx(1));
    EXPECT_EQ(calls_to(kDrawState13)[0].r4, kPiece + 16);
    EXPECT_EQ(calls_to(kDrawState13)[0].r5, 0x06100000u + 5 * 0x40);
}

TEST_F(HitBoxPieceTest, reach_decides_between_drawing_staying_and_freeing) {
    // The reach is 112 + size * w / 256, w being the signed low word of the reciprocal: 0x40 *
    // 0x200 / 256 = 128 gives 240, so -239 is drawn and 240 is not. Out of reach, the slot is
    // freed only if y, taken as signed, exceeds 0x01000000; 0xFFFFFFFF is -1 and stays.
    const struct {
        u32 reciprocal, size;
        i16 screen_y;
        u32 y;
        bool drawn, freed;
    } cases[] = {
        {0x10000, 0x20, 111, 0x01000001, true, false},   // w 0: reach 112
        {0x10000, 0x20, -112, 0x01000000, false, false}, // equal is out; at 256.0 it stays
        {0x10000, 0x20, 112, 0x01000001, false, true},
        {0x8000, 0x20, 0, 0, false, false}, // negative w: reach below 112
        {0x30200, 0x40, -239, 0x02000000, true, false},
        {0x30200, 0x40, 240, 0x02000000, false, true},
        {0xFFFF, 0xFF, 112, 0xFFFFFFFF, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.screen_y);
        running(3);
        put8(kPiece + 0x10, k.size);
        put16(kPiece + 0x1E, u16(k.screen_y));
        put32(kPiece + 0x38, k.y);
        // With the toggle at 0 no hit box is made, and a frame that keeps the piece leaves it at
        // 1.
        put16(kPiece + 0x74, 0);
        queued_results().clear();
        queue(kDepthScale, {k.reciprocal});
        frame();
        EXPECT_EQ(calls_to(kAbsolute)[0].r4, u32(i32(k.screen_y)));
        EXPECT_EQ(calls_to(kDrawState13).size(), k.drawn ? 1u : 0u);
        EXPECT_EQ(get8(kPiece), k.freed ? 0u : 0xE7u);
        EXPECT_EQ(get16(kPiece + 0x74), k.freed ? 0u : 1u);
        EXPECT_EQ(get16(kStack - 20 - 240), u16(k.reciprocal));
    }
}

TEST_F(HitBoxPieceTest, hit_box_comes_on_toggle_frames_once_drawn_and_never_for_variant_31) {
    // A hit box needs toggle 1, draw data other than 0 and a variant other than 31. The last case
    // shows that 1 is enough as draw data and that variant 32 is not shut out.
    const struct {
        u32 variant, toggle, draw_data;
        bool hit;
    } cases[] = {{3, 1, 0x06100000, true}, {3, 0, 0x06100000, false}, {3, 1, 0, false},
                 {31, 1, 0x06100000, false}, {32, 1, 1, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.variant);
        running(k.variant);
        put16(kPiece + 0x74, k.toggle);
        put32(kPiece + 0x68, k.draw_data);
        frame();
        const std::vector<Call> hits = calls_to(kHitBox);
        ASSERT_EQ(hits.size(), k.hit ? 1u : 0u);
        if (!k.hit) continue;
        EXPECT_EQ(calls().front(), kHitBox); // before the placement moves the piece
        EXPECT_EQ(hits[0].r4, kPiece);
        EXPECT_EQ(hits[0].r5, 0x06120000u + k.variant * 0x18);
        EXPECT_EQ(get16(kPiece + 0x74), 0u);
    }
}

} // namespace
} // namespace arcade_1_test
