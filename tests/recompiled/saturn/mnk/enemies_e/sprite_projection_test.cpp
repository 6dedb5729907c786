// Projection: the depth level (halved, 1 from 1024.0, rising behind the
// camera), the zoom words from 1.5 / depth, the draw state and the screen
// position; the biased level; the append's refusals (depth, full list,
// pattern word) and the combined routine's result word.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// Camera x, y and z as three longs at +0, +4 and +8, in 16.16 fixed point like the record's
// position.
constexpr u32 kCamera = 0x060900E0;
constexpr u32 kCount = 0x060B59BE;
constexpr u32 kList = 0x060B59C0;
constexpr u32 kRecord = 0x06030010;
// At kRecord + 0x74, clear of the record fields these tests read, the last of which is the word at
// +0x54.
constexpr u32 kResultWord = 0x06030084;
constexpr u32 kCameraZ = 0x10000000;

class Projection : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        put32(kCamera, 0x00300000);
        put32(kCamera + 4, 0xFFF00000);
        put32(kCamera + 8, kCameraZ);
    }
    // Places the record relative to the camera: depth is camera z minus record z, so a larger
    // depth means a smaller z. The sums wrap, which lets unsigned arguments stand for negative
    // ones: dy 0xFFFE0000 is -2.0, and depth 0xFFFD0000 is 3.0 behind the camera. Byte 1, the draw
    // state, starts at 0 so that a 1 found later was written by the routine.
    void record(u32 depth, u32 dx = 0, u32 dy = 0, u32 pattern = 1) {
        put_bytes(kRecord, {8, 0});
        put16(kRecord + 4, pattern);
        put32(kRecord + 0x24, get32(kCamera) + dx);
        put32(kRecord + 0x28, get32(kCamera + 4) + dy);
        put32(kRecord + 0x2C, kCameraZ - depth);
    }
    // r5 holds a filler pattern for the routines tested without a second argument. The bias and
    // result-word tests pass their own value.
    void run(SH2Fn fn, u32 r5 = 0x5A5A5A5A) {
        ctx.r[4] = kRecord;
        ctx.r[5] = r5;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        expect_saved();
    }
    // What the projection routine itself makes of the vector.
    std::pair<u32, u32> screen_of(u32 dx, u32 dy, u32 depth) {
        // The reference run has a context of its own, leaving ctx as the tested routine left it,
        // but it shares kStack. Checks of the tested routine's frame therefore have to come before
        // this call.
        constexpr u32 kVector = 0x06032000, kOut = 0x06032010;
        put32(kVector, dx);
        put32(kVector + 4, dy);
        put32(kVector + 8, depth);
        SH2Context other{};
        other.r[4] = kVector;
        other.r[5] = kOut;
        other.r[15] = kStack;
        other.pr = kReturn;
        other.poll_budget = kBudget;
        f_060040F8(other);
        return {get16(kOut), get16(kOut + 2)};
    }
};

TEST_F(Projection, level_zoom_and_screen_position_from_the_depth) {
    // Level is 0x200 minus half the whole depth, rounded toward zero and held at 1 or more: 16.0
    // gives 0x200 - 8 = 0x1F8, 1024.0 would give 0 and becomes 1, and -3.0 gives 0x200 + 1 =
    // 0x201. Zoom is the low word of 1.5 / depth in 16.16: 1.5 / 16.0 = 0x1800, while 1.5 / 1.0 =
    // 0x18000 keeps only 0x8000.
    struct Case {
        u32 depth, level, zoom;
    } const cases[] = {
        {0x00100000, 0x1F8, 0x1800}, {0x04000000, 1, 0x0060},     {0x03FD0000, 2, 0x0060},
        {0x03FE0000, 1, 0x0060},     {0x03FF8000, 1, 0x0060},     {0x00020000, 0x1FF, 0xC000},
        {0x00018000, 0x200, 0x0000}, {0x00010000, 0x200, 0x8000}, {0xFFFD0000, 0x201, 0x8000},
        {0xFFFF8000, 0x200, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        record(c.depth, 0x00040000, 0xFFFE0000);
        run(f_0604EEA6);
        EXPECT_EQ(get16(kRecord + 0x54), c.level);
        EXPECT_EQ(get16(kRecord + 0x50), c.zoom & 0xFFFF);
        EXPECT_EQ(get16(kRecord + 0x52), c.zoom & 0xFFFF);
        EXPECT_EQ(get8(kRecord + 1), 1u);
        // The vector on the stack below r14 and PR.
        EXPECT_EQ(get32(kStack - 20), 0x00040000u);
        EXPECT_EQ(get32(kStack - 16), 0xFFFE0000u);
        EXPECT_EQ(get32(kStack - 12), c.depth);
        // The two depths left out are those whose low zoom word is 0: 1.5 / 1.5 is 0x10000 and 1.5
        // / -0.5 is 0xFFFD0000.
        if (c.depth != 0x00018000 && c.depth != 0xFFFF8000) {
            const auto screen = screen_of(0x00040000, 0xFFFE0000, c.depth);
            EXPECT_EQ(get16(kRecord + 0x0C), screen.first);
            EXPECT_EQ(get16(kRecord + 0x0E), screen.second);
        }
        EXPECT_EQ(get16(kCount), 0u) << "projection alone appends nothing";
    }
}

TEST_F(Projection, bias_moves_only_the_level) {
    // Depth 1000.0 with a bias of 100.0 gives 1100.0, past 1024.0, so the level is 1; without the
    // bias it would be 0x200 - 500 = 12. Zoom still comes from 1000.0: 1.5 / 1000 is 0x62, where
    // 1100 would give 0x59.
    record(0x03E80000, 0x00100000, 0);
    run(f_0604EF48, 0x00640000);
    EXPECT_EQ(get16(kRecord + 0x54), 1u);
    EXPECT_EQ(get16(kRecord + 0x50), 0x0062u);
    EXPECT_EQ(get16(kRecord + 0x52), 0x0062u);
    EXPECT_EQ(get32(kStack - 12), 0x03E80000u + 0x00640000u) << "the biased depth in the frame";
    // Kept now because the runs below overwrite the record's screen words.
    const u32 screen_x = get16(kRecord + 0x0C);

    // A bias of 0 must give the same level, zoom and screen x as the plain projection.
    record(0x00300000, 0x00100000, 0);
    run(f_0604EF48, 0);
    const std::vector<u32> biased = {get16(kRecord + 0x54), get16(kRecord + 0x50), get16(kRecord + 0x0C)};
    record(0x00300000, 0x00100000, 0);
    run(f_0604EEA6);
    EXPECT_EQ(biased,
              (std::vector<u32>{get16(kRecord + 0x54), get16(kRecord + 0x50), get16(kRecord + 0x0C)}));
    EXPECT_EQ(screen_x, screen_of(0x00100000, 0, 0x03E80000).first);
}

TEST_F(Projection, appends_refuse_near_records_full_lists_and_empty_patterns) {
    // f_0604EE74 needs a depth strictly beyond 16.0, so 0x00100000 is refused and 0x00100001
    // accepted. f_0604EE50 has no such limit and takes even -16.0. Both fill the list up to 256
    // entries and refuse pattern word 0.
    struct Case {
        SH2Fn fn;
        u32 depth, count, pattern;
        bool appended;
    } const cases[] = {
        {f_0604EE74, 0x00100000, 0, 1, false},   {f_0604EE74, 0x00100001, 0, 1, true},
        {f_0604EE74, 0x00200000, 255, 1, true},  {f_0604EE74, 0x00200000, 256, 1, false},
        {f_0604EE74, 0x00200000, 3, 0, false},   {f_0604EE50, 0xFFF00000, 3, 1, true},
        {f_0604EE50, 0x00200000, 256, 1, false}, {f_0604EE50, 0x00200000, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.count << " " << c.pattern);
        record(c.depth, 0, 0, c.pattern);
        put16(kCount, c.count);
        // Clears the slot the append would use, so a refusal shows as 0 there. With a count of 256
        // this is the long just past the last entry.
        put32(kList + 4 * c.count, 0);
        run(c.fn);
        EXPECT_EQ(get16(kCount), c.count + (c.appended ? 1 : 0));
        EXPECT_EQ(get32(kList + 4 * c.count), c.appended ? kRecord : 0u);
        EXPECT_EQ(get8(kRecord + 1), 0u) << "the draw state is the projection's";
    }
    // A second append in the frame lists the record twice.
    put16(kCount, 0);
    record(0x00200000);
    run(f_0604EE50);
    run(f_0604EE50);
    EXPECT_EQ(get16(kCount), 2u);
    EXPECT_EQ(get32(kList + 4), kRecord);
}

TEST_F(Projection, combined_routine_stores_the_test_and_appends_on_screen_beyond_16) {
    // The word is 0xFFFF off screen and 0 on screen, whether or not the append follows. A dx of
    // 100.0 at depth 100.0 is off screen; depth 8.0 is on screen but fails the 16.0 limit.
    struct Case {
        u32 depth, dx, pattern, word;
        bool appended;
    } const cases[] = {
        {0x00640000, 0x00640000, 1, 0xFFFF, false}, // off screen
        {0x00080000, 0, 1, 0x0000, false},          // on screen, too near
        {0x00640000, 0, 1, 0x0000, true},
        {0x00640000, 0, 0, 0x0000, false}, // nothing to draw: only the append skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.dx << " " << c.pattern);
        put16(kCount, 0);
        put32(kList, 0);
        // Neither possible answer, so both 0 and 0xFFFF are seen to be stored.
        put16(kResultWord, 0x1234);
        record(c.depth, c.dx, 0, c.pattern);
        run(f_0604EFCC, kResultWord);
        EXPECT_EQ(get16(kResultWord), c.word);
        // Draw state and level are written in every case, including those that append nothing. The
        // level for 100.0 is 0x200 - 50 = 0x1CE.
        EXPECT_EQ(get8(kRecord + 1), 1u);
        EXPECT_EQ(get16(kRecord + 0x54), u32(0x200 - (c.depth >> 17)));
        EXPECT_EQ(get16(kCount), c.appended ? 1u : 0u);
        EXPECT_EQ(get32(kList), c.appended ? kRecord : 0u);
    }
}

} // namespace
