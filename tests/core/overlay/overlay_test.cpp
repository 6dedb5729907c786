#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "runtime/core/frame.h"
#include "tests/support/forced_crc.h"

// Two test overlays registered under the image CRCs of real stage overlays
// (STG_O and STG_A), so that the fixed signature table names them, and a
// program outside the overlay window.
namespace p_tovl_o {
SH2Module module{"TOVL_O", 0x060E0000, 0x1000, 0xEAC5BF0F, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 300, ModuleFamily::Test};
void f_060E0000(SH2Context& ctx) {
    ctx.r[0] = 0x0E00;
    rts(ctx);
}
void f_060E0004(SH2Context& ctx) {
    ctx.r[0] = 0x0F04;
    rts(ctx);
}
void f_060E0100(SH2Context& ctx) {
    ctx.r[0] = 0x0F100;
    rts(ctx);
}
Routine r_060E0000{module, 0x060E0000, f_060E0000, 1};
Routine r_060E0004{module, 0x060E0004, f_060E0004, 1};
Routine r_060E0100{module, 0x060E0100, f_060E0100, 1};
} // namespace p_tovl_o

namespace p_tovl_a {
SH2Module module{"TOVL_A", 0x060E0000, 0x1000, 0x4A932D6D, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 301, ModuleFamily::Test};
void f_060E0004(SH2Context& ctx) {
    ctx.r[0] = 0x0A04;
    rts(ctx);
}
Routine r_060E0004{module, 0x060E0004, f_060E0004, 1};
} // namespace p_tovl_a

namespace p_tprog {
SH2Module module{"TPROG", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 302, ModuleFamily::Test};
void f_06004100(SH2Context& ctx) {
    ctx.r[0] = 0x4100;
    rts(ctx);
}
Routine r_06004100{module, 0x06004100, f_06004100, 1};
} // namespace p_tprog

namespace {

// The CRC-32 heads of the signature table this test uses.
constexpr u32 kHeadStgO = 0xC457F081;
constexpr u32 kHeadStgB = 0x25925759;

// A 64-byte overlay head of made-up bytes whose CRC-32 is head_crc.
void load_head(u32 head_crc) {
    u8 head[64];
    for (int i = 0; i < 64; i++)
        head[i] = u8(0x2F + 13 * i);
    force_crc(head, sizeof head, head_crc);
    ASSERT_EQ(sh2_crc32(head, sizeof head, 0), head_crc);
    ASSERT_TRUE(sh2_mem_write(0x060E0000, head, sizeof head));
}

bool active(const SH2Module* m) {
    for (int i = 0; i < sh2_active_slots(); i++)
        if (sh2_active_slot(i) == m) return true;
    return false;
}

class OverlayCall : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        std::memset(g_wram_h + 0xE0000, 0, 64);
        ctx = {};
    }
    SH2Context ctx;
};

TEST_F(OverlayCall, head_signature_activates_its_overlay_before_the_lookup) {
    sh2_activate(&p_tovl_a::module);
    load_head(kHeadStgO);
    ostrel_call(ctx, 0x060E0004);
    EXPECT_EQ(ctx.r[0], 0x0F04u);
    EXPECT_TRUE(active(&p_tovl_o::module));
    EXPECT_FALSE(active(&p_tovl_a::module));
}

TEST_F(OverlayCall, unknown_head_goes_to_the_ordinary_call) {
    sh2_activate(&p_tovl_a::module);
    ostrel_call(ctx, 0x060E0004); // 64 zero bytes are no overlay's head
    EXPECT_EQ(ctx.r[0], 0x0A04u);
    EXPECT_TRUE(active(&p_tovl_a::module));
    EXPECT_FALSE(active(&p_tovl_o::module));
}

TEST_F(OverlayCall, signature_without_a_registered_module_goes_to_the_ordinary_call) {
    sh2_activate(&p_tovl_a::module);
    load_head(kHeadStgB);
    ostrel_call(ctx, 0x060E0004);
    EXPECT_EQ(ctx.r[0], 0x0A04u);
    EXPECT_TRUE(active(&p_tovl_a::module));
}

TEST_F(OverlayCall, cache_through_target_is_looked_up_folded) {
    load_head(kHeadStgO);
    ostrel_call(ctx, 0x260E0100);
    EXPECT_EQ(ctx.r[0], 0x0F100u);
    ctx.r[0] = 0;
    ostrel_call(ctx, 0xA60E0100); // any mirror of bits 29-31
    EXPECT_EQ(ctx.r[0], 0x0F100u);
}

TEST_F(OverlayCall, call_to_the_window_base_runs_the_overlay_routine) {
    load_head(kHeadStgO);
    ostrel_call(ctx, 0x060E0000);
    EXPECT_EQ(ctx.r[0], 0x0E00u);
    EXPECT_TRUE(active(&p_tovl_o::module));
}

TEST_F(OverlayCall, targets_outside_the_window_go_to_the_ordinary_call) {
    load_head(kHeadStgO);
    sh2_activate(&p_tprog::module);
    ostrel_call(ctx, 0x06004100);
    EXPECT_EQ(ctx.r[0], 0x4100u);
    EXPECT_FALSE(active(&p_tovl_o::module));
}

TEST(Root, values) {
    struct Case {
        u32 v, root;
    };
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {2, 1},
        {3, 1},
        {4, 2},
        {15, 3},
        {16, 4},
        {100, 10},
        {255, 15},
        {256, 16},
        {1000, 31},
        {10000, 99},
        {65535, 255},
        {1u << 20, 1024},
        {0x7FFFFFFF, 46152},
        {0xFFFFFFFF, 65400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ostrel_root(c.v), c.root) << c.v;
}

TEST(StepTowards, moves_at_most_one_step) {
    struct Case {
        std::array<i32, 3> from, to;
        i32 step;
        std::array<i32, 3> absolute, displacement;
    };
    const Case cases[] = {
        // Within one step: the goal itself.
        {{0, 0, 0}, {0x10000, 0, 0}, 0x40000, {0x10000, 0, 0}, {0x10000, 0, 0}},
        // Four units along x toward a goal sixteen units away.
        {{0, 0, 0}, {0x100000, 0, 0}, 0x40000, {0x40000, 0, 0}, {0x40000, 0, 0}},
        // Less than one unit apart: nearly no move rather than a jump.
        {{0, 0, 0}, {0x8000, 0x8000, 0}, 0x40000, {4, 4, 0}, {4, 4, 0}},
        {{0x10000, 0x20000, 0x30000},
         {-0x500000, 0x123456, 0x7FFFFFFF},
         0x93333,
         {64046, 131370, 799557},
         {-1490, 298, 602949}},
        {{0, 0, 0}, {0x300000, 0x400000, 0}, 0x10000, {39321, 52428, 0}, {39321, 52428, 0}},
        // The difference wraps in 32 bits.
        {{i32(0x80000000), 0, 0}, {0x7FFFFFFF, 0, 0}, 0x40000, {i32(0x80000000), 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to[0]);
        EXPECT_EQ(step_towards(c.from.data(), c.to.data(), c.step, true), c.absolute);
        EXPECT_EQ(step_towards(c.from.data(), c.to.data(), c.step, false), c.displacement);
    }
}

// The homing step on shot and target records in high work RAM.
constexpr u32 kShot = 0x06050000;
constexpr u32 kTarget = 0x06051000;

void put_vector(u32 a, const std::array<i32, 3>& v) {
    for (int j = 0; j < 3; j++)
        wram::put32(g_wram_h, (a + 4 * j) & 0xFFFFF, u32(v[j]));
}
std::array<i32, 3> get_vector(u32 a) {
    std::array<i32, 3> v;
    for (int j = 0; j < 3; j++)
        v[j] = i32(wram::get32(g_wram_h, (a + 4 * j) & 0xFFFFF));
    return v;
}

std::array<i32, 3> g_velocity_seen;
int g_game_steps;
// Stands in for the game's own shot step: it sees the old velocity and scribbles on r0.
void game_step(SH2Context& ctx) {
    g_velocity_seen = get_vector(kShot + 64);
    g_game_steps++;
    ctx.r[0] = 0xDEAD;
    rts(ctx);
}

struct Homing {
    std::array<i32, 3> p, v, s, t, u;
    u16 age;
    std::array<i32, 3> velocity;
    u32 r0;
};

void run_homing(const Homing& c, SH2Context& ctx) {
    put_vector(kShot + 52, c.p);
    put_vector(kShot + 64, c.v);
    put_vector(kShot + 76, c.s);
    wram::put16(g_wram_h, (kShot + 130) & 0xFFFFF, c.age);
    put_vector(kTarget + 52, c.t);
    put_vector(kTarget + 64, c.u);
    ctx = {};
    ctx.r[4] = kShot;
    ctx.r[5] = kTarget;
    g_game_steps = 0;
    ostrel_ilvo_homing(ctx, game_step);
}

TEST(IlvoHoming, steers_by_age_aim_point_and_target) {
    const i32 kMin = i32(0x80000000);
    const Homing cases[] = {
        // Older than 148 frames: straight at the target at 0x93333, no distance reported.
        {{0x100000, 0x200000, 0},
         {0x10000, 0, 0},
         {0x3000000, 0, 0},
         {0x1100000, 0x200000, 0x80000},
         {0x7000000, 0, 0},
         149,
         {328205, 0, 9209},
         0},
        // Launch frame: at the aim point, 100 units away.
        {{0, 0, 0}, {0, 0, 0}, {0x640000, 0, 0}, {0, 0x1000000, 0}, {0, 0, 0}, 0, {262150, 0, 0}, 99},
        // Age 10 with the goal 5 units away: no lead from the target's velocity.
        {{0, 0, 0},
         {0x8000, 0, 0},
         {5 << 16, 0, 0},
         {5 << 16, 0, 0},
         {0x100000, 0x100000, 0},
         10,
         {294912, 0, 0},
         5},
        {{0, 0, 0}, {0x8000, 0, 0}, {5 << 16, 0, 0}, {5 << 16, 0, 0}, {0, 0, 0}, 10, {294912, 0, 0}, 5},
        // Age 40: lead by the target's velocity, large positive components capped at 2.0.
        {{0, 0, 0},
         {0x20000, 0x10000, 0},
         {0, 0, 0},
         {0x640000, 0x320000, 0},
         {0, 0, 0},
         40,
         {366537, 183268, 0},
         111},
        {{0, 0, 0},
         {0x20000, 0x10000, 0},
         {0, 0, 0},
         {0x640000, 0x320000, 0},
         {0x50000, -0x50000, 0x1000},
         40,
         {310985, -127360, 2946},
         111},
        {{0, 0, 0},
         {0x20000, 0x10000, 0},
         {0, 0, 0},
         {0x640000, 0x320000, 0},
         {0x20000, -0x50000, 0x1000},
         40,
         {310985, -127360, 2946},
         111},
        {{0, 0, 0},
         {0x20000, 0x10000, 0},
         {0, 0, 0},
         {0x640000, 0x320000, 0},
         {0x20000, -0x20000, 0x1000},
         40,
         {386694, 168, 4024},
         111},
        // Age 5: the goal blends from the aim point toward the target.
        {{0x10000, 0, 0},
         {0, 0x30000, 0},
         {0x1000000, 0, 0},
         {0, 0x1000000, 0x400000},
         {0x8000, 0, 0},
         5,
         {262939, 224682, 14465},
         210},
        // Age 120: no lead any more, speed from the distance.
        {{0x80000, -0x40000, 0x20000},
         {-0x30000, 0x10000, 0},
         {0, 0, 0},
         {-0x2000000, 0x500000, 0x100000},
         {0x10000, 0x10000, -0x10000},
         120,
         {-456962, 105147, 7392},
         523},
        // Extreme values wrap in 32 bits instead of overflowing (age 0xFFFF counts as frame 0 of the blend).
        {{0, 0, 0},
         {0, 0, 0},
         {0x100000, 0x100000, 0},
         {-0x7F000000, 0x7F000000, 0},
         {kMin, 0x7FFFFFFF, 0},
         0xFFFF,
         {-263910, 176, 0},
         22},
    };
    for (const Homing& c : cases) {
        SCOPED_TRACE(::testing::Message() << "age " << c.age << " target x " << c.t[0]);
        SH2Context ctx;
        run_homing(c, ctx);
        EXPECT_EQ(g_game_steps, 1);
        EXPECT_EQ(g_velocity_seen, c.v);
        EXPECT_EQ(get_vector(kShot + 64), c.velocity);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST(IlvoHoming, new_velocity_turns_about_four_units_toward_the_step) {
    const Homing c{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0x1000000, 0, 0}, {0, 0, 0}, 149, {}, 0};
    SH2Context ctx;
    run_homing(c, ctx);
    i32 p[3] = {0, 0, 0}, t[3] = {0x1000000, 0, 0};
    std::array<i32, 3> d = step_towards(p, t, 0x93333, false);
    i32 v[3] = {0, 0, 0};
    EXPECT_EQ(get_vector(kShot + 64), step_towards(v, d.data(), 0x40000, true));
    // The distance is measured to about 8 significant bits, so the turn is 4.0 within 1%.
    std::array<i32, 3> turned = get_vector(kShot + 64);
    EXPECT_NEAR(turned[0], 0x40000, 0x40000 / 100);
    EXPECT_EQ(turned[1], 0);
    EXPECT_EQ(turned[2], 0);
}

} // namespace
