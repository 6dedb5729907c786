// The briefing tile object: repeated blocks with their steps and wraps, the
// frame animation in both orders, and the removal.
#include "tests/recompiled/arcade/stv/stage_control/stage_control_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Calls f_06036108 on a tile object that is the last of two children in a list, and checks the
// resulting cells, sounds and transfers. A call can do two separate jobs: the state at +116 asks
// for blocks (1) or removal (2), while the animation has its own fields and also sends frames in
// states 0 and 2. blocks() fills the fields of the first job and sets the state, so it comes
// before call(); the animation and removal tests write their fields themselves.
constexpr u32 kHead = slot_at(320);
constexpr u32 kOther = slot_at(321);
constexpr u32 kTile = slot_at(322);
constexpr u32 kSound = 0x06011B44;

class TileObject : public StageControlTest {
  protected:
    void SetUp() override {
        StageControlTest::SetUp();
        record<kSound>();
        record<sc::kDmaStart>();
        record<sc::kDmaPoll>();
        put8(kHead, 0xE2);
        put32(kHead + 12, kOther);
        // The head's +8 points to the last child, so removing the tile has to change this link as
        // well as the one in kOther.
        put32(kHead + 8, kTile);
        put8(kOther, 0xE3);
        put32(kOther + 8, kHead);
        put32(kOther + 12, kTile);
        put8(kTile, 0xE4);
        put32(kTile + 8, kOther);
        put32(kTile + 12, 0);
        put32(kTile + 188, kHead);
    }
    void blocks(i16 count, i16 w, i16 h, i16 column_step, i16 row_step, i16 home_column, i16 home_row) {
        put16(kTile + 24, 0x0A00);
        // The current position starts out equal to home, so the first block lands there.
        put_words(kTile + 28, {u16(home_column), u16(home_row), 0, u16(home_column), u16(home_row)});
        put_words(kTile + 40, {u16(column_step), u16(row_step)});
        put16(kTile + 94, 0x10);
        // The height is stored before the width, the reverse of the parameter order.
        put_words(kTile + 96, {u16(h), u16(w)});
        put16(kTile + 122, u16(count));
        put16(kTile + 116, 1);
    }
    void call() {
        ctx.r[4] = kTile;
        mark_saved();
        run(f_06036108);
        expect_saved();
    }
};

TEST_F(TileObject, blocks_repeat_at_stepped_positions_with_their_wraps) {
    // The second block starts at column 43. The third would start at 46, so it wraps to home
    // column 40 and goes down by the height, from row 5 to 7.
    blocks(3, 3, 2, 3, 0, 40, 5);
    put16(kTile + 128, 0x33);
    call();
    // The numbering restarts with each block: 0x0A00 and 0x10 give 0x0A10 to 0x0A15, row by row.
    for (i32 start : {40, 43})
        for (i32 k = 0; k < 6; k++)
            EXPECT_EQ(cell(start + k % 3, 5 + k / 3), 0x0A10u + u32(k)) << start;
    EXPECT_EQ(cell(40, 7), 0x0A10u);
    EXPECT_EQ(cell(42, 8), 0x0A15u);
    EXPECT_EQ(get16(kTile + 28), 40u);
    EXPECT_EQ(get16(kTile + 30), 5u);
    EXPECT_EQ(get16(kTile + 116), 0u);
    EXPECT_EQ(calls_to(kSound).size(), 1u);
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x33u);

    // Row step 4 from row 20: the third block goes right by the width, back to row 20.
    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
    blocks(3, 2, 4, 0, 4, 10, 20);
    call();
    EXPECT_EQ(cell(10, 20), 0x0A10u);
    EXPECT_EQ(cell(10, 24), 0x0A10u);
    EXPECT_EQ(cell(12, 20), 0x0A10u);
}

TEST_F(TileObject, cell_words_are_ored_and_no_blocks_still_sound_and_go_home) {
    blocks(1, 1, 1, 0, 0, 3, 3);
    // The two words share a bit so that the ways of joining them differ: ORed they give 0x0300,
    // added they would give 0x0400.
    put16(kTile + 24, 0x0300);
    put16(kTile + 94, 0x0100);
    call();
    EXPECT_EQ(cell(3, 3), 0x0300u);
    blocks(0, 1, 1, 0, 0, 3, 4);
    put16(kTile + 128, 5);
    // The position starts away from home, so the return to 3, 4 shows although no block is drawn.
    put_words(kTile + 28, {9, 9});
    call();
    EXPECT_EQ(cell(3, 4), 0u);
    // +128 was still 0 in the first call, which made no sound; the one logged belongs to the call
    // without blocks.
    EXPECT_EQ(calls_to(kSound).size(), 1u);
    EXPECT_EQ(get16(kTile + 28), 3u);
    EXPECT_EQ(get16(kTile + 30), 4u);
}

TEST_F(TileObject, animation_orders_send_their_frames) {
    struct Case {
        const char* what;
        // delay is the number of idle calls after a frame. runs counts the repeats after the first
        // pass, so 3 frames with 1 run make 6 transfers. Order 0x8000 plays the repeat backwards
        // and so sends frame 2 twice in a row.
        u16 order, delay, frames, runs;
        std::vector<u32> sent; // frame numbers, one entry per call (none: ~0)
    };
    constexpr u32 kNone = ~0u;
    const Case cases[] = {
        {"back and forth", 0x8000, 0, 3, 1, {0, 1, 2, 2, 1, 0, kNone}},
        {"restart", 0, 0, 3, 1, {0, 1, 2, 0, 1, 2, kNone}},
        {"delay 1", 0, 1, 2, 0, {0, kNone, 1, kNone, kNone}},
        {"one frame", 0, 0, 1, 0, {0, kNone}},
    };
    for (const Case& c : cases) {
        put_words(kTile + 96, {2, 2}); // 128 bytes a frame
        // The animation runs in state 0 too. The cases share one object, so its addresses and
        // counters are all set again for each.
        put16(kTile + 116, 0);
        put32(kTile + 76, 0x00220000);
        put32(kTile + 80, 0x00220000);
        put32(kTile + 132, 0x25E78000);
        put_words(kTile + 88, {c.delay, c.runs, c.order});
        put16(kTile + 114, c.frames);
        put16(kTile + 118, c.frames);
        put16(kTile + 124, 0);
        std::vector<u32> sent;
        for (size_t k = 0; k < c.sent.size(); k++) {
            // The log must hold the coming call alone, as sent takes one entry per call.
            g_calls.clear();
            call();
            const auto starts = calls_to(sc::kDmaStart);
            // r5 is the source address: 0x00220100 lies 256 bytes past the first frame and is
            // frame 2.
            sent.push_back(starts.empty() ? kNone : (starts[0].r5 - 0x00220000) / 128);
            if (!starts.empty()) {
                EXPECT_EQ(starts[0].r4, 0x25E78000u) << c.what;
                EXPECT_EQ(starts[0].r6, 128u) << c.what;
            }
        }
        EXPECT_EQ(sent, c.sent) << c.what;
    }
}

TEST_F(TileObject, removal_leaves_the_list_and_still_animates_once) {
    put16(kTile + 116, 2);
    put_words(kTile + 96, {1, 1});
    // One frame of one cell is due at once, and the call that frees the slot still sends it.
    put16(kTile + 114, 1);
    put16(kTile + 124, 0);
    call();
    EXPECT_EQ(get8(kTile), 0u);
    EXPECT_EQ(get32(kOther + 12), 0u);
    EXPECT_EQ(get32(kHead + 8), kOther);
    EXPECT_EQ(calls_to(sc::kDmaStart).size(), 1u);
}

} // namespace
} // namespace stv_test
