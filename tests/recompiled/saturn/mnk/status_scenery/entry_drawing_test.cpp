// Drawing an entry: the zoom by screen and flag, the velocity and motion
// choices, the scroll position for the camera, and the layer placement that
// does the same once for an NBG layer.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

constexpr u32 kNbg0X = 0x060D8644, kNbg0Y = 0x060D8648, kNbg1X = 0x060D8654, kNbg1Y = 0x060D8658;

class Drawing : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        fixed_point();
        doubles();
        stub<0x0605CC18>();
        stub<0x0605CC2C>();
        stub<0x0605CED6>();
        stub<0x0605CC70>();
        stub<0x060261F8>();
        stub<0x060259A8>();
        stub<0x06056D1C>();
        stub<0x060238F0>([](SH2Context& ctx) { ctx.r[0] = ctx.r[4] == 16 ? linked_entry(0) : 0; });
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
        e = linked_entry(2);
    }
    void layer(u16 flags, u16 id, u32 depth, u32 ref_depth) {
        put16(e + entry::kFlags, flags);
        put16(e + entry::kId, id);
        put32(kCameraPosition + 8, depth);
        put32(e + entry::kPosZ, 0);
        put32(e + entry::kRefDepth, ref_depth);
    }
    void draw(SH2Fn fn = f_060248DE) {
        g_calls.clear();
        ctx.r[4] = e;
        run(fn);
    }
    const Call* call_to(u32 a) const {
        for (const Call& c : g_calls)
            if (c.address == a) return &c;
        return nullptr;
    }
    u32 e = 0;
};

TEST_F(Drawing, zoom_by_screen_and_depth) {
    struct Case {
        u16 flags, id;
        u32 depth, ref_depth;
        u32 nbg0, nbg1, rbg_scale;
    };
    const Case kCases[] = {
        {0xA300, 4, 0x01000000, 0x01000000, 0x10000, 0, 0},
        {0xA300, 4, 0x02000000, 0x01000000, 0x20000, 0, 0},
        {0xA300, 8, 0x00010000, 0x00030000, 0, 0x5500, 0}, // fraction bits below 1/256 dropped
        {0x8300, 4, 0x02000000, 0x01000000, 0x10000, 0, 0},
        {0x8300, 8, 0x02000000, 0x01000000, 0, 0x10000, 0},
        {0xA300, 1, 0x02000000, 0x01000000, 0, 0, 0x8000},
        {0x8300, 1, 0x02000000, 0x01000000, 0, 0, 0x8000}, // rotation screens scale either way
        {0xA300, 16, 0x02000000, 0x01000000, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        for (u32 a : {kNbg0X, kNbg0Y, kNbg1X, kNbg1Y})
            put32(a, 0);
        layer(c.flags, c.id, c.depth, c.ref_depth);
        draw();
        EXPECT_EQ(get32(e + entry::kDepth), c.depth);
        EXPECT_EQ(get32(kNbg0X), c.nbg0) << c.id;
        EXPECT_EQ(get32(kNbg0Y), c.nbg0);
        EXPECT_EQ(get32(kNbg1X), c.nbg1);
        EXPECT_EQ(get32(kNbg1Y), c.nbg1);
        const Call* zoom = call_to(0x0605CED6);
        EXPECT_EQ(zoom != nullptr, c.rbg_scale != 0) << c.id;
        if (zoom) {
            EXPECT_EQ(zoom->r4, c.rbg_scale);
            EXPECT_EQ(zoom->r5, c.rbg_scale);
        }
        EXPECT_EQ(g_calls.front().address, 0x0605CC18u);
        EXPECT_EQ(g_calls.front().r4, c.id);
        EXPECT_EQ(g_calls.back().address, 0x0605CC2Cu);
    }
}

TEST_F(Drawing, nbg_scroll_puts_the_plane_position_at_the_projected_origin) {
    struct Case {
        u16 flags;
        u32 camera_x, depth, pos_x, offset_x, want_scroll, want_library;
    };
    const Case kCases[] = {
        {0x8304, 0, 0x01000000, 0x01008000, 0x10000, 0x00500000, 0x00500000},    // plain: whole pixels
        {0x8300, 0, 0x01000000, 0x01008000, 0x10000, 0x00508000, 0x00518000},    // fraction and offset
        {0x8300, 0xFFFF0000, 0x00100000, 0x00B00000, 0, 0xFFF00000, 0xFFF00000}, // px = 16
        {0x8300, 0x00100000, 0x00010000, 0, 0, 0x0F500000, 0x0F500000},
    };
    for (const Case& c : kCases) {
        layer(c.flags, 4, c.depth, 0x01000000);
        put32(kCameraPosition, c.camera_x);
        put32(kCameraPosition + 4, 0);
        put32(e + entry::kPosX, c.pos_x);
        put32(e + entry::kPosY, 0x00700000);
        put32(e + entry::kScrollOffsetX, c.offset_x);
        put32(e + entry::kScrollOffsetY, 0);
        draw();
        EXPECT_EQ(get32(e + entry::kScrollX), c.want_scroll) << std::hex << c.flags << " " << c.camera_x;
        EXPECT_EQ(get32(e + entry::kScrollY), 0u);
        const Call* scroll = call_to(0x0605CC70);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->r4, c.want_library);
        EXPECT_EQ(scroll->r6, 0u);
        const bool plain = (c.flags & 4) != 0;
        EXPECT_EQ(get32(e + entry::kPlacedScrollX), plain ? c.want_scroll : 0u);
        EXPECT_EQ(get32(e + entry::kPlacedDepth), plain ? c.depth : 0u);
        put32(e + entry::kPlacedScrollX, 0);
        put32(e + entry::kPlacedDepth, 0);
    }
}

TEST_F(Drawing, rotation_screen_scroll_takes_the_depth_and_the_offsets) {
    layer(0x8300, 1, 0x00100000, 0x00100000);
    put32(kCameraPosition, 0xFFFF0000); // px = 16
    put32(e + entry::kPosX, 0x00200000);
    put32(e + entry::kPosY, 0x00300000);
    put32(e + entry::kScrollOffsetX, 1);
    put32(e + entry::kScrollOffsetY, 2);
    put32(e + entry::kScrollOffsetZ, 3);
    draw();
    EXPECT_EQ(get32(e + entry::kScrollX), 0x00100000u);
    EXPECT_EQ(get32(e + entry::kScrollY), 0x00300000u);
    const Call* scroll = call_to(0x0605CC70);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->r4, 0x00100001u);
    EXPECT_EQ(scroll->r5, 0x00300002u);
    EXPECT_EQ(scroll->r6, 0x00100003u);
    // Signed conversion for the rotation screen.
    EXPECT_NE(call_to(0x060571A4), nullptr);
    EXPECT_EQ(call_to(0x0605740C), nullptr);
}

TEST_F(Drawing, motion_by_flags) {
    struct Case {
        u16 flags;
        std::vector<u32> want; // the calls between the zoom and the scroll
    };
    const Case kCases[] = {
        {0x8000, {0x060261F8}}, {0x8100, {0x060259A8}}, {0x8200, {}},
        {0x8300, {}},           {0x9300, {}}, // free motion: position step (no call out) then the hooks
    };
    for (const Case& c : kCases) {
        layer(c.flags, 2, 0x00100000, 0x00100000);
        put32(e + entry::kVelZ, 0x10000);
        put32(e + entry::kPosZ, 0);
        draw();
        std::vector<u32> got;
        for (const Call& k : g_calls)
            if (k.address == 0x060261F8 || k.address == 0x060259A8) got.push_back(k.address);
        EXPECT_EQ(got, c.want) << std::hex << c.flags;
        EXPECT_EQ(get32(e + entry::kPosZ), (c.flags & 0x1000) ? 0x10000u : 0u);
        EXPECT_EQ(get32(e + entry::kDepth), 0x00100000u); // from pos_z before the motion
        EXPECT_EQ(call_to(0x0605CC70), nullptr);          // id 2 gets no position
    }
}

TEST_F(Drawing, hold_position_updates_only_depth_and_zoom) {
    layer(0x8804, 4, 0x00200000, 0x00100000);
    put32(e + entry::kScrollX, 0x1111);
    put32(e + entry::kVelX, 0x5);
    put32(e + entry::kTargetVelX, 0x9);
    put32(e + entry::kVelStepX, 0x1);
    draw();
    EXPECT_EQ(called(), (std::vector<u32>{0x0605CC18, 0x0605CC2C}));
    EXPECT_EQ(get32(e + entry::kDepth), 0x00200000u);
    EXPECT_EQ(get32(e + entry::kScrollX), 0x1111u);
    EXPECT_EQ(get32(e + entry::kVelX), 0x5u);
    EXPECT_EQ(get32(e + entry::kPlacedDepth), 0u);
}

TEST_F(Drawing, followed_velocity_is_copied_or_left) {
    put16(0x0606D9E0 + 2 * 1, 16); // follow index 1 names id 16, entry 0 here
    put16(0x0606D9E0 + 2 * 2, 32); // index 2: nobody
    put32(linked_entry(0) + entry::kVelX, 0xA);
    put32(linked_entry(0) + entry::kVelY, 0xB);
    put32(linked_entry(0) + entry::kVelZ, 0xC);
    struct Case {
        u16 flags;
        u32 want_x;
    };
    const Case kCases[] = {{0x8710, 0xA}, {0x8720, 0x1}};
    for (const Case& c : kCases) {
        layer(c.flags, 2, 0x00100000, 0x00100000);
        put32(e + entry::kVelX, 1);
        put32(e + entry::kTargetVelX, 100);
        put32(e + entry::kVelStepX, 1);
        draw();
        EXPECT_EQ(get32(e + entry::kVelX), c.want_x) << std::hex << c.flags;
        EXPECT_EQ(call_to(0x06056D1C), nullptr); // the target is not approached
    }
}

TEST_F(Drawing, placement_writes_nbg0_increments_whatever_the_screen) {
    struct Case {
        u16 flags, id;
        u32 camera_x, depth, ref_depth, pos_x, offset_x;
        u32 inc, scroll_x, library_x;
    };
    const Case kCases[] = {
        {0x8000, 4, 0, 0x01000000, 0x01000000, 0x00B00000, 0, 0x10000, 0, 0},
        {0x8000, 4, 0x00100000, 0x01000000, 0x01000000, 0, 0, 0x10000, 0xFF600000, 0xFF600000}, // px = -16
        {0xA000, 8, 0, 0x02000000, 0x01000000, 0x01600000, 0, 0x20000, 0, 0}, // term doubles
        {0x8004, 4, 0, 0x01000000, 0x01000000, 0x00128000, 0, 0x10000, 0x00120000u - 0x00B00000u,
         0x00120000u - 0x00B00000u},
        {0x8000, 4, 0, 0x01000000, 0x01000000, 0x00B00000, 0x00080000, 0x10000, 0, 0x00080000},
    };
    for (const Case& c : kCases) {
        layer(c.flags, c.id, c.depth, c.ref_depth);
        put32(kCameraPosition, c.camera_x);
        put32(e + entry::kPosX, c.pos_x);
        put32(e + entry::kPosY, 0x00700000);
        put32(e + entry::kScrollOffsetX, c.offset_x);
        put32(e + entry::kPlacedScrollX, 0x77);
        draw(f_060246F2);
        EXPECT_EQ(get32(kNbg0X), c.inc) << std::hex << c.flags << " " << c.camera_x;
        EXPECT_EQ(get32(kNbg0Y), c.inc);
        EXPECT_EQ(get32(e + entry::kScrollX), c.scroll_x);
        EXPECT_EQ(get32(e + entry::kScrollY), c.flags & 0x2000 ? 0x00700000u - 0x00E00000u : 0u);
        const Call* scroll = call_to(0x0605CC70);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->r4, c.library_x);
        EXPECT_EQ(get32(e + entry::kPlacedScrollX), (c.flags & 4) ? c.scroll_x : 0x77u);
        EXPECT_EQ(g_calls.front().r4, c.id);
        EXPECT_EQ(g_calls.back().address, 0x0605CC2Cu);
    }
}

} // namespace
