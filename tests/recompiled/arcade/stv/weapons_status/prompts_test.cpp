// The start and continue prompts, their line routines and the new-game form.
#include <string>

#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Stands in for the text plane: SetUp stores this address in kTextPlane, and expected positions
// such as 0x984 are byte offsets from it.
constexpr u32 kPlane = 0x06094000;
constexpr u32 kInPlayEntry = 0x06001300, kCreditEntry = 0x06001340;
constexpr u32 kPromptData = 0x06098000;

// The record that the credit service will deliver. Bytes 3 and 7 are the statuses of the two
// sides, byte 0x10 is the mode, and byte 0x11 packs two counts: the low nibble for the start
// prompt, the high nibble for the continue.
inline u8 g_record[20];
inline u32 g_firmware_flags;
// Overwrites all 20 bytes at the caller's address, so a test that runs the whole prompt must set
// g_record; values put in kCreditRecord beforehand would be lost.
void credit_service(SH2Context& ctx) {
    g_calls.push_back({kCreditEntry, ctx.r[4], 0, 0, 0});
    for (u32 k = 0; k < 20; k++)
        put8(ctx.r[4] + k, g_record[k]);
    rts(ctx);
}
void in_play_service(SH2Context& ctx) {
    g_calls.push_back({kInPlayEntry, ctx.r[4], 0, 0, 0});
    // Taken at the moment of the call, so a test can tell what the buffer held then and not merely
    // at the end.
    g_firmware_flags = get32(ctx.r[4]);
    rts(ctx);
}

class Prompts : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        put32(kTextPlane, kPlane);
        put32(service::kCredit, kCreditEntry);
        put32(kInPlayService, kInPlayEntry);
        stand_in(kCreditEntry, credit_service);
        stand_in(kInPlayEntry, in_play_service);
        std::memset(g_record, 0, sizeof g_record);
        g_record[0x11] = 0x11;
        // A value no test expects, so a service that was never called shows up as a mismatch.
        g_firmware_flags = 0xEEEEEEEE;
        // Prompt texts "P0".."P3"; the count texts: entry s prints s + 1
        // letters and then the digit byte.
        for (u32 i = 0; i < 4; i++) {
            put32(kPromptTexts + 4 * i, kPromptData + 8 * i);
            put_bytes(kPromptData + 8 * i, {'P', u8('0' + i), 0});
            // The entries point into one shared string and differ only in where they start: status
            // 0 gives "a?", status 2 starts two bytes earlier and gives "cba?". One write to the
            // digit byte therefore changes them all.
            put32(kStartCreditTexts + 4 * i, kStartCreditDigit - 1 - i);
            put32(kContinueCreditTexts + 4 * i, kContinueCreditDigit - 1 - i);
        }
        put_bytes(kStartCreditDigit - 3, {'c', 'b', 'a', '?', 0});
        put_bytes(kContinueCreditDigit - 3, {'C', 'B', 'A', '?', 0});
        put_bytes(kNoContinueCostText, {'N', 'C', 0});
    }
    // A printed cell is a word with 0xCA in the high byte and the character in the low byte.
    // Reading stops at the first other word, so leftovers of a longer text would be read as part
    // of a shorter one unless clear_layer ran first.
    std::string printed(u32 offset) {
        std::string s;
        for (u32 at = kPlane + offset; (get16(at) & 0xFF00) == 0xCA00; at += 2)
            s += char(get16(at) & 0xFF);
        return s;
    }
    void clear_layer() {
        for (u32 a = kPlane; a < kPlane + 0x2000; a += 2)
            put16(a, 0);
    }
};

TEST_F(Prompts, lines_and_texts_follow_the_credit_record_and_the_phase) {
    struct Case {
        const char* name;
        u32 r4, mode, needed, s1, s2, vblank, mode_byte;
        std::vector<std::pair<u32, std::string>> lines;
    };
    // Bit 0x20 of the vertical blank counter picks the phase: 0x1F and 0x40 show the status text,
    // 0x20 and 0x3F the count. In the count phase a nibble of 1 prints "P3"; other values add to
    // '0', so 12 gives '<'. Mode byte 12 moves the lines on by 0x200, from 0x99A to 0xB9A.
    const std::vector<Case> cases = {
        {"single status line", 0x100, 0x00, 0x11, 2, 0, 0x1F, 0, {{0x99A, "P2"}}},
        {"phase back to status", 0, 0x00, 0x11, 1, 0, 0x40, 0, {{0x99A, "P1"}}},
        {"two lines, 0x0C", 0, 0x0C, 0x11, 0, 2, 0, 0, {{0x984, "P0"}, {0x9AE, "P2"}}},
        {"two lines, 0x14", 0, 0x14, 0x11, 1, 0, 0, 0, {{0x984, "P1"}, {0x9AE, "P0"}}},
        {"one side", 0, 0x04, 0x11, 1, 2, 0, 0, {{0x99A, "P1"}}},
        {"shared credits", 0, 0x18, 0x11, 1, 2, 0, 0, {{0x99A, "P1"}}},
        {"free play", 0, 0x0D, 0x11, 2, 2, 0, 0, {{0x99A, "P2"}}},
        {"count phase, one credit", 0, 0x00, 0x11, 0, 0, 0x20, 0, {{0x99A, "P3"}}},
        {"count phase, two credits", 0, 0x00, 0x12, 1, 0, 0x3F, 0, {{0x99A, "ba2"}}},
        {"count phase, nibble 0", 0, 0x00, 0x10, 0, 0, 0x20, 0, {{0x99A, "a0"}}},
        {"count phase, nibble 12", 0, 0x00, 0x1C, 2, 0, 0x20, 0, {{0x99A, "cba<"}}},
        {"continue, status, mode 0", 1, 0x00, 0x11, 1, 2, 0, 0, {{0x984, "P1"}, {0x9AE, "P2"}}},
        {"continue, one credit", 0xFF, 0x0D, 0x12, 1, 2, 0x20, 0, {{0x984, "P3"}, {0x9AE, "P3"}}},
        {"continue, nibble 0", 1, 0x00, 0x01, 1, 2, 0x20, 0, {{0x984, "NC"}, {0x9AE, "NC"}}},
        {"continue, nibble 3", 1, 0x00, 0x31, 0, 2, 0x20, 0, {{0x984, "A3"}, {0x9AE, "CBA3"}}},
        {"demonstration, one line", 0, 0x00, 0x11, 0, 0, 0, 12, {{0xB9A, "P0"}}},
        {"demonstration, two lines", 0, 0x0C, 0x11, 0, 1, 0, 12, {{0xB84, "P0"}, {0xBAE, "P1"}}},
    };
    for (const Case& c : cases) {
        clear_layer();
        g_calls.clear();
        g_record[0x10] = c.mode;
        g_record[0x11] = c.needed;
        g_record[3] = c.s1;
        g_record[7] = c.s2;
        put32(kVBlankCounter, c.vblank);
        put8(kModeByte, c.mode_byte);
        put8(kStartCreditDigit, '?');
        put8(kContinueCreditDigit, '?');
        // Only the low byte selects the prompt: 0x100 runs the start form, 0xFF the continue.
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_0601FA84);
        expect_saved();
        EXPECT_EQ(g_calls, (std::vector<Call>{{kCreditEntry, kCreditRecord, 0, 0, 0}})) << c.name;
        u32 cells = 0;
        for (const auto& [offset, text] : c.lines) {
            EXPECT_EQ(printed(offset), text) << c.name;
            cells += u32(text.size());
        }
        u32 written = 0;
        // Counts every nonzero word in the plane, so a stray line at an unlisted offset fails too.
        // "P0" with "P2" must leave exactly 4.
        for (u32 a = kPlane; a < kPlane + 0x2000; a += 2)
            written += get16(a) != 0;
        EXPECT_EQ(written, cells) << c.name;
    }
    // The continue with nibble 0 leaves the digit byte alone.
    EXPECT_EQ(get8(kStartCreditDigit), u32('?'));
}

TEST_F(Prompts, right_line_reads_the_record_after_the_left_line) {
    // A refill between the lines (as the vertical blank may make) shows on
    // the right line: the left line's print is stood in by one that changes
    // side 2's status.
    struct Refill {
        static void line(SH2Context& ctx) {
            g_calls.push_back({0x0601F9AC, ctx.r[4], ctx.r[5], 0, 0});
            put8(kCreditRecord + 7, 1);
            rts(ctx);
        }
    };
    g_record[0x10] = 0x0C;
    g_record[7] = 2;
    stand_in(0x0601F9AC, Refill::line);
    ctx.r[4] = 0;
    run(f_0601FA84);
    // The service delivered 2 for the second side, yet the right line is called with the 1 stored
    // during the left line. Reading both statuses up front would pass 2.
    EXPECT_EQ(g_calls, (std::vector<Call>{{kCreditEntry, kCreditRecord, 0, 0, 0},
                                          {0x0601F9AC, kPlane + 0x984, 0, 0, 0},
                                          {0x0601F9AC, kPlane + 0x9AE, 1, 0, 0}}));
}

TEST_F(Prompts, new_game_form_clears_both_sides_and_runs_the_start_prompt) {
    put_bytes(kFirmwareStatusBuffer, {7, 8, 9, 10});
    g_record[0x10] = 0x0C;
    g_record[3] = 1;
    g_record[7] = 2;
    ctx.r[4] = 0x55; // not the prompt's variant
    mark_saved();
    run(f_0601FCAA);
    expect_saved();
    EXPECT_EQ(get32(kFirmwareStatusBuffer), 0x0000090Au);
    // The first two bytes were already zero when the service was called, so the clearing must come
    // before the call.
    EXPECT_EQ(g_firmware_flags, 0x0000090Au);
    EXPECT_EQ(g_calls, (std::vector<Call>{{kInPlayEntry, kFirmwareStatusBuffer, 0, 0, 0},
                                          {kCreditEntry, kCreditRecord, 0, 0, 0}}));
    EXPECT_EQ(printed(0x984), "P1");
    EXPECT_EQ(printed(0x9AE), "P2");
}

TEST_F(Prompts, line_routines_print_by_status_and_mode) {
    struct Case {
        SH2Fn fn;
        u32 r5, needed, mode_byte, at;
        std::string text;
    };
    // The status also counts by its low byte, so 0x102 prints "P2". f_0601FA0C takes the low
    // nibble of the count byte, 0x15 giving '5', and f_0601FA3A the high one, 0x10 giving 1 and
    // 0xF1 giving 15, which prints as '?'.
    for (const Case& c :
         {Case{f_0601F9AC, 0x102, 0x11, 0, 0x100, "P2"}, Case{f_0601F9AC, 3, 0x11, 12, 0x300, "P3"},
          Case{f_0601FA0C, 1, 0x15, 0, 0x100, "ba5"}, Case{f_0601FA0C, 0, 0x1F, 12, 0x300, "a?"},
          Case{f_0601FA3A, 2, 0x10, 0, 0x100, "NC"}, Case{f_0601FA3A, 2, 0xF1, 0, 0x100, "CBA?"}}) {
        clear_layer();
        // Written straight into kCreditRecord because the line routines read it as it stands,
        // without asking the credit service first.
        put8(kCreditRecord + 0x11, c.needed);
        put8(kModeByte, c.mode_byte);
        ctx.r[4] = kPlane + 0x100;
        ctx.r[5] = c.r5;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(printed(c.at), c.text) << c.r5 << " " << c.needed;
    }
}

} // namespace
} // namespace stv_test
