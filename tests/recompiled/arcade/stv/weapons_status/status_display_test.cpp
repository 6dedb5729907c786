// The status display update, the score prints and score line, the lives and
// bomb counters and the continue countdown display.
#include <string>

#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Cells are halfwords and a row takes 0x80 bytes, so kPlane + 0x84 is row 1, column 2 and kPlane +
// 0xBC is row 1, column 30, where the scores of player 1 and player 2 go.
constexpr u32 kPlane = 0x06094000;
constexpr u32 kInPlayEntry = 0x06001300, kCreditEntry = 0x06001340;
constexpr u32 kFormattedPrint = 0x06011102;
constexpr u32 kBlockPrint = 0x0601F514, kFlashPrint = 0x0601F2B0, kListCopy = 0x06010F48;

// The formatted print as the routines hand it over: r4, the format on top
// of the stack and the value under it.
void formatted_print(SH2Context& ctx) {
    // The record reads as cell, format, value. The last field is set to 0 so that whole records
    // can be compared with the expected ones.
    g_calls.push_back({kFormattedPrint, ctx.r[4], get32(ctx.r[15]), get32(ctx.r[15] + 4), 0});
    rts(ctx);
}
// The firmware's services: the in-play flags service logs the four flags it
// is handed, the credit service only its buffer.
void in_play_service(SH2Context& ctx) {
    // The flag bytes are read during the call as one big-endian word: 0x01000000 has player 1's
    // flag set, 0x00010000 player 2's.
    g_calls.push_back({kInPlayEntry, ctx.r[4], get32(ctx.r[4]), 0, 0});
    rts(ctx);
}
void credit_service(SH2Context& ctx) {
    g_calls.push_back({kCreditEntry, ctx.r[4], 0, 0, 0});
    rts(ctx);
}

class StatusDisplay : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        put32(kTextPlane, kPlane);
        put32(kInPlayService, kInPlayEntry);
        put32(service::kCredit, kCreditEntry);
        stand_in(kInPlayEntry, in_play_service);
        stand_in(kCreditEntry, credit_service);
        stand_in(kFormattedPrint, formatted_print);
        stand_in(kBlockPrint, logged<kBlockPrint>);
        stand_in(kFlashPrint, logged<kFlashPrint>);
    }
};

// The frame counter schedules the work. Odd counts serve player 1's score and flash, even counts
// player 2's. A count of 12 within 16 adds a state text, whose player follows the next bit: 12 and
// 44 are player 1, 28 is player 2. At 44 the start status takes the place of block 3.
TEST_F(StatusDisplay, update_serves_one_score_and_flash_and_a_state_text) {
    constexpr u32 kFormat = 0x06064518;
    struct Case {
        const char* name;
        // In the ship word 0x10 and 0x20 mark player 1 and player 2 as out and 0x1000 marks player
        // 1 as entering. The running countdown, 0x110, suppresses the state text; with 0x80 added
        // for game over, block 3 comes back even at 44.
        u32 counter, ships, flags, request, language;
        // Index 0 is player 1. A score prints when it differs from the shown one. A running flash
        // timer drops by one first: 1 becomes 0 and prints code 0, which blanks the flash, while 2
        // becomes 1 and prints the stored code, sign-extended from 0xFF85 to 0xFFFFFF85.
        u32 scores[2], shown[2], timers[2], codes[2];
        std::vector<Call> calls;
        u32 timer_after[2];
    };
    const Call block_p1_3{kBlockPrint, kPlane + 0x84, 3, 0, 0};
    const std::vector<Case> cases = {
        {"equal score, no timer", 13, 0, 0, 0, 0, {5, 0}, {5, 0}, {0, 0}, {0, 0}, {}, {0, 0}},
        {"player 1's score",
         13,
         0,
         0,
         0,
         0,
         {7, 0},
         {5, 0},
         {0, 0},
         {0, 0},
         {{kFormattedPrint, kPlane + 0x84, kFormat, 7, 0}},
         {0, 0}},
        {"player 1 entering", 13, 0x1000, 0, 0, 0, {7, 0}, {5, 0}, {0, 0}, {0, 0}, {}, {0, 0}},
        {"player 2 out of play", 15, 0x20, 0, 0, 0, {0, 9}, {0, 8}, {0, 0}, {0, 0}, {}, {0, 0}},
        {"player 2's score, not player 1's",
         14,
         0,
         0,
         0,
         0,
         {7, 9},
         {5, 8},
         {0, 0},
         {0, 0},
         {{kFormattedPrint, kPlane + 0xBC, kFormat, 9, 0}},
         {0, 0}},
        {"timer 1 blanks the flash",
         14,
         0,
         0,
         0,
         0,
         {0, 0},
         {0, 0},
         {0, 1},
         {0, 4},
         {{kFlashPrint, kPlane + 0x1BC, 0, 0, 0}},
         {0, 0}},
        {"timer 2 shows the code",
         13,
         0,
         0,
         0,
         0,
         {0, 0},
         {0, 0},
         {2, 0},
         {0xFF85, 0},
         {{kFlashPrint, kPlane + 0x194, 0xFFFFFF85, 0, 0}},
         {1, 0}},
        {"counter 12: player 1's text",
         12,
         0x10,
         0,
         0,
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {block_p1_3},
         {0, 0}},
        {"counter 28: player 2's text",
         28,
         0x20,
         0,
         0,
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {{kBlockPrint, kPlane + 0xBC, 3, 0, 0}},
         {0, 0}},
        {"counter 44: the start status",
         44,
         0x10,
         0,
         0,
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {{kInPlayEntry, 0x06070C18, 0x00010000, 0, 0},
          {kCreditEntry, kCreditRecord, 0, 0, 0},
          {kBlockPrint, kPlane + 0x84, 0xFFFFFFFF, 0, 0}},
         {0, 0}},
        {"stage end, Japanese",
         44,
         0x10,
         0x20,
         0,
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {{kBlockPrint, kPlane + 0x84, 9, 0, 0}},
         {0, 0}},
        {"stage end, English",
         44,
         0x10,
         0x20,
         0,
         1,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {{kBlockPrint, kPlane + 0x84, 10, 0, 0}},
         {0, 0}},
        {"countdown running", 12, 0x110, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, {0, 0}},
        {"countdown and game over", 44, 0x190, 0, 0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {block_p1_3}, {0, 0}},
        {"request, player in play", 3, 0, 0, 1, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {}, {0, 0}},
        {"request, player 2 out",
         0x13,
         0x20,
         0,
         1,
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {{kBlockPrint, kPlane + 0xBC, 3, 0, 0}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kPlayFrameCounter, c.counter);
        put16(kShipWord, c.ships);
        put16(kGameFlags, c.flags);
        // A text request does not wait for a count of 12. Count 0x13 has the bit for player 2 set
        // and prints block 3 for that side, while count 3 finds player 1 in play and prints
        // nothing.
        put8(kTextRequest, c.request);
        put32(kLanguageWord, c.language);
        // Both in-play flags start set, so the start status has something to clear: with player 1
        // out, 0x01010000 must reach the service as 0x00010000.
        put_bytes(kFirmwareStatusBuffer, {1, 1, 0, 0});
        // The status byte is signed, which is why the start status case expects block 0xFFFFFFFF.
        put8(kCreditRecord + 3, 0xFF);
        for (u32 p = 0; p < 2; p++) {
            put32(kPlayerScores + 4 * p, c.scores[p]);
            put32(kShownScores + 4 * p, c.shown[p]);
            put16(kFlashTimer + 2 * p, c.timers[p]);
            put16(kFlashCode + 2 * p, c.codes[p]);
        }
        mark_saved();
        run(f_0601F796);
        expect_saved();
        // The two printers take r4 and r5 alone.
        for (Call& call : g_calls)
            if (call.address == kBlockPrint || call.address == kFlashPrint) call = given(call, 2);
        // The comparison covers the order of the calls too: the flags service, then the credit
        // service, then the print that depends on its answer.
        EXPECT_EQ(g_calls, c.calls) << c.name;
        for (u32 p = 0; p < 2; p++)
            EXPECT_EQ(get16(kFlashTimer + 2 * p), c.timer_after[p]) << c.name;
        // The same parity rule as in the routine: an odd count serves index 0.
        const u32 served = (c.counter & 1) ? 0 : 1;
        const bool printed = c.calls.size() == 1 && c.calls[0].address == kFormattedPrint;
        // The shown score changes only along with a print. While player 1 is entering, score 7
        // against shown 5 leaves the 5 in place, so the difference is still there to be printed
        // later.
        EXPECT_EQ(get32(kShownScores + 4 * served), printed ? c.scores[served] : c.shown[served]) << c.name;
        EXPECT_EQ(get32(kShownScores + 4 * (1 - served)), c.shown[1 - served]) << c.name;
        // The request is dropped even when its player is in play and no text comes out.
        EXPECT_EQ(get8(kTextRequest), 0u) << c.name;
    }
}

// The player is the low half of r4: 0x10001 means player 2, while 2 and 0xFFFF name no player and
// must leave the plane and the shown scores alone. The form with a label puts it one row, 0x80
// bytes, above the score. The top score print leaves both shown scores unchanged.
TEST_F(StatusDisplay, score_prints_take_the_low_half_of_the_player) {
    constexpr u32 kFormat = 0x06064518;
    put32(kPlayerScores, 1234);
    put32(kPlayerScores + 4, 5678);
    struct Case {
        SH2Fn fn;
        u32 r4;
        std::vector<Call> calls;
        u32 shown[2];
    };
    const std::vector<Case> cases = {
        {f_0601FCC6, 0, {{kFormattedPrint, kPlane + 0x84, kFormat, 1234, 0}}, {1234, 1}},
        {f_0601FCC6, 0x10001, {{kFormattedPrint, kPlane + 0xBC, kFormat, 5678, 0}}, {1, 5678}},
        {f_0601FCC6, 2, {}, {1, 1}},
        {f_0601FD3E,
         0,
         {{kTextPrint, kPlane + 0x04, 0x06064521, 0, 0}, {kFormattedPrint, kPlane + 0x84, kFormat, 1234, 0}},
         {1234, 1}},
        {f_0601FD3E,
         0x10001,
         {{kTextPrint, kPlane + 0x3C, 0x0606452E, 0, 0}, {kFormattedPrint, kPlane + 0xBC, kFormat, 5678, 0}},
         {1, 5678}},
        {f_0601FD3E, 0xFFFF, {}, {1, 1}},
        {f_0601FDB8,
         0,
         {{kTextPrint, kPlane + 0x20, 0x0606453B, 0, 0}, {kFormattedPrint, kPlane + 0xA0, kFormat, 777, 0}},
         {1, 1}},
    };
    stand_in(kTextPrint, logged<kTextPrint>);
    put32(kTopScore, 777);
    for (const Case& c : cases) {
        g_calls.clear();
        // 1 differs from both scores, so the checks at the end tell a shown score that was updated
        // from one that was left alone.
        put32(kShownScores, 1);
        put32(kShownScores + 4, 1);
        ctx.r[4] = c.r4;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(g_calls.size(), c.calls.size()) << std::hex << c.r4;
        // Both sizes bound the loop, so a missing or extra call is reported by the size check
        // without an out-of-range read here.
        for (size_t k = 0; k < g_calls.size() && k < c.calls.size(); k++) {
            EXPECT_EQ(g_calls[k].address, c.calls[k].address);
            EXPECT_EQ(g_calls[k].r4, c.calls[k].r4);
            EXPECT_EQ(g_calls[k].r5, c.calls[k].r5);
            // r6 means something for the formatted print alone; for the text print it is whatever
            // the register happened to hold.
            if (c.calls[k].address == kFormattedPrint) { EXPECT_EQ(g_calls[k].r6, c.calls[k].r6); }
        }
        EXPECT_EQ(get32(kShownScores), c.shown[0]);
        EXPECT_EQ(get32(kShownScores + 4), c.shown[1]);
    }
}

// The five cells of a counter field from its lowest offset, as a picture:
// I icon, . blank, x the letter, a digit as itself.
std::string field(u32 at, u32 icon) {
    std::string s;
    for (u32 k = 0; k < 5; k++) {
        const u32 w = get16(at + 2 * k);
        // The icon is compared first because its value varies by case. A cell the routine did not
        // write, still holding the filler, comes out as a question mark.
        s += w == icon                ? 'I'
             : w == 0xCA00            ? '.'
             : w == 0xCA78            ? 'x'
             : (w & 0xFFF0) == 0xCA30 ? char('0' + (w & 15))
                                      : '?';
    }
    return s;
}

// Up to five the count is a row of icons; from six on it is icon, blank, letter, blank, digit,
// with the digit held at 9, so 12 shows I.x.9. Counts with the top bit set, such as 0x80, show as
// empty. Gauges fill from opposite ends: player 1's lives from the left and bombs from the right,
// player 2's the other way round.
TEST_F(StatusDisplay, counters_show_a_gauge_up_to_five_then_the_count) {
    constexpr u32 kIcons[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    for (u32 s = 0; s < 4; s++)
        put16(kLivesIcons + 2 * s, kIcons[s]);
    struct Case {
        bool lives;
        u32 r4, count, ship;
        u32 at;
        const char* shown;
    };
    for (const Case c : {Case{true, 0, 0, 0, 0x108, "....."}, Case{true, 0, 3, 1, 0x108, "III.."},
                         Case{true, 1, 3, 0, 0x146, "..III"}, Case{true, 1, 5, 3, 0x146, "IIIII"},
                         Case{true, 0x10000, 6, 2, 0x108, "I.x.6"}, Case{true, 1, 9, 3, 0x146, "I.x.9"},
                         Case{true, 0, 10, 0, 0x108, "I.x.9"}, Case{true, 1, 12, 0, 0x146, "I.x.9"},
                         Case{true, 0, 0x80, 0, 0x108, "....."}, Case{true, 0, 0xFF, 0, 0x108, "....."},
                         Case{false, 0, 2, 0, 0x112, "...II"}, Case{false, 1, 2, 0, 0x13C, "II..."},
                         Case{false, 0, 7, 0, 0x112, "I.x.7"}, Case{false, 0x10001, 12, 0, 0x13C, "I.x.9"},
                         Case{false, 1, 0xF0, 0, 0x13C, "....."}}) {
        // The filler covers the whole row of 64 cells, so that the count further down finds a
        // write outside the five-cell field.
        for (u32 a = kPlane + 0x100; a < kPlane + 0x180; a += 2)
            put16(a, 0xEEEE);
        // Just the low half picks the player: 0x10000 is player 1 and 0x10001 player 2.
        const u32 p = c.r4 & 0xFFFF;
        put8((c.lives ? p_stv::kLives : p_stv::kBombs) + p, c.count);
        put8(kShipBytes + p, c.ship);
        ctx.r[4] = c.r4;
        mark_saved();
        const i32 before = ctx.poll_budget;
        run(c.lives ? f_0602033A : f_0602040C);
        expect_saved();
        // The lives icon follows the ship byte through its table; the bomb icon is the same for
        // every ship.
        const u32 icon = c.lives ? kIcons[c.ship] : 0xDAC6;
        EXPECT_EQ(field(kPlane + c.at, icon), c.shown) << c.lives << " " << c.r4 << " " << c.count;
        u32 written = 0;
        for (u32 a = kPlane + 0x100; a < kPlane + 0x180; a += 2)
            written += get16(a) != 0xEEEE;
        EXPECT_EQ(written, 5u);
        // The routine must charge its work against the poll budget; the amount is left open.
        EXPECT_GT(before - ctx.poll_budget, 0);
    }
    for (const bool lives : {true, false}) {
        for (u32 a = kPlane + 0x100; a < kPlane + 0x180; a += 2)
            put16(a, 0xEEEE);
        // 2 is no player, so not one cell of the row may change.
        ctx.r[4] = 2;
        run(lives ? f_0602033A : f_0602040C);
        for (u32 a = kPlane + 0x100; a < kPlane + 0x180; a += 2)
            ASSERT_EQ(get16(a), 0xEEEEu);
    }
}

// The writer works downwards from the address in r4. Five halfword cells take it from 0x110 to
// 0x106, two bytes below the lowest cell written at 0x108. The low byte 9 is cut to five icons,
// and the whole of r6 is counted down with them, from 0x109 to 0x104.
TEST_F(StatusDisplay, gauge_writer_given_a_large_count_writes_five_icons) {
    ctx.r[4] = kPlane + 0x110;
    ctx.r[5] = 0x1234;
    ctx.r[6] = 0x109; // the low byte counts
    ctx.r[7] = 0xFFFFFFFF;
    mark_saved();
    run(f_060202EE);
    expect_saved();
    EXPECT_EQ(field(kPlane + 0x108, 0x1234), "IIIII");
    EXPECT_EQ(ctx.r[4], kPlane + 0x106);
    EXPECT_EQ(ctx.r[6], 0x104u);
}

class Countdown : public StatusDisplay {
  protected:
    void SetUp() override {
        StatusDisplay::SetUp();
        // Digits lie 0x10 patterns apart, which leaves room for the twelve cells of one digit
        // without running into the next.
        for (u32 d = 0; d < 10; d++)
            put16(kLargeDigits + 2 * d, 0x0100 + 0x10 * d);
        // A block is 24 bytes, six list pointers. The made-up addresses spell out their origin:
        // 0x06098730 is list 3 of block 7.
        for (u32 k = 0; k < 6; k++)
            for (u32 b = 0; b < 12; b++)
                put32(kMessageBlocks + 24 * b + 4 * k, 0x06098000 + 0x100 * b + 0x10 * k);
        put_bytes(kFirmwareStatusBuffer, {0, 0, 0, 0});
    }
    // The large digit's twelve cells, row by row.
    std::vector<u32> digit_cells() {
        // The digit stands at row 15, column 20 of the plane, four rows high and three columns
        // wide.
        std::vector<u32> v;
        for (u32 row = 0; row < 4; row++)
            for (u32 col = 0; col < 3; col++)
                v.push_back(get16(kPlane + 0x7A8 + 0x80 * row + 2 * col));
        return v;
    }
};

TEST_F(Countdown, full_screen_form_draws_the_large_digit_block_11_then_the_score) {
    constexpr u32 kFormat = 0x06064518;
    // Bit 0x400 selects the full-screen form; the status test further down runs the same routine
    // with that bit clear.
    put16(kShipWord, 0x400);
    put32(kPlayerScores, 50);
    put32(kPlayerScores + 4, 60);
    struct Case {
        u32 r4, digit;
        std::vector<Call> calls;
    };
    for (const Case& c :
         {Case{0x100,
               4,
               {{kBlockPrint, kPlane + 0x84, 11, 0, 0}, {kFormattedPrint, kPlane + 0x84, kFormat, 50, 0}}},
          Case{1,
               9,
               {{kBlockPrint, kPlane + 0xBC, 11, 0, 0}, {kFormattedPrint, kPlane + 0xBC, kFormat, 60, 0}}},
          Case{2, 0xFFFF, {}}}) {
        g_calls.clear();
        put16(kCountdownWord, c.digit);
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_0601F71C);
        expect_saved();
        EXPECT_EQ(g_calls.size(), c.calls.size()) << c.r4;
        for (size_t k = 0; k < g_calls.size() && k < c.calls.size(); k++) {
            EXPECT_EQ(g_calls[k].address, c.calls[k].address);
            EXPECT_EQ(g_calls[k].r4, c.calls[k].r4);
            EXPECT_EQ(g_calls[k].r5, c.calls[k].r5);
        }
        // The digit is held at nine. Pattern bits are OR-ed in: 4 gives 0x0140 | 0xEC00 = 0xED40
        // for the first cell, and the other eleven count up from there.
        const u32 d = c.digit >= 9 ? 9 : c.digit;
        const u32 first = (0x0100 + 0x10 * d) | 0xEC00;
        std::vector<u32> want;
        for (u32 k = 0; k < 12; k++)
            want.push_back(first + k);
        EXPECT_EQ(digit_cells(), want) << c.r4;
        // The full-screen form does not go through the firmware, so the flags buffer stays
        // untouched.
        EXPECT_EQ(get32(kFirmwareStatusBuffer), 0u);
    }
}

// A one takes two patterns a row and fills the third column with the blank 0xEC00, so a wider
// digit drawn before it is fully covered. Its patterns therefore run to one + 7 rather than + 11.
// The argument counts by its low half, and 10 is held at nine.
TEST_F(Countdown, large_digit_one_is_narrow_and_others_are_three_wide) {
    struct Case {
        u32 r4;
        std::vector<u32> cells;
    };
    const u32 one = 0x0110 | 0xEC00, nine = 0x0190 | 0xEC00;
    const std::vector<Case> cases = {
        {1,
         {one, one + 1, 0xEC00, one + 2, one + 3, 0xEC00, one + 4, one + 5, 0xEC00, one + 6, one + 7,
          0xEC00}},
        {0x10001,
         {one, one + 1, 0xEC00, one + 2, one + 3, 0xEC00, one + 4, one + 5, 0xEC00, one + 6, one + 7,
          0xEC00}},
        {10,
         {nine, nine + 1, nine + 2, nine + 3, nine + 4, nine + 5, nine + 6, nine + 7, nine + 8, nine + 9,
          nine + 10, nine + 11}},
        {0, {0xEC00, 0xEC01, 0xEC02, 0xEC03, 0xEC04, 0xEC05, 0xEC06, 0xEC07, 0xEC08, 0xEC09, 0xEC0A, 0xEC0B}},
    };
    put16(kLargeDigits, 0x8000); // sign-extended, then OR-ed with 0xEC00
    for (const Case& c : cases) {
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_060207C8);
        expect_saved();
        std::vector<u32> want = c.cells;
        // Bit 15 is already part of 0xEC00, so the table value 0x8000 changes nothing in the
        // result: cell 5 is 0x8005 | 0xEC00 = 0xEC05.
        if (c.r4 == 0)
            for (u32& w : want)
                w = (w - 0xEC00 + 0x8000) | 0xEC00;
        EXPECT_EQ(digit_cells(), want) << c.r4;
    }
}

// The low byte of r4 picks the side, so 0x100 is player 1. The block is 5 plus the signed credit
// status: 2 gives 7 and 0xFF gives 4. The high half of the needed byte is the cost: 0x11 means one
// credit and takes the first three lists, while 0x21 takes the last three and shows a 2.
TEST_F(Countdown, status_form_marks_the_side_asks_the_firmware_and_prints_its_block) {
    stand_in(kListCopy, logged<kListCopy>);
    struct Case {
        u32 r4;
        // Here the digit is signed and held between 0 and 9: minus one shows 0xCA30 and 12 shows
        // 0xCA39.
        i32 digit;
        u32 status, needed;
        u32 block, lists; // lists: 0 the one-credit rows, 12 the cost rows
        u32 digit_cell, cost_cell;
    };
    for (const Case c :
         {Case{0, 5, 2, 0x11, 7, 0, 0xCA35, 0xEEEE}, Case{1, -1, 0, 0x21, 5, 12, 0xCA30, 0xCA32},
          Case{0x100, 12, 1, 0x01, 6, 12, 0xCA39, 0xCA30}, Case{0, 9, 0xFF, 0xF2, 4, 12, 0xCA39, 0xCA3F}}) {
        g_calls.clear();
        put16(kShipWord, 0x1FF);
        put16(kCountdownWord, u32(c.digit) & 0xFFFF);
        // The filler shows whether a cell was written; with a cost of one the cost cell has to
        // keep it.
        put16(kCountdownDigitCell, 0xEEEE);
        put16(kContinueCostCell, 0xEEEE);
        // The flags are cleared again for each case, since the run before has set one of them and
        // the expected word holds the current side's flag alone.
        put_bytes(kFirmwareStatusBuffer, {0, 0, 0, 0});
        const u32 p = c.r4 & 0xFF;
        put8(kCreditRecord + 3 + 4 * p, c.status);
        put8(kCreditRecord + 0x11, c.needed);
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_0601F71C);
        expect_saved();
        const u32 cell = kPlane + (p == 0 ? 0x84 : 0xBC);
        // The byte offset 12 into the block is three pointers on, so status 0 with the cost rows
        // starts at 0x06098530.
        const u32 lists = 0x06098000 + 0x100 * c.block + 0x10 * (c.lists / 4);
        const std::vector<Call> want = {
            {kInPlayEntry, 0x06070C18, p == 0 ? 0x01000000u : 0x00010000u, 0, 0},
            {kCreditEntry, kCreditRecord, 0, 0, 0},
            {kListCopy, cell, lists, 0, 0},
            {kListCopy, cell + 0x80, lists + 0x10, 0, 0},
            {kListCopy, cell + 0x100, lists + 0x20, 0, 0},
        };
        // A wrong number of calls ends the test here, before the loop indexes g_calls by the
        // expected size.
        ASSERT_EQ(g_calls.size(), want.size()) << c.r4;
        for (size_t k = 0; k < want.size(); k++) {
            EXPECT_EQ(g_calls[k].address, want[k].address) << k;
            EXPECT_EQ(g_calls[k].r4, want[k].r4) << k;
            EXPECT_EQ(g_calls[k].r5, want[k].r5) << c.r4 << " call " << k;
        }
        EXPECT_EQ(get16(kCountdownDigitCell), c.digit_cell);
        EXPECT_EQ(get16(kContinueCostCell), c.cost_cell);
    }
    g_calls.clear();
    // For a side that does not exist even the firmware services must not be called.
    ctx.r[4] = 2;
    run(f_0601F71C);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace stv_test
