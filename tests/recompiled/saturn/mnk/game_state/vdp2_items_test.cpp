// VDP2 graphics items into VRAM: raw items by DMA, compressed items through
// the tile decoder in steps, streamed items a chunk per frame change, and
// byte ranges of raw items.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

constexpr u32 kItems = 0x06040000; // the VDP2 item table
constexpr u32 kData = 0x06041000;
constexpr u32 kOffset = 0x100; // 16-byte units: VRAM 0x25E01000
constexpr u32 kVram = 0x25E01000;

// The copy, its status and the frame wait are stood in for and recorded, so the tests compare
// addresses, sizes and call order. The decoders are not replaced here: they run on streams that
// tiles() builds, and their output is read from the decode buffers.
class Vdp2ItemsTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItems);
        stubs<e::kDmaPrepare, e::kDmaCopy, entry::kFrameWait>();
        // The first status poll answers 2 and the next 0, so the wait after a first copy takes two
        // polls.
        answer<e::kDmaStatus>({2, 0});
    }
    // An entry is 8 bytes: the tag word, the VRAM offset word in 16-byte units, and the address of
    // the data as a long.
    void item(u32 n, u32 tag, u32 data = kData) {
        put16(kItems + 8 * n, tag);
        put16(kItems + 8 * n + 2, kOffset);
        put32(kItems + 8 * n + 4, data);
    }
    // A raw item of n bytes.
    void raw(u32 n) { put32(kData, n); }
    // A tile stream that decodes to n bytes of 0xAB (n at least 1).
    void tiles(u32 n) {
        // The stream opens with one literal 0xAB. Each pair after it repeats that byte up to 127
        // times, the most that fits beside the 0x80 flag, and a zero byte ends it. For 0x300 bytes
        // that is 1 + 6 * 127 + 5, so seven pairs.
        std::vector<u8> s{0x01, 0xAB};
        for (u32 left = n - 1; left > 0;) {
            const u32 run = std::min<u32>(left, 127);
            s.push_back(u8(0x80 | run));
            s.push_back(0);
            left -= run;
        }
        s.push_back(0);
        for (size_t i = 0; i < s.size(); i++)
            put_bytes(kData + u32(i), {s[i]});
    }
    // (destination, source, bytes) of every copy.
    std::vector<std::vector<u32>> copies() const {
        std::vector<std::vector<u32>> out;
        for (const Call& c : calls_to(e::kDmaCopy))
            out.push_back({c.r4, c.r5, c.r6});
        return out;
    }
    void call(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        run(fn);
    }
};

TEST_F(Vdp2ItemsTest, item_0_is_no_item_and_an_unknown_tag_is_left_alone) {
    item(0, 0x4244);
    // The item number 0x10000 has a zero low half, so it counts as item 0. That entry holds a
    // valid raw tag, which shows that the number alone turns it away.
    for (SH2Fn fn : {f_06011822, f_06011A38, f_06011868, f_0601190A}) {
        put16(kCurrentVdp2Item, 0x55);
        call(fn, 0x10000, 0x1000);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(ctx.r[0], 0u);
        // The remembering entry stores it all the same.
        EXPECT_EQ(get16(kCurrentVdp2Item), fn == f_06011A38 ? 0u : 0x55u);
    }

    // With item 0 this entry leaves r0 untouched, unlike the four above, which answer 0.
    ctx.r[0] = 0x77;
    call(f_06011A3E, 0, 0, 0, 8);
    EXPECT_EQ(ctx.r[0], 0x77u);

    // This tag differs by one from the raw tag 0x4244. A tag the routines do not handle comes back
    // in r0, and no copy is made.
    item(3, 0x4243);
    for (SH2Fn fn : {f_06011822, f_06011868, f_0601190A, f_06011A3E}) {
        call(fn, 3, 0x1000, 0, 8);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(ctx.r[0], 0x4243u);
    }
}

TEST_F(Vdp2ItemsTest, raw_item_goes_whole_by_one_copy_and_its_wait) {
    item(2, 0x4244);
    raw(0x3000);
    // Only the low half of the number counts, both for finding the entry and for the remembered
    // item.
    call(f_06011A38, 0x20002);
    EXPECT_EQ(get16(kCurrentVdp2Item), 2u);
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kDmaPrepare, e::kDmaCopy, e::kDmaStatus, e::kDmaStatus}));
    // The data starts with a long that holds its length, so the copy begins 4 bytes in.
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram, kData + 4, 0x3000}}));
    EXPECT_EQ(ctx.r[0], 0u);

    g_calls.clear();
    ctx.r[4] = kItems + 16; // the body takes an entry's address
    run(f_0601176C);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram, kData + 4, 0x3000}}));
}

TEST_F(Vdp2ItemsTest, compressed_item_of_two_full_steps_makes_two_copies) {
    for (u32 tag : {0x4344u, 0x4746u, 0x4750u}) {
        SetUp();
        item(1, tag);
        // The size is exactly two steps of 0x20000, so the end of the stream must not cause a
        // third, empty copy. Each step decodes into the same buffer, so only the VRAM address
        // moves on.
        tiles(0x40000);
        call(f_06011822, 1);
        EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram, kGraphicsDecodeBuffer, 0x20000},
                                                           {kVram + 0x20000, kGraphicsDecodeBuffer, 0x20000}}))
            << std::hex << tag;
        EXPECT_EQ(get8(kGraphicsDecodeBuffer + 0x1FFFF), 0xABu);
    }
}

TEST_F(Vdp2ItemsTest, tile_decoder_load_timing_sees_the_callers_return_on_top_of_the_stack) {
    // With load timing on, the decoder prices a call from the item routine only
    // for some callers, which it knows by the return address the item routine
    // saved last.
    item(1, 0x4344);
    tiles(0x2000);
    i32 charged[2];
    // Both passes decode the same stream from the same budget and differ only in the return
    // address placed in pr, so any difference in ticks comes from the caller.
    const u32 callers[] = {0x0600B34C, kReturn};
    for (int k = 0; k < 2; k++) {
        ctx.poll_budget = kBudget;
        p_mnk::saturn_load_timing = 1;
        ctx.r[4] = 1;
        ctx.pr = callers[k];
        f_06011822(ctx);
        EXPECT_EQ(ctx.pc, callers[k]);
        charged[k] = ticks();
    }
    // The switch is a global that outlives this test, so it is turned off again before the check.
    p_mnk::saturn_load_timing = 0;
    EXPECT_GT(charged[0], charged[1]);
}

TEST_F(Vdp2ItemsTest, streamed_raw_item_copies_a_chunk_per_frame_change) {
    struct Case {
        u32 size, chunk;
        std::vector<std::vector<u32>> copies;
    };
    // The last copy takes whatever is left: 0x2500 in chunks of 0x1000 ends with 0x500, and 0x2712
    // in chunks of 0x2710 ends with 2. An empty item still makes one copy of 0 bytes and waits one
    // frame.
    const Case cases[] = {
        {0x3000,
         0x1000,
         {{kVram, kData + 4, 0x1000},
          {kVram + 0x1000, kData + 0x1004, 0x1000},
          {kVram + 0x2000, kData + 0x2004, 0x1000}}},
        {0x2500,
         0x1000,
         {{kVram, kData + 4, 0x1000},
          {kVram + 0x1000, kData + 0x1004, 0x1000},
          {kVram + 0x2000, kData + 0x2004, 0x500}}},
        {0, 0x1000, {{kVram, kData + 4, 0}}},
        {0x2712, 0x2710, {{kVram, kData + 4, 0x2710}, {kVram + 0x2710, kData + 0x2714, 2}}},
    };
    for (const Case& c : cases) {
        SetUp();
        item(4, 0x4244);
        raw(c.size);
        call(f_0601190A, 4, c.chunk);
        EXPECT_EQ(copies(), c.copies) << std::hex << c.size;
        EXPECT_EQ(count(entry::kFrameWait), c.copies.size());
        EXPECT_EQ(count(e::kDmaPrepare), 1u);
        // Each frame wait follows its copy's end.
        EXPECT_LT(position(e::kDmaStatus), position(entry::kFrameWait));
    }
}

TEST_F(Vdp2ItemsTest, streamed_compressed_item_waits_a_frame_after_each_step) {
    item(5, 0x4344);
    tiles(0x2500);
    // For a compressed item the chunk size is the decoding step. Each copy therefore reads from
    // the start of the buffer, while a streamed raw item moves its source along.
    call(f_0601190A, 5, 0x1000);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram, kGraphicsDecodeBuffer, 0x1000},
                                                       {kVram + 0x1000, kGraphicsDecodeBuffer, 0x1000},
                                                       {kVram + 0x2000, kGraphicsDecodeBuffer, 0x500}}));
    EXPECT_EQ(count(entry::kFrameWait), 3u);
}

TEST_F(Vdp2ItemsTest, byte_range_of_a_raw_item_counts_its_source_from_the_length_long) {
    item(6, 0x4244);
    raw(0x800);
    call(f_06011A3E, 6, 0, 0x40, 8);
    // With r5 at 0 the source is kData itself, the length long, and not kData + 4 as in the
    // whole-item copies. The 0x40 in r6 moves the VRAM address and r7 gives the byte count.
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram + 0x40, kData, 8}}));
    EXPECT_EQ(ctx.r[0], 0u);

    g_calls.clear();
    // A byte range is copied for raw items only; a compressed item's tag is handed back in r0 and
    // nothing is copied.
    item(7, 0x4344);
    call(f_06011A3E, 7, 0, 0x40, 8);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ctx.r[0], 0x4344u);
}

TEST_F(Vdp2ItemsTest, sprite_decoded_item_goes_from_the_upper_half_of_the_buffer) {
    item(8, 0x4750);
    tiles(0x300); // the sprite decoder reads the same run format
    // The same tag passed to f_06011822 is decoded into kGraphicsDecodeBuffer, so the entry point
    // and not the tag alone decides where the copy reads from.
    call(f_06011868, 8);
    EXPECT_EQ(copies(), (std::vector<std::vector<u32>>{{kVram, kSpriteDecodeWindow, 0x300}}));
    EXPECT_EQ(get8(kSpriteDecodeWindow + 0x2FF), 0xABu);
}

} // namespace
