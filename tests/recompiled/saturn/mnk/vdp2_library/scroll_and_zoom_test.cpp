// Scroll moves and zooms of the selected screen: the images and parameter
// sets they change, and the continuation into the rotation computation.
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kSetA = kRotationSetsAt, kSetB = kRotationSetsAt + 104;

struct Rebuild {
    u32 r4, r5, r6, pr, r15, screen;
    bool operator==(const Rebuild&) const = default;
};
std::vector<Rebuild> g_rebuilds;
void record_rebuild(SH2Context& ctx) {
    g_rebuilds.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.pr, ctx.r[15], get32(kSelectedScreen)});
    ctx.pc = ctx.pr;
}
// 2^32 / v as the fixed-point library's inverse gives it (r4 = 1.0 here).
std::vector<u32> g_divisors;
void inverse(SH2Context& ctx) {
    g_divisors.push_back(ctx.r[5]);
    const i64 v = i32(ctx.r[5]);
    ctx.r[0] = v == 0 ? 0x7FFFFFFF : u32(i64(ctx.r[4]) * 0x10000 / v);
    ctx.pc = ctx.pr;
}

class ScrollAndZoom : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_rebuilds.clear();
        g_divisors.clear();
        stand_in(callee::kRotationParameters, record_rebuild);
        stand_in(callee::kInverse, inverse);
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x0D0D0000u + i;
    }
    void expect_saved_kept() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x0D0D0000u + i);
        EXPECT_EQ(ctx.pr, kReturn);
    }
};

TEST_F(ScrollAndZoom, moves_the_normal_screens_with_wrapping) {
    struct Case {
        const char* name;
        u32 screen, x, y;
        u32 at;     // first changed location
        bool words; // integer words rather than longs
        u32 before_x, before_y, after_x, after_y;
    };
    const Case cases[] = {
        {"NBG0 wraps", 4, 0x00020000, 0xFFFF0000, kScrollImage, false, 0x7FFF0000, 0x10, 0x80010000,
         0xFFFF0010},
        {"NBG1", 8, 0x00018000, 0x1, kScrollImage + 0x10, false, 0x00010000, 0x5, 0x00028000, 0x6},
        {"NBG2 half moves nothing", 16, 0x00008000, 0xFFFF8000, kScrollImage + 0x20, true, 0x0100, 0x0100,
         0x0100, 0x00FF},
        {"NBG2 floors", 16, 0x00018000, 0x00020000, kScrollImage + 0x20, true, 0x0100, 0x0100, 0x0101,
         0x0102},
        {"NBG3 wraps", 32, 0x00010000, 0x00010000, kScrollImage + 0x24, true, 0x7FFF, 0xFFFF, 0x8000, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSelectedScreen, c.screen);
        const u32 step = c.words ? 2 : 4;
        for (u32 a = kScrollImage; a < kScrollImage + 0x28; a += 2)
            put16(a, 0xEEEE);
        if (c.words) {
            put16(c.at, c.before_x);
            put16(c.at + step, c.before_y);
        } else {
            put32(c.at, c.before_x);
            put32(c.at + step, c.before_y);
        }
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        ctx.r[6] = 0x12345678;
        run(f_0605CD82);
        EXPECT_EQ(c.words ? get16(c.at) : get32(c.at), c.after_x);
        EXPECT_EQ(c.words ? get16(c.at + step) : get32(c.at + step), c.after_y);
        for (u32 a = kScrollImage; a < kScrollImage + 0x28; a += 2)
            if (a < c.at || a >= c.at + 2 * step) {
                EXPECT_EQ(get16(a), 0xEEEEu) << std::hex << a;
            }
        EXPECT_EQ(get32(kZPositions), 0u);
        EXPECT_EQ(ctx.r[4], c.x);
        EXPECT_EQ(ctx.r[6], 0x12345678u);
        EXPECT_EQ(ctx.r[7], kScrollImage);
        expect_saved_kept();
        EXPECT_TRUE(g_rebuilds.empty());
    }
}

TEST_F(ScrollAndZoom, moves_a_rotation_screen_and_its_z_position) {
    struct Case {
        const char* name;
        u32 screen, address, offset, angle, z, r6;
        u32 z_after;
        bool rebuild;
    };
    const Case cases[] = {
        {"no coefficient table drops Z", 1, 0, 0, 0, 0x00030000, 0x00010000, 0, false},
        {"offset and third angle drop Z", 1, 0x25E40000, 4, 0x00200000, 0x00030000, 0x00010000, 0, false},
        {"offset without angle keeps Z", 1, 0x25E40000, 4, 0, 0x00030000, 0x00010000, 0x00040000, true},
        {"no offset: the angle is not read", 1, 0x25E40000, 0, 0x00200000, 0, 0x00010000, 0x00010000, true},
        {"Z back at 0 rebuilds nothing", 1, 0x25E40000, 0, 0, 0x00050000, 0xFFFB0000, 0, false},
        {"RBG1 on its own longs", 2, 0x25E60000, 0, 0, 0x00010000, 0x00010000, 0x00020000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rebuilds.clear();
        const u32 i = c.screen == 1 ? 0 : 1;
        const u32 other = 1 - i;
        put32(kSelectedScreen, c.screen);
        for (u32 k = 0; k < 2; k++) {
            put32(kSetA + 104 * k + kSetMx, 0x00100000);
            put32(kSetA + 104 * k + kSetMy, 0x00200000);
            put32(kCoefficientsToA + 4 * k, k == i ? c.address : 0x25E00000);
            put32(kCoefficientOffsets + 4 * k, k == i ? c.offset : 8);
            put32(kThirdAngles + 4 * k, k == i ? c.angle : 0x00100000);
            put32(kZPositions + 4 * k, k == i ? c.z : 0x00070000);
        }
        ctx.r[4] = 0x00010000;
        ctx.r[5] = 0xFFFF0000;
        ctx.r[6] = c.r6;
        run(f_0605CD82);
        EXPECT_EQ(get32(kSetA + 104 * i + kSetMx), 0x00110000u);
        EXPECT_EQ(get32(kSetA + 104 * i + kSetMy), 0x001F0000u);
        EXPECT_EQ(get32(kSetA + 104 * other + kSetMx), 0x00100000u);
        EXPECT_EQ(get32(kZPositions + 4 * i), c.z_after);
        EXPECT_EQ(get32(kZPositions + 4 * other), 0x00070000u);
        expect_saved_kept();
        if (c.rebuild) {
            EXPECT_EQ(g_rebuilds, (std::vector<Rebuild>{{0, 0, 0, kReturn, kStack, c.screen}}));
        } else {
            EXPECT_TRUE(g_rebuilds.empty());
            EXPECT_EQ(ctx.r[4], kZPositions + 4 * i);
            EXPECT_EQ(ctx.r[0], 0u);
        }
    }
}

TEST_F(ScrollAndZoom, selectors_without_a_case_change_nothing) {
    for (u32 s : {0u, 3u, 64u, 0x00010004u}) {
        SCOPED_TRACE(s);
        put32(kSelectedScreen, s);
        watch(0x06000000, 0x00100000);
        ctx.r[4] = ctx.r[5] = ctx.r[6] = 0x00010000;
        run(f_0605CD82);
        EXPECT_EQ(ctx.r[0], s);
        ctx.r[4] = ctx.r[5] = 0x00010000;
        run(f_0605CED6);
        EXPECT_EQ(ctx.r[0], s);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_TRUE(g_divisors.empty());
        watch(0x06000000, 0); // nothing but the stack below
        bool only_stack = true;
        for (const Store& st : g_stores)
            if (st.address < kStack - 24 || st.address >= kStack) only_stack = false;
        EXPECT_TRUE(only_stack);
        g_stores.clear();
        expect_saved_kept();
    }
}

TEST_F(ScrollAndZoom, zooms_normal_screens_by_clamped_inverses) {
    struct Case {
        u32 screen, x, y, to;
        u32 x_after, y_after;
    };
    const Case cases[] = {
        {4, 0, 0x7FFFFFFF, kZoomNbg0, 0x00040000, 0x00000101},
        {8, 0x00018000, 0x00004000, kZoomNbg1, 0x0000AAAA, 0x00040000},
        {4, 0xFFFF0000, 0x00100000, kZoomNbg0, 0x00040000, 0x00001000},
        {8, 0x00008000, 0x00030000, kZoomNbg1, 0x00020000, 0x00005555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        for (u32 a = kZoomNbg0; a < kZoomNbg1 + 8; a += 4)
            put32(a, 0xCCCCCCCC);
        put32(kSelectedScreen, c.screen);
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        run(f_0605CED6);
        EXPECT_EQ(get32(c.to), c.x_after);
        EXPECT_EQ(get32(c.to + 4), c.y_after);
        const u32 other = c.to == kZoomNbg0 ? kZoomNbg1 : kZoomNbg0;
        EXPECT_EQ(get32(other), 0xCCCCCCCCu);
        EXPECT_EQ(get32(kSetA + kSetKx), 0u);
        EXPECT_EQ(ctx.r[0], c.screen);
        EXPECT_EQ(ctx.t, 1u);
        expect_saved_kept();
        EXPECT_TRUE(g_rebuilds.empty());
    }
}

TEST_F(ScrollAndZoom, zooms_rotation_screens_unclamped_and_rebuilds_with_a_table) {
    struct Case {
        const char* name;
        u32 screen, x, y;
        u16 ktctl;
        u32 kx, ky;
        bool rebuild;
    };
    const Case cases[] = {
        {"set A without its table", 1, 0x00010000, 0x00010000, 0x0100, 0x00010000, 0x00010000, false},
        {"set B with its table", 2, 0x00020000, 0x00008000, 0x0300, 0x00008000, 0x00020000, true},
        {"set A is not clamped", 1, 0x00001000, 0x00010000, 0x0001, 0x00100000, 0x00010000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rebuilds.clear();
        for (u32 k = 0; k < 2; k++) {
            put32(kSetA + 104 * k + kSetKx, 0x0BAD0000);
            put32(kSetA + 104 * k + kSetKy, 0x0BAD0000);
        }
        put32(kSelectedScreen, c.screen);
        put16(kKtctlImage, c.ktctl);
        ctx.r[4] = c.x;
        ctx.r[5] = c.y;
        run(f_0605CED6);
        const u32 set = c.screen == 1 ? kSetA : kSetB, other = c.screen == 1 ? kSetB : kSetA;
        EXPECT_EQ(get32(set + kSetKx), c.kx);
        EXPECT_EQ(get32(set + kSetKy), c.ky);
        EXPECT_EQ(get32(other + kSetKx), 0x0BAD0000u);
        expect_saved_kept();
        if (c.rebuild) {
            EXPECT_EQ(g_rebuilds, (std::vector<Rebuild>{{0, 0, 0, kReturn, kStack, c.screen}}));
        } else {
            EXPECT_TRUE(g_rebuilds.empty());
            EXPECT_EQ(ctx.r[0], c.ktctl);
            EXPECT_EQ(ctx.r[2], kRotationSetsAt);
        }
    }
}

} // namespace
