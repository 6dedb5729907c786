// The restart commands' stepping of the selection, their clock change and
// block restore, the cabinet menu command and the program start.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

struct Left {
    u32 at;
};
void restart(SH2Context&) {
    g_calls.push_back({0x7C4, ld8(0x06000650), ld32(0x06000824), 0, 0});
    throw Left{0x7C4};
}

class SlotCommand : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x7678, recorded<0x7678>);
        stand_in(0x3770, recorded<0x3770>);
        stand_in(0x426C, recorded<0x426C>);
        stand_in(0x0D10, recorded<0x0D10>);
        stand_in(0x77C4, restart);
        put32(0x06000678, 0x7678);
        put32(0x060002C4, 0x77C4);
    }
    void command(SH2Fn fn) {
        g_calls.clear();
        try {
            fn(ctx);
        } catch (const Left&) {
        }
    }
};

TEST_F(SlotCommand, the_commands_step_the_selection_and_restart) {
    struct Case {
        SH2Fn fn;
        u8 before, after;
        u32 flags, clock;
        bool port, block, clock_change, before_call;
    };
    // f_00004170 steps up and goes to 0 from 3 or above; f_00004186 turns 4 into 0 and keeps 2;
    // f_000041C2 selects 4; f_000041D0 keeps the selection and skips the call through 0x06000678;
    // f_000041E6 goes round through 3 and 4 back to 0. Each row expects either the port select or
    // the block restore. The restore comes with flag bit 1, or with f_000041E6's step from 3 to 4,
    // and only there does a clock word of 0 bring the clock change.
    const Case cases[] = {
        {f_00004170, 0, 1, 0, 1, true, false, false, true},   {f_00004170, 3, 0, 0, 1, true, false, false, true},
        {f_00004170, 4, 0, 0, 1, true, false, false, true},   {f_00004170, 0xFF, 0, 0, 1, true, false, false, true},
        {f_00004186, 4, 0, 0, 1, true, false, false, true},   {f_00004186, 2, 2, 0, 1, true, false, false, true},
        {f_00004186, 4, 0, 2, 1, false, true, false, true},   {f_00004186, 2, 2, 2, 0, false, true, true, true},
        {f_000041C2, 1, 4, 0, 1, true, false, false, true},   {f_000041D0, 3, 3, 0x45, 1, true, false, false, false},
        {f_000041E6, 2, 3, 0, 0, true, false, false, true},   {f_000041E6, 3, 4, 0, 0, false, true, true, true},
        {f_000041E6, 3, 4, 0, 1, false, true, false, true},   {f_000041E6, 4, 0, 0, 0, true, false, false, true},
    };
    for (const Case& c : cases) {
        put8(0x06000650, c.before);
        put32(0x06000824, c.flags);
        put32(0x06000324, c.clock);
        command(c.fn);
        SCOPED_TRACE(testing::Message() << int(c.before) << " flags " << c.flags << " clock " << c.clock);
        EXPECT_EQ(get8(0x06000650), c.after);
        EXPECT_EQ(g_calls.back().at, 0x7C4u) << "restarted through the word";
        EXPECT_EQ(calls_to(0x3770).size(), c.port ? 1u : 0u);
        // The port select must get the new selection, not the one held before the step.
        if (c.port) { EXPECT_EQ(calls_to(0x3770)[0].r4, c.after); }
        EXPECT_EQ(calls_to(0x0D10).size(), c.block ? 1u : 0u);
        EXPECT_EQ(calls_to(0x426C).size(), c.clock_change ? 1u : 0u);
        if (c.clock_change) { EXPECT_EQ(calls_to(0x426C)[0].r4, 1u); }
        EXPECT_EQ(calls_to(0x7678).size(), c.before_call ? 1u : 0u);
    }
    // The restart with start record 1.
    EXPECT_EQ(get8(0x06000656), 1u);
}

TEST_F(SlotCommand, the_restart_command_resets_the_flags_whole) {
    put8(0x06000650, 2);
    put32(0x06000824, 0xFFFFFFFF);
    command(f_000041D0);
    EXPECT_EQ(g_calls.back().r5, 0x214u);
}

TEST_F(SlotCommand, the_menu_command_leaves_the_re_entry_at_the_menu_re_entry) {
    stand_in(0x7238, recorded<0x7238>);
    stand_in(0x06010808, [](SH2Context&) { throw Left{0x06010808}; });
    put32(0x06000238, 0x7238);
    command(f_00004228);
    // SetUp had put 0x77C4 in this word. The command replaces it, so a later restart through the
    // word goes to 0x3470.
    EXPECT_EQ(get32(0x060002C4), 0x3470u);
    EXPECT_EQ(get32(0x06000800), 1u);
    EXPECT_EQ(get8(0x0600082C), 1u);
    EXPECT_EQ(calls_to(0x7678).size(), 1u);
    EXPECT_EQ(calls_to(0x7238).size(), 1u);
}

TEST_F(SlotCommand, the_start_loads_and_starts_by_record_2) {
    stand_in(0x34C4, recorded<0x34C4>);
    stand_in(0x471A, recorded<0x471A>);
    stand_in(0x4500, [](SH2Context& c) {
        // Logs r0 and the start record byte at the moment of the jump. The record is 2 here, where
        // the restart commands leave 1.
        g_calls.push_back({0x4500, c.r[0], ld8(0x06000656), 0, 0});
        throw Left{0x4500};
    });
    command(f_0000424C);
    EXPECT_EQ(calls_to(0x34C4).size(), 1u);
    EXPECT_EQ(calls_to(0x471A).size(), 1u);
    EXPECT_EQ(calls_to(0x4500)[0], (Call{0x4500, 0x06004F10, 2, 0, 0}));
}

} // namespace
} // namespace firmware_test

namespace firmware_test {
namespace {

TEST_F(FirmwareTest, the_slot_select_keeps_the_eeprom_pins_and_records_the_slot) {
    // The real routine is installed at its own address because the slot select calls it through
    // the word at 0x06000690.
    stand_in(0x4596, p_firmware::f_00004596);
    put32(0x06000690, 0x4596);
    // The slot is merged into the shadow byte after bits 0 and 1 are cleared, and bits 2-4 stay:
    // 0x1D becomes 0x1C, and slot 2 makes it 0x1E. From 0x03 nothing is left, so slot 4 gives
    // 0x04.
    for (auto [shadow, slot, written] : {std::tuple{0x1Du, 2u, 0x1Eu}, {0x03u, 4u, 0x04u}}) {
        put8(0x0600065A, shadow);
        ctx.r[4] = slot;
        call_routine(p_firmware::f_00003770);
        EXPECT_EQ(get8(0x0600065A), written);
        EXPECT_EQ(get8(0x06000650), slot);
    }
}

TEST_F(FirmwareTest, the_game_area_base_follows_the_slot_with_a_signed_product) {
    // The base is 0x20180100 plus the slot times 0xF00, with the product cut to a signed 16-bit
    // value. Slot 8 gives 0x7800 and still fits; slot 9 gives 0x8700, which counts as -0x7900 and
    // lands below the start at 0x20178800.
    const std::pair<u32, u32> cases[] = {{0, 0x20180100}, {3, 0x20182E00}, {4, 0x20183D00},
                                         {8, 0x20187900}, {9, 0x20178800}};
    for (auto [slot, base] : cases) {
        put8(0x06000650, slot);
        // The multiplication goes through macl, so the routine has to put the caller's value back.
        ctx.macl = 0x600DF00D;
        run(p_firmware::f_0000372C);
        EXPECT_EQ(ctx.r[0], base) << slot;
        EXPECT_EQ(ctx.macl, 0x600DF00Du);
    }
}

TEST_F(FirmwareTest, the_tick_count_is_read_through_the_lane_service) {
    // Four different bytes show the order: the first backup byte becomes the top byte of the
    // result.
    for (u32 k = 0; k < 4; k++)
        g_board.backup[k] = u8(k);
    run(p_firmware::f_00003744);
    EXPECT_EQ(ctx.r[0], 0x00010203u);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace firmware_test
