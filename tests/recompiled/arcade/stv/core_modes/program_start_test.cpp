// The entries, the C start-up, the main mode loop and the initialisation.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "runtime/tools/player_state.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

struct Stop {}; // thrown by a stand-in to leave a loop that never returns

std::vector<u32> g_calls; // SH-2 addresses of the stand-ins, in call order
int g_left = 0;           // calls until a stand-in stops the run
std::vector<u8> g_modes;  // what each handler call writes to mode_byte next

template <u32 Address> void recorder(SH2Context& ctx) {
    g_calls.push_back(Address);
    // This handler adds a second entry, the combat flag at the moment of the call, so one call to
    // it makes g_calls grow by two.
    if (Address == 0x06012206) g_calls.push_back(ostrel_timing::combat_active);
    // The throw comes after the logging but before the mode write: the last call is still in
    // g_calls and uses up no queued mode. Starting from 0 the counter goes negative, so no stop
    // happens.
    if (--g_left == 0) throw Stop{};
    if (!g_modes.empty()) {
        put8(kModeByte, g_modes.front());
        g_modes.erase(g_modes.begin());
    }
    rts(ctx);
}

constexpr u32 kInit = 0x060058A0;
// Index m - 1 belongs to mode m. Modes 6 and 12 share 0x06012206 and therefore also the offset 150
// in kOffsets.
constexpr u32 kHandlers[] = {0x060060BE, 0x06006614, 0x0600639C, 0x0604CCD0, 0x060513FC,
                             0x06012206, 0x0600BB52, 0x06006EB4, 0x06007498, 0x0600A0F2,
                             0x0600B2B0, 0x06012206, 0x06006BFC, 0x0604E6AC};
constexpr i16 kOffsets[] = {60, 70, 78, 130, 140, 150, 94, 102, 110, 120, 86, 150, 158, 168};

class ProgramStart : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_modes.clear();
        g_left = 0;
        // The loop reads its jump offsets from memory, so the table must be there before any run.
        // An offset counts from 0x06005B60.
        for (u32 m = 0; m < 14; m++)
            put16(0x06005B80 + 2 * m, u16(kOffsets[m]));
        stand_in(kInit, recorder<kInit>);
        stand_in_handlers<0>();
        sh2_hooks_clear();
    }
    void TearDown() override {
        sh2_hooks_clear();
        player_state::resume_scene = false;
        StvTest::TearDown();
    }
    template <size_t I> void stand_in_handlers() {
        if constexpr (I < std::size(kHandlers)) {
            if (I != 11) stand_in(kHandlers[I], recorder<kHandlers[I]>);
            stand_in_handlers<I + 1>();
        }
    }
    // The count includes the call to the initialisation: 2 means kInit plus one handler.
    void run_until_stop(SH2Fn fn, int calls) {
        g_left = calls;
        EXPECT_THROW(fn(ctx), Stop);
    }
};

TEST_F(ProgramStart, start_up_clears_and_copies_from_the_odd_lane) {
    // The end address is exclusive: bytes 0 to 2 of the range are cleared and byte 3 keeps its 4.
    put32(0x0606ED24, 0x06090000);
    put32(0x0606ED28, 0x06090003);
    put32(0x0605F9BC, 0x06091000); // an empty range
    put32(0x0605F9C0, 0x06091000);
    put32(0x0605F938, 0x06040000);
    // The image start is the first pointer plus twice the distance to the second: 0x06040000 + 2 *
    // 0x100 = 0x06040200. Only odd bytes are taken, so A0 A1 B0 B1 C0 C1 gives A1 B1 C1.
    put32(0x0606ED14, 0x06040100); // image at 0x06040200
    put32(0x0606ED18, 0x06092000);
    put32(0x0606ED1C, 0x06092003);
    put32(0x0605F9AC, 0x06040010); // image at 0x06040020
    put32(0x0605F9B0, 0x06093000);
    put32(0x0605F9B4, 0x06093002);
    for (u32 a : {0x06090000u, 0x06091000u})
        put_bytes(a, {1, 2, 3, 4});
    put_bytes(0x06040200, {0xA0, 0xA1, 0xB0, 0xB1, 0xC0, 0xC1, 0xD0, 0xD1});
    put_bytes(0x06040020, {0xE0, 0xE1, 0xF0, 0xF1, 0x70, 0x71});
    run(f_06004066);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get8(0x06090000 + i), i < 3 ? 0u : 4u);
    EXPECT_EQ(get8(0x06091000), 1u);
    EXPECT_EQ(get32(0x06092000), 0xA1B1C100u);
    EXPECT_EQ(get32(0x06093000), 0xE1F10000u);
}

TEST_F(ProgramStart, loop_dispatches_each_mode_to_its_handler) {
    for (u32 m = 1; m <= 14; m++) {
        // Repeats the fixture's set-up for each mode, so calls, queued modes and memory don't
        // carry over from the previous one.
        SetUp();
        g_modes = {3, u8(m)}; // the second written by the mode 3 handler's stand-in
        run_until_stop(f_06005B2C, 3);
        // Three calls are made: kInit, the mode 3 handler and the handler under test. Modes 6 and
        // 12 add the combat flag as a fourth entry.
        ASSERT_EQ(g_calls.size(), m == 6 || m == 12 ? 4u : 3u) << m;
        EXPECT_EQ(g_calls[1], 0x0600639Cu);
        EXPECT_EQ(g_calls[2], kHandlers[m - 1]) << m;
        TearDown();
    }
}

int g_passes = 0;
void count_passes(SH2Context&, u32) {
    // Modes 0 and 15 for two passes each, then mode 10.
    g_passes++;
    // The byte written here counts from the next pass on: pass 1 still runs mode 3 although 0 is
    // already stored. Passes 2 to 4 then see 0, 15 and 15, and pass 5 sees 10.
    put8(kModeByte, g_passes < 2 ? 0 : g_passes < 4 ? 15 : 10);
}

TEST_F(ProgramStart, loop_waits_at_its_head_outside_modes_1_to_14) {
    g_passes = 0;
    sh2_hook_add(0x06005B48, count_passes);
    run_until_stop(f_06005B2C, 3);
    // Mode 3 from the loop itself, three waiting passes (0, 15, 15), then mode 10.
    EXPECT_EQ(g_calls, (std::vector<u32>{kInit, 0x0600639C, 0x0600A0F2}));
    EXPECT_EQ(g_passes, 5);
}

TEST_F(ProgramStart, loop_starts_in_mode_3_with_the_handlers_in_its_registers) {
    g_modes = {};
    put8(kSubModeByte, 7);
    run_until_stop(f_06005B2C, 2);
    EXPECT_EQ(g_calls, (std::vector<u32>{kInit, 0x0600639C}));
    EXPECT_EQ(get8(kModeByte), 3u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(ctx.r[13], kModeByte);
    EXPECT_EQ(ctx.r[8], 0x06006EB4u);
    EXPECT_EQ(ctx.r[11], 0x0600639Cu);
    EXPECT_EQ(ctx.r[14], 0x06012206u);
}

TEST_F(ProgramStart, a_hook_at_the_loop_head_decides_the_mode) {
    // Forces register 0 to 8 at the loop head. The handler of mode 8 then runs instead of that of
    // mode 3, so the dispatch goes by the register and not by the mode byte.
    sh2_hook_set(0x06005B48, 0, 8);
    run_until_stop(f_06005B2C, 2);
    EXPECT_EQ(g_calls, (std::vector<u32>{kInit, 0x06006EB4}));
}

TEST_F(ProgramStart, an_unknown_offset_is_called_and_ends_the_loop) {
    // Entry 2 is that of mode 3, the first mode the loop runs. 0x06005B60 + 200 is 0x06005C28,
    // which is no known handler.
    put16(0x06005B80 + 2 * 2, 200);
    stand_in(0x06005B60 + 200, recorder<0x06005C28>);
    g_left = 100;
    f_06005B2C(ctx);
    EXPECT_EQ(g_calls, (std::vector<u32>{kInit, 0x06005C28}));
    // The loop keeps no return address of its own: the callee returns to the
    // last one the loop set, after the initialisation's call.
    EXPECT_EQ(ctx.pc, 0x06005B32u);
}

TEST_F(ProgramStart, resume_goes_straight_to_the_play_handler) {
    player_state::resume_scene = true;
    ostrel_timing::combat_active = 1;
    // The resume path doesn't call the initialisation, so the test supplies the registers that the
    // loop relies on: the mode byte's address in r13 and the mode 2 handler in r12.
    ctx.r[13] = kModeByte;
    ctx.r[12] = 0x06006614;
    put8(kModeByte, 2);
    ctx.pr = 0x06005000;
    g_left = 3;
    stand_in(0x06012206, recorder<0x06012206>);
    EXPECT_THROW(f_06005B2C(ctx), Stop);
    EXPECT_FALSE(player_state::resume_scene);
    EXPECT_EQ(get8(kModeByte), 2u);
    // The play handler ran with combat on, then mode 2 through the restored r12.
    EXPECT_EQ(g_calls, (std::vector<u32>{0x06012206, 1, 0x06006614, 0x06006614}));
    EXPECT_EQ(ostrel_timing::combat_active, 0);
}

TEST_F(ProgramStart, test_menu_entry_runs_only_the_settings_menu) {
    put32(0x060D0924, 0xDEAD);
    // Both bytes start out wrong, to show that the entry itself sets mode 9 and sub-mode 0.
    put_bytes(kModeByte, {3, 5});
    stand_in(0x06004066, recorder<0x06004066>);
    run_until_stop(f_06004014, 4);
    EXPECT_EQ(ctx.r[15], 0x06100000u);
    EXPECT_EQ(g_calls, (std::vector<u32>{0x06004066, kInit, 0x06007498, 0x06007498}));
    EXPECT_EQ(get8(kModeByte), 9u);
    EXPECT_EQ(get8(kSubModeByte), 0u);
    EXPECT_EQ(get32(0x060D0924), 0u);
}

TEST_F(ProgramStart, entries_clear_the_error_word_before_the_main_loop) {
    for (SH2Fn entry : {f_06004000, f_0600400A, f_06004030}) {
        SetUp();
        put32(0x060D0924, 0xDEAD);
        stand_in(0x06004066, recorder<0x06004066>);
        stand_in(0x06005B2C, recorder<0x06005B2C>);
        run_until_stop(entry, 2);
        EXPECT_EQ(g_calls, (std::vector<u32>{0x06004066, 0x06005B2C}));
        EXPECT_EQ(get32(0x060D0924), 0u);
        TearDown();
    }
}

} // namespace
} // namespace stv_test
