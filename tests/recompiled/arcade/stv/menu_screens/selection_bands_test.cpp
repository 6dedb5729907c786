// The selection screen's line-scroll bands: the image at rest, runs of
// entries, a player's band at rest, and the panel slide object that slides a
// new ship's picture into a lone player's band.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kImage = 0x0608DCFC;
constexpr u32 kSlot = 0x0607B9C0 + 192 * 16;

struct Entry {
    u32 x, y, increment;
    bool operator==(const Entry&) const = default;
};
Entry entry(u32 i) {
    return {get32(kImage + 12 * i), get32(kImage + 12 * i + 4), get32(kImage + 12 * i + 8)};
}

inline void to_fixed_stand_in(SH2Context& ctx) {
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}
inline void fixed_multiply_stand_in(SH2Context& ctx) {
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}
struct Copy {
    u32 to, from, bytes;
    bool operator==(const Copy&) const = default;
};
inline std::vector<Copy> g_copies;
inline void copy_stand_in(SH2Context& ctx) {
    g_copies.push_back({ctx.r[4], ctx.r[5], ctx.r[6]});
    rts(ctx);
}

class Bands : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The list is shared by the whole file, so copies of an earlier test would otherwise still
        // be in it.
        g_copies.clear();
        stand_in(0x06057B4C, to_fixed_stand_in);
        stand_in(0x06057B24, fixed_multiply_stand_in);
        stand_in(0x060599D6, copy_stand_in);
        // Made-up bands: player 1 entries 16-27, player 2 entries 2-11.
        put32(menu::kBandFirst, 16);
        put32(menu::kBandFirst + 4, 2);
        put32(menu::kBandCount, 12);
        put32(menu::kBandCount + 4, 10);
        // Panel places and blocks for the copy at the slide's end.
        put32(0x0608DF08, 0x06080000);
        // Item 0's data address sits 4 bytes into the item table. With the offsets below, ship 3's
        // panel is read from 0x06100000 + 0x3000 and goes to 0x25E40000 + 0x100 for player 0 or +
        // 0x900 for player 1.
        put32(0x06080004, 0x06100000);
        put32(0x060610C0, 0x25E40000);
        put32(0x06061230, 0x100);
        put32(0x06061234, 0x900);
        for (u32 s = 0; s < 3; s++)
            put32(0x06061224 + 4 * s, 0x1000 * (s + 1));
    }
    // A table of marks, so that what a routine leaves alone shows.
    static void mark_image() {
        // One word more than the 28 entries: mark 84 lies at 0x0608DE4C, straight after the table,
        // and shows a fill that runs too far.
        for (u32 i = 0; i < 28 * 3 + 1; i++)
            put32(kImage + 4 * i, 0xDEAD0000 + i);
    }
    // At rest y follows the entry's place in the whole table, not in the band, so entry 16 always
    // has y 128.0 whichever routine wrote it.
    static void expect_rest(u32 first, u32 count) {
        for (u32 i = first; i < first + count; i++)
            EXPECT_EQ(entry(i), (Entry{0, (8 * i) << 16, 0x10000})) << "entry " << i;
    }
    // Each turn is one frame of the object. r4 is loaded again every time because the object finds
    // its state through the slot address.
    void run_object(u32 frames = 1) {
        for (u32 k = 0; k < frames; k++) {
            ctx.r[4] = kSlot;
            mark_saved();
            run(f_0600A9AC);
            expect_saved();
        }
    }
    void activate(u32 player, u32 ship) {
        put8(kSlot, 1);
        put8(kSlot + 2, 0);
        put16(kSlot + 112, player);
        // The player's choosing bit (0x1000 or 0x2000), the other player's absent bit (0x20 or
        // 0x10) and 0x40: the object treats this as a lone player.
        put16(menu::kShipWord, player == 0 ? 0x1060 : 0x2050);
        put8(kShipBytes + player, ship);
    }
};

TEST_F(Bands, whole_image_at_rest_and_nothing_after_it) {
    mark_image();
    mark_saved();
    run(f_06009778);
    expect_saved();
    expect_rest(0, 28);
    EXPECT_EQ(entry(27), (Entry{0, 0x00D80000, 0x10000}));
    EXPECT_EQ(get32(0x0608DE4C), 0xDEAD0000u + 84);
    EXPECT_EQ(ticks(), 28 + 13); // a call per entry, a backward branch per pair but the last
}

TEST_F(Bands, run_of_entries_counts_its_offset_from_the_run_start) {
    struct Case {
        u32 first, count, x, y, increment;
    } cases[] = {{5, 1, 0x12345, 0x70000, 0x8000},
                 {3, 4, 0xFFFF0000, 0x100000, 0x18000},
                 {7, 0, 1, 2, 3},
                 {7, 0xFFFFFFFF, 1, 2, 3},
                 {0x10000 + 2, 2, 9, 0, 0x10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first * 100 + c.count);
        mark_image();
        // The increment is the fifth argument and travels on the stack, the other four in r4 to
        // r7.
        push(ctx, c.increment);
        ctx.r[4] = c.first;
        ctx.r[5] = c.count;
        ctx.r[6] = c.x;
        ctx.r[7] = c.y;
        mark_saved();
        ctx.pr = kReturn;
        f_060097D2(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        // The routine leaves its stacked argument in place, so the caller takes it off before the
        // saved registers are compared.
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] += 4;
        expect_saved();
        // Only the low 16 bits of the first entry count, so 0x10002 starts at entry 2. The count
        // is signed: 0xFFFFFFFF is -1 and writes nothing, like 0.
        const u32 first = c.first & 0xFFFF;
        const u32 n = i32(c.count) > 0 ? c.count : 0;
        for (u32 i = 0; i < 28; i++) {
            // The y offset starts from 0 at the run's first entry. In the run of four from entry 3
            // with y 16.0, entry 5 gets 16.0 + 16.0 = 32.0.
            const Entry want = i >= first && i < first + n
                                   ? Entry{c.x, ((8 * (i - first)) << 16) + c.y, c.increment}
                                   : Entry{0xDEAD0000 + 3 * i, 0xDEAD0001 + 3 * i, 0xDEAD0002 + 3 * i};
            EXPECT_EQ(entry(i), want) << "entry " << i;
        }
    }
}

TEST_F(Bands, players_band_at_rest) {
    for (u32 player : {0u, 1u, 0x101u}) {
        SCOPED_TRACE(player);
        mark_image();
        ctx.r[4] = player;
        mark_saved();
        run(f_06009834);
        expect_saved();
        const u32 p = player & 1, first = p ? 2 : 16, count = p ? 10 : 12;
        expect_rest(first, count);
        // The entry just before the band, 15 or 1, must still carry its marks.
        const u32 before = first - 1;
        EXPECT_EQ(entry(before),
                  (Entry{0xDEAD0000 + 3 * before, 0xDEAD0001 + 3 * before, 0xDEAD0002 + 3 * before}));
    }
}

// Player 0's picture comes in from x 352 and player 1's from -704, both scaled by 1 - t. At t =
// 1/16 that leaves 330 and -660. The increment is 2.0 - t, so it nears 1.0 as the slide ends.
TEST_F(Bands, slide_step_positions_by_player_and_progress) {
    struct Case {
        u32 player, ship, t, x, increment;
    } cases[] = {
        {0, 3, 0x1000, 330u << 16, 0x1F000},      {0, 1, 0x8000, 176u << 16, 0x18000},
        {0, 2, 0xF000, 22u << 16, 0x11000},       {1, 3, 0x1000, u32(-660) << 16, 0x1F000},
        {1, 1, 0x8000, u32(-352) << 16, 0x18000}, {1, 2, 0xF000, u32(-44) << 16, 0x11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player * 1000000 + c.ship * 100000 + c.t);
        ctx.r[4] = c.player;
        ctx.r[5] = c.ship;
        ctx.r[6] = c.t;
        ctx.macl = 0x13579BDF;
        mark_saved();
        run(f_06009906);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
        const u32 first = c.player ? 2 : 16, count = c.player ? 10 : 12;
        const u32 top = 0x00E00000 + 192 * c.ship * 0x10000;
        for (u32 k = 0; k < count; k++)
            EXPECT_EQ(entry(first + k), (Entry{c.x, top + (8 * k << 16), c.increment})) << "entry " << k;
        EXPECT_TRUE(g_copies.empty());
    }
}

// Progress is compared as a signed number: 0xFFFFF000 is below zero and gives a band at rest
// without a copy, while 1.0 and everything above it rests the band and copies the panel. Ship
// 0x303 counts as 3.
TEST_F(Bands, slide_step_at_the_ends_rests_and_copies_only_at_the_end) {
    struct Case {
        u32 t;
        bool copies;
    } cases[] = {{0, false}, {0xFFFFF000, false}, {0x10000, true}, {0x7FFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        g_copies.clear();
        mark_image();
        ctx.r[4] = 1;
        ctx.r[5] = 0x303;
        ctx.r[6] = c.t;
        mark_saved();
        run(f_06009906);
        expect_saved();
        expect_rest(2, 10);
        if (c.copies) {
            EXPECT_EQ(g_copies, (std::vector<Copy>{{0x25E40000 + 0x900, 0x06100000 + 0x3000, 0x180}}));
        } else {
            EXPECT_TRUE(g_copies.empty());
        }
    }
}

// The state byte at +2 goes from 0 to 1 once the ship is noted at +114, and to 2 when a different
// ship is seen. That frame stores the new ship at +116 and the step 0x1000 at +64 without moving
// the band. Sixteen steps then bring the progress at +52 to 0x10000.
TEST_F(Bands, slide_runs_sixteen_frames_after_a_change) {
    activate(0, 1);
    mark_image();
    run_object(); // notes ship 1
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 114), 1u);
    run_object(); // nothing changed
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(entry(16).x, 0xDEAD0000u + 48);
    put8(kShipBytes, 3);
    run_object(); // the change is seen
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 116), 3u);
    EXPECT_EQ(get32(kSlot + 64), 0x1000u);
    EXPECT_EQ(entry(16).x, 0xDEAD0000u + 48);
    put8(kShipBytes, 2); // ignored during the slide
    for (u32 n = 1; n <= 15; n++) {
        run_object();
        ASSERT_EQ(get32(kSlot + 52), n * 0x1000);
        EXPECT_EQ(entry(16), (Entry{(352 - 22 * n) << 16, 800u << 16, 0x20000 - n * 0x1000})) << n;
        EXPECT_EQ(get32(kStack - 12 - 4), kSlot + 112u);
    }
    EXPECT_TRUE(g_copies.empty());
    run_object(); // the 16th step
    EXPECT_EQ(get32(kSlot + 52), 0x10000u);
    expect_rest(16, 12);
    EXPECT_EQ(g_copies, (std::vector<Copy>{{0x25E40000 + 0x100, 0x06100000 + 0x3000, 0x180}}));
    EXPECT_EQ(get8(kSlot + 2), 1u);
    // The ship that slid in is noted, not the current ship byte. The next frame therefore still
    // finds a difference and starts a slide to ship 2.
    EXPECT_EQ(get16(kSlot + 114), 3u);
    run_object(); // the change made meanwhile
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 116), 2u);
    EXPECT_EQ(get8(kSlot), 1u);
}

TEST_F(Bands, second_player_joining_stops_the_slide_without_a_panel) {
    activate(1, 1);
    run_object();
    put8(kShipBytes + 1, 2);
    // The first of these frames sees the change and the other two are slide steps, so the join
    // falls in the middle of a slide.
    run_object(3);
    mark_image();
    // Both players are choosing and neither is absent. The object then puts the band at rest and
    // clears its own active byte.
    put16(menu::kShipWord, 0x3000);
    run_object();
    expect_rest(2, 10);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_TRUE(g_copies.empty());
}

TEST_F(Bands, unknown_state_does_nothing_while_alone) {
    activate(0, 1);
    put8(kSlot + 2, 5);
    mark_image();
    run_object();
    EXPECT_EQ(get8(kSlot + 2), 5u);
    EXPECT_EQ(get8(kSlot), 1u);
    EXPECT_EQ(entry(16).x, 0xDEAD0000u + 48);
}

} // namespace
} // namespace stv_test
