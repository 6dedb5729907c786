// The mode screens' pictures: the item loader by format tag, the three-picture
// set-up and the copy entry, the background loader and the four screen
// pictures, seen through the library calls they make.
#include <algorithm>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace m = p_mnk::modes;

// Drives the picture loaders and checks the order and arguments of the library calls they make.
// SetUp replaces the transfer, frame-wait, screen and file routines with recording stubs, so a
// test builds an item table and data in work RAM, calls a routine, and reads g_calls back. The
// item loader itself and its decoder run for real. Backgrounds adds a layout in which the source
// address of a copy tells which item it came from, so whole screens can be checked as lists of
// item numbers and block copies.
constexpr u32 kItems = 0x06040000;
constexpr u32 kData = 0x06041000;
// The offset counts units of 16 bytes from 0x25E00000: 0x100 x 0x10 = 0x1000, which gives
// kDefault.
constexpr u32 kOffset = 0x100; // VDP2 memory 0x25E01000
constexpr u32 kDefault = 0x25E01000;
constexpr u32 kPlane = 0x06030000;

class Pictures : public GameStateTest {
  protected:
    // This must run again for every table row, since the recorded calls and the prepared answers
    // would otherwise carry over from the row before.
    void SetUp() override {
        GameStateTest::SetUp();
        // The loader finds its item table through this pointer, so the table can lie at an address
        // of the test's choice.
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItems);
        stubs<m::callee::kDmaPrepare, m::callee::kDmaCopy, m::callee::kFrameWait, m::callee::kScreensOff,
              m::callee::kScreensOn, m::callee::kScreenClose, m::callee::kMapFill, gs_entry::kLoadFileById>();
        // The first status call reports a transfer still running (2) and the second a finished one
        // (0), so a loader that polls once and goes on is noticed.
        answer<m::callee::kDmaStatus>({2, 0});
        answer<gs_entry::kFindFile>({7});
    }
    // A table entry is 8 bytes: the tag, the destination offset in 16-byte units, then the address
    // of the data. Item 5, for example, starts at kItems + 40.
    void item(u32 n, u32 tag, u32 data = kData) {
        put16(kItems + 8 * n, tag);
        put16(kItems + 8 * n + 2, kOffset);
        put32(kItems + 8 * n + 4, data);
    }
    // A tile stream that decodes to n bytes of 0xAB (n at least 1).
    void tiles(u32 n) {
        // The stream opens with one literal byte, 0xAB, which the runs after it repeat.
        std::vector<u8> s{0x01, 0xAB};
        // A run length shares its byte with bit 7, so one run covers at most 127 bytes. For n =
        // 0x200 the 511 bytes after the literal become four runs of 127 and one of 3. With n = 0
        // the unsigned n - 1 would wrap to a huge count.
        for (u32 left = n - 1; left > 0;) {
            const u32 run = std::min<u32>(left, 127);
            s.push_back(u8(0x80 | run));
            s.push_back(0);
            left -= run;
        }
        // A zero control byte ends the stream.
        s.push_back(0);
        for (size_t i = 0; i < s.size(); i++)
            put_bytes(kData + u32(i), {s[i]});
    }
    // Each entry is destination, source and byte count, in the order in which the copies were
    // started.
    std::vector<std::vector<u32>> copies() const {
        std::vector<std::vector<u32>> out;
        for (const Call& c : calls_to(m::callee::kDmaCopy))
            out.push_back({c.r4, c.r5, c.r6});
        return out;
    }
    void call(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        run(fn);
    }
    // The caption prints on this frame, from a text of one letter.
    void caption_frame() {
        put32(kVblankCounter, 5);
        put32(kTextPlane, kPlane);
        put32(status::kCaptionTexts + 8, 0x06032000);
        put_string(0x06032000, "A");
    }
    // The whole 0x1000-byte plane is searched, so the check does not depend on where the caption
    // is placed or which cell value the letter gets.
    bool caption_printed() const {
        for (u32 a = kPlane; a < kPlane + 0x1000; a += 2)
            if (get16(a) != 0) return true;
        return false;
    }
};

// The item number is the low half of r4, so 0x10000 also means item 0. Item 0 is refused whatever
// its tag, and an unknown tag on item 5 ends the loader before it makes even the prepare call.
TEST_F(Pictures, loader_ignores_item_0_and_unknown_tags) {
    struct Case {
        u32 r4, tag;
    } cases[] = {{0, 0x4244}, {0x10000, 0x4244}, {5, 0x4245}, {5, 0x0000}};
    for (const Case& c : cases) {
        SetUp();
        item(0, c.tag);
        item(5, c.tag);
        call(f_06051880, c.r4, 0x1000, 0);
        EXPECT_TRUE(g_calls.empty()) << c.r4;
    }
}

TEST_F(Pictures, loader_copies_a_raw_item_a_chunk_per_frame_change) {
    // A raw item starts with its byte count in one long word, and the pixels follow.
    constexpr u32 kSource = kData + 4;
    struct Case {
        // r6 carries the destination: zero, or bit 31 alone, takes the one from the item table,
        // while 0x25E58000 replaces it. The upper half of r4 is ignored, so 0x100C8 loads item
        // 0xC8.
        u32 r4, bytes, chunk, r6;
        std::vector<std::vector<u32>> copies;
    } cases[] = {
        {0x100C8, 0x1000, 0x1000, 0, {{kDefault, kSource, 0x1000}}},
        {0xC8, 0x800, 0x1000, 0x25E58000, {{0x25E58000, kSource, 0x800}}},
        {0xC8,
         0x2800,
         0x1000,
         0x80000000,
         {{kDefault, kSource, 0x1000},
          {kDefault + 0x1000, kSource + 0x1000, 0x1000},
          {kDefault + 0x2000, kSource + 0x2000, 0x800}}},
        // The addresses move by the chunk less its two low bits, the count by
        // the whole chunk: the item's last 2 x 2 bytes are never copied.
        {0xC8,
         0x0C00,
         0x0402,
         0,
         {{kDefault, kSource, 0x402},
          {kDefault + 0x400, kSource + 0x400, 0x402},
          {kDefault + 0x800, kSource + 0x800, 0x3FC}}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Every copy runs on for one status call.
        answer<m::callee::kDmaStatus>({2, 0, 2, 0, 2, 0});
        item(0xC8, vdp2_item::kRaw);
        put32(kData, c.bytes);
        call(f_06051880, c.r4, c.chunk, c.r6);
        EXPECT_EQ(copies(), c.copies) << c.bytes;
        // The preparation is done once for the item, not once for each chunk.
        EXPECT_EQ(count(m::callee::kDmaPrepare), 1u);
        EXPECT_EQ(count(m::callee::kFrameWait), c.copies.size());
        // Two status calls per copy, the busy answer and the finished one: three copies make six.
        EXPECT_EQ(count(m::callee::kDmaStatus), 2 * c.copies.size());
        // Each copy is waited for before the frame change that follows it.
        for (size_t k = 0; k < c.copies.size(); k++)
            EXPECT_LT(position(m::callee::kDmaStatus, 2 * k + 1), position(m::callee::kFrameWait, k));
    }
}

// Each step decodes up to one chunk into the same work buffer and copies it out, so the source
// stays at kBuffer while the destination moves on. With 0x180 bytes and a chunk of 0x100, the
// second copy has the remaining 0x80 bytes.
TEST_F(Pictures, loader_decodes_a_compressed_item_in_steps_of_the_chunk) {
    constexpr u32 kBuffer = 0x060951A4;
    struct Case {
        u32 tag, decoded, chunk;
        std::vector<std::vector<u32>> copies;
    } cases[] = {
        {vdp2_item::kTiles, 0x200, 0x100, {{kDefault, kBuffer, 0x100}, {kDefault + 0x100, kBuffer, 0x100}}},
        {vdp2_item::kGraphicsF,
         0x180,
         0x100,
         {{kDefault, kBuffer, 0x100}, {kDefault + 0x100, kBuffer, 0x80}}},
        {vdp2_item::kGraphicsP, 0x40, 0x100, {{kDefault, kBuffer, 0x40}}},
    };
    for (const Case& c : cases) {
        SetUp();
        item(0xCC, c.tag);
        tiles(c.decoded);
        call(f_06051880, 0xCC, c.chunk, 0);
        EXPECT_EQ(copies(), c.copies) << c.decoded;
        EXPECT_EQ(count(m::callee::kFrameWait), c.copies.size()) << c.decoded;
        // The transfer is a stub, so the copy list says nothing about content; this byte shows
        // that the stream was really decoded.
        EXPECT_EQ(get8(kBuffer), 0xABu);
    }
}

TEST_F(Pictures, loader_with_a_stream_that_ends_at_once_copies_nothing) {
    item(0xCC, vdp2_item::kTiles);
    // The end mark is the first byte, so the decoder yields no bytes. The prepare call has already
    // been made by then, but neither a copy nor a frame wait may follow.
    put_bytes(kData, {0});
    call(f_06051880, 0xCC, 0x100, 0x80000000);
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(count(m::callee::kFrameWait), 0u);
    EXPECT_EQ(count(m::callee::kDmaPrepare), 1u);
}

TEST_F(Pictures, loader_prints_the_caption_only_when_asked) {
    // Bit 31 of r6 asks for the caption and is not taken as an address: both values must copy to
    // kDefault.
    for (u32 r6 : {0x80000000u, 0u}) {
        SetUp();
        caption_frame();
        item(0xC8, vdp2_item::kRaw);
        put32(kData, 0x10);
        call(f_06051880, 0xC8, 0x100, r6);
        EXPECT_EQ(caption_printed(), r6 != 0) << r6;
        EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kDefault, kData + 4, 0x10}}));
    }
}

// Selectors 1 and 2 have a file and a block of their own; the others tried, 3 and 0xFFFFFFFF
// included, fall back to those of selector 0.
TEST_F(Pictures, three_picture_set_up_loads_the_file_and_block_of_its_selector) {
    struct Case {
        u32 selector, name, block;
    } cases[] = {
        {0, 0x060724F6, 0x00246000}, {3, 0x060724F6, 0x00246000}, {0xFFFFFFFF, 0x060724F6, 0x00246000},
        {1, 0x06072500, 0x00246800}, {2, 0x0607250A, 0x00245800},
    };
    for (const Case& c : cases) {
        SetUp();
        call(f_0605180C, c.selector);
        // The order matters on screen: the pictures are replaced between screens-off and
        // screens-on, and the old screen is closed before new data is loaded.
        EXPECT_EQ(addresses(),
                  (std::vector<u32>{m::callee::kScreensOff, m::callee::kScreenClose, gs_entry::kFindFile,
                                    gs_entry::kLoadFileById, m::callee::kDmaCopy, m::callee::kScreensOn}))
            << c.selector;
        EXPECT_EQ(calls_to(m::callee::kScreensOff)[0].r4, 11u);
        EXPECT_EQ(calls_to(m::callee::kScreensOn)[0].r4, 11u);
        EXPECT_EQ(calls_to(gs_entry::kFindFile)[0].r4, c.name) << c.selector;
        EXPECT_EQ(calls_to(gs_entry::kLoadFileById)[0].r6, 0x25E00000u);
        EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x25E5D800, c.block, 0x800}})) << c.selector;
        // The screens-on routine runs as this routine's tail.
        EXPECT_EQ(calls_to(m::callee::kScreensOn)[0].pr, kReturn);
    }
}

TEST_F(Pictures, three_picture_set_up_still_copies_the_block_when_the_file_is_missing) {
    // 0xFFFFFFFF is the answer for a file that was not found. It must skip the load only, so that
    // the block still arrives and the screens come back on.
    answer<gs_entry::kFindFile>({0xFFFFFFFF});
    call(f_0605180C, 1);
    EXPECT_EQ(count(gs_entry::kLoadFileById), 0u);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x25E5D800, 0x00246800, 0x800}}));
    EXPECT_EQ(count(m::callee::kScreensOn), 1u);
}

TEST_F(Pictures, copy_entry_hands_its_arguments_to_the_copy_routine) {
    call(f_0605187A, 0x25E70000, 0x00200800, 0x800);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{0x25E70000, 0x00200800, 0x800}}));
    // The return address is already the caller's, so the entry jumps to the copy routine and has
    // no work left after it.
    EXPECT_EQ(calls_to(m::callee::kDmaCopy)[0].pr, kReturn);
}

class Backgrounds : public Pictures {
  protected:
    // Every item the backgrounds and pictures stream: a raw item of 0x10
    // bytes whose data lies at kData + 0x100 x item.
    void all_items() {
        for (u32 n : {38u, 164u, 165u, 194u, 205u, 199u, 200u, 204u, 208u}) {
            // Spacing the data 0x100 bytes apart gives every item its own source range, and 0x10
            // bytes are few enough for a single copy each.
            item(n, vdp2_item::kRaw, kData + 0x100 * n);
            put32(kData + 0x100 * n, 0x10);
        }
    }
    // The items streamed, by the sources of their copies, and the other copies.
    std::vector<u32> streamed() const {
        std::vector<u32> out;
        for (const auto& c : copies())
            if (c[1] >= kData) out.push_back((c[1] - kData - 4) / 0x100);
        return out;
    }
    std::vector<std::vector<u32>> block_copies() const {
        std::vector<std::vector<u32>> out;
        // The blocks come from addresses such as 0x002A6800, far below kData, so the source
        // address alone separates the two kinds of copy.
        for (const auto& c : copies())
            if (c[1] < kData) out.push_back(c);
        return out;
    }
};

// For selectors 0 to 2 the picture is selector plus variant, less 3 once if the sum is 3 or more:
// 2 + 3 = 5 gives picture 2, item 165. A sum of 6 is still 3 after that and loads nothing.
// Selector 3 takes item 194 and the larger values item 205, whatever the variant; 0x100 counts as
// larger, so the whole word is compared.
TEST_F(Backgrounds, background_by_selector_and_variant_streams_the_item_before_the_block) {
    struct Case {
        u32 selector, variant;
        u32 item, block; // item 0: nothing at all
    } cases[] = {
        {0, 0, 38, 0x002A6800},
        {0, 1, 164, 0x002A7000},
        {0, 2, 165, 0x002A7800},
        {1, 0, 164, 0x002A7000},
        {1, 2, 38, 0x002A6800},
        {2, 2, 164, 0x002A7000},
        {2, 1, 38, 0x002A6800},
        {0, 3, 38, 0x002A6800},
        {2, 3, 165, 0x002A7800},
        {0, 6, 0, 0},
        {2, 4, 0, 0},
        {3, 0, 194, 0x0024B000},
        {3, 2, 194, 0x0024B000},
        {4, 0, 205, 0x0024F800},
        {5, 1, 205, 0x0024F800},
        {0x100, 2, 205, 0x0024F800},
        {0xFFFFFFFF, 0, 205, 0x0024F800},
    };
    for (const Case& c : cases) {
        SetUp();
        all_items();
        put_bytes(m::kBackgroundVariant, {u8(c.variant)});
        call(f_060516C8, c.selector);
        if (c.item == 0) {
            EXPECT_TRUE(g_calls.empty()) << c.selector << " " << c.variant;
            continue;
        }
        EXPECT_EQ(streamed(), std::vector<u32>{c.item}) << c.selector << " " << c.variant;
        EXPECT_EQ(block_copies(), (std::vector<std::vector<u32>>{{0x25E5D800, c.block, 0x800}}));
        // The frame wait belongs to the streamed item, so finding it before the last call proves
        // that the item is finished when the block copy starts.
        EXPECT_LT(position(m::callee::kFrameWait), int(g_calls.size()) - 1);
        EXPECT_EQ(g_calls.back().address, m::callee::kDmaCopy);
    }
}

// The variant is fixed at 1, so the background shows which selector each screen passes on: 164 is
// picture 0 + 1, 165 is 1 + 1, and 38 is 2 + 1 less 3. The extended control map needs the game
// variant set and bit 0 of the lock byte clear; 0xFE has other bits set and does not lock. For
// that screen any nonzero r4 tried, bit 31 alone included, selects background item 205.
TEST_F(Backgrounds, screen_pictures_load_their_maps_and_items_then_the_background) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, game_variant, lock;
        std::vector<u32> items; // in order, the background's last
        std::vector<u32> maps;  // copied to the screen map
        u32 background_block;
        u32 fills;
    } cases[] = {
        {"option menu", f_0605159E, 0, 0, 0, {200, 200, 208, 164}, {0x002AC000}, 0x002A7000, 0},
        {"control settings", f_060515E2, 0, 0, 0xFE, {165}, {0x002F4F00}, 0x002A7800, 0},
        {"control settings, extended", f_060515E2, 0, 1, 0xFE, {165}, {0x002F6F00}, 0x002A7800, 0},
        {"control settings, locked", f_060515E2, 0, 1, 0x01, {165}, {0x002F4F00}, 0x002A7800, 0},
        {"control settings from the second screen", f_060515E2, 1, 0, 0, {205}, {0x002F4F00}, 0x0024F800, 0},
        {"control settings, r4 bit 31", f_060515E2, 0x80000000, 0, 0, {205}, {0x002F4F00}, 0x0024F800, 0},
        {"records", f_06051698, 0, 0, 0, {199, 38}, {0x002A8000}, 0x002A6800, 0},
        {"second screen", f_060517B4, 0, 0, 0, {204, 194}, {}, 0x0024B000, 2},
        {"second screen, game variant", f_060517B4, 0, 1, 0, {204, 194}, {}, 0x0024B000, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        all_items();
        put_bytes(m::kBackgroundVariant, {1});
        put_bytes(p_mnk::kGameVariant, {u8(c.game_variant)});
        put_bytes(p_mnk::kLockByte, {u8(c.lock)});
        call(c.fn, c.r4);
        EXPECT_EQ(streamed(), c.items) << c.name;
        // The expected list puts the screen map ahead of the background's block, which fixes their
        // order as well as their contents.
        std::vector<std::vector<u32>> blocks;
        for (u32 map : c.maps)
            blocks.push_back({0x25E5E000, map, 0x2000});
        blocks.push_back({0x25E5D800, c.background_block, 0x800});
        EXPECT_EQ(block_copies(), blocks) << c.name;
        EXPECT_EQ(count(m::callee::kMapFill), c.fills) << c.name;
        // The checks below index the first two calls and the last, so a routine that made too few
        // calls has to stop the test here.
        ASSERT_GE(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[0].address, m::callee::kScreensOff);
        EXPECT_EQ(g_calls[0].r4, 11u);
        EXPECT_EQ(g_calls[1].address, m::callee::kScreenClose);
        EXPECT_EQ(g_calls.back().address, m::callee::kScreensOn) << c.name;
        EXPECT_EQ(g_calls.back().r4, 11u);
        // The screens-on call ends the routine as a tail jump and returns straight to the
        // routine's caller.
        EXPECT_EQ(g_calls.back().pr, kReturn);
    }
}

// The first four arguments travel in r4 to r7 and the other two, the cell value and the map
// address, on the stack. The small rectangle is filled second, after the large one.
TEST_F(Backgrounds, second_screen_fills_the_text_area_and_inner_rectangle_with_the_blank_cell) {
    all_items();
    call(f_060517B4, 0);
    const std::vector<Call> fills = calls_to(m::callee::kMapFill);
    // Both entries are indexed in the loop, so a missing fill must end the test before that.
    ASSERT_EQ(fills.size(), 2u);
    struct Want {
        u32 r4, r5, r6, r7;
    } want[] = {{0, 0, 44, 56}, {8, 10, 25, 36}};
    for (size_t k = 0; k < 2; k++) {
        EXPECT_EQ((std::vector<u32>{fills[k].r4, fills[k].r5, fills[k].r6, fills[k].r7}),
                  (std::vector<u32>{want[k].r4, want[k].r5, want[k].r6, want[k].r7}));
        EXPECT_EQ(fills[k].stack[0], 0x0A00u);
        EXPECT_EQ(fills[k].stack[1], 0x25E5E000u);
    }
    // The fills come after the item and before the background.
    EXPECT_LT(position(m::callee::kDmaCopy, 0), position(m::callee::kMapFill, 0));
    // Each item here needs one copy and this screen copies no map, so copy 0 is item 204 and copy
    // 1 is the background's item 194.
    EXPECT_LT(position(m::callee::kMapFill, 1), position(m::callee::kDmaCopy, 1));
}

} // namespace
