// The mode screens' frame end, sprite pass, message objects and cell-block
// copy, seen through the calls they make and the memory they leave.
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace {
using namespace screen_test;
using namespace p_mnk;

// ---- The frame service ----

constexpr u32 kQueueDrain = 0x0604F668, kOutput = 0x06056516, kDriveQuery = 0x06050946, kWait = 0x0606116E,
              kPeripherals = 0x06061530, kPads = 0x0600562A, kSlots = 0x0604F6DE, kRepeat = 0x060154E6,
              kReset = 0x0602231C;
// These are the routines reached when a soft reset stops the streams. They are stubbed too, so
// that a test sees which ones were called and in what order.
constexpr u32 kFileStatus = 0x06062E70, kPoll = 0x0601292C, kStall = 0x060126A0, kStop0 = 0x06012B56,
              kStopTransfer = 0x06062E18, kClose = 0x06062840;

// The callees are replaced by recording stubs, which turns one frame into a list of addresses that
// can be compared. Answers that steer the frame come from the drive query and the reset check.
class FrameService : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        stubs<kQueueDrain, kOutput, kWait, kPeripherals, kPads, kSlots, kRepeat>();
        stub<kDriveQuery>([](SH2Context& c) { c.r[0] = 0x0302; });
        // The answer is read from the member at the time of the call, so a test may set it after
        // SetUp. With 0 the frame ends normally, with 1 the streams are stopped.
        stub<kReset>([this](SH2Context& c) { c.r[0] = reset_; });
        stubs<kFileStatus, kPoll, kStall, kStop0, kStopTransfer, kClose>();
    }
    // Calls the service as a subroutine and checks the calling convention with it: it must return
    // to the address in pr with the stack pointer and the saved registers as they were.
    void run(u32 r4) {
        mark_saved();
        ctx.r[4] = r4;
        ctx.pr = kReturn;
        f_06053BDA(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    u32 reset_ = 0;
};

// Only bit 0 of r4 counts: 3 offers the output switch, while 2 and 0xFFFFFFFE do not.
TEST_F(FrameService, runs_its_steps_in_order_and_offers_the_output_switch_only_for_bit_0) {
    struct Case {
        u32 r4;
        bool output;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {0xFFFFFFFE, false}};
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kFrameCount, 0xFFFFFFFF);
        run(c.r4);
        std::vector<u32> want = {kQueueDrain, kDriveQuery, kWait,   kPeripherals,
                                 kPads,       kSlots,      kRepeat, kReset};
        // The output switch comes second, straight after the queue drain, and the other steps keep
        // their order.
        if (c.output) want.insert(want.begin() + 1, kOutput);
        EXPECT_EQ(addresses(), want) << c.r4;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(kDriveStatus), 0x0302u);
        EXPECT_EQ(get32(kFrameCount), 0u) << "the count wraps";
    }
}

// The call list shows the order of calls but not the state of memory between them. The checks
// therefore run inside the stubs, at the moment when a callee would read the value.
TEST_F(FrameService, hands_the_callees_what_they_read) {
    // The status stored before the wait, the count before the repeat words.
    g_behaviour[kWait] = [](SH2Context&) { EXPECT_EQ(get32(kDriveStatus), 0x0302u); };
    g_behaviour[kRepeat] = [](SH2Context&) { EXPECT_EQ(get32(kFrameCount), 8u); };
    put32(kFrameCount, 7);
    run(0);
    const Call read = calls_to(kPeripherals).at(0);
    EXPECT_EQ(read.r4, kPeripheralDataPointer);
    EXPECT_EQ(read.r5, kPortStatusPointer);
    // The repeat routine gets the address of the frame count, not its value.
    EXPECT_EQ(calls_to(kRepeat).at(0).r4, kFrameCount);
    // Its r4 is kept in the stack word below the return address.
    EXPECT_EQ(calls_to(kQueueDrain).at(0).sp, kStack - 8);
}

// Each channel word points to a handle, and the first word of the handle is non-zero while the
// stream is open. A closed channel is passed over without a status call, so with both closed
// nothing follows the reset check.
TEST_F(FrameService, soft_reset_closes_the_streams_whose_handles_are_open) {
    reset_ = 1;
    constexpr u32 kHandle0 = 0x06020000, kHandle1 = 0x06020100;
    struct Case {
        u32 open0, open1;
        std::vector<u32> after_check;
    } cases[] = {
        {0, 0, {}},
        {1, 0, {kFileStatus, kStop0}},
        {0, 1, {kFileStatus, kStopTransfer, kClose}},
        {1, 1, {kFileStatus, kStop0, kFileStatus, kStopTransfer, kClose}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kCh0Handle, kHandle0);
        put32(kCh1Handle, kHandle1);
        put32(kHandle0, c.open0);
        put32(kHandle1, c.open1);
        // With no transfer running the stop is immediate. The test after this one covers the wait.
        put32(kStreamTransferState, 0);
        put32(kCh1Sector, 0);
        run(0);
        std::vector<u32> got = addresses();
        // The first eight calls are the ordinary steps up to and including the reset check; r4 is
        // 0, so there is no output switch among them.
        got.erase(got.begin(), got.begin() + 8);
        EXPECT_EQ(got, c.after_check) << c.open0 << c.open1;
        // The sector word changes to the idle value only when channel 1 was open. A closed channel
        // keeps the 0 written above.
        EXPECT_EQ(get32(kCh1Sector), c.open1 ? kStreamIdle : 0u);
        if (c.open1) {
            EXPECT_EQ(calls_to(kClose).at(0).r4, kHandle1);
        }
    }
}

// While the transfer state is non-zero, the stop is held back by a loop of poll and stall. The
// state is tested after the stall, which is why a second stall still follows the poll that ended
// the transfer.
TEST_F(FrameService, soft_reset_waits_for_a_running_transfer_before_the_stop) {
    reset_ = 1;
    constexpr u32 kHandle0 = 0x06020000;
    put32(kCh0Handle, kHandle0);
    put32(kCh1Handle, 0x06020100);
    put32(kHandle0, 1);
    put32(kStreamTransferState, 2);
    int polls = 0;
    g_behaviour[kPoll] = [&](SH2Context& c) {
        c.r[0] = 0;
        // This is what ends the loop: the service itself waits for the state to become 0, and here
        // only the second poll writes it.
        if (++polls == 2) put32(kStreamTransferState, 0);
    };
    g_behaviour[kStall] = [](SH2Context& c) { c.r[0] = 0; };
    run(0);
    std::vector<u32> got = addresses();
    got.erase(got.begin(), got.begin() + 8);
    EXPECT_EQ(got, (std::vector<u32>{kFileStatus, kPoll, kStall, kPoll, kStall, kStop0}));
}

// ---- The sprite pass ----

constexpr u32 kOpen = 0x0605C054, kClip = 0x0605C29C, kLocal = 0x0605C260, kPool = 0x0600DF0C,
              kObjects = 0x06007F28, kDraw = 0x060107F4, kCloseList = 0x0605C0FC;

// The clip corner is the size minus one and the origin is half the size, each stored as 16 bits.
// Halving comes before the cut: 0x10160 gives 0x80B0, not 0xB0. A size of 0 wraps to a corner of
// 0xFFFF.
TEST_F(ModesTest, sprite_pass_heads_the_list_with_clipping_and_the_centred_origin) {
    struct Case {
        u32 width, height;
        u16 clip_x, clip_y, local_x, local_y;
    } cases[] = {
        {352, 224, 351, 223, 176, 112},
        {0x10160, 0x1C0, 0x015F, 0x1BF, 0x80B0, 0xE0},
        {0, 0, 0xFFFF, 0xFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        stubs<kOpen, kPool, kObjects, kDraw, kCloseList>();
        u32 corner[2][2] = {};
        int n = 0;
        // Both stubs share this function, and n tells them apart by call order: corner[0] is the
        // clip, corner[1] the origin. The values are copied during the call because r5 only points
        // at them.
        auto take = [&](SH2Context& x) {
            corner[n][0] = get16(x.r[5]);
            corner[n][1] = get16(x.r[5] + 2);
            n++;
        };
        stub<kClip>(take);
        stub<kLocal>(take);
        // The count is seeded with 9 below and must be back at 0 before the objects run, or their
        // entries would be added behind those of an earlier pass.
        g_behaviour[kObjects] = [](SH2Context&) { EXPECT_EQ(get16(kDisplayListCount), 0u); };
        put32(kScreenWidth, c.width);
        put32(kScreenHeight, c.height);
        put16(kDisplayListCount, 9);
        mark_saved();
        ctx.pr = kReturn;
        f_06053C3C(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
        EXPECT_EQ(addresses(), (std::vector<u32>{kOpen, kClip, kLocal, kPool, kObjects, kDraw, kCloseList}));
        EXPECT_EQ(calls_to(kOpen).at(0).r4, 1u);
        EXPECT_EQ(calls_to(kClip).at(0).r4, 0u);
        EXPECT_EQ(corner[0][0], c.clip_x);
        EXPECT_EQ(corner[0][1], c.clip_y);
        EXPECT_EQ(corner[1][0], c.local_x);
        EXPECT_EQ(corner[1][1], c.local_y);
    }
}

// ---- Message objects ----

constexpr u32 kHandler = 0x0603B508;
constexpr u32 kSlot48 = kObjectTable + 48 * kObjectSlotSize;

// The handler is a stub here, so the slot can be inspected just as the spawn filled it. Tests
// built directly on ModesTest let the real handler run.
class Messages : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        stub<kHandler>();
    }
};

TEST_F(Messages, spawn_fills_the_first_free_slot_from_48_and_runs_its_handler) {
    // Slot 48 is marked as taken by its first byte, which forces the search on to slot 49.
    put_bytes(kSlot48, {1});
    const u32 slot = kSlot48 + kObjectSlotSize;
    // Leftovers of an earlier object: the bytes at 0x90 and 0x91 must be cleared by the spawn.
    put_bytes(slot + 0x90, {7, 7});
    put16(slot + 0x58, 5);
    // The upper halves are junk on purpose. Only the low 16 bits of column, row and colour may
    // reach the slot: 0x17, 9 and 0x9EC0.
    ctx.r[4] = 0x00010017;
    ctx.r[5] = 0xFFFF0009;
    ctx.r[6] = 0x12349EC0;
    ctx.r[7] = 0x0607AB00;
    mark_saved();
    ctx.pr = kReturn;
    f_06053D04(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    expect_saved();
    ASSERT_EQ(count(kHandler), 1u);
    const Call run = calls_to(kHandler)[0];
    EXPECT_EQ(run.r4, slot);
    EXPECT_EQ(run.sp, kStack) << "the handler runs in the caller's frame";
    // The spawn ends with a jump to the handler, so the handler returns straight to the caller of
    // the spawn.
    EXPECT_EQ(run.pr, kReturn);
    namespace f = message_field;
    EXPECT_EQ(get8(slot), kMessageKind);
    EXPECT_EQ(get32(slot + f::kHandler), kHandler);
    EXPECT_EQ(get16(slot + f::kColumn), 0x17u);
    EXPECT_EQ(get16(slot + f::kLineColumn), 0x17u);
    EXPECT_EQ(get16(slot + f::kRow), 9u);
    EXPECT_EQ(get16(slot + f::kFirstRow), 9u);
    EXPECT_EQ(get16(slot + f::kFont), 0x81u);
    EXPECT_EQ(get16(slot + f::kColour), 0x9EC0u);
    EXPECT_EQ(get16(slot + f::kDelay), 0u);
    EXPECT_EQ(get32(slot + f::kScript), 0x0607AB00u);
    EXPECT_EQ(get8(slot + 0x90), 0u);
    EXPECT_EQ(get8(slot + 0x91), 0u);
}

TEST_F(Messages, spawn_with_every_slot_of_its_range_taken_changes_nothing) {
    // Slots 48 to 303 are marked, 256 in all. Lower slots are left unmarked and must still not be
    // used.
    for (u32 s = 48; s < 304; s++)
        put_bytes(kObjectTable + s * kObjectSlotSize, {1});
    std::vector<u8> before(g_wram_h + (kObjectTable & 0xFFFFF), g_wram_h + (kObjectTableEnd & 0xFFFFF));
    ctx.r[7] = 0x0607AB00;
    ctx.pr = kReturn;
    f_06053D04(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(count(kHandler), 0u);
    EXPECT_EQ(std::vector<u8>(g_wram_h + (kObjectTable & 0xFFFFF), g_wram_h + (kObjectTableEnd & 0xFFFFF)),
              before);
}

// With the real handler in place, a null script and a script that starts with its end byte both
// finish at once. The slot is free again when the call returns.
TEST_F(ModesTest, spawned_message_without_text_frees_its_slot_within_the_call) {
    constexpr u32 kEmptyScript = 0x06020000;
    put_bytes(kEmptyScript, {0});
    put32(kTextPlane, 0x06030000);
    for (u32 script : {0u, kEmptyScript}) {
        ctx.r[4] = 3;
        ctx.r[5] = 9;
        ctx.r[6] = 0x9EC0;
        ctx.r[7] = script;
        ctx.pr = kReturn;
        f_06053D04(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get8(kSlot48), 0u) << script;
        // The handler address stays behind in the freed slot, which shows that the message was
        // really spawned and not refused.
        EXPECT_EQ(get32(kSlot48 + message_field::kHandler), kHandler);
    }
}

// A frame counts when its low three bits are 0. The word then flips bit 12 and is added to 0x9EC0:
// 0x1000 gives 0xAEC0, and 0xE000 gives 0x17EC0, of which 0x7EC0 is kept. The row is 9 for r4 = 0
// and 53 for r4 = 1.
TEST_F(Messages, blinking_message_toggles_its_word_every_eighth_frame) {
    struct Case {
        u32 frame, r4;
        u16 word, word_after;
        bool spawns;
        u32 colour, row;
    } cases[] = {
        {8, 0, 0x0000, 0x1000, true, 0xFFFFAEC0, 9},  {16, 0, 0x1000, 0x0000, true, 0xFFFF9EC0, 9},
        {0, 1, 0xF000, 0xE000, true, 0xFFFF7EC0, 53}, {9, 0, 0x0000, 0x0000, false, 0, 0},
        {15, 1, 0x1000, 0x1000, false, 0, 0},
    };
    put32(kBlinkScript, 0x0607AC00);
    for (const Case& c : cases) {
        g_calls.clear();
        // Freeing the slots makes the message of each case land in slot 48, where the checks look
        // for it.
        for (u32 s = 0; s < kObjectSlots; s++)
            put_bytes(kObjectTable + s * kObjectSlotSize, {0});
        put32(kFrameCount, c.frame);
        put16(kBlinkWord, c.word);
        ctx.r[4] = c.r4;
        ctx.pr = kReturn;
        f_06053DF2(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(get16(kBlinkWord), c.word_after) << c.frame;
        ASSERT_EQ(count(kHandler), c.spawns ? 1u : 0u) << c.frame;
        if (!c.spawns) {
            EXPECT_EQ(ctx.r[0], c.frame);
            continue;
        }
        EXPECT_EQ(get16(kSlot48 + message_field::kColour), c.colour & 0xFFFF);
        EXPECT_EQ(get16(kSlot48 + message_field::kColumn), 23u);
        EXPECT_EQ(get16(kSlot48 + message_field::kRow), c.row);
        EXPECT_EQ(get32(kSlot48 + message_field::kScript), 0x0607AC00u);
    }
}

// ---- The cell-block copy ----

constexpr u32 kSource = 0x06030000, kDestination = 0x06040000;

class CellCopy : public MnkTest {
  protected:
    // Five argument words as the caller pushes them, then the copy.
    void copy(u32 column, u32 row, u32 add, u32 source_column, u32 source_row, u32 width, u32 height,
              u32 destination = kDestination, u32 source = kSource) {
        // The five words take 20 bytes and belong to the caller. The copy must leave them on the
        // stack, hence the check for the same r15 after the return.
        ctx.r[15] = kStack - 20;
        put32(ctx.r[15], source_row);
        put32(ctx.r[15] + 4, destination);
        put32(ctx.r[15] + 8, source);
        put32(ctx.r[15] + 12, width);
        put32(ctx.r[15] + 16, height);
        ctx.r[4] = column;
        ctx.r[5] = row;
        ctx.r[6] = add;
        ctx.r[7] = source_column;
        mark_saved();
        ctx.pr = kReturn;
        f_06053D84(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 20);
        expect_saved();
    }
    // Every source cell names its own offset.
    void number_source() {
        for (u32 k = 0; k < 0x1000; k++)
            put16(kSource + 2 * k, u16(k));
    }
    // Gives the byte offsets of the cells that no longer hold the 0xEEEE mark. The numbered source
    // ends at 0x0FFF, so a copied cell cannot be mistaken for an untouched one.
    std::vector<u32> written() const {
        std::vector<u32> out;
        for (u32 k = 0; k < 0x1000; k++)
            if (get16(kDestination + 2 * k) != 0xEEEE) out.push_back(2 * k);
        return out;
    }
    void mark_destination() {
        for (u32 k = 0; k < 0x1000; k++)
            put16(kDestination + 2 * k, 0xEEEE);
    }
};

// A map row is 64 cells of two bytes, 0x80 in all. Row 48, column 2 is 48 * 0x80 + 4 = 0x1804, and
// source row 8, column 24 is 0x400 + 0x30 = 0x430. The last cell goes from 0x5D6 to 0x19AA.
TEST_F(CellCopy, copies_the_rectangle_row_by_row_from_its_source_position) {
    number_source();
    mark_destination();
    copy(2, 48, 0, 24, 8, 20, 4);
    std::vector<u32> want;
    for (u32 row : {0x1804u, 0x1884u, 0x1904u, 0x1984u})
        for (u32 k = 0; k < 20; k++)
            want.push_back(row + 2 * k);
    EXPECT_EQ(written(), want);
    EXPECT_EQ(get16(kDestination + 0x1804), 0x0430u / 2);
    EXPECT_EQ(get16(kDestination + 0x19AA), 0x05D6u / 2);
}

// Sizes are signed 16-bit values: 0xFFFF is -1, and 0x00010000 has a low half of 0. Either must
// skip the loop, not run it once or 65535 times.
TEST_F(CellCopy, writes_nothing_for_an_empty_or_negative_size) {
    number_source();
    struct Case {
        u32 width, height;
    } cases[] = {{0, 4}, {0xFFFF, 4}, {20, 0}, {20, 0xFFFFFFFF}, {0x00010000, 4}};
    for (const Case& c : cases) {
        mark_destination();
        copy(2, 2, 0, 0, 0, c.width, c.height);
        EXPECT_TRUE(written().empty()) << c.width << "x" << c.height;
    }
}

// 0x0123 becomes 0x1123, and 0xF123 + 0x1000 drops its carry and becomes 0x0123. The second case
// repeats this with junk in the upper half of the added value and of the column.
TEST_F(CellCopy, adds_to_every_cell_keeping_16_bits_and_reads_only_low_halves) {
    put16(kSource, 0x0123);
    put16(kSource + 2, 0xF123);
    struct Case {
        u32 add, column;
    } cases[] = {{0x1000, 2}, {0x00011000, 0x00010002}};
    for (const Case& c : cases) {
        mark_destination();
        copy(c.column, 0x00020000, c.add, 0xFFFF0000, 0x30000, 2, 0x10001);
        EXPECT_EQ(get16(kDestination + 4), 0x1123u);
        EXPECT_EQ(get16(kDestination + 6), 0x0123u);
        EXPECT_EQ(written().size(), 2u);
    }
}

// Column 0xFFFF counts as -1, so row 1 leads to byte 0x80 - 2, the last cell of row 0. Read as
// unsigned it would land far beyond the map.
TEST_F(CellCopy, a_negative_position_addresses_cells_before_the_base) {
    put16(kSource + 0x80 - 2, 0x0042);
    mark_destination();
    copy(0xFFFF, 1, 0, 0xFFFF, 1, 1, 1, kDestination + 0x80, kSource);
    EXPECT_EQ(get16(kDestination + 0x80 + 0x80 - 2), 0x0042u);
}

// The target starts one cell after the source, so each read sees the cell written just before and
// the first value spreads: 1, 1, 1. A copy that guarded against overlap would leave 1, 2, 3.
TEST_F(CellCopy, overlapping_maps_copy_forwards) {
    for (u32 k = 0; k < 4; k++)
        put16(kSource + 2 * k, u16(k + 1));
    copy(1, 0, 0, 0, 0, 3, 1, kSource, kSource);
    EXPECT_EQ(get16(kSource + 2), 1u);
    EXPECT_EQ(get16(kSource + 4), 1u);
    EXPECT_EQ(get16(kSource + 6), 1u);
}

TEST_F(CellCopy, charges_its_blocks_per_cell_in_combat_and_ticks_per_pass_outside) {
    // Returns the cost of one copy in issue units, counting each tick as 15 and adding the part
    // not yet turned into a tick. Both counters are reset first, so that nothing from an earlier
    // copy is included.
    auto units = [&](u32 width, u32 height) {
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        copy(0, 0, 0, 0, 0, width, height);
        return u32(ticks()) * 15 + ostrel_timing::pending_issue_units;
    };
    set({.combat = 1});
    const u32 one = units(1, 1), row = units(20, 1), block = units(20, 4);
    // The cost has to grow with the size: 20 cells cost more than one, and four rows cost more
    // than three single-row copies.
    EXPECT_GT(row, one);
    EXPECT_GT(block, 3 * row);
    set({});
    ctx.poll_budget = kBudget;
    copy(0, 0, 0, 0, 0, 20, 4);
    // 20 * 4 = 80 cells and 4 rows give the lower bound of 84 ticks.
    EXPECT_GE(ticks(), 80 + 4) << "a poll at every cell and every row";
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

} // namespace
