/*
 * Tests the examination of a cartridge slot, f_06012C9A, and the checks and name copy that work on
 * the block it loads at 0x06004000. A made-up cartridge carries the signature that the firmware
 * image holds at 0x500, then a length and a byte pattern. The copy, fill, compare and byte-wide
 * read routines are replaced by working C++ versions, three of which also record their arguments.
 * Results come back through the slot status byte and the header kinds word, which has four bits
 * for each slot.
 */
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"
#include "runtime/board/io_ports.h"

namespace kit_test {
namespace {

constexpr u8 kSignature[16] = {'S', 'E', 'G', 'A', ' ', 'T', 'E', 'S', 'T', ' ', 'S', 'I', 'G', 'N', '0', '1'};
constexpr u32 kByteWideEntry = 0x06001200;

void long_copy(SH2Context& ctx) {
    u32* r = ctx.r;
    // Recorded before the loop, which uses up the registers that hold the arguments.
    g_calls.push_back({kit::kLongCopy, r[4], r[5], r[6], 0});
    // The count is tested after the first long, so it must be at least 1; a 0 would wrap round and
    // copy on through the address space.
    do {
        st32(r[4], ld32(r[5]));
        r[4] += 4;
        r[5] += 4;
    } while (--r[6] != 0);
    rts(ctx);
}
void long_fill(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({kit::kLongFill, r[4], r[5], r[6], 0});
    do {
        st32(r[4], r[5]);
        r[4] += 4;
    } while (--r[6] != 0);
    rts(ctx);
}
// The byte-wide read: a long from the low bytes of four words.
void byte_wide(SH2Context& ctx) {
    const u32 a = ctx.r[5];
    g_calls.push_back({kByteWideEntry, ctx.r[4], a, ctx.r[6], 0});
    // The length 4100 is 0x1004 and arrives as words with the low bytes 00, 00, 10 and 04.
    ctx.r[0] = (ld16(a) & 0xFF) << 24 | (ld16(a + 2) & 0xFF) << 16 | (ld16(a + 4) & 0xFF) << 8 | (ld16(a + 6) & 0xFF);
    rts(ctx);
}
// Leaves 0 in r0 for equal texts. It stops at the first difference, at a zero common to both or
// after r6 characters, so bytes behind the ending zero do not count.
void compare_text(SH2Context& ctx) {
    u32* r = ctx.r;
    r[0] = 0;
    for (u32 k = 0; k < r[6]; k++) {
        const u32 a = ld8(r[4] + k), b = ld8(r[5] + k);
        if (a != b) {
            r[0] = a - b;
            break;
        }
        if (a == 0) break;
    }
    rts(ctx);
}

class Cartridge : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kit::kLongCopy, long_copy);
        stand_in(kit::kLongFill, long_fill);
        stand_in(kit::kCompareText, compare_text);
        stand_in(kByteWideEntry, byte_wide);
        put32(service::kByteWideMemory, kByteWideEntry);
        g_board.firmware.assign(0x1000, 0);
        std::memcpy(&g_board.firmware[0x500], kSignature, 16);
        // Large enough for a second header at 0x200000 with its 0x9000 bytes.
        g_board.cartridge.assign(0x300000, 0);
        // These remainders are globals kept outside the board, so they are cleared here; the
        // limited board test relies on starting from 0.
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    }
    void TearDown() override {
        g_board.firmware.clear();
        g_board.cartridge.clear();
        KitTest::TearDown();
    }
    // Writes a header with the signature at 0 and the length at 0xE0, high byte first. The pattern
    // behind it runs to 0x8FFF, past the longest accepted block of 0x8000 bytes.
    static void word_header(u32 offset, u32 length) {
        std::memcpy(&g_board.cartridge[offset], kSignature, 16);
        for (u32 k = 0; k < 4; k++)
            g_board.cartridge[offset + 0xE0 + k] = u8(length >> (24 - 8 * k));
        for (u32 k = 0x100; k < 0x9000; k++)
            g_board.cartridge[offset + k] = u8(k);
    }
    // Runs the examination for one slot. The status is cleared first because a good block is
    // reported as 0, but the kinds word is left for the test to prepare.
    void examine(u32 slot) {
        put8(kCartridgeSlotStatus, 0);
        ctx.r[4] = slot;
        mark_saved();
        run(f_06012C9A);
        expect_saved();
    }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

// Lengths from 4096 to 32768 are accepted with both ends included; 4095 and 32769 give status 15.
// The header may also stand at 0x200000.
TEST_F(Cartridge, block_lengths_and_kinds) {
    struct Case {
        u32 offset, length, status, kind;
    };
    const Case cases[] = {
        {0, 4096, 0, 0},        {0, 32768, 0, 0},       {0, 4095, 15, 0}, {0, 32769, 15, 0},
        {0x200000, 8192, 0, 2}, {0x200000, 100, 15, 2},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty cartridge; otherwise the header at 0 from an earlier case
        // would still be there when the one at 0x200000 is meant.
        SetUp();
        word_header(c.offset, c.length);
        // Marks the long directly behind the 0x1000 bytes that are filled with 0xFF when a block
        // is refused.
        put_longs(0x06005000, {0x12345678});
        put16(kCartridgeHeaderKinds, 0x0F0F);
        examine(2);
        EXPECT_EQ(get8(kCartridgeSlotStatus), c.status) << c.length;
        EXPECT_EQ(get16(kCartridgeHeaderKinds), 0x0F0Fu | c.kind << 8) << c.length;
        if (c.status == 0) {
            // The copy counts in longs, so 4096 bytes are 1024, and it takes the block from its
            // header on: offset 0x100 lands at 0x06004100.
            EXPECT_EQ(g_calls.back(), (Call{kit::kLongCopy, 0x06004000, 0x22000000 + c.offset, c.length / 4, 0}));
            EXPECT_EQ(get8(0x06004100), 0x00u);
            EXPECT_EQ(get8(0x06004101), 0x01u);
        } else {
            EXPECT_EQ(get32(0x06004000), 0xFFFFFFFFu);
            EXPECT_EQ(get32(0x06004FFC), 0xFFFFFFFFu);
            if (c.length != 32769) { EXPECT_EQ(get32(0x06005000), 0x12345678u); }
        }
    }
}

// The signature is spoilt only at its tenth byte. That is enough for status 15 and kind 3, and no
// byte-wide read is tried.
TEST_F(Cartridge, a_late_difference_skips_the_byte_wide_test) {
    word_header(0, 4096);
    g_board.cartridge[9] = 'x';
    examine(0);
    EXPECT_EQ(get8(kCartridgeSlotStatus), 15u);
    EXPECT_EQ(get16(kCartridgeHeaderKinds), 3u);
    EXPECT_EQ(calls_to(kByteWideEntry), 0u);
}

// Each signature byte sits in the low half of a word, so all offsets double and the length moves
// from 0xE0 to 0x1C0. The high halves stay 0.
TEST_F(Cartridge, byte_wide_cartridge) {
    for (u32 k = 0; k < 16; k++)
        g_board.cartridge[2 * k + 1] = kSignature[k];
    const u32 length = 4100;
    for (u32 k = 0; k < 4; k++)
        g_board.cartridge[0x1C0 + 2 * k + 1] = u8(length >> (24 - 8 * k));
    examine(1);
    EXPECT_EQ(get8(kCartridgeSlotStatus), 0u);
    // Kind 1 in the four bits of slot 1, bits 4 to 7.
    EXPECT_EQ(get16(kCartridgeHeaderKinds), 0x0010u);
    EXPECT_EQ(g_calls.back(), (Call{kByteWideEntry, 1, 0x220001C0, 0, 0}));
    EXPECT_EQ(get8(0x06004000), 'S');
    EXPECT_EQ(get8(0x06004001), 'E');
    // Every cartridge read is charged: far more ticks than the loop's own.
    EXPECT_GT(ticks(), i32(length * 4));
}

// With 0x20 in the configuration word slot 3 is refused even though a good header is present. The
// timing remainder still at 0 and the missing copy go with a cartridge left unread. The same
// cartridge passes in slot 0.
TEST_F(Cartridge, limited_board_examines_only_slot_zero) {
    word_header(0, 4096);
    put32(kBoardConfigWord, 0x20);
    examine(3);
    EXPECT_EQ(get8(kCartridgeSlotStatus), 15u);
    EXPECT_EQ(get16(kCartridgeHeaderKinds), 0x3000u);
    EXPECT_EQ(stv_timing::remainder_ns[0], 0u);
    EXPECT_EQ(calls_to(kit::kLongCopy), 0u);
    SetUp();
    word_header(0, 4096);
    put32(kBoardConfigWord, 0x20);
    examine(0);
    EXPECT_EQ(get8(kCartridgeSlotStatus), 0u);
}

TEST_F(Cartridge, board_kind_and_configuration_checks) {
    put_bytes(0x06027430, {'A', 'N', 'Y', 0});
    put_bytes(0x06027427, {'S', 'E', 'T', 0});
    put_bytes(0x0602741E, {'C', 'L', 'R', 0});
    struct Case {
        std::initializer_list<u8> text;
        u32 config, status;
    };
    // 'ANY' passes whatever follows its zero. 'SET' needs bit 0x20 and gives 13 without it, 'CLR'
    // needs it clear and gives 12 otherwise, and an unknown text gives 10.
    const Case cases[] = {
        {{'A', 'N', 'Y', 0, 'z'}, 0x20, 0}, {{'S', 'E', 'T', 0}, 0x20, 0}, {{'S', 'E', 'T', 0}, 0, 13},
        {{'C', 'L', 'R', 0}, 0, 0},         {{'C', 'L', 'R', 0}, 0x20, 12}, {{'N', 'O', 'N', 'E'}, 0, 10},
    };
    for (const Case& c : cases) {
        put8(kCartridgeSlotStatus, 0);
        put_bytes(0x06004038, c.text);
        put32(kBoardConfigWord, c.config);
        run(f_06012F34);
        EXPECT_EQ(get8(kCartridgeSlotStatus), c.status) << *c.text.begin() << c.config;
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Each configuration number is one bit of the mask.
    for (u32 n = 0; n < 8; n++) {
        // The number's lowest bit goes to bit 2 of the credit settings and the upper two to the
        // configuration word. For n = 5 these are 4 and 2, and bit 5 of the mask decides.
        put8(kBoardCreditSettings, (n & 1) << 2);
        put32(kBoardConfigWord, n >> 1);
        // No bit, all bits, only the number's own and all but its own: together they show that no
        // other bit has a say.
        for (u32 mask : {0u, 0xFFu, 1u << n, 0xFFu & ~(1u << n)}) {
            put8(kCartridgeSlotStatus, 0);
            put8(0x06004F46, mask);
            run(f_06012FB0);
            EXPECT_EQ(get8(kCartridgeSlotStatus), (mask >> n) & 1 ? 0u : 11u) << n << " " << mask;
        }
    }
}

TEST_F(Cartridge, slot_name_for_the_area) {
    for (u32 k = 0; k < 0x200; k++)
        put8(0x06004000 + k, k);
    // Bits 12 to 15 of the area word below hold 5, and this is entry 5 of the table.
    put8(0x0602727F + 5, 0x30);
    put32(kBoardAreaWord, 0xFFFF5FFF);
    ctx.r[4] = 3;
    run(f_06013034);
    // Slot 3's name is 16 bytes at 3 * 16 = 48. The pattern shows that it came from 0x06004060,
    // and the long at 60 is its last.
    EXPECT_EQ(get32(0x060006C0 + 48), 0x60616263u);
    EXPECT_EQ(get32(0x060006C0 + 60), 0x6C6D6E6Fu);
}

} // namespace
} // namespace kit_test
