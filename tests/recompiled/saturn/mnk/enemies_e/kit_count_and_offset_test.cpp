// The count of objects by kind (the range's low 16 bits, the kind's low byte,
// no slot read for counts of 0 or below) and the colour-offset switch-off
// (the screens' enable bits cleared, the group marked, nothing else touched).
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kTable = 0x0607DEF8;
constexpr u32 kEnable = 0x060D94CA;
constexpr u32 kChanged = 0x060D94DC;

class KitCount : public MnkTest {
  protected:
    u32 count(u32 kind, u32 first, u32 slots) {
        ctx.r[4] = kind;
        ctx.r[5] = first;
        ctx.r[6] = slots;
        ctx.pr = kReturn;
        mark_saved();
        f_0604EE18(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[4], kind);
        EXPECT_EQ(ctx.r[6], slots);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(KitCount, counts_the_kind_over_the_range_only) {
    // Kind 0xC5 at slots 319, 320, 330 and 383; kind 0x01 at slot 100.
    for (u32 s : {319u, 320u, 330u, 383u})
        put_bytes(kTable + 0xC0 * s, {0xC5});
    put_bytes(kTable + 0xC0 * 100, {0x01});
    struct Case {
        u32 kind, first, slots, result;
    } const cases[] = {
        {0xC5, 320, 64, 3},     // the last slot of the table included
        {0x1C5, 320, 64, 3},    // only the kind's low byte
        {0xC5, 0x10140, 64, 3}, // only the first slot's low 16 bits
        {0xC5, 319, 1, 1},       {0xC5, 319, 0, 0}, {0xC5, 319, 0x8000, 0}, // negative after sign extension
        {0xC5, 319, 0x10002, 2},                                            // only the count's low 16 bits
        {0x00, 96, 10, 9},                                                  // free slots
        {0x01, 100, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.first << " " << c.slots);
        EXPECT_EQ(count(c.kind, c.first, c.slots), c.result);
    }
}

TEST_F(KitCount, reads_each_slot_of_the_range_once_and_no_other) {
    struct Case {
        u32 slots;
        u32 reads;
    } const cases[] = {{0, 0}, {0xFFFF, 0}, {1, 1}, {255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        for (u32 s = 0; s < 384; s++)
            put_bytes(kTable + 0xC0 * s, {0x33});
        EXPECT_EQ(count(0x33, 10, c.slots), c.reads);
        // One slot past the range never counts.
        put_bytes(kTable + 0xC0 * (10 + c.reads), {0x34});
        EXPECT_EQ(count(0x33, 10, c.slots), c.reads);
    }
}

class KitColourOffset : public MnkTest {
  protected:
    void run(u32 mask) {
        ctx.r[4] = mask;
        ctx.pr = kReturn;
        mark_saved();
        f_0604E0F4(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        expect_saved();
    }
};

TEST_F(KitColourOffset, clears_the_named_screens_and_marks_the_group) {
    struct Case {
        u32 mask, enable, changed;
    } const cases[] = {
        {0x13F, 0xFF80 | 0x20, 0x04 | 0x81}, // all but the back screen
        {0x11F, 0xFF80 | 0x28, 0x04 | 0x81}, // NBG3 and the back screen kept
        {0x80000, 0xFFFF & ~0x20u, 0x04 | 0x81},
        {0x100, 0xFFFF & ~0x40u, 0x04 | 0x81},
        {0x2, 0xFFFF, 0x81}, // no screen of the seven: nothing changes
        {0, 0xFFFF, 0x81},
        {0xFFFFFFFF, 0xFF80, 0x04 | 0x81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        for (int pass = 0; pass < 2; pass++) { // a second call leaves the same image
            if (pass == 0) {
                put16(kEnable, 0xFFFF);
                put_bytes(kChanged, {0x81});
            }
            put16(kEnable + 2, 0x1234);
            run(c.mask);
            EXPECT_EQ(get16(kEnable), c.enable);
            EXPECT_EQ(get8(kChanged), c.changed);
            EXPECT_EQ(get16(kEnable + 2), 0x1234u) << "the select word is left alone";
        }
    }
}

} // namespace
