// The status flashes and factor texts, the text layer clear, the credit line
// and the credit message blocks.
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Runs the recompiled flash, factor text, text layer and credit routines on emulated memory and
// compares what they leave there with worked-out values. StatusTexts points the text plane into
// work RAM, so cells can be read back, and swaps the text print for a logger; CreditLine adds a
// made-up credit record and six label templates. A test writes memory and argument registers,
// brackets the run with mark_saved and expect_saved, then checks cells, registers or g_calls. The
// call log and the memory persist between the cases of one test, so loops that check them reset
// them first.
constexpr u32 kPlane = 0x06094000;
constexpr u32 kCreditEntry = 0x06001234; // where the firmware's copy answers

class StatusTexts : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // kTextPlane holds a pointer, so the routines follow whatever address is stored here. It
        // has to be in place before any of them runs.
        put32(kTextPlane, kPlane);
        stand_in(kTextPrint, logged<kTextPrint>);
    }
};

// A start adds 60 to the timer in 16 bits and then holds the sum at 120: 61 gives 121, held at
// 120, while 0xFFF0 + 60 wraps to 44 and passes under the limit. The code is stored as the low
// byte of r5, so 0x1FF becomes 0xFF.
TEST_F(StatusTexts, flash_start_adds_60_up_to_120) {
    struct Case {
        u32 r4, r5, timer, code, left;
    };
    for (const Case c : {Case{0, 3, 0, 3, 60}, Case{0, 0x1FF, 60, 0xFF, 120}, Case{0x101, 0x82, 61, 0x82, 120},
                         Case{1, 0x84, 120, 0x84, 120}, Case{1, 2, 0xFFF0, 2, 44}}) {
        // The low bit picks the player's halfword in both arrays; r4 = 0x101 lands on index 1, so
        // the bits above do not move the cell.
        const u32 p = c.r4 & 1;
        put16(kFlashTimer + 2 * p, c.timer);
        // No case expects 0x77, so a code that was not written would show.
        put16(kFlashCode + 2 * p, 0x77);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        run(f_0601F28E);
        EXPECT_EQ(get16(kFlashCode + 2 * p), c.code) << c.r4 << " " << c.timer;
        EXPECT_EQ(get16(kFlashTimer + 2 * p), c.left);
    }
    // The loop leaves 0xFF at index 0 and 2 at index 1, so the zeros found there afterwards come
    // from this run.
    mark_saved();
    run(f_0601F260);
    expect_saved();
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get16(kFlashCode + 2 * k), 0u);
}

// The low byte of r5 picks the text. Bit 7 selects the divisor text with a single digit held at 9:
// 0x8C holds 12 and shows 9. Without bit 7, values 0 and 1 print the plain text, 2 to 9 take one
// digit, and larger ones two, with the tens held at 9 and the units kept: 127 has 12 tens and 7
// units and shows 97.
TEST_F(StatusTexts, factor_texts_get_their_digits) {
    struct Case {
        u32 r5, text, at, digits; // digits: big-endian characters written at `at`
        // Number of digit bytes; 0 means that no text byte may change.
        u32 width;
    };
    for (const Case c : {Case{0, kFactorPlain, 0, 0, 0}, Case{0x101, kFactorPlain, 0, 0, 0},
                         Case{2, kFactorOne, kFactorOne + 2, 0x32, 1}, Case{0x102, kFactorOne, kFactorOne + 2, 0x32, 1},
                         Case{9, kFactorOne, kFactorOne + 2, 0x39, 1}, Case{10, kFactorTwo, kFactorTwo + 2, 0x3130, 2},
                         Case{99, kFactorTwo, kFactorTwo + 2, 0x3939, 2}, Case{100, kFactorTwo, kFactorTwo + 2, 0x3930, 2},
                         Case{127, kFactorTwo, kFactorTwo + 2, 0x3937, 2},
                         Case{0x80, kFactorDivisor, kFactorDivisor + 3, 0x30, 1},
                         Case{0x82, kFactorDivisor, kFactorDivisor + 3, 0x32, 1},
                         Case{0x8C, kFactorDivisor, kFactorDivisor + 3, 0x39, 1},
                         Case{0xFF, kFactorDivisor, kFactorDivisor + 3, 0x39, 1}}) {
        // 0xEE is not a digit, so a stray write within these 20 bytes shows up in the comparison
        // below.
        for (u32 a = kFactorPlain; a < kFactorPlain + 20; a++)
            put8(a, 0xEE);
        // The check for exactly one print needs an empty log in each case.
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kPlane + 0x194;
        ctx.r[5] = c.r5;
        run(f_0601F2B0);
        expect_saved();
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].r4, kPlane + 0x194) << c.r5;
        EXPECT_EQ(g_calls[0].r5, c.text);
        for (u32 a = kFactorPlain; a < kFactorPlain + 20; a++) {
            const bool digit = c.width != 0 && a >= c.at && a < c.at + c.width;
            // The digits are packed with the last character in the low byte. For 0x3937 and width
            // 2, the byte at c.at is shifted down by 8 and gives 0x39, the next by 0 and gives
            // 0x37.
            const u32 want = digit ? (c.digits >> (8 * (c.at + c.width - 1 - a))) & 0xFF : 0xEE;
            EXPECT_EQ(get8(a), want) << c.r5 << " at " << std::hex << a;
        }
    }
}

TEST_F(StatusTexts, text_layer_clear_fills_0x2000_bytes) {
    // Guard cells on both sides of the 0x2000 bytes show a fill that starts early or runs on.
    put16(kPlane - 2, 0x1111);
    put16(kPlane + 0x2000, 0x2222);
    mark_saved();
    run(f_0601F334);
    expect_saved();
    // ASSERT stops at the first wrong cell; EXPECT could report up to 0x1000 of them.
    for (u32 a = kPlane; a < kPlane + 0x2000; a += 2)
        ASSERT_EQ(get16(a), 0x0A00u) << std::hex << a;
    EXPECT_EQ(get16(kPlane - 2), 0x1111u);
    EXPECT_EQ(get16(kPlane + 0x2000), 0x2222u);
    // The registers left by the fill are held to as well: r4 just past the last cell and r5 at
    // minus one.
    EXPECT_EQ(ctx.r[5], 0xFFFFFFFFu);
    EXPECT_EQ(ctx.r[4], kPlane + 0x2000);
}

// The credit line with the firmware's copy stood in: it copies a record the
// test made up into credit_record.
inline u8 g_firmware_record[20];
void credit_copy(SH2Context& ctx) {
    // Only r4 is logged. The zeros for the other registers let draw() compare a whole Call without
    // depending on what they held.
    g_calls.push_back({kCreditEntry, ctx.r[4], 0, 0, 0});
    for (u32 k = 0; k < 20; k++)
        put8(ctx.r[4] + k, g_firmware_record[k]);
    rts(ctx);
}

constexpr u32 kLabels = 0x06098800; // six template texts, 0x20 apart
// Offsets of the units digit within a template: kD0 serves templates 0 to 2, kD1 templates 3 to 5.
// A tens digit goes one byte before it.
constexpr u32 kD0 = 4, kD1 = 16;

// Template t is filled with the letter 'A' + t, so a printed string tells which template was
// chosen and which characters were replaced.
class CreditLine : public StatusTexts {
  protected:
    void SetUp() override {
        StatusTexts::SetUp();
        // The record is a global that outlives a test, so bytes from an earlier test would
        // otherwise remain.
        std::memset(g_firmware_record, 0, sizeof g_firmware_record);
        put32(service::kCredit, kCreditEntry);
        stand_in(kCreditEntry, credit_copy);
        for (u32 t = 0; t < 6; t++) {
            put32(kCreditLabels + 4 * t, kLabels + 0x20 * t);
            for (u32 k = 0; k < 20; k++)
                put8(kLabels + 0x20 * t + k, 'A' + t);
            // The zero ends the text, so an uncut template prints 20 characters.
            put8(kLabels + 0x20 * t + 20, 0);
        }
        put32(kCreditDigitOffsets, kD0);
        put32(kCreditDigitOffsets + 4, kD1);
        put_bytes(kFreePlayText, {'F', 'R', 0});
    }
    u32 label(u32 t) { return kLabels + 0x20 * t; }
    // The cells printed from `at` on, up to the first cell that is not a
    // character cell.
    std::string printed(u32 at) {
        std::string s;
        // A character cell is 0xCA00 plus the character: 0xCA42 reads as 'B'. A cleared plane
        // gives an empty string.
        while ((get16(at) & 0xFF00) == 0xCA00) {
            s += char(get16(at) & 0xFF);
            at += 2;
        }
        return s;
    }
    // Sets the redraw flag, runs the credit line and checks that the flag is consumed and the
    // record is fetched first, into kCreditRecord. The first log entry is examined, so a caller
    // drawing repeatedly must clear g_calls before each draw.
    void draw() {
        put8(kCounterRedraw, 1);
        mark_saved();
        run(f_0601F498);
        expect_saved();
        EXPECT_EQ(get8(kCounterRedraw), 0u);
        EXPECT_EQ(g_calls.at(0), (Call{kCreditEntry, kCreditRecord, 0, 0, 0}));
    }
};

// Bit 0 gives free play whatever else is set. Otherwise two labels need bit 2 together with bit 3
// or bit 4: 0x0C and 0x14 give two, while 0x04 alone and 0x18 without bit 2 give one.
TEST_F(CreditLine, flags_choose_free_play_one_label_or_two) {
    struct Case {
        u32 flags;
        bool free, two;
    };
    // The free play cases must stay first: they check that label 1 still holds its 'B', which the
    // later cases overwrite with the digit 3.
    for (const Case c : {Case{0x01, true, false}, Case{0x05, true, false}, Case{0x0D, true, false},
                         Case{0x00, false, false}, Case{0x08, false, false}, Case{0x18, false, false},
                         Case{0x04, false, false}, Case{0x0C, false, true}, Case{0x14, false, true},
                         Case{0x1C, false, true}}) {
        // Cells from the previous case would otherwise be read as text of this one.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        g_calls.clear();
        g_firmware_record[16] = u8(c.flags);
        g_firmware_record[0] = 3;  // player 1 or shared: template 1
        g_firmware_record[4] = 12; // player 2: template 2
        // Cut to 8 characters, the left label ends at 0xD14. At 20 it would reach 0xD2C and cover
        // 0xD1E, which has to read empty when two labels are drawn.
        put8(label(1) + 8, 0);     // short enough for two labels on the row
        put8(label(2) + 8, 0);
        draw();
        if (c.free) {
            EXPECT_EQ(printed(kPlane + 0xD1E), "FR") << c.flags;
            EXPECT_EQ(get8(label(1) + kD0), 'B'); // no template written
        } else if (!c.two) {
            EXPECT_EQ(printed(kPlane + 0xD1E), "BBBB3BBB") << c.flags;
            EXPECT_EQ(printed(kPlane + 0xD04), "");
        } else {
            EXPECT_EQ(printed(kPlane + 0xD04), "BBBB3BBB") << c.flags;
            EXPECT_EQ(printed(kPlane + 0xD38), "CCC12CCC");
            EXPECT_EQ(printed(kPlane + 0xD1E), "");
        }
    }
}

// Credits pick the template: 0 for fewer than 2, 1 for 2 to 9, 2 from 10 on; coins waiting add 3.
// The tens digit is held at 9 while the units stay, so 123 shows 93. Coins and coins per credit
// are one character each, '0' plus the value, so 10 comes out as 0x3A.
TEST_F(CreditLine, label_counts_and_coins) {
    struct Case {
        u32 credits, coins, per_credit, t;
        std::vector<std::pair<u32, u8>> written; // offset in the template, character
    };
    const std::vector<Case> cases{
        {0, 0, 2, 0, {{kD0, '0'}}},
        {1, 0, 2, 0, {{kD0, '1'}}},
        {2, 0, 2, 1, {{kD0, '2'}}},
        {9, 0, 2, 1, {{kD0, '9'}}},
        {10, 0, 2, 2, {{kD0 - 1, '1'}, {kD0, '0'}}},
        {99, 0, 2, 2, {{kD0 - 1, '9'}, {kD0, '9'}}},
        {100, 0, 2, 2, {{kD0 - 1, '9'}, {kD0, '0'}}},
        {123, 0, 2, 2, {{kD0 - 1, '9'}, {kD0, '3'}}},
        {255, 0, 2, 2, {{kD0 - 1, '9'}, {kD0, '5'}}},
        {3, 1, 2, 4, {{11, '1'}, {13, '2'}, {kD1, '3'}}},
        {0, 10, 12, 3, {{11, 0x3A}, {13, 0x3C}, {kD1, '0'}}},
        {14, 1, 3, 5, {{11, '1'}, {13, '3'}, {kD1 - 1, '1'}, {kD1, '4'}}},
    };
    constexpr u32 kCounts = 0x06099000;
    for (const Case& c : cases) {
        // The routine writes its digits into the templates themselves, so they are refilled for
        // each case. The closing zero at offset 20 is left from SetUp.
        for (u32 t = 0; t < 6; t++)
            for (u32 k = 0; k < 20; k++)
                put8(label(t) + k, 'A' + t);
        put_bytes(kCounts, {u8(c.credits), u8(c.coins), u8(c.per_credit)});
        mark_saved();
        ctx.r[4] = kPlane;
        ctx.r[5] = kCounts;
        run(f_0601F3B4);
        expect_saved();
        std::string want(20, char('A' + c.t));
        for (auto [at, ch] : c.written)
            want[at] = char(ch);
        EXPECT_EQ(printed(kPlane), want) << c.credits << " " << c.coins;
        for (u32 t = 0; t < 6; t++)
            if (t != c.t) {
                // Offset 11 is where the coin digit goes, so a write to an unchosen template there
                // would show.
                EXPECT_EQ(get8(label(t) + 11), u32('A' + t)) << t;
            }
    }
}

// A block is six list pointers, 24 bytes, chosen by the low byte of r5: 0x10B means block 11. With
// a low cost digit of 1 the first three lists are copied and the credits cell is left alone.
// Otherwise the last three are used and the cell becomes 0xCA30 plus that digit, 0xCA32 for cost
// 0x12.
TEST_F(CreditLine, message_blocks_by_start_cost) {
    constexpr u32 kLists = 0x0609A000;
    stand_in(kCellCopy, [](SH2Context& c) {
        g_calls.push_back({kCellCopy, c.r[4], c.r[5], 0, 0});
        rts(c);
    });
    for (u32 k = 0; k < 6; k++)
        put32(kMessageBlocks + 24 * 11 + 4 * k, kLists + 0x10 * k);
    // Block 0 gets just its first pointer; the 99 in the last case marks that only this one is
    // compared.
    put32(kMessageBlocks, 0x0609B000);
    struct Case {
        u32 cost, r5;
        u32 first, cell;
    };
    for (const Case c : {Case{0x11, 0x10B, 0, 0x7777}, Case{0x31, 0x10B, 0, 0x7777}, Case{0x12, 11, 3, 0xCA32},
                         Case{0x10, 11, 3, 0xCA30}, Case{0x11, 0, 99, 0x7777}}) {
        put16(kCreditsNeededCell, 0x7777);
        put8(kCreditRecord + kCreditCost, c.cost);
        g_calls.clear();
        mark_saved();
        ctx.r[4] = kPlane + 0x84;
        ctx.r[5] = c.r5;
        run(f_0601F514);
        expect_saved();
        EXPECT_EQ(get16(kCreditsNeededCell), c.cell) << c.cost;
        ASSERT_EQ(g_calls.size(), 3u);
        for (u32 row = 0; row < 3; row++) {
            // A row of cells is 0x80 bytes, so the three lists land under one another.
            EXPECT_EQ(g_calls[row].r4, kPlane + 0x84 + 0x80 * row);
            if (c.first != 99) {
                EXPECT_EQ(g_calls[row].r5, kLists + 0x10 * (c.first + row)) << c.cost;
            }
        }
        if (c.first == 99) {
            EXPECT_EQ(g_calls[0].r5, 0x0609B000u);
        }
    }
}

} // namespace
} // namespace stv_test
