// The option menu's redraw, its sound-test row and number drawing, and the
// score-table rows and screen, seen as the draws and calls they make.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace {
using namespace screen_test;
using namespace p_mnk;

// ---- Menu redraw ----

Draw picture(u32 column, u32 row, u32 width, u32 height, u32 add) {
    // The menu picture is laid out like the text map, so a block is drawn from the same position
    // it goes to. The added value alone makes the difference between the plain and the highlighted
    // form.
    return copy(column, row, add, column, row, width, height, kTextMap, kMenuPicture);
}

class MenuRedraw : public ScreenTest {
  protected:
    // The redraw takes its input from memory, not from registers. Each value is written on every
    // call, so a case cannot inherit a cursor, lock or level from the one before.
    void redraw(u32 cursor, u32 previous, u8 locks = 0, u16 record = 0, u8 output = 0, u8 level = 0) {
        g_calls.clear();
        put32(kMenuCursor, cursor);
        put32(kMenuPrevious, previous);
        put_bytes(kLockByte, {locks});
        put16(kDifficultyWord, record);
        put_bytes(kOutputMirror, {output});
        put_bytes(p_mnk::kSoundLevel, {level});
        run(f_06053E54);
    }
    // The draws of the second step, which happen on every redraw, even when the cursor has not
    // moved.
    static std::vector<Draw> markers(u32 record, bool second_choice, u32 level) {
        // The strip of 15 columns is cleared before the one-column marker is set. Each record
        // moves the marker by two: record 7 gives column 38, the last one of the strip.
        std::vector<Draw> d = {
            fill(24, 12, 15, 3),
            copy(2 * record + 24, 12, 0x1000, 2 * record + 24, 12, 1, 3, kTextMap, kMenuPicture),
            copy(30, 15, 0x0680, 0, 4 * record, 12, 4, kScreenMap, kRecordPictures),
        };
        // The chosen option is drawn highlighted before the other is filled. The order matters to
        // the tests, because they compare the whole list.
        if (second_choice) {
            d.push_back(picture(31, 21, 8, 4, 0x1000));
            d.push_back(fill(23, 21, 7, 4));
        } else {
            d.push_back(picture(23, 21, 7, 4, 0x1000));
            d.push_back(fill(31, 21, 8, 4));
        }
        d.push_back(fill(18, 40, 14, 2));
        d.push_back(fill(18, 44, 14, 2));
        // Both bars are 14 columns wide and their marker takes two, so level 12 puts it in columns
        // 30 and 31, the end of the bar.
        d.push_back(copy(18 + level, 40, 0, 62, 14, 2, 2));
        d.push_back(copy(18 + level, 44, 0, 62, 12, 2, 2));
        return d;
    }
};

// The draws follow the item number and not old before new: from 5 to 0, the new item 0 is drawn
// before item 5 loses its highlight. Cursor 7 and previous value 9 have no draw of their own, so
// those cases change one side only.
TEST_F(MenuRedraw, moves_the_highlight_only_when_the_cursor_moved) {
    // This block comes from row 52 of the picture but goes to row 48 of the map. It is drawn last
    // in the first step, and only when the cursor moved and the lock byte is 0x80.
    const Draw extra = copy(3, 48, 0x1000, 3, 52, 36, 4, kScreenMap, kMenuPicture);
    struct Case {
        u32 cursor, previous;
        u8 locks;
        std::vector<Draw> step1;
    } cases[] = {
        {2, 2, 0x80, {}},
        {0,
         5,
         0x80,
         {picture(5, 11, 11, 4, 0x1000), picture(1, 36, 22, 4, 0), picture(10, 41, 32, 4, 0xFFFFF000),
          extra}},
        {7, 2, 0, {fill(2, 21, 16, 4)}},
        {5,
         4,
         0,
         {fill(1, 31, 18, 4), fill(21, 31, 22, 4), picture(1, 36, 22, 4, 0x1000), fill(10, 41, 32, 4)}},
        {1, 0, 0x80, {fill(5, 11, 11, 4), picture(3, 16, 14, 4, 0x1000), extra}},
        {3, 9, 0, {picture(1, 26, 18, 4, 0x1000)}},
    };
    for (const Case& c : cases) {
        redraw(c.cursor, c.previous, c.locks);
        std::vector<Draw> want = c.step1;
        for (const Draw& d : markers(0, false, 0))
            want.push_back(d);
        EXPECT_EQ(draws(), want) << c.cursor << " from " << c.previous;
    }
}

// Output 0x20 picks the second choice but 0x21 does not, so bit 5 alone does not decide it.
TEST_F(MenuRedraw, markers_follow_the_record_index_output_mode_and_level) {
    struct Case {
        u16 record;
        u8 output, level;
        bool second;
    } cases[] = {{0, 0x20, 0, true}, {7, 0, 12, false}, {3, 0x21, 5, false}};
    for (const Case& c : cases) {
        redraw(1, 1, 0, c.record, c.output, c.level);
        EXPECT_EQ(draws(), markers(c.record, c.second, c.level)) << c.record;
    }
}

TEST_F(MenuRedraw, step_two_words_pile_up_until_the_exit) {
    redraw(1, 1);
    const std::vector<Call> copies = calls_to(kCopy);
    ASSERT_EQ(copies.size(), 5u);
    // The local, then the fill's word and the first copy's five.
    const u32 frame = kStack - 40;
    EXPECT_EQ(calls_to(kFill).at(0).sp, frame - 4);
    EXPECT_EQ(copies[0].sp, frame - 24);
    EXPECT_EQ(copies[1].sp, frame - 44);
    // The stack is back at the frame before the third copy, which has only its own five words
    // below it. Until the last copy three fills add one word each and two copies five each: 20 +
    // 12 + 40 = 72 bytes.
    EXPECT_EQ(copies[2].sp, frame - 20);
    EXPECT_EQ(copies[4].sp, frame - 72);
}

// ---- Sound-test row ----

constexpr u32 kNumber = 0x0605441A, kLength = 0x0605744C, kDivide = 0x06056648;

class SoundTestRow : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stub<kLength>([this](SH2Context& c) { c.r[0] = length_; });
        // Each entry gets its own code, from 100 to 193, and its own name address. A match in a
        // record or a drawn name can then belong to one entry only, and none equals the 0xFE in
        // the idle records.
        for (u32 n = 0; n < 94; n++) {
            put_bytes(kSoundTestTable + 2 * n, {u8(n + 100), 0xFF});
            put32(kSoundTestNames + 4 * n, 0x0607B000 + n);
        }
        // Only the first 22 entries have a picture column. The later ones are drawn as text and
        // centred by length.
        for (u32 n = 0; n < 22; n++)
            put16(kSoundTestColumns + 2 * n, 28 + n % 3);
        // Every effect record holds a code no entry has.
        for (u32 k = 0; k < 8; k++)
            put_bytes(sound::kEffectSlotRecords + 12 * k, {0xFE});
    }
    void row(u32 n) {
        g_calls.clear();
        put_bytes(kSoundTestCursor, {u8(n)});
        run(f_0605418A);
    }
    u32 length_ = 0;
};

// Entries 0 and 18 are judged by the drive status while the variant is 1: 0x0302 means entry 0 and
// 0x0303 entry 18, and 0x0102 matches neither. The other entries are heard when any of the eight
// effect records holds their code.
TEST_F(SoundTestRow, number_and_name_take_the_playing_form_while_the_entry_is_heard) {
    struct Case {
        u32 n;
        u8 variant;
        u32 drive;
        int slot; // record holding the entry's code, or -1
        bool playing;
    } cases[] = {
        {0, 1, 0x0302, -1, true},  {18, 1, 0x0302, -1, false}, {0, 1, 0x0303, -1, false},
        {18, 1, 0x0303, -1, true}, {0, 0, 0x0302, -1, false},  {0, 1, 0x0102, -1, false},
        {5, 0, 0, 7, true},        {5, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        // The record set by an earlier case is cleared again, or its entry would still count as
        // heard.
        for (u32 k = 0; k < 8; k++)
            put_bytes(sound::kEffectSlotRecords + 12 * k, {0xFE});
        if (c.slot >= 0) put_bytes(sound::kEffectSlotRecords + 12 * u32(c.slot), {u8(c.n + 100)});
        put_bytes(kGameVariant, {c.variant});
        put32(kDriveStatus, c.drive);
        stub<kNumber>();
        row(c.n);
        const u32 add = c.playing ? 0x1000 : 0;
        const Call number = calls_to(kNumber).at(0);
        EXPECT_EQ(number.r4, 21u);
        EXPECT_EQ(number.r5, 31u);
        EXPECT_EQ(number.r6, c.n);
        // The digit count is 3. Bit 15 asks for the wide digits, which take two columns each.
        EXPECT_EQ(number.r7, 0x8003u);
        EXPECT_EQ(number.stack[0], add) << c.n << " " << std::hex << c.drive;
        // The name pictures stand in two columns of the sheet, each four rows high and starting at
        // row 8. Entries 0 to 13 are 11 cells wide; later ones start at column 11 and are 13 wide.
        // Entry 18 is the fifth there, at row 8 + 4 * 4 = 24.
        const std::vector<Draw> want = {fill(28, 31, 15, 4), copy(28 + c.n % 3, 31, add, c.n < 14 ? 0 : 11,
                                                                  c.n < 14 ? 8 + 4 * c.n : 8 + 4 * (c.n - 14),
                                                                  c.n < 14 ? 11 : 13, 4)};
        EXPECT_EQ(draws(), want);
    }
}

// A free record holds 0 as its request, so an entry whose code is 0 matches it although nothing
// plays. The drawing makes no exception for this value.
TEST_F(SoundTestRow, a_request_code_of_zero_counts_as_heard_in_any_free_record) {
    put_bytes(kSoundTestTable + 2 * 3, {0});
    put_bytes(sound::kEffectSlotRecords + 12 * 4, {0});
    stub<kNumber>();
    row(3);
    EXPECT_EQ(calls_to(kNumber).at(0).stack[0], 0x1000u);
}

// The column is 35 minus half the length, rounded down: 7 bytes give 35 - 3 = 32, 12 give 29, and
// an empty name stays at 35.
TEST_F(SoundTestRow, text_names_are_centred_on_column_35_by_their_byte_count) {
    struct Case {
        u32 n, length, column;
        bool playing;
    } cases[] = {{22, 7, 32, false}, {93, 0, 35, true}, {40, 12, 29, false}};
    for (const Case& c : cases) {
        stub<kNumber>();
        length_ = c.length;
        // The code stays in the record for the next case without harm: entry 93 left 193, while
        // entry 40 looks for 140.
        if (c.playing) put_bytes(sound::kEffectSlotRecords, {u8(c.n + 100)});
        row(c.n);
        EXPECT_EQ(calls_to(kLength).at(0).r4, 0x0607B000 + c.n);
        const Call s = calls_to(kSpawn).at(0);
        EXPECT_EQ(s.pr, kReturn) << "the spawn is the routine's tail";
        EXPECT_EQ(s.sp, kStack);
        EXPECT_EQ(draws().back(), spawn(c.column, 35, c.playing ? kPlaying : kIdle, 0x0607B000 + c.n));
    }
}

class NumberDrawing : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The divisor comes in r0 and the dividend in r1. The zero test keeps the host from
        // dividing by zero, which C++ leaves undefined.
        stub<kDivide>([](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : c.r[1] / c.r[0]; });
    }
    // The value added to the cells is the fifth argument and lies on the stack. It is the caller's
    // to remove, so r15 must come back unchanged.
    void number(u32 column, u32 row, u32 value, u32 digits, u32 add) {
        g_calls.clear();
        ctx.r[15] = kStack - 4;
        put32(ctx.r[15], add);
        ctx.r[4] = column;
        ctx.r[5] = row;
        ctx.r[6] = value;
        ctx.r[7] = digits;
        mark_saved();
        ctx.pr = kReturn;
        f_0605441A(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        expect_saved();
    }
};

// Wide digits start at column 11 and take two columns: the 9 of 093 is at 11 + 18 = 29. Narrow
// digits use their value as the column. The first quotient is not cut to one digit, so 123 in two
// digits draws glyph 12 and then 3.
TEST_F(NumberDrawing, draws_each_digit_from_the_most_significant_with_leading_zeros) {
    number(21, 31, 93, 0x8003, 0x1000);
    EXPECT_EQ(draws(),
              (std::vector<Draw>{copy(21, 31, 0x1000, 11, 0, 2, 4), copy(23, 31, 0x1000, 29, 0, 2, 4),
                                 copy(25, 31, 0x1000, 17, 0, 2, 4)}));
    number(4, 2, 123, 2, 0xFFFF);
    EXPECT_EQ(draws(),
              (std::vector<Draw>{copy(4, 2, 0xFFFFFFFF, 12, 0, 1, 4), copy(5, 2, 0xFFFFFFFF, 3, 0, 1, 4)}));
    number(4, 2, 123, 0x8002, 0);
    EXPECT_EQ(draws().at(0), copy(4, 2, 0, 35, 0, 2, 4));
    // A digit count of 0 has to leave the loop before the first draw.
    number(4, 2, 123, 0x8000, 0);
    EXPECT_TRUE(draws().empty());
}

// ---- Score-table rows ----

class ScoreRows : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stub<kDivide>([](SH2Context& c) { c.r[0] = c.r[1] / c.r[0]; });
        ctx.poll_budget = 100000000; // the busy-waits tick on every pass
        // The alphabet is filled with consecutive bytes, so a name byte 'A' + i stands for glyph i
        // in the tests.
        for (u32 i = 0; i < kAlphabetSize; i++)
            put_bytes(kNameAlphabet + i, {u8('A' + i)});
    }
    void rows(u32 table) {
        g_calls.clear();
        ctx.r[4] = table;
        mark_saved();
        // macl is checked apart from the saved registers, because the routine multiplies and must
        // still give the caller its old value back.
        ctx.macl = 0x77;
        ctx.pr = kReturn;
        f_0605466C(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.macl, 0x77u);
        expect_saved();
    }
    static Draw glyph(u32 column, u32 row, u32 source_column, u32 source_row, u32 width, u32 height) {
        return copy(column, row, kScoreCellAdd, source_column, source_row, width, height, kTextMap,
                    kScoreGlyphs);
    }
    // Writes only the fields the rows read: two bytes at the start, the score as a long word at
    // offset 4 and the three name bytes at offset 10.
    void entry(u32 table, u32 k, u8 flags, u8 stage, u32 score, std::initializer_list<u8> name) {
        const u32 e = kTopTenTables + kScoreTableSize * table + kScoreEntrySize * k;
        put_bytes(e, {flags, stage});
        put32(e + 4, score);
        put_bytes(e + 10, name);
    }
};

// Glyphs are three cells wide and 14 to a sheet row: 'P' is glyph 15, so it is the second one of
// the row at 16, and 'Z' is glyph 25, at column 3 * 11.
TEST_F(ScoreRows, draws_name_score_and_marks_of_the_five_top_entries) {
    entry(3, 0, 0x83, 0x0A, 12345678, {'A', 'P', 'Z'});
    entry(3, 1, 0x00, 0xFF, 0, {0x80, 'A' + 36, 'A' + 39});
    entry(3, 4, 0x02, 0x0F, 100000000u, {'A' + 26, 'A' + 37, 'A' + 38});
    rows(3);
    const std::vector<Draw> d = draws();
    // An entry takes three name glyphs, eight digits and then four marks, or only two for entries
    // 1 and 4. Entries 2 and 3 are left unset and still drawn in full.
    ASSERT_EQ(d.size(), 15u + 13u + 15u + 15u + 13u);
    // Entry 0.
    EXPECT_EQ(d[0], glyph(10, 12, 0, 10, 3, 6));
    EXPECT_EQ(d[1], glyph(13, 12, 3, 16, 3, 6));
    EXPECT_EQ(d[2], glyph(16, 12, 3 * 11, 16, 3, 6));
    for (u32 p = 0; p < 8; p++)
        EXPECT_EQ(d[3 + p], glyph(21 + 2 * p, 12, 2 * (p + 1), 4, 2, 6)) << p;
    EXPECT_EQ(d[11], glyph(38, 12, 1, 0, 1, 4));
    EXPECT_EQ(d[12], glyph(39, 12, 6, 0, 1, 4));
    EXPECT_EQ(d[13], glyph(40, 12, 2, 0, 1, 4));
    EXPECT_EQ(d[14], glyph(41, 12, 11, 0, 2, 4));
    // Entry 1: bytes outside the alphabet and the last glyphs, zeros, the wide mark.
    EXPECT_EQ(d[15], glyph(10, 20, 108, 22, 3, 6));
    EXPECT_EQ(d[16], glyph(13, 20, 39, 16, 3, 6));
    EXPECT_EQ(d[17], glyph(16, 20, 108, 22, 3, 6));
    for (u32 p = 0; p < 8; p++)
        EXPECT_EQ(d[18 + p], glyph(21 + 2 * p, 20, 0, 4, 2, 6));
    EXPECT_EQ(d[26], glyph(38, 20, 13, 0, 3, 4));
    EXPECT_EQ(d[27], glyph(41, 20, 5, 0, 2, 4));
    // Entry 4 at row 44: a first quotient of 10, then seven zeros.
    const size_t e4 = 15 + 13 + 15 + 15;
    EXPECT_EQ(d[e4], glyph(10, 44, 6, 22, 3, 6));
    EXPECT_EQ(d[e4 + 1], glyph(13, 44, 0, 22, 3, 6));
    EXPECT_EQ(d[e4 + 2], glyph(16, 44, 3, 22, 3, 6));
    // The leading digit is not limited to 9: 100000000 / 10000000 = 10, which selects column 2 *
    // 10 = 20 of the digit sheet.
    EXPECT_EQ(d[e4 + 3], glyph(21, 44, 20, 4, 2, 6));
    EXPECT_EQ(d[e4 + 4], glyph(23, 44, 0, 4, 2, 6));
    EXPECT_EQ(d[e4 + 12], glyph(41, 44, 9, 0, 2, 4));
}

TEST_F(ScoreRows, waits_after_each_entry_by_counting_in_emulated_time) {
    // The recorded copies show how far the budget had run at each.
    std::vector<i32> budget_at_rows;
    g_behaviour[kCopy] = [&](SH2Context& c) {
        // Column 10 is used by the first name glyph of a row, so the budget is noted once for each
        // entry.
        if (c.r[4] == 10) budget_at_rows.push_back(c.poll_budget);
    };
    rows(0);
    ASSERT_EQ(budget_at_rows.size(), 5u);
    for (size_t k = 1; k < 5; k++)
        EXPECT_GE(budget_at_rows[k - 1] - budget_at_rows[k], 0x10000) << k;
}

// Only the chosen table holds scores other than 0. Entry k has 11111111 * (k + 1), so its first
// digit is k + 1 and a row taken from a wrong table or entry shows up at once.
TEST_F(ScoreRows, reads_the_entries_of_the_chosen_table) {
    for (u32 table : {0u, 7u}) {
        for (u32 t = 0; t < 8; t++)
            for (u32 k = 0; k < 5; k++)
                entry(t, k, 0, 0x0F, t == table ? 11111111u * (k + 1) % 100000000u : 0, {0, 0, 0});
        rows(table);
        const std::vector<Draw> d = draws();
        // Every entry makes 13 draws here, and the fourth is the leading digit, after the three
        // name glyphs. r7 is the source column, two for each digit value.
        for (u32 k = 0; k < 5; k++)
            EXPECT_EQ(d[13 * k + 3].r7, 2 * (k + 1)) << table << " " << k;
    }
}

// ---- Score-table screen ----

constexpr u32 kSprites = 0x06053C3C, kService = 0x06053BDA, kBlink = 0x06053DF2, kSound = 0x060120EC,
              kToTables = 0x06051698, kRows = 0x0605466C, kStep = 0x06051C60, kButton = 0x06051D20,
              kToMenu = 0x0605159E;

class ScoreScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ctx.poll_budget = 100000000;
        stubs<kSprites, kBlink, kSound, kToTables, kRows, kToMenu>();
        // Each frame takes the next pad step and Start answer.
        stub<kService>([this](SH2Context&) { frame_++; });
        // The service stub counts the frames and the pad stub uses the count as its index. Steps
        // beyond the end of the list read as 0, no movement.
        stub<kStep>([this](SH2Context& c) { c.r[0] = frame_ - 1 < steps_.size() ? steps_[frame_ - 1] : 0; });
        // This answer is what ends the screen's loop, so a test must set start_frame_ to a frame
        // the loop will reach.
        stub<kButton>([this](SH2Context& c) { c.r[0] = frame_ == start_frame_; });
        for (u32 t = 0; t < 8; t++)
            put32(kScoreTitles + 4 * t, 0x0607B100 + t);
    }
    void run_screen() {
        mark_saved();
        ctx.pr = kReturn;
        f_06054516(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    std::vector<u32> tables_drawn() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kRows))
            out.push_back(c.r4);
        return out;
    }
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kSound))
            out.push_back(c.r4);
        return out;
    }
    u32 frame_ = 0, start_frame_ = 0;
    std::vector<u32> steps_;
};

// The service has already run once when the first step is read. From table 6 the steps lead to 7,
// are held there twice, and lead back to 6, so three tables are drawn. Sound 10 is played for all
// four steps, including the two that change nothing.
TEST_F(ScoreScreen, starts_on_the_record_index_table_and_steps_within_0_to_7) {
    put32(kDifficultySetting, 6);
    steps_ = {1, 1, 1, 0xFFFFFFFF};
    start_frame_ = 5;
    run_screen();
    EXPECT_EQ(tables_drawn(), (std::vector<u32>{6, 7, 6}));
    EXPECT_EQ(sounds(), (std::vector<u32>{0x8033, 10, 10, 10, 10, 0x8031}));
    // The first drawing needs no wipe. The two changes of table make five fills each.
    EXPECT_EQ(count(kFill), 10u);
    const std::vector<Draw> spawns = [&] {
        std::vector<Draw> s;
        for (const Draw& d : draws())
            if (d.kind == kSpawn) s.push_back(d);
        return s;
    }();
    EXPECT_EQ(spawns,
              (std::vector<Draw>{spawn(17, 9, 0xFFFFAEC0, 0x0607B106), spawn(17, 9, 0xFFFFAEC0, 0x0607B107),
                                 spawn(17, 9, 0xFFFFAEC0, 0x0607B106)}));
    EXPECT_EQ(get32(kMenuPrevious), 5u);
    EXPECT_EQ(get16(kScoreViewState), 2u);
    EXPECT_EQ(get32(kDifficultySetting), 6u);
    // One frame before the set-up, one after Start, then the tail call.
    EXPECT_EQ(position(kService, 0), 1);
    EXPECT_LT(position(kSound, 0), position(kToTables, 0));
    EXPECT_EQ(count(kService), 7u);
    EXPECT_EQ(g_calls.back().address, kService);
    EXPECT_EQ(g_calls.back().r4, 0u);
    EXPECT_EQ(g_calls.back().pr, kReturn);
    for (const Call& c : calls_to(kBlink))
        EXPECT_EQ(c.r4, 1u);
}

TEST_F(ScoreScreen, wipes_the_five_rows_from_the_top_before_redrawing) {
    put32(kDifficultySetting, 0);
    steps_ = {0, 1};
    // Start arrives in the same frame as the step, and the new table must still be drawn before
    // the screen is left.
    start_frame_ = 2;
    run_screen();
    std::vector<Draw> fills;
    for (const Draw& d : draws())
        if (d.kind == kFill) fills.push_back(d);
    // The fills lie eight rows apart like the entries. Column 10 and a width of 33 reach to column
    // 42, where the last two-cell mark of a row ends.
    EXPECT_EQ(fills, (std::vector<Draw>{fill(10, 12, 33, 6), fill(10, 20, 33, 6), fill(10, 28, 33, 6),
                                        fill(10, 36, 33, 6), fill(10, 44, 33, 6)}));
    EXPECT_EQ(tables_drawn(), (std::vector<u32>{0, 1}));
    // The fifth fill must come before the second drawing of the rows, or it would erase an entry
    // that was just drawn.
    EXPECT_LT(position(kFill, 4), position(kRows, 1));
}

} // namespace
