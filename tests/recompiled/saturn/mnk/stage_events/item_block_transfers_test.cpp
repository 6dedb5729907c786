// The VDP2 item block transfers: which bytes of an item each mode copies,
// the wait for the copy's end, the streamed copy's object and its pieces.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;

constexpr u32 kItemTable = 0x06052000;
constexpr u32 kData = 0x06060000;

// Holds r4, r5 and r6 as the start routine received them, so a case can check the transfer's
// arguments although no bytes are moved.
struct Copy {
    u32 to, from, bytes;
};
std::vector<Copy> copies;
std::vector<char> events; // 'p' prepare, 'c' copy, 's' state

void prepare(SH2Context& c) {
    events.push_back('p');
    rts(c);
}
void start(SH2Context& c) {
    events.push_back('c');
    copies.push_back({c.r[4], c.r[5], c.r[6]});
    rts(c);
}
// Counts the state reads that still report busy. With 2 here the reads give 2, 2 and 0, so a
// correct wait logs exactly "sss".
int busy_left = 0;
void state(SH2Context& c) {
    events.push_back('s');
    c.r[0] = busy_left > 0 ? 2 : 0;
    if (busy_left > 0) busy_left--;
    rts(c);
}

u32 slot(u32 i) {
    return kObjectTable + i * kObjectSlotSize;
}

class TransferTest : public TextLayerTest {
  protected:
    // The logs and busy_left are globals that outlive a test, so they are reset here. Table tests
    // call this again by hand for each case, which is why copies.size() can be 1 in every round.
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(text_callee::kDmaPrepare, prepare);
        stand_in(text_callee::kDmaStart, start);
        stand_in(text_callee::kDmaState, state);
        copies.clear();
        events.clear();
        busy_left = 0;
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItemTable);
    }
    // An item entry takes 8 bytes, with the VRAM unit at +2 and the data pointer at +4. Item 5
    // therefore uses 0x0605202A and 0x0605202C.
    static void put_item(u32 item, u32 vram, u32 data) {
        put16(kItemTable + 8 * item + 2, vram);
        put32(kItemTable + 8 * item + 4, data);
    }
    u32 copy(SH2Fn f, u32 item_word, u32 block_number) {
        ctx.r[4] = item_word, ctx.r[5] = block_number;
        run(f);
        return ctx.r[0];
    }
};

// f_06039E68 takes the item from the low 14 bits. With bit 14 clear, blocks lie 0x2000 apart
// behind 0x200 skipped bytes; with it set they are packed 0xB00 apart, so block 2 starts at
// 0x1600. f_06039F72 keeps bit 14 in the item number, hence item 0x4005, and copies 0x1000 bytes
// per block.
TEST_F(TransferTest, block_copies_take_their_mode_s_bytes) {
    struct Case {
        SH2Fn f;
        u32 item_word, item, block;
        u32 from, bytes;
    } const cases[] = {
        {f_06039E68, 0x0005, 5, 0, kData + 0x200, 0xB00},
        {f_06039E68, 0x0005, 5, 3, kData + 0x200 + 3 * 0x2000, 0xB00},
        {f_06039E68, 0x4005, 5, 0, kData, 0xB00},
        {f_06039E68, 0x4005, 5, 2, kData + 2 * 0xB00, 0xB00},
        {f_06039E68, 0xFFFF3FFF, 0x3FFF, 1, kData + 0x200 + 0x2000, 0xB00},
        {f_06039F72, 0x0005, 5, 0, kData, 0x1000},
        {f_06039F72, 0x0005, 5, 2, kData + 0x4000, 0x1000},
        {f_06039F72, 0x4005, 0x4005, 1, kData + 0x2000, 0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item_word);
        SCOPED_TRACE(c.block);
        SetUp();
        put_item(c.item, 0x1234, kData);
        busy_left = 2;
        const u32 result = copy(c.f, c.item_word, c.block);
        EXPECT_EQ(result, c.f == f_06039E68 ? 1u : 0u);
        ASSERT_EQ(copies.size(), 1u);
        // VRAM units are 16 bytes, so 0x1234 gives 0x25E12340.
        EXPECT_EQ(copies[0].to, 0x25E00000u + 16 * 0x1234);
        EXPECT_EQ(copies[0].from, c.from);
        EXPECT_EQ(copies[0].bytes, c.bytes);
        // Prepared, started, then waited for until the state reads 0.
        EXPECT_EQ(std::string(events.begin(), events.end()), "pcsss");
    }
}

TEST_F(TransferTest, streamed_copy_starts_an_object_and_copies_nothing_yet) {
    put_item(7, 0x40, kData);
    // Slot 320 is occupied, so the search has to pass over it and settle on 321.
    put_bytes(slot(320), {0x55});
    EXPECT_EQ(copy(f_06039E68, 0xC007, 2), 1u);
    EXPECT_TRUE(events.empty());
    const u32 obj = slot(321);
    EXPECT_EQ(get8(obj), 0xF3u);
    EXPECT_EQ(get8(obj + 2), 0u);
    EXPECT_EQ(get32(obj + 4), kTransferHandler);
    // Bit 14 is not looked at: the sheet layout.
    EXPECT_EQ(get32(obj + transfer_slot::kSource), kData + 0x200 + 2 * 0x2000);
    EXPECT_EQ(get32(obj + transfer_slot::kDestination), 0x25E00000u + 16 * 0x40);
    EXPECT_EQ(get8(slot(320)), 0x55u);
}

// The search covers slots 320 to 383. All 64 get a nonzero kind and a 9 in byte 2, so an
// overwritten slot would show up.
TEST_F(TransferTest, streamed_copy_without_a_free_slot_returns_0) {
    put_item(7, 0x40, kData);
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot(i), {u8(0x10 + i % 7), 0, 9, 0});
    // Slot 319 is free but lies just below the range, so it must not be taken.
    put_bytes(slot(319), {0});
    EXPECT_EQ(copy(f_06039E68, 0x8007, 0), 0u);
    EXPECT_TRUE(events.empty());
    for (u32 i = 320; i < 384; i++) {
        EXPECT_EQ(get8(slot(i)), 0x10 + i % 7);
        EXPECT_EQ(get8(slot(i) + 2), 9u);
    }
    EXPECT_EQ(get8(slot(319)), 0u);
}

// 22 pieces of 128 bytes make 2816 = 0xB00, the size of a direct block copy.
TEST_F(TransferTest, transfer_object_copies_22_pieces_and_frees_itself_on_the_last) {
    const u32 obj = slot(330);
    put_bytes(obj, {0xF3, 0, 0, 0});
    // A stale value: phase 0 has to reset the progress, or the first piece would not start at
    // offset 0.
    put32(obj + transfer_slot::kProgress, 0x999);
    put32(obj + transfer_slot::kDestination, 0x25E10000);
    put32(obj + transfer_slot::kSource, 0x06070000);
    for (u32 run_no = 0; run_no < 22; run_no++) {
        SCOPED_TRACE(run_no);
        ASSERT_EQ(get8(obj), 0xF3u);
        ctx.r[4] = obj;
        run(f_06039FBC);
        ASSERT_EQ(copies.size(), run_no + 1);
        EXPECT_EQ(copies.back().to, 0x25E10000 + 128 * run_no);
        EXPECT_EQ(copies.back().from, 0x06070000 + 128 * run_no);
        EXPECT_EQ(copies.back().bytes, 128u);
        // Progress grows by 32 while the addresses grow by 128, so it counts units of 4 bytes. The
        // first run already copies a piece and leaves phase 2.
        EXPECT_EQ(get32(obj + transfer_slot::kProgress), 32 * (run_no + 1));
        EXPECT_EQ(get8(obj + 2), 2u);
    }
    EXPECT_EQ(get8(obj), 0u);
}

// Phase 3 frees the slot without copying. Phases above it leave kind, phase and progress alone,
// including 0x80 and 0xFF, which are negative as signed bytes.
TEST_F(TransferTest, transfer_object_stop_and_unknown_phases) {
    struct Case {
        u32 phase, kind_after;
    } const cases[] = {{3, 0}, {4, 0xF3}, {0x80, 0xF3}, {0xFF, 0xF3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        const u32 obj = slot(340);
        put_bytes(obj, {0xF3, 0, u8(c.phase), 0});
        put32(obj + transfer_slot::kProgress, 96);
        ctx.r[4] = obj;
        run(f_06039FBC);
        EXPECT_EQ(get8(obj), c.kind_after);
        EXPECT_EQ(get8(obj + 2), c.phase);
        EXPECT_EQ(get32(obj + transfer_slot::kProgress), 96u);
        EXPECT_TRUE(copies.empty());
    }
}

} // namespace
