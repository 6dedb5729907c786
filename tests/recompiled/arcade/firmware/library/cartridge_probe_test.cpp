#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kLaneService = 0x06001412;
const char kSignature[17] = "SEGA-STYLE-SIGN!";

class CartridgeProbe : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // Reaches 0x10000 past the second header location at 0x200000, enough for the 0x9000 bytes
        // that word_header covers there.
        g_board.cartridge.assign(0x210000, 0);
        for (u32 k = 0; k < 16; k++)
            g_board.firmware[kImageSignature + k] = u8(kSignature[k]);
        put32(kServiceOddLane, kLaneService);
        // Joins four odd-lane bytes from the address in r5 into one long, high byte first, which
        // is how byte_header lays out its data.
        stand_in<kLaneService>([](SH2Context& c) {
            const u32 a = c.r[5];
            c.r[0] = ld8(a + 1) << 24 | ld8(a + 3) << 16 | ld8(a + 5) << 8 | ld8(a + 7);
        });
        stand_in<kCabCopyLongs>([](SH2Context& c) {
            for (u32 k = 0; k < c.r[6]; k++)
                st32(c.r[4] + 4 * k, ld32(c.r[5] + 4 * k));
        });
        stand_in<kCabFillLongs>([](SH2Context& c) {
            for (u32 k = 0; k < c.r[6]; k++)
                st32(c.r[4] + 4 * k, c.r[5]);
        });
        // A C++ shift of a 32-bit value by 32 or more is undefined, so such counts answer 0
        // explicitly.
        stand_in<p_cabinet::kit::kShiftLeft>(
            [](SH2Context& c) { c.r[0] = c.r[1] < 32 ? c.r[0] << c.r[1] : 0; });
    }
    u8* cart(u32 offset) { return &g_board.cartridge[offset]; }
    // Writes the signature, the big-endian length at 0xE0 and a body whose bytes equal the low
    // byte of their offset. The body runs to 0x8FFF, past the longest accepted length, so the
    // values in the block show where a copy came from.
    void word_header(u32 at, u32 length) {
        std::memcpy(cart(at), kSignature, 16);
        cart(at + 0xE0)[0] = u8(length >> 24);
        cart(at + 0xE0)[1] = u8(length >> 16);
        cart(at + 0xE0)[2] = u8(length >> 8);
        cart(at + 0xE0)[3] = u8(length);
        for (u32 k = 0x100; k < 0x9000; k++)
            *cart(at + k) = u8(k);
    }
    // The same header on odd bytes only, so offsets double: the length at 0xE0 moves to 0x1C0.
    void byte_header(u32 length) {
        for (u32 k = 0; k < 16; k++)
            *cart(2 * k + 1) = u8(kSignature[k]);
        for (u32 k = 0; k < 4; k++)
            *cart(0x1C0 + 2 * k + 1) = u8(length >> (24 - 8 * k));
    }
    void probe(u32 slot) {
        ctx.r[4] = slot;
        mark_saved();
        run(f_0000AC9A);
        expect_saved();
        EXPECT_EQ(ctx.r[0], get16(kCartridgeSlotKinds));
    }
    u32 code() const { return get8(kCartridgeErrorCode); }
    // True only if all 0x400 longs of the block's first 0x1000 bytes are ones.
    bool failed_fill() const {
        for (u32 k = 0; k < 0x1000; k += 4)
            if (get32(kCartridgeBlock + k) != 0xFFFFFFFF) return false;
        return true;
    }
};

TEST_F(CartridgeProbe, kinds_lengths_and_codes) {
    struct Case {
        const char* what;
        int header; // 0 word-wide first, 1 byte-wide, 2 word-wide second, 3 none
        u32 length, slot, kind, code;
        bool settings_bit;
    } cases[] = {
        {"word-wide", 0, 0x1000, 0, 0, 0, false},
        {"word-wide longest", 0, 0x8000, 1, 0, 0, false},
        {"word-wide too short", 0, 0x0FFF, 0, 0, 15, false},
        {"word-wide too long", 0, 0x8001, 0, 0, 15, false},
        {"second location", 2, 0x2000, 2, 2, 0, false},
        {"byte-wide", 1, 0x1000, 3, 1, 0, false},
        {"none", 3, 0, 0, 3, 15, false},
        {"skipped slot", 0, 0x1000, 1, 3, 15, true},
        {"slot 0 with the settings bit", 0, 0x1000, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.header == 0) word_header(0, c.length);
        if (c.header == 1) byte_header(c.length);
        if (c.header == 2) word_header(0x200000, c.length);
        if (c.settings_bit) put32(kFirmwareSettings, 0x20);
        put16(kCartridgeSlotKinds, 0);
        probe(c.slot);
        // Each slot owns four bits of the word: kind 2 in slot 2 reads 0x200 and kind 1 in slot 3
        // reads 0x1000.
        EXPECT_EQ(get16(kCartridgeSlotKinds), c.kind << (4 * c.slot)) << c.what;
        EXPECT_EQ(code(), c.code) << c.what;
        EXPECT_EQ(failed_fill(), c.code == 15) << c.what;
        if (c.settings_bit && c.slot != 0) { EXPECT_TRUE(calls_of(kLaneService) == 0 && calls_of(kCabCopyLongs) == 0); }
    }
}

TEST_F(CartridgeProbe, a_signature_difference_sends_the_probe_to_the_second_location) {
    word_header(0, 0x1000);
    *cart(0xE) = 'x';
    word_header(0x200000, 0x1000);
    probe(0);
    EXPECT_EQ(get16(kCartridgeSlotKinds), 2u);
    ASSERT_EQ(calls_of(kCabCopyLongs), 1u);
    EXPECT_EQ(g_calls[0].r5, 0x22200000u);
}

TEST_F(CartridgeProbe, copies_whole_longs_or_low_bytes) {
    // 0x1003 bytes make 0x400 whole longs, so the last three are not copied and the byte at 0x1000
    // stays 0.
    word_header(0, 0x1003);
    probe(0);
    ASSERT_EQ(calls_of(kCabCopyLongs), 1u);
    EXPECT_EQ(g_calls[0].r6, 0x400u);
    EXPECT_EQ(get8(kCartridgeBlock + 0x100), 0x00u);
    EXPECT_EQ(get8(kCartridgeBlock + 0xFFF), 0xFFu);
    EXPECT_EQ(get8(kCartridgeBlock + 0x1000), 0u);

    SetUp();
    // Both bytes of a word get the same value, the word's index with bit 7 set, so block offset
    // 0x10 must read 0x90. The header comes afterwards because its length bytes lie inside this
    // range.
    for (u32 k = 0x20; k < 0x2000; k++)
        *cart(k) = u8(k >> 1 | 0x80);
    byte_header(0x1000);
    // A mark just behind the 0x1000 bytes expected; it survives only if the copy stops at the
    // length.
    put8(kCartridgeBlock + 0x1000, 0x5A);
    probe(0);
    EXPECT_EQ(get8(kCartridgeBlock + 0), u8(kSignature[0]));
    EXPECT_EQ(get8(kCartridgeBlock + 0x10), 0x90u);  // the low byte of the word at 0x20
    EXPECT_EQ(get8(kCartridgeBlock + 0xE3), 0x00u);  // the length's last byte
    EXPECT_EQ(get8(kCartridgeBlock + 0xFFF), 0xFFu);
    EXPECT_EQ(get8(kCartridgeBlock + 0x1000), 0x5Au);
}

TEST_F(CartridgeProbe, an_earlier_code_15_fills_after_a_good_load_and_kinds_are_ored) {
    word_header(0, 0x2000);
    // The old code is not cleared by a good load, so the fill still runs, over the first 0x1000
    // bytes of the 0x2000 copied.
    put8(kCartridgeErrorCode, 15);
    put16(kCartridgeSlotKinds, 0x3000);
    probe(1);
    ASSERT_EQ(calls_of(kCabCopyLongs), 1u);
    EXPECT_TRUE(failed_fill());
    EXPECT_EQ(get8(kCartridgeBlock + 0x1100), 0x00u); // copied past the fill
    EXPECT_EQ(get8(kCartridgeBlock + 0x1101), 0x01u);
    EXPECT_EQ(get16(kCartridgeSlotKinds), 0x3000u);

    // Slots 4 to 7 shift their kind past the 16-bit word.
    SetUp();
    put16(kCartridgeSlotKinds, 0x1234);
    // The cartridge is empty, so the kind is 3, and 3 << 20 has no bit within the word.
    probe(5);
    EXPECT_EQ(get16(kCartridgeSlotKinds), 0x1234u);
}

TEST_F(CartridgeProbe, marking_routine_sets_code_15_for_zero) {
    // 0x80000000 shows that a value with the sign bit set is not taken for zero. In each case the
    // value moves from r5 to r4, r0 is kept and T tells whether it was 0.
    for (u32 v : {0u, 1u, 0x80000000u}) {
        SetUp();
        ctx.r[5] = v;
        ctx.r[0] = 0x77;
        run(f_0000B000);
        EXPECT_EQ(ctx.r[4], v);
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_EQ(ctx.t, v == 0 ? 1u : 0u);
        EXPECT_EQ(code(), v == 0 ? 15u : 0u);
    }
}

} // namespace
