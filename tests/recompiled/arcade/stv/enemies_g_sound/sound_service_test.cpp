// The per-frame sound service, the fixed commands, the start-up, and the
// tracked object sounds.
#include "tests/recompiled/arcade/stv/enemies_g_sound/sound_fixture.h"

namespace sound_test {
namespace {

TEST_F(SoundTest, ServiceCopiesStatusFreesSilentSlotsByMinimumTimeAndAges) {
    struct Case {
        const char* name;
        u32 code, minimum, age, status, status2;
        u32 code_after, age_after;
    };
    // The age is compared before it is counted up: with a minimum of 255, age 254 keeps the slot
    // and becomes 255, while age 255 frees it and still becomes 256. The age is a 16-bit word, so
    // 0xFFFF goes to 0. It also runs on in a free slot. Only the first status byte decides
    // silence; a second one of 0 frees nothing.
    const Case cases[] = {
        {"silent, no minimum", 6, 0, 0, 0, 9, 0, 1},
        {"silent, younger than the minimum", 6, 255, 254, 0, 0, 6, 255},
        {"silent, at the minimum", 6, 255, 255, 0, 0, 0, 256},
        {"playing", 6, 0, 0xFFFF, 1, 0, 6, 0},
        {"free", 0, 0, 7, 0, 5, 0, 8},
        {"second status alone silent", 6, 0, 3, 2, 0, 6, 4},
    };
    queue(0, 0, 0);
    busy(false);
    put32(kDriverRunning, 1);
    for (u32 n = 0; n < 6; n++) {
        const Case& c = cases[n];
        // Each slot gets a sound number of its own, 6 to 11, so that each case can have its own
        // minimum time.
        entry(6 + n, 0, 0, 0, c.minimum);
        hold(n, c.code ? 6 + n : 0, c.age);
        put8(effect_slot(n) + 1, 0x31);
        put32(effect_slot(n) + 8, 0x12345678);
        // The status pairs start directly behind the mailbox's eight 16-byte places.
        st8(0x25A00780 + 2 * n, c.status);
        st8(0x25A00781 + 2 * n, c.status2);
    }
    // Refills the mailbox with 0xDD up to 0x25A0077F only, so the status bytes just written stay.
    queue(0, 2, 0);
    busy(false);
    mark_saved();
    run(p_stv::f_0604B8B2);
    expect_saved();
    for (u32 n = 0; n < 6; n++) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        const u32 r = effect_slot(n);
        EXPECT_EQ(get8(r), c.code_after ? 6 + n : 0);
        EXPECT_EQ(get8(r + 2), c.status);
        EXPECT_EQ(get8(r + 3), c.status2);
        EXPECT_EQ(get16(r + 4), c.age_after & 0xFFFF);
        // Freeing a slot clears its code byte only; byte +1 and the long at +8 are left as they
        // were.
        EXPECT_EQ(get8(r + 1), 0x31u);
        EXPECT_EQ(get32(r + 8), 0x12345678u);
    }
    EXPECT_EQ(waiting(0), 0u) << "the queue flushed first";
    EXPECT_TRUE(flag());

    // Not running: nothing at all.
    put32(kDriverRunning, 0);
    queue(0, 2, 0);
    busy(false);
    // A status that would show up in the record if the service still copied it.
    st8(0x25A00780, 0x44);
    run(p_stv::f_0604B8B2);
    EXPECT_EQ(waiting(0), 2u);
    EXPECT_EQ(get8(effect_slot(0) + 2), 0u);
    // Still the 1 counted by the first run.
    EXPECT_EQ(get16(effect_slot(0) + 4), 1u);
}

TEST_F(SoundTest, FixedCommandsFollowTheQueueIntoTheFirstPlace) {
    struct Case {
        SH2Fn fn;
        std::vector<u32> bytes; // +0, +2, +3, +4 (0x100: not written)
    };
    // r4 is 0x1234, and commands that take a parameter carry its low byte, 0x34; the first takes
    // none.
    const Case cases[] = {
        {p_stv::f_0604BF34, {6, 0x100, 0x100, 0x100}},
        {p_stv::f_0604C234, {5, 8, 0, 0x34}},
        {p_stv::f_0604C290, {3, 0x34, 0x100, 0x100}},
        {p_stv::f_0604C2E4, {4, 0x34, 0x100, 0x100}},
    };
    // Each of these routines sends the queue and waits for it to be taken before writing, which
    // can end only with the driver running.
    start_driver();
    for (const Case& c : cases) {
        queue(0, 3, 0);
        busy(false);
        std::memset(g_sound_ram + kLog, 0, 0x400);
        g_sound_ram[kLogEnd + 2] = kLog >> 8;
        g_sound_ram[kLogEnd + 3] = 0;
        for (u32 s = 0; s < 8; s++)
            for (u32 k = 0; k < 12; k++)
                put8(effect_slot(s) + k, 0x90 + k);
        // Points into buffer 0; the routine has to set it to the place behind its own command.
        put32(kNextCommand, 0x060D0790);
        ctx.r[4] = 0x1234;
        mark_saved();
        run(c.fn);
        expect_saved();
        ASSERT_GE(batches(), 1u);
        EXPECT_EQ(taken(0, 0), 0x40u) << "the queue went first";
        EXPECT_EQ(taken(0, 2), 0x42u);
        EXPECT_TRUE(flag()) << "the command itself not waited for";
        const u32 at[] = {0, 2, 3, 4};
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(placed(0, at[k]), c.bytes[k] == 0x100 ? (at[k] == 0 ? 0x40u : 0xEEu) : c.bytes[k]) << k;
        EXPECT_EQ(placed(0, 1), 0xEEu);
        EXPECT_EQ(get32(kNextCommand), 0x25A00710u);
        // Command 6 also clears the records of all eight slots; the other three leave them alone.
        const bool all = c.fn == p_stv::f_0604BF34;
        for (u32 s = 0; s < 8; s++)
            for (u32 k = 0; k < 12; k++)
                EXPECT_EQ(get8(effect_slot(s) + k), !all || k == 6 || k == 7 ? 0x90 + k : 0u);
        // Let the driver take it before the next case.
        while (flag())
            tick(ctx);
    }
}

TEST_F(SoundTest, StartUpLoadsTheDriverSendsItsCommandsAndLoadsTheCurrentBank) {
    g_board.cartridge.assign(0x408000, 0xFF);
    const std::vector<u8> image = driver_image();
    std::copy(image.begin(), image.end(), g_board.cartridge.begin() + 0x400000);
    // The start-up has to write 0x80 over this after the copy, so a different value is placed in
    // the image.
    g_board.cartridge[0x4004E1] = 0x11;
    // Area lists: bank 0 empty, bank 1 one area of 2 bytes at 0x20000.
    std::fill(g_board.cartridge.begin() + 0x407000, g_board.cartridge.begin() + 0x408000, 0);
    // Bank 0 is the lone 0xFF; bank 1 has one record, offset 0x020000 and size 2, and its own
    // 0xFF.
    const u8 lists[] = {0xFF, 0, 0x02, 0x00, 0x00, 0, 0, 0, 2, 0xFF};
    std::copy(std::begin(lists), std::end(lists), g_board.cartridge.begin() + 0x407000);
    put32(0x060759D0 + 128, 0x060F3000);
    put_bytes(0x060F3000, {0xAB, 0xCD});
    // Behind the 0x6800 bytes loaded for the driver but inside the cleared range, so these must
    // become 0.
    for (u32 k = 0; k < 0x100; k++)
        st8(0x25A06800 + k, 0x5A);
    // The first byte past the 0xB000 that are cleared; it must survive.
    st8(0x25A0B000, 0x66);
    st8(0x2010007B, 0x18); // pins 3 and 4 driven
    put8(0x0600065B, 0x41);
    put8(kSoundBankByte, 1);
    put8(kStartupParameter, 0x3C);
    // Commands left over from before: the start-up has to drop them, and none may appear in a
    // batch.
    queue(1, 5, 2);
    put16(kTrackedSequence, 0x1234);
    for (u32 k = 0; k < 48; k++)
        put8(kTrackedEntries + k, 0x77);
    // start_driver() is not used here: the start-up itself has to bring the image from the
    // cartridge into sound RAM and set the sound CPU going.
    ctx.poll_budget = 0;
    ctx.r[4] = 0x0606186C;
    mark_saved();
    run(p_stv::f_0604B508);
    expect_saved();
    EXPECT_EQ(get32(kRequestTablePointer), 0x0606186Cu);
    EXPECT_EQ(get32(kDriverRunning), 1u);
    EXPECT_EQ(get8(0x0600065B), 0x41u);
    EXPECT_EQ(ld8(0x25A004E1), 0x80u);
    EXPECT_EQ(ld8(0x25A06800), 0u);
    EXPECT_EQ(ld8(0x25A0B000), 0x66u);
    EXPECT_EQ(ld8(0x25A20000), 0xABu);
    EXPECT_EQ(ld8(0x25A20001), 0xCDu);
    EXPECT_EQ(get8(kSoundBankByte), 1u);
    // Batches the driver took: 0x82/0x10, the bank's 0x10/0x08, 0x87; the
    // last pair still waits.
    ASSERT_EQ(batches(), 3u);
    EXPECT_EQ(taken(0, 0), 0x82u);
    EXPECT_EQ(taken(0, 0, 2), 0u);
    EXPECT_EQ(taken(0, 1), 0x10u);
    EXPECT_EQ(taken(1, 1), 0x08u);
    EXPECT_EQ(taken(1, 1, 2), 1u);
    EXPECT_EQ(taken(2, 0), 0x87u);
    EXPECT_TRUE(flag());
    EXPECT_EQ(placed(0), 0x82u);
    EXPECT_EQ(placed(0, 2), 0x3Cu);
    EXPECT_EQ(placed(1), 0x0Eu);
    EXPECT_EQ(placed(1, 2), 7u);
    EXPECT_EQ(placed(1, 3), 0x80u);
    EXPECT_EQ(get32(kNextCommand), 0x25A00720u);
    EXPECT_EQ(waiting(0), 0u);
    EXPECT_EQ(waiting(1), 0u);
    EXPECT_EQ(get32(kQueueFilling), 0u);
    EXPECT_EQ(get16(kTrackedSequence), 8u);
    for (u32 k = 0; k < 48; k++)
        EXPECT_EQ(get8(kTrackedEntries + k), 0u);
    // Their order matters: a fill after either move would wipe out what was loaded.
    const std::vector<LibraryCall> loads(g_library.begin(), g_library.begin() + 3);
    EXPECT_EQ(loads, (std::vector<LibraryCall>{{kFill, 0x25A00000, 0, 0xB000},
                                               {kMove, 0x25A00000, 0x22400000, 0x6800},
                                               {kMove, 0x25A0A000, 0x22407000, 0x1000}}));
    // The board is shared by the tests, so the cartridge made up here is taken out again.
    g_board.cartridge.clear();
}

class Tracked : public SoundTest {
  protected:
    static constexpr u32 kRequest = 0x0604B97A, kStop = 0x0604BD7A;
    inline static std::deque<u32> slots;
    void SetUp() override {
        SoundTest::SetUp();
        slots.clear();
        stand_in(kRequest, [](SH2Context& ctx) {
            log_call(kRequest, ctx);
            ctx.r[0] = take(slots, 0xFFFFFFFF);
            rts(ctx);
        });
        stand_in(kStop, logging<kStop>);
    }
    u32 track(u32 code) {
        g_calls.clear();
        ctx.r[4] = code;
        mark_saved();
        run(p_stv::f_0604C3DC);
        expect_saved();
        return ctx.r[0];
    }
    // An entry is three words: sound code, sequence number, slot. Code 0 marks it free.
    static void tracked(u32 i, u32 code, u32 seq, u32 slot) {
        put16(kTrackedEntries + 6 * i, code);
        put16(kTrackedEntries + 6 * i + 2, seq);
        put16(kTrackedEntries + 6 * i + 4, slot);
    }
    static std::vector<u32> entry_words(u32 i) {
        return {get16(kTrackedEntries + 6 * i), get16(kTrackedEntries + 6 * i + 2), get16(kTrackedEntries + 6 * i + 4)};
    }
};

TEST_F(Tracked, RequestsTakeTheHighestFreeEntryOrRefreshTheirOwn) {
    put16(kTrackedSequence, 8);
    tracked(0, 0x30, 1, 1);
    tracked(1, 0x31, 2, 2);
    tracked(3, 0x33, 3, 3);
    tracked(4, 0x34, 4, 4);
    for (u32 i = 6; i < 8; i++)
        tracked(i, 0x40 + i, 5, 5);
    // Entries 2 and 5 are free, and the search has to end at 5.
    slots = {6};
    EXPECT_EQ(track(0x18), 9u);
    EXPECT_EQ(calls_of(kRequest)[0].r4, 0x18u);
    EXPECT_EQ(calls_of(kRequest)[0].r5, 64u);
    EXPECT_EQ(entry_words(5), (std::vector<u32>{0x18, 9, 6}));
    EXPECT_EQ(entry_words(2), (std::vector<u32>{0, 0, 0}));
    // Again on another slot: the old slot stopped after the new start.
    slots = {2};
    EXPECT_EQ(track(0x18), 10u);
    // The new sound starts first, and only then is slot 6 stopped.
    EXPECT_EQ(targets({kRequest, kStop}), (std::vector<u32>{kRequest, kStop}));
    EXPECT_EQ(calls_of(kStop)[0].r4, 6u);
    EXPECT_EQ(entry_words(5), (std::vector<u32>{0x18, 10, 2}));
    // On the same slot: no stop.
    slots = {2};
    EXPECT_EQ(track(0x18), 11u);
    EXPECT_EQ(count(kStop), 0u);
    // No sound: 0, a number used up, entries unchanged.
    slots = {0xFFFFFFFF};
    EXPECT_EQ(track(0x33), 0u);
    // The number is drawn even though the request failed, so the next success gets 13.
    EXPECT_EQ(get16(kTrackedSequence), 12u);
    EXPECT_EQ(entry_words(3), (std::vector<u32>{0x33, 3, 3}));
    // All entries taken: plays untracked, the number returned.
    tracked(2, 0x32, 1, 1);
    slots = {4};
    EXPECT_EQ(track(0x99), 13u);
    for (u32 i = 0; i < 8; i++)
        EXPECT_NE(entry_words(i)[0], 0x99u);
}

TEST_F(Tracked, SequenceNumbersSkipZeroAndSignExtend) {
    struct Case {
        u32 before, result;
    };
    // 0 means no sound and is skipped: 0xFFFF goes on to 1. The 16-bit number comes back
    // sign-extended, so 0x8000 is returned as 0xFFFF8000.
    const Case cases[] = {{0xFFFF, 1}, {0x7FFF, 0xFFFF8000}, {0xFFFE, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        put16(kTrackedSequence, c.before);
        slots = {1};
        EXPECT_EQ(track(0x8026), c.result);
        // Frees entry 7, the highest, so the next case takes it anew instead of refreshing it.
        put16(kTrackedEntries + 6 * 7, 0);
    }
    // Demo play without sound: nothing at all.
    put16(kTrackedSequence, 20);
    put16(0x060BD9A0, 0x0080);
    put32(0x0608DBF0, 1);
    EXPECT_EQ(track(0x8026), 0u);
    // Unlike a refused request, this one draws no number.
    EXPECT_EQ(get16(kTrackedSequence), 20u);
    EXPECT_TRUE(g_calls.empty());
    // The word at 0x060BD9A0 still holds 0x0080, so that alone does not silence the request.
    put32(0x0608DBF0, 0);
    slots = {1};
    EXPECT_EQ(track(0x8026), 21u);
}

TEST_F(Tracked, StopBySequenceNumberStopsTheFirstMatchAndFreesIt) {
    tracked(1, 0x30, 7, 4);
    tracked(2, 0x31, 7, 5);
    // 0x10007 matches as 7, since only the low 16 bits count. 0 must stop nothing, although entry
    // 1 has just been freed and holds number 0.
    for (u32 n : {0x10007u, 0u, 9u}) {
        g_calls.clear();
        ctx.r[4] = n;
        mark_saved();
        run(p_stv::f_0604C4F8);
        expect_saved();
        if (n == 0x10007) {
            ASSERT_EQ(calls_of(kStop).size(), 1u);
            EXPECT_EQ(calls_of(kStop)[0].r4, 4u);
            EXPECT_EQ(entry_words(1), (std::vector<u32>{0, 0, 0}));
            EXPECT_EQ(entry_words(2), (std::vector<u32>{0x31, 7, 5}));
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
}

} // namespace
} // namespace sound_test
