// The enemies' shared services: the play-area and view tests, the speed cap,
// the bounded step of a long, the pattern and linked-shot spawners, the
// placement on a parent and the second image.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kObject = slot_at(230);
constexpr u32 kParent = slot_at(231);

class ServicesTest : public HandlerTest {
  protected:
    // The bounds are -128.0 to 128.0 in x and -96.0 to 96.0 in y, as 16.16 fixed point.
    void SetUp() override {
        HandlerTest::SetUp();
        put32(kPlayBounds, 0xFF800000);
        put32(kPlayYMin, 0xFFA00000);
        put32(kPlayXMax, 0x00800000);
        put32(kPlayYMax, 0x00600000);
    }
};

TEST_F(ServicesTest, the_play_area_test_widens_the_bounds_by_the_size_byte) {
    // All four bounds are inclusive. Size 4 adds 4.0 on each side, so x = 132.0 (0x00840000) and y
    // = -100.0 (0xFF9C0000) are inside, and one unit further is out.
    struct Case {
        u32 size, x, y, result;
    } const cases[] = {
        {0, 0x00800000, 0, 0},          {0, 0x00800001, 0, 0xFFFFFFFF}, {0, 0xFF800000, 0, 0},
        {0, 0xFF7FFFFF, 0, 0xFFFFFFFF}, {4, 0x00840000, 0, 0},          {4, 0x00840001, 0, 0xFFFFFFFF},
        {4, 0, 0xFF9C0000, 0},          {4, 0, 0xFF9BFFFF, 0xFFFFFFFF}, {0, 0, 0x00600001, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.y);
        put_bytes(kObject + 16, {u8(c.size)});
        put_vec(kObject + kX, c.x, c.y, 0);
        EXPECT_EQ(call(f_060314EE, kObject + 16), c.result);
    }
}

TEST_F(ServicesTest, the_view_test_keeps_what_a_web_lock_holds) {
    // The limits themselves are out: z needs to be strictly between -512.0 and 512.0, |x| below
    // 160 and |y| below 112. The size is scaled by scale / 256 first, so 20 at 0x80 widens x to
    // 170. The last case repeats the z failure with a lock, which overrides it.
    struct Case {
        const char* name;
        u32 z, sx, sy, size, scale, locked, result;
    } const cases[] = {
        {"centre", 0, 0, 0, 0, 0, 0, 0},
        {"z at 512.0", 0x02000000, 0, 0, 0, 0, 0, 0xFFFFFFFF},
        {"z just inside -512.0", 0xFE000001, 0, 0, 0, 0, 0, 0},
        {"z at -512.0", 0xFE000000, 0, 0, 0, 0, 0, 0xFFFFFFFF},
        {"x at the edge", 0, 160, 0, 0, 0, 0, 0xFFFFFFFF},
        {"x inside the edge", 0, u32(-159), 0, 0, 0, 0, 0},
        {"x widened by its size", 0, 169, 0, 20, 0x80, 0, 0},
        {"x past the widened edge", 0, 170, 0, 20, 0x80, 0, 0xFFFFFFFF},
        {"y at the edge", 0, 0, 112, 0, 0, 0, 0xFFFFFFFF},
        {"out but locked", 0x02000000, 0, 0, 0, 0, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_vec(kObject + kX, 0, 0, c.z);
        put16(kObject + kScreenX, c.sx);
        put16(kObject + kScreenY, c.sy);
        put_bytes(kObject + 16, {u8(c.size)});
        put16(kObject + kPerspectiveScale, c.scale);
        // Both branches set the state, since a lock left by an earlier case would otherwise spare
        // the next one.
        if (c.locked) {
            web_lock(kObject);
        } else {
            no_web_lock();
        }
        mark_saved();
        EXPECT_EQ(call(f_0603171E, kObject), c.result);
        expect_saved();
    }
}

TEST_F(ServicesTest, the_speed_cap_scales_only_a_velocity_that_is_too_long) {
    // The velocity (3.0, 4.0, 0) has length 5.0. A cap of 2.5 halves each part, while a cap of
    // exactly 5.0 changes nothing. Signs survive: -8.0 under a cap of 2.0 becomes -2.0.
    struct Case {
        u32 vx, vy, vz, cap, ex, ey, ez;
    } const cases[] = {
        {0x30000, 0x40000, 0, 0x28000, 0x18000, 0x20000, 0},
        {0x30000, 0x40000, 0, 0x50000, 0x30000, 0x40000, 0},
        {0x30000, 0x40000, 0, 0x60000, 0x30000, 0x40000, 0},
        {0, 0, 0xFFF80000, 0x20000, 0, 0, 0xFFFE0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        put_vec(kObject + kVelocityX, c.vx, c.vy, c.vz);
        // The function takes the record 16 bytes into the slot, while the checks below read by
        // slot offsets.
        call(f_06031A24, kObject + 16, c.cap);
        EXPECT_EQ(get32(kObject + kVelocityX), c.ex);
        EXPECT_EQ(get32(kObject + kVelocityY), c.ey);
        EXPECT_EQ(get32(kObject + kVelocityZ), c.ez);
    }
}

TEST_F(ServicesTest, a_long_moves_toward_its_target_by_at_most_the_step) {
    // The distance is a wrapping 32-bit difference: from 0x7FFFFFF0 to 0x80000010 is 0x20 upward,
    // so a step of 0x10 crosses the sign change instead of turning back.
    struct Case {
        u32 value, target, step, result, difference;
    } const cases[] = {
        {100, 150, 20, 120, 20},
        {100, 50, 20, 80, u32(-20)},
        {100, 120, 20, 120, 20},
        {100, 100, 20, 100, 0},
        {0x7FFFFFF0, 0x80000010, 0x10, 0x80000000, 0x10},
        // A step whose sign bit is set compares as negative: the value takes it.
        {0, 5, 0x80000000, 0x80000000, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(call(f_06031E0C, c.value, c.target, c.step), c.result);
        // The change really applied is also left at this address, signed: 100 toward 50 stores
        // -20, and a value already on its target stores 0.
        EXPECT_EQ(get32(0x060D6E6C), c.difference);
    }
}

TEST_F(ServicesTest, the_pattern_spawner_places_each_entry_and_stops_when_full) {
    // An entry is 8 bytes: a handler address and two signed words, the x and y offsets in whole
    // units. The handler goes to offset 4 of the new slot.
    const u32 list = 0x06032000;
    put32(list, 0x06047000);
    put_words(list + 4, {1, 0xFFFE});
    put32(list + 8, 0x06048000);
    put_words(list + 12, {0xFFFF, 3});
    put_vec(kObject + kX, 0x00100000, 0x00200000, 0x00300000);
    clear_slots(320, 64);
    // Slots are taken from the top down, so the first entry lands in kTopEffect and the second
    // just below. The result is the address of the last slot filled.
    EXPECT_EQ(call(f_06031F9E, kObject + 16, list, 320, 0x8040), kTopEffect - kObjectSlotSize);
    EXPECT_EQ(get32(kTopEffect + 4), 0x06047000u);
    EXPECT_EQ(get32(kTopEffect + kX), 0x00110000u);
    // The offset word is raised to 16.16 and added: 32.0 - 2.0 = 30.0, which is 0x001E0000. The z
    // is the object's own.
    EXPECT_EQ(get32(kTopEffect + kY), 0x001E0000u);
    EXPECT_EQ(get32(kTopEffect + kZ), 0x00300000u);
    EXPECT_EQ(get32(kTopEffect - kObjectSlotSize + kX), 0x000F0000u);
    EXPECT_EQ(get32(kTopEffect - kObjectSlotSize + kY), 0x00230000u);
    // Room for one: the second entry finds none and the result is 0.
    for (u32 s = 320; s < 383; s++)
        put_bytes(slot_at(s), {1});
    put_bytes(kTopEffect, {0});
    EXPECT_EQ(call(f_06031F9E, kObject + 16, list, 320, 0x8040), 0u);
    // A result of 0 does not mean that nothing was spawned: the first entry stays in place when
    // the second fails.
    EXPECT_EQ(get32(kTopEffect + 4), 0x06047000u);
    EXPECT_EQ(call(f_06031F9E, kObject + 16, list + 16, 320, 0x8040), 0u);
}

TEST_F(ServicesTest, linked_shots_copy_the_parent_link_offsets_and_headings) {
    // An entry is 12 bytes: the handler, the x and y offsets, a heading word and one more word
    // that is copied to offset 112.
    const u32 list = 0x06032000;
    put32(list, kShotHandler);
    put_words(list + 4, {2, 0xFFFD, 0x0140, 7});
    put32(list + 12, kShotHandler + 2);
    put_words(list + 16, {0, 0, 0x0020, 8});
    put_bytes(kObject, {0x96});
    clear_slots(256, 64);
    // The SH-2 convention passes four arguments in r4 to r7 and the fifth on the stack, so the
    // registers are set by hand here.
    put32(kStack - 4, 0xFFFF8040);
    ctx.r[4] = kObject;
    ctx.r[5] = list;
    ctx.r[6] = 0x1234;
    ctx.r[7] = 256;
    ctx.r[15] = kStack - 4;
    ctx.pr = kReturn;
    f_060324A4(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    // The callee leaves the stack argument in place, and removing it is up to the caller.
    EXPECT_EQ(ctx.r[15], kStack - 4);
    const u32 first = kTopShot, second = kTopShot - kObjectSlotSize;
    EXPECT_EQ(ctx.r[0], second);
    EXPECT_EQ(get32(first + 8), kObject);
    // The parent's first byte is kept in the child, and the placement on a parent compares the two
    // to notice that the parent has changed.
    EXPECT_EQ(get8(first + 0x99), 0x96u);
    EXPECT_EQ(get32(first + 76), 0x00020000u);
    EXPECT_EQ(get32(first + 80), 0xFFFD0000u);
    // The low byte of the heading word is the high byte of the heading. Bit 8 adds the heading
    // from r6: 0x0140 gives 0x4000 + 0x1234 = 0x5234, while 0x0020 gives plain 0x2000.
    EXPECT_EQ(get16(first + kHeading), (0x4000u + 0x1234) & 0xFFFF);
    EXPECT_EQ(get16(first + 112), 7u);
    EXPECT_EQ(get16(second + kHeading), 0x2000u);
    EXPECT_EQ(get32(second + 4), kShotHandler + 2);
    // No room: 0 at the first spawn that fails.
    shot_slots_full();
    ctx.r[15] = kStack - 4;
    ctx.r[4] = kObject;
    ctx.r[5] = list;
    f_060324A4(ctx);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(ServicesTest, a_linked_object_sits_at_its_offset_turned_with_its_parent) {
    // All directions are zero except 0x18, so an offset that turns at all proves that this entry
    // was looked up.
    for (u32 h = 0; h < 256; h++)
        put_direction(h, 0, 0);
    put_direction(0x18, 3, 5);
    put_bytes(kParent, {0x90});
    put_vec(kParent + kX, 0x00100000, 0x00200000, 0x00300000);
    put32(kObject + 8, kParent);
    put_bytes(kObject + 0x99, {0x90});
    put32(kObject + 76, 0x00000300); // 3
    put32(kObject + 80, 0xFFFFFEFF); // -1.0039: -1 toward zero
    put32(kObject + 84, 0x00010000);
    struct Case {
        u32 heading;
        bool turned;
    } const cases[] = {{0x1400, true}, {0x1BFF, true}, {0x13FF, false}, {0x1C00, false}};
    // The parent's heading is rounded to the nearest 0x800 before the lookup, so 0x1400 to 0x1BFF
    // all use entry 0x18.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        put16(kParent + kHeading, c.heading);
        EXPECT_EQ(call(f_06032AB2, kObject), kParent);
        // With offsets 3 and -1 and direction (3, 5), x gains 3 * 5 + 1 * 3 = 18 and y gains 3 * 3
        // - 1 * 5 = 4. The z offset is not turned, only added: 48.0 + 1.0 = 49.0.
        const u32 dx = c.turned ? 3 : 0, dy = c.turned ? 5 : 0;
        EXPECT_EQ(get32(kObject + kX), 0x00100000 + 3 * dy + dx);
        EXPECT_EQ(get32(kObject + kY), 0x00200000 + 3 * dx - dy);
        EXPECT_EQ(get32(kObject + kZ), 0x00310000u);
    }
    // The parent's first byte no longer matches the copy at 0x99, so the link counts as broken.
    // The result is 0 and the old position is kept.
    put_bytes(kParent, {0x91});
    put32(kObject + kX, 0x1234);
    EXPECT_EQ(call(f_06032AB2, kObject), 0u);
    EXPECT_EQ(get32(kObject + kX), 0x1234u);
}

TEST_F(ServicesTest, the_second_image_needs_the_second_view_and_a_free_part) {
    put16(kObject + 20, 6);
    put32(kObject + 108, 0x06077000);
    put_vec(kObject + kX, 0, 0, 0x00100000);
    put32(kReference + kReferenceDepth, 0x00100000);
    put_vec(kShadowDirection, 0, 0, 0x10000);
    second_view_off();
    EXPECT_EQ(call(f_06031310, kObject), 0u);
    EXPECT_EQ(second_views(), 0u);
    second_view_on();
    put16(kDisplayListCount, 0);
    // The result is the part's address. Pattern word 20 goes to the part's offset 4 and the long
    // at 108 to offset 92.
    EXPECT_EQ(call(f_06031310, kObject), kPartPool);
    EXPECT_EQ(get16(kPartPool + 4), 6u);
    EXPECT_EQ(get16(kPartPool + 6), 0x9080u);
    EXPECT_EQ(get32(kPartPool + 92), 0x06077000u);
    EXPECT_EQ(get32(kPartPool + 44), 0x00100000u);
    EXPECT_EQ(queued(), 1u);
    // The view is still on, so this 0 comes from the lack of a free part.
    part_pool_full();
    EXPECT_EQ(call(f_06031310, kObject), 0u);
}

} // namespace
