// Random placement: three draws in the order depth, x, y for every member;
// the bases and ranges each member forms (the line through the camera, the
// spread by depth difference, the camera depth's scale, the widening below
// zero, the doubled terms) and the depth pulled short of the camera.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// Checks six placement routines that share one argument block and one output point but form their
// bases and ranges differently. The remainder routine is replaced by one that logs each division
// and hands back prepared answers, so the ranges show up as divisors and the bases can be read
// from the point. Depth is drawn first because some members derive x and y from it. Positions and
// ranges are 16.16 fixed point, while the block's a, b and d are whole units; the camera stands at
// 16.0, -32.0, 512.0.
constexpr u32 kCamera = 0x060900E0;
constexpr u32 kSeed = 0x0607AD6C;
constexpr u32 kPos = 0x06030024;

struct Rem {
    u32 dividend, divisor;
};
// Logged as dividend in r1 and divisor in r0, the order in which the routine receives them.
std::vector<Rem> g_rems;
std::vector<u32> g_answers; // the remainders handed back, in order (then 0)
void remainder(SH2Context& ctx) {
    g_rems.push_back({ctx.r[1], ctx.r[0]});
    // Answering 0 once the prepared values run out puts a member exactly on its bases.
    ctx.r[0] = g_rems.size() <= g_answers.size() ? g_answers[g_rems.size() - 1] : 0;
    rts(ctx);
}
// The expected random step, written out separately so that the seeds can be predicted without
// calling the routine under test.
u32 next(u32 seed) {
    return seed * 5 + 0x3573;
}

// a and b scale the x and y bases and d is the base depth; rx, ry and rz are the ranges of the
// three draws.
struct Block {
    i16 a, b, d;
    u32 rx, ry, rz;
};

class Placement : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_rems.clear();
        g_answers.clear();
        stand_in(0x060566F0, remainder);
        put32(kCamera, 0x00100000);
        put32(kCamera + 4, 0xFFE00000);
        put32(kCamera + 8, 0x02000000);
        put32(kSeed, 0x12345678);
    }
    // Lays the block out on the stack as the callee expects it, 20 bytes with r15 at its start.
    // The halfword 0x7777 is padding between the three short values and the long ranges.
    void run(SH2Fn fn, const Block& b) {
        constexpr u32 kArgs = kStack - 20;
        put16(kArgs, u16(b.a));
        put16(kArgs + 2, u16(b.b));
        put16(kArgs + 4, u16(b.d));
        put16(kArgs + 6, 0x7777);
        put32(kArgs + 8, b.rx);
        put32(kArgs + 12, b.ry);
        put32(kArgs + 16, b.rz);
        ctx.r[4] = kPos;
        ctx.r[15] = kArgs;
        ctx.pr = kReturn;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kArgs);
        expect_saved();
    }
    std::array<u32, 3> point() const { return {get32(kPos), get32(kPos + 4), get32(kPos + 8)}; }
};

// With d = 0 and zero remainders the depth is 0, so the spread member's k is 512.0 / 256 = 2.0 and
// its x range grows from 5.0 to 10.0. The dividends being successive seeds proves the order of the
// draws.
TEST_F(Placement, every_member_draws_depth_x_y_with_its_ranges) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 rx, ry; // the ranges the x and y draws are divided by
    } const cases[] = {
        {"line", f_0604E7D4, 0x00050000, 0xFFFD0000},
        {"spread", f_0604E858, 0x00020000 * 5, 0x00020000 * u32(-3)}, // k = 2.0 (cz 512.0, depth 0)
        {"camera", f_0604E930, 0x00050000, 0xFFFD0000},
        {"scaled", f_0604E998, 2 * 0x00050000, 2 * 0xFFFD0000}, // c = 2
        {"widened", f_0604EA7C, 2 * 0x00050000, 2 * 0xFFFD0000},
        {"doubled", f_0604EB0A, 2 * 0x00050000, 2 * 0xFFFD0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rems.clear();
        put32(kSeed, 0x12345678);
        run(c.fn, {1, 2, 0, 0x00050000, 0xFFFD0000, 0x00070000});
        const u32 s1 = next(0x12345678), s2 = next(s1), s3 = next(s2);
        EXPECT_EQ(get32(kSeed), s3);
        ASSERT_EQ(g_rems.size(), 3u);
        EXPECT_EQ(g_rems[0].dividend, s1);
        EXPECT_EQ(g_rems[0].divisor, 0x00070000u);
        EXPECT_EQ(g_rems[1].dividend, s2);
        EXPECT_EQ(g_rems[1].divisor, c.rx);
        EXPECT_EQ(g_rems[2].dividend, s3);
        EXPECT_EQ(g_rems[2].divisor, c.ry);
    }
}

// For the line, x is the camera's x plus a times k, with k = (camera z - depth) / 256: a = 2 and k
// = 2.0 give +4.0. The shift rounds down, so one raw unit beyond the camera already gives k = -1.
// The widened factor is 2.0 minus the negative depth / 256, rounded down before subtracting:
// depths -1 and -0x100 both add one raw unit and -0x101 adds two. The widened and doubled members
// do not add the camera position, and 0x4000 * 2.0 wraps to 0x80000000.
TEST_F(Placement, bases_of_the_members) {
    const u32 cx = 0x00100000, cy = 0xFFE00000;
    struct Case {
        const char* name;
        SH2Fn fn;
        Block b;
        std::vector<u32> answers;
        std::array<u32, 3> point;
    } const cases[] = {
        {"line", f_0604E7D4, {2, -3, 0, 1, 1, 1}, {}, {cx + 0x40000, cy - 0x60000, 0}},
        {"line, offsets",
         f_0604E7D4,
         {2, -3, 0, 9, 9, 9},
         {0, 5, 0xFFFFFFFE},
         {cx + 0x40005, cy - 0x60002, 0}},
        // depth 512.0 - 1 raw unit: k = 0, x and y start at the camera's
        {"line, k 0", f_0604E7D4, {2, -3, 0x200, 9, 9, 9}, {0xFFFFFFFF}, {cx, cy, 0x01FFFFFF}},
        // 1 raw unit beyond the camera: k = -1 raw unit
        {"line, k -1", f_0604E7D4, {2, -3, 0x200, 9, 9, 9}, {1}, {cx - 2, cy + 3, 0x02000001}},
        {"spread", f_0604E858, {2, -3, 0, 9, 9, 9}, {}, {cx + 0x20000, cy - 0x30000, 0}},
        {"camera", f_0604E930, {-1, 4, 3, 9, 9, 9}, {}, {cx - 0x10000, cy + 0x40000, 0x30000}},
        {"scaled", f_0604E998, {2, -3, 0, 9, 9, 9}, {}, {cx + 2 * 0x20000, cy - 2 * 0x30000, 0}},
        {"widened", f_0604EA7C, {3, -1, 0, 9, 9, 9}, {}, {3 * 0x20000, u32(-0x20000), 0}},
        {"widened, -1", f_0604EA7C, {1, 0, 0, 9, 9, 9}, {0xFFFFFFFF}, {0x20001, 0, 0xFFFFFFFF}},
        {"widened, -0x100", f_0604EA7C, {1, 0, 0, 9, 9, 9}, {0xFFFFFF00}, {0x20001, 0, 0xFFFFFF00}},
        {"widened, -0x101", f_0604EA7C, {1, 0, 0, 9, 9, 9}, {0xFFFFFEFF}, {0x20002, 0, 0xFFFFFEFF}},
        {"widened, -256.0", f_0604EA7C, {1, 0, -256, 9, 9, 9}, {}, {0x30000, 0, 0xFF000000}},
        {"widened, wrap", f_0604EA7C, {0x4000, 0, 0, 9, 9, 9}, {}, {0x80000000, 0, 0}},
        {"doubled", f_0604EB0A, {0x4000, -3, 0, 9, 9, 9}, {}, {0x80000000, u32(-0x60000), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rems.clear();
        g_answers = c.answers;
        run(c.fn, c.b);
        EXPECT_EQ(point(), c.point);
        EXPECT_EQ(g_rems.size(), 3u);
    }
}

// A depth at or beyond the camera's 512.0 is replaced by 511.0 and not drawn again, which keeps
// the random sequence at three steps. A depth of 0x01FFFFFF is one raw unit short and stays.
TEST_F(Placement, checked_members_pull_a_depth_at_the_camera_one_unit_short) {
    struct Case {
        SH2Fn fn;
        i16 d;
        u32 answer, depth;
    } const cases[] = {
        {f_0604E998, 0x200, 0, 0x01FF0000},      // equal to the camera's
        {f_0604E998, 0x300, 0, 0x01FF0000},      // beyond it
        {f_0604E998, 0x1FF, 0xFFFF, 0x01FFFFFF}, // short of it: kept as drawn
        {f_0604EB0A, 0x200, 0, 0x01FF0000},      {f_0604EB0A, 0x100, 0, 0x01000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        g_rems.clear();
        g_answers = {c.answer};
        run(c.fn, {1, 1, c.d, 9, 9, 9});
        EXPECT_EQ(get32(kPos + 8), c.depth);
        EXPECT_EQ(g_rems.size(), 3u) << "no fourth draw";
    }
}

TEST_F(Placement, camera_depth_scale_of_the_scaled_member) {
    struct Case {
        // The scale is the signed top byte of the camera depth, so anything from 0 up to just
        // below 256.0 gives 0, which collapses x and y onto the camera and makes their divisors 0.
        u32 cz, scale;
    } const cases[] = {{0x00FFFFFF, 0}, {0x01000000, 1}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xFF000000, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cz);
        put32(kCamera + 8, c.cz);
        g_rems.clear();
        // The lowest possible base depth lies in front of each of these camera depths, the
        // negative ones included, so the pull towards the camera does not take part here.
        run(f_0604E998, {2, -3, i16(0x8000), 0x50000, 0x70000, 9});
        EXPECT_EQ(get32(kPos), 0x00100000 + c.scale * 0x20000);
        EXPECT_EQ(get32(kPos + 4), 0xFFE00000 + c.scale * u32(-0x30000));
        ASSERT_EQ(g_rems.size(), 3u);
        EXPECT_EQ(g_rems[1].divisor, c.scale * 0x50000);
        EXPECT_EQ(g_rems[2].divisor, c.scale * 0x70000);
    }
}

} // namespace
