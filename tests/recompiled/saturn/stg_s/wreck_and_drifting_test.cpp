// The turret wreck (throw, burst, fall and hand-over) and the drifting part
// (set-up, drift, launches, end and hits).
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// Tests two routines on one slot, with the routines they call replaced by recorders. The wreck at
// 0x060E16DA is thrown in state 1, fires its burst in state 2 and falls in state 3 until it passes
// a plane and is handed over. The drifting part at 0x060E1E3E sets up in state 0, drifts in state
// 1, launches in states 2 and 3 and ends in state 4. Random results are checked by advancing a
// host copy of the seed alongside the routine, so the expected draws must be written in the
// routine's own order.
enum : u32 {
    kReserve = 0x06017716,
    kVelocity = 0x06016448,
    kSteps = 0x06016E34,
    kSlow = 0x0601706A,
    kAimed = 0x060320C0,
    kRelease = 0x0601788A,
    kActivate = 0x06007EC8,
    kScriptStep = 0x0601612A,
    kScriptStart = 0x0601617C,
    kMove = 0x06016330,
    kDraw = 0x0600E9CE,
    kProject = 0x06015844,
    kHitPoints = 0x0602AE7C,
    kDrift = 0x060163FA,
    kOnParent = 0x06015A86,
    kPartSpawn = 0x060326E8,
    kTurned = 0x060321C2,
    kHit = 0x06027A2E,
    kAward = 0x0602A246,
};
constexpr u32 kImage = 0x060BF44C + 12 * 96;
constexpr u32 kPlaneRecord = 0x060C0000;

class WreckTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        // A recorder takes its address as a template argument, so this run-time loop looks each
        // one up in the map. An address added here needs an entry there too, or at() throws.
        for (u32 a : {kReserve, kVelocity, kSteps, kSlow, kAimed, kRelease, kActivate, kScriptStep, kMove,
                      kDraw, kProject})
            stand_in(a, recorders.at(a));
        returns(kReserve, kImage);
        put32(kRandomSeed, seed);
        put32(0x060C5538, kPlaneRecord);
        // The plane's depth is reached through the pointer at 0x060C5538, and the fall test's
        // cases lie on both sides of this -500.
        put32(kPlaneRecord + 32, fx(-500));
        put32(kSlot + 0xBC, kImage);
        put_bytes(kSlot + 0x9D, {1});
        put_bytes(kSlot, {1, 0, 1});
    }
    u32 seed = 0x13579BDF;
    static inline const std::map<u32, SH2Fn> recorders = {
        {kReserve, recorder<kReserve>},   {kVelocity, recorder<kVelocity>},
        {kSteps, recorder<kSteps>},       {kSlow, recorder<kSlow>},
        {kAimed, recorder<kAimed>},       {kRelease, recorder<kRelease>},
        {kActivate, recorder<kActivate>}, {kScriptStep, recorder<kScriptStep>},
        {kMove, recorder<kMove>},         {kDraw, recorder<kDraw>},
        {kProject, recorder<kProject>},
    };
};

TEST_F(WreckTest, start_throws_it_and_the_burst_fires_n_plus_one_shots) {
    put_bytes(kSlot + 0x90, {0x3F});
    run(p_stg_s::f_060E16DA);
    // Three draws in a fixed order: speed 0x200 to 0x5FF, direction -0x4000 to 0x3FFF, then n from
    // 5 to 12. Swapping two of these lines would check the wrong bits.
    const u32 speed = (next_random(seed) & 0x3FF) + 0x200;
    const u32 direction = (next_random(seed) & 0x7FFF) - 0x4000;
    const u32 n = (next_random(seed) & 7) + 5;
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(get16(kSlot + 88), speed);
    EXPECT_EQ(calls_to(kVelocity)[0].r5, direction);
    EXPECT_EQ(get32(kSlot + 72), speed << 8);
    EXPECT_EQ(calls_to(kSteps)[0].r5, 2 * n + 10);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get16(kImage + 8), 0xE200u);
    // An odd n fires in this very call and counts down at once; an even n does neither. So n = 5
    // leaves 4 after one shot, and n = 6 leaves 6 after none.
    EXPECT_EQ(get16(kSlot + 124), n - (n & 1));
    EXPECT_EQ(calls_to(kAimed).size(), n & 1);

    u32 shots = u32(calls_to(kAimed).size());
    u32 frames = 1;
    // The longest burst, n = 12, takes 26 calls, so the limit of 40 only stops a burst that would
    // never end.
    while (get8(kSlot + 2) == 2 && frames < 40) {
        log().clear();
        run(p_stg_s::f_060E16DA);
        frames++;
        shots += u32(calls_to(kAimed).size());
    }
    EXPECT_EQ(shots, n + 1);
    // n = 5 makes 6 shots in 11 calls, n = 6 makes 7 shots in 14.
    EXPECT_EQ(frames, 2 * n + 1 + (n & 1 ? 0 : 1));
    // The log holds the last call alone, so this also relies on the burst closing with a shot.
    EXPECT_EQ(calls_to(kAimed).back().r5, 0x060ECE54u);
    EXPECT_EQ(calls_to(kAimed).back().r6, 320u);
    EXPECT_EQ(calls_to(kAimed).back().r7, 64u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
}

TEST_F(WreckTest, fall_hands_over_strictly_past_the_plane) {
    struct Case {
        i32 z;
        bool handed;
    } const cases[] = {{-500, false}, {-501, true}, {-100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        log().clear();
        put_bytes(kSlot, {0xFF, 0, 3});
        put32(kSlot + 60, fx(c.z));
        put32(kSlot + 68, 0);
        put32(kSlot + 72, 0);
        put16(kSlot + 112, 7);
        run(p_stg_s::f_060E16DA);
        // Both speeds change by 0x800 before the plane is tested, so the frame that hands over has
        // them changed too.
        EXPECT_EQ(get32(kSlot + 68), 0x800u);
        EXPECT_EQ(get32(kSlot + 72), u32(-0x800));
        if (c.handed) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kRelease, kActivate}));
            EXPECT_EQ(calls_to(kActivate)[0].r4, 0x0604923Au);
            EXPECT_EQ(get16(kSlot + 112), 0x100u);
            EXPECT_EQ(get8(kSlot + 2), 0u);
        } else {
            // Still above or on the plane, it is drawn twice, the second time from the reserved
            // image after kProject.
            EXPECT_EQ(addresses(), (std::vector<u32>{kScriptStep, kMove, kDraw, kProject, kDraw}));
            EXPECT_EQ(calls_to(kDraw)[1].r4, kImage);
        }
    }
}

TEST_F(WreckTest, colour_by_the_enemys_depth_strictly) {
    // The first colour needs z strictly greater than the depth. The compare is signed: taken as
    // unsigned, -10 would count as greater than 9 and give 0x4200.
    struct Case {
        i32 z, depth;
        u32 colour;
    } const cases[] = {{10, 9, 0x4200}, {10, 10, 0x6200}, {-10, 9, 0x6200}};
    for (const Case& c : cases) {
        put_bytes(kSlot, {0xFF, 0, 4});
        put32(kSlot + 60, fx(c.z));
        put32(0x060F14C0, fx(c.depth));
        run(p_stg_s::f_060E16DA);
        EXPECT_EQ(get16(kSlot + 24), c.colour) << c.z << " " << c.depth;
    }
}

class DriftingTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (u32 a : {kRelease, kHitPoints, kScriptStart, kScriptStep, kVelocity, kReserve, kDrift, kOnParent,
                      kPartSpawn, kTurned, kHit, kAward, kDraw, kProject})
            stand_in(a, recorders.at(a));
        returns(kReserve, kImage);
        put32(kSlot + 8, kParentSlot);
        put_bytes(kParentSlot, {0x70});
        // The parent counts as present while its kind equals the one kept at 0x99, so both are
        // planted as 0x70.
        put_bytes(kSlot + 0x99, {0x70});
        put32(kSlot + 0xBC, kImage);
        for (u32 i = 0; i < 4; i++)
            put32(0x060EED54 + 4 * i, 0x060E7300 + 0x10 * i);
    }
    static inline const std::map<u32, SH2Fn> recorders = {
        {kRelease, recorder<kRelease>},
        {kHitPoints, recorder<kHitPoints>},
        {kScriptStart, recorder<kScriptStart>},
        {kScriptStep, recorder<kScriptStep>},
        {kVelocity, recorder<kVelocity>},
        {kReserve, recorder<kReserve>},
        {kDrift, recorder<kDrift>},
        {kOnParent, recorder<kOnParent>},
        {kPartSpawn, recorder<kPartSpawn>},
        {kTurned, recorder<kTurned>},
        {kHit, recorder<kHit>},
        {kAward, recorder<kAward>},
        {kDraw, recorder<kDraw>},
        {kProject, recorder<kProject>},
    };
};

TEST_F(DriftingTest, set_up_takes_its_offset_speed_script_and_shadow) {
    u32 seed = 0x777;
    put32(kRandomSeed, seed);
    // The part keeps its offset from the parent, 5 - 2 = 3 and 7 - 3 = 4, at 76 and 80.
    put32(kSlot + 52, fx(5));
    put32(kSlot + 56, fx(7));
    put32(kParentSlot + 52, fx(2));
    put32(kParentSlot + 56, fx(3));
    put16(kSlot + 112, 6);
    put32(0x0609010C, 3); // (6 + 3) & 3 = 1
    put16(kSlot + 94, 0x4000);
    put_bytes(kSlot + 0x9D, {1});
    put16(kSlot + 20, 0x0055);
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(get8(kSlot), 0x73u);
    EXPECT_EQ(get32(kSlot + 76), fx(3));
    EXPECT_EQ(get32(kSlot + 80), fx(4));
    EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E7310u);
    // The speed lies between 128 and 191, from a single draw.
    EXPECT_EQ(get16(kSlot + 88), 128 + (next_random(seed) & 63));
    EXPECT_EQ(calls_to(kVelocity)[0].r5, 0x4000u);
    EXPECT_EQ(get16(kImage + 6), 0x8080u);
    EXPECT_EQ(get16(kImage + 4), 0x0055u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
    EXPECT_EQ(get16(kSlot + 0x8E), 4u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // Set-up runs straight on into the first drift frame, so the part is already moved, tested for
    // hits and drawn in this call.
    EXPECT_EQ(addresses(), (std::vector<u32>{kHitPoints, kScriptStart, kVelocity, kReserve, kDrift, kOnParent,
                                             kScriptStep, kHit, kDraw, kProject, kDraw}));
    EXPECT_EQ(calls_to(kOnParent)[0].r5, kParentSlot + 16);
}

TEST_F(DriftingTest, launches_once_96_below_the_parent_then_ends) {
    put_bytes(kSlot, {0x73, 0, 1});
    put_bytes(kSlot + 0x9D, {1});
    // This is 96.0 in 16.16 fixed point. Exactly 96 keeps drifting, and one more unit of the
    // fraction moves it to state 2.
    put32(kSlot + 80, 0x00600000);
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    put32(kSlot + 80, 0x00600001);
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(calls_to(kDraw).size(), 4u); // still drawn in that call

    u32 seed = 0xABCDEF;
    put32(kRandomSeed, seed);
    put32(kSlot + 52, fx(1));
    put32(kSlot + 56, fx(2));
    put32(kSlot + 60, fx(3));
    log().clear();
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(addresses(), std::vector<u32>{kPartSpawn});
    EXPECT_EQ(calls_to(kPartSpawn)[0], (Call{kPartSpawn, kSlot, 0x060ED118, 0, 320, 64}));
    EXPECT_EQ(get32(kSlot + 60), fx(6));
    // Adding 0xFFF80000 subtracts 8.0, so x and y each shift by at least -8 and less than +8, with
    // x drawn first. Depth moves by a fixed 3.
    EXPECT_EQ(get32(kSlot + 52), fx(1) + (next_random(seed) & 0xFFFFF) + 0xFFF80000);
    EXPECT_EQ(get32(kSlot + 56), fx(2) + (next_random(seed) & 0xFFFFF) + 0xFFF80000);
    EXPECT_EQ(get8(kSlot + 2), 3u);

    // 0x45 >> 5 = 2 picks the third pointer, 8 bytes into the table.
    put32(0x06090120, 0x45);
    put32(0x060EEE0C + 8, 0x060E7400);
    log().clear();
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(calls_to(kTurned),
              (std::vector<Call>{{kTurned, kSlot + 16, 0x060E7400, next_random(seed), 256, 64}}));
    EXPECT_EQ(log().size(), 1u);
    EXPECT_EQ(get8(kSlot + 2), 4u);

    log().clear();
    run(p_stg_s::f_060E1E3E);
    EXPECT_EQ(addresses(), std::vector<u32>{kRelease});
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(DriftingTest, parent_gone_releases_and_ends_in_any_phase) {
    for (u32 phase : {0u, 1u, 3u, 9u}) {
        log().clear();
        put_bytes(kSlot, {0x73, 0, u8(phase)});
        // A kind other than the remembered 0x70 means gone, even if the slot is in use again.
        // Phase 0 shows the check comes before set-up, since no image is reserved.
        put_bytes(kParentSlot, {0x71});
        run(p_stg_s::f_060E1E3E);
        EXPECT_EQ(addresses(), std::vector<u32>{kRelease}) << phase;
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

TEST_F(DriftingTest, each_used_up_hit_awards_5000_and_it_goes_on) {
    returns(kHit, u32(-1));
    // State 7 is outside the phases above, yet it still takes hits. The slot stays as it is, so
    // the second call awards again.
    put_bytes(kSlot, {0x73, 0, 7});
    put_bytes(kSlot + 0x9D, {1});
    for (int i = 0; i < 2; i++)
        run(p_stg_s::f_060E1E3E);
    const std::vector<Call> awards = calls_to(kAward);
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(awards[1].r5, 5000u);
    EXPECT_EQ(get8(kSlot), 0x73u);
    EXPECT_EQ(get8(kSlot + 2), 7u);
}

} // namespace
} // namespace stg_s_test
