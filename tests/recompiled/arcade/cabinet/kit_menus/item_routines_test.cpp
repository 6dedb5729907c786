// The item routines after the entry and their sequence runner: frames until a
// task ends the wait, the way back to the firmware, the message screen, and
// the third item's stop.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPerFrame = 0x06018688, kEmpty = 0x06018508, kRedraw = 0x060184B8, kPrinter = 0x06017DF4;
// The last three are addresses the fixture plants in the firmware slots and ROM. kTransfer and
// kPerFrame are the sprite writer and credit display that frame_test.cpp runs for real.
constexpr u32 kTransfer = 0x06013AC4, kExitEntry = 0x06001400, kStopEntry = 0x06001404, kHaltEntry = 0x06001408;
inline int g_passes = 0, g_passes_to_run = 1;

void scheduler(SH2Context& ctx) {
    recorder<kit::kTaskScheduler>(ctx);
    // Clears the run flag in the middle of a frame, so the runner still finishes that frame's
    // remaining calls. The count rises before the comparison, so g_passes_to_run must be at least
    // 1 or the loop would not end.
    if (++g_passes == g_passes_to_run) put32(kRunFlag, 0);
}
struct Halted {};
void halt_routine(SH2Context& ctx) {
    recorder<kHaltEntry>(ctx);
    // The exception is the way out of a routine whose last call is not expected to come back; it
    // unwinds to the test's EXPECT_THROW.
    throw Halted{};
}

class ItemRoutines : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_passes = 0;
        g_passes_to_run = 1;
        // recorder takes the address as a template argument, which a loop variable cannot supply,
        // so each instantiation is picked by comparison.
        for (u32 a : {kit::kMatrixReset, kit::kTaskPoolInit, kit::kStartTasks})
            stand_in(a, a == kit::kMatrixReset    ? recorder<kit::kMatrixReset>
                        : a == kit::kTaskPoolInit ? recorder<kit::kTaskPoolInit>
                                                  : recorder<kit::kStartTasks>);
        stand_in(kit::kTaskScheduler, scheduler);
        stand_in(kit::kFrameCommands, recorder<kit::kFrameCommands>);
        stand_in(kTransfer, recorder<kTransfer>);
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        stand_in(kPerFrame, recorder<kPerFrame>);
        stand_in(kEmpty, recorder<kEmpty>);
        stand_in(kRedraw, recorder<kRedraw>);
        put32(service::kExitToFirmware, kExitEntry);
        put32(service::kStopNotice, kStopEntry);
        stand_in(kExitEntry, recorder<kExitEntry>);
        stand_in(kStopEntry, recorder<kStopEntry>);
        g_board.firmware.assign(0x2000, 0);
        // Writes the long high byte first: k = 0 stores 0x06 and k = 3 stores 0x08.
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[service::kHaltRom + k] = u8(kHaltEntry >> (24 - 8 * k));
        stand_in(kHaltEntry, halt_routine);
    }
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    std::vector<u32> order() const {
        std::vector<u32> at;
        for (const Call& c : g_calls)
            at.push_back(c.at);
        return at;
    }
};

TEST_F(ItemRoutines, the_runner_draws_frames_until_a_task_ends_the_wait) {
    for (int passes : {1, 3}) {
        SetUp();
        SCOPED_TRACE(passes);
        g_passes_to_run = passes;
        // Made-up leftovers, so the checks below prove that the runner rebuilds the free list
        // instead of finding it already right.
        put32(kFreeBlocks, 0x06050000);
        put32(kPoolStart + 4, 0x10);
        ctx.r[4] = 0x06026948;
        ctx.r[5] = kPerFrame;
        mark_saved();
        run(f_06010174);
        expect_saved();
        std::vector<u32> want{kit::kMatrixReset, kit::kTaskPoolInit, kit::kStartTasks};
        // A frame is five calls after three of preparation, so one pass gives 8 calls and three
        // passes give 18. The routine passed in r5 runs between the scheduler and the transfer.
        for (int k = 0; k < passes; k++)
            want.insert(want.end(), {kit::kFrameCommands, kit::kTaskScheduler, kPerFrame, kTransfer, kit::kFieldWait});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(g_calls[2].r4, 0x06026948u);
        EXPECT_EQ(get32(kFreeBlocks), kPoolStart);
        EXPECT_EQ(get32(kPoolStart), 0u);
        EXPECT_EQ(get32(kPoolStart + 4), 0x0009E560u);
        EXPECT_EQ(get32(kRunFlag), 0u);
    }
}

TEST_F(ItemRoutines, the_first_item_hands_back_to_the_firmware) {
    put32(kFirmwareStatusWord, 0xFFFFFFFF);
    run(f_0601008A);
    // Just bit 3 is cleared; starting from all ones shows that the other 31 bits survive.
    EXPECT_EQ(get32(kFirmwareStatusWord), 0xFFFFFFF7u);
    EXPECT_EQ(order(), (std::vector<u32>{kit::kMatrixReset, kit::kTaskPoolInit, kit::kStartTasks, kit::kFrameCommands,
                                         kit::kTaskScheduler, kPerFrame, kTransfer, kit::kFieldWait, kExitEntry}));
    EXPECT_EQ(g_calls.back().r4, 1u);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(ItemRoutines, the_second_item_builds_its_screen_then_runs_its_sequence) {
    stand_in(kit::kUnpack, recorder<kit::kUnpack>);
    stand_in(kit::kBlockPlacer, recorder<kit::kBlockPlacer>);
    stand_in(0x0601578C, recorder<0x0601578C>);
    stand_in(0x060164EA, recorder<0x060164EA>);
    run(f_060100F8);
    const std::vector<u32> at = order();
    // Six calls build the screen, three prepare the sequence and five make its single frame. Index
    // 8 is therefore the task start and index 11 the per-frame routine.
    ASSERT_EQ(at.size(), 14u);
    EXPECT_EQ(std::vector<u32>(at.begin(), at.begin() + 6),
              (std::vector<u32>{kit::kHalfCopy, kit::kUnpack, kit::kBlockPlacer, 0x0601578C, 0x060164EA, kRedraw}));
    EXPECT_EQ(g_calls[0].r4, 0x25F00C00u);
    EXPECT_EQ(g_calls[0].r6, 16u);
    EXPECT_EQ(g_calls[1].r5, 0x25E21000u);
    EXPECT_EQ(g_calls[2], (Call{kit::kBlockPlacer, 0, 0x25E64000, 0x000657B4, 0}));
    EXPECT_EQ(g_calls[3].r4, 0x060269BCu);
    EXPECT_EQ(g_calls[4], (Call{0x060164EA, 0x25E64000, 0x25E64000, 0x25E64000, 0x25E64000}));
    EXPECT_EQ(g_calls[8].r4, 0x0602695Cu);
    EXPECT_EQ(at[11], kEmpty);
    EXPECT_EQ(ctx.r[15], kStack);
}

TEST_F(ItemRoutines, the_message_screen_prints_four_texts_at_normal_brightness) {
    stand_in(kPrinter, cursor_recorder<kPrinter>);
    // Nonzero beforehand, so that the zeros expected at the end show a real store.
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        put16(kVdp2Image + offset, 0xFF00);
    mark_saved();
    run(f_06010338);
    expect_saved();
    EXPECT_EQ(g_calls, (std::vector<Call>{{kPrinter, 0x1000, 0x06026A08, 9, 10},
                                          {kPrinter, 0x6000, 0x06026A1C, 11, 10},
                                          {kPrinter, 0x1000, 0x06026A28, 9, 11},
                                          {kPrinter, 0x1000, 0x06026A44, 7, 12},
                                          {kRedraw, g_calls[4].r4, g_calls[4].r5, g_calls[4].r6, g_calls[4].r7}}));
    EXPECT_EQ(get32(kCursorColumn), 9u); // after the fourth text
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(image(0xF0 + 2 * k), 0x0606u);
    for (u32 offset : {0x114u, 0x116u, 0x118u})
        EXPECT_EQ(image(offset), 0u);
}

TEST_F(ItemRoutines, the_third_item_stops_the_board_after_its_sequence) {
    stand_in(0x06010338, recorder<0x06010338>);
    put32(kFirmwareStatusWord, 0x1234);
    put8(kEntryGameBytes, 9);
    ctx.i = 0;
    // run() is not used because it expects a return to kReturn, and this routine leaves through
    // the exception; pr has to be set by hand.
    ctx.pr = kReturn;
    EXPECT_THROW(f_06010106(ctx), Halted);
    EXPECT_EQ(get32(kFirmwareStatusWord), 0u);
    EXPECT_EQ(get8(kEntryGameBytes), 0u);
    EXPECT_EQ(get32(kScrollText), 0x0602690Cu);
    EXPECT_EQ(get32(kScrollStep), 0xFFF60000u);
    const std::vector<u32> at = order();
    // Stop notice, message screen, three calls of preparation, one frame of five, then the halt.
    // That puts the task start at 4 and the per-frame routine at 7.
    ASSERT_EQ(at.size(), 11u);
    EXPECT_EQ(at[0], kStopEntry);
    EXPECT_EQ(g_calls[0].r4, 0u);
    EXPECT_EQ(at[1], 0x06010338u);
    EXPECT_EQ(g_calls[4].r4, 0x06026968u);
    EXPECT_EQ(at[7], kEmpty);
    EXPECT_EQ(at[10], kHaltEntry);
}

} // namespace
} // namespace kit_test
