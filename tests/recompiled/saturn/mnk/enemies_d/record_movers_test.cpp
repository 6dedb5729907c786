// The sprite-record integrators and set-up, the per-axis snap and the
// arrival test: wrapping sums, the exact register image left, strict windows.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kRec = kRun;

// The first routine moves x and y, the second x, y and z. Sums wrap without clamping: 0x7FFF0000
// plus 2.0 becomes 0x80010000.
TEST_F(KitTest, integrators_add_velocity_axis_by_axis_with_wrap_around) {
    put_vec(kRec + 36, 0x7FFF0000, fx(-3), fx(10));
    put_vec(kRec + 48, 0x00020000, fx(1), fx(-2));
    mark_saved();
    call(f_06048876, kRec);
    expect_saved();
    EXPECT_EQ(get32(kRec + 36), 0x80010000u);
    EXPECT_EQ(get32(kRec + 40), fx(-2));
    EXPECT_EQ(get32(kRec + 44), fx(10)); // two axes only
    // The registers are left with the last velocity added in r3 and the new x and y in r2 and r1.
    // After the three-axis routine r2 holds the new z instead.
    EXPECT_EQ(ctx.r[3], fx(1));
    EXPECT_EQ(ctx.r[2], 0x80010000u);
    EXPECT_EQ(ctx.r[1], fx(-2));
    call(f_06048888, kRec);
    EXPECT_EQ(get32(kRec + 36), 0x80030000u);
    EXPECT_EQ(get32(kRec + 40), fx(-1));
    EXPECT_EQ(get32(kRec + 44), fx(8));
    EXPECT_EQ(ctx.r[3], fx(-2));
    EXPECT_EQ(ctx.r[2], fx(8));
    EXPECT_EQ(ctx.r[1], fx(-1));
}

// The low half of r5 goes to +82 and that of r6 to +72, their high halves being dropped. The
// velocity is cleared, while the byte at +0 and the pattern word are left as the caller set them.
TEST_F(KitTest, record_set_up_writes_its_fixed_fields_and_the_low_halves_of_r5_and_r6) {
    put_vec(kRec + 48, 1, 2, 3);
    put_bytes(kRec, {7, 1});
    put16(kRec + 4, 9);
    call(f_060488A2, kRec, 0xABCD0180, 0x12340002);
    EXPECT_EQ(get32(kRec + 92), 0x0607A10Cu);
    EXPECT_EQ(get16(kRec + 86), 0x22A0u);
    EXPECT_EQ(get16(kRec + 8), 0x22A0u);
    EXPECT_EQ(get16(kRec + 6), 0x0080u);
    EXPECT_EQ(get32(kRec + 48), 0u);
    EXPECT_EQ(get32(kRec + 52), 0u);
    EXPECT_EQ(get32(kRec + 56), 0u);
    EXPECT_EQ(get16(kRec + 72), 0x0002u);
    EXPECT_EQ(get16(kRec + 82), 0x0180u);
    EXPECT_EQ(get8(kRec), 7u);
    EXPECT_EQ(get16(kRec + 4), 9u);
    EXPECT_EQ(ctx.r[0], 82u);
    EXPECT_EQ(ctx.r[1], 0x0607A10Cu);
    EXPECT_EQ(ctx.r[2], kRec + 86);
    EXPECT_EQ(ctx.r[3], 0u);
}

// An axis snaps when its distance is strictly less than the window, compared as signed numbers.
// The result has one hex digit an axis, x lowest, so y and z together give 0x110. A distance of
// 2^31 reads as the lowest negative number and so lies below a window of -1, while distances 0 and
// 1 do not.
TEST_F(KitTest, snap_sets_each_axis_inside_the_window_and_flags_it) {
    struct Case {
        const char* name;
        u32 px, py, pz, window;
        u32 flags, x, y, z;
    };
    const u32 t = fx(100);
    const Case cases[] = {
        {"all equal", t, t, t, 1, 0x111, t, t, t},
        {"exactly the window apart is outside", t + 0x00300000, t, t + 0x00400000, 0x00300000, 0x010,
         t + 0x00300000, t, t + 0x00400000},
        {"y and z only", t + fx(60), t - fx(1), t + fx(2), fx(48), 0x110, t + fx(60), t, t},
        {"window 0 snaps nothing", t, t, t, 0, 0, t, t, t},
        {"difference 2^31 snaps with a negative window", t + 0x80000000, t + 1, t, 0xFFFFFFFF, 0x001, t,
         t + 1, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_vec(kVecA, c.px, c.py, c.pz);
        put_vec(kVecB, t, t, t);
        EXPECT_EQ(call(f_06048760, kVecA, kVecB, c.window), c.flags);
        EXPECT_EQ(ctx.r[7], c.flags);
        EXPECT_EQ(get32(kVecA), c.x);
        EXPECT_EQ(get32(kVecA + 4), c.y);
        EXPECT_EQ(get32(kVecA + 8), c.z);
        EXPECT_EQ(get32(kVecB), t);
        // The three longs below the stack pointer are part of the expected memory image: the z
        // difference, the z before the snap and the target's z.
        EXPECT_EQ(get32(kStack - 12), c.pz - t);
        EXPECT_EQ(get32(kStack - 8), c.pz);
        EXPECT_EQ(get32(kStack - 4), t);
    }
    // With one vector as both position and target the distances are 0, so the three flags are set.
    put_vec(kVecA, 1, 2, 3);
    EXPECT_EQ(call(f_06048760, kVecA, kVecA, 1), 0x111u);
}

// A moving component is stopped once it is less than 1.0 short of the target or past it, but its
// bit stays 0 in that call. The bit reports a velocity that was already 0 on entry, even 4.0 away
// from the target, so an arrival shows up one call later.
TEST_F(KitTest, arrival_test_stops_components_short_of_the_target_and_reports_those_at_rest) {
    struct Case {
        const char* name;
        u32 p, q, v;
        u32 v_after, bit;
    };
    const Case cases[] = {
        {"moving up, still far", 0, fx(5), fx(1), fx(1), 0},
        {"moving up, within 1.0", fx(4) + 1, fx(5), fx(1), 0, 0},
        {"moving up, exactly 1.0 short", fx(4), fx(5), fx(1), fx(1), 0},
        {"moving up, passed", fx(6), fx(5), fx(1), 0, 0},
        {"moving down, within 1.0", fx(5) + 1, fx(5), fx(-1), 0, 0},
        {"moving down, still far", fx(9), fx(5), fx(-1), fx(-1), 0},
        {"at rest", fx(9), fx(5), 0, 0, 1},
    };
    for (u32 axis = 0; axis < 3; axis++) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            put_vec(kVecA, 0, 0, 0);
            put_vec(kVecB, 0, 0, 0);
            // The other two axes move with their target at distance 0, so they are stopped without
            // reporting, and the result holds the tested axis's bit alone.
            put_vec(kVecC, 7, 7, 7);
            put32(kVecA + 4 * axis, c.p);
            put32(kVecB + 4 * axis, c.q);
            put32(kVecC + 4 * axis, c.v);
            mark_saved();
            const u32 f = call(f_060487E8, kVecA, kVecB, kVecC, fx(1));
            expect_saved();
            EXPECT_EQ(get32(kVecC + 4 * axis), c.v_after);
            // Each axis has its own hex digit, so the bit is 0x1, 0x10 or 0x100.
            EXPECT_EQ(f, c.bit << (4 * axis));
        }
    }
}

} // namespace
} // namespace kit_d_test
