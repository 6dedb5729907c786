// Table picks and interpolations by game progress.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kWords = 0x06031500;
constexpr u32 kBytes = 0x06031580;

class ProgressTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // Each entry carries its own index, so a result names the entry that was picked. Word 3
        // and byte 5 have their top bit set to make sign extension visible in the registers.
        for (u32 n = 0; n < 16; n++) {
            put16(kWords + 2 * n, n == 3 ? 0xFFF0 : 0x100 + n);
            put_bytes(kBytes + n, {u8(n == 5 ? 0x90 : 0x10 + n)});
        }
        // Fills the slot's fields from 0x58 to 0x99 so that a write to a field a function should
        // leave alone is noticed.
        for (u32 off = 0x58; off < 0x9A; off += 2)
            put16(kSlot + off, 0xEEEE);
    }
    u32 word(u32 off) { return get16(kSlot + off); }
    u32 byte(u32 off) { return get8(kSlot + off); }
    u32 progress(SH2Fn fn, u32 g, u32 a, u32 b) {
        put32(kGameProgress, g);
        return call(fn, a, b);
    }
};

// f_0602AE7C picks by progress / 32, so 100 gives entry 3 and 255 entry 7. f_0602AE94 picks by
// progress / 16, so 255 gives entry 15. The word goes to both hit point fields.
TEST_F(ProgressTest, hit_points_by_progress_over_32_and_over_16) {
    struct Case {
        SH2Fn fn;
        u32 g, entry;
    } const cases[] = {{f_0602AE7C, 0, 0},   {f_0602AE7C, 31, 0}, {f_0602AE7C, 32, 1},   {f_0602AE7C, 255, 7},
                       {f_0602AE7C, 100, 3}, {f_0602AE94, 16, 1}, {f_0602AE94, 255, 15}, {f_0602AE94, 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        SetUp();
        put32(kGameProgress, c.g);
        call(c.fn, kSlot, kWords);
        const u32 w = c.entry == 3 ? 0xFFF0 : 0x100 + c.entry;
        EXPECT_EQ(word(enemy_slot::kHitPoints), w);
        EXPECT_EQ(word(enemy_slot::kHitPointsCopy), w);
        EXPECT_EQ(word(enemy_slot::kCountdown), 0xEEEEu);
        EXPECT_EQ(word(enemy_slot::kSpeedWord), 0xEEEEu);
        // The registers left behind are checked too: r2 keeps the sign-extended word and r0 keeps
        // 0x94.
        EXPECT_EQ(ctx.r[2], exts16(w));
        EXPECT_EQ(ctx.r[0], 0x94u);
    }
}

TEST_F(ProgressTest, interval_and_speed_picks) {
    // 167 / 32 is 5, the byte with its top bit set. It is stored twice, as countdown and as
    // reload.
    put32(kGameProgress, 5 * 32 + 7);
    call(f_0602AEAA, kSlot, kBytes);
    EXPECT_EQ(byte(enemy_slot::kCountdown), 0x90u);
    EXPECT_EQ(byte(enemy_slot::kReload), 0x90u);
    EXPECT_EQ(ctx.r[2], 0xFFFFFF90u);
    EXPECT_EQ(word(enemy_slot::kHitPoints), 0xEEEEu);

    SetUp();
    put32(kGameProgress, 2 * 32);
    call(f_0602AECC, kSlot, kWords, kBytes);
    EXPECT_EQ(word(enemy_slot::kSpeedWord), 0x102u);
    EXPECT_EQ(byte(enemy_slot::kPower), 0x12u);
    // The power byte must not spill into the words around it.
    for (u32 off = 0x92; off < 0x98; off += 2)
        EXPECT_EQ(word(off), 0xEEEEu) << off;
}

// The result is a + (b - a) * g / 256, rounded down. Rising from 4 to 12 at 255 therefore stops at
// 11, while falling from 480 to 360 already gives 479 at 1 and reaches 360 at 255.
TEST_F(ProgressTest, word_interpolation) {
    struct Case {
        u32 a, b, g, result;
    } const cases[] = {
        {4, 12, 128, 8},
        {4, 12, 255, 11},
        {4, 12, 0, 4},
        {480, 360, 1, 479},
        {480, 360, 128, 420},
        {480, 360, 255, 360},
        {77, 77, 200, 77},
        {0x00010004, 12, 128, 0x00010008},
        {4, 0xFFFF0000 | 12, 128, 8}, // only the low halves make the difference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.g);
        // MACL is loaded with a marker because the multiplication has to leave the caller's value
        // there.
        ctx.macl = 0x13579BDF;
        EXPECT_EQ(progress(f_0602AF0C, c.g, c.a, c.b), c.result);
        EXPECT_EQ(ctx.r[4], c.result);
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
    }
}

// A large difference is divided by 256 before it is multiplied. In the falling case 0x900000 * 255
// would be 0x8F700000, too large for a signed 32-bit product, so -0x9000 * 255 is used.
TEST_F(ProgressTest, long_interpolation_guards_the_product) {
    struct Case {
        u32 a, b, g, result;
    } const cases[] = {
        {0x3000, 0x6000, 128, 0x4800},
        {0, 0x800000, 255, 0x7F8000}, // multiplied first
        {0, 0x800001, 255, 0x7F8000}, // shifted first
        {0x100, 0x100u - 0x900000, 255, 0x100u - 255 * 0x9000},
        {5, 5, 255, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " " << c.b << " " << c.g);
        mark_saved();
        ctx.macl = 0x13579BDF;
        EXPECT_EQ(progress(f_0602AF34, c.g, c.a, c.b), c.result);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
    }
}

} // namespace
} // namespace kit_test
