#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPerFieldEntry = 0x06001100, kQueryEntry = 0x06001104, kFieldRoutineEntry = 0x06001108;
inline u32 g_query_answer = 0;
// Records zeros instead of r4-r7, so calls to the query can be counted but their arguments are not
// kept.
void query(SH2Context& ctx) {
    g_calls.push_back({kQueryEntry, 0, 0, 0, 0});
    ctx.r[0] = g_query_answer;
    rts(ctx);
}

class Frame : public KitTest {
  protected:
    void SetUp() override {
        // The base goes first: it zeroes work RAM and sets up the routine registry anew, so slots
        // written or routines stood in before it could be lost.
        KitTest::SetUp();
        put32(service::kPerField, kPerFieldEntry);
        put32(service::kFieldQuery, kQueryEntry);
        stand_in(kPerFieldEntry, recorder<kPerFieldEntry>);
        stand_in(kQueryEntry, query);
        stand_in(kFieldRoutineEntry, recorder<kFieldRoutineEntry>);
        stand_in(kit::kCommitRotationAndImage, recorder<kit::kCommitRotationAndImage>);
        g_query_answer = 0;
        // The firmware ROM's long that names the field routine.
        g_board.firmware.assign(0x2000, 0);
        // Stored big-endian whatever the order of these lines: 0x10F8 onwards reads 06 00 11 08.
        g_board.firmware[0x10F8 + 2] = u8(kFieldRoutineEntry >> 8);
        g_board.firmware[0x10F8 + 1] = u8(kFieldRoutineEntry >> 16);
        g_board.firmware[0x10F8 + 0] = u8(kFieldRoutineEntry >> 24);
        g_board.firmware[0x10F8 + 3] = u8(kFieldRoutineEntry);
    }
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

TEST_F(Frame, field_handlers_alternate_from_the_start_state) {
    // Each handler is held back by its own done flag and clears the other's when it runs. With
    // kInDone at 1 the first call has to return without touching anything.
    put32(kInDone, 1);
    put32(kOutDone, 0);
    put32(kVdp2Commit, 1);
    run(f_06015278); // the first vertical-blank-in does nothing
    EXPECT_TRUE(g_calls.empty());
    put32(kVblankWaiting, 1);
    put32(kInVblank, 1);
    run(f_060153DE);
    EXPECT_EQ(get32(kOutDone), 1u);
    EXPECT_EQ(get32(kInDone), 0u);
    EXPECT_EQ(get32(kVblankWaiting), 0u);
    EXPECT_EQ(get32(kInVblank), 0u);
    // Raised again so that a second run of the handler would show by clearing it; kOutDone is
    // still 1, so it stays.
    put32(kVblankWaiting, 1);
    run(f_060153DE); // a second delivery does nothing
    EXPECT_EQ(get32(kVblankWaiting), 1u);
    run(f_06015278);
    EXPECT_EQ(get32(kInDone), 1u);
    EXPECT_EQ(get32(kOutDone), 0u);
    EXPECT_EQ(get32(kInVblank), 1u);
    EXPECT_EQ(calls_to(kPerFieldEntry), 1u);
    EXPECT_EQ(calls_to(kit::kCommitRotationAndImage), 1u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(Frame, vertical_blank_in_status_word_and_commit) {
    struct Case {
        u32 commit, status, answer;
        size_t queries, field_routines, commits;
        u32 status_after;
    };
    // Bit 6 of the status decides whether the query is made, and answers 1 and 2, but not 0 and 3,
    // lead to the field routine and set bit 8. For example 0x140 with answer 0 ends as 0x040,
    // while 0x040 with answer 1 ends as 0x140. The commit follows its own flag in either case.
    const Case cases[] = {
        {0, 0x100, 0, 0, 0, 0, 0x000},   // no commit: still the per-field call and bit 8 cleared
        {1, 0x140, 0, 1, 0, 1, 0x040},   {1, 0x040, 3, 1, 0, 1, 0x040},
        {1, 0x040, 1, 1, 1, 1, 0x140},   {0, 0x040, 2, 1, 1, 0, 0x140},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kFirmwareStatusWord, c.status);
        put32(kVdp2Commit, c.commit);
        put32(kTextCommit, 1);
        put8(0x060FA000, 0x12);
        g_query_answer = c.answer;
        run(f_06015278);
        EXPECT_EQ(calls_to(kPerFieldEntry), 1u);
        EXPECT_EQ(calls_to(kQueryEntry), c.queries) << c.status << " " << c.answer;
        EXPECT_EQ(calls_to(kFieldRoutineEntry), c.field_routines) << c.answer;
        EXPECT_EQ(calls_to(kit::kCommitRotationAndImage), c.commits);
        EXPECT_EQ(get32(kFirmwareStatusWord), c.status_after) << c.status << " " << c.answer;
        for (const Call& call : g_calls)
            if (call.at == kFieldRoutineEntry) { EXPECT_EQ(call, (Call{kFieldRoutineEntry, 1, 0, 2, 0})); }
    }
}

// The vertical-blank-out handler's one store that ends a wait, made from the
// watch on the poll counters once the wait has read the status three times.
inline int g_status_reads = 0;
// The wait's own clearing stores of the counters store 0.
void end_wait_on_third_read(u32, u32 value, int, const void*) {
    // The && keeps clearing stores out of the count, since the increment happens just for a
    // nonzero value. The third counted store drops the flag the wait is polling.
    if (value != 0 && ++g_status_reads == 3) put32(kVblankWaiting, 0);
}

TEST_F(Frame, field_wait_counts_its_status_reads_and_the_frame) {
    put32(kFrameCounter, 41);
    // Leftovers of 7 show that the wait clears both counters, or the sum below could not be 3.
    // They are written before the watch is set, so they are not taken for status reads.
    put32(kVblankPollsInside, 7);
    put32(kVblankPollsOutside, 7);
    g_status_reads = 0;
    sh2_set_watch(kVblankPollsOutside, 8);
    g_sh2_watch_report = end_wait_on_third_read;
    run(f_0601547E);
    // The watch and its report pointer are globals that the fixture's own set-up does not reset;
    // left in place, they would act on stores in later tests.
    sh2_set_watch(0, 0);
    g_sh2_watch_report = nullptr;
    // The read after the pass that ended the wait is counted too.
    EXPECT_EQ(get32(kVblankPollsInside) + get32(kVblankPollsOutside), 3u);
    EXPECT_EQ(get32(kVblankWaiting), 0u);
    EXPECT_EQ(get32(kFrameCounter), 42u);
    EXPECT_EQ(ticks(), 3); // one per pass
}

TEST_F(Frame, vertical_blank_out_frame_change_is_one_shot) {
    put32(kVdp1Interlace, 0);
    put32(kVdp1FrameChange, 1);
    put32(kInDone, 1);
    run(f_060153DE);
    EXPECT_EQ(get32(kVdp1FrameChange), 0u);
    // Reopens the handler, which the first run closed. kOutDone back at 1 below proves that the
    // second run did its work and still left the frame change at 0.
    put32(kOutDone, 0);
    run(f_060153DE);
    EXPECT_EQ(get32(kVdp1FrameChange), 0u);
    EXPECT_EQ(get32(kOutDone), 1u);
}

TEST_F(Frame, vertical_blank_in_of_the_short_page_ends_in_the_commit) {
    stand_in(kit::kCommitImage, recorder<kit::kCommitImage>);
    put32(kVdp2Commit, 1);
    // Bits 6 and 8 are the ones the full handler acts on. Here the word must come back unchanged
    // and no query be made, which tells the two handlers apart.
    put32(kFirmwareStatusWord, 0x140);
    run(f_06015360);
    EXPECT_EQ(calls_to(kit::kCommitImage), 1u);
    EXPECT_EQ(get32(kFirmwareStatusWord), 0x140u);
    EXPECT_EQ(calls_to(kQueryEntry), 0u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(Frame, sprite_writer_writes_buckets_sprites_and_the_end) {
    put32(kInVblank, 1); // ends the wait for the drawing at once
    put32(kCommandCursor, kCommandRecords + 64);
    put32(kNodeCursor, kNodeStore + 16);
    // Two nodes of two longs, a zero link and then a 32-byte command record. Bucket 300 holds the
    // first and bucket 2 the second, and the copies expected below go from the higher bucket to
    // the lower, packed 0x20 bytes apart.
    put_longs(kNodeStore, {0, kCommandRecords, 0, kCommandRecords + 32});
    put32(bucket_head(300), kNodeStore);
    put32(bucket_head(2), kNodeStore + 8);
    // Marks each 8-byte slot as unused by its first word; slot 1 is filled afterwards, or this
    // loop would wipe it.
    for (u32 k = 0; k < 32; k++)
        put16(kSpriteSlots + 8 * k, 0xFFFF);
    put_words(kSpriteSlots + 8, {1, 2, 10, 20});
    // Slot 1 names texture 1, whose index entry at +2 gives 3, and record 3 lies at 3 * 16 = 48.
    // Its second word, 2, matches the colour entry at +4.
    put16(kTextureIndex + 2, 3);
    put_words(kTextureRecords + 48, {0x1000, 0x0410, 32, 16, 0x0088});
    put16(kColourTable + 4, 0x0777);
    mark_saved();
    run(f_06013AC4);
    expect_saved();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(given(g_calls[0], 3), (Call{kit::kHalfCopy, 0x25C00000, kCommandRecords, 16, 0}));
    EXPECT_EQ(given(g_calls[1], 3), (Call{kit::kHalfCopy, 0x25C00020, kCommandRecords + 32, 16, 0}));
    EXPECT_EQ(get32(bucket_head(300)), 0u);
    EXPECT_EQ(get32(bucket_head(2)), 0u);
    // The cursors started two records (64 bytes) and two nodes (16 bytes) in; both must be rewound
    // for the next frame.
    EXPECT_EQ(get32(kCommandCursor), kCommandRecords);
    EXPECT_EQ(get32(kNodeCursor), kNodeStore);
}

TEST_F(Frame, credit_display) {
    // Tables of the image: positions, origins and digit pairs.
    put_words(0x060276B4, {100, 0, 0, 0, 40, 140, 0, 0, 0, 0, 0, 0, 20, 60, 100, 140});
    put_words(0x0602769C, {8, 12, 4, 20, 30, 40});
    put_words(0x060276F4, {200, 180});
    // The pair for a count of 12, two bytes per count. Digits 1 and 2 come out as textures 11 and
    // 12 in slots 1 and 2.
    put_bytes(0x0602756C + 2 * 12, {1, 2});
    put_bytes(kBoardCreditBlock, {12, 1, 2, 1});
    put32(kFrameCounter, 0x60);
    for (u32 k = 0; k < 32; k++)
        put16(kSpriteSlots + 8 * k, 0xFFFF);
    run(f_06018688);
    EXPECT_EQ(get32(0x06033410), kBoardCreditBlock);
    // A slot is 8 bytes: texture at 0, x at 4 and y at 6. With the group at x 100, slot 0 lands at
    // 100 - 12 = 88 and slot 1 at 100 - 8 = 92.
    auto slot = [](u32 k, u32 field) { return get16(kSpriteSlots + 8 * k + field); };
    EXPECT_EQ(slot(0, 0), 7u);
    EXPECT_EQ(slot(0, 4), 88u);
    EXPECT_EQ(slot(0, 6), 180u);
    EXPECT_EQ(slot(1, 0), 11u);
    EXPECT_EQ(slot(1, 4), 92u);
    EXPECT_EQ(slot(2, 0), 12u);
    EXPECT_EQ(slot(2, 4), 108u);
    EXPECT_EQ(slot(4, 0), 20u);
    EXPECT_EQ(slot(3, 0), 28u);
    EXPECT_EQ(slot(5, 0), 2u);   // state 1: the two-part label
    EXPECT_EQ(slot(5, 6), 196u);
    EXPECT_EQ(slot(6, 0), 3u);
    EXPECT_EQ(slot(6, 4), 64u);  // the group's x minus 36
    EXPECT_EQ(slot(6, 6), 204u);
    EXPECT_EQ(slot(8, 0), 0xFFFFu); // one group only

    // Per-group counting with four groups; labels hidden with bit 5 clear.
    SetUp();
    put_words(0x060276B4, {100, 0, 0, 0, 40, 140, 0, 0, 0, 0, 0, 0, 20, 60, 100, 140});
    put_words(0x0602769C, {8, 12, 4, 20, 30, 40});
    put8(kBoardCreditSettings, 4 | 1);
    put8(kBoardCreditBlock + 16, 0x18);
    put32(kFrameCounter, 0x40);
    for (u32 k = 0; k < 32; k++)
        put16(kSpriteSlots + 8 * k, 0xFFFF);
    run(f_06018688);
    // Each group owns eight slots, so group 2 begins at slot 16, with x 20 + 80 - 12 = 88.
    for (u32 g = 0; g < 4; g++) {
        EXPECT_EQ(slot(8 * g, 0), 9u) << g;
        EXPECT_EQ(slot(8 * g, 4), 20 + 40 * g - 12) << g;
        EXPECT_EQ(slot(8 * g + 5, 0), 0xFFFFu) << g;
    }
}

// A group's state label: its form by the group's state byte while labels
// show (the fixed-image setting, label mode 17 or bit 6 of the frame count),
// and the two-part blink form while they do not.
TEST_F(Frame, credit_state_label_by_state_and_blink) {
    // A group other than 0 brings the per-group strides into play: 4 bytes in the credit block and
    // 64 in the slots.
    constexpr u32 kGroup = 1, kX = 100;
    struct Case {
        const char* name;
        u32 settings, mode, frame, state;
        u32 tex5, y5, tex6, x6, y6;
    };
    const Case cases[] = {
        {"state 0", 0, 0, 0x40, 0, 1, 200, 0xFFFF, kX - 8, 0xFFFF},
        {"state 1: two parts", 0, 0, 0x40, 1, 2, 196, 3, kX - 36, 204},
        {"another state", 0, 0, 0x40, 5, 8, 200, 0xFFFF, kX - 8, 0xFFFF},
        {"blinked off", 0, 0, 0x3F, 0, 4, 196, 5, kX - 8, 204},
        {"mode 17 shows through the blink", 0, 17, 0, 0, 1, 200, 0xFFFF, kX - 8, 0xFFFF},
        {"the fixed image shows through the blink", 1, 0, 0, 1, 2, 196, 3, kX - 36, 204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_words(kCreditOffsets, {8});
        put_words(kCreditRows, {200});
        put32(kCreditBlockPointer, kBoardCreditBlock);
        put8(kBoardCreditSettings, c.settings);
        put8(kBoardCreditBlock + 17, c.mode);
        put8(kBoardCreditBlock + 4 * kGroup + 3, c.state);
        put32(kFrameCounter, c.frame);
        // Filling whole slots with 0xFFFF separates stored fields from untouched ones: x 92 in
        // slot 6 proves a store even where its texture still reads 0xFFFF.
        for (u32 k = 0; k < 16; k++)
            put_words(kSpriteSlots + 8 * k, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
        ctx.r[4] = kX;
        ctx.r[5] = kGroup;
        mark_saved();
        run(f_0601892C);
        expect_saved();
        auto slot = [](u32 k, u32 field) { return get16(kSpriteSlots + 64 * kGroup + 8 * k + field); };
        EXPECT_EQ(slot(5, 0), c.tex5);
        EXPECT_EQ(slot(5, 2), 0u);
        EXPECT_EQ(slot(5, 4), kX - 8);
        EXPECT_EQ(slot(5, 6), c.y5);
        EXPECT_EQ(slot(6, 0), c.tex6);
        EXPECT_EQ(slot(6, 2), 0u);
        EXPECT_EQ(slot(6, 4), c.x6);
        EXPECT_EQ(slot(6, 6), c.y6);
        EXPECT_EQ(get16(kSpriteSlots + 8 * 5), 0xFFFFu) << "group 0 untouched";
    }
}

} // namespace
} // namespace kit_test

namespace kit_test {
namespace {

// The bus answers the absent second device with all ones: identification 14.
TEST_F(Frame, second_test_device_handler_on_the_empty_bus) {
    put32(kBusDelayPointer, 0x25200000);
    put32(kExt15Count, 2);
    mark_saved();
    run(f_06015538);
    expect_saved();
    EXPECT_EQ(get32(kExt15Interrupts), 1u);
    EXPECT_EQ(get32(kExt15Count), 3u);
    // The log is indexed by the count before it goes up: 2 selects the word at +4, and
    // identification 14 sits in its high byte.
    EXPECT_EQ(get16(kExt15Log + 4), 0x0E00u);
    // Four delays of five passes: after each gate write, before and after the final command.
    EXPECT_EQ(ticks(), 20);
}

} // namespace
} // namespace kit_test
