// The scroll-change bracket and the two position routines: the request word
// moved only between 0 and 1, the normal screens placed or moved in the
// scroll image (whole pixels only for NBG2 and NBG3), and a rotation screen's
// translation and depth, with the rotation builder run as the tail while the
// depth stays non-zero.
#include <array>

#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kBuilder = 0x0605C63A;
constexpr u32 kScroll = kVdp2RegisterImage + 0x70;
constexpr u32 kDepth = 0x060D18F0;
constexpr u32 kTableAddress = 0x060D18BC, kTableOffset = 0x060D18C4, kAngle = 0x060D18E8;
constexpr u32 kSetB = kRotationSetsAt + 104;

// What the builder saw at its entry: the rebuild must come with the caller's
// registers and stack, and the increments 0.
struct Rebuild {
    u32 r4, r5, r6, r12, r14, r15, pr, screen;
    bool operator==(const Rebuild&) const = default;
};
std::vector<Rebuild> g_rebuilds;
void builder(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_rebuilds.push_back({r[4], r[5], r[6], r[12], r[14], r[15], ctx.pr, ld32(kVdp2SelectedScreen)});
    rts(ctx);
}

// The cells a position routine may write, to check what else stayed.
constexpr u32 kWatched[][2] = {{kScroll, 64}, {kRotationSetsAt, 208}, {0x060D18B8, 64}};
using Snapshot = std::vector<u8>;
Snapshot snapshot() {
    Snapshot s;
    for (const auto& w : kWatched)
        for (u32 a = w[0]; a < w[0] + w[1]; a++)
            s.push_back(u8(ld8(a)));
    return s;
}
// Every watched byte but those of [a, a + n) for each given field.
Snapshot without(Snapshot s, std::initializer_list<std::array<u32, 2>> fields) {
    size_t i = 0;
    for (const auto& w : kWatched)
        for (u32 a = w[0]; a < w[0] + w[1]; a++, i++)
            for (const auto& f : fields)
                if (a >= f[0] && a < f[0] + f[1]) s[i] = 0;
    return s;
}

class ScrollChange : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_rebuilds.clear();
        stand_in(kBuilder, builder);
        // Made-up contents everywhere the routines might write.
        for (const auto& w : kWatched)
            for (u32 a = w[0]; a < w[0] + w[1]; a++)
                put8(a, 0x40 + (a & 0x3F));
    }
    void position(SH2Fn fn, u32 screen, u32 x, u32 y, u32 depth) {
        put32(kVdp2SelectedScreen, screen);
        ctx.r[4] = x;
        ctx.r[5] = y;
        ctx.r[6] = depth;
        mark_saved();
        run(fn);
        expect_saved();
    }
};

TEST_F(ScrollChange, the_bracket_moves_the_request_only_between_0_and_1) {
    struct Case {
        u32 before, after_open, after_close;
    };
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}, {0xFFFF, 0xFFFF, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        put16(kVdp2Dirty, c.before);
        put32(kVdp2SelectedScreen, 0xEEEE);
        ctx.r[4] = 0x12345678;
        mark_saved();
        run(f_06059470);
        expect_saved();
        EXPECT_EQ(get16(kVdp2Dirty), c.after_open);
        EXPECT_EQ(get32(kVdp2SelectedScreen), 0x12345678u);
        EXPECT_EQ(ctx.r[4], 0x12345678u);
        EXPECT_EQ(ctx.r[5], kVdp2Dirty);
        run(f_06059484);
        EXPECT_EQ(get16(kVdp2Dirty), c.after_close);
        EXPECT_EQ(get32(kVdp2SelectedScreen), 0x12345678u); // kept after the close
    }
    // A close without an open asks for the copy; two opens leave none asked.
    put16(kVdp2Dirty, 1);
    run(f_06059470);
    run(f_06059470);
    EXPECT_EQ(get16(kVdp2Dirty), 0u);
    run(f_06059484);
    run(f_06059484);
    EXPECT_EQ(get16(kVdp2Dirty), 1u);
}

TEST_F(ScrollChange, normal_screens_are_placed_whole_or_by_their_integer_part) {
    struct Case {
        u32 screen, x, y;
        u32 at;
        bool words;
        u32 stored_x, stored_y;
    };
    const Case cases[] = {
        {4, 0x00018000, 0xFFFF0001, 0, false, 0x00018000, 0xFFFF0001},
        {8, 0x80000000, 0x7FFFFFFF, 16, false, 0x80000000, 0x7FFFFFFF},
        {16, 0xFFFE8000, 0x0001FFFF, 32, true, 0xFFFE, 0x0001}, // -1.5 gives -2
        {32, 0x0001FFFF, 0xFFFE8000, 36, true, 0x0001, 0xFFFE},
        {16, 0x7FFF0000, 0x8000FFFF, 32, true, 0x7FFF, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        put32(kDepth, 0x00050000);
        put32(kTableAddress, 0x25E40000);
        const Snapshot before = snapshot();
        position(f_060594C8, c.screen, c.x, c.y, 0x00030000);
        const u32 n = c.words ? 2 : 4;
        if (c.words) {
            EXPECT_EQ(get16(kScroll + c.at), c.stored_x);
            EXPECT_EQ(get16(kScroll + c.at + 2), c.stored_y);
            EXPECT_EQ(ctx.r[4], exts16(c.stored_x));
            EXPECT_EQ(ctx.r[5], exts16(c.stored_y));
        } else {
            EXPECT_EQ(get32(kScroll + c.at), c.stored_x);
            EXPECT_EQ(get32(kScroll + c.at + 4), c.stored_y);
        }
        // Nothing else, the depth cells included, and no rebuild.
        EXPECT_EQ(without(snapshot(), {{kScroll + c.at, 2 * n}}), without(before, {{kScroll + c.at, 2 * n}}));
        EXPECT_TRUE(g_rebuilds.empty());
    }
}

TEST_F(ScrollChange, normal_screens_move_by_sums_that_wrap) {
    struct Case {
        u32 screen, at;
        bool words;
        u32 start_x, start_y;
        std::vector<std::array<u32, 2>> moves;
        u32 end_x, end_y;
    };
    const Case cases[] = {
        {4, 0, false, 0x00030000, 0, {{0x00008000, 0xFFFF8000}, {0x00008000, 0xFFFF8000}}, 0x00040000, 0xFFFF0000},
        {8, 16, false, 0xFFFFFFFF, 0x7FFFFFFF, {{1, 1}}, 0, 0x80000000},
        {16, 32, true, 5, 5, {{0x00008000, 0x00008000}, {0x00008000, 0x00008000}}, 5, 5}, // fractions dropped
        {16, 32, true, 5, 5, {{0xFFFF8000, 0xFFFF8000}}, 4, 4},                           // -0.5 floors to -1
        {16, 32, true, 5, 5, {{0x00018000, 0xFFFE8000}}, 6, 3},
        {32, 36, true, 0x7FFF, 0x0000, {{0x00010000, 0xFFFF0000}}, 0x8000, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const u32 n = c.words ? 2 : 4;
        const auto put = [&](u32 a, u32 v) { c.words ? put16(a, v) : put32(a, v); };
        const auto get = [&](u32 a) { return c.words ? get16(a) : get32(a); };
        put(kScroll + c.at, c.start_x);
        put(kScroll + c.at + n, c.start_y);
        const Snapshot before = snapshot();
        for (const auto& m : c.moves)
            position(f_060595DA, c.screen, m[0], m[1], 0x00030000);
        EXPECT_EQ(get(kScroll + c.at), c.end_x);
        EXPECT_EQ(get(kScroll + c.at + n), c.end_y);
        EXPECT_TRUE(g_rebuilds.empty());
        EXPECT_EQ(without(snapshot(), {{kScroll + c.at, 2 * n}}), without(before, {{kScroll + c.at, 2 * n}}));
    }
}

TEST_F(ScrollChange, other_selectors_change_nothing) {
    for (SH2Fn fn : {f_060594C8, f_060595DA})
        for (u32 screen : {0u, 3u, 12u, 64u, 0x80000004u}) {
            SCOPED_TRACE(screen);
            put32(kTableAddress, 0x25E40000);
            const Snapshot before = snapshot();
            position(fn, screen, 0x00010000, 0x00010000, 0x00010000);
            EXPECT_EQ(snapshot(), before);
            EXPECT_TRUE(g_rebuilds.empty());
        }
}

// The rotation screens: translation first, in every case; then the depth,
// kept only with a coefficient table whose offset or angle is 0.
TEST_F(ScrollChange, rotation_screens_take_a_depth_and_a_rebuild_while_it_stays) {
    constexpr u32 k5 = 0x00050000, kMinus5 = 0xFFFB0000;
    struct Case {
        bool move;
        u32 screen, table, offset, angle, before, r6;
        u32 after;
    };
    const Case cases[] = {
        // No coefficient table: no depth, whatever r6.
        {false, 1, 0, 0, 0, k5, 0x00020000, 0},
        {true, 1, 0, 0, 0, k5, 0x00020000, 0},
        // Offset and angle both set: no depth.
        {false, 1, 0x25E40000, 4, 0x00100000, k5, 0x00020000, 0},
        {true, 1, 0x25E40000, 4, 0x00100000, k5, 0x00020000, 0},
        // Offset 0 or angle 0: the setter stores r6, the mover adds it.
        {false, 1, 0x25E40000, 0, 0x00100000, k5, 0x00020000, 0x00020000},
        {false, 1, 0x25E40000, 4, 0, k5, 0x00020000, 0x00020000},
        {false, 1, 0x25E40000, 0, 0, k5, 0, 0}, // a kept depth cleared
        {true, 1, 0x25E40000, 0, 0x00100000, k5, 0, k5},
        {true, 1, 0x25E40000, 4, 0, k5, 0x00020000, 0x00070000},
        {true, 1, 0x25E40000, 0, 0, k5, kMinus5, 0},
        {true, 1, 0x25E40000, 0, 0, 0xFFFFFFFF, 1, 0}, // wraps to 0
        // RBG1 from its own cells.
        {false, 2, 0x25E60000, 0, 0, k5, 0x00020000, 0x00020000},
        {true, 2, 0x25E60000, 0, 0, k5, 0x00020000, 0x00070000},
        {true, 2, 0, 0, 0, k5, 0x00020000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move << " " << c.screen << " " << c.table << " " << c.offset << " "
                                          << c.angle << " " << c.r6);
        g_rebuilds.clear();
        const u32 s = c.screen == 1 ? 0 : 1;
        const u32 set = s == 0 ? kRotationSetsAt : kSetB;
        // The other screen's cells say the opposite, to show they are not read.
        const u32 o = 1 - s;
        put32(kTableAddress + 4 * o, c.table == 0 ? 0x25E40000 : 0);
        put32(kTableOffset + 4 * o, 0);
        put32(kAngle + 4 * o, 0);
        put32(kDepth + 4 * o, 0x00090000);
        put32(kTableAddress + 4 * s, c.table);
        put32(kTableOffset + 4 * s, c.offset);
        put32(kAngle + 4 * s, c.angle);
        put32(kDepth + 4 * s, c.before);
        put32(set + 68, 0x00100000);
        put32(set + 72, 0xFFF00000);
        const Snapshot before = snapshot();
        position(c.move ? f_060595DA : f_060594C8, c.screen, 0x00018000, 0xFFFF8000, c.r6);
        EXPECT_EQ(get32(set + 68), c.move ? 0x00118000u : 0x00018000u);
        EXPECT_EQ(get32(set + 72), c.move ? 0xFFEF8000u : 0xFFFF8000u);
        EXPECT_EQ(get32(kDepth + 4 * s), c.after);
        EXPECT_EQ(get32(kDepth + 4 * o), 0x00090000u);
        EXPECT_EQ(without(snapshot(), {{set + 68, 8}, {kDepth + 4 * s, 4}}),
                  without(before, {{set + 68, 8}, {kDepth + 4 * s, 4}}));
        if (c.after == 0) {
            EXPECT_TRUE(g_rebuilds.empty());
        } else {
            ASSERT_EQ(g_rebuilds.size(), 1u);
            EXPECT_EQ(g_rebuilds[0], (Rebuild{0, 0, 0, 0xA5A5000C, 0xA5A5000E, kStack, kReturn, c.screen}));
        }
    }
}

TEST_F(ScrollChange, no_time_outside_combat_and_the_same_work_in_it) {
    for (const Flags f : {Flags{}, Flags{.combat = 1}}) {
        put32(kTableAddress, 0x25E40000);
        put32(kTableOffset, 0);
        put16(kVdp2Dirty, 1);
        ctx.r[4] = screen::kRbg0;
        run(f_06059470);
        set(f);
        ctx.poll_budget = kBudget;
        position(f_060594C8, screen::kRbg0, 0x00010000, 0, 0x00020000);
        position(f_060595DA, screen::kRbg0, 0x00010000, 0, 0x00010000);
        run(f_06059484);
        if (f.combat == 0) {
            EXPECT_EQ(ticks(), 0);
        }
        set({});
        EXPECT_EQ(get32(kRotationSetsAt + 68), 0x00020000u);
        EXPECT_EQ(get32(kDepth), 0x00030000u);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
        EXPECT_EQ(g_rebuilds.size(), 2u);
        g_rebuilds.clear();
    }
}

} // namespace
