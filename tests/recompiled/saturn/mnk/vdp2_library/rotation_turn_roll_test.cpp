// The matrix turn and the screen roll of the selected rotation screen: the
// set the selector picks, the products and where their signs stand, the roll
// angle's wrap and the exclusion by a coefficient table at an offset. The
// sine and cosine stand in with chosen values; the 16.16 multiply is real.
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecords = 0x060C8000;
constexpr u32 kOne = 0x10000;
constexpr u32 deg(i32 d) {
    return u32(d) << 16;
}

u32 g_sine = 0, g_cosine = kOne;
std::string g_trig;
std::vector<u32> g_angles;
void sine(SH2Context& ctx) {
    g_trig += 's';
    g_angles.push_back(ctx.r[4]);
    ctx.r[0] = g_sine;
    ctx.pc = ctx.pr;
}
void cosine(SH2Context& ctx) {
    g_trig += 'c';
    g_angles.push_back(ctx.r[4]);
    ctx.r[0] = g_cosine;
    ctx.pc = ctx.pr;
}
u32 mul(u32 a, u32 b) {
    return u32(u64(i64(i32(a)) * i32(b)) >> 16);
}

class RotationTurnRoll : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in(0x0605F934, sine);
        stand_in(0x0605F9A4, cosine);
        g_trig.clear();
        g_angles.clear();
        put32(kRotationSets, kRecords);
    }
    void select(u32 selector) { put32(kSelectedScreen, selector); }
    void put_matrix(u32 set, const std::vector<u32>& m) {
        u32 a = kRotationMatrices + kRotationMatrixSize * set;
        for (u32 v : m)
            put32(a, v), a += 4;
    }
    std::vector<u32> matrix(u32 set) {
        std::vector<u32> m;
        for (u32 i = 0; i < 9; i++)
            m.push_back(get32(kRotationMatrices + kRotationMatrixSize * set + 4 * i));
        return m;
    }
    u32 record(u32 set, u32 field) { return get32(kRecords + 104 * set + field); }
    void call(SH2Fn fn, u32 r4) {
        ctx.r[4] = r4;
        mark_saved();
        run(fn);
        expect_saved();
    }
};

TEST_F(RotationTurnRoll, turn_and_roll_leave_everything_for_other_screens) {
    for (SH2Fn fn : {f_0606099E, f_06060B12}) {
        for (u32 selector : {0u, 4u, 8u, 16u, 32u}) {
            SCOPED_TRACE(selector);
            select(selector);
            watch(0x06000000, 0x00100000);
            g_stores.clear();
            call(fn, deg(30));
            EXPECT_TRUE(g_trig.empty());
            EXPECT_TRUE(g_stores.empty());
        }
    }
}

TEST_F(RotationTurnRoll, turn_multiplies_the_matrix_by_a_turn_about_z) {
    const u32 kx = 0x18000, ky = 0x0C000;
    struct Case {
        const char* name;
        u32 sn, cs;
        std::vector<u32> before, after;
    };
    const Case cases[] = {
        {"no turn", 0, kOne, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"quarter turn",
         kOne,
         0,
         {kOne, 0, 0, 0, kOne, 0, 0, 0, kOne},
         {0, 0 - kOne, 0, kOne, 0, 0, 0, 0, kOne}},
        {"diagonal",
         0x8000,
         0xDDB3,
         {kx, 0, 0, 0, ky, 0, 0, 0, kOne},
         {mul(kx, 0xDDB3), 0 - mul(kx, 0x8000), 0, mul(ky, 0x8000), mul(ky, 0xDDB3), 0, 0, 0, kOne}},
        // The sign on the finished product: one unit times a half is 0, times
        // minus a half is -1, negated to +1.
        {"half, one unit",
         0x8000,
         kOne,
         {1, 0x20000, 0, 0, 0, 0, 0, 0, 0},
         {0x10001, 0x20000, 0, 0, 0, 0, 0, 0, 0}},
        {"minus half, one unit",
         0xFFFF8000,
         kOne,
         {1, 0x20000, 0, 0, 0, 0, 0, 0, 0},
         {0xFFFF0001, 0x20001, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (u32 set : {0u, 1u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (set ? " B" : " A"));
            select(set + 1);
            g_sine = c.sn;
            g_cosine = c.cs;
            g_trig.clear();
            g_angles.clear();
            put_matrix(set, c.before);
            put_matrix(1 - set, std::vector<u32>(9, 0xAA));
            put32(kRecords + 104 * set + 36, 0x5555);
            call(f_0606099E, deg(45));
            EXPECT_EQ(g_trig, "sc");
            EXPECT_EQ(g_angles, (std::vector<u32>{deg(45), deg(45)}));
            EXPECT_EQ(matrix(set), c.after);
            EXPECT_EQ(matrix(1 - set), std::vector<u32>(9, 0xAA));
            EXPECT_EQ(record(set, 28), c.after[0]);
            EXPECT_EQ(record(set, 32), c.after[1]);
            EXPECT_EQ(record(set, 40), c.after[3]);
            EXPECT_EQ(record(set, 44), c.after[4]);
            EXPECT_EQ(record(set, 36), 0x5555u);
        }
    }
}

TEST_F(RotationTurnRoll, roll_angle_wraps_once_into_a_turn) {
    struct Case {
        i32 before, delta, after;
    };
    const Case cases[] = {{350, 20, 10}, {10, -20, 350}, {0, 360, 0}, {0, 800, 440}, {0, -400, -40}};
    select(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        put32(kThirdAngles, deg(c.before));
        g_angles.clear();
        call(f_06060B12, deg(c.delta));
        EXPECT_EQ(get32(kThirdAngles), deg(c.after));
        EXPECT_EQ(g_angles, std::vector<u32>(8, deg(c.after)));
    }
}

TEST_F(RotationTurnRoll, roll_sets_the_screen_coordinates_about_the_centre) {
    struct Case {
        u32 sn, cs, x, y;
    };
    const Case cases[] = {
        {0, kOne, deg(160), deg(112)},
        {0x8000, 0xDDB3, deg(160), 1},
        {0xFFFF8000, 0xDDB3, deg(176), deg(120)},
    };
    for (u32 set : {0u, 1u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sn + set);
            select(set + 1);
            g_sine = c.sn;
            g_cosine = c.cs;
            g_trig.clear();
            put32(kRollCentreX + 4 * set, c.x);
            put32(kRollCentreY + 4 * set, c.y);
            put32(kRollCentreX + 4 * (1 - set), 0x77);
            put32(kRecords + 104 * (1 - set), 0x99);
            call(f_06060B12, deg(5));
            EXPECT_EQ(g_trig, "csscsccs");
            EXPECT_EQ(record(set, 0), (c.x - mul(c.cs, c.x)) - mul(0 - c.sn, c.y));
            EXPECT_EQ(record(set, 4), (c.y - mul(c.sn, c.x)) - mul(c.cs, c.y));
            EXPECT_EQ(record(set, 8), 0u);
            EXPECT_EQ(record(set, 12), 0 - c.sn);
            EXPECT_EQ(record(set, 16), c.cs);
            EXPECT_EQ(record(set, 20), c.cs);
            EXPECT_EQ(record(set, 24), c.sn);
            EXPECT_EQ(record(1 - set, 0), 0x99u);
        }
    }
    // Unturned, the start point is 0 whatever the centre.
    select(1);
    g_sine = 0;
    g_cosine = kOne;
    call(f_06060B12, 0);
    EXPECT_EQ(record(0, 0), 0u);
    EXPECT_EQ(record(0, 4), 0u);
}

TEST_F(RotationTurnRoll, a_table_at_an_offset_with_tilt_or_depth_excludes_the_roll) {
    struct Case {
        u32 offset, tilt, plane;
        bool excluded;
    };
    const Case cases[] = {
        {0x400, deg(10), 0, true}, {0x400, 0, deg(3), true},    {0xFFFFFFFF, deg(1), 0, true},
        {0x400, 0, 0, false},      {0, deg(10), deg(3), false},
    };
    select(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset + c.tilt + c.plane);
        put32(kCoefficientOffsets + 4, c.offset);
        put32(kTiltAngles + 4, c.tilt);
        put32(kZPositions + 4, c.plane);
        put32(kThirdAngles + 4, deg(30));
        put32(kRecords + 104 + 12, 0x1234);
        g_trig.clear();
        call(f_06060B12, deg(10));
        EXPECT_EQ(get32(kThirdAngles + 4), c.excluded ? 0 : deg(40));
        EXPECT_EQ(record(1, 12) == 0x1234, c.excluded);
        EXPECT_EQ(g_trig.empty(), c.excluded);
    }
}

} // namespace
