// The two loader objects of slots 7-13: the sprite set loader, one item a
// run, and the VDP2 item stream, one chunk a frame; their starts and the
// stream's running test.
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kLoadItem = 0x0600D7F8;
constexpr u32 kSetLoader = 0x06023F8A;
constexpr u32 kStreamHandler = 0x060240B8;
constexpr u32 kSetTable = 0x06070000;
constexpr u32 kLists = 0x06071000;
constexpr u32 kItemTable = 0x06072000;
constexpr u32 kItemData = 0x06073000;
constexpr u32 kWindow = 0x06094998;

constexpr u32 slot(u32 i) {
    return p_stv::kObjectTable + p_stv::kObjectSlotSize * i;
}

namespace sl = bg::set_loader;
namespace is = bg::item_stream;

// Answers for successive polls of the copy state, taken one per call; SetUp empties it so that no
// answers are left over from another test.
inline std::deque<u32> g_copy_states;
inline void copy_state_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kCopyState);
    ctx.r[0] = next_of(g_copy_states);
    rts(ctx);
}

class GraphicsLoaders : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        g_copy_states.clear();
        stand_in(kLoadItem, logged<kLoadItem>);
        stand_in(bg::kCopyUnmask, logged<bg::kCopyUnmask>);
        stand_in(bg::kCopyState, copy_state_stand_in);
        // The loaders find their tables through pointers in memory, so each test can build small
        // ones of its own.
        put32(p_stv::kSpriteSetTablePointer, kSetTable);
        put32(p_stv::kVdp2ItemTablePointer, kItemTable);
    }
    // Calls a start routine and returns its r0: 0 for success, -1 when no slot is free. The slot
    // taken is left in ctx.r[4], which the tests read right after the call.
    u32 start(SH2Fn fn, u32 r4, u32 r5 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
    // Runs slot s's handler as the object runner does, once.
    void frame(SH2Fn handler, u32 s) {
        ctx.r[4] = s;
        mark_saved();
        run(handler);
        expect_saved();
    }
    // Runs it until the slot is freed; the number of runs, at most limit.
    u32 until_freed(SH2Fn handler, u32 s, u32 limit = 50) {
        u32 n = 0;
        while (get8(s) != 0 && n < limit) {
            frame(handler, s);
            n++;
        }
        return n;
    }
};

TEST_F(GraphicsLoaders, both_starts_share_slots_7_to_13) {
    // Four set loaders fill slots 7 to 10, the list loader takes 11, the stream 12, and one more
    // set loader takes 13. After that each of the three starts must fail.
    for (u32 i = 0; i < 4; i++) {
        EXPECT_EQ(start(p_stv::f_0602405C, 0x00010005 + i), 0u);
        EXPECT_EQ(ctx.r[4], slot(7 + i));
        EXPECT_EQ(get16(slot(7 + i) + sl::kSetNumber), 5 + i) << "the low 16 bits";
        EXPECT_EQ(get32(slot(7 + i) + 4), kSetLoader);
    }
    EXPECT_EQ(start(p_stv::f_06024088, kLists), 0u);
    EXPECT_EQ(get32(slot(11) + sl::kEntry), kLists);
    // The list start stores 0xFFFF as set number, so the handler skips the table lookup and walks
    // the list address already in the slot.
    EXPECT_EQ(get16(slot(11) + sl::kSetNumber), 0xFFFFu);
    EXPECT_EQ(start(p_stv::f_06024226, 0x00030007, 0x800), 0u);
    EXPECT_EQ(get16(slot(12) + is::kItem), 7u);
    EXPECT_EQ(get32(slot(12) + is::kChunk), 0x800u);
    EXPECT_EQ(get32(slot(12) + 4), kStreamHandler);
    EXPECT_EQ(start(p_stv::f_0602405C, 1), 0u);
    for (SH2Fn fn : {p_stv::f_0602405C, p_stv::f_06024088, p_stv::f_06024226}) {
        EXPECT_EQ(start(fn, 1, 2), 0xFFFFFFFFu);
        EXPECT_EQ(ctx.r[4], 0u);
    }
    // Clearing the active byte is enough to free a slot, and the next start takes it, whichever
    // kind had it before.
    put8(slot(9), 0);
    EXPECT_EQ(start(p_stv::f_06024226, 3, 4), 0u);
    EXPECT_EQ(ctx.r[4], slot(9));
}

TEST_F(GraphicsLoaders, a_sprite_set_loads_one_item_a_run) {
    put32(kSetTable + 4 * 3, kLists);
    // An entry is eight words: first number 5 and its step 2, second number 100 and its step 3,
    // the fixed value 9, the count 2, and the data address as two words. The items are therefore 5
    // with 100, then 7 with 103.
    put_words(kLists, {5, 2, 100, 3, 9, 2, 0x0607, 0x4000});
    // Negative words check that both numbers are sign-extended. The 0xFFFF that follows in place
    // of a first word ends the list.
    put_words(kLists + 16, {0xFFFE, 1, 0x8000, 0, 4, 1, 0x0607, 0x5000});
    put16(kLists + 32, 0xFFFF);
    start(p_stv::f_0602405C, 3);
    const u32 s = ctx.r[4];
    frame(p_stv::f_06023F8A, s);
    EXPECT_EQ(get8(s + 2), 2u);
    EXPECT_TRUE(calls(kLoadItem).empty()) << "the first run reads the entry only";
    EXPECT_EQ(until_freed(p_stv::f_06023F8A, s), 5u) << "3 items + 2 entries + 1 runs in all";
    const std::vector<Call> want = {
        {kLoadItem, 0x06074000, 5, 100, 9, 0, 0},
        {kLoadItem, 0x06074000, 7, 103, 9, 0, 0},
        {kLoadItem, 0x06075000, 0xFFFFFFFE, 0xFFFF8000, 4, 0, 0},
    };
    auto got = calls(kLoadItem);
    // The saved-register fields do not matter here and are cleared so that whole calls can be
    // compared.
    for (Call& c : got)
        c.s0 = c.s1 = 0;
    EXPECT_EQ(got, want);
    EXPECT_EQ(get32(s + sl::kEntry), kLists + 32);
}

TEST_F(GraphicsLoaders, the_set_loader_edges) {
    // Set 256 is looked up, 257 walks what +16 holds.
    for (const u32 set : {256u, 257u}) {
        put32(kSetTable + 4 * 256, kLists);
        put16(kLists, 0xFFFF);
        put16(kLists + 0x100, 0xFFFF);
        start(p_stv::f_0602405C, set);
        const u32 s = ctx.r[4];
        // Written after the start and before the first run, because the lookup happens in the
        // handler. Set 256 overwrites it with the table's address, while 257 leaves it in place.
        put32(s + sl::kEntry, kLists + 0x100);
        frame(p_stv::f_06023F8A, s);
        EXPECT_EQ(get8(s), 0u) << "an empty list frees the slot at once";
        EXPECT_EQ(get8(s + 2), 0u);
        EXPECT_EQ(get32(s + sl::kEntry), set == 256 ? kLists : kLists + 0x100);
    }
    // A count of 0 wraps to 65535 left after the first item.
    put_words(kLists, {1, 1, 1, 1, 1, 0, 0, 0});
    start(p_stv::f_06024088, kLists);
    const u32 s = ctx.r[4];
    // One run reads the entry and the next loads an item and counts down, so the wrapped count
    // appears after the second.
    frame(p_stv::f_06023F8A, s);
    frame(p_stv::f_06023F8A, s);
    EXPECT_EQ(get16(s + sl::kItemsLeft), 0xFFFFu);
    EXPECT_EQ(get8(s + 2), 2u);
    // A phase of 3 does nothing.
    put8(s + 2, 3);
    g_calls.clear();
    frame(p_stv::f_06023F8A, s);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(s), 1u);
}

// The item's data begins with its byte count, so the copy source starts 4 bytes in. The
// destination is 0x25E00000 plus the table word times 16: 0x0120 gives 0x1200.
TEST_F(GraphicsLoaders, a_raw_item_goes_a_chunk_a_frame) {
    struct Case {
        u32 bytes, chunk;
        std::vector<u32> copies; // byte counts
        u32 step;                // source and destination step
    };
    const Case cases[] = {
        {0x500, 0x200, {0x200, 0x200, 0x100}, 0x200},
        {0x400, 0x200, {0x200, 0x200}, 0x200},
        {0x100, 0x200, {0x100}, 0x200},
        {0x300, 0x1FF, {0x1FF, 0x101}, 0x1FC},
    };
    for (const Case& c : cases) {
        // Slots are freed by hand so that each case starts from the same empty range.
        for (u32 i = 7; i < 14; i++)
            put8(slot(i), 0);
        put_words(kItemTable + 8 * 2, {0x4244, 0x0120, 0x0607, 0x3000});
        put32(kItemData, c.bytes);
        start(p_stv::f_06024226, 2, c.chunk);
        const u32 s = ctx.r[4];
        g_calls.clear();
        frame(p_stv::f_060240B8, s);
        EXPECT_TRUE(g_calls.empty()) << "the set-up frame sends nothing";
        EXPECT_EQ(get8(s + 2), 1u);
        // Here an exact multiple costs no extra frame: 0x400 bytes in chunks of 0x200 are freed
        // with the second copy.
        EXPECT_EQ(until_freed(p_stv::f_060240B8, s), c.copies.size()) << c.bytes;
        const auto got = calls(bg::kBlockCopy);
        ASSERT_EQ(got.size(), c.copies.size());
        for (u32 i = 0; i < got.size(); i++) {
            // Both addresses advance by the chunk rounded down to a multiple of four, though the
            // count is not rounded: chunk 0x1FF copies 0x1FF bytes and steps by 0x1FC.
            EXPECT_EQ(got[i].r4, 0x25E01200 + c.step * i);
            EXPECT_EQ(got[i].r5, kItemData + 4 + c.step * i);
            EXPECT_EQ(got[i].r6, c.copies[i]);
        }
        EXPECT_EQ(calls(bg::kCopyUnmask).size(), c.copies.size());
    }
}

TEST_F(GraphicsLoaders, a_compressed_item_goes_a_window_a_frame) {
    struct Case {
        u32 tag;
        u32 literals;
        std::vector<u32> copies;
    };
    const Case cases[] = {
        {0x4344, 5, {4, 1}},
        {0x4746, 8, {4, 4}}, // an exact multiple: one more frame decodes nothing
        {0x4750, 3, {3}},
    };
    for (const Case& c : cases) {
        for (u32 i = 7; i < 14; i++)
            put8(slot(i), 0);
        put_words(kItemTable + 8 * 4, {u16(c.tag), 0x0010, 0x0607, 0x3000});
        // The packed data is one run of literals: a count byte, the bytes themselves, and a 0 that
        // ends the stream.
        put8(kItemData, c.literals);
        for (u32 i = 0; i < c.literals; i++)
            put8(kItemData + 1 + i, 0x30 + i);
        put8(kItemData + 1 + c.literals, 0);
        start(p_stv::f_06024226, 4, 4);
        const u32 s = ctx.r[4];
        g_calls.clear();
        frame(p_stv::f_060240B8, s);
        EXPECT_TRUE(g_calls.empty());
        // Unlike a raw item there is no leading length to skip, so the source stays at the start
        // of the data.
        EXPECT_EQ(get32(s + is::kSource), kItemData);
        // The end is only seen by a frame that decodes less than a full window of 4: 5 literals
        // take 5 / 4 + 1 = 2 frames, and 8 take 3.
        const u32 frames = c.literals / 4 + 1;
        EXPECT_EQ(until_freed(p_stv::f_060240B8, s), frames) << c.tag;
        const auto got = calls(bg::kBlockCopy);
        ASSERT_EQ(got.size(), c.copies.size()) << c.tag;
        for (u32 i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].r4, 0x25E00100 + 4 * i);
            // Each piece is decoded into the same window and copied from there, so only the
            // destination moves on.
            EXPECT_EQ(got[i].r5, kWindow);
            EXPECT_EQ(got[i].r6, c.copies[i]);
        }
        // The destination advances by the full chunk even after a short copy: 5 literals end at
        // 0x25E00108, not 0x25E00105.
        EXPECT_EQ(get32(s + is::kDestination), 0x25E00100 + 4 * c.copies.size()) << "a chunk for each copy";
    }
}

TEST_F(GraphicsLoaders, each_frame_waits_for_its_copy_and_an_unknown_tag_idles) {
    put_words(kItemTable, {0x4244, 0, 0x0607, 0x3000});
    put32(kItemData, 0x10);
    start(p_stv::f_06024226, 0, 0x100);
    const u32 s = ctx.r[4];
    frame(p_stv::f_060240B8, s);
    // Two busy answers and then 0 are all polled within one frame, so the handler waits for the
    // copy and does not return early. The 0x10 bytes fit one chunk, so that frame also frees the
    // slot.
    g_copy_states = {2, 2, 0};
    frame(p_stv::f_060240B8, s);
    EXPECT_EQ(calls(bg::kCopyState).size(), 3u);
    EXPECT_EQ(get8(s), 0u);

    put_words(kItemTable + 8, {0x4142, 0, 0x0607, 0x3000});
    start(p_stv::f_06024226, 1, 0x100);
    ASSERT_EQ(ctx.r[4], s) << "the freed slot taken again";
    g_calls.clear();
    for (int i = 0; i < 3; i++)
        frame(p_stv::f_060240B8, s);
    // With an unknown tag the handler never leaves phase 0: it makes no calls and keeps the slot
    // active on every run.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(s), 1u);
    EXPECT_EQ(get8(s + 2), 0u);
}

// Seven probes fall at 0, 56 and so on up to 336 bytes from slot 7. Slot 8 starts at 192, between
// the probes at 168 and 224, so a stream there is missed; slot 8 + 32 is 224 and slot 8 + 144 is
// 336.
TEST_F(GraphicsLoaders, the_running_test_probes_56_bytes_apart_from_slot_7) {
    struct Case {
        const char* name;
        u32 at; // where an active byte and the handler long are put, or 0
        u32 result;
    };
    const Case cases[] = {
        {"none", 0, 0},
        {"slot 7", slot(7), 0xFFFFFFFF},
        {"slot 8 only", slot(8), 0},
        {"slot 8 + 32, a probe position", slot(8) + 32, 0xFFFFFFFF},
        {"slot 8 + 144, the last probe", slot(8) + 144, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // The whole range is cleared, not just the active bytes, because the probes also land
        // inside slots.
        for (u32 a = slot(7); a < slot(14); a += 4)
            put32(a, 0);
        if (c.at != 0) {
            put8(c.at, 1);
            put32(c.at + 4, kStreamHandler);
        }
        put8(slot(9), 1); // another kind's slot
        put32(slot(9) + 4, kSetLoader);
        mark_saved();
        run(p_stv::f_0602425A);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result) << c.name;
        // When nothing is found r4 is left one step past the last probe.
        if (c.result == 0) { EXPECT_EQ(ctx.r[4], 0x0607BF00u + 7 * 56) << c.name; }
    }
}

} // namespace
} // namespace stv_test
