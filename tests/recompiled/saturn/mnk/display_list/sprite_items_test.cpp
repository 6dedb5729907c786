// Sprite graphics items: each format tag's colour mode and data path, the
// stored "RL" mode from the item number, the decode buffer and the locals
// the decode leaves, unknown tags, and the ship loader's two tags.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

constexpr u32 kRegister = 0x0605BE1E;
constexpr u32 kTable = 0x06036000;
constexpr u32 kStream = 0x06037000;
constexpr u32 kStored = 0x06038000;

class SpriteItems : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The stub answers 1 in r0, so a loader that returns 1 has passed the library's result
        // through, and a loader that finds no matching tag is told apart by its 0.
        stub<kRegister>([](SH2Context& c) { c.r[0] = 1; });
        // Three literal bytes, then the end.
        put_bytes(kStream, {0x03, 0xA1, 0xB2, 0xC3, 0x00});
        // Both buffers start at 0 so that any decode shows. The three literal bytes then read back
        // as the big-endian long 0xA1B2C300.
        put32(kGraphicsDecodeBuffer, 0);
        put32(kShipDecodeBuffer, 0);
    }
    // Writes one 8-byte table entry: the tag word at +0, the width and height bytes at +2 and +3,
    // and the data address at +4. Item 3 therefore starts at kTable + 24.
    void item(u32 n, u16 tag, u8 width, u8 height, u32 data) {
        put16(kTable + 8 * n, tag);
        put_bytes(kTable + 8 * n + 2, {width, height});
        put32(kTable + 8 * n + 4, data);
    }
    // The default character has a nonzero high half, which shows whether a loader passes the whole
    // long on (0x00010005) or only its low half (5).
    void load(SH2Fn fn, u32 n, u32 character = 0x00010005, u32 colour = 0xFFFF8123) {
        ctx.r[4] = kTable;
        ctx.r[5] = n;
        ctx.r[6] = character;
        ctx.r[7] = colour;
        run(fn);
    }
};

TEST_F(SpriteItems, each_tag_registers_with_its_colour_mode_and_data) {
    struct Case {
        const char* name;
        u16 tag;
        // Decides where the item's data points and where the registered data must lie: a decoded
        // tag reads kStream and registers the decode buffer, a stored one registers kStored
        // itself.
        bool decoded;
        u32 mode;
    } cases[] = {
        {"CF", 0x4346, true, 0},   {"CK", 0x434B, true, 16},  {"CL", 0x434C, true, 8},
        {"CN", 0x434E, true, 24},  {"CP", 0x4350, true, 32},  {"CS", 0x4353, true, 32},
        {"DC", 0x4443, false, 40}, {"PF", 0x5046, false, 0},  {"PK", 0x504B, false, 16},
        {"PL", 0x504C, false, 8},  {"PN", 0x504E, false, 24}, {"PP", 0x5050, false, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // Cleared for each case, because a stored tag that follows a decoded one must be seen to
        // leave the buffer at 0.
        put32(kGraphicsDecodeBuffer, 0);
        item(3, c.tag, 2, 3, c.decoded ? kStream : kStored);
        load(f_0600DAE8, 0x00010003); // only the low half numbers the item
        EXPECT_EQ(ctx.r[0], 1u);
        ASSERT_EQ(g_calls.size(), 1u);
        const Call& reg = g_calls[0];
        EXPECT_EQ(reg.r4, 0x00010005u);
        EXPECT_EQ(reg.r5, c.mode);
        EXPECT_EQ(reg.r6, 0xFFFF8123u);
        // The width byte counts units of 8: 2 x 8 = 16. The height goes through unscaled as the
        // first stack argument.
        EXPECT_EQ(reg.r7, 16u);
        EXPECT_EQ(reg.stack[0], 3u);
        EXPECT_EQ(reg.stack[1], c.decoded ? kGraphicsDecodeBuffer : kStored);
        // At the call the stack pointer is 44 bytes below its value on entry. The two locals read
        // below, at kStack - 36 and kStack - 32, are thus at +8 and +12 from it.
        EXPECT_EQ(reg.sp, kStack - 44);
        EXPECT_EQ(get32(kGraphicsDecodeBuffer), c.decoded ? 0xA1B2C300u : 0u);
        if (c.decoded) {
            // "CL" keeps the height in the lower local, the others the width.
            const bool cl = c.tag == 0x434C;
            EXPECT_EQ(get16(kStack - 36), cl ? 3u : 16u);
            EXPECT_EQ(get16(kStack - 32), cl ? 16u : 3u);
        }
    }
}

// This tag's mode is the item number times 8, so item 5 gives 40.
TEST_F(SpriteItems, rl_takes_its_colour_mode_from_the_item_number) {
    struct Case {
        u32 n, mode;
    } cases[] = {{0, 0}, {2, 16}, {5, 40}, {0x2000, 0x10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        g_calls.clear();
        item(c.n, 0x524C, 1, 8, kStored);
        load(f_0600DAE8, c.n);
        ASSERT_EQ(g_calls.size(), 1u);
        // Just the low half is compared. Item 0x2000 gives 0x2000 x 8 = 0x10000, whose low half is
        // 0.
        EXPECT_EQ(g_calls[0].r5 & 0xFFFF, c.mode & 0xFFFF);
    }
}

TEST_F(SpriteItems, unknown_tag_registers_nothing_and_returns_0) {
    // 0x4341 and 0x5052 share their first byte with known tags, so a match on that byte alone
    // would fail here.
    for (u16 tag : {u16(0x0000), u16(0x4341), u16(0x5052), u16(0xFFFF)}) {
        SCOPED_TRACE(tag);
        g_calls.clear();
        item(1, tag, 2, 3, kStream);
        load(f_0600DAE8, 1);
        EXPECT_EQ(ctx.r[0], 0u);
        // With no match r4 is left holding the decode buffer's address, and the test pins this
        // leftover register as well as the result.
        EXPECT_EQ(ctx.r[4], kGraphicsDecodeBuffer);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get32(kGraphicsDecodeBuffer), 0u);
    }
}

TEST_F(SpriteItems, library_result_comes_back) {
    // Replaces the fixture's stub so that the registration fails. With a known tag the 0 can come
    // only from the library, which means a caller sees the same result for a failed registration
    // and an unknown tag.
    g_behaviour[kRegister] = [](SH2Context& c) { c.r[0] = 0; };
    item(0, 0x5046, 2, 3, 0);
    load(f_0600DAE8, 0);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(SpriteItems, ship_loader_knows_only_cf_and_pf) {
    struct Case {
        const char* name;
        u16 tag;
        bool loaded, decoded;
    } cases[] = {{"CF", 0x4346, true, true},
                 {"PF", 0x5046, true, false},
                 {"PK", 0x504B, false, false},
                 {"CK", 0x434B, false, false},
                 {"none", 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        put32(kShipDecodeBuffer, 0);
        item(7, c.tag, 4, 9, c.decoded ? kStream : kStored);
        // The high half 0xABCD must be ignored: the low half picks item 7.
        load(f_0600DCAC, 0xABCD0007);
        EXPECT_EQ(ctx.r[0], c.loaded ? 1u : 0u);
        EXPECT_EQ(get32(kShipDecodeBuffer), c.decoded ? 0xA1B2C300u : 0u);
        // The ship loader decodes into its own buffer. The general one is cleared only in SetUp,
        // so a stray write in one case would also show in the later ones.
        EXPECT_EQ(get32(kGraphicsDecodeBuffer), 0u);
        if (!c.loaded) {
            EXPECT_TRUE(g_calls.empty());
            continue;
        }
        ASSERT_EQ(g_calls.size(), 1u);
        const Call& reg = g_calls[0];
        EXPECT_EQ(reg.r4, 5u); // the low halves, sign-extended
        EXPECT_EQ(reg.r5, 0u);
        EXPECT_EQ(reg.r6, 0xFFFF8123u);
        // Same scaling as in the general loader: a width of 4 gives 32.
        EXPECT_EQ(reg.r7, 32u);
        EXPECT_EQ(reg.stack[0], 9u);
        EXPECT_EQ(reg.stack[1], c.decoded ? kShipDecodeBuffer : kStored);
        // This loader's frame is smaller: 32 bytes below the entry stack at the call, against 44
        // for the general loader.
        EXPECT_EQ(reg.sp, kStack - 32);
    }
}

} // namespace
