// The enemy hit handling: the flash, the hit sound and the low-health blink
// around each form's hit test.
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kMainTest = 0x0602535C, kPreviousScan = 0x06025092, kRowTest = 0x06025110;
constexpr u32 kStart = 0x06033000, kStep = 0x06033010, kSize = 0x140000;
constexpr u32 kMinus = 0xFFFFFFFF;
constexpr u16 kFlash = 0x7C1F, kBase = 0x0421, kOther = 0x5555;

// A hit test as the handling sees it: r4-r6, and the row test's three stack
// arguments (size, record, report-only flag); it answers from g_answers.
struct TestCall {
    u32 address, r4, r5, r6, r7, size, record, flag;
};
inline std::vector<TestCall> g_tests;
template <u32 A> void hit_test_stand_in(SH2Context& c) {
    const u32 sp = c.r[15];
    g_tests.push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(sp), get32(sp + 4), get32(sp + 8)});
    c.r[0] = next_answer();
    rts(c);
}

struct Form {
    SH2Fn fn;
    u32 test;
    bool row;
};
constexpr Form kForms[] = {
    {f_06024826, kMainTest, false},
    {f_06024A90, kPreviousScan, false},
    {f_06024632, kRowTest, true},
};

class HitHandlingTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        g_tests.clear();
        stand_in(kMainTest, hit_test_stand_in<kMainTest>);
        stand_in(kPreviousScan, hit_test_stand_in<kPreviousScan>);
        stand_in(kRowTest, hit_test_stand_in<kRowTest>);
        record(0x00, 3, kFlash, 0x21, 0);
        put16(kObject + slot::kColour, kOther);
        put16(kObject + slot::kBaseColour, kBase);
        put16(kObject + slot::kHitPoints, 50);
        put32(kStageFrameCounter, 1); // 50 hit points below a threshold blink on every 64th frame
    }
    void record(u32 flags, u32 length, u32 colour, u32 sound, u32 threshold) {
        put_bytes(kRecord, {u8(flags), u8(length)});
        put16(kRecord + reaction::kFlashColour, colour);
        put_bytes(kRecord + 4, {9, u8(sound)});
        put16(kRecord + reaction::kThreshold, threshold);
    }
    u32 handle(const Form& f, std::vector<u32> answers) {
        g_answers = std::move(answers);
        g_answered = 0;
        g_tests.clear();
        g_calls.clear();
        if (f.row) return call(f.fn, kObject, kStart, kStep, 0x12340004, {kSize, kRecord});
        return call(f.fn, kObject, kRecord);
    }
    u32 flash() const { return get8(kObject + slot::kFlash); }
    u32 colour() const { return get16(kObject + slot::kColour); }
    int sounds() const { return count(callee::kSoundRequest); }
    // The one hit test of the last call made in mode m.
    void expect_test(const Form& f, u32 mode) {
        ASSERT_EQ(g_tests.size(), 1u);
        const TestCall& t = g_tests[0];
        EXPECT_EQ(t.address, f.test);
        EXPECT_EQ(t.r4, kObject);
        if (f.row) {
            EXPECT_EQ(t.r5, kStart);
            EXPECT_EQ(t.r6, kStep);
            EXPECT_EQ(t.r7, 0x12340004u);
            EXPECT_EQ(t.size, kSize);
            EXPECT_EQ(t.record, kRecord);
            EXPECT_EQ(t.flag, mode);
        } else {
            EXPECT_EQ(t.r5, kRecord);
            EXPECT_EQ(t.r6, mode);
        }
    }
};

TEST_F(HitHandlingTest, idle_hits_start_the_flash_and_the_sound_and_a_kill_returns_at_once) {
    struct Case {
        u32 answer, length, result, flash;
        int sounds;
        u16 colour; // threshold 100 above the hit points 50: the blink writes the base colour
    } cases[] = {
        {kMinus, 3, kMinus, 0, 0, kOther}, // no flash, no sound, no blink
        {1, 3, 1, 3, 1, kBase},
        {1, 0, 1, 0, 1, kBase}, // a flash length of 0 starts nothing
        {0, 3, 0, 0, 0, kBase},
        {2, 3, 2, 0, 0, kBase}, // other values are no hit
    };
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            SetUp();
            record(0x80, c.length, kFlash, 0x21, 100);
            EXPECT_EQ(handle(f, {c.answer}), c.result);
            expect_test(f, 0);
            EXPECT_EQ(flash(), c.flash);
            EXPECT_EQ(sounds(), c.sounds);
            if (c.sounds) {
                EXPECT_EQ(g_calls.back().r4, 0x21u);
            }
            EXPECT_EQ(colour(), c.colour);
        }
}

TEST_F(HitHandlingTest, a_running_flash_counts_down_and_alternates_the_colours) {
    for (const Form& f : kForms) {
        SetUp();
        record(0x00, 4, kFlash, 0x21, 0);
        EXPECT_EQ(handle(f, {1}), 1u); // starts a flash of 4
        EXPECT_EQ(colour(), kOther);   // the starting call leaves the colour alone
        const u16 want[] = {kFlash, kBase, kFlash, kBase};
        for (u32 n = 0; n < 4; n++) {
            EXPECT_EQ(handle(f, {0}), 0u);
            EXPECT_EQ(flash(), 3 - n);
            EXPECT_EQ(colour(), want[n]) << n;
            expect_test(f, 0);
        }
        EXPECT_EQ(handle(f, {0}), 0u); // idle again
        EXPECT_EQ(flash(), 0u);
    }
}

TEST_F(HitHandlingTest, hits_during_an_unheld_flash) {
    struct Case {
        u32 flags, answer, result, mode;
        bool sound_unless_row;
    } cases[] = {
        {0x80, 1, 0, 1, false}, // guarded: contact only, no hit reported
        {0x80, kMinus, 0, 1, false},
        {0x00, 1, 1, 0, true},            // the row form plays no sound here
        {0x00, kMinus, kMinus, 0, false}, // returned as it came, without the blink
    };
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            SetUp();
            record(c.flags, 9, kFlash, 0x21, 100);
            put8(kObject + slot::kFlash, 2);
            EXPECT_EQ(handle(f, {c.answer}), c.result);
            expect_test(f, c.mode);
            EXPECT_EQ(flash(), 1u); // counted down, not reloaded
            EXPECT_EQ(colour(), kFlash);
            EXPECT_EQ(sounds(), c.sound_unless_row && !f.row ? 1 : 0);
        }
}

TEST_F(HitHandlingTest, a_held_flash_keeps_its_count_and_runs_the_blink) {
    constexpr u16 kHeld = kFlash | reaction::kHold;
    struct Case {
        u32 flags, answer, result, mode;
        int sounds;
    } cases[] = {
        {0x80, 1, 0, 1, 0}, {0x00, 1, 1, 0, 1}, {0x00, kMinus, kMinus, 0, 0}, // returned after the blink
    };
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            SetUp();
            record(c.flags, 9, kHeld, 0x21, 100);
            put8(kObject + slot::kFlash, 5);
            for (int n = 0; n < 3; n++) {
                put16(kObject + slot::kColour, kOther);
                EXPECT_EQ(handle(f, {c.answer}), c.result);
                expect_test(f, c.mode);
                EXPECT_EQ(flash(), 5u);
                EXPECT_EQ(sounds(), c.sounds);
                EXPECT_EQ(colour(), kBase);
            }
        }
}

TEST_F(HitHandlingTest, the_low_health_blink_quickens_as_the_hit_points_fall) {
    struct Case {
        u16 threshold, hp;
        u32 frame;
        u16 colour;
        int shifts; // shift calls: one per bit tried from bit 15, one for the mask
    } cases[] = {
        {0, 1, 0, kOther, 0},   // no threshold
        {10, 10, 0, kBase, 0},  // not below it
        {10, 0, 0, kBase, 0},   // 0 hit points
        {10, 1, 0, kOther, 15}, // bits 15 to 1 tried, none set
        {10, 2, 4, kFlash, 16}, // bit 1: every 4th frame
        {10, 3, 5, kBase, 16},
        {10, 7, 8, kFlash, 15}, // bit 2: every 8th frame
        {10, 7, 12, kBase, 15},
        {0x8000, 0x7FFF, 0x10000, kFlash, 3}, // every 65536th frame
        {0x8000, 0x8000, 0x10000, kFlash, 2}, // negative hit points: bit 15
        {0x8000, 0x8000, 0x18000, kBase, 2},
        {0xFFFF, 0xFFFF, 0x30000, kFlash, 2}, // every value of the hit points lies below
    };
    for (const Form& f : kForms)
        for (const Case& c : cases) {
            SetUp();
            record(0x00, 3, kFlash, 0x21, c.threshold);
            put16(kObject + slot::kHitPoints, c.hp);
            put32(kStageFrameCounter, c.frame);
            EXPECT_EQ(handle(f, {0}), 0u);
            EXPECT_EQ(colour(), c.colour) << c.threshold << " " << c.hp << " " << c.frame;
            EXPECT_EQ(count(callee::kShiftLeft) + count(callee::kShiftRight), c.shifts);
        }
}

TEST_F(HitHandlingTest, blink_masks_come_from_the_shift_routines) {
    record(0x00, 3, kFlash, 0x21, 100);
    put16(kObject + slot::kHitPoints, 5); // bit 2
    handle(kForms[0], {0});
    std::vector<Call> shifts;
    for (const Call& c : g_calls)
        if (c.address == callee::kShiftLeft || c.address == callee::kShiftRight) shifts.push_back(c);
    ASSERT_EQ(shifts.size(), 15u); // bits 15 to 2, then the mask
    for (u32 k = 0; k < 14; k++) {
        EXPECT_EQ(shifts[k].address, callee::kShiftLeft);
        EXPECT_EQ(shifts[k].r0, 1u);
        EXPECT_EQ(shifts[k].r1, 15 - k);
    }
    EXPECT_EQ(shifts[14].address, callee::kShiftRight);
    EXPECT_EQ(shifts[14].r0, 0xFFFFu);
    EXPECT_EQ(shifts[14].r1, 13u);
}

TEST_F(HitHandlingTest, contact_only_form_blinks_or_counts_first_and_never_starts_a_flash) {
    struct Case {
        u32 flash, answer, result, flash_after;
        u16 colour;
        int sounds;
    } cases[] = {
        {0, 1, 1, 0, kBase, 1}, {0, kMinus, kMinus, 0, kBase, 1}, // the sound also for -1
        {0, 0, 0, 0, kBase, 0}, {2, 0, 0, 1, kFlash, 0},          // counted down; no blink
        {1, 2, 2, 0, kBase, 1},                                   // any non-zero result plays the sound
    };
    for (const Case& c : cases) {
        SetUp();
        record(0x80, 7, kFlash, 0x21, 100);
        put8(kObject + slot::kFlash, c.flash);
        g_answers = {c.answer};
        EXPECT_EQ(call(f_06024998, kObject, kRecord), c.result);
        ASSERT_EQ(g_tests.size(), 1u);
        EXPECT_EQ(g_tests[0].address, kMainTest);
        EXPECT_EQ(g_tests[0].r6, 1u);
        EXPECT_EQ(flash(), c.flash_after);
        EXPECT_EQ(colour(), c.colour);
        EXPECT_EQ(sounds(), c.sounds);
    }
}

// The road of a shot's hit through the program's own test and record: the
// damage routine's 1 starts the flash and the sound, the entry is scored and
// spent; a second call counts the flash down and finds nothing.
class HitRoadTest : public HitTest {};

TEST_F(HitRoadTest, a_shot_entry_through_the_main_test_and_the_record) {
    lists(1, 0);
    put8(kObject, 0x2D);
    place(kObject, 0, 0, 0, 0x01);
    shape(shape::kBoxes, 1, 0);
    box_part(0, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)});
    const u32 e = add_box(1, 0x01, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}, 2);
    put_bytes(kRecord, {0x00, 2});
    put16(kRecord + reaction::kFlashColour, kFlash);
    put_bytes(kRecord + 4, {0, 0x33});
    put16(kObject + slot::kBaseColour, kBase);
    g_answers = {1};
    EXPECT_EQ(call(f_06024826, kObject, kRecord), 1u);
    EXPECT_EQ(called(),
              (std::vector<u32>{callee::kPush, callee::kDamage, callee::kScoring, callee::kSoundRequest}));
    EXPECT_EQ(g_calls[2].r4, e);
    EXPECT_EQ(g_calls[3].r4, 0x33u);
    EXPECT_EQ(get8(e), 0u);
    EXPECT_EQ(get8(kOwnerA + slot::kLastHitKind), 0x2Du);
    EXPECT_EQ(get8(kObject + slot::kFlash), 2u);
    g_calls.clear();
    EXPECT_EQ(call(f_06024826, kObject, kRecord), 0u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kObject + slot::kFlash), 1u);
    EXPECT_EQ(get16(kObject + slot::kColour), kFlash);
}

TEST_F(HitRoadTest, a_row_of_points_through_the_program_row_test) {
    lists(1, 0);
    place(kObject, 0, 0, 0, 0x01);
    put_vec(kCameraX, 0, 0, fx(256));
    put32(rq::kScreenWidth, 352);
    put32(rq::kScreenHeight, 224);
    put_vec(kStart, fx(-10), 0, 0);
    put_vec(kStep, fx(10), 0, 0);
    const u32 e = add_box(1, 0x01, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}, 2);
    put8(kOwnerA + slot::kFlags, slot::kStaysLive);
    put_bytes(kRecord, {0x00, 4});
    put16(kRecord + reaction::kFlashColour, kFlash);
    put_bytes(kRecord + 4, {0, 0x33});
    g_answers = {0xFFFFFFFF};
    EXPECT_EQ(call(f_06024632, kObject, kStart, kStep, 3, {kSize, kRecord}), 0xFFFFFFFFu);
    // Every point lies inside the widened box: one damage call, and the live
    // entry recorded and scored at each point.
    std::vector<u32> calls;
    for (u32 a : called())
        if (a != rq::kAbsolute) calls.push_back(a);
    EXPECT_EQ(calls,
              (std::vector<u32>{callee::kDamage, callee::kScoring, callee::kScoring, callee::kScoring}));
    const auto damage = std::find_if(g_calls.begin(), g_calls.end(),
                                     [](const Call& c) { return c.address == callee::kDamage; });
    ASSERT_NE(damage, g_calls.end());
    EXPECT_EQ(damage->r4, kObject);
    EXPECT_EQ(damage->r5, kRecord);
    EXPECT_EQ(damage->r6, e);
    EXPECT_EQ(get8(kObject + slot::kFlash), 0u);
    EXPECT_EQ(get8(e), 0x01u);
}

} // namespace
} // namespace stv_test
