// The send-or-queue rule of the single-command senders, the queue's drain
// and flush, and the bank change.
#include "tests/recompiled/arcade/stv/enemies_g_sound/sound_fixture.h"

namespace sound_test {
namespace {

// Drives the routines that put one command into the mailbox or the queue, those that empty the
// queue, and the bank change, each from hand-set counts and a hand-set busy bit. queue() marks
// each waiting command with its buffer and place, so a byte found later in the mailbox or the
// driver's log tells which command it was. The one-command and flush tests run without the driver
// and read the mailbox just as the routine left it. The drain and the bank change wait for bit 7
// to be cleared, so their tests start the driver and count its batches.
constexpr u32 kNew = 0x82; // the command sent by f_0604C0F8

// Where a command went: the mailbox (buffer 2) or a buffer, and its place.
struct Where {
    u32 buffer, place;
};
// One past the buffer numbers 0 and 1, so it can't be mistaken for a buffer; queued() must not be
// called with it.
constexpr u32 kMailbox = 2;

TEST_F(SoundTest, SingleCommandsAreSentQueuedSpiltOrLost) {
    struct Case {
        const char* name;
        bool busy;
        u32 fill, c0, c1;
        std::vector<u32> mailbox; // code bytes of the places written
        Where at;
        // next is the address behind the command just written: place 5 of buffer 0 gives
        // 0x060D0770 + 16 x 6. A lost command leaves the preset value.
        u32 c0_after, c1_after, fill_after, next;
        bool lost;
    };
    // With the mailbox free, the filling buffer goes out first and the new command joins it if a
    // place is left. With eight waiting none is left, so the buffers switch and the command starts
    // buffer 1. If that one is full too, it spills back into buffer 0, which was just emptied:
    // counts 1 and 8. With the mailbox busy nothing is sent, and the filling buffer, then the
    // other one, is tried without a switch.
    const Case cases[] = {
        {"free, empty", false, 0, 0, 0, {kNew}, {kMailbox, 0}, 0, 0, 0, 0x25A00710, false},
        {"free, three waiting", false, 0, 3, 0, {0x40, 0x41, 0x42, kNew}, {kMailbox, 3}, 0, 0, 1, 0x25A00740, false},
        {"free, seven waiting", false, 1, 0, 7, {0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, kNew}, {kMailbox, 7}, 0, 0, 0,
         0x25A00780, false},
        {"free, eight waiting", false, 0, 8, 0, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}, {1, 0}, 0, 1, 1,
         0x060D07F0 + 16, false},
        {"free, both full", false, 0, 8, 8, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}, {0, 0}, 1, 8, 1,
         0x060D0770 + 16, false},
        {"busy, five waiting", true, 0, 5, 0, {}, {0, 5}, 6, 0, 0, 0x060D0770 + 96, false},
        {"busy, filling full", true, 0, 8, 2, {}, {1, 2}, 8, 3, 0, 0x060D07F0 + 48, false},
        {"busy, second filling full", true, 1, 0, 8, {}, {0, 0}, 1, 8, 1, 0x060D0770 + 16, false},
        {"busy, both full", true, 0, 8, 8, {}, {0, 0}, 8, 8, 0, 0x12345678, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue(c.fill, c.c0, c.c1);
        busy(c.busy);
        put32(kNextCommand, 0x12345678);
        // Counting one loss from 0xFFFF wraps the 16-bit word to 0, so a loss and an untouched
        // word can be told apart.
        put16(kQueueDropped, 0xFFFF);
        g_library.clear();
        // Wider than a byte on purpose: the command must carry 0xA5, the low byte alone.
        ctx.r[4] = 0x1A5;
        mark_saved();
        run(p_stv::f_0604C0F8);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.lost ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(get16(kQueueDropped), c.lost ? 0u : 0xFFFFu);
        EXPECT_EQ(waiting(0), c.c0_after);
        EXPECT_EQ(waiting(1), c.c1_after);
        EXPECT_EQ(get32(kQueueFilling), c.fill_after);
        EXPECT_EQ(get32(kNextCommand), c.next);
        // The bit is either still set from before or raised by the send; queueing alone must not
        // raise it.
        EXPECT_EQ(flag(), c.busy || !c.mailbox.empty());
        EXPECT_EQ(ld8(kMailboxFlag) & 0x7F, 1u) << "the other bits kept";
        for (u32 p = 0; p < 8; p++)
            EXPECT_EQ(placed(p), p < c.mailbox.size() ? c.mailbox[p] : 0xDD) << p;
        if (!c.lost) {
            const auto at = [&](u32 k) {
                return c.at.buffer == kMailbox ? placed(c.at.place, k) : queued(c.at.buffer, c.at.place, k);
            };
            EXPECT_EQ(at(0), kNew);
            EXPECT_EQ(at(2), 0xA5u);
            // queue() fills the mailbox with 0xDD and the bytes behind each queued code byte with
            // 0xEE, so an unwritten byte shows the filler of the place the command went to.
            EXPECT_EQ(at(1), c.at.buffer == kMailbox ? 0xDDu : 0xEEu) << "byte +1 not written";
            EXPECT_EQ(at(3), c.at.buffer == kMailbox ? 0xDDu : 0xEEu);
        }
        // One move of the waiting commands, from the filling buffer's start.
        const u32 waiting = c.fill ? c.c1 : c.c0;
        // With nothing waiting the library must not be called at all, not even with length 0.
        if (!c.busy && waiting) {
            ASSERT_EQ(g_library.size(), 1u);
            EXPECT_EQ(g_library[0], (LibraryCall{kMove, 0x25A00700, queue_buffer(c.fill), 16 * waiting}));
        } else {
            EXPECT_TRUE(g_library.empty());
        }
    }
}

TEST_F(SoundTest, StopAndFadeWriteTheirBytesAndTheStopClearsItsRecordWhenKept) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost);
        // A command is lost only when the mailbox is busy and both buffers hold eight, so the
        // losing round needs all three.
        queue(0, lost ? 8 : 0, lost ? 8 : 0);
        busy(lost);
        for (u32 k = 0; k < 12; k++)
            put8(effect_slot(3) + k, 0x60 + k);
        // Only the low byte, 3, selects the slot and goes into the command.
        ctx.r[4] = 0x103;
        run(p_stv::f_0604BD7A);
        EXPECT_EQ(ctx.r[0], lost ? 0xFFFFFFFFu : 0u);
        // Bytes 6 and 7 of the 12-byte record survive a stop that was sent or queued; a lost stop
        // leaves the whole record, since the sound was never told to end.
        for (u32 k = 0; k < 12; k++)
            EXPECT_EQ(get8(effect_slot(3) + k), lost || k == 6 || k == 7 ? 0x60 + k : 0u) << k;
        if (!lost) {
            EXPECT_EQ(placed(0, 0), 0x02u);
            EXPECT_EQ(placed(0, 2), 3u);
            EXPECT_EQ(placed(0, 3), 0u);
            EXPECT_EQ(placed(0, 4), 0xDDu);
            EXPECT_EQ(get32(kNextCommand), 0x25A00710u);
        }
    }
    // A slot number past the records: the command goes, no record is touched.
    queue(0, 0, 0);
    busy(false);
    const u32 table = get32(kRequestTablePointer);
    // The records are numbered 0 to 7, so a clear done for slot 9 would hit memory behind them.
    ctx.r[4] = 9;
    run(p_stv::f_0604BD7A);
    EXPECT_EQ(placed(0, 2), 9u);
    EXPECT_EQ(get32(kRequestTablePointer), table);

    // The fade: byte +1 of the record cleared, command 5 (slot, 0, byte).
    queue(0, 0, 0);
    busy(false);
    // Byte +1 of slot 3's record, preset to a nonzero value so that the clearing shows.
    put8(0x060D072D, 0x99);
    ctx.r[4] = 3;
    // Only the low byte, 2, may reach byte +4 of the command.
    ctx.r[5] = 0x102;
    mark_saved();
    run(p_stv::f_0604C358);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get8(0x060D072D), 0u);
    EXPECT_EQ(placed(0, 0), 5u);
    EXPECT_EQ(placed(0, 1), 0xDDu);
    EXPECT_EQ(placed(0, 2), 3u);
    EXPECT_EQ(placed(0, 3), 0u);
    EXPECT_EQ(placed(0, 4), 2u);
    EXPECT_EQ(placed(0, 5), 0xDDu);
}

TEST_F(SoundTest, FlushSendsOnlyTheFillingBufferAndOnlyWhenFree) {
    struct Case {
        bool busy;
        u32 fill, c0, c1;
        u32 sent; // commands moved
    };
    // In the first case the mailbox is free and buffer 1 holds three, yet nothing goes out: the
    // filling buffer 0 is empty, and the flush neither looks at the other buffer nor switches to
    // it. In the third, buffer 0's eight are sent and buffer 1, with its three, becomes the
    // filling one.
    const Case cases[] = {{false, 0, 0, 3, 0}, {true, 0, 4, 0, 0}, {false, 0, 8, 3, 8}, {false, 1, 2, 5, 5}};
    for (const Case& c : cases) {
        queue(c.fill, c.c0, c.c1);
        busy(c.busy);
        g_library.clear();
        run(p_stv::f_0604B7DC);
        if (c.sent == 0) {
            EXPECT_TRUE(g_library.empty());
            EXPECT_EQ(waiting(0), c.c0);
            EXPECT_EQ(waiting(1), c.c1);
            EXPECT_EQ(get32(kQueueFilling), c.fill);
            EXPECT_EQ(flag(), c.busy);
            continue;
        }
        ASSERT_EQ(g_library.size(), 1u);
        EXPECT_EQ(g_library[0], (LibraryCall{kMove, 0x25A00700, queue_buffer(c.fill), 16 * c.sent}));
        EXPECT_EQ(placed(0), 0x40 + 8 * c.fill);
        EXPECT_EQ(waiting(c.fill), 0u);
        EXPECT_EQ(waiting(c.fill ^ 1), c.fill ? c.c0 : c.c1);
        EXPECT_EQ(get32(kQueueFilling), c.fill ^ 1);
        EXPECT_TRUE(flag());
    }
}

TEST_F(SoundTest, DrainHandsOverBothBuffersFillingFirst) {
    // Empty: sound RAM is not read (the flag busy would otherwise wait).
    queue(0, 0, 0);
    busy(true);
    run(p_stv::f_0604B83C);
    EXPECT_TRUE(g_library.empty());

    // Starting the driver copies its image over the mailbox and the flag, so queue() and busy()
    // have to come after it.
    start_driver();
    queue(1, 3, 8);
    busy(false);
    run(p_stv::f_0604B83C);
    ASSERT_EQ(g_library.size(), 2u);
    EXPECT_EQ(g_library[0], (LibraryCall{kMove, 0x25A00700, queue_buffer(1), 128}));
    EXPECT_EQ(g_library[1], (LibraryCall{kMove, 0x25A00700, queue_buffer(0), 48}));
    EXPECT_EQ(waiting(0), 0u);
    EXPECT_EQ(waiting(1), 0u);
    // Each batch switches the filling buffer, so two batches end where they began, at 1.
    EXPECT_EQ(get32(kQueueFilling), 1u);
    // The first batch was taken before the second was written; the second
    // may still be in the mailbox.
    ASSERT_GE(batches(), 1u);
    for (u32 p = 0; p < 8; p++)
        EXPECT_EQ(taken(0, p), 0x48 + p);
    EXPECT_EQ(placed(0), 0x40u);
    EXPECT_EQ(placed(2), 0x42u);
    // The second batch moves 48 bytes, places 0 to 2; place 3 still holds the first batch's 0x48 +
    // 3.
    EXPECT_EQ(placed(3), 0x4Bu) << "behind the batch: the last one's bytes";
}

class BankChange : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Lists 0 (one area), 1 (empty), 2 (three areas, the middle one of
        // size 0, the first at an odd place), with the offsets' and sizes'
        // high bits set to show the masks.
        u32 p = 0x25A0A000;
        // A record is 8 bytes: a filler byte, a 24-bit offset into sound RAM, another filler byte
        // and a 24-bit size, high bytes first.
        const auto area = [&](u32 offset, u32 size) {
            const u8 rec[8] = {0x11, u8(offset >> 16), u8(offset >> 8), u8(offset), 0x22,
                               u8(size >> 16), u8(size >> 8), u8(size)};
            for (u8 b : rec)
                st8(p++, b);
        };
        area(0x20000, 4);
        // 0xFF ends a list, so the second one directly behind it makes list 1 empty. List 2 then
        // starts at 0x25A0A00A, after 8 + 1 + 1 bytes.
        st8(p++, 0xFF);
        st8(p++, 0xFF);
        // After masking, this is offset 0x30000 and size 6.
        area(0xF30000, 0xF00006);
        area(0x31000, 0);
        area(0x32000, 3);
        st8(p++, 0xFF);
        // Source addresses lie in rows of 128 bytes, one row for each bank.
        put32(0x060759D0 + 2 * 128, 0x060F3000);
        // The second source belongs to the third area, because an area of size 0 uses up no
        // source.
        put32(0x060759D0 + 2 * 128 + 4, 0x060F3100);
        put_bytes(0x060F3000, {1, 2, 3, 4, 5, 6});
        put_bytes(0x060F3100, {7, 8, 9});
        for (u32 s = 0; s < 8; s++)
            for (u32 k = 0; k < 12; k++)
                put8(effect_slot(s) + k, 0x90 + k);
        // The driver's image ends below 0x2000 and its log starts at 0x3000, so the lists at
        // 0xA000 stay intact.
        start_driver();
    }
};

TEST_F(BankChange, SendsTheBankLoadsItsAreasMarksThemAndForgetsTheSlots) {
    queue(0, 2, 0);
    busy(false);
    put8(kSoundBankByte, 0x55);
    ctx.r[4] = 0x102;
    mark_saved();
    run(p_stv::f_0604B5CA);
    expect_saved();
    EXPECT_EQ(get8(kSoundBankByte), 2u);
    // One batch for the two queued commands, one for the pair 0x10 and 0x08, one for 0x87.
    ASSERT_EQ(batches(), 3u);
    EXPECT_EQ(taken(0, 0), 0x40u); // the drained commands
    EXPECT_EQ(taken(0, 1), 0x41u);
    EXPECT_EQ(taken(1, 0), 0x10u);
    for (u32 k = 2; k <= 6; k++)
        EXPECT_EQ(taken(1, 0, k), 1u);
    EXPECT_EQ(taken(1, 1), 0x08u);
    EXPECT_EQ(taken(1, 1, 2), 2u);
    EXPECT_EQ(taken(2, 0), 0x87u);
    EXPECT_EQ(taken(2, 0, 2), 0u);
    EXPECT_EQ(taken(2, 0, 3), 0u);
    EXPECT_EQ(taken(2, 1), 0x08u) << "the place behind the batch keeps the bank command";
    // The routine comes back only after the driver has taken the last batch too.
    EXPECT_FALSE(flag());
    EXPECT_EQ(get32(kNextCommand), 0x25A00710u);
    // Areas with data: the first and third records, from the first and
    // second sources; the masked offsets and sizes.
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(ld8(0x25A30000 + k), k + 1);
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(ld8(0x25A32000 + k), k + 7);
    // Each area has an 8-byte entry from 0x25A00500 on, marked at its byte +4; the empty second
    // area gets no mark but still counts as a step.
    EXPECT_EQ(ld8(0x25A00504), 0x80u);
    EXPECT_EQ(ld8(0x25A0050C), 0u);
    EXPECT_EQ(ld8(0x25A00514), 0x80u);
    for (u32 s = 0; s < 8; s++)
        for (u32 k = 0; k < 12; k++)
            EXPECT_EQ(get8(effect_slot(s) + k), k == 6 || k == 7 ? 0x90 + k : 0u) << s << " " << k;
}

TEST_F(BankChange, AnEmptyListSendsTheCommandsAndCopiesNothing) {
    queue(0, 0, 0);
    busy(false);
    ctx.r[4] = 1;
    run(p_stv::f_0604B5CA);
    EXPECT_EQ(get8(kSoundBankByte), 1u);
    // No batch comes from the empty queue, so the pair is batch 0 and 0x87 batch 1.
    ASSERT_EQ(batches(), 2u);
    EXPECT_EQ(taken(0, 1, 2), 1u);
    EXPECT_EQ(taken(1, 0), 0x87u);
    for (const LibraryCall& c : g_library)
        EXPECT_NE(c.r4 & 0xFFF00000, 0x25A00000u & 0xFFF00000) << "no area copied";
    EXPECT_EQ(ld8(0x25A00504), 0u);
    EXPECT_EQ(get8(effect_slot(5)), 0u);
}

// In combat a taken branch charges nothing, so only the wait's own charge
// lets the driver run: the change must still come back.
TEST_F(BankChange, TheWaitsAdvanceTimeInCombatToo) {
    for (const stv_test::Flags& f : {stv_test::Flags{1, 0}, stv_test::Flags{1, 1}}) {
        set(f);
        queue(0, 1, 0);
        busy(true);
        // The log is rewound for each round; otherwise the second round would add its batches to
        // those of the first.
        std::memset(g_sound_ram + kLog, 0, 0x400);
        g_sound_ram[kLogEnd + 2] = kLog >> 8;
        g_sound_ram[kLogEnd + 3] = 0;
        ctx.r[4] = 2;
        run(p_stv::f_0604B5CA);
        // The batch already in the mailbox, the queued command, the bank pair and 0x87 make four.
        EXPECT_EQ(batches(), 4u) << int(f.fast);
        EXPECT_FALSE(flag());
    }
}

} // namespace
} // namespace sound_test
