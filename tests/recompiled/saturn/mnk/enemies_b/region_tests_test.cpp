// The angle windows and the region tests: the flat and full world boxes, the
// play area and the screen window, in their record and slot forms, the slot
// forms sparing what a present player's web lock holds.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kObject = slot_at(230);
// The record forms take this address and the slot forms take kObject, so both judge the same
// bytes.
constexpr u32 kRecord = kObject + 16;
constexpr u32 kOut = 0xFFFFFFFF;

class RegionTest : public KitTest {
  protected:
    // The play area is x -128.0 to 128.0 and y -96.0 to 96.0 in 16.16 fixed point. No player is
    // present and no lock is counted, so nothing is spared unless a test asks for it.
    void SetUp() override {
        KitTest::SetUp();
        put_bytes(kPlayerPresent, {0, 0});
        no_web_lock();
        put32(kPlayBounds, 0xFF800000);
        put32(kPlayYMin, 0xFFA00000);
        put32(kPlayXMax, 0x00800000);
        put32(kPlayYMax, 0x00600000);
    }
    // The size is a byte of whole units, while the coordinates are 16.16: size 4 weighs as much as
    // 0x00040000.
    void at(u32 size, u32 x, u32 y, u32 z) {
        put_bytes(kObject + kHalfSize, {u8(size)});
        put_vec(kObject + kX, x, y, z);
    }
    // Only the count is cleared. The entry and the player's presence stay as they were, so the
    // count alone ends the lock.
    static void no_web_lock() { put16(kLockCounts, 0); }
    // A lock counts only with a present player, a nonzero count and an entry whose target is the
    // slot's base address.
    static void web_lock(u32 slot) {
        put_bytes(kPlayerPresent, {1, 0});
        put16(kLockCounts, 1);
        put_bytes(kWebLocks, {1});
        put32(kWebLocks + lock_entry::kTarget, slot);
    }
};

TEST_F(RegionTest, angle_windows_are_closed_and_wrap_the_short_way) {
    // The difference is taken on the short way round and compared as a signed value. From 0xF0 to
    // 0x08 is 24, so half-width 24 holds it and 23 does not. Half a turn is beyond even the
    // largest half-width, and a half-width with its top bit set is negative, so it rejects an
    // equal angle too. The byte form uses only the low bytes: 0x110 counts as 0x10.
    struct Case {
        const char* name;
        SH2Fn f;
        u32 reference, half, angle, result;
    } const cases[] = {
        {"equal to the half-width", f_060313E0, 0x40, 8, 0x48, kOut},
        {"one past", f_060313E0, 0x40, 8, 0x49, 0},
        {"across the wrap, inside", f_060313E0, 0xF0, 24, 0x08, kOut},
        {"across the wrap, outside", f_060313E0, 0xF0, 23, 0x08, 0},
        {"half a turn apart", f_060313E0, 0, 127, 0x80, 0},
        {"negative half-width", f_060313E0, 0x10, 0x80, 0x10, 0},
        {"half-width 0, equal", f_060313E0, 0x10, 0, 0x110, kOut},
        {"high bits of the reference ignored", f_060313E0, 0xFFFFFF80, 8, 0x84, kOut},
        {"words: equal to the half-width", f_060313FE, 0x1000, 0x2000, 0x3000, kOut},
        {"words: one past", f_060313FE, 0x1000, 0x2000, 0x3001, 0},
        {"words: across the wrap", f_060313FE, 0xF000, 0x2000, 0x1000, kOut},
        {"words: half a turn", f_060313FE, 0, 0x7FFF, 0x8000, 0},
        {"words: negative half-width", f_060313FE, 0, 0x8000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark_saved();
        EXPECT_EQ(call(c.f, c.reference, c.half, c.angle), c.result);
        expect_saved();
    }
}

TEST_F(RegionTest, the_world_boxes_touch_their_bounds_with_the_widened_extent) {
    // The bounds are 384.0 in x, 224.0 in y and 512.0 in z, on both sides, each widened by the
    // size. With size 2, y = 226.0 still touches, and x = -386.0 does as well. Only the full box
    // looks at z, so a depth of 10000.0 is outside for it alone.
    struct Case {
        const char* name;
        u32 size, x, y, z;
        u32 flat, full; // flat box (record and slot forms), full box (slot form)
    } const cases[] = {
        {"centre", 0, 0, 0, 0, 0, 0},
        {"y less size on the bound", 2, 0, 0x00E20000, 0, 0, 0},
        {"one unit further", 2, 0, 0x00E20001, 0, kOut, kOut},
        {"x plus size on the low bound", 2, 0xFE7E0000, 0, 0, 0, 0},
        {"one unit further low", 2, 0xFE7DFFFF, 0, 0, kOut, kOut},
        {"a point test", 0, 0x01800001, 0, 0, kOut, kOut},
        {"size 255 widens by 255.0", 0xFF, 0x027F0000, 0, 0, 0, 0},
        {"far in depth", 0, 0, 0, 0x27100000, 0, kOut},
        {"z on its bound", 0, 0, 0, 0x02000000, 0, 0},
        {"z past its bound by the size", 1, 0, 0, 0xFDFEFFFF, 0, kOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.size, c.x, c.y, c.z);
        mark_saved();
        EXPECT_EQ(call(f_0603141C, kRecord), c.flat);
        EXPECT_EQ(call(f_060315C8, kObject), c.flat);
        EXPECT_EQ(call(f_0603161E, kObject), c.full);
        expect_saved();
    }
}

TEST_F(RegionTest, the_play_area_is_widened_by_the_size) {
    // Size 4 moves the x bound from -128.0 to -132.0 (0xFF7C0000) and the y bound from 96.0 to
    // 100.0 (0x00640000). A position on the bound is inside; one 65536th further is out.
    struct Case {
        u32 size, x, y, result;
    } const cases[] = {
        {0, 0x00800000, 0, 0}, {0, 0x00800001, 0, kOut}, {4, 0xFF7C0000, 0, 0},    {4, 0xFF7BFFFF, 0, kOut},
        {4, 0, 0x00640000, 0}, {4, 0, 0x00640001, kOut}, {0, 0, 0xFF9FFFFF, kOut}, {0, 0, 0xFFA00000, 0},
    };
    for (const Case& c : cases) {
        // One of the two coordinates is 0 in each case, so the sum names the other.
        SCOPED_TRACE(c.x + c.y);
        at(c.size, c.x, c.y, 0);
        EXPECT_EQ(call(f_060316C4, kObject), c.result);
    }
}

TEST_F(RegionTest, the_record_view_test_takes_the_depth_window_and_the_scaled_size) {
    // Unlike the world boxes, these limits are open: z at 512.0, x at 160 and y at 112 are already
    // out. The size is scaled by scale / 256, so 20 at 0x80 adds 10, and x = 169 is inside while
    // 170 is out.
    struct Case {
        const char* name;
        u32 z, sx, sy, size, scale, result;
    } const cases[] = {
        {"centre", 0, 0, 0, 0, 0, 0},
        {"z at 512.0", 0x02000000, 0, 0, 0, 0, kOut},
        {"z at -512.0", 0xFE000000, 0, 0, 0, 0, kOut},
        {"z just inside", 0x01FFFFFF, 0, 0, 0, 0, 0},
        {"x on the limit", 0, 160, 0, 0, 0, kOut},
        {"x inside the limit", 0, u32(-159), 0, 0, 0, 0},
        {"x widened by the scaled size", 0, 169, 0, 20, 0x80, 0},
        {"x past the widened limit", 0, 170, 0, 20, 0x80, kOut},
        {"y on the limit", 0, 0, u32(-112), 0, 0, kOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kObject + kHalfSize, {u8(c.size)});
        put32(kObject + kZ, c.z);
        put16(kObject + kScreenX, c.sx);
        put16(kObject + kScreenY, c.sy);
        put16(kObject + kPerspectiveScale, c.scale);
        mark_saved();
        EXPECT_EQ(call(f_0603153C, kRecord), c.result);
        expect_saved();
    }
}

TEST_F(RegionTest, a_web_lock_spares_only_the_slot_forms) {
    // x = 512.0 lies outside both the world boxes and the play area, so a result of 0 can only
    // come from the lock.
    at(0, 0x02000000, 0, 0);
    web_lock(kObject);
    EXPECT_EQ(call(f_060315C8, kObject), 0u);
    EXPECT_EQ(call(f_0603161E, kObject), 0u);
    EXPECT_EQ(call(f_060316C4, kObject), 0u);
    EXPECT_EQ(call(f_0603141C, kRecord), kOut);
    // The depth is 0 and passes, so the screen position has to put the record out for the view
    // test.
    put16(kObject + kScreenX, 0x4000);
    EXPECT_EQ(call(f_0603153C, kRecord), kOut);
    // The lock ends: out on the next frame; with nobody present no lock counts.
    no_web_lock();
    EXPECT_EQ(call(f_060315C8, kObject), kOut);
    web_lock(kObject);
    // This has to follow web_lock, which marks player 0 present. The count and the entry remain,
    // so only the presence is being tested.
    put_bytes(kPlayerPresent, {0, 0});
    EXPECT_EQ(call(f_060316C4, kObject), kOut);
}

} // namespace
