// The launched proximity mine: the attached slide with its companions and
// release, the flight's proximity and hit triggers, and the burst's swell,
// fade and hit sizes formed through doubles.
#include "recompiled/saturn/stg_a/effect_objects.h"
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

// Runs frames of the mine through p_stg_a::f_060E159C and checks calls, slot fields and hit sizes.
// In phase 1 the mine follows its parent and slides along its heading, launching companions, until
// it is released into flight, phase 2. A near player or a hit moves it to phase 3, which starts
// the burst; phase 4 swells it and phase 5 fades it until the slot is freed. A lost parent or
// leaving the screen frees it without a draw.
constexpr u32 kSound = 0x060120EC;
constexpr u32 kFollow = 0x06015E5E;
constexpr u32 kLaunch = 0x060320C0;
constexpr u32 kBySpeed = 0x0602AECC;
constexpr u32 kVelocity = 0x06034D68;
constexpr u32 kStartScript = 0x0601617C;
constexpr u32 kOffset = 0x060160E0;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kDistance = 0x0602B2A8;
constexpr u32 kMoveXY = 0x060163C2;
constexpr u32 kHitTest = 0x0602806C;
constexpr u32 kOffScreen = 0x060165E4;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kDecaySteps = 0x06016E34;
constexpr u32 kDecay = 0x0601706A;
constexpr u32 kDraw = 0x0600F03E;
// Base of the handler's 124-byte stack frame; some callees get pointers into it.
constexpr u32 kFrame = kStack - 124;
constexpr u32 kCompanion = 0x0607DEF8 + 340 * 192;

class ProximityMineTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kSound>();
        record<kFollow>();
        record<kLaunch>();
        record<kBySpeed>();
        record<kVelocity>();
        record<kStartScript>();
        record<kOffset>();
        record<kStep>();
        record<kDistance>();
        record<kMoveXY>();
        record<kHitTest>();
        record<kOffScreen>();
        record<kRandom>();
        record<kDecaySteps>();
        record<kDecay>();
        record<kDraw>();
        // The trigger distances by progress: entry 3 gives the 0x43 that the release stores at
        // +0x7E.
        for (u32 i = 0; i < 8; i++)
            put16(0x060E6978 + 2 * i, 0x40 + i);
        put32(p_mnk::kGameProgress, 0x60); // index 3
    }
    // Enters a burst phase directly. The word at +0x7A is cleared, which keeps kDecay out of the
    // frame, as the swell test confirms.
    void burst_phase(u8 phase, u16 zoom) {
        put_bytes(kSlot, {0x7C, 0, phase});
        put16(kSlot + 0x62, zoom);
        put16(kSlot + 0x7A, 0);
    }
};

// The mine is turned half round, 0x1234 + 0x8000 = 0x9234, while the companion keeps the
// parent-side 0x1234. The heading and the negative distance 0xF180 reach kOffset sign-extended.
TEST_F(ProximityMineTest, set_up_runs_the_first_attached_frame_with_a_companion) {
    results()[kLaunch].push_back(kCompanion);
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x5E, 0x1234);
    run(p_stg_a::f_060E159C);
    EXPECT_EQ(order(), (std::vector<u32>{kSound, kFollow, kLaunch, kOffset, kDraw}));
    EXPECT_EQ(log()[0].r4, 0x2Bu);
    EXPECT_EQ(log()[2], (Call{kLaunch, kSlot + 0x10, kFrame + 76, 0x140, 0x40, log()[2].stack}));
    EXPECT_EQ(log()[3], (Call{kOffset, kSlot + 0x34, kSlot + 0x34, 0xFFFF9234, 0xFFFFF180, log()[3].stack}));
    EXPECT_EQ(get16(kCompanion + 0x5E), 0x1234u);
    EXPECT_EQ(get16(kCompanion + 0x58), 0x0200u);
    EXPECT_EQ(get8(kSlot), 0x7Cu);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x9234u);
    EXPECT_EQ(get16(kSlot + 0x70), 5u);
    EXPECT_EQ(get16(kSlot + 0x76), 0x180u);
    EXPECT_EQ(get16(kSlot + 0x74), 0xF180u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0430u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x0180u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get16(kSlot + 0x92), 24u);
    EXPECT_EQ(get8(kSlot + 0x98), 24u);
}

TEST_F(ProximityMineTest, the_slide_launches_three_companions_and_releases_in_frame_10) {
    // The slide starts at -4096 with speed 0x180, and the speed grows by 0x80 per frame: -4096 +
    // 384 = -3712, then + 512 = -3200. By frame 10 the speed is 0x180 + 9 * 0x80 = 0x600, the
    // value checked after the loop.
    const i16 distances[] = {-3712, -3200, -2560, -1792, -896, 128, 1280, 2560, 3968, 5504};
    put_bytes(kSlot, {1, 0, 0});
    for (int frame = 1; frame <= 10; frame++) {
        SCOPED_TRACE(frame);
        log().clear();
        run(p_stg_a::f_060E159C);
        EXPECT_EQ(get16(kSlot + 0x74), u16(distances[frame - 1]));
        EXPECT_EQ(calls_to(kLaunch).size(), frame == 1 || frame == 3 || frame == 5 ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 2), frame < 10 ? 1u : 2u);
    }
    EXPECT_EQ(get16(kSlot + 0x76), 0x0600u);
    // The log was cleared at the start of each pass, so this is frame 10 alone. The release frame
    // still follows the parent and draws; the flight's own step and hit test are not yet called.
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kBySpeed, kVelocity, kStartScript, kOffset, kDraw}));
    EXPECT_EQ(log()[1].r5, kFrame + 24);
    EXPECT_EQ(log()[1].r6, kFrame + 16);
    EXPECT_EQ(log()[3].r5, kFrame + 40);
    EXPECT_EQ(get16(kSlot + 0x7E), 0x43u);
    EXPECT_EQ(get32(kSlot + 0x3C), 0u);
}

// The sound belongs to the set-up and is played before the link is tested, so it is heard even
// when the parent is already gone.
TEST_F(ProximityMineTest, a_lost_parent_removes_it_undrawn) {
    results()[kFollow].push_back(0xFFFFFFFF);
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_a::f_060E159C);
    EXPECT_EQ(order(), (std::vector<u32>{kSound, kFollow}));
    EXPECT_EQ(get8(kSlot), 0u);
}

// The distance is measured when the frame counter, read before it is raised, is a multiple of 8.
// It triggers only if it is above 0 and below the trigger, both taken as signed 16-bit words:
// 0x00010000 counts as 0, and 0xFFC0 is -64, which no positive distance undercuts.
TEST_F(ProximityMineTest, flight_bursts_on_a_near_player_every_eighth_frame_or_on_a_hit) {
    struct Case {
        const char* name;
        u16 frames;
        u32 distance;
        u16 trigger;
        u32 hit;
        bool measured;
        u8 phase;
    } const cases[] = {
        {"near on the eighth frame", 16, 0x20, 0x40, 0, true, 3},
        {"near off the eighth frame", 17, 0x20, 0x40, 0, false, 2},
        {"at the trigger distance", 8, 0x40, 0x40, 0, true, 2},
        {"distance 0 never", 0, 0, 0x40, 0, true, 2},
        {"only the low 16 bits count", 0, 0x00010000, 0x40, 0, true, 2},
        {"a negative trigger never", 0, 1, 0xFFC0, 0, true, 2},
        {"a hit", 1, 0, 0, 0xFFFFFFFF, false, 3},
        {"both", 0, 1, 2, 1, true, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        // Frames without a measurement leave their queued distance behind; without this the next
        // case would read it.
        results().clear();
        queue(kDistance, {k.distance});
        queue(kHitTest, {k.hit});
        put_bytes(kSlot, {0x7C, 0, 2});
        put16(kSlot + 0x80, k.frames);
        put16(kSlot + 0x7E, k.trigger);
        run(p_stg_a::f_060E159C);
        std::vector<u32> want{kStep};
        if (k.measured) want.push_back(kDistance);
        // The frame runs to its end even when the mine is triggered. The burst's script start is
        // absent because phase 3 is handled in the next frame.
        want.insert(want.end(), {kMoveXY, kHitTest, kOffScreen, kDraw});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(calls_to(kHitTest)[0].r5, 0x00080000u);
        EXPECT_EQ(get16(kSlot + 0x80), k.frames + 1u);
        EXPECT_EQ(get8(kSlot + 2), k.phase);
    }
}

// The first swell happens in the start frame: 80 is 0x10 plus one step of 0x40. The hit size is 24
// at zoom 0x100, so 80 * 24 / 256 = 7.5 is cut to 7.
TEST_F(ProximityMineTest, burst_start_swells_at_once_and_hits_by_its_scale) {
    queue(kRandom, {0xFFFFFFF8});
    burst_phase(3, 0x180);
    put16(kSlot + 0x5E, 0x0100);
    run(p_stg_a::f_060E159C);
    EXPECT_EQ(order(), (std::vector<u32>{kStartScript, kRandom, kDecaySteps, kDecay, kStep, kMoveXY, kHitTest,
                                         kOffScreen, kDraw}));
    EXPECT_EQ(log()[0].r5, 0x060E68C6u);
    EXPECT_EQ(log()[2].r5, 10u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0450u);
    EXPECT_EQ(get16(kSlot + 0x5A), 0xFFFDu);
    EXPECT_EQ(get16(kSlot + 0x5E), 0x00FDu);
    EXPECT_EQ(get16(kSlot + 0x62), 80u);
    EXPECT_EQ(get16(kSlot + 0x7A), 7u);
    EXPECT_EQ(get8(kSlot + 2), 4u);
    EXPECT_EQ(calls_to(kHitTest)[0].r5, fx(7));
}

// Swelling adds 0x40 and goes on to the fade only above 0x200, so 0x200 itself stays in phase 4.
// Fading takes 0x10 and frees the slot only below 0: 0x0F becomes -1, whose hit size rounds down
// to -1, or 0xFFFF0000. Phase 6 holds its zoom but is still hit-tested and drawn.
TEST_F(ProximityMineTest, swell_and_fade_bounds_and_the_last_frame) {
    struct Case {
        u8 phase;
        u16 zoom, zoom_after;
        u8 phase_after, kind;
        u32 size;
    } const cases[] = {
        {4, 0x1C0, 0x200, 4, 0x7C, fx(48)},  {4, 0x1D0, 0x210, 5, 0x7C, fx(49)}, {5, 0x10, 0, 5, 0x7C, 0},
        {5, 0x0F, 0xFFFF, 5, 0, 0xFFFF0000}, {6, 0x100, 0x100, 6, 0x7C, fx(24)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.zoom);
        log().clear();
        burst_phase(k.phase, k.zoom);
        run(p_stg_a::f_060E159C);
        EXPECT_EQ(get16(kSlot + 0x62), k.zoom_after);
        EXPECT_EQ(get8(kSlot + 2), k.phase_after);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(calls_to(kHitTest)[0].r5, k.size);
        EXPECT_EQ(calls_to(kDraw).size(), 1u); // drawn even in its last frame
        EXPECT_TRUE(calls_to(kDecay).empty());
    }
}

// The screen test comes after the move and before the draw, in the flight as well as in the burst.
TEST_F(ProximityMineTest, leaving_the_screen_removes_it_undrawn) {
    for (u8 phase : {2, 4}) {
        log().clear();
        results().clear();
        queue(kOffScreen, {0xFFFFFFFF});
        burst_phase(phase, 0x100);
        run(p_stg_a::f_060E159C);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_TRUE(calls_to(kDraw).empty());
    }
}

} // namespace
} // namespace stg_a_test
