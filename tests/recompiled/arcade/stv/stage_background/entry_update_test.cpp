// The per-frame update: depth and zoom by screen, the velocity and motion
// routines chosen by the flags, and the scroll position from the projected
// camera, all inside one open change of the entry's screen.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

namespace en = bg::entry;

constexpr u32 kRamp = 0x06021618, kHandlers = 0x060216F6, kFreeStep = 0x0602151E, kStreaming = 0x06022800;
inline u32 g_handlers_set_flags = 0;

// Can rewrite the flags in the middle of an update, which lets a test tell whether a later step
// reads them again or uses a copy taken earlier.
void handlers_stand_in(SH2Context& ctx) {
    log_call(ctx, kHandlers);
    if (g_handlers_set_flags != 0) st16(ctx.r[4] + en::kFlags, g_handlers_set_flags);
    rts(ctx);
}

class EntryUpdate : public StageBackgroundTest {
  protected:
    void SetUp() override {
        StageBackgroundTest::SetUp();
        g_handlers_set_flags = 0;
        stand_in(kRamp, logged<kRamp>);
        stand_in(kFreeStep, logged<kFreeStep>);
        stand_in(kStreaming, logged<kStreaming>);
        stand_in(kHandlers, handlers_stand_in);
        // Half of this screen, 176 by 112, is what the NBG scroll values below are offset by. With
        // unit depth and camera depth both 100.0 the default zoom is exactly 1.0.
        put32(rq::kScreenWidth, 352);
        put32(rq::kScreenHeight, 224);
        layer(0xB000, 4);
        camera(0, 0, fx(100.0));
    }
    void layer(u32 flags, u32 sel, u32 unit = fx(100.0)) {
        put16(field(en::kFlags), flags);
        put16(field(en::kId), sel);
        put32(field(en::kUnitDepth), unit);
    }
    void camera(u32 x, u32 y, u32 z) {
        put32(p_stv::kCameraX, x);
        put32(rq::kCameraY, y);
        put32(rq::kCameraZ, z);
    }
    // Runs one update on a fresh log and checks what holds for every case: saved registers come
    // back, the first call opens the change with the entry's id, and the last one closes it.
    void update() {
        g_calls.clear();
        ctx.r[4] = kEntry;
        mark_saved();
        run(p_stv::f_06021736);
        expect_saved();
        // front() and back() need a non-empty log, so an empty one ends the check here.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.front().address, bg::kOpenChange);
        EXPECT_EQ(g_calls.front().r4, get16(field(en::kId)));
        EXPECT_EQ(g_calls.back().address, bg::kCloseChange);
    }
    // Every call but the bracket, in order.
    std::vector<u32> inner() const {
        std::vector<u32> out = order();
        return std::vector<u32>(out.begin() + 1, out.end() - 1);
    }
    u32 scroll_x() const { return get32(field(en::kScrollX)); }
    u32 scroll_y() const { return get32(field(en::kScrollY)); }
};

// The increment is camera depth divided by unit depth, and the scroll moves back by half the
// screen times that increment: 200.0 / 100.0 gives 2.0, so x is -176 * 2 = -352.
TEST_F(EntryUpdate, an_nbg_layer_is_zoomed_and_scrolled_from_the_camera) {
    struct Case {
        u32 flags, cam_x, cam_z;
        u32 increment, sx, sy;
    };
    const Case cases[] = {
        {0xB000, 0, fx(100.0), fx(1.0), fx(-176.0), fx(-112.0)},
        {0xB000, 0, fx(200.0), fx(2.0), fx(-352.0), fx(-224.0)},
        {0x9000, 0, fx(200.0), fx(1.0), fx(-176.0), fx(-112.0)},        // no depth zoom: natural size
        {0xB000, fx(10.0), fx(100.0), fx(1.0), fx(-150.0), fx(-112.0)}, // the projection's -26
        {0xB000, 0, 0x00123450, 0x00012300, u32(-(176 * 0x12300)), u32(-(112 * 0x12300))},
    };
    for (const Case& c : cases) {
        // With a unit depth of 16.0, depth 0x00123450 gives the ratio 0x12345. The low eight bits
        // are dropped, which leaves 0x12300, and the scroll is computed from this masked value.
        layer(c.flags, 4, c.cam_z == 0x00123450 ? fx(16.0) : fx(100.0));
        camera(c.cam_x, 0, c.cam_z);
        update();
        EXPECT_EQ(get32(field(en::kViewDepth)), c.cam_z);
        EXPECT_EQ(get32(p_stv::kNbg0IncrementX), c.increment) << std::hex << c.cam_z;
        EXPECT_EQ(get32(p_stv::kNbg0IncrementY), c.increment);
        EXPECT_EQ(scroll_x(), c.sx) << std::hex << c.cam_x << " " << c.cam_z;
        EXPECT_EQ(scroll_y(), c.sy);
        const auto set = calls(bg::kSetScroll);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].r4, c.sx);
        EXPECT_EQ(set[0].r5, c.sy);
        EXPECT_EQ(set[0].r6, 0u);
    }
}

TEST_F(EntryUpdate, nbg1_takes_its_own_increments_and_rbg0_its_zoom_unmasked) {
    layer(0xB000, 8, fx(1.0));
    camera(0, 0, 0x12345);
    update();
    EXPECT_EQ(get32(p_stv::kNbg1IncrementX), 0x12300u);
    EXPECT_EQ(get32(p_stv::kNbg1IncrementY), 0x12300u);
    // Still zero, because an update of NBG1 must not write the other screen's increments.
    EXPECT_EQ(get32(p_stv::kNbg0IncrementX), 0u);

    layer(0xB000, 1, fx(1.0));
    update();
    const auto zoom = calls(bg::kSetZoom);
    ASSERT_EQ(zoom.size(), 1u);
    // RBG0 takes the inverse ratio, unit depth over camera depth. The 64-bit type keeps the
    // shifted 1.0 from overflowing: 2^32 / 0x12345 truncates to 0xE100.
    const u32 z = u32((i64(0x10000) << 16) / 0x12345);
    EXPECT_EQ(zoom[0].r4, z);
    EXPECT_EQ(zoom[0].r5, z);
    // RBG0 scrolls by the projection alone, with the depth as third value.
    EXPECT_EQ(calls(bg::kSetScroll).at(0).r6, 0x12345u);
    EXPECT_EQ(scroll_x(), 0u);

    layer(0x9000, 1, fx(1.0)); // without depth zoom RBG0 still follows the depth
    update();
    EXPECT_EQ(calls(bg::kSetZoom).at(0).r4, z);
}

// Flag 0x0004 takes the scroll from the entry's position instead of the projection. For NBG the
// fraction is masked off, which rounds down: 1.5 becomes 1.0 and -0.5 becomes -1.0, before half
// the screen width is subtracted.
TEST_F(EntryUpdate, plain_scroll_drops_the_fraction_and_keeps_the_last_values) {
    struct Case {
        u32 sel, position, expected_x;
    };
    const Case cases[] = {
        {4, 0x00018000, fx(1.0) - fx(176.0)},
        {4, 0xFFFF8000, fx(-1.0) - fx(176.0)},
        {1, 0x00018000, 0x00018000}, // RBG0 takes the position unmasked
    };
    for (const Case& c : cases) {
        layer(0xB004, c.sel);
        put32(field(en::kPositionX), c.position);
        // Non-zero offsets are set only to prove that this path ignores them; the depth passed for
        // RBG0 stays 100.0 and does not become 150.0.
        put32(field(en::kScrollOffsetX), fx(50.0));
        put32(field(en::kScrollOffsetZ), fx(50.0));
        update();
        EXPECT_EQ(scroll_x(), c.expected_x) << c.sel;
        EXPECT_EQ(calls(bg::kSetScroll).at(0).r4, c.expected_x) << "no offset is added";
        if (c.sel == 1) { EXPECT_EQ(calls(bg::kSetScroll).at(0).r6, fx(100.0)); }
        EXPECT_EQ(get32(field(en::kLastScrollX)), scroll_x());
        EXPECT_EQ(get32(field(en::kLastScrollY)), scroll_y());
        EXPECT_EQ(get32(field(en::kLastViewDepth)), fx(100.0));
    }
}

TEST_F(EntryUpdate, offsets_are_added_at_the_call_and_not_kept) {
    put32(field(en::kScrollOffsetX), fx(3.0));
    put32(field(en::kScrollOffsetY), fx(4.0));
    put32(field(en::kScrollOffsetZ), fx(5.0));
    // A marker: without flag 0x0004 the last scroll values are not written, so it has to survive
    // the update.
    put32(field(en::kLastScrollX), 0x77);
    update();
    EXPECT_EQ(scroll_x(), fx(-176.0));
    // -176 + 3 = -173 and -112 + 4 = -108 go to the scroll call, while the entry keeps the plain
    // -176. Storing the sum would make the field differ from what the projection gave.
    EXPECT_EQ(calls(bg::kSetScroll).at(0).r4, fx(-173.0));
    EXPECT_EQ(calls(bg::kSetScroll).at(0).r5, fx(-108.0));
    EXPECT_EQ(get32(field(en::kLastScrollX)), 0x77u);
    layer(0xB000, 1);
    update();
    EXPECT_EQ(calls(bg::kSetScroll).at(0).r6, fx(105.0));
}

// Bit 0x1000 picks the free step whatever bits 0x0300 hold. Without it those bits choose: 0 the
// map routine, 0x0100 the streaming, while 0x0200 and 0x0300 stop after the ramp and skip the
// handlers too. Bit 0x0400 replaces the ramp by a search for the leader.
TEST_F(EntryUpdate, the_flags_choose_the_velocity_motion_and_handler_calls) {
    struct Case {
        u32 flags;
        std::vector<u32> calls; // within the bracket, the scroll and arithmetic excluded
    };
    const Case cases[] = {
        {0x9000, {kRamp, kFreeStep, kHandlers}},
        {0x8000, {kRamp, kMapRoutine, kHandlers}},
        {0x8100, {kRamp, kStreaming, kHandlers}},
        {0x8200, {kRamp}},
        {0x8300, {kRamp}},
        {0x9300, {kRamp, kFreeStep, kHandlers}},
        {0x8800, {}}, // zoom only
        {0x9400, {bg::kFindById, kFreeStep, kHandlers}},
    };
    for (const Case& c : cases) {
        layer(c.flags, 4);
        // Bit 0x0800 ends the update after the zoom, so this marker must still be there in that
        // case; the other cases overwrite it.
        put32(field(en::kScrollX), 0x99);
        update();
        std::vector<u32> got;
        for (u32 a : inner())
            if (a != bg::kSetScroll && a != bg::kFixedMultiply && a != bg::kFixedDivide) got.push_back(a);
        EXPECT_EQ(got, c.calls) << std::hex << c.flags;
        for (const Call& k : g_calls)
            if (k.address == kRamp || k.address == kFreeStep || k.address == kHandlers) {
                EXPECT_EQ(k.r4, kEntry);
            }
        const bool zoom_only = (c.flags & 0x0800) != 0;
        EXPECT_EQ(calls(bg::kSetScroll).size(), zoom_only ? 0u : 1u);
        if (zoom_only) { EXPECT_EQ(scroll_x(), 0x99u); }
        // The view depth is stored in every case, including the one that only zooms.
        EXPECT_EQ(get32(field(en::kViewDepth)), fx(100.0));
    }
}

TEST_F(EntryUpdate, a_follower_copies_the_velocity_of_the_entry_the_table_names) {
    const u32 leader = bg::entry_address(3);
    // The table holds halfword ids, so index 2 is at byte 4. 0xFFF0 is negative as a halfword and
    // reaches the search sign-extended as 0xFFFFFFF0.
    put16(bg::kFollowIdTable + 2 * 2, 0xFFF0); // index 2 (flags bits 4-5)
    put32(leader + en::kVelocityX, 1);
    put32(leader + en::kVelocityY, 2);
    put32(leader + en::kVelocityZ, 3);
    // The failed search has to come first: velocity Z is expected to be still 0 then, and the
    // second round leaves the leader's 3 in it.
    for (const u32 found : {0u, leader}) {
        layer(0x9420, 4);
        put32(field(en::kVelocityX), 7);
        g_found = found;
        update();
        EXPECT_EQ(calls(bg::kFindById).at(0).r4, 0xFFFFFFF0u);
        EXPECT_TRUE(calls(kRamp).empty());
        EXPECT_EQ(get32(field(en::kVelocityX)), found ? 1u : 7u);
        EXPECT_EQ(get32(field(en::kVelocityZ)), found ? 3u : 0u);
    }
}

TEST_F(EntryUpdate, a_screen_without_zoom_or_scroll_still_copies_the_last_values) {
    // Id 2 gets neither a zoom nor a scroll call, but flag 0x0004 still has the stored scroll and
    // depth copied to the last values.
    layer(0xB004, 2);
    put32(field(en::kScrollX), 0x31);
    update();
    EXPECT_TRUE(calls(bg::kSetScroll).empty());
    EXPECT_TRUE(calls(bg::kSetZoom).empty());
    EXPECT_EQ(get32(field(en::kLastScrollX)), 0x31u);
    EXPECT_EQ(get32(field(en::kLastViewDepth)), fx(100.0));
}

TEST_F(EntryUpdate, the_scroll_path_reads_the_flags_the_handlers_left) {
    // SetUp's flags lack bit 0x0004, so the plain scroll can only come from this value written by
    // the handlers. Position 1.5 then gives 1.0 - 176.0, and the offset of 3.0 is left out.
    g_handlers_set_flags = 0x9004;
    put32(field(en::kPositionX), 0x00018000);
    put32(field(en::kScrollOffsetX), fx(3.0));
    update();
    EXPECT_EQ(calls(bg::kSetScroll).at(0).r4, fx(1.0) - fx(176.0));
    EXPECT_EQ(get32(field(en::kLastScrollX)), scroll_x());
}

TEST_F(EntryUpdate, depth_zoom_on_nbg2_scales_by_the_mask_left_as_the_factor) {
    layer(0xB000, 16);
    update();
    // 176 × 65536 times 0xFFFFFF00 (-1/256) in 16.16.
    EXPECT_EQ(scroll_x(), u32(0 - u32(u64(i64(176 << 16) * -256) >> 16)));
}

} // namespace
} // namespace stv_test
