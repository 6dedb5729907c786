// The stage's layer handlers: the opening layer's sequence on its scroll
// position and its retirement, and the approaching layer's shadow hand-over,
// fade and close by depth.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// Entries are 0x140 bytes apart. The tests use the second one, and the close test puts the other
// screen's data in the fourth.
constexpr u32 kEntries = 0x060C1BB4, kEntry = kEntries + 0x140;
constexpr u32 kShadow = 0x060BD9BC, kSpeed = 0x0608DB80, kCcctl = 0x060D1908, kChanged = 0x060D193C;
constexpr u32 kGround = 0x060135F4, kShadows = 0x0605ADF4, kConfigure = 0x0605B820, kCycles = 0x0605C164,
              kPriority = 0x0605B17C, kOpen = 0x06021D00, kWhole = 0x06057B54, kRatio = 0x06059F2E,
              kFindEntry = 0x06020940;

// Returns the whole part of a 16.16 number, rounded down for negatives because the shift keeps the
// sign. Just r4 is logged, so leftover registers cannot upset a comparison.
void whole_stand_in(SH2Context& ctx) {
    g_calls.push_back({kWhole, ctx.r[4], 0, 0, 0});
    ctx.r[0] = u32(i32(ctx.r[4]) >> 16);
    rts(ctx);
}

// Both layer handlers keep their state in the entry: the phase at +189, a timer at +200 and their
// own address at +192. The calls they make outside are recorded instead of run, so the tests check
// the order and arguments of those calls.
class Layers : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kGround, kShadows, kConfigure, kCycles, kPriority, kOpen, kRatio, kFindEntry>();
        stand_in(kWhole, whole_stand_in);
        // 0x8000 in the first halfword marks the entry as in use; retiring or closing the layer
        // clears it.
        put16(kEntry, 0x8000);
    }
    // The phase is stored with bit 7 set, and phase() returns the raw byte, so phase 2 reads as
    // 0x82 and a retired entry as 0.
    void phase(u32 p) { put8(kEntry + 189, 0x80 | p); }
    u32 phase() const { return get8(kEntry + 189); }
    // Clears the log first, so the calls seen afterwards come from this one run.
    void handler(SH2Fn fn) {
        g_calls.clear();
        routine(fn, kEntry);
    }
};

// Phases 1 and 5 wait for y to rise past their point and phase 3 for it to fall below; exact
// equality never advances. Phases outside the sequence, such as 7 and 127, leave the phase byte as
// it is.
TEST_F(Layers, opening_layer_phases_wait_for_their_strict_points) {
    struct Case {
        u32 phase, y;
        bool advances;
    } cases[] = {
        {0, 0, true},           {1, 0x04A00000, false}, {1, 0x04A00001, true}, {3, 0x01800000, false},
        {3, 0x017FFFFF, true},  {5, 0x07800000, false}, {5, 0x07800001, true}, {7, 0, false},
        {127, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.y);
        SetUp();
        phase(c.phase);
        put32(kEntry + 28, c.y);
        // Nonzero speeds given in advance show what phase 5 stops: +52 is cleared while +60 and
        // +72 keep their values.
        put32(kEntry + 60, 0x00008000);
        put32(kEntry + 72, 0x300);
        put32(kEntry + 52, 0x111);
        handler(p_arcade_3::f_060E044C);
        EXPECT_EQ(phase(), 0x80 | (c.advances ? c.phase + 1 : c.phase));
        if (c.advances && c.phase == 1) {
            EXPECT_EQ(get32(kEntry + 64), 0xFFFFE000u);
            EXPECT_EQ(get32(kEntry + 76), 0x2000u);
            EXPECT_EQ(get16(kEntry + 200), 300u);
        }
        if (c.advances && c.phase == 3) {
            EXPECT_EQ(get8(kShadow), 0u);
            EXPECT_EQ(only(kGround).at(0).r4, 8u);
            EXPECT_EQ(get16(kEntry + 200), 1u);
        }
        if (c.advances && c.phase == 5) {
            EXPECT_EQ(get32(kEntry + 52), 0u);
            EXPECT_EQ(get32(kEntry + 60), 0x00008000u) << "x keeps moving";
            EXPECT_EQ(get32(kEntry + 72), 0x300u);
        }
    }
}

// A timer of 300 takes 300 calls to count down and one more to act, hence 301. The short timer of
// 1 set by phase 3 follows the same rule: the first call leaves 0x84, the second moves on and
// restores the shadow byte to 0xFF.
TEST_F(Layers, opening_layer_timers_act_on_the_call_that_finds_zero) {
    phase(1);
    put32(kEntry + 28, 0x05000000);
    handler(p_arcade_3::f_060E044C);
    u32 calls = 0;
    // The limit of 400 ends the loop even if the phase never changes, so a broken timer fails the
    // count instead of hanging the test.
    while (phase() == 0x82 && calls < 400) {
        handler(p_arcade_3::f_060E044C);
        calls++;
    }
    EXPECT_EQ(calls, 301u);
    EXPECT_EQ(get32(kEntry + 64), 0xFFF80000u);
    EXPECT_EQ(get32(kEntry + 68), 0xFFFF8000u);
    EXPECT_EQ(get32(kEntry + 80), 0x200u);
    // y = 0 is below the point that phase 3 waits for, so the next call advances.
    put32(kEntry + 28, 0);
    handler(p_arcade_3::f_060E044C); // phase 3
    put8(kShadow, 0);
    handler(p_arcade_3::f_060E044C);
    EXPECT_EQ(phase(), 0x84u);
    handler(p_arcade_3::f_060E044C);
    EXPECT_EQ(phase(), 0x85u);
    EXPECT_EQ(get8(kShadow), 0xFFu);
    EXPECT_EQ(only(kShadows).at(0).r4, 8u);
}

// Clearing the phase, the handler address and the first halfword frees the entry. The screen
// set-up must come in the listed order, ending with the call that opens the next entry.
TEST_F(Layers, opening_layer_retires_and_opens_the_next_entry) {
    phase(6);
    put32(kEntry + 192, 0x060E044C);
    put16(kCcctl, 0x0203);
    handler(p_arcade_3::f_060E044C);
    EXPECT_EQ(get8(kEntry + 189), 0u);
    EXPECT_EQ(get32(kEntry + 192), 0u);
    EXPECT_EQ(get16(kEntry), 0u);
    EXPECT_EQ(get16(kCcctl), 0x0107u);
    EXPECT_EQ(get8(kChanged) & 0x80, 0x80u);
    const std::vector<Call> want = {
        {kConfigure, 4, 0x0606460C, 0, 0},
        {kCycles, 0x060E712C, 0x0606460C, 0, 0}, // r5 as the configure call left it
        {kPriority, 4, 3, 0, 0},
        {kPriority, 8, 4, 0, 0},
        {kOpen, 0x060E73C4, 0x060E9C50, 0x060E8DC2, 0xFFFFFFFF}};
    // Arguments beyond those a routine takes hold leftovers, so they are blanked before comparing:
    // four are kept for kOpen, two for the rest.
    for (Call& c : g_calls)
        c = given(c, c.at == kOpen ? 4 : 2);
    EXPECT_EQ(g_calls, want);
}

// The ratio is the whole part of z divided by 4: 127 gives 31 and 32 gives 8. 0xFFFFFFFF is -1 and
// still gives 0, while -16 makes no call. The near point is tested after the step: 0x00700000 +
// 0x00100000 reaches 0x00800000, so the layer closes and sets no ratio.
TEST_F(Layers, approaching_layer_fades_by_depth_and_closes_at_the_near_point) {
    struct Case {
        u32 z, speed;
        bool ratio_call;
        u32 ratio;
        bool closes;
    } cases[] = {
        {0x007FFFFF, 0, true, 31, false}, {0x00700000, 0x00100000, false, 0, true},
        {0, 0, true, 0, false},            {0xFFFFFFFF, 0, true, 0, false},
        {0xFFF00000, 0, false, 0, false},  {0x00200000, 0, true, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z << " " << c.speed);
        SetUp();
        phase(3);
        // Id 16 belongs to neither of the two screens, which keeps the priority calls out of this
        // test.
        put16(kEntry + 2, 16);
        put32(kEntry + 32, c.z);
        put32(kSpeed, c.speed);
        handler(p_arcade_3::f_060E05BC);
        // +44 keeps the depth from before the step.
        EXPECT_EQ(get32(kEntry + 44), c.z);
        EXPECT_EQ(get32(kEntry + 32), c.z + c.speed);
        const std::vector<Call> ratios = only(kRatio);
        EXPECT_EQ(ratios.size(), c.ratio_call ? 1u : 0u);
        if (c.ratio_call) {
            EXPECT_EQ(ratios[0].r4, 16u);
            EXPECT_EQ(ratios[0].r5, c.ratio);
        }
        EXPECT_EQ(get16(kEntry), c.closes ? 0u : 0x8000u);
        EXPECT_EQ(only(kConfigure).size(), c.closes ? 1u : 0u);
        EXPECT_TRUE(only(kPriority).empty()) << "other ids change no priority";
    }
}

// The phase check looks at z before the depth step, so a layer starting at 0 hands over on its
// second call. The shadows go to the other screen, 4 to 8 or 8 to 4; id 16 has no partner and
// moves none. The timer then costs one idle call before the shadow byte returns to 0xFF.
TEST_F(Layers, approaching_layer_hands_the_shadows_over_on_the_next_call) {
    struct Case {
        u32 id, other;
    } cases[] = {{4, 8}, {8, 4}, {16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        phase(1);
        put16(kEntry + 2, c.id);
        put32(kEntry + 32, 0);
        // Small enough that four steps stay far from the near point, which would close the layer
        // in the middle of the sequence.
        put32(kSpeed, 0x100);
        put8(kShadow, 0xFF);
        handler(p_arcade_3::f_060E05BC);
        EXPECT_EQ(phase(), 0x81u) << "z was 0 before the depth step";
        handler(p_arcade_3::f_060E05BC);
        EXPECT_EQ(phase(), 0x82u);
        EXPECT_EQ(get8(kShadow), 0u);
        if (c.other != 0) {
            // Stops here if the calls are missing, since the next lines index into the log.
            ASSERT_GE(g_calls.size(), 2u);
            EXPECT_EQ(given(g_calls[0], 1), (Call{kShadows, c.other, 0, 0, 0}));
            EXPECT_EQ(given(g_calls[1], 1), (Call{kGround, c.other, 0, 0, 0}));
        } else {
            EXPECT_TRUE(only(kShadows).empty());
        }
        handler(p_arcade_3::f_060E05BC);
        EXPECT_EQ(phase(), 0x82u);
        handler(p_arcade_3::f_060E05BC);
        EXPECT_EQ(phase(), 0x83u);
        EXPECT_EQ(get8(kShadow), 0xFFu);
    }
}

// Closing id 4 clears bit 0 of kCcctl and id 8 clears bit 1. For id 8 the priorities also depend
// on the halfword at +176 of the entry that kFindEntry returns: 4 gives 4 and 3, 0 gives 3 and 2.
TEST_F(Layers, approaching_layer_close_sets_priorities_by_screen) {
    constexpr u32 kOther = kEntries + 3 * 0x140;
    struct Case {
        u32 id;
        u16 ground;
        u32 nbg0, nbg1, ccctl;
    } cases[] = {{4, 0, 3, 4, 0xFFFE}, {8, 4, 4, 3, 0xFFFD}, {8, 0, 3, 2, 0xFFFD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.ground);
        SetUp();
        phase(2);
        put16(kEntry + 2, c.id);
        // Already at the near point, so the first call closes the layer although its phase is
        // still 2.
        put32(kEntry + 32, 0x00800000);
        put32(kEntry + 192, 0x060E05BC);
        put16(kOther + 176, c.ground);
        g_answers[kFindEntry] = kOther;
        put16(kCcctl, 0xFFFF);
        handler(p_arcade_3::f_060E05BC);
        const std::vector<Call> p = only(kPriority);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(given(p[0], 2), (Call{kPriority, 4, c.nbg0, 0, 0}));
        EXPECT_EQ(given(p[1], 2), (Call{kPriority, 8, c.nbg1, 0, 0}));
        EXPECT_EQ(get16(kCcctl), c.ccctl);
        EXPECT_EQ(get8(kEntry + 189), 0u);
        EXPECT_EQ(get32(kEntry + 192), 0u);
        // The screen is configured last, after the priorities have been set.
        EXPECT_EQ(given(g_calls.back(), 2), (Call{kConfigure, c.id, 0x0606460C, 0, 0}));
        EXPECT_TRUE(only(kRatio).empty());
    }
}

} // namespace
