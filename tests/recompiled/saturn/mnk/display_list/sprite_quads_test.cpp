// The two-point quads: corner slots, scale word, draw state and result of
// each member, the chained members' copied near corners; the rejections; the
// depth bands; the stale stack depth that one member's culling reads; and the
// poll points.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/sprite_quads.h"
#include "tests/recompiled/saturn/mnk/display_list/quads_fixture.h"

namespace {
using namespace quads_test;
using namespace p_mnk;

constexpr u32 kRecord = 0x06080000;
constexpr u32 kA = 0x06081000, kB = 0x06081010;
// Depth is the camera's z minus the point's z, so a large camera z leaves room to place points at
// any tested depth in front of it.
constexpr u32 kCameraZ = 0x10000000;
// Control register of the SH-2 division unit. SetUp zeroes it so that no overflow state from an
// earlier run carries into the projections.
constexpr u32 kDvcr = 0xFFFFFF08;
// Whole units to 16.16 fixed point: fx(3) is 0x00030000.
constexpr u32 fx(i32 whole) {
    return u32(whole) << 16;
}
// The long the first member's culling reads: r15 on entry minus 56.
constexpr u32 kStaleDepth = kStack - 56;

// The side-offset stand-in: records the pair and half-width, leaves (ox, oy).
u32 g_offset_x, g_offset_y;
// The list is static and outlives each test, so SetUp has to empty it before a count of requests
// means anything.
std::vector<std::array<u32, 3>>& offsets_asked() {
    static std::vector<std::array<u32, 3>> seen;
    return seen;
}
// The pair at r4 is both input and output, so it is recorded before being overwritten. Setting pc
// to pr is the return; the value left in r0 is not the answer.
void side_offset(SH2Context& ctx) {
    offsets_asked().push_back({get32(ctx.r[4]), get32(ctx.r[4] + 4), ctx.r[5]});
    put32(ctx.r[4], g_offset_x);
    put32(ctx.r[4] + 4, g_offset_y);
    ctx.r[0] = 0x5A5A;
    ctx.pc = ctx.pr;
}
int g_integer_calls;
// Counts its calls because the scale rule skips it in the farthest band. The arithmetic shift
// rounds negative values down.
void integer_part(SH2Context& ctx) {
    g_integer_calls++;
    ctx.r[0] = u32(i32(ctx.r[4]) >> 16);
    ctx.pc = ctx.pr;
}

// The slot string takes three characters per slot, so the name for slot s starts at 3 * s. The
// result is the offset of B1's slot: +18 when B1 is second in the string, +24 when it is third.
struct Member {
    const char* name;
    SH2Fn fn;
    bool stale_depth;
    const char* slots; // corners in slots +12, +18, +24, +30
    u32 draw_state, result;
};
const Member kMembers[] = {
    {"0600F928", f_0600F928, true, "A1 B1 B2 A2", 5, 18},
    {"0600FB0C", f_0600FB0C, false, "A2 A1 B1 B2", 5, 24},
    {"060101FC", f_060101FC, false, "A2 A1 B1 B2", 7, 24},
};

class SpriteQuads : public QuadsTest {
  protected:
    void SetUp() override {
        QuadsTest::SetUp();
        st32(kDvcr, 0);
        offsets_asked().clear();
        g_integer_calls = 0;
        g_offset_x = fx(2);
        g_offset_y = fx(7);
        stand_in(quad_entry::kSideOffset, side_offset);
        stand_in(quad_entry::kIntegerPart, integer_part);
        put32(kCameraPosition, fx(3));
        put32(kCameraPosition + 4, fx(5));
        put32(kCameraPosition + 8, kCameraZ);
        // Fills the record with a marker byte, so a test can prove both which fields were written
        // and that a rejected quad wrote none.
        for (u32 a = kRecord; a < kRecord + 96; a++)
            put_bytes(a, {0x5A});
        put16(kDisplayListCount, 0);
    }
    // Points at whole x and y and the given depths from the camera.
    void points(u32 ax, u32 ay, u32 depth_a, u32 bx, u32 by, u32 depth_b) {
        put32(kA, ax);
        put32(kA + 4, ay);
        put32(kA + 8, kCameraZ - depth_a);
        put32(kB, bx);
        put32(kB + 4, by);
        put32(kB + 8, kCameraZ - depth_b);
    }
    // Calls a two-point member with the record, A, B and the half-width in r4 to r7, and checks
    // that the return address survives the nested calls.
    u32 quad(SH2Fn fn, u32 half_width = fx(3)) {
        ctx.r[4] = kRecord;
        ctx.r[5] = kA;
        ctx.r[6] = kB;
        ctx.r[7] = half_width;
        run(fn);
        EXPECT_EQ(ctx.pr, kReturn);
        return ctx.r[0];
    }
    // Depends on SetUp's 0x5A fill: a single changed byte among the record's 96 fails. The count
    // must still be the one the test set.
    void expect_untouched(u32 count) {
        for (u32 a = kRecord; a < kRecord + 96; a++)
            ASSERT_EQ(get8(a), 0x5Au) << a - kRecord;
        EXPECT_EQ(get16(kDisplayListCount), count);
    }
};

TEST_F(SpriteQuads, each_member_projects_its_corners_into_its_slots_and_queues_the_record) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        // Run again for each member, since the marker fill, the recorded offsets and the list
        // count must start fresh.
        SetUp();
        put16(kDisplayListCount, 3);
        put32(kStaleDepth, fx(256));
        // At depth 256.0 the projection gives the whole camera-relative units.
        points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(256));
        const u32 result = quad(m.fn);
        EXPECT_EQ(result, kRecord + m.result);
        // One offset request serves both ends. It gets the difference B - A, here (40 - 10, 60 -
        // 20) = (30, 40), and the half-width unchanged.
        ASSERT_EQ(offsets_asked().size(), 1u);
        EXPECT_EQ(offsets_asked()[0][0], fx(30));
        EXPECT_EQ(offsets_asked()[0][1], fx(40));
        EXPECT_EQ(offsets_asked()[0][2], fx(3));
        // a = (7, 15), b = (37, 55), o = (2, 7).
        struct Corner {
            const char* name;
            u16 x, y;
        };
        // Each end lies at its centre with the offset turned: corner 1 is (x - oy, y + ox) and
        // corner 2 is (x + oy, y - ox). A1 is (7 - 7, 15 + 2) = (0, 17) and A2 is (7 + 7, 15 - 2)
        // = (14, 13).
        const Corner kCorners[] = {{"A1", 0, 17}, {"A2", 14, 13}, {"B1", 30, 57}, {"B2", 44, 53}};
        for (int s = 0; s < 4; s++) {
            const std::string want(m.slots + 3 * s, 2);
            for (const Corner& c : kCorners) {
                if (want != c.name) continue;
                EXPECT_EQ(get16(kRecord + kCornerSlots[s]), c.x) << "slot " << s << " " << c.name;
                EXPECT_EQ(get16(kRecord + kCornerSlots[s] + 2), c.y) << "slot " << s << " " << c.name;
            }
            // A slot is six bytes but only its x and y words are written; the third word keeps
            // what the record held.
            EXPECT_EQ(get16(kRecord + kCornerSlots[s] + 4), 0x5A5Au) << "third word of slot " << s;
        }
        // The result's slot is B1, B2's follows.
        EXPECT_EQ(get16(result), 30u);
        EXPECT_EQ(get16(result + 6), 44u);
        EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), m.draw_state);
        EXPECT_EQ(get16(kRecord + sprite_field::kScale), 416u); // 0x1E0 - (256 - 128) / 2
        EXPECT_EQ(get8(kRecord), 0x5Au);
        EXPECT_EQ(get16(kRecord + sprite_field::kPattern), 0x5A5Au);
        // The count was 3, so the record's address goes into the fourth long, at +12, and the
        // count then becomes 4.
        EXPECT_EQ(get32(kDisplayList + 12), kRecord);
        EXPECT_EQ(get16(kDisplayListCount), 4u);
        // Every member leaves its depth B where the first member reads its mean.
        EXPECT_EQ(get32(kStaleDepth), fx(256));
    }
}

TEST_F(SpriteQuads, rejections_return_zero_and_write_neither_record_nor_list) {
    // The mean depth must be above 16.0 and the count below 256. The sum is a signed 32-bit value:
    // 0x7FFF0000 twice wraps to 0xFFFE0000, which is negative and culled. A point is absent only
    // when its x is exactly 0xFFFFFFFF, so 0xFFFFFFFE is still drawn.
    struct Case {
        const char* name;
        u32 ax, bx, depth_a, depth_b, count;
        bool queued;
    };
    const Case kCases[] = {
        {"A absent", 0xFFFFFFFF, 0, fx(256), fx(256), 0, false},
        {"B absent", 0, 0xFFFFFFFF, fx(256), fx(256), 0, false},
        {"list full", 0, 0, fx(256), fx(256), 256, false},
        {"mean exactly 16.0", 0, 0, fx(16), fx(16), 0, false},
        {"depth sum -3 truncates to -1", 0, 0, u32(-1), u32(-2), 0, false},
        {"depth sum that wraps negative", 0, 0, 0x7FFF0000, 0x7FFF0000, 0, false},
        {"x of -2 is a coordinate", 0xFFFFFFFE, 0x80000000, fx(256), fx(256), 0, true},
        {"room for the last entry", 0, 0, fx(256), fx(256), 255, true},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(::testing::Message() << m.name << ": " << c.name);
            SetUp();
            put16(kDisplayListCount, c.count);
            points(c.ax, 0, c.depth_a, c.bx, 0, c.depth_b);
            // The first member's mean takes the stale long in place of depth B.
            put32(kStaleDepth, c.depth_b);
            const u32 result = quad(m.fn);
            if (c.queued) {
                EXPECT_EQ(result, kRecord + m.result);
                EXPECT_EQ(get16(kDisplayListCount), c.count + 1);
                EXPECT_EQ(get32(kDisplayList + 4 * c.count), kRecord);
                continue;
            }
            EXPECT_EQ(result, 0u);
            // Rejection comes before the first nested call, so the side offset is never asked for.
            EXPECT_TRUE(offsets_asked().empty());
            expect_untouched(c.count);
        }
    }
}

TEST_F(SpriteQuads, the_scale_word_follows_the_depth_bands) {
    // With w the whole part of the mean, the scale is 0x200 - w / 4 below 128, then 0x1E0 - (w -
    // 128) / 2 up to 640, then 224 - (w - 640) / 4, and 0 from 1152 on. So 127 gives 512 - 31 =
    // 481 and 1151 gives 224 - 127 = 97. The last band needs no integer part.
    struct Case {
        u32 d, scale;
        bool integer_part_called;
    };
    const Case kCases[] = {
        {0x00100001, 0x1FC, true}, {0x007FFFFF, 481, true}, {0x00800000, 480, true}, {0x02800000, 224, true},
        {0x02800001, 224, true},   {0x047FFFFF, 97, true},  {0x04800000, 0, false},  {0x3FFF0000, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.d);
        SetUp();
        // Equal depths make the mean the tested value itself, down to its lowest bit. f_0600FB0C
        // is used because it averages its own two depths.
        points(0, 0, c.d, fx(1), 0, c.d);
        EXPECT_NE(quad(f_0600FB0C), 0u);
        EXPECT_EQ(get16(kRecord + sprite_field::kScale), c.scale);
        EXPECT_EQ(g_integer_calls, c.integer_part_called ? 1 : 0);
    }
}

TEST_F(SpriteQuads, the_first_member_culls_by_the_depth_an_earlier_call_left_on_the_stack) {
    // A first call queued with depth B 8.0 leaves it where the next call from
    // the same stack depth takes its mean from: (20.0 + 8.0) / 2 is culled,
    // though the second call's own depths average 260.0.
    put32(kStaleDepth, fx(256));
    points(0, 0, fx(256), fx(1), 0, fx(8));
    ASSERT_NE(quad(f_0600F928), 0u);
    points(0, 0, fx(20), fx(1), 0, fx(500));
    EXPECT_EQ(quad(f_0600F928), 0u);
    // Still the one entry from the first call: the culled second call queued nothing.
    EXPECT_EQ(get16(kDisplayListCount), 1u);

    // The other members average their own depths, whatever the stack holds.
    for (u32 stale : {0u, fx(8), 0x80000000u}) {
        put32(kStaleDepth, stale);
        EXPECT_NE(quad(f_0600FB0C), 0u) << stale;
        // The points are still those at 20.0 and 500.0, so the mean is 260 and the scale 480 - 66
        // = 414 for each stale value.
        EXPECT_EQ(get16(kRecord + sprite_field::kScale), u32(0x1E0 - (260 - 128) / 2));
    }
}

TEST_F(SpriteQuads, polls_before_each_call_only) {
    points(0, 0, fx(256), fx(1), 0, fx(256));
    put32(kStaleDepth, fx(256));
    for (const Member& m : kMembers) {
        // Refilled before each call so that the ticks counted belong to that call alone.
        ctx.poll_budget = kBudget;
        quad(m.fn);
        // Side offset, integer part and four projections, outside combat.
        EXPECT_EQ(ticks(), 6) << m.name;
    }
    // An absent point is rejected before any nested call, so no poll is spent.
    put32(kA, 0xFFFFFFFF);
    ctx.poll_budget = kBudget;
    EXPECT_EQ(quad(f_0600F928), 0u);
    EXPECT_EQ(ticks(), 0);
}

// Here the slots are byte offsets into the record. The result equals b1_slot, so a returned
// address can serve as the previous-corner pointer of the next chained quad.
struct ChainedMember {
    const char* name;
    SH2Fn fn;
    u32 a1_slot, a2_slot, b1_slot, b2_slot;
    u32 draw_state, result;
};
const ChainedMember kChained[] = {
    {"0600FCE0", f_0600FCE0, 12, 30, 18, 24, 5, 18},
    {"0600FEAC", f_0600FEAC, 18, 12, 24, 30, 5, 24},
    {"060103D0", f_060103D0, 18, 12, 24, 30, 7, 24},
};
constexpr u32 kPrevious = 0x06082000;
// The caller's r15 after pushing the half-width.
constexpr u32 kChainedStack = kStack - 4;

class ChainedQuads : public SpriteQuads {
  protected:
    void SetUp() override {
        SpriteQuads::SetUp();
        // Laid out like two neighbouring corner slots: x, y and a third word for B1, then for B2.
        // The third words are odd values that must not turn up in the new record.
        put_words(kPrevious, {101, 102, 0x9999, 104, 105, 0x7777});
    }
    // r7 carries the pointer to the previous corners, so the half-width moves to the stack as a
    // fifth argument, at the r15 the callee is entered with.
    u32 chained(SH2Fn fn, u32 half_width = fx(3)) {
        ctx.r[15] = kChainedStack;
        put32(kChainedStack, half_width);
        ctx.r[4] = kRecord;
        ctx.r[5] = kA;
        ctx.r[6] = kB;
        ctx.r[7] = kPrevious;
        run(fn);
        EXPECT_EQ(ctx.pr, kReturn);
        return ctx.r[0];
    }
};

TEST_F(ChainedQuads, continue_from_the_previous_far_corners_and_project_only_their_own) {
    for (const ChainedMember& m : kChained) {
        SCOPED_TRACE(m.name);
        SetUp();
        put16(kDisplayListCount, 9);
        points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(256));
        // A half-width of 6 instead of the default 3 shows that the value really comes from the
        // stack argument.
        const u32 result = chained(m.fn, fx(6));
        EXPECT_EQ(result, kRecord + m.result);
        ASSERT_EQ(offsets_asked().size(), 1u);
        EXPECT_EQ(offsets_asked()[0][0], fx(30));
        EXPECT_EQ(offsets_asked()[0][1], fx(40));
        EXPECT_EQ(offsets_asked()[0][2], fx(6));
        // The previous B1 and B2 words, w2 skipped; then b = (37, 55), o = (2, 7).
        struct Slot {
            u32 at;
            u16 x, y;
        };
        const Slot kSlots[] = {
            {m.a1_slot, 101, 102}, {m.a2_slot, 104, 105}, {m.b1_slot, 30, 57}, {m.b2_slot, 44, 53}};
        for (const Slot& slot : kSlots) {
            EXPECT_EQ(get16(kRecord + slot.at), slot.x) << "slot +" << slot.at;
            EXPECT_EQ(get16(kRecord + slot.at + 2), slot.y) << "slot +" << slot.at;
            EXPECT_EQ(get16(kRecord + slot.at + 4), 0x5A5Au) << "third word of slot +" << slot.at;
        }
        EXPECT_EQ(get16(result), 30u);
        EXPECT_EQ(get16(result + 6), 44u);
        EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), m.draw_state);
        EXPECT_EQ(get16(kRecord + sprite_field::kScale), 416u);
        EXPECT_EQ(get32(kDisplayList + 36), kRecord);
        EXPECT_EQ(get16(kDisplayListCount), 10u);
        // The callee leaves the caller's stack argument as it was.
        EXPECT_EQ(get32(kChainedStack), fx(6));
    }
}

TEST_F(ChainedQuads, rejections_return_zero_and_leave_record_list_and_corner_words) {
    struct Case {
        const char* name;
        u32 ax, bx, depth_a, depth_b, count;
        bool depth_b_left; // the count test passed, so depth B is on the stack
    };
    const Case kCases[] = {
        {"A absent", 0xFFFFFFFF, 0, fx(256), fx(256), 0, false},
        {"B absent", 0, 0xFFFFFFFF, fx(256), fx(256), 0, false},
        {"list full", 0, 0, fx(256), fx(256), 256, false},
        {"mean exactly 16.0", 0, 0, fx(8), fx(24), 0, true},
    };
    for (const ChainedMember& m : kChained) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(::testing::Message() << m.name << ": " << c.name);
            SetUp();
            put16(kDisplayListCount, c.count);
            // A marker where depth B would be stored. It shows how far a rejected call got: the
            // absent-point and full-list tests come before the store, the mean test after it.
            put32(kStaleDepth, 0x12345678);
            points(c.ax, 0, c.depth_a, c.bx, 0, c.depth_b);
            EXPECT_EQ(chained(m.fn), 0u);
            expect_untouched(c.count);
            // The previous corners are only read, so they stay usable after a rejection.
            EXPECT_EQ(get16(kPrevious + 2), 102u);
            EXPECT_EQ(get32(kStaleDepth), c.depth_b_left ? c.depth_b : 0x12345678u);
        }
    }
}

TEST_F(ChainedQuads, a_new_strip_after_a_chained_quad_culls_by_the_chained_depth) {
    // The chained call leaves its depth B (8.0) where the next four-corner
    // call from the caller's own r15 takes its mean from.
    points(0, 0, fx(400), fx(1), 0, fx(8));
    ASSERT_NE(chained(f_0600FCE0), 0u);
    // chained() leaves r15 four bytes lower for its stack argument and quad() does not set it.
    // Without this reset the next call's frame would start lower and miss the long that the
    // chained call left.
    ctx.r[15] = kStack;
    points(0, 0, fx(20), fx(1), 0, fx(500));
    EXPECT_EQ(quad(f_0600F928), 0u); // (20.0 + 8.0) / 2 is not above 16.0
    points(0, 0, fx(400), fx(1), 0, fx(8));
    ASSERT_NE(chained(f_0600FCE0), 0u);
    ctx.r[15] = kStack;
    points(0, 0, fx(30), fx(1), 0, fx(500));
    EXPECT_NE(quad(f_0600F928), 0u); // (30.0 + 8.0) / 2 is
    // The mean of 30.0 and the leftover 8.0 is 19, in the nearest band: 512 - 4 = 508. The call's
    // own depths would have given 265.
    EXPECT_EQ(get16(kRecord + sprite_field::kScale), u32(0x200 - 19 / 4));
}

// Side offset, integer part and two projections. The near corners are copied, which saves two of
// the six polls of a four-corner member.
TEST_F(ChainedQuads, poll_before_each_of_their_four_calls) {
    points(0, 0, fx(256), fx(1), 0, fx(256));
    for (const ChainedMember& m : kChained) {
        ctx.poll_budget = kBudget;
        chained(m.fn);
        EXPECT_EQ(ticks(), 4) << m.name;
    }
}

constexpr u32 kFourPoints = 0x06081100;

class PointedQuads : public SpriteQuads {
  protected:
    // Packs the points 12 bytes apart, each as x, y and z, with the depth again turned into camera
    // z minus depth.
    void four_points(std::initializer_list<std::array<u32, 3>> pts) {
        u32 at = kFourPoints;
        for (const auto& p : pts) {
            put32(at, p[0]);
            put32(at + 4, p[1]);
            put32(at + 8, kCameraZ - p[2]);
            at += 12;
        }
    }
    // r0 is set on entry because a rejected call leaves it alone, unlike the two-point members,
    // which return 0. There is no half-width: the four corners are given outright.
    void four_point(u32 r0) {
        ctx.r[0] = r0;
        ctx.r[4] = kRecord;
        ctx.r[5] = kFourPoints;
        run(f_06010062);
        EXPECT_EQ(ctx.pr, kReturn);
    }
};

TEST_F(PointedQuads, four_point_quad_puts_point_i_into_slot_i_and_queues) {
    put16(kDisplayListCount, 2);
    // Camera at (3, 5): the points' whole camera-relative units at depth 256.0.
    four_points({{fx(13), fx(25), fx(256)},
                 {fx(4), fx(6), fx(256)},
                 {fx(53), fx(5), fx(256)},
                 {fx(3), fx(95), fx(256)}});
    four_point(0x1234);
    // A queued quad returns the display list's base here, not the address of a corner slot.
    EXPECT_EQ(ctx.r[0], kDisplayList);
    const u16 want[4][2] = {{10, 20}, {1, 1}, {50, 0}, {0, 90}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(get16(kRecord + kCornerSlots[i]), want[i][0]) << i;
        EXPECT_EQ(get16(kRecord + kCornerSlots[i] + 2), want[i][1]) << i;
        EXPECT_EQ(get16(kRecord + kCornerSlots[i] + 4), 0x5A5Au) << i;
    }
    EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), 8u);
    EXPECT_EQ(get16(kRecord + sprite_field::kScale), 416u);
    EXPECT_EQ(get32(kDisplayList + 8), kRecord);
    EXPECT_EQ(get16(kDisplayListCount), 3u);
    EXPECT_TRUE(offsets_asked().empty());
}

TEST_F(PointedQuads, four_point_quad_culls_by_the_mean_of_four_depths) {
    struct Case {
        const char* name;
        u32 depths[4];
        u32 count;
        bool queued;
    };
    // The sum is divided by 4 with the fraction dropped toward zero: 0x00400003 gives 0x00100000,
    // exactly 16.0 and culled, while 0x00400004 gives 0x00100001 and passes. -7 gives -1, also
    // culled.
    const Case kCases[] = {
        {"list full", {fx(256), fx(256), fx(256), fx(256)}, 256, false},
        {"sum 0x00400003 is 16.0", {0x00100000, 0x00100000, 0x00100000, 0x00100003}, 0, false},
        {"sum 0x00400004 is above", {0x00100000, 0x00100000, 0x00100000, 0x00100004}, 0, true},
        {"sum -7 truncates to -1", {u32(-1), u32(-2), u32(-2), u32(-2)}, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kDisplayListCount, c.count);
        // An x of -1 is a coordinate here.
        four_points({{0xFFFFFFFF, 0, c.depths[0]},
                     {0, 0, c.depths[1]},
                     {fx(1), 0, c.depths[2]},
                     {0, fx(1), c.depths[3]}});
        four_point(0xABCD);
        if (c.queued) {
            EXPECT_EQ(ctx.r[0], kDisplayList);
            EXPECT_EQ(get16(kRecord + sprite_field::kScale), 0x1FCu);
            EXPECT_EQ(get8(kRecord + sprite_field::kDrawState), 8u);
            EXPECT_EQ(get16(kDisplayListCount), c.count + 1);
            continue;
        }
        // The entry value comes back unchanged, so a caller cannot read 0 as the sign of a
        // rejection.
        EXPECT_EQ(ctx.r[0], 0xABCDu);
        expect_untouched(c.count);
    }
}

TEST_F(PointedQuads, pointed_quad_matches_the_wide_quad_except_at_its_point) {
    points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(300));
    // Marks the third word of the slot at +12. The pointed quad copies that whole slot to +18,
    // third word included, so the marker must also appear at +22.
    put16(kRecord + 16, 0x1111);
    EXPECT_EQ(quad(f_0601059C), kRecord + 24);
    // The bytes have to be saved here, as the SetUp before the comparison run overwrites the
    // record.
    std::array<u8, 96> pointed;
    for (u32 i = 0; i < 96; i++)
        pointed[i] = u8(get8(kRecord + i));
    SetUp();
    put16(kRecord + 16, 0x1111);
    points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(300));
    EXPECT_EQ(quad(f_060101FC), kRecord + 24);
    for (u32 i = 0; i < 96; i++) {
        // Bytes 12 to 23 are the two near slots, the one place where the pointed and the wide quad
        // differ.
        if (i >= 12 && i < 24) continue;
        EXPECT_EQ(pointed[i], get8(kRecord + i)) << "+" << i;
    }
    // A itself, a = (7, 15), in both near slots, the third word copied.
    const u16 near[3] = {7, 15, 0x1111};
    for (u32 w = 0; w < 3; w++) {
        // The saved bytes are in big-endian order, so each word is rebuilt from its high byte
        // first.
        EXPECT_EQ(u32(pointed[12 + 2 * w] << 8 | pointed[13 + 2 * w]), near[w]) << w;
        EXPECT_EQ(u32(pointed[18 + 2 * w] << 8 | pointed[19 + 2 * w]), near[w]) << w;
    }
    EXPECT_EQ(get16(kDisplayListCount), 1u);
}

TEST_F(PointedQuads, pointed_quad_rejects_like_the_family) {
    struct Case {
        const char* name;
        u32 ax, bx, depth_a, depth_b, count;
    };
    const Case kCases[] = {
        {"A absent with a full list", 0xFFFFFFFF, 0, fx(256), fx(256), 256},
        {"B absent", 0, 0xFFFFFFFF, fx(256), fx(256), 0},
        {"list full", 0, 0, fx(256), fx(256), 256},
        {"mean exactly 16.0", 0, 0, fx(8), fx(24), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kDisplayListCount, c.count);
        points(c.ax, 0, c.depth_a, c.bx, 0, c.depth_b);
        EXPECT_EQ(quad(f_0601059C), 0u);
        expect_untouched(c.count);
        EXPECT_TRUE(offsets_asked().empty());
    }
}

// Runs the whole function for reference, then enters at its second half with a hand-built frame
// and expects the same record byte for byte.
TEST_F(PointedQuads, second_entry_finishes_the_quad_from_the_frame_it_is_given) {
    points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(300));
    EXPECT_EQ(quad(f_0601059C), kRecord + 24);
    std::array<u8, 96> whole;
    for (u32 i = 0; i < 96; i++)
        whole[i] = u8(get8(kRecord + i));
    SetUp();
    points(fx(10), fx(20), fx(256), fx(40), fx(60), fx(300));
    // The frame as the first half leaves it: PR and r10..r14 above the local area.
    ctx.r[15] = kStack;
    for (int i = 14; i >= 10; i--)
        push(ctx, 0x800 + i);
    push(ctx, kReturn);
    // The local area is 52 bytes, with the saved return address directly above it. The second half
    // reads the half-width at +4, depth B at +36 and depth A at +48, so these offsets must match
    // what the first half stores.
    ctx.r[15] -= 52;
    put32(ctx.r[15] + 4, fx(3));
    put32(ctx.r[15] + 36, fx(300));
    put32(ctx.r[15] + 48, fx(256));
    ctx.r[3] = fx(10);
    ctx.r[10] = kB;
    ctx.r[11] = kCameraPosition;
    ctx.r[12] = kA;
    // The mean the first half would have worked out: (256 + 300) / 2 = 278.
    ctx.r[13] = fx(278);
    ctx.r[14] = kRecord;
    // A wrong return address on purpose: the function has to return through the one saved in the
    // frame, as the pc check proves.
    ctx.pr = 0x06007777;
    f_06010602(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ctx.r[0], kRecord + 24);
    // The markers pushed above, 0x80A to 0x80E, must be back in r10 to r14, so the second half
    // pops the registers that the first half saved.
    for (int i = 10; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], 0x800u + i) << i;
    for (u32 i = 0; i < 96; i++)
        EXPECT_EQ(whole[i], get8(kRecord + i)) << "+" << i;
    EXPECT_EQ(get16(kDisplayListCount), 1u);
}

} // namespace
