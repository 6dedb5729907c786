// The backup RAM clear page: its menu, the highlight, the two clear actions
// over the backup window and the small wait and clear routines.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kNotice = 0x06030400;
constexpr u32 kInitService = 0x06030500;

// Backup byte k sits at the odd address 2k + 1 of the window, so byte 3 is read at kBackupWindow +
// 7.
u32 backup_byte(u32 k) { return get8(kBackupWindow + 2 * k + 1); }

class BackupClearTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        stand_in(0x060182F0, recorder<0x060182F0>);
        stand_in(kNotice, recorder<kNotice>);
        stand_in(kInitService, recorder<kInitService>);
        put32(service::kCounterNotice, kNotice);
        // The page finds its init service through a long in the ROM, stored high byte first:
        // 0x06030500 becomes 06 03 05 00. The rest of the image stays 0xFF.
        g_board.firmware.assign(0x80000, 0xFF);
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[service::kBackupInitRom + k] = u8(kInitService >> (24 - 8 * k));
    }
    // g_board outlives the fixture, so the ROM image is emptied here and does not reach the next
    // test.
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    size_t count(u32 at) const {
        return size_t(std::count_if(g_calls.begin(), g_calls.end(), [&](const Call& c) { return c.at == at; }));
    }
    // Fills 0x2100 bytes, 0x100 more than the 0x2000 that the full clear covers, so that a clear
    // running too far shows at byte 0x2000.
    void fill_backup(u32 value) {
        for (u32 k = 0; k < 0x2100; k++)
            put8(kBackupWindow + 2 * k + 1, value);
    }
};

// The page runs with both actions and the highlight replaced by recorders, so only its choice is
// tested. Two waits belong to the page itself and 60 more to an action: 2 in the first case, 62 in
// the second.
TEST_F(BackupClearTest, PageRunsTheChosenActionOnly) {
    struct Case {
        const char* why;
        u32 pressed;
        size_t counter, full, highlight;
    };
    const Case cases[] = {
        {"select at once leaves on line 2", kSelectBits, 0, 0, 0},
        {"move and select act on line 0", kSelectBits | kMoveBits, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both cases share one fixture, and counts left from the first would add to the second's.
        g_calls.clear();
        stand_in(0x0601D0F8, recorder<0x0601D0F8>);
        stand_in(0x0601D1AC, recorder<0x0601D1AC>);
        stand_in(0x0601D014, recorder<0x0601D014>);
        put16(kMenuSwitches + kPressedOffset, c.pressed);
        mark_saved();
        run(f_0601CE88);
        expect_saved();
        EXPECT_EQ(count(0x0601D0F8), c.counter);
        EXPECT_EQ(count(0x0601D1AC), c.full);
        EXPECT_EQ(count(0x0601D014), c.highlight);
        EXPECT_EQ(count(kit::kFieldWait), 1 + 1 + (c.counter + c.full) * 60);
        EXPECT_EQ(get32(kRunFlag), 0u);
    }
}

TEST_F(BackupClearTest, HighlightRecoloursThirtyThreeCells) {
    for (u32 layout : {0u, 1u}) {
        SCOPED_TRACE(layout);
        for (u32 k = 0; k < 0x1600; k += 2)
            put16(kTextMap + k, 0x7041);
        put8(kLayoutByte, layout);
        ctx.r[4] = 1;
        run(f_0601D014);
        EXPECT_EQ(get32(kCursorColumn), 10u);
        EXPECT_EQ(get32(kCursorRow), 10u);
        const u32 step = layout ? 128 : 2;
        const u32 first = layout ? kTextMap + 10 * 128 + 33 * 2 : kTextMap + 10 * 128 + 10 * 2;
        // Only the top four bits change, 0x7041 to 0x1041; the character stays. The cells on
        // either side of the 33 must keep their old value.
        for (u32 k = 0; k < 33; k++)
            EXPECT_EQ(get16(first + k * step), 0x1041u) << k;
        EXPECT_EQ(get16(first + 33 * step), 0x7041u);
        EXPECT_EQ(get16(first - step), 0x7041u);
    }
}

// The count is signed: -1 gives no wait, where an unsigned count would run for billions.
TEST_F(BackupClearTest, FrameWaitCountsDownFromR4) {
    for (const auto& [n, waits] : std::vector<std::pair<u32, size_t>>{{0, 0}, {u32(-1), 0}, {1, 1}, {3, 3}}) {
        SCOPED_TRACE(i32(n));
        g_calls.clear();
        mark_saved();
        ctx.r[4] = n;
        run(f_0601D0C8);
        expect_saved();
        EXPECT_EQ(count(kit::kFieldWait), waits);
    }
}

TEST_F(BackupClearTest, MessageAreaClearIsUprightWhateverTheLayout) {
    for (u32 k = 0; k < 0x1600; k += 2)
        put16(kTextMap + k, 0x7041);
    put8(kLayoutByte, 1);
    run(f_0601D090);
    EXPECT_EQ(get32(kCursorColumn), 7u);
    EXPECT_EQ(get32(kCursorRow), 15u);
    u32 cleared = 0;
    for (u32 k = 0; k < 0x1600; k += 2)
        if (get16(kTextMap + k) == 0) cleared++;
    // Columns 7 to 35 by rows 15 to 20 make 174 cells. The total rules out stray clears elsewhere,
    // and the four cells below fix the rectangle's far edges.
    EXPECT_EQ(cleared, 6u * 29u);
    EXPECT_EQ(cell(7, 15), 0u);
    EXPECT_EQ(cell(35, 20), 0u);
    EXPECT_EQ(cell(36, 20), 0x7041u);
    EXPECT_EQ(cell(7, 21), 0x7041u);
}

// Two ranges are cleared, bytes 0 to 3 and 0x1E80 to 0x1FFF. Their neighbours 4, 0x1E7F and 0x2000
// must keep the 0xAA of the fill.
TEST_F(BackupClearTest, CounterClearZeroesTheHeadAndTheCounterArea) {
    fill_backup(0xAA);
    mark_saved();
    run(f_0601D0F8);
    expect_saved();
    for (u32 k : {0u, 3u, 0x1E80u, 0x1F00u, 0x1FFFu})
        EXPECT_EQ(backup_byte(k), 0u) << k;
    for (u32 k : {4u, 0x1E7Fu, 0x2000u})
        EXPECT_EQ(backup_byte(k), 0xAAu) << k;
    EXPECT_EQ(count(kNotice), 1u);
    EXPECT_EQ(count(kit::kFieldWait), 60u);
    EXPECT_EQ(g_calls.back(), (Call{0x06017DF4, 0x4000, 0x06027CC5, 7, 20}));
}

TEST_F(BackupClearTest, FullClearZeroesTheWindowAndNumbersItsSteps) {
    fill_backup(0xAA);
    put8(kLayoutByte, 1);
    mark_saved();
    run(f_0601D1AC);
    expect_saved();
    EXPECT_EQ(backup_byte(0), 0u);
    EXPECT_EQ(backup_byte(0x1FFF), 0u);
    EXPECT_EQ(backup_byte(0x2000), 0xAAu);
    EXPECT_EQ(count(kInitService), 1u);
    EXPECT_EQ(count(kit::kFieldWait), 30u + 30u + 4u * 15u);
    // The step head moved the cursor 2 on: the digit and blank at columns 9, 10.
    for (u32 k = 0; k < 4; k++) {
        // The layout is turned here, so row 16 is cell 27 of its line, and each later step lies
        // one cell to the left. The digits run from 0x6031 to 0x6034, '1' to '4'.
        const u32 row = 16 + k;
        EXPECT_EQ(get16(kTextMap + 9 * 128 + (43 - row) * 2), 0x6031u + k) << k;
        EXPECT_EQ(get16(kTextMap + 10 * 128 + (43 - row) * 2), 0x6020u) << k;
    }
    EXPECT_EQ(g_calls.back(), (Call{0x06017DF4, 0x4000, 0x06027CC5, 7, 20}));
}

} // namespace
} // namespace kit_test
