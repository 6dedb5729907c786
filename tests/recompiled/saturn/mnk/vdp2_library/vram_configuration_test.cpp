// VRAM configuration records: the partition and bank fields of RAMCTL, the
// coefficient-table places in KTAOF and the four table longs, over the
// combinations of bank uses, offsets, colour RAM mode and parameter use.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kRecord = 0x06049000;
// In the tests KTAOF holds parameter A's table number in its low byte and B's in its high byte.
constexpr u32 kKtaof = kVdp2RegisterImage + 0xB6;
constexpr u32 kUseA = 0x060D9470, kUseB = 0x060D9471;

class VramConfiguration : public Vdp2Test {};

TEST_F(VramConfiguration, the_clear_leaves_the_byte_after_the_record) {
    // Sixteen nonzero bytes go under a fifteen-byte record, so the zeros must come from the
    // routine and an overrun would show in the last byte.
    for (u32 a = kRecord; a < kRecord + 16; a++)
        put_bytes(a, {0x5A});
    ctx.r[4] = kRecord;
    // Both registers start nonzero, so the zeros expected in them afterwards must be the routine's
    // work.
    ctx.r[0] = ctx.r[5] = 7;
    run(f_0605EB38);
    for (u32 a = kRecord; a < kRecord + 15; a++)
        EXPECT_EQ(get8(a), 0u);
    EXPECT_EQ(get8(kRecord + 15), 0x5Au);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[5], 0u);
}

TEST_F(VramConfiguration, banks_offsets_and_colour_ram_place_the_tables) {
    // Fields up to ramctl_before are input; those after it are expected results. kept_a and kept_b
    // are the offsets stored beside the two table addresses.
    struct Case {
        const char* name;
        u32 offset_a, offset_b;
        u8 split_a, split_b, banks[4], to_colour_ram;
        u32 colour_mode, use_a, use_b, ramctl_before;
        u32 ramctl, ktaof, to_a, to_b, kept_a, kept_b;
    };
    // KTAOF takes the table's 0x20000 step within VRAM: offset 0x60400 for B gives address
    // 0x25E60400 and high byte 3. Bank uses fill two-bit RAMCTL fields, A0 lowest, so uses 1, 0,
    // 1, 1 make 0x01 + 0x10 + 0x40 = 0x51. The uses 4 and 9 leave their field as it was. An unused
    // parameter keeps its KTAOF byte, as the 0x34 in 0x0334 shows.
    const Case cases[] = {
        {"cleared", 0, 0, 0, 0, {0, 0, 0, 0}, 0, 0, 1, 1, 0xFFFF, 0x7C00, 0x1234, 0, 0, 0, 0},
        {"play set-up", 0, 0, 1, 1, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0x0300, 0x1234, 0, 0, 0, 0},
        {"A0 alone", 0, 0, 0, 0, {1, 0, 0, 0}, 0, 0, 1, 0, 0, 0x0001, 0x1200, 0x25E00000, 0, 0, 0},
        {"A0 shared with B",
         0,
         0,
         0,
         0,
         {1, 0, 0, 0},
         0,
         0,
         1,
         1,
         0,
         0x0000,
         0x0000,
         0x25E00000,
         0x25E00400,
         0xFFFFFFFF,
         0x400},
        {"A1 at an offset",
         0x800,
         0,
         0,
         0,
         {0, 1, 0, 0},
         0,
         0,
         1,
         0,
         0,
         0x0000,
         0x1201,
         0x25E20800,
         0,
         0x800,
         0},
        {"A0 and B0", 0, 0, 0, 0, {1, 0, 1, 0}, 0, 0, 1, 1, 0, 0x0011, 0x0200, 0x25E00000, 0x25E40000, 0, 0},
        {"B1 takes B from B0",
         0,
         0,
         0,
         0,
         {1, 0, 1, 1},
         0,
         0,
         1,
         1,
         0,
         0x0051,
         0x0300,
         0x25E00000,
         0x25E60000,
         0,
         0},
        {"B0 lends nothing at 0", 0, 0, 0, 0, {0, 0, 4, 0}, 0, 0, 1, 1, 0x0030, 0x0030, 0x1234, 0, 0, 0, 0},
        {"A0 lends B at 0",
         0,
         0,
         0,
         0,
         {4, 0, 0, 0},
         0,
         0,
         1,
         1,
         0x0003,
         0x0003,
         0x0034,
         0,
         0x25E00000,
         0,
         0},
        {"wide bank byte", 0, 0, 0, 0, {9, 0, 0, 0}, 0, 0, 1, 1, 0x0002, 0x0002, 0x1234, 0, 0, 0, 0},
        {"colour RAM mode 1",
         0,
         0,
         0,
         0,
         {0, 0, 0, 0},
         1,
         1,
         1,
         1,
         0x1000,
         0x9000,
         0x1234,
         0x25F00800,
         0,
         0,
         0},
        {"colour RAM mode 2",
         0x40000,
         0,
         0,
         0,
         {0, 0, 0, 0},
         1,
         2,
         1,
         1,
         0x2000,
         0x2000,
         0x1202,
         0x25E40000,
         0,
         0x40000,
         0},
        {"plain offsets",
         0x40000,
         0x60400,
         0,
         0,
         {0, 0, 0, 0},
         0,
         0,
         1,
         1,
         0,
         0,
         0x0302,
         0x25E40000,
         0x25E60400,
         0x40000,
         0x60400},
        {"plain offsets, A unused",
         0x40000,
         0x60400,
         0,
         0,
         {0, 0, 0, 0},
         0,
         0,
         0,
         1,
         0,
         0,
         0x0334,
         0,
         0x25E60400,
         0x40000,
         0x60400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is two offset longs, then seven bytes: two splits, four bank uses and the
        // colour RAM flag.
        put32(kRecord, c.offset_a);
        put32(kRecord + 4, c.offset_b);
        put_bytes(kRecord + 8,
                  {c.split_a, c.split_b, c.banks[0], c.banks[1], c.banks[2], c.banks[3], c.to_colour_ram});
        // The colour mode sits from bit 12 up. With the colour RAM flag set, mode 1 gains bit 15
        // (0x1000 becomes 0x9000), while mode 2 falls back to the VRAM offset.
        put16(kRamctlImage, c.ramctl_before | c.colour_mode << 12);
        put16(kKtaof, 0x1234);
        put_bytes(kUseA, {u8(c.use_a), u8(c.use_b)});
        // Junk in the four longs means that an expected 0 has to be stored by the routine.
        for (u32 a = kCoefficientsToA; a < kCoefficientsToA + 16; a += 4)
            put32(a, 0x0BADF00D);
        put16(kVdp2Dirty, 0);
        put_bytes(kVdp2ChangedGroups, {0});
        ctx.r[4] = kRecord;
        mark_saved();
        run(f_0605EB50);
        expect_saved();
        EXPECT_EQ(get16(kRamctlImage), c.ramctl);
        EXPECT_EQ(get16(kKtaof), c.ktaof);
        EXPECT_EQ(get32(kCoefficientsToA), c.to_a);
        EXPECT_EQ(get32(kCoefficientsToB), c.to_b);
        EXPECT_EQ(get32(kCoefficientOffsets), c.kept_a);
        EXPECT_EQ(get32(kCoefficientOffsets + 4), c.kept_b);
        // The routine changes the image without marking it: both markers keep the 0 set above.
        EXPECT_EQ(get16(kVdp2Dirty), 0u);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0u);
    }
}

TEST_F(VramConfiguration, ktaof_bytes_are_cleared_before_the_bank_is_ored_in) {
    put_bytes(kRecord + 8, {0, 0, 0, 1, 0, 0, 0});
    put16(kKtaof, 0x1234);
    // The watch moves to KTAOF once 0x1234 is in place, so g_stores holds just the routine's two
    // steps: the low byte cleared, then bank A1's 1 ORed in.
    watch(kKtaof, 2);
    ctx.r[4] = kRecord;
    run(f_0605EB50);
    const std::vector<Store> want = {{kKtaof, 0x1200, 2}, {kKtaof, 0x1201, 2}};
    EXPECT_EQ(g_stores, want);
}

} // namespace
