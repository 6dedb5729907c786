// The entry step's two halves and the window the window spawn hands on.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

class EntryStep : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        stub<0x06024308>();
    }
};

TEST_F(EntryStep, window_is_the_ring_around_the_cell_of_the_position_in_16_bits) {
    struct Case {
        u16 x, y;
        u16 ring_w, ring_h;
        i32 x0, x1, y0, y1;
    };
    const Case kCases[] = {
        {1000, 15, 2, 2, 480, 1504, -512, 512},
        {0xFFFF, 600, 4, 2, -16 - 1024, -16 + 1024, 592 - 512, 592 + 512}, // whole part -1 gives -16
        {32752, 0, 2, 4, 32240, -32272, -1024, 1024},                      // the far edge wraps
    };
    for (const Case& c : kCases) {
        g_calls.clear();
        const u32 e = linked_entry(1);
        put16(e + entry::kPosX, c.x);
        put16(e + entry::kPosX + 2, 0xFFFF);
        put16(e + entry::kPosY, c.y);
        put16(e + entry::kRingWidth, c.ring_w);
        put16(e + entry::kRingHeight, c.ring_h);
        ctx.r[4] = e;
        run(f_06024456);
        ASSERT_EQ(g_calls.size(), 1u);
        const Call& k = g_calls[0];
        EXPECT_EQ(k.r4, e);
        EXPECT_EQ(k.r5, u32(c.x0)) << c.x;
        EXPECT_EQ(k.r6, u32(c.x1)) << c.x;
        EXPECT_EQ(k.r7, u32(c.y0)) << c.x;
        EXPECT_EQ(k.stack[0], u32(c.y1)) << c.x;
        EXPECT_EQ(k.sp, kStack - 8);
    }
}

TEST_F(EntryStep, refreshes_unless_free_motion_and_spawns_when_placing_objects) {
    divisions();
    stub<0x060275CC>();
    struct Case {
        u16 flags;
        bool refresh, spawn;
    };
    const Case kCases[] = {
        {0x8000, true, false},
        {0x9000, false, false},
        {0x8080, true, true},
        {0x9080, false, true},
    };
    for (const Case& c : kCases) {
        g_calls.clear();
        const u32 e = linked_entry(0);
        open_entry(0, c.flags, 4);
        put16(e + entry::kMapWidth, 2);
        put16(e + entry::kMapHeight, 2);
        put16(e + entry::kRingWidth, 2);
        put16(e + entry::kRingHeight, 2);
        put16(e + entry::kCellSize, 2);
        ctx.r[4] = e;
        run(f_060244B0);
        bool copied = false, spawned = false;
        for (const Call& k : g_calls) {
            copied |= k.address == 0x060275CC;
            spawned |= k.address == 0x06024308;
        }
        EXPECT_EQ(copied, c.refresh) << c.flags;
        EXPECT_EQ(spawned, c.spawn) << c.flags;
        if (spawned) {
            EXPECT_EQ(g_calls.back().address, 0x06024308u);
        }
    }
}

TEST_F(EntryStep, the_flags_are_read_again_after_the_refresh) {
    divisions();
    stub<0x060275CC>([](SH2Context&) { put16(linked_entry(0), 0x8080); });
    const u32 e = linked_entry(0);
    open_entry(0, 0x8000, 4);
    put_words(e + entry::kMapWidth, {2, 2, 2, 2});
    put16(e + entry::kCellSize, 2);
    ctx.r[4] = e;
    run(f_060244B0);
    EXPECT_EQ(g_calls.back().address, 0x06024308u);
}

} // namespace
