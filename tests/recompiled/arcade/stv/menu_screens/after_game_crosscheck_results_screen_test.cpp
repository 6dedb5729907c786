// The results screen: the set-up's calls in order with their arguments and
// the state it writes itself, the sound set it asks for, and the pan's cycle.
#include <string>

#include "tests/recompiled/arcade/stv/menu_screens/after_game_crosscheck_fixture.h"

namespace stv_test::after_game {
namespace {

using namespace p_stv;

constexpr u32 kLibrary[] = {0x0600D78A, 0x060592D4, 0x06059D18, 0x060599FA, 0x060110EC, 0x0605D668,
                            0x0605B3AC, 0x0605349C, 0x0605C164, 0x0600DB6A, 0x06011266, 0x0605B820,
                            0x0605B17C, 0x060110AA, 0x0605D8BC, 0x0605AF4C, 0x0601F334, 0x0604B5CA,
                            0x0605840C, 0x060585FA, 0x0601F498, 0x06005C50, 0x060155F4, 0x060110CE,
                            0x06058600, 0x06059470, 0x060594C8, 0x06059484};
constexpr u32 kColourOffsets = 0x0605D668, kCopyBytes = 0x0605349C, kSoundSet = 0x0604B5CA;
constexpr u32 kFrameChange = 0x06058600;

u32 g_fifth = 0;
template <u32 Address> void library(SH2Context& ctx) {
    // The fifth argument is passed on the stack, so it is read at r15 on entry and kept apart from
    // the log.
    if (Address == kColourOffsets) g_fifth = ld32(ctx.r[15]);
    if (Address == kCopyBytes) {
        // The copy takes its target in r1, source in r2 and length in r0, which are logged in the
        // r4 to r6 places. Returning early avoids a second log entry and leaves r4 to r7 as they
        // were.
        g_logged.push_back({Address, ctx.r[1], ctx.r[2], ctx.r[0], 0});
        for (u32 k = 0; k < ctx.r[0]; k++)
            st8(ctx.r[1] + k, ld8(ctx.r[2] + k));
        rts(ctx);
        return;
    }
    logger<Address>(ctx);
}

class ResultsScreenCheck : public AfterGameCheck {
  protected:
    void SetUp() override {
        AfterGameCheck::SetUp();
        add<0>();
        g_fifth = 0;
        // The 72 source bytes are 1 to 72, so a skipped, shifted or repeated byte in the copy
        // shows up.
        for (u32 k = 0; k < 72; k++)
            put8(0x0606130C + k, u8(k + 1));
        put_words(0x06061674, {201, 202});
        // Mode 11 with set 1 loaded makes the set-up ask for sound set 10, which the full call
        // list below relies on.
        put8(kModeByte, 11);
        put8(0x06075FD1, 1);
    }
    // The recursion walks the table at compile time, as an ordinary loop index could not be a
    // template argument. The if constexpr ends it after the last address.
    template <size_t I> void add() {
        if constexpr (I < std::size(kLibrary)) {
            stand_in(kLibrary[I], library<kLibrary[I]>);
            add<I + 1>();
        }
    }
    void pan() {
        mark_saved();
        run(f_0600AF9A);
        expect_saved();
    }
};

TEST_F(ResultsScreenCheck, set_up_calls_the_libraries_in_order_and_ends_in_the_frame_change) {
    // After a logged call r4 to r7 hold this value plus the register number. Such a value in the
    // list therefore marks a register the code did not load again before the next call, not a real
    // argument.
    const u32 b = 0xBAD00000;
    put32(kLanguage, 1);
    mark_saved();
    run(f_0600B08C);
    expect_saved();
    const std::vector<Logged> want = {
        {0x0600D78A, 0, 0, 0, 0},
        {0x060592D4, b + 4, b + 5, b + 6, b + 7},
        {0x06059D18, 0, 0, 1, b + 7},
        {0x060599FA, 1, b + 5, b + 6, b + 7},
        {0x060110EC, b + 4, b + 5, b + 6, b + 7},
        {0x0605D668, 0, 0xFF3F, 0xFFFFFF01, 0xFFFFFF01},
        {0x0605B3AC, 0x06061354, b + 5, b + 6, b + 7},
        {0x0605349C, 0x060D0A54, 0x0606130C, 72, 0},
        {0x0605C164, 0x060612FC, b + 5, b + 6, b + 7},
        {0x0600DB6A, 31, b + 5, b + 6, b + 7},
        {0x06011266, 101, b + 5, b + 6, b + 7},
        {0x06011266, 102, b + 5, b + 6, b + 7},
        {0x06011266, 202, b + 5, b + 6, b + 7},
        {0x0605B820, 0x04, 0x060613F0, b + 6, b + 7},
        {0x0605B820, 0x08, 0x06061364, b + 6, b + 7},
        {0x0605B820, 0x10, 0x0606460C, b + 6, b + 7},
        {0x0605B820, 0x20, 0x0606147C, b + 6, b + 7},
        {0x0605B820, 0x01, 0x0606460C, b + 6, b + 7},
        {0x0605B17C, 0x100, 1, b + 6, b + 7},
        {0x0605B17C, 0x04, 3, b + 6, b + 7},
        {0x0605B17C, 0x08, 4, b + 6, b + 7},
        {0x0605B17C, 0x20, 6, b + 6, b + 7},
        {0x060110AA, 0x25E5E000, 0x800, 0x0A000A00, b + 7},
        {0x0605D8BC, 0x25E71000, 1, 0x06061508, b + 7},
        {0x0605AF4C, 3, 0, 0, b + 7},
        {0x0601F334, b + 4, b + 5, b + 6, b + 7},
        {0x0604B5CA, 10, b + 5, b + 6, b + 7},
        {0x0605840C, 0x0606EEB8, b + 5, b + 6, b + 7},
        {0x060585FA, 0, 2, 0, b + 7},
        {0x0601F498, b + 4, b + 5, b + 6, b + 7},
        {0x06005C50, b + 4, b + 5, b + 6, b + 7},
        {0x060155F4, b + 4, b + 5, b + 6, b + 7},
        {0x060110CE, b + 4, b + 5, b + 6, b + 7},
        {kFrameChange, 1, b + 5, b + 6, b + 7},
    };
    ASSERT_EQ(g_logged.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
        EXPECT_EQ(g_logged[i], want[i]) << "call " << i << " at " << std::hex << want[i].address;
    // The stack argument matches the two before it in r6 and r7, all three being -255.
    EXPECT_EQ(g_fifth, 0xFFFFFF01u);
    EXPECT_EQ(get32(0x0608DA88), 352u);
    EXPECT_EQ(get32(0x0608DA8C), 224u);
    for (u32 k = 0; k < 72; k++)
        ASSERT_EQ(get8(0x060D0A54 + k), k + 1) << k;
    EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
    EXPECT_EQ(get32(0x060D0AD8), 0x25E6FFFEu); // the back-screen routine is stood in
    EXPECT_EQ(get16(0x060D0AC4), 0x0100u);
    EXPECT_EQ(get32(kTextPlane), 0x25E72000u);
    EXPECT_EQ(get32(kRankingPlane), 0x25E5E000u);
}

TEST_F(ResultsScreenCheck, sound_set_follows_the_mode_and_the_demo_sound_setting) {
    // Mode 11 wants set 10 whatever the setting. Mode 7 wants set 10 when the setting is 0 and set
    // 1 when it is 0xFFFFFFFF. The request is sent only when the loaded byte differs, so mode 7
    // with the setting on and 1 loaded sends nothing, while 0x8A loaded sends 1.
    struct Case {
        u32 mode, demo_off, loaded;
        int wanted; // -1: nothing sent
    } cases[] = {{11, 0, 10, -1}, {11, 0, 1, 10},         {11, 0xFFFFFFFF, 1, 10}, {7, 0, 1, 10},
                 {7, 0, 10, -1},  {7, 0xFFFFFFFF, 10, 1}, {7, 0xFFFFFFFF, 1, -1},  {7, 0xFFFFFFFF, 0x8A, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.loaded + (c.demo_off ? 100 : 0));
        g_logged.clear();
        put8(kModeByte, c.mode);
        put32(0x0608DBF0, c.demo_off);
        put8(0x06075FD1, c.loaded);
        run(f_0600B08C);
        const auto sent = calls_to(kSoundSet);
        if (c.wanted < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].r4, u32(c.wanted));
        }
    }
}

TEST_F(ResultsScreenCheck, results_item_follows_the_language) {
    for (u32 language : {0u, 1u}) {
        g_logged.clear();
        put32(kLanguage, language);
        run(f_0600B08C);
        const auto items = calls_to(0x06011266);
        ASSERT_EQ(items.size(), 3u);
        // The first two calls to this routine are for other items; the third takes its number from
        // the two-word table at index language.
        EXPECT_EQ(items[2].r4, 201 + language);
    }
}

TEST_F(ResultsScreenCheck, pan_cycle_takes_1306_calls_and_rests_at_each_end) {
    // Phase 0 is the start: it must discard the stale offset and speed, move to phase 1 and still
    // set the scroll, now at 0, in the same call.
    put8(kPanPhase, 0);
    put32(kPanOffset, 0x1234);
    put32(kPanSpeed, 0x777);
    pan();
    EXPECT_EQ(get8(kPanPhase), 1u);
    EXPECT_EQ(get32(kPanOffset), 0u);
    EXPECT_EQ(get32(kPanSpeed), 0u);
    const std::vector<Logged> first = {{0x06059470, 4, 0, 0, 0},
                                       {0x060594C8, 0, 0, 0, 0xBAD00007},
                                       {0x06059484, 0xBAD00004, 0xBAD00005, 0xBAD00006, 0xBAD00007}};
    EXPECT_EQ(g_logged, first);

    u32 calls_in[5] = {}, at_bottom = 0, at_top = 0, run_bottom = 0, run_top = 0;
    u32 max_speed = 0;
    for (u32 n = 0; n < 1306; n++) {
        // The phase is read before the call, so the call that changes phase is counted under the
        // phase it started in.
        const u32 phase = get8(kPanPhase);
        ASSERT_GE(phase, 1u);
        ASSERT_LE(phase, 4u);
        calls_in[phase]++;
        g_logged.clear();
        pan();
        const u32 offset = get32(kPanOffset);
        // The offset is read back after the call, so the scroll must be given the updated position
        // and not the one from the call before.
        ASSERT_EQ(g_logged[1].r5, offset);
        ASSERT_LE(i32(offset), 0x800000);
        ASSERT_GE(i32(offset), 0);
        // Only calls of the moving phases are sampled, so whatever the resting phases leave in the
        // speed cell cannot raise the maximum.
        if (phase == 1 || phase == 3) max_speed = std::max(max_speed, get32(kPanSpeed));
        // Both counters fall back to 0 as soon as the offset leaves its end, so the maxima give
        // the longest unbroken rest.
        at_bottom = offset == 0x800000 ? at_bottom + 1 : 0;
        at_top = offset == 0 ? at_top + 1 : 0;
        run_bottom = std::max(run_bottom, at_bottom);
        run_top = std::max(run_top, at_top);
    }
    // At the top speed of 0x4000 a distance of 0x800000 would take 512 calls; 576 shows that part
    // of each move is slower. The four counts add up to 1306.
    EXPECT_EQ(calls_in[1], 576u);
    EXPECT_EQ(calls_in[2], 62u);
    EXPECT_EQ(calls_in[3], 576u);
    EXPECT_EQ(calls_in[4], 92u);
    EXPECT_EQ(max_speed, 0x4000u);
    // One longer than the 62 calls of phase 2, since a call of a moving phase also ends at the
    // bottom; the top gives 92 + 1 in the same way.
    EXPECT_EQ(run_bottom, 63u);
    EXPECT_EQ(run_top, 93u);
    EXPECT_EQ(get8(kPanPhase), 1u);
}

// Phases outside 0 to 4 must leave phase, offset and speed alone, yet still make the three scroll
// calls with the stored offset.
TEST_F(ResultsScreenCheck, pan_phase_above_4_only_sets_the_scroll) {
    for (u32 phase : {5u, 0x80u, 0xFFu}) {
        g_logged.clear();
        put8(kPanPhase, phase);
        put32(kPanOffset, 0x345678);
        put32(kPanSpeed, 0x99);
        pan();
        EXPECT_EQ(get8(kPanPhase), phase);
        EXPECT_EQ(get32(kPanOffset), 0x345678u);
        EXPECT_EQ(get32(kPanSpeed), 0x99u);
        ASSERT_EQ(g_logged.size(), 3u);
        EXPECT_EQ(g_logged[1].r5, 0x345678u);
    }
}

} // namespace
} // namespace stv_test::after_game
