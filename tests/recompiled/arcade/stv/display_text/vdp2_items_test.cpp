// VDP2 items: the streaming entries by entry address, by number and as the
// current item, the whole-item and chunked transfers and the byte range of a
// raw item, checked by the DMA, decoder and frame-wait calls they make.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kTable = 0x06071000;
constexpr u32 kData = 0x06072000;
constexpr u32 kItem = 5;
// Table entries are 8 bytes long, so item 5 lies at kTable + 40.
constexpr u32 kEntry = kTable + 8 * kItem;
// The destination word of the entry counts units of 16 bytes: 0x0120 stands for an offset of
// 0x1200.
constexpr u32 kDest = 0x25E00000 + 16 * 0x0120;
// kDecode starts a stream with a window address, a source and a window size. kDecodeNext then
// answers with the byte count of the next piece, and kDecodeWhole unpacks an item in one call and
// answers with its length.
constexpr u32 kDecode = 0x06004776, kDecodeNext = 0x06004790, kDecodeWhole = 0x0600472C;
constexpr u32 kWindow = 0x06094998;

// The DMA, decoder and frame-wait entries are recorded, and their answers come from queues the
// test fills. What is checked is therefore the order and the arguments of the calls, not the bytes
// moved.
class Vdp2Items : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kDmaPrepare>();
        record<de::kDmaStart>();
        record<de::kDmaPoll>();
        record<de::kFrameWait>();
        record<kDecode>();
        record<kDecodeNext>();
        record<kDecodeWhole>();
        put32(kVdp2ItemTablePointer, kTable);
    }
    // An entry holds the tag, the destination word and the data address. A raw item begins with
    // its byte count, so its contents start at kData + 4. For compressed items the decoder is
    // given kData itself.
    static void item(u32 tag, u32 bytes) {
        put_words(kEntry, {u16(tag), 0x0120});
        put32(kEntry + 4, kData);
        put32(kData, bytes);
    }
    // The DMA starts as (destination, source, count).
    static std::vector<Call> starts() {
        std::vector<Call> out = calls_to(de::kDmaStart);
        // The DMA start takes three arguments, so whatever r7 held is set to 0 to let these
        // records compare equal with those built by start().
        for (Call& c : out)
            c.r7 = 0;
        return out;
    }
    static Call start(u32 to, u32 from, u32 bytes) { return {de::kDmaStart, to, from, bytes, 0}; }
};

// A raw item goes out in one DMA. A compressed one is started once with a window of 0x20000 bytes
// and then decoded piece by piece until an answer is shorter than the window. Answers 0x20000 and
// 1 end after two decodes, while an exact 0x40000 bytes needs a third decode, whose answer 0
// starts no DMA.
TEST_F(Vdp2Items, streaming_sends_raw_items_whole_and_compressed_ones_window_by_window) {
    struct Case {
        const char* what;
        u32 tag;
        std::vector<u32> pieces; // the decoder's answers
        std::vector<Call> starts;
        size_t decodes;
    };
    const Case cases[] = {
        {"raw", 0x4244, {}, {start(kDest, kData + 4, 0x1234)}, 0},
        {"0x20001 bytes",
         0x4344,
         {0x20000, 1},
         {start(kDest, kWindow, 0x20000), start(kDest + 0x20000, kWindow, 1)},
         2},
        {"0x40000 bytes",
         0x4746,
         {0x20000, 0x20000, 0},
         {start(kDest, kWindow, 0x20000), start(kDest + 0x20000, kWindow, 0x20000)},
         3},
        {"ends at once", 0x4750, {0}, {}, 1},
        {"odd piece advances by whole longs",
         0x4344,
         {0x20000, 0x20000, 3},
         {start(kDest, kWindow, 0x20000), start(kDest + 0x20000, kWindow, 0x20000),
          start(kDest + 0x40000, kWindow, 3)},
         3},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        item(c.tag, 0x1234);
        // The queue is emptied first, then filled with the answers of this case in the order the
        // decoder will give them.
        answer(kDecodeNext, std::initializer_list<u32>{});
        for (u32 k : c.pieces)
            g_answers[kDecodeNext].push_back(k);
        answer(de::kDmaPoll, {2, 2, 0}); // the first copy runs for two polls
        ctx.r[4] = kEntry;
        mark_saved();
        run(f_060111B0);
        expect_saved();
        EXPECT_EQ(starts(), c.starts) << c.what;
        EXPECT_EQ(calls_to(kDecodeNext).size(), c.decodes) << c.what;
        // The DMA is prepared once per item, before any other recorded call and even when the
        // stream turns out to be empty.
        EXPECT_EQ(calls_to(de::kDmaPrepare).size(), 1u) << c.what;
        EXPECT_EQ(g_calls.front().entry, de::kDmaPrepare) << c.what;
        // Each copy is polled until the answer is 0. The first takes three polls (2, 2, 0) and
        // each later one takes one, which makes starts + 2. Without a start there is no poll at
        // all.
        EXPECT_EQ(calls_to(de::kDmaPoll).size(), c.starts.empty() ? 0 : c.starts.size() + 2) << c.what;
        if (c.tag != 0x4244) {
            ASSERT_EQ(calls_to(kDecode).size(), 1u) << c.what;
            EXPECT_EQ(given(calls_to(kDecode)[0], 3), (Call{kDecode, kWindow, kData, 0x20000, 0})) << c.what;
        }
        // Unread answers must not reach the next case. The item that ends at once, for example,
        // leaves all its poll answers in the queue.
        g_answers.clear();
    }
}

// f_06011266 streams by item number. f_0601147C does the same and also keeps the number in
// kKeptGraphicsItem, and it keeps a 0 as well, so the 0x7777 written here must be gone after it.
TEST_F(Vdp2Items, streaming_the_item_number_and_the_current_item) {
    item(0x4244, 8);
    put16(kKeptGraphicsItem, 0x7777);
    ctx.r[4] = 0x10000; // low half 0: the table is not even read
    put32(kVdp2ItemTablePointer, 0);
    run(f_06011266);
    EXPECT_TRUE(g_calls.empty());

    ctx.r[4] = 0x10000;
    run(f_0601147C);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kKeptGraphicsItem), 0u);

    put32(kVdp2ItemTablePointer, kTable);
    // The upper half of r4 is dropped before the number is used or kept, so 0xABCD0005 is item 5.
    ctx.r[4] = 0xABCD0000 | kItem;
    mark_saved();
    run(f_0601147C);
    expect_saved();
    EXPECT_EQ(get16(kKeptGraphicsItem), kItem);
    EXPECT_EQ(starts(), (std::vector<Call>{start(kDest, kData + 4, 8)}));

    // Any other tag: nothing prepared, nothing decoded.
    g_calls.clear();
    item(0x4141, 8);
    // These four take the item number in r4, while f_060111B0 below takes the address of the entry
    // and so needs its own call.
    for (SH2Fn fn : {f_06011266, f_060112AC, f_0601134E, f_06011482}) {
        ctx.r[4] = kItem;
        ctx.r[5] = 0x4000;
        run(fn);
    }
    ctx.r[4] = kEntry;
    run(f_060111B0);
    EXPECT_TRUE(g_calls.empty());
    // Item 0 for the transfers.
    for (SH2Fn fn : {f_060112AC, f_0601134E, f_06011482}) {
        ctx.r[4] = 0;
        run(fn);
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Vdp2Items, whole_transfer_decodes_into_the_upper_half_of_the_window) {
    // The count 0 in the data is not used for a compressed item. The DMA length is the decoder's
    // answer, 0x5432.
    item(0x4344, 0);
    answer(kDecodeWhole, {0x5432});
    ctx.r[4] = kItem;
    mark_saved();
    run(f_060112AC);
    expect_saved();
    EXPECT_EQ(entries_of(g_calls),
              (std::vector<u32>{de::kDmaPrepare, kDecodeWhole, de::kDmaStart, de::kDmaPoll}));
    // The buffer is kWindow + 0x10000, the middle of the 0x20000-byte window that streaming uses.
    EXPECT_EQ(calls_to(kDecodeWhole)[0].r4, 0x060A4998u);
    EXPECT_EQ(calls_to(kDecodeWhole)[0].r5, kData);
    EXPECT_EQ(starts(), (std::vector<Call>{start(kDest, 0x060A4998, 0x5432)}));

    g_calls.clear();
    item(0x4244, 0x300);
    ctx.r[4] = kItem;
    run(f_060112AC);
    EXPECT_EQ(starts(), (std::vector<Call>{start(kDest, kData + 4, 0x300)}));
}

// The bytes left fall by the full chunk, while the addresses advance by the chunk cut to a
// multiple of 4. With 0x8004 bytes and a chunk of 0x4002, two starts use up the count, but the
// second begins only 0x4000 further on. The loop tests its count at the end, so a count of 0 still
// makes one start of 0 bytes and one frame wait.
TEST_F(Vdp2Items, chunked_transfer_sends_a_chunk_per_frame_change) {
    struct Case {
        const char* what;
        u32 bytes, chunk;
        std::vector<Call> starts;
    };
    const Case cases[] = {
        {"four chunks",
         0x10000,
         0x4000,
         {start(kDest, kData + 4, 0x4000), start(kDest + 0x4000, kData + 0x4004, 0x4000),
          start(kDest + 0x8000, kData + 0x8004, 0x4000), start(kDest + 0xC000, kData + 0xC004, 0x4000)}},
        {"and one byte",
         0x10001,
         0x4000,
         {start(kDest, kData + 4, 0x4000), start(kDest + 0x4000, kData + 0x4004, 0x4000),
          start(kDest + 0x8000, kData + 0x8004, 0x4000), start(kDest + 0xC000, kData + 0xC004, 0x4000),
          start(kDest + 0x10000, kData + 0x10004, 1)}},
        {"count 0", 0, 0x4000, {start(kDest, kData + 4, 0)}},
        {"chunk not a multiple of 4",
         0x8004,
         0x4002,
         {start(kDest, kData + 4, 0x4002), start(kDest + 0x4000, kData + 0x4004, 0x4002)}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        item(0x4244, c.bytes);
        ctx.r[4] = kItem;
        ctx.r[5] = c.chunk;
        mark_saved();
        run(f_0601134E);
        expect_saved();
        EXPECT_EQ(starts(), c.starts) << c.what;
        // Each chunk: start, poll, then the frame wait.
        std::vector<u32> order{de::kDmaPrepare};
        // The copy has to be finished, as the poll shows, before the frame wait, and the last
        // chunk is followed by a wait too.
        for (size_t k = 0; k < c.starts.size(); k++)
            order.insert(order.end(), {de::kDmaStart, de::kDmaPoll, de::kFrameWait});
        EXPECT_EQ(entries_of(g_calls), order) << c.what;
    }
}

// The chunk size in r5 takes the place of the 0x20000-byte window. The third answer, 0, ends the
// transfer without a DMA or a frame wait, so three decodes go with two waits.
TEST_F(Vdp2Items, chunked_transfer_of_a_compressed_item_uses_a_window_of_the_chunk_size) {
    item(0x4750, 0);
    answer(kDecodeNext, {0x8000, 0x8000, 0});
    ctx.r[4] = kItem;
    ctx.r[5] = 0x8000;
    run(f_0601134E);
    // The decoder's start takes r4 to r6.
    ASSERT_EQ(calls_to(kDecode).size(), 1u);
    EXPECT_EQ(given(calls_to(kDecode)[0], 3), (Call{kDecode, kWindow, kData, 0x8000, 0}));
    EXPECT_EQ(starts(),
              (std::vector<Call>{start(kDest, kWindow, 0x8000), start(kDest + 0x8000, kWindow, 0x8000)}));
    EXPECT_EQ(calls_to(de::kFrameWait).size(), 2u);
    EXPECT_EQ(calls_to(kDecodeNext).size(), 3u);
}

// r5 is the source offset, r6 the destination offset and r7 the length. The source is kData +
// 0x380, not kData + 4 + 0x380, so a caller has to include the 4 bytes of the count in its offset.
TEST_F(Vdp2Items, byte_range_counts_the_source_offset_from_the_byte_count) {
    item(0x4244, 0x2000);
    ctx.r[4] = kItem;
    ctx.r[5] = 0x380;
    ctx.r[6] = 0x1E380;
    ctx.r[7] = 0x1880;
    mark_saved();
    run(f_06011482);
    expect_saved();
    EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{de::kDmaPrepare, de::kDmaStart, de::kDmaPoll}));
    EXPECT_EQ(starts(), (std::vector<Call>{start(kDest + 0x1E380, kData + 0x380, 0x1880)}));

    g_calls.clear();
    // A byte range can only be taken from a raw item. With a compressed tag the function returns
    // before it even prepares the DMA.
    item(0x4344, 0x2000);
    ctx.r[4] = kItem;
    run(f_06011482);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace stv_test
