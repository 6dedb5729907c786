// Explosion objects: the set-up and its positioned sound, the running frames,
// the drift along the scroll step and the end of the script.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;

constexpr u32 kBlast = slot_at(340);
constexpr u32 kScrollStep = 0x060900C8;

// One recorded sound request: the code from r4 and the parameter from r5.
struct Request {
    u32 code, parameter;
    bool operator==(const Request&) const = default;
};
std::vector<Request> g_requests;
// The direction answer is set by the test, and the arguments are kept so that the vector handed
// over can be checked.
u32 g_direction;
u32 g_direction_args[2];
void sound_request(SH2Context& c) {
    g_requests.push_back({c.r[4], c.r[5]});
    // An arbitrary mark, which lets the set-up test see that the handler returns with the sound
    // call's r0.
    c.r[0] = 0x55;
    rts(c);
}
void vector_direction(SH2Context& c) {
    g_direction_args[0] = c.r[4];
    g_direction_args[1] = c.r[5];
    c.r[0] = g_direction;
    rts(c);
}
// Adds the scroll step to the three velocity longs at 48. It does the real sum instead of just
// counting calls, because the drift tests check the velocities and positions that follow from it.
void scroll_velocity(SH2Context& c) {
    for (u32 k = 0; k < 3; k++)
        put32(c.r[4] + 48 + 4 * k, get32(c.r[4] + 48 + 4 * k) + get32(kScrollStep + 4 * k));
    rts(c);
}

// What sets one handler apart from the others. base is the even code of its pair of sounds, and
// drifts marks those that follow the scroll step.
struct Member {
    const char* name;
    SH2Fn fn;
    u32 script, patterns, colour, base;
    bool drifts;
};
const Member kMembers[] = {
    {"kind 0", f_0602C28C, kExplosionScript, kCommonPatternTable, 0x6B0, 34, false},
    {"kind 1", f_0602C422, kExplosionScript, kCommonPatternTable, 0x6B0, 34, false},
    {"kind 2", f_0602C5C0, kLargeExplosionScript, kLargeExplosionPatterns, 0x680, 32, false},
    {"kind 3", f_0602C330, kExplosionScript, kCommonPatternTable, 0x6B0, 34, true},
    {"kind 4", f_0602C500, kExplosionScript, kCommonPatternTable, 0x6B0, 34, true},
};

class ExplosionTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in(enemy_callee::kSoundRequest, sound_request);
        stand_in(enemy_callee::kVectorDirection, vector_direction);
        stand_in(enemy_callee::kScrollVelocity, scroll_velocity);
        g_requests.clear();
        g_direction = 0;
        // x and depth are both non-zero, so a handler that failed to subtract the camera from its
        // position would show.
        put_vec(kCameraPosition, 0x50000, 0, 0x2000000);
        put_script(kExplosionScript, {{1, 1, 0}, {2, 0, 0}, {3, 0, 0x80}});
        // The two scripts have the same timing but different first words, 1 and 4, so a handler
        // running the wrong one is caught.
        put_script(kLargeExplosionScript, {{4, 1, 0}, {5, 0, 0}, {6, 0, 0x80}});
    }
    void install(u32 phase) {
        put_bytes(kBlast, {1, 0, u8(phase), 0});
        put_vec(kBlast + kX, 0x10000, 0x20000, 0x30000);
        put_vec(kBlast + kVelocityX, 0x100, 0x200, 0x300);
        // Non-zero before each run, so both the clearing in set-up and the untouched idle case can
        // be seen.
        put_bytes(kBlast + enemy_slot::kPlayerBits, {0x21, 0xC1});
    }
    // Runs one frame between the saved-state checks and returns the handler's r0.
    u32 step(SH2Fn f) {
        ctx.r[4] = kBlast;
        mark_saved();
        run(f);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(ExplosionTest, set_up_is_the_same_from_phase_0_and_1_but_drifters_zero_velocity_in_0) {
    for (const Member& m : kMembers) {
        for (u32 phase : {0u, 1u}) {
            SCOPED_TRACE(m.name);
            SCOPED_TRACE(phase);
            put16(0x060B59BE, 0);
            install(phase);
            step(m.fn);
            EXPECT_EQ(get8(kBlast + slot::kPhase), 2u);
            EXPECT_EQ(get8(kBlast + enemy_slot::kPlayerBits), 0u);
            EXPECT_EQ(get8(kBlast + enemy_slot::kHitClass), 0u);
            EXPECT_EQ(get16(kBlast + enemy_slot::kDrawFlags), 0x80u);
            EXPECT_EQ(get32(kBlast + enemy_slot::kPatternTable), m.patterns);
            EXPECT_EQ(get16(kBlast + 20), 1u);
            EXPECT_EQ(get16(kBlast + kColour), m.colour);
            EXPECT_EQ(get32(kBlast + 104), m.script);
            EXPECT_EQ(get32(kBlast + kX), 0x10000u);
            // A drifter started in phase 0 begins at rest, while one entered in phase 1 keeps the
            // velocity it already had. The other kinds leave the velocity alone in both.
            const bool zeroed = m.drifts && phase == 0;
            EXPECT_EQ(get32(kBlast + kVelocityX), zeroed ? 0u : 0x100u);
            EXPECT_EQ(get32(kBlast + kVelocityZ), zeroed ? 0u : 0x300u);
            EXPECT_EQ(queued(), 0u);
            ASSERT_EQ(g_requests.size(), 1u);
            // The low bit is random, so it is masked off to leave the even code of the pair.
            EXPECT_EQ(g_requests[0].code & ~1u, m.base);
            EXPECT_EQ(ctx.r[0], 0x55u);
            // Emptied on each pass because the check above expects exactly one request.
            g_requests.clear();
        }
    }
}

TEST_F(ExplosionTest, the_sound_parameter_follows_the_direction_from_the_camera) {
    struct Case {
        // The parameter is the direction plus 64, kept to seven bits: -1 gives 63, and 64 wraps to
        // 0.
        u32 direction, parameter;
    } const cases[] = {{0, 64}, {u32(-64), 0}, {63, 127}, {64, 0}, {u32(-1), 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(i32(c.direction));
        g_requests.clear();
        g_direction = c.direction;
        install(1);
        step(f_0602C28C);
        EXPECT_EQ(g_requests[0].parameter, c.parameter);
        // The vector runs from the camera to the blast. x gives -0x40000, which wraps in unsigned
        // form, and z is likewise the blast's less the camera's.
        EXPECT_EQ(g_direction_args[0], 0x10000u - 0x50000);
        EXPECT_EQ(g_direction_args[1], 0u - (0x2000000 - 0x30000));
    }
}

TEST_F(ExplosionTest, two_set_ups_in_a_row_take_the_two_codes_of_the_pair) {
    // The generator multiplies by 5 and adds an odd number, so its low bit flips at each draw.
    // Seed 0x1000 gives an odd number and code 35, and the next draw is even and gives 34.
    put32(kRandomSeed, 0x1000);
    install(1);
    step(f_0602C28C);
    install(1);
    step(f_0602C28C);
    ASSERT_EQ(g_requests.size(), 2u);
    EXPECT_NE(g_requests[0].code, g_requests[1].code);
    EXPECT_EQ(g_requests[0].code, 34 + (next_random(0x1000) & 1));
    EXPECT_EQ(calls()[helper_callee::kRandom], 2);
}

TEST_F(ExplosionTest, runs_its_script_drawing_each_frame_and_frees_the_slot_at_its_end) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        put16(0x060B59BE, 0);
        put_vec(kScrollStep, 0x10, 0x20, 0x30);
        // Phase 0 makes the drifters start at rest, so all their motion in the loop comes from the
        // scroll step.
        install(0);
        step(m.fn);
        // The first entry lasts two frames, the second one, the third ends it.
        const u32 patterns[] = {m.script == kExplosionScript ? 1u : 4u, 0, 0};
        for (u32 frame = 1; frame <= 4; frame++) {
            SCOPED_TRACE(frame);
            step(m.fn);
            if (frame < 4) {
                EXPECT_EQ(get8(kBlast), 1u);
                // The display-list count is not reset inside the loop, so it equals the frame
                // number and stays at 3 when the last frame draws nothing.
                EXPECT_EQ(queued(), frame);
                if (frame == 1) {
                    EXPECT_EQ(get16(kBlast + 20), patterns[0]);
                }
                // Spawned drifters: velocity n q, moved q n (n + 1) / 2.
                const u32 n = m.drifts ? frame : 0;
                EXPECT_EQ(get32(kBlast + kVelocityX), m.drifts ? 0x10 * n : 0x100u);
                EXPECT_EQ(get32(kBlast + kX), 0x10000 + 0x10 * n * (n + 1) / 2);
            } else {
                EXPECT_EQ(get8(kBlast), 0u);
                EXPECT_EQ(queued(), 3u);
                EXPECT_TRUE(i32(ctx.r[0]) < 0);
            }
        }
    }
}

TEST_F(ExplosionTest, a_converted_drifter_keeps_its_velocity) {
    // With no scroll step, the distance covered comes from the kept velocity alone.
    put_vec(kScrollStep, 0, 0, 0);
    install(1);
    step(f_0602C330);
    step(f_0602C330);
    step(f_0602C330);
    // Three steps give two moves, because the first is the set-up.
    EXPECT_EQ(get32(kBlast + kX), 0x10000u + 2 * 0x100);
    EXPECT_EQ(get32(kBlast + kZ), 0x30000u + 2 * 0x300);
}

TEST_F(ExplosionTest, phases_past_2_leave_the_slot_idle_and_return_the_phase) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        install(3);
        // The handler returns the phase it did not act on, and no sound may be requested.
        EXPECT_EQ(step(m.fn), 3u);
        EXPECT_EQ(get8(kBlast), 1u);
        EXPECT_EQ(get32(kBlast + kVelocityX), 0x100u);
        EXPECT_EQ(get8(kBlast + enemy_slot::kPlayerBits), 0x21u);
        EXPECT_TRUE(g_requests.empty());
    }
}

} // namespace
