// The VRAM configuration record applied: bank splits and uses in RAMCTL, the
// coefficient tables' places in banks, colour RAM, set A's bank or by offset,
// and the words no placement writes; and the cycle patterns copied word by
// word.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

// The record is 15 bytes in the order apply() stores them: two 32-bit offsets at +0 and +4, split
// bytes at +8 and +9, four bank bytes at +10 to +13, and the colour RAM byte at +14.
constexpr u32 kRecord = 0x060C3000;
constexpr u32 kRamctl = kVdp2RegisterImage + 0x0E, kKtaof = kVdp2RegisterImage + 0xB6;
constexpr u32 kShift12 = 0x06054022;

// Takes and returns r0. The cast to a signed type keeps the sign, so 0xFFFFF000 becomes 0xFFFFFFFF
// and not 0x000FFFFF.
void shift_right_12(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> 12);
    rts(ctx);
}

// Each test fills a Record, lets apply() lay it out in work RAM and run the routine, and compares
// the returned After with the expected words. The registers are read from their image in memory,
// so no hardware state takes part.
class VramConfiguration : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        stand_in_runtime();
        stand_in(kShift12, shift_right_12);
    }
    struct Record {
        u32 offset_a = 0, offset_b = 0;
        u8 split_a = 0, split_b = 0, banks[4] = {}, colour_ram = 0;
    };
    struct After {
        u32 address_a, address_b, offset_a, offset_b, ramctl, ktaof;
    };
    // The member order of After must match the return list below, because it is filled as an
    // aggregate.
    After apply(const Record& rec, u32 ramctl, u32 ktaof) {
        put32(kRecord, rec.offset_a);
        put32(kRecord + 4, rec.offset_b);
        put_bytes(kRecord + 8, {rec.split_a, rec.split_b, rec.banks[0], rec.banks[1], rec.banks[2], rec.banks[3],
                                rec.colour_ram});
        put16(kRamctl, ramctl);
        put16(kKtaof, ktaof);
        // Marker values in both addresses make an expected 0 mean that the routine wrote it, not
        // that nothing touched the word.
        put32(kCoefficientTargets, 0x11111111);
        put32(kCoefficientTargets + 4, 0x22222222);
        put16(kVdp2Dirty, 0);
        ctx.r[4] = kRecord;
        mark_saved();
        run(f_0605B3AC);
        expect_saved();
        EXPECT_EQ(get16(kVdp2Dirty), 0u);
        return {get32(kCoefficientTargets), get32(kCoefficientTargets + 4), get32(kCoefficientOffset),
                get32(kCoefficientOffset + 4), get16(kRamctl), get16(kKtaof)};
    }
};

// The sixteenth byte is a guard: the clear must stop after 15.
TEST_F(VramConfiguration, clear_then_apply_leaves_bits_14_to_10_and_ktaof) {
    for (u32 k = 0; k < 16; k++)
        put8(kRecord + k, 0xEE);
    ctx.r[4] = kRecord;
    run(f_0605B394);
    for (u32 k = 0; k < 15; k++)
        EXPECT_EQ(get8(kRecord + k), 0u) << k;
    EXPECT_EQ(get8(kRecord + 15), 0xEEu);
    EXPECT_EQ(ctx.r[0], 0u);
    const After a = apply({}, 0xFFFF, 0x5A5A);
    // From 0xFFFF an empty record drops bit 15, both split bits and the four two-bit bank fields,
    // which leaves 0x7C00. KTAOF keeps its old value because neither set was placed.
    EXPECT_EQ(a.ramctl, 0x7C00u);
    EXPECT_EQ(a.ktaof, 0x5A5Au);
    EXPECT_EQ(a.address_a, 0u);
    EXPECT_EQ(a.address_b, 0u);
    EXPECT_EQ(a.offset_a, 0u);
    EXPECT_EQ(a.offset_b, 0u);
}

// KTAOF starts as 0x5A5A, so a byte still reading 5A belongs to a set that got no place. Set A
// owns the low byte and set B the high one.
TEST_F(VramConfiguration, placements) {
    struct Case {
        const char* what;
        Record rec;
        u8 use_a, use_b;
        u32 ramctl;
        After after;
    };
    // Banks are 0x20000 bytes from 0x25E00000, two RAMCTL bits each with A0 lowest, and KTAOF
    // holds the bank number. Offset 0x48000 lies in bank 2 and 0x62000 in bank 3, hence 0x0302.
    // Bank bytes {1, 1, 1} give 1 + 4 + 16 = 0x0015, with set A in bank 0 and set B in bank 2,
    // hence 0x0200.
    const Case cases[] = {
        {"splits of exactly 1 only", {0, 0, 1, 2}, 0, 0, 0x0000, {0, 0, 0, 0, 0x0100, 0x5A5A}},
        {"splits of 255", {0, 0, 255, 1}, 0, 0, 0x0300, {0, 0, 0, 0, 0x0200, 0x5A5A}},
        {"A0 at an offset gives its bits back", {0x1000, 0, 0, 0, {1}}, 0, 0, 0x0000,
         {0x25E01000, 0, 0x1000, 0, 0x0000, 0x5A00}},
        {"set B moves on to the last bank of 1", {0, 0, 0, 0, {1, 1, 1}}, 0, 0, 0x0000,
         {0x25E00000, 0x25E40000, 0, 0, 0x0015, 0x0200}},
        {"4 in A0 puts set B there", {0, 0, 0, 0, {4}}, 0, 0, 0x0003, {0, 0x25E00000, 0, 0, 0x0003, 0x005A}},
        {"4 in B0 needs an offset", {0, 0, 0, 0, {0, 0, 4}}, 0, 0, 0x0030, {0, 0, 0, 0, 0x0030, 0x5A5A}},
        {"4 does not count as a placement", {0, 0, 0, 0, {4, 1}}, 0, 0, 0x0003,
         {0x25E20000, 0x25E00000, 0, 0, 0x0007, 0x0001}},
        {"set B shares set A's whole bank", {0, 0, 0, 0, {0, 0, 0, 1}}, 0, 1, 0x0000,
         {0x25E60000, 0x25E60400, 0xFFFFFFFF, 0x400, 0x0000, 0x0303}},
        {"set B behind set A's table at its own offset", {0x2000, 0x800, 0, 0, {0, 1}}, 0, 2, 0x0000,
         {0x25E22000, 0x25E22800, 0x2000, 0x800, 0x0000, 0x0101}},
        {"bank bytes of 5 and more leave their bits", {0, 0, 0, 0, {5, 9, 200, 255}}, 0, 0, 0x00E4,
         {0, 0, 0, 0, 0x00E4, 0x5A5A}},
        {"placed by offset from the start of VRAM", {0x48000, 0x62000}, 1, 1, 0x0000,
         {0x25E48000, 0x25E62000, 0x48000, 0x62000, 0x0000, 0x0302}},
        {"no use, no place", {0x48000, 0x62000}, 0, 0, 0x0000, {0, 0, 0x48000, 0x62000, 0x0000, 0x5A5A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both use bytes are rewritten for each case, since they lie outside the record and would
        // otherwise carry over.
        put8(kRotationUseA, c.use_a);
        put8(kRotationUseB, c.use_b);
        const After a = apply(c.rec, c.ramctl, 0x5A5A);
        EXPECT_EQ(a.address_a, c.after.address_a);
        EXPECT_EQ(a.address_b, c.after.address_b);
        EXPECT_EQ(a.offset_a, c.after.offset_a);
        EXPECT_EQ(a.offset_b, c.after.offset_b);
        EXPECT_EQ(a.ramctl, c.after.ramctl);
        EXPECT_EQ(a.ktaof, c.after.ktaof);
    }
}

// The colour mode is read from RAMCTL bits 13 and 12: 0x1000 is mode 1, 0x2000 mode 2. The same
// record therefore gives two different places.
TEST_F(VramConfiguration, coefficient_table_in_colour_ram_only_in_mode_1) {
    Record rec;
    rec.colour_ram = 1;
    rec.offset_a = 0x48000;
    put8(kRotationUseA, 1);
    put8(kRotationUseB, 1);
    // Mode 1: CRKTE and the upper half of colour RAM; set B stays without.
    After a = apply(rec, 0x1000, 0);
    EXPECT_EQ(a.ramctl, 0x9000u);
    EXPECT_EQ(a.address_a, 0x25F00800u);
    EXPECT_EQ(a.address_b, 0u);
    EXPECT_EQ(a.ktaof, 0u);
    // Mode 2: placed by offset instead.
    a = apply(rec, 0x2000, 0);
    EXPECT_EQ(a.ramctl, 0x2000u);
    EXPECT_EQ(a.address_a, 0x25E48000u);
    // 0x48000 / 0x20000 = 2, in set A's low byte.
    EXPECT_EQ(a.ktaof, 0x0002u);
}

// The eight words go to image offsets 0x10 to 0x1E. RAMCTL at 0x0E and the word at 0x20 are the
// neighbours on either side and must survive.
TEST_F(VramConfiguration, cycle_patterns_copied_bit_for_bit) {
    const u32 table = 0x060C3100;
    put_words(table, {0xFFFF, 0x8001, 0x0123, 0x4567, 0x89AB, 0xCDEF, 0xF00F, 0x0FF0});
    put16(kRamctl, 0x1111);
    put16(kVdp2RegisterImage + 0x20, 0x2222);
    ctx.r[4] = table;
    mark_saved();
    ctx.poll_budget = kBudget;
    run(f_0605C164);
    expect_saved();
    const u32 words[] = {0xFFFF, 0x8001, 0x0123, 0x4567, 0x89AB, 0xCDEF, 0xF00F, 0x0FF0};
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(get16(kVdp2RegisterImage + 0x10 + 2 * k), words[k]) << k;
    EXPECT_EQ(get16(kRamctl), 0x1111u);
    EXPECT_EQ(get16(kVdp2RegisterImage + 0x20), 0x2222u);
    // The end state of the registers is part of the contract: r0 still holds the table, r5 the 16
    // bytes passed and r6 the 8 words counted.
    EXPECT_EQ(ctx.r[0], table);
    EXPECT_EQ(ctx.r[5], 16u);
    EXPECT_EQ(ctx.r[6], 8u);
    EXPECT_EQ(ticks(), 7); // seven loop backs
}

} // namespace
