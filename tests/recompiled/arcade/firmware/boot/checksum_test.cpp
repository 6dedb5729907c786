// The cartridge checksum run's list, by header form and layout word, and
// the byte-lane checksum; and the firmware routine table's computed entries.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
constexpr u32 kList = 0x06080000;

// The checksum service in the system vector: its arguments logged, the
// count as its answer.
void checksum_service(SH2Context& ctx) {
    g_calls.push_back({0x06045000, ctx.r[4], ctx.r[5], 0, 0});
    // Bit 16 is set in every answer, so an entry shows that just the low half is kept: count 0x21
    // answers 0x10021 and is listed as 0x21.
    ctx.r[0] = 0x10000 | (ctx.r[5] & 0xFFFF);
    rts(ctx);
}

class Checksums : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_board.cartridge.assign(0x300000, 0);
        put32(0x0600067C, 0x06045000);
        stand_in(0x06045000, checksum_service);
        const char id[] = "SEGA ST-V TEST!!";
        for (u32 k = 0; k < 16; k++)
            g_board.firmware[0x500 + k] = u8(id[k]);
        // Two tables of four 8-byte records, address then count; the first ends where the second
        // begins, at 0xFA4. The values differ by table and record, so a logged address names the
        // record taken.
        for (u32 k = 0; k < 4; k++) {
            rom32(0xF84 + 8 * k, 0x22000100 + k);
            rom32(0xF88 + 8 * k, 0x10 + k);
            rom32(0xFA4 + 8 * k, 0x22000200 + k);
            rom32(0xFA8 + 8 * k, 0x20 + k);
        }
        // The bank size for field values 0 to 3, in units of 64 KiB: field 3 gives 4, so 0x40000
        // bytes.
        g_board.firmware[0xFC4] = 0;
        g_board.firmware[0xFC5] = 1;
        g_board.firmware[0xFC6] = 2;
        g_board.firmware[0xFC7] = 4;
    }
    void TearDown() override {
        FirmwareTest::TearDown();
        g_board.cartridge.clear();
    }
    void cart32(u32 offset, u32 v) {
        for (int k = 0; k < 4; k++)
            g_board.cartridge[offset + k] = u8(v >> (24 - 8 * k));
    }
    std::vector<u32> list() {
        ctx.r[4] = kList;
        call_routine(f_00000D62);
        std::vector<u32> out;
        for (u32 k = 0; k < 13; k++)
            out.push_back(get16(kList + 2 * k));
        return out;
    }
};

TEST_F(Checksums, sixteen_bit_header_with_no_banks) {
    for (u32 k = 0; k < 16; k++)
        g_board.cartridge[k] = g_board.firmware[0x500 + k];
    cart32(0xC0, 0x40000000);
    std::vector<u32> want(13, 0);
    want[0] = 0x21; // record 1 of the vector table: its count
    EXPECT_EQ(list(), want);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, 0x22000201u);
}

TEST_F(Checksums, bank_fields_size_each_bank) {
    for (u32 k = 0; k < 16; k++)
        g_board.cartridge[k] = g_board.firmware[0x500 + k];
    // Region 0, the first bank field 2 (2 × 64 KiB), then banks 1, 0, 3.
    cart32(0xC0, 0x0 << 30 | 2u << 28 | 1u << 26 | 0u << 24 | 3u << 22);
    const std::vector<u32> got = list();
    EXPECT_EQ(got[0], 0x20u);
    EXPECT_EQ(got[1], u32((0x20000 - 0xE0) & 0xFFFF));
    EXPECT_EQ(got[2], 0x0000u) << "64 KiB: the service's low half of 0x10000 | 0";
    EXPECT_EQ(got[3], 0u);
    ASSERT_GE(g_calls.size(), 4u);
    // The first bank is summed from 0xE0 on and its count shrinks by as much: 0x20000 - 0xE0 =
    // 0x1FF20, listed as 0xFF20. The bank of size 0 gets no call, so the fourth call is already
    // the one at 0x22C00000.
    EXPECT_EQ(g_calls[1].r4, 0x222000E0u);
    EXPECT_EQ(g_calls[2].r4, 0x22400000u);
    EXPECT_EQ(g_calls[2].r5, 0x10000u);
    EXPECT_EQ(g_calls[3].r4, 0x22C00000u);
    EXPECT_EQ(g_calls[3].r5, 0x40000u);
}

TEST_F(Checksums, byte_wide_header_picks_its_table_by_the_last_layout_byte) {
    for (u32 k = 0; k < 16; k++)
        g_board.cartridge[2 * k + 1] = g_board.firmware[0x500 + k];
    for (u32 last : {0x00u, 0x01u}) {
        SCOPED_TRACE(last);
        g_calls.clear();
        const u8 layout[4] = {0x80, 0, 0, u8(last)};
        // One data byte per halfword, so layout offset 0xC0 lies at 2 x 0xC0 + 1 = 0x181. The top
        // two bits of 0x80 choose record 2.
        for (u32 k = 0; k < 4; k++)
            g_board.cartridge[0x181 + 2 * k] = layout[k];
        const std::vector<u32> got = list();
        if (last == 0) {
            EXPECT_TRUE(g_calls.empty()) << "record 2 of the own table, through the byte-lane checksum";
            EXPECT_NE(got[0], 0u);
        } else {
            ASSERT_FALSE(g_calls.empty());
            EXPECT_EQ(g_calls[0].r4, 0x22000202u);
        }
    }
}

TEST_F(Checksums, an_unknown_header_lists_0_and_takes_the_second_layout_word) {
    cart32(0x2000C0, 0x00000000 | 1u << 26);
    const std::vector<u32> got = list();
    EXPECT_EQ(got[0], 0u);
    EXPECT_EQ(got[2], 0u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].r4, 0x22400000u);
}

TEST_F(Checksums, byte_lane_checksum_reads_only_odd_addresses) {
    auto sum = [&](u32 address, u8 byte) {
        put8(address, byte);
        ctx.r[4] = address;
        ctx.r[5] = 1;
        run(f_00000F48);
        return ctx.r[0];
    };
    const u32 ff_odd = sum(0x06060001, 0xFF);
    // The 0xFF of the first call still lies at 0x06060001 here, so an unchanged sum means the even
    // byte had no part in it.
    EXPECT_EQ(sum(0x06060000, 0x12), ff_odd);
    EXPECT_EQ(sum(0x06060000, 0x34), ff_odd);
    EXPECT_NE(sum(0x06060001, 0x12), ff_odd);
    EXPECT_LE(ff_odd, 0xFFFFu);
}

TEST(FirmwareTable, computed_entries_are_in_the_routine_table) {
    sh2_registry_init();
    const SH2Module* m = sh2_module("FIRMWARE");
    ASSERT_NE(m, nullptr);
    std::set<u32> entries;
    for (u32 k = 0; k < m->nfuncs; k++)
        entries.insert(m->funcs[k].address);
    for (u32 a : {0x0200u, 0x0EFCu, 0x1270u, 0x135Au, 0x151Eu, 0x15C6u, 0x16A0u, 0x1934u, 0x19B0u, 0x243Cu,
                  0x2720u, 0x31A0u})
        EXPECT_TRUE(entries.count(a)) << std::hex << a;
}

} // namespace
} // namespace firmware_test
