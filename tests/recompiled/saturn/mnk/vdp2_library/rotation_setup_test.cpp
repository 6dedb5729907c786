// The rotation set-up: the argument combinations it takes or refuses, the
// mode it derives, the centres and the untransformed record from the screen
// size, the copy to set 1 on request and the parameter table address image.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecords = 0x060C8000;
// kUsage is a pair of adjacent bytes, parameter A's use followed by B's; the derived mode is
// written to both kMode and kRpmd.
constexpr u32 kUsage = 0x060D9470, kMode = 0x060D9498, kRpmd = 0x060D867C, kRpta = 0x060D8688;

// Supplies what the routine reads from memory, a pointer to the records and the screen size, so
// that setup can vary just the four arguments.
class RotationSetup : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        put32(kRotationSets, kRecords);
        screen(320, 224);
    }
    void screen(u32 w, u32 h) {
        put16(kVdp2ScreenWidth, w);
        put16(kVdp2ScreenHeight, h);
    }
    // Passes the arguments in r4 to r7 and returns r0, which is 0 when the combination is accepted
    // and 2 when it is refused. Each call also checks the saved registers.
    u32 setup(u32 table, u32 sets, u32 a, u32 b) {
        ctx.r[4] = table;
        ctx.r[5] = sets;
        ctx.r[6] = a;
        ctx.r[7] = b;
        mark_saved();
        run(f_0605FA48);
        expect_saved();
        return ctx.r[0];
    }
};

// A's argument is stored as a byte but compared in full. 0x100 with B at 1 is accepted and stored
// as 0, yet it gives mode 0, whereas a true 0 gives mode 1. With B at 0 or 2 the same 0x100 is
// refused.
TEST_F(RotationSetup, parameter_use_gives_the_mode_or_a_refusal) {
    struct Case {
        u32 a, b, result, usage_a, mode;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 0},     {1, 1, 0, 1, 2},     {0, 1, 0, 0, 1}, {1, 2, 0, 1, 0}, {0x100, 1, 0, 0, 0},
        {0x100, 0, 2, 0, 0}, {0x100, 2, 2, 0, 0}, {2, 0, 2, 0, 0}, {1, 3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        // Filled with 0xEE, a value no accepted case produces, so that a result left unwritten is
        // noticed.
        put_bytes(kUsage, {0xEE, 0xEE});
        put16(kMode, 0xEEEE);
        put16(kRpmd, 0xEEEE);
        // The window spans the work RAM holding the usage, mode and image words, so an empty log
        // means that a refusal stores nothing there, not even part of a set-up.
        watch(0x06070000, 0x70000);
        g_stores.clear();
        EXPECT_EQ(setup(0x25E7FF00, 1, c.a, c.b), c.result);
        if (c.result == 2) {
            EXPECT_TRUE(g_stores.empty());
            continue;
        }
        EXPECT_EQ(get8(kUsage), c.usage_a);
        EXPECT_EQ(get8(kUsage + 1), c.b);
        EXPECT_EQ(get16(kMode), c.mode);
        EXPECT_EQ(get16(kRpmd), c.mode);
    }
}

// Centres are 16.16 fixed point: a width of 320 gives 160 << 16 = 0x00A00000. The record repeats
// them as plain words, and its 0x10000 entries are 1.0, which makes the matrix and the scales an
// identity.
TEST_F(RotationSetup, centres_and_the_record_follow_the_screen_size) {
    struct Case {
        u32 w, h;
    };
    for (const Case& c : {Case{320, 224}, Case{352, 240}}) {
        SCOPED_TRACE(c.w);
        screen(c.w, c.h);
        // Six longs are set to non-zero first, because the set-up has to reset them and not rely
        // on an earlier clear.
        for (u32 a = 0x060D9478; a < 0x060D9490; a += 4)
            put32(a, 0x12345);
        EXPECT_EQ(setup(0x25E7FF00, 1, 1, 0), 0u);
        for (u32 a = 0x060D9478; a < 0x060D9490; a += 4)
            EXPECT_EQ(get32(a), 0u);
        for (u32 set : {0u, 1u}) {
            EXPECT_EQ(get32(kRollCentreX + 4 * set), (c.w / 2) << 16);
            EXPECT_EQ(get32(kRollCentreY + 4 * set), (c.h / 2) << 16);
        }
        // These are the first 13 longs, 52 bytes; the word fields start right after them at offset
        // 52.
        const std::vector<u32> longs = {0, 0, 0, 0, 0x10000, 0x10000, 0, 0x10000, 0, 0, 0, 0x10000, 0};
        for (u32 i = 0; i < longs.size(); i++)
            EXPECT_EQ(get32(kRecords + 4 * i), longs[i]) << i;
        EXPECT_EQ(get16(kRecords + 52), c.w / 2);
        EXPECT_EQ(get16(kRecords + 54), c.h / 2);
        EXPECT_EQ(get16(kRecords + 56), 400u);
        EXPECT_EQ(get16(kRecords + 60), c.w / 2);
        EXPECT_EQ(get16(kRecords + 62), c.h / 2);
        EXPECT_EQ(get16(kRecords + 64), 0u);
        EXPECT_EQ(get32(kRecords + 68), 0u);
        EXPECT_EQ(get32(kRecords + 72), 0u);
        EXPECT_EQ(get32(kRecords + 76), 0x10000u);
        EXPECT_EQ(get32(kRecords + 80), 0x10000u);
        EXPECT_EQ(get32(kRotationTableVram), 0x25E7FF00u);
    }
}

// Just the low word of the argument counts: 0x10002 copies like 2 and is stored as 2. With 1 the
// second record keeps its old contents.
TEST_F(RotationSetup, set_1s_record_is_a_copy_only_on_request) {
    struct Case {
        u32 sets;
        bool copied;
    };
    for (const Case& c : {Case{2, true}, Case{0x10002, true}, Case{1, false}}) {
        SCOPED_TRACE(c.sets);
        for (u32 o = 0; o < 104; o += 4)
            put32(kRecords + 104 + o, 0xCAFEF00D);
        EXPECT_EQ(setup(0x25E43F00, c.sets, 1, 0), 0u);
        EXPECT_EQ(get16(0x0607ADB8), c.sets & 0xFFFF);
        // The copy covers 84 bytes field by field, so the unused words at 58 and 66 keep the fill.
        // Memory is big-endian: an offset divisible by 4 shows the upper half, 0xCAFE, and the
        // next word 0xF00D.
        for (u32 o = 0; o < 84; o += 2) {
            const u32 untouched = o % 4 == 0 ? 0xCAFEu : 0xF00Du;
            const u32 want = c.copied && o != 58 && o != 66 ? get16(kRecords + o) : untouched;
            EXPECT_EQ(get16(kRecords + 104 + o), want) << o;
        }
        // The record is 104 bytes long but the copy ends at 84, so the long there must be
        // untouched.
        EXPECT_EQ(get32(kRecords + 104 + 84), 0xCAFEF00Du);
    }
}

// The image is the offset within VRAM shifted right by one: 0x7FF00 becomes 0x3FF80. Bit 4 of the
// result is masked out, which the last case shows: 0x3E halves to 0x1F but is stored as 0x0F. The
// unshifted address is kept in kRotationTableVram, where the upload reads it.
TEST_F(RotationSetup, table_address_image_is_half_the_offset) {
    struct Case {
        u32 table, image;
    };
    const Case cases[] = {{0x25E7FF00, 0x0003FF80}, {0x25E71000, 0x00038800}, {0x25E0003E, 0x0000000F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(setup(c.table, 1, 1, 0), 0u);
        EXPECT_EQ(get32(kRpta), c.image);
        EXPECT_EQ(get32(kRotationTableVram), c.table);
    }
}

} // namespace
