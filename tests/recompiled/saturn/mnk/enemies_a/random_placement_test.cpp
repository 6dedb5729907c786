// Random placement: the depth placement, random x about 0, the camera and a
// ship, the half-width tables by game progress, and the placement flags.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {
namespace rec = helper_record;

constexpr u32 kSeed = 0x12345678;
constexpr u32 kTable = 0x06031200;

class PlacementTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put32(kRandomSeed, kSeed);
        // Marker values: a placement that should leave x or y alone must not change them.
        put32(kRecord + rec::kX, 0xDEAD0000);
        put32(kRecord + rec::kY, 0xBEEF0000);
        put32(kCameraPosition, fx(100));
        // Entry n holds 10 + n, so the spread of a result tells which entry was used.
        for (u32 n = 0; n < 8; n++)
            put32(kTable + 4 * n, 10 + n);
    }
    // The x a placement within h gives for the draw r about `centre`.
    static u32 within(u32 r, u32 h, u32 centre = 0) {
        const u32 w = (2 * h) << 16;
        return (w == 0 ? 0 : r % w) + centre - (h << 16);
    }
};

// A half-width of 0 still uses up one draw and sets the error word, and x lands on the centre.
// With a single ship no draw is spent on choosing, and without any ship the centre falls back to
// 0.
TEST_F(PlacementTest, random_x_about_0_the_camera_and_a_ship) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 h;
        bool p1, p2;
        u32 centre;
        int draws;
    } const cases[] = {
        {"about 0", f_0602A7C2, 10, false, false, 0, 1},
        {"about 0, half-width 0", f_0602A7C2, 0, false, false, 0, 1},
        {"about the camera", f_0602A85C, 10, false, false, fx(100), 1},
        {"about the camera, half-width 0", f_0602A85C, 0, false, false, fx(100), 1},
        {"about player 2's ship", f_0602A8D4, 10, false, true, fx(-30), 1},
        {"about player 1's ship, half-width 0", f_0602A8D4, 0, true, false, fx(40), 1},
        {"no ship: about 0", f_0602A8D4, 10, false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        players(c.p1, c.p2);
        put32(kShip1 + helper_slot::kX, fx(40));
        put32(kShip2 + helper_slot::kX, fx(-30));
        mark_saved();
        call(c.fn, kRecord, c.h);
        expect_saved();
        EXPECT_EQ(get32(kRecord + rec::kX), within(next_random(kSeed), c.h, c.centre));
        EXPECT_EQ(get32(kRecord + rec::kY), 0xBEEF0000u);
        EXPECT_EQ(randoms(), c.draws);
        EXPECT_EQ(get32(kRuntimeError), c.h == 0 ? 0x44Eu : 0u);
        EXPECT_EQ(get32(kRandomSeed), next_random(kSeed));
    }
}

// The width is 20 units, or 1310720. A draw of 0 gives -10 exactly, 1310719 gives the last value
// below +10, and 1310720 wraps round to -10 again, so +10 itself is never reached.
TEST_F(PlacementTest, a_half_width_of_10_keeps_x_within_10_units) {
    for (u32 r : {0u, 1310719u, 1310720u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(r);
        put32(kRandomSeed, seed_before(r));
        call(f_0602A7C2, kRecord, 10);
        const i32 x = i32(get32(kRecord + rec::kX));
        EXPECT_EQ(x, i32(r % 1310720) - 655360);
        EXPECT_GE(x, -i32(fx(10)));
        EXPECT_LT(x, i32(fx(10)));
    }
}

// The order of the draws matters: the first picks the ship by bit 0 and the second sets the
// offset. Swapping them would change both for the same seed.
TEST_F(PlacementTest, with_both_ships_one_draw_chooses_and_the_next_places) {
    players(true, true);
    put32(kShip1 + helper_slot::kX, fx(40));
    put32(kShip2 + helper_slot::kX, fx(-30));
    const u32 choice = next_random(kSeed), offset = next_random(choice);
    call(f_0602A8D4, kRecord, 10);
    EXPECT_EQ(randoms(), 2);
    EXPECT_EQ(get32(kRecord + rec::kX), within(offset, 10, (choice & 1) ? fx(-30) : fx(40)));
}

// With f = 0x200 less the whole part of z, y is -(f * 0x7000) less b units: z 0 gives -224 units,
// z 0x100 gives -112, and at z 0x200 only b is left. The fraction of z is dropped.
TEST_F(PlacementTest, depth_placement) {
    struct Case {
        const char* name;
        u32 z, b, s;
        u32 y;
        bool x_written;
    } const cases[] = {
        {"z 0, no spread: y only", 0, 5, 0, u32(-(224 + 5) * 65536), false},
        {"z 0x200: no room", 0x02000000, 5, 3, u32(-5 * 65536), true},
        {"z 0 with a spread", 0x00008000, 0xFF, 0x100, u32(-(224 + 255) * 65536), true},
        {"z 0x100", 0x01000000, 0, 1, u32(-0x7000 * 0x100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kRecord, {u8(c.b)});
        put32(kRecord + rec::kZ, c.z);
        mark_saved();
        ctx.macl = 0x77777777;
        call(f_0602A748, kRecord, c.s);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x77777777u);
        EXPECT_EQ(get32(kRecord + rec::kY), c.y);
        const u32 f = 0x200 - (c.z >> 16);
        if (c.x_written) {
            // m runs from 0 to s * 512 - 1 and is centred by taking off s * 256, then scaled by f.
            // At z 0x200 f is 0, so x becomes 0, yet it is written and the draw is used.
            const u32 m = next_random(kSeed) % (c.s << 9);
            EXPECT_EQ(get32(kRecord + rec::kX), f * (m - (c.s << 8)));
            EXPECT_EQ(randoms(), 1);
        } else {
            // Without a spread neither x nor the seed may change.
            EXPECT_EQ(get32(kRecord + rec::kX), 0xDEAD0000u);
            EXPECT_EQ(get32(kRandomSeed), kSeed);
        }
    }
}

// Progress / 32 picks the half-width, so 100 gives entry 3 and a half-width of 13. The first
// function places about 0 and the other two about the camera.
TEST_F(PlacementTest, half_widths_from_a_table_by_game_progress) {
    struct Case {
        SH2Fn fn;
        u32 progress, entry, centre;
    } const cases[] = {
        {f_0602A968, 31, 0, 0},
        {f_0602A968, 32, 1, 0},
        {f_0602A986, 255, 7, fx(100)},
        {f_0602A9A4, 100, 3, fx(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        SetUp();
        put32(kGameProgress, c.progress);
        call(c.fn, kRecord, kTable);
        EXPECT_EQ(get32(kRecord + rec::kX), within(next_random(kSeed), 10 + c.entry, c.centre));
    }
}

// Kinds 1 and 3 place about the camera and kind 2 about 0; kinds 0 and 4 do nothing and draw
// nothing. Progress 64 selects entry 2 of the slot's table, a half-width of 12.
TEST_F(PlacementTest, placement_by_kind_from_the_slots_table) {
    struct Case {
        u32 kind;
        bool placed;
        u32 centre;
    } const cases[] = {{0, false, 0}, {1, true, fx(100)}, {2, true, 0}, {3, true, fx(100)}, {4, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        put32(kGameProgress, 64);
        put32(kSlot + enemy_slot::kHalfWidths, kTable);
        mark_saved();
        call(f_0602A9C2, kSlot, c.kind);
        expect_saved();
        EXPECT_EQ(get32(kRecord + rec::kX),
                  c.placed ? within(next_random(kSeed), 12, c.centre) : 0xDEAD0000u);
        EXPECT_EQ(randoms(), c.placed ? 1 : 0);
    }
}

TEST_F(PlacementTest, placement_flags_set_one_bit_each) {
    // Bits already set at both ends of the word have to survive the calls.
    put16(kPlayerFlags, 0x8001);
    call(f_0602A730, 0);
    EXPECT_EQ(get16(kPlayerFlags), 0x8101u);
    call(f_0602A73C, 0);
    // The repeated call shows that the bit is set and not toggled or added: 0x8101 becomes 0x8301
    // and stays there.
    call(f_0602A73C, 0);
    EXPECT_EQ(get16(kPlayerFlags), 0x8301u);
}

} // namespace
} // namespace kit_test
