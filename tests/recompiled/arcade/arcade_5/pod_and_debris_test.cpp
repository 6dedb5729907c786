// The burst pod (set-up, drift to the burst offset, its three burst frames,
// hits that score without ending it) and the falling debris (set-up, fall,
// hand-over on the plane, removal off screen), each ending in its shadow.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Drives the handlers f_060E1E1A and f_060E206A on one shared slot, with a parent slot and a
// shadow record prepared for both. The pod() and debris() helpers force a phase, clear the
// recorded calls and run a single frame, after which the tests compare the call order, arguments
// and slot fields. Positions are signed 16.16 numbers, and the pod keeps its place as an offset
// from the parent. Frames that survive end in the same three calls, checked by expect_shadow_tail.
constexpr u32 kParentSlot = slot_at(210);
constexpr u32 kRecord = 0x060B799C + 96 * 7;
constexpr u32 kRelease = 0x06015792, kDefaults = 0x060E08D2, kHitPoints = 0x06027B5C, kStart = 0x060141CC;
constexpr u32 kVelocity = 0x06014498, kReserve = 0x0601562A, kOffset = 0x0601444A, kPlace = 0x06013AD6;
constexpr u32 kAnimate = 0x0601417A, kGroup = 0x0602F204, kScatter = 0x0602ECDE, kHit = 0x06024826;
constexpr u32 kPoints = 0x06026F26, kDraw = 0x0600E63A, kShadow = 0x06013894;
constexpr u32 kCycle = 0x060142F2, kQuarter = 0x06004174, kCycleStep = 0x0601432E, kSlowDown = 0x06014FFA;
constexpr u32 kHandOver = 0x06005F68, kOffScreen = 0x06014634, kMove = 0x06014380;
constexpr u32 kFrameCounter = 0x0608DB90, kProgress = 0x0608DBA4, kPlaneEntry = 0x060BD9B8, kEntry = 0x060C1BB4;

u32 g_pushed;
// Records the call like the plain recorder but first saves the word at the stack pointer.
// Registers r4 to r7 carry four arguments, so a fifth is found there on entry.
template <u32 A>
void pushed_stand_in(SH2Context& ctx) {
    g_pushed = get32(ctx.r[15]);
    recorder<A>(ctx);
}

class PodAndDebris : public ObjectTest {
  protected:
    static constexpr u32 kSlot = slot_at(330);
    void SetUp() override {
        ObjectTest::SetUp();
        record<kRelease, kDefaults, kHitPoints, kStart, kVelocity, kReserve, kOffset, kPlace, kAnimate, kHit, kPoints,
               kDraw, kShadow, kCycle, kQuarter, kCycleStep, kSlowDown, kHandOver, kOffScreen, kMove>();
        stand_in(kGroup, pushed_stand_in<kGroup>);
        stand_in(kScatter, pushed_stand_in<kScatter>);
        g_answers[kReserve] = kRecord;
        put8(kSlot, 1);
        put32(kSlot + 8, kParentSlot);
        put32(kSlot + 188, kRecord);
        // The parent counts as present while its kind byte equals the copy at +0x99 of the pod's
        // slot. Changing either one alone makes the pod end.
        put8(kParentSlot, 0x40);
        put8(kSlot + 0x99, 0x40);
        put32(kPlaneEntry, kEntry);
        put32(kEntry + 32, 0xFF000000);
    }
    void pod(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E1E1A, kSlot);
    }
    void debris(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E206A, kSlot);
    }
    void expect_shadow_tail(u32 pattern) {
        // Stops the helper on a short list, since n - 3 is unsigned and would wrap to a huge
        // index. Counting from the end lets frames with different beginnings share these checks.
        ASSERT_GE(g_calls.size(), 3u);
        const size_t n = g_calls.size();
        EXPECT_EQ(g_calls[n - 3].at, kDraw);
        EXPECT_EQ(g_calls[n - 3].r4, kSlot + 16);
        EXPECT_EQ(g_calls[n - 2].at, kShadow);
        EXPECT_EQ(g_calls[n - 2].r5, kRecord + 36);
        EXPECT_EQ(g_calls[n - 1].at, kDraw);
        EXPECT_EQ(g_calls[n - 1].r4, kRecord);
        EXPECT_EQ(g_calls[n - 1].pr, kReturn) << "the shadow's draw is the tail call";
        EXPECT_EQ(get16(kRecord + 4), pattern);
    }
};

TEST_F(PodAndDebris, pod_set_up_picks_its_script_speed_and_shadow) {
    // The offsets are slot minus parent: 5 - 2 = 3 goes to +76, and -1 - 1 = -2 goes to +80.
    put32(kSlot + 52, 0x00050000);
    put32(kParentSlot + 52, 0x00020000);
    put32(kSlot + 56, 0xFFFF0000);
    put32(kParentSlot + 56, 0x00010000);
    put16(kSlot + 112, 5);
    put32(kFrameCounter, 2);
    put16(kSlot + 94, 0x8100);
    for (u32 i = 0; i < 4; i++)
        put32(0x060EEC5C + 4 * i, 0x060F4000 + i);
    put16(kSlot + 20, 0x0066);
    g_randoms = {0xFFFF};
    pod(0);
    EXPECT_EQ(get8(kSlot), 115u);
    EXPECT_EQ(get32(kSlot + 76), 0x00030000u);
    EXPECT_EQ(get32(kSlot + 80), 0xFFFE0000u);
    EXPECT_EQ(get16(kSlot + 0x8E), 4u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x0800u);
    EXPECT_EQ(get16(kSlot + 88), 191u);
    EXPECT_EQ(get16(kRecord + 6), 0x8080u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // Set-up runs on into the phase 1 step in the same frame: from kOffset onwards this is the
    // order a plain phase 1 frame gives.
    EXPECT_EQ(order(), (std::vector<u32>{kDefaults, kHitPoints, kStart, kRandom, kVelocity, kReserve, kDefaults,
                                         kOffset, kPlace, kAnimate, kHit, kDraw, kShadow, kDraw}));
    EXPECT_EQ(g_calls[2].r5, 0x060F4003u) << "(5 + 2) & 3";
    EXPECT_EQ(g_calls[4].r5, 0xFFFF8100u);
    EXPECT_EQ(g_calls[8].r5, kParentSlot + 16);
    expect_shadow_tail(0x66);
}

TEST_F(PodAndDebris, pod_bursts_only_past_96) {
    // The limit is 96.0, or 0x00600000, and must be passed: equality stays in phase 1 and one unit
    // more moves to 2. 0x80000000 stays as well, because the compare is signed. The frame that
    // passes the limit is still drawn normally.
    for (u32 y : {0x00600000u, 0x00600001u, 0x80000000u}) {
        SCOPED_TRACE(y);
        SetUp();
        put32(kSlot + 80, y);
        pod(1);
        EXPECT_EQ(get8(kSlot + 2), y == 0x00600001u ? 2u : 1u);
        EXPECT_EQ(order(), (std::vector<u32>{kOffset, kPlace, kAnimate, kHit, kDraw, kShadow, kDraw}));
        TearDown();
    }
}

TEST_F(PodAndDebris, pod_burst_frames_and_removal) {
    put32(kSlot + 52, 0x00100000);
    put32(kSlot + 56, 0x00100000);
    put32(kSlot + 60, 0x00100000);
    // These two draws shift x and y, with a reach of -8.0 up to just under +8.0. A draw of 0 takes
    // x from 16.0 to 8.0, and all ones take y to 0x0017FFFF, one unit short of 24.0. The height
    // simply rises by 3.0. The group call precedes the draws.
    g_randoms = {0x00000000, 0xFFFFFFFF};
    pod(2);
    EXPECT_EQ(order(), (std::vector<u32>{kGroup, kRandom, kRandom}));
    EXPECT_EQ(g_calls[0].r4, kSlot);
    EXPECT_EQ(g_calls[0].r5, 0x060ED038u);
    EXPECT_EQ(g_calls[0].r6, 0u);
    EXPECT_EQ(g_calls[0].r7, 320u);
    EXPECT_EQ(g_pushed, 64u);
    EXPECT_EQ(get32(kSlot + 60), 0x00130000u);
    EXPECT_EQ(get32(kSlot + 52), 0x00080000u);
    EXPECT_EQ(get32(kSlot + 56), 0x0017FFFFu);
    EXPECT_EQ(get8(kSlot + 2), 3u);

    // Progress picks the scatter list in steps of 32: 0xE0 / 32 = 7, and entry 7 of a table of
    // 4-byte pointers lies at byte 28.
    put32(kProgress, 0xE0);
    put32(0x060EED14 + 28, 0x060F5000);
    g_randoms = {0x12345678};
    pod(3);
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kScatter}));
    EXPECT_EQ(g_calls[1].r4, kSlot + 16);
    EXPECT_EQ(g_calls[1].r5, 0x060F5000u);
    EXPECT_EQ(g_calls[1].r6, 0x12345678u);
    EXPECT_EQ(g_calls[1].r7, 256u);
    EXPECT_EQ(g_pushed, 64u);
    EXPECT_EQ(get8(kSlot + 2), 4u);

    pod(4);
    EXPECT_EQ(order(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(PodAndDebris, pod_scores_on_every_destroying_hit_and_goes_on) {
    g_answers[kHit] = 0xFFFFFFFF;
    // A second round shows that a pod already reported destroyed scores again: the hit changes
    // neither its phase nor its drawing.
    for (int i = 0; i < 2; i++) {
        pod(1);
        EXPECT_EQ(order(), (std::vector<u32>{kOffset, kPlace, kAnimate, kHit, kPoints, kDraw, kShadow, kDraw}));
        EXPECT_EQ(g_calls[4].r5, 5000u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
    }
}

TEST_F(PodAndDebris, pod_ends_with_its_parents_kind_in_any_phase) {
    // The parent check comes before the phase is looked at, so set-up, burst and unused phases end
    // alike, with the record released and the slot freed.
    for (u32 phase : {0u, 1u, 3u, 9u}) {
        SetUp();
        put8(kParentSlot, 0x41);
        pod(phase);
        EXPECT_EQ(order(), (std::vector<u32>{kRelease}));
        EXPECT_EQ(get8(kSlot), 0u);
        TearDown();
    }
}

TEST_F(PodAndDebris, debris_set_up_takes_a_quarter_of_its_offset) {
    put32(kSlot + 52, 0x00080000);
    put32(kParentSlot + 52, 0x00040000);
    put32(kSlot + 60, 0x00000000);
    put32(kParentSlot + 60, 0x00010000);
    // Only the low two bits choose the script: 6 & 3 = 2, which is byte 8 of the pointer table.
    put16(kSlot + 112, 6);
    put32(0x060EEC6C + 8, 0x060F6000);
    g_randoms = {3};
    debris(0);
    EXPECT_EQ(get8(kSlot), 114u);
    EXPECT_EQ(get32(kSlot + 64), 0x00040000u) << "before the quarter, which the stand-in skips";
    EXPECT_EQ(get32(kSlot + 72), 0xFFFF0000u);
    EXPECT_EQ(get32(kSlot + 76), 0x1800u);
    EXPECT_EQ(get16(kRecord + 8), 0xE200u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // The set-up frame goes straight to the move and draws. The script step, plane test and
    // off-screen test start with phase 1.
    EXPECT_EQ(order(), (std::vector<u32>{kDefaults, kRandom, kCycle, kQuarter, kReserve, kDefaults, kMove, kDraw,
                                         kShadow, kDraw}));
    EXPECT_EQ(g_calls[2].r5, 0x060F6000u);
    EXPECT_EQ(g_calls[2].r6, 16u);
    EXPECT_EQ(g_calls[2].r7, 4u);
    EXPECT_EQ(g_calls[3].r4, kSlot + 64);
    EXPECT_EQ(g_calls[3].r5, 1u);
    EXPECT_EQ(g_calls[3].r6, 4u);
}

TEST_F(PodAndDebris, debris_falls_to_the_plane_before_any_off_screen_test) {
    // The plane test comes first and needs z strictly below the plane. The second row would also
    // be off screen, yet kOffScreen is not called and the slot is handed over instead of freed. In
    // the third row z only equals the plane, so the off-screen answer decides and frees the slot.
    struct Case {
        const char* what;
        u32 z;
        bool off_screen;
        std::vector<u32> calls;
    } cases[] = {
        {"level with the plane", 0xFF000000, false,
         {kCycleStep, kSlowDown, kOffScreen, kMove, kDraw, kShadow, kDraw}},
        {"below the plane, off screen", 0xFEFFFFFF, true, {kCycleStep, kSlowDown, kRelease, kHandOver}},
        {"above, off screen", 0xFF000000, true, {kCycleStep, kSlowDown, kOffScreen, kRelease}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put8(kSlot, 114);
        put32(kSlot + 60, c.z);
        put32(kSlot + 68, 0x100);
        put32(kSlot + 72, 0x100);
        g_answers[kOffScreen] = c.off_screen ? 0xFFFFFFFF : 0;
        debris(1);
        EXPECT_EQ(order(), c.calls);
        // The fall step of 0x800 is applied before either test, so these values hold for the rows
        // that end as well.
        EXPECT_EQ(get32(kSlot + 68), 0x900u);
        EXPECT_EQ(get32(kSlot + 72), 0xFFFFF900u);
        if (c.calls.back() == kHandOver) {
            EXPECT_EQ(g_calls.back().r4, 0x06045706u);
            EXPECT_EQ(get16(kSlot + 112), 384u);
            EXPECT_EQ(get8(kSlot + 2), 0u);
        } else if (c.off_screen) {
            EXPECT_EQ(get8(kSlot), 0u);
        }
        TearDown();
    }
}

} // namespace
