// The results screens' display: the set-up's calls and direct writes, the
// sound-data set by mode and demo sound, and the NBG0 pan's cycle.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

struct Call {
    u32 to, r4, r5, r6;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// N is the number of arguments to log. The rest are logged as 0, so that leftover register values
// cannot upset the comparison of whole calls.
template <u32 Address, int N> void record(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back({Address, N > 0 ? r[4] : 0, N > 1 ? r[5] : 0, N > 2 ? r[6] : 0});
    rts(ctx);
}
inline void byte_copy_stand_in(SH2Context& ctx) {
    // This routine takes its arguments in r1, r2 and r0, logged as destination, source and count:
    // 72 bytes to 0x060D0A54.
    g_calls.push_back({0x0605349C, ctx.r[1], ctx.r[2], ctx.r[0]});
    rts(ctx);
}
inline void colour_offset_stand_in(SH2Context& ctx) {
    // The last field is the word on the stack, not r6.
    g_calls.push_back({0x0605D668, ctx.r[4], ctx.r[5], ld32(ctx.r[15])});
    rts(ctx);
}
inline void back_screen_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x0605D8BC, ctx.r[4], ctx.r[5], ctx.r[6]});
    // The set-up test reads this word back: 0x25E71000 masked to 0x71000 and halved is 0x38800.
    st32(0x060D0AD8, (ctx.r[4] & 0x7FFFF) >> 1);
    rts(ctx);
}
inline void set_scroll_stand_in(SH2Context& ctx) {
    g_calls.push_back({0x060594C8, ctx.r[4], ctx.r[5], ctx.r[6]});
    rts(ctx);
}

class ResultsScreen : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_calls.clear();
        stand_in(0x0605349C, byte_copy_stand_in);
        stand_in(0x0605D668, colour_offset_stand_in);
        stand_in(0x0605D8BC, back_screen_stand_in);
        stand_in(0x060594C8, set_scroll_stand_in);
        stand_in(0x0600D78A, record<0x0600D78A, 0>);
        stand_in(0x060592D4, record<0x060592D4, 0>);
        stand_in(0x06059D18, record<0x06059D18, 3>);
        stand_in(0x060599FA, record<0x060599FA, 1>);
        stand_in(0x060110EC, record<0x060110EC, 0>);
        stand_in(0x0605B3AC, record<0x0605B3AC, 1>);
        stand_in(0x0605C164, record<0x0605C164, 1>);
        stand_in(0x0600DB6A, record<0x0600DB6A, 1>);
        stand_in(0x06011266, record<0x06011266, 1>);
        stand_in(0x0605B820, record<0x0605B820, 2>);
        stand_in(0x0605B17C, record<0x0605B17C, 2>);
        stand_in(0x0605AF4C, record<0x0605AF4C, 3>);
        stand_in(0x0601F334, record<0x0601F334, 0>);
        stand_in(0x0604B5CA, record<0x0604B5CA, 1>);
        stand_in(0x0605840C, record<0x0605840C, 1>);
        stand_in(0x060585FA, record<0x060585FA, 3>);
        stand_in(0x0601F498, record<0x0601F498, 0>);
        stand_in(0x06005C50, record<0x06005C50, 0>);
        stand_in(0x060155F4, record<0x060155F4, 0>);
        stand_in(0x060110CE, record<0x060110CE, 0>);
        stand_in(0x06058600, record<0x06058600, 1>);
        stand_in(0x06059470, record<0x06059470, 1>);
        stand_in(0x06059484, record<0x06059484, 0>);
        // One item for each language, indexed by the language word: 0 gives 0x55 and 1 gives 0x66.
        put_words(0x06061674, {0x55, 0x66});
    }
    std::vector<u32> sound_sets() const {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.to == 0x0604B5CA) v.push_back(c.r4);
        return v;
    }
    void pan() {
        g_calls.clear();
        mark_saved();
        run(f_0600AF9A);
        expect_saved();
        // A failed assertion returns from pan() only; the calling test goes on.
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[0], (Call{0x06059470, 4, 0, 0}));
        // The offset is read after the run, so the scroll call must carry the value of this step,
        // not of the one before.
        EXPECT_EQ(g_calls[1], (Call{0x060594C8, 0, get32(0x0608DE58), 0}));
        EXPECT_EQ(g_calls[2], (Call{0x06059484, 0, 0, 0}));
    }
};

TEST_F(ResultsScreen, set_up_calls_in_order_and_its_own_writes) {
    struct Case {
        u32 language, item;
    } cases[] = {{0, 0x55}, {1, 0x66}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        g_calls.clear();
        put32(kLanguageWord, c.language);
        put8(kModeByte, 11);
        // Mode 11 wants sound set 10. Marking it as loaded keeps the sound call out of the list
        // below.
        put8(0x06075FD1, 10);
        // The last long word of the filled area: 0x800 long words are 0x2000 bytes. Finding the
        // fill value here later shows that the fill reaches the end.
        st32(0x25E5E000 + 0x1FFC, 0x12345678);
        mark_saved();
        run(f_0600B08C);
        expect_saved();
        const std::vector<Call> want = {
            {0x0600D78A, 0, 0, 0},
            {0x060592D4, 0, 0, 0},
            {0x06059D18, 0, 0, 1},
            {0x060599FA, 1, 0, 0},
            {0x060110EC, 0, 0, 0},
            {0x0605D668, 0, 0xFF3F, 0xFFFFFF01},
            {0x0605B3AC, 0x06061354, 0, 0},
            {0x0605349C, 0x060D0A54, 0x0606130C, 72},
            {0x0605C164, 0x060612FC, 0, 0},
            {0x0600DB6A, 31, 0, 0},
            {0x06011266, 101, 0, 0},
            {0x06011266, 102, 0, 0},
            {0x06011266, c.item, 0, 0},
            {0x0605B820, 4, 0x060613F0, 0},
            {0x0605B820, 8, 0x06061364, 0},
            {0x0605B820, 0x10, 0x0606460C, 0},
            {0x0605B820, 0x20, 0x0606147C, 0},
            {0x0605B820, 1, 0x0606460C, 0},
            {0x0605B17C, 0x100, 1, 0},
            {0x0605B17C, 4, 3, 0},
            {0x0605B17C, 8, 4, 0},
            {0x0605B17C, 0x20, 6, 0},
            {0x0605D8BC, 0x25E71000, 1, 0x06061508},
            {0x0605AF4C, 3, 0, 0},
            {0x0601F334, 0, 0, 0},
            {0x0605840C, 0x0606EEB8, 0, 0},
            {0x060585FA, 0, 2, 0},
            {0x0601F498, 0, 0, 0},
            {0x06005C50, 0, 0, 0},
            {0x060155F4, 0, 0, 0},
            {0x060110CE, 0, 0, 0},
            {0x06058600, 1, 0, 0},
        };
        EXPECT_EQ(g_calls, want);
        EXPECT_EQ(get32(0x0608DA88), 352u);
        EXPECT_EQ(get32(0x0608DA8C), 224u);
        EXPECT_EQ(get32(0x060D0AD4), 0x25E6FFFCu);
        EXPECT_EQ(get32(0x060D0AD8), 0x00038800u);
        EXPECT_EQ(get16(0x060D0AC4), 0x0100u);
        EXPECT_EQ(get32(menu::kTextPlane), 0x25E72000u);
        EXPECT_EQ(get32(0x0608DE78), 0x25E5E000u);
        EXPECT_EQ(g_fills, (std::vector<ServiceCall>{{menu::kLongFill, 0x25E5E000, 0x800, 0x0A000A00}}));
        EXPECT_EQ(ld32(0x25E5E000 + 0x1FFC), 0x0A000A00u);
        // Emptied so that the second language is compared with its own fill alone.
        g_fills.clear();
    }
}

TEST_F(ResultsScreen, sound_set_by_mode_and_demo_sound) {
    // Mode 11 wants set 10 whatever demo_off holds. Mode 7 wants set 1 when demo_off is non-zero
    // and set 10 when it is zero. A load is expected only if the wanted set differs from the
    // loaded one.
    struct Case {
        u32 mode, demo_off, loaded;
        std::vector<u32> loads;
    } cases[] = {
        {11, 0, 10, {}},        {11, 0xFFFFFFFF, 1, {10}}, {7, 0xFFFFFFFF, 10, {1}},
        {7, 0xFFFFFFFF, 1, {}}, {7, 0, 1, {10}},           {7, 0, 10, {}},
    };
    for (const Case& c : cases) {
        // Mode 7 with set 10 loaded traces as 710; demo_off is not part of the number.
        SCOPED_TRACE(c.mode * 100 + c.loaded);
        g_calls.clear();
        put8(kModeByte, c.mode);
        put32(0x0608DBF0, c.demo_off);
        put8(0x06075FD1, c.loaded);
        run(f_0600B08C);
        EXPECT_EQ(sound_sets(), c.loads);
    }
}

TEST_F(ResultsScreen, pan_runs_its_cycle_of_1306_calls) {
    // Phase 0 is a reset step: it zeroes the leftover offset of 0x123 and passes to phase 1. It is
    // run before the counting starts, so the cycle is measured from phase 1.
    put8(0x0608DE54, 0);
    put32(0x0608DE58, 0x123);
    pan();
    EXPECT_EQ(get8(0x0608DE54), 1u);
    EXPECT_EQ(get32(0x0608DE58), 0u);
    u32 calls = 0, at_bottom = 0, at_top = 0, max_speed = 0;
    std::vector<u32> phases;
    // Five phase changes cover one full cycle and the first leg of the next, which shows that
    // phase 4 leads back to a moving phase.
    while (phases.size() < 5) {
        const u32 phase = get8(0x0608DE54);
        pan();
        calls++;
        const u32 offset = get32(0x0608DE58);
        // Counts the calls that leave the offset exactly at its limit. The call that clamps it is
        // included, so the bottom gets 1 + 62 = 63 in the first cycle and the top 1 + 92 = 93.
        at_bottom += offset == 0x800000;
        at_top += offset == 0;
        if (phase == 1) max_speed = std::max(max_speed, get32(0x0608DE5C));
        // Stores the running total at each change, not the length of the phase: 576, then 576 + 62
        // = 638.
        if (get8(0x0608DE54) != phase) phases.push_back(calls);
        // The offset is unsigned, so a step below zero would wrap to a huge value and fail here
        // too.
        ASSERT_LE(offset, 0x800000u);
    }
    // Phase 1 ends at call 576, 2 after 62 more, 3 after 576, 4 after 92; then phase 2 again.
    EXPECT_EQ(phases, (std::vector<u32>{576, 638, 1214, 1306, 1306 + 576}));
    // At this speed alone the distance of 0x800000 would take 512 calls. The other 64 of the 576
    // come from the slower calls.
    EXPECT_EQ(max_speed, 0x4000u);
    EXPECT_EQ(at_bottom, 63u + 1u); // the second cycle's clamping call ends the loop
    EXPECT_EQ(at_top, 93u);
}

TEST_F(ResultsScreen, unknown_phase_only_sets_the_scroll) {
    // No phase has this number, so the phase, offset and speed must all survive, while pan() still
    // expects the unchanged offset to be sent to the scroll.
    put8(0x0608DE54, 5);
    put32(0x0608DE58, 0x4321);
    put32(0x0608DE5C, 0x77);
    pan();
    EXPECT_EQ(get8(0x0608DE54), 5u);
    EXPECT_EQ(get32(0x0608DE58), 0x4321u);
    EXPECT_EQ(get32(0x0608DE5C), 0x77u);
}

} // namespace
} // namespace stv_test
