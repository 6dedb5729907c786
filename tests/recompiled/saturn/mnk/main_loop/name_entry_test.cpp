// The ranking name entry's pieces: the name filter, the large characters,
// one player's entry (choice, enter, step back, finishing and its blink) and
// the completion.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "tests/recompiled/saturn/mnk/main_loop/select_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;

constexpr u32 kPatterns = 0x0606A110, kReplacements = 0x0606A128;
constexpr u32 kName = 0x060A0100;
constexpr u16 kRight = 0x8000, kLeft = 0x4000, kStart = 0x0800, kA = 0x0400, kC = 0x0200, kB = 0x0100;
constexpr u32 kField = 0x060C1000;

class NameEntry : public SelectTest {
  protected:
    void SetUp() override {
        SelectTest::SetUp();
        // Charset: 'A'.. then the back mark at 40 and the end mark at 41.
        for (u32 k = 0; k < 40; k++)
            put_bytes(kEntryCharset + k, {u8(65 + k)});
        put_bytes(kEntryCharset + 40, {62, 61});
        put_words(kEntryPlayerMasks, {0x0004, 0x0008});
        put32(kEntryFieldAddress, kField);
        put32(kEntryFieldAddress + 4, kField + 0x800);
        put32(kScreenTimer, 1000);
        for (u32 k = 0; k < 24; k++)
            put_bytes(kPatterns + k, {0});
    }
    void names(u32 at, const char* three) {
        for (u32 k = 0; k < 3; k++)
            put_bytes(at + k, {u8(three[k])});
    }
    std::string name_at(u32 at) const {
        std::string s;
        for (u32 k = 0; k < 3; k++)
            s += char(get8(at + k));
        return s;
    }
    // One entry frame of player p with the pad words given.
    void frame(u32 p, u16 pressed, u16 repeat) {
        put16(p ? kPad2Pressed : kPad1Pressed, pressed);
        put16(p ? kPad2Repeat : kPad1Repeat, repeat);
        put_bytes(kSubModeByte, {1});
        call_routine(f_0600AF6C, p);
        EXPECT_EQ(ctx.r[0], repeat);
    }
    void initialise(u32 p) {
        put_bytes(kSubModeByte, {0});
        call_routine(f_0600AF6C, p);
    }
    u32 position(u32 p) const { return get32(kEntryCursor + 8 * p); }
    u32 choice(u32 p) const { return get32(kEntryCursor + 8 * p + 4); }
    // The first cell word of the glyph at the name field's position k of player p.
    u32 glyph(u32 p, u32 k) const { return get16(get32(kEntryFieldAddress + 4 * p) + 6 * k); }
    bool done(u32 p) const { return get16(kEntryDoneMask) & (p ? 8 : 4); }
};

TEST_F(NameEntry, character_compare_treats_42_as_any_code_below_65) {
    struct Case {
        u32 code, pattern, result;
    } cases[] = {{64, 42, 0},    {0, 42, 0},    {42, 42, 0},   {65, 42, ~0u}, {90, 42, ~0u}, {200, 42, ~0u},
                 {0x141, 65, 0}, {66, 65, ~0u}, {97, 65, ~0u}, {42, 43, ~0u}, {48, 0x130, 0}};
    for (const Case& c : cases) {
        call_routine(f_0600AC9C, c.code, c.pattern);
        EXPECT_EQ(ctx.r[0], c.result) << c.code << " " << c.pattern;
    }
}

TEST_F(NameEntry, filter_replaces_with_the_first_matching_patterns_substitute) {
    names(kPatterns + 3 * 2, "B*D");
    names(kReplacements + 3 * 2, "XYZ");
    names(kPatterns + 3 * 5, "***");
    names(kReplacements + 3 * 5, "NUM");
    names(kPatterns + 3 * 6, "B1D");
    names(kReplacements + 3 * 6, "ZZZ");
    names(kPatterns + 3 * 7, "XYZ");
    names(kReplacements + 3 * 7, "QQQ");
    struct Case {
        const char* in;
        const char* out;
        u32 result;
    } cases[] = {
        {"B1D", "XYZ", ~0u}, {"BAD", "BAD", 0}, {"12@", "NUM", ~0u}, {"1A2", "1A2", 0}, {"b1d", "b1d", 0}};
    for (const Case& c : cases) {
        names(kName, c.in);
        put_bytes(kName + 3, {0x77});
        call_routine(f_0600ACFA, kName);
        EXPECT_EQ(name_at(kName), c.out) << c.in;
        EXPECT_EQ(ctx.r[0], c.result) << c.in;
        EXPECT_EQ(get8(kName + 3), 0x77u);
    }
}

TEST_F(NameEntry, large_characters_start_at_nine_per_code_plus_the_attribute_and_wrap) {
    put32(kEntryCursor, 2);
    put32(kEntryCursor + 4, 0); // 'A'
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 r4, r5, r6, r7;
        u32 target, first;
    } cases[] = {
        {"plain A at the cursor", f_0600AD84, 0x10000, 0, 0, 0, kField + 12, 162},
        {"alternate A", f_0600ADD0, 0, 0, 0, 0, kField + 12, 0xA0A2},
        {"blank", f_0600AE8E, 0, 0, 0, 0, kField + 12, 0},
        {"code 46 wraps", f_0600AE1E, 1, 1, 46, 0, kField + 0x806, 0xFFF7},
        {"code 45", f_0600AE1E, 0, 0, 0x12D, 0, kField, 0xFFEE},
        {"anywhere", f_0600AE66, 0x25E5E414, 47, 0xFFFC, 0, 0x25E5E414, 0xFFFC},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        call_routine(c.fn, c.r4, c.r5, c.r6, c.r7);
        auto runs = calls_to(entry::kFillCellRun);
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_EQ(runs[0].r4, c.target) << c.what;
        EXPECT_EQ(runs[0].r5, c.first) << c.what;
        EXPECT_EQ(runs[0].r6, 3u);
        EXPECT_EQ(runs[0].r7, 3u);
    }
    put32(kTextLanguage, 1);
    put32(kScreenBlockTable + 8 + 4, 0x06071234);
    call_routine(f_0600AD64, 0x400, 1);
    auto blocks = calls_to(entry::kBlockCells);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].r4, 0x400u);
    EXPECT_EQ(blocks[0].r5, 0x06071234u);
}

TEST_F(NameEntry, initialising_fills_the_name_and_record_with_the_unentered_code) {
    put32(kEntryCursor + 8, 2);
    put32(kEntryCursor + 12, 9);
    initialise(1);
    EXPECT_EQ(position(1), 0u);
    EXPECT_EQ(choice(1), 0u);
    EXPECT_EQ(name_at(kEntryName + 4), "@@@");
    EXPECT_EQ(name_at(kPlayRecords + 16 + 10), "@@@");
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NameEntry, choosing_and_entering_three_characters_completes_with_one_sound) {
    initialise(0);
    frame(0, kA, kRight | kA); // the choice moves first, then B (index 1) is entered
    EXPECT_EQ(name_at(kEntryName), "B@@");
    EXPECT_EQ(position(0), 1u);
    EXPECT_EQ(sounds(), (std::vector<u32>{7, 9}));
    g_calls.clear();
    frame(0, 0, kLeft | kRight);
    EXPECT_EQ(choice(0), 1u);
    EXPECT_TRUE(sounds().empty());
    frame(0, 0, kLeft);
    frame(0, 0, kLeft);
    EXPECT_EQ(choice(0), 41u) << "wraps below 0";
    frame(0, 0, kRight);
    EXPECT_EQ(choice(0), 0u) << "wraps past 41";
    frame(0, kC, kC);
    g_calls.clear();
    frame(0, kA, kA);
    EXPECT_EQ(name_at(kEntryName), "BAA");
    EXPECT_TRUE(done(0));
    EXPECT_EQ(sounds(), (std::vector<u32>{0x8008})) << "no sound 9 for the third";
    EXPECT_EQ(name_at(kPlayRecords + 10), "BAA");
}

TEST_F(NameEntry, step_back_and_finishing_keys_follow_the_selected_mark) {
    struct Case {
        const char* what;
        u32 entered; // characters entered before
        u32 index;
        u16 pressed;
        bool finished;
        u32 position_after;
        const char* name;
    } cases[] = {
        {"B steps back", 2, 3, kB | kA, false, 1, "AA@"},
        {"back mark steps back", 1, 40, kA, false, 0, "A@@"},
        {"back at 0 does nothing", 0, 40, kC, false, 0, "@@@"},
        {"start finishes", 1, 3, kStart | kB, true, 1, "AD@"},
        {"start with back mark stores it", 0, 40, kStart, true, 0, ">@@"},
        {"end mark finishes on A", 1, 41, kA, true, 1, "A@@"},
        {"end mark finishes on B", 2, 41, kB, true, 2, "AA@"},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kEntryDoneMask, 0);
        initialise(0);
        for (u32 k = 0; k < c.entered; k++)
            frame(0, kA, kA);
        put32(kEntryCursor + 4, c.index);
        g_calls.clear();
        frame(0, c.pressed, c.pressed);
        EXPECT_EQ(done(0), c.finished) << c.what;
        EXPECT_EQ(position(0), c.position_after) << c.what;
        EXPECT_EQ(name_at(kEntryName), c.name) << c.what;
        EXPECT_EQ(sounds(), c.finished ? std::vector<u32>{0x8008} : std::vector<u32>{}) << c.what;
    }
}

TEST_F(NameEntry, time_out_and_idle_finish_with_the_selected_character) {
    struct Case {
        i32 timer;
        u32 idle;
        bool finished;
    } cases[] = {{-1, 0, true}, {0, 900, false}, {0, 901, true}, {5, 0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        put16(kEntryDoneMask, 0);
        initialise(1);
        put32(kEntryCursor + 12, 2);
        put32(kScreenTimer, u32(c.timer));
        put32(kEntryIdleFrames, c.idle);
        g_calls.clear();
        frame(1, 0, 0);
        EXPECT_EQ(done(1), c.finished) << c.timer << " " << c.idle;
        EXPECT_EQ(name_at(kEntryName + 4), c.finished ? "C@@" : "@@@");
        EXPECT_EQ(count(entry::kFillCellRun), c.finished ? 0u : 1u) << "a finishing frame draws nothing";
    }
}

TEST_F(NameEntry, cursor_and_finished_name_blink_in_their_phases) {
    initialise(0);
    put32(kEntryCursor + 4, 1);
    put32(kSecondPassCounter, 8);
    frame(0, 0, 0);
    EXPECT_EQ(glyph(0, 0), 171u) << "plain on frames with bit 3";
    put32(kSecondPassCounter, 16);
    frame(0, 0, 0);
    EXPECT_EQ(glyph(0, 0), 0xA000u + 171);
    names(kEntryName, "ABC");
    put16(kEntryDoneMask, 4);
    struct Case {
        u32 frames, position, first;
    } cases[] = {{0, 0, 0xA000 + 162}, {5, 1, 171}, {2, 2, 0xA000 + 180}};
    for (const Case& c : cases) {
        put32(kSecondPassCounter, c.frames);
        frame(0, kA, kRight);
        EXPECT_EQ(glyph(0, c.position), c.first) << c.frames;
    }
    g_calls.clear();
    put32(kSecondPassCounter, 7);
    frame(0, kA, kRight);
    EXPECT_TRUE(g_calls.empty()) << "the fourth frame of four draws nothing";
    EXPECT_EQ(choice(0), 1u);
    put_bytes(kSubModeByte, {2});
    put16(kPad1Repeat, 0x1234);
    call_routine(f_0600AF6C, 0);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NameEntry, completion_filters_the_name_before_the_record_gets_it) {
    names(kPatterns, "A**");
    names(kReplacements, "OK!");
    names(kEntryName + 4, "A1@");
    put16(kEntryDoneMask, 4);
    call_routine(f_0600AEBE, 1);
    EXPECT_EQ(get16(kEntryDoneMask), 12u);
    EXPECT_EQ(name_at(kEntryName + 4), "OK!");
    EXPECT_EQ(name_at(kPlayRecords + 16 + 10), "OK!");
    EXPECT_EQ(sounds(), (std::vector<u32>{0x8008}));
}

} // namespace
