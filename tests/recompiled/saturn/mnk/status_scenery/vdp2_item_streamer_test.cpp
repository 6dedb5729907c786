// The VDP2 item streamer: its starter, its running test and a chunk a frame
// of raw and compressed items.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kItemTable = 0x06030000;
constexpr u32 kData = 0x06040000;
constexpr u32 kDecodeBuffer = 0x060951A4;
constexpr u32 kUnmask = 0x060621CC, kCopy = 0x0606220E, kCopyState = 0x0606232E;
constexpr u32 kHandler = 0x06027264;

// One call of the copy routine. The bytes are captured during the call because the decode buffer
// is filled again for the next chunk, and comparing addresses alone would miss wrong contents.
struct Copy {
    u32 destination, source;
    std::vector<u8> bytes;
    bool operator==(const Copy&) const = default;
};

class Vdp2ItemStreamer : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
        stub<kUnmask>();
        stub<kCopy>([this](SH2Context& k) {
            Copy c{k.r[4], k.r[5], {}};
            for (u32 n = 0; n < k.r[6]; n++)
                c.bytes.push_back(u8(get8(k.r[5] + n)));
            copies.push_back(c);
            // Arms the state stub below: it answers 2, 2 and then 0, so each piece costs three
            // state calls, the factor the raw test multiplies by.
            busy = 2;
        });
        // The copy reports busy twice before it is done.
        stub<kCopyState>([this](SH2Context& k) { k.r[0] = busy > 0 ? (busy--, 2u) : 0u; });
    }
    // A table record is eight bytes: tag, destination and data address. The destination counts
    // units of 16 bytes from the start of VDP2 RAM, so 0x0100 lands at offset 0x1000 and 0x0020 at
    // 0x200.
    void item(u32 n, u16 tag, u16 destination, u32 data) {
        put16(kItemTable + 8 * n, tag);
        put16(kItemTable + 8 * n + 2, destination);
        put32(kItemTable + 8 * n + 4, data);
    }
    // Returns the starter's answer: 0 when a slot was taken, 0xFFFFFFFF when none was free.
    u32 start(u32 number, u32 chunk) {
        ctx.r[4] = number;
        ctx.r[5] = chunk;
        run(f_060273D2);
        return ctx.r[0];
    }
    // Runs the handler directly on one slot, as one frame of the stream would.
    void frame(u32 n = 7) {
        ctx.r[4] = slot(n);
        run(f_06027264);
    }
    u32 frames_until_done() {
        u32 frames = 0;
        // The slot's first byte is its active flag, and the stream clears it when it ends. The
        // limit of 100 turns a stream that never ends into a wrong count instead of a hang.
        while (get8(slot(7)) != 0 && frames < 100) {
            frame();
            frames++;
        }
        return frames;
    }
    u32 count(u32 address) const {
        u32 n = 0;
        for (const Call& c : g_calls)
            n += c.address == address;
        return n;
    }
    static std::vector<u8> bytes(u32 from, u32 n) {
        std::vector<u8> v;
        for (u32 k = 0; k < n; k++)
            v.push_back(u8(from + k));
        return v;
    }
    std::vector<Copy> copies;
    int busy = 0;
};

TEST_F(Vdp2ItemStreamer, raw_items_go_a_chunk_a_frame_and_the_last_piece_ends_the_stream) {
    struct Case {
        const char* name;
        u32 size, chunk;
        // Counts the set-up frame too: 10 bytes in chunks of 4 take one set-up frame and three
        // copies, hence 4.
        u32 frames;
        // With a chunk of 6 the remaining size falls 14, 8, 2 while both addresses move by 4, so
        // the pieces start at 0, 4 and 8 but are 6, 6 and 2 bytes long.
        std::vector<std::pair<u32, u32>> pieces; // offset of source and destination, length
    };
    const Case kCases[] = {
        {"two and a half chunks", 10, 4, 4, {{0, 4}, {4, 4}, {8, 2}}},
        {"exactly one chunk", 4, 4, 2, {{0, 4}}},
        {"a chunk not a multiple of 4 moves the addresses by its multiple",
         14,
         6,
         4,
         {{0, 6}, {4, 6}, {8, 2}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        copies.clear();
        g_calls.clear();
        // A raw item starts with its size as a long, and the payload follows at +4. Each payload
        // byte holds its own offset, so a copy from a wrong place shows in its bytes.
        put32(kData, c.size);
        for (u32 n = 0; n < 32; n++)
            put_bytes(kData + 4 + n, {u8(n)});
        item(5, 0x4244, 0x0100, kData);
        // The upper half of the item number must not matter: 0x10005 is stored in the slot as item
        // 5.
        EXPECT_EQ(start(0x10005, c.chunk), 0u);
        EXPECT_EQ(get16(slot(7) + item_streamer::kItem), 5u);
        EXPECT_EQ(get32(slot(7) + item_streamer::kChunk), c.chunk);
        frame();
        EXPECT_TRUE(copies.empty()); // the set-up frame copies nothing
        EXPECT_EQ(get32(slot(7) + item_streamer::kBytesLeft), c.size);
        // The one added is the set-up frame already run above.
        EXPECT_EQ(frames_until_done() + 1, c.frames);
        std::vector<Copy> expected;
        for (auto [offset, n] : c.pieces)
            expected.push_back({kVdp2Vram + 0x1000 + offset, kData + 4 + offset, [&] {
                                    std::vector<u8> v;
                                    for (u32 k = 0; k < n; k++)
                                        v.push_back(u8(offset + k));
                                    return v;
                                }()});
        EXPECT_EQ(copies, expected);
        EXPECT_EQ(count(kUnmask), c.pieces.size());
        EXPECT_EQ(count(kCopyState), 3 * c.pieces.size()); // asked until the copy is done
    }
}

TEST_F(Vdp2ItemStreamer, compressed_items_are_decoded_a_chunk_a_frame) {
    struct Case {
        const char* name;
        // The number of literal bytes in the compressed stream, which is also its decoded size.
        u32 literal, chunk;
        u32 frames;
        std::vector<u32> lengths;
    };
    // Eight bytes in chunks of 4 take a set-up frame, two copies and a fourth frame that finds
    // nothing left and ends the stream. Ten bytes end together with their short third chunk.
    const Case kCases[] = {
        {"a short last chunk ends it", 10, 4, 4, {4, 4, 2}},
        {"an exact multiple ends a frame later without a copy", 8, 4, 4, {4, 4}},
    };
    // These three tags must all lead to the decoder and give the same copies.
    for (u16 tag : {0x4344, 0x4746, 0x4750}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            copies.clear();
            // The stream is a count byte, that many literals counting up from 0x40, and a closing
            // zero.
            std::vector<u8> stream = {u8(c.literal)};
            for (u32 n = 0; n < c.literal; n++)
                stream.push_back(u8(0x40 + n));
            stream.push_back(0);
            for (u32 n = 0; n < stream.size(); n++)
                put_bytes(kData + n, {stream[n]});
            item(2, tag, 0x0020, kData);
            start(2, c.chunk);
            frame();
            EXPECT_TRUE(copies.empty());
            // Unlike a raw item, the stream has no size word in front, so decoding starts at the
            // item's address itself. The window is one chunk long.
            EXPECT_EQ(get32(kTileDecoderState + tile_state::kSource), kData);
            EXPECT_EQ(get32(kTileDecoderState + tile_state::kWindowStart), kDecodeBuffer);
            EXPECT_EQ(get32(kTileDecoderState + tile_state::kWindowLength), c.chunk);
            EXPECT_EQ(get32(slot(7) + item_streamer::kDestination), kVdp2Vram + 0x200);
            EXPECT_EQ(frames_until_done() + 1, c.frames);
            std::vector<Copy> expected;
            u32 offset = 0;
            for (u32 n : c.lengths) {
                // The source stays at the decode buffer while the destination advances by a chunk,
                // even after a short one.
                expected.push_back({kVdp2Vram + 0x200 + offset, kDecodeBuffer, bytes(0x40 + offset, n)});
                offset += c.chunk;
            }
            EXPECT_EQ(copies, expected);
        }
    }
}

TEST_F(Vdp2ItemStreamer, an_unknown_tag_keeps_its_slot_and_does_nothing) {
    item(3, 0x4C4F, 0x0100, kData);
    start(3, 0x800);
    for (int n = 0; n < 3; n++)
        frame();
    // The slot stays active in phase 0, so the running test below keeps answering that a streamer
    // is at work.
    EXPECT_EQ(get8(slot(7)), 1u);
    EXPECT_EQ(get8(slot(7) + slot::kPhase), 0u);
    EXPECT_TRUE(g_calls.empty());
    run(f_06027420);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
}

TEST_F(Vdp2ItemStreamer, starter_takes_the_first_free_slot_of_7_to_13_or_answers_minus_1) {
    // The active byte alone makes a slot count as taken, so the starter must pass 7 and 8 and
    // settle in 9.
    put_bytes(slot(7), {1});
    put_bytes(slot(8), {1});
    EXPECT_EQ(start(9, 0x1000), 0u);
    EXPECT_EQ(get32(slot(9) + slot::kHandler), kHandler);
    EXPECT_EQ(get16(slot(9) + item_streamer::kItem), 9u);
    EXPECT_EQ(get32(slot(9) + item_streamer::kChunk), 0x1000u);
    // Slot 9 is held by the stream just started, so this fills the rest of the range. The next
    // start must fail without spilling into slot 14.
    for (u32 n = 10; n < 14; n++)
        put_bytes(slot(n), {1});
    EXPECT_EQ(start(4, 0x800), 0xFFFFFFFFu);
    EXPECT_EQ(get32(slot(14) + slot::kHandler), 0u);
}

TEST_F(Vdp2ItemStreamer, running_test_sees_only_active_streamers_in_slots_7_to_13) {
    struct Case {
        const char* name;
        u32 slot;
        u8 active;
        u32 handler;
        u32 result;
    };
    // A slot counts when it lies in the range, its active byte is set and its handler is the
    // streamer's. The cases break one of these at a time.
    const Case kCases[] = {
        {"none", 7, 0, 0, 0},
        {"a streamer in slot 13", 13, 1, kHandler, 0xFFFFFFFF},
        {"a streamer in slot 320", 320, 1, kHandler, 0},
        {"a streamer in slot 14", 14, 1, kHandler, 0},
        {"a freed streamer", 9, 0, kHandler, 0},
        {"another object", 8, 1, 0x06027132, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the whole object table, or the streamer of an earlier case would still be found.
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        put_bytes(slot(c.slot), {c.active});
        put32(slot(c.slot) + slot::kHandler, c.handler);
        run(f_06027420);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

} // namespace
