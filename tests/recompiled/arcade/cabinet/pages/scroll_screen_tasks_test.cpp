// The scroll-screen and rotation-screen pages and their tasks: zoom, scroll,
// rotation and priority steps, the hold switch, and the pages' bracketing.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Two words of switch bits, one for switches held and one for new presses. In these tests 0x0010
// held stops movement, 0x0020 pressed steps the priorities and 0x0200 pressed ends a page.
constexpr u32 kHeld = 0x06000728, kNew = 0x0600072C;
constexpr u32 kRecord = 0x06033608, kBlock = 0x06041AA0;

// Prepares a task record that points at its block and passes it in r4. The tasks keep their state
// in the block and write to the VDP2 image or the rotation parameters.
class ScrollTaskTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put32(kRecord + 8, kBlock);
        put32(kRotationTable, kRotationParams);
        ctx.r[4] = kRecord;
    }
    void sine_at(u32 index, u16 v) { put16(kSines + 2 * index, v); }
};

TEST_F(ScrollTaskTest, zoom_tasks_keep_the_screen_centre_fixed) {
    struct Case {
        const char* name;
        SH2Fn task;
        u32 step_x, step_y, zoom, scroll;
    };
    // Each layer has its own signed steps in 16.16 and its own places in the image for zoom and
    // scroll.
    const Case cases[] = {{"NBG0", f_0601D9C6, 0x20000, 0x10000, 0x78, 0x70},
                          {"NBG1", f_0601DAB8, u32(-0x10000), 0x20000, 0x88, 0x80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kBlock + 8, 0x00100000);
        put32(kBlock + 12, 0xFFFF0000);
        // The table index is the phase shifted right by 4, taken before the phase moves on by
        // 0x200. 0xFE00 + 0x200 then wraps to 0 in 16 bits.
        put16(kBlock + 24, 0xFE00); // index 0xFE0, whose entry is 0
        sine_at(0xFE0, 0);
        mark_saved();
        run(c.task);
        expect_saved();
        const u32 x = 0x00100000 + c.step_x, y = 0xFFFF0000 + c.step_y;
        EXPECT_EQ(get32(kBlock + 8), x);
        EXPECT_EQ(get32(kBlock + 12), y);
        EXPECT_EQ(get16(kBlock + 24), 0u);
        EXPECT_EQ(get32(kVdp2Image + c.zoom), 0xAA00u);
        EXPECT_EQ(get32(kVdp2Image + c.zoom + 4), 0xAA00u);
        // The scroll makes up for the zoom at pixel (160, 112): 0x10000 - 0xAA00 is 0x5600, so
        // adding 0x5600 * 160 leaves the point under the centre where it would be at a zoom of
        // one.
        EXPECT_EQ(get32(kVdp2Image + c.scroll), x + 0x5600 * 160);
        EXPECT_EQ(get32(kVdp2Image + c.scroll + 4), y + 0x5600 * 112);
    }
}

TEST_F(ScrollTaskTest, the_hold_switch_stands_every_layer_still) {
    put16(kHeld, 0x0010);
    put32(kBlock + 8, 5);
    put16(kBlock + 24, 0x1234);
    put16(kVdp2Image + 0x90, 7);
    for (SH2Fn task : {f_0601D9C6, f_0601DAB8, f_0601DB98, f_0601DBD8, f_0601DC2C}) {
        run(task);
        // r4 is a scratch register, so the record's address is given afresh to the next task.
        ctx.r[4] = kRecord;
    }
    EXPECT_EQ(get32(kBlock + 8), 5u);
    EXPECT_EQ(get16(kBlock + 24), 0x1234u);
    EXPECT_EQ(get16(kVdp2Image + 0x90), 7u);
    EXPECT_EQ(get32(kVdp2Image + 0x78), 0u);
    EXPECT_EQ(get32(kRotationParams + 0x1C), 0u);
}

TEST_F(ScrollTaskTest, scroll_tasks_wrap_at_16_bits) {
    // The start values sit at the edges of the 16-bit range: the steps are +1 and -2 for the first
    // pair, -2 and -1 for the second. Hence 0 becomes 0xFFFE and 0x8000 becomes 0x7FFF.
    put_words(kVdp2Image + 0x90, {0x7FFF, 0x0000, 0x0001, 0x8000});
    run(f_0601DB98);
    run(f_0601DBD8);
    EXPECT_EQ(image(0x90), 0x8000u);
    EXPECT_EQ(image(0x92), 0xFFFEu);
    EXPECT_EQ(image(0x94), 0xFFFFu);
    EXPECT_EQ(image(0x96), 0x7FFFu);
}

TEST_F(ScrollTaskTest, rotation_task_turns_after_its_step) {
    // This task steps the phase before it reads the table, the reverse of the zoom tasks.
    put16(kBlock + 24, 0xFDF0); // + 0x200 gives 0xFFF0: index 4095
    sine_at(4095, 0xFFF0);
    // The cosine is read a quarter turn on, at 4095 + 1024 = 5119, so the table must run on past
    // its 4096 entries.
    sine_at(5119, 0x0FFF);
    put32(kRotationParams + 0x24, 0x12345678);
    run(f_0601DC2C);
    EXPECT_EQ(get16(kBlock + 24), 0xFFF0u);
    // The four words form the rotation matrix: cosine, sine, minus sine, cosine. The sine 0xFFF0
    // is sign-extended to -16, and its negative is 0x10.
    EXPECT_EQ(get32(kRotationParams + 0x1C), 0x0FFFu);
    EXPECT_EQ(get32(kRotationParams + 0x20), 0xFFFFFFF0u);
    EXPECT_EQ(get32(kRotationParams + 0x28), 0x10u);
    EXPECT_EQ(get32(kRotationParams + 0x2C), 0x0FFFu);
    EXPECT_EQ(get32(kRotationParams + 0x24), 0x12345678u); // C is the kit's
    put16(kBlock + 24, 0xFE00);
    run(f_0601DC2C);
    EXPECT_EQ(get16(kBlock + 24), 0u);
}

TEST_F(ScrollTaskTest, priority_cycle_steps_on_countdown_or_switch) {
    struct Case {
        const char* name;
        u32 countdown, arrangement, held, pressed, alone;
        u32 countdown_after, arrangement_after, prina, prinb;
    };
    // Holding stops the countdown but not the step switch. A step by either means reloads 0x100
    // and moves on one arrangement, from 3 back to 0. With one layer alone the countdown still
    // runs and the arrangement is kept, but fixed priorities of 0 and 6 are written instead.
    const Case cases[] = {
        {"counting", 0x100, 0, 0, 0, 0, 0xFF, 0, 0x0506, 0x0304},
        {"countdown ends", 1, 1, 0, 0, 0, 0x100, 2, 0x0304, 0x0506},
        {"held: no count", 1, 0, 0x0010, 0, 0, 1, 0, 0x0506, 0x0304},
        {"held but stepped", 1, 0, 0x0010, 0x0020, 0, 0x100, 1, 0x0603, 0x0405},
        {"from 3 to 0", 0x50, 3, 0, 0x0020, 0, 0x100, 0, 0x0506, 0x0304},
        {"one layer alone", 0x50, 2, 0, 0, 1, 0x4F, 2, 0x0000, 0x0006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kBlock + 28, c.countdown);
        put32(kBlock + 32, c.arrangement);
        put16(kHeld, c.held);
        put16(kNew, c.pressed);
        put16(kInputWord08, c.alone);
        put16(kVdp2Image + 0xFC, 0x7777);
        ctx.r[4] = kRecord;
        run(f_0601DCE0);
        EXPECT_EQ(get32(kBlock + 28), c.countdown_after);
        EXPECT_EQ(get32(kBlock + 32), c.arrangement_after);
        EXPECT_EQ(image(0xF8), c.prina);
        EXPECT_EQ(image(0xFA), c.prinb);
        EXPECT_EQ(image(0xFC), 0u);
    }
}

TEST_F(ScrollTaskTest, one_shot_tasks_set_their_words_and_park) {
    put16(kVdp2Image + 0x98, 0x0010);
    run(f_0601DE4E);
    EXPECT_EQ(image(0xF8), 0x0505u);
    EXPECT_EQ(image(0xFA), 0x0705u);
    // The task adds 0x0101 to the bits already there and keeps 0x0010.
    EXPECT_EQ(image(0x98), 0x0111u);
    // The handler now names another routine, so the set-up work is not repeated on the next pass.
    EXPECT_EQ(get32(kRecord), 0x0601DE7Au);
    ctx.r[4] = kRecord;
    run(f_0601E65A);
    EXPECT_EQ(image(0xF8), 0u);
    EXPECT_EQ(image(0xFA), 0x0700u);
    EXPECT_EQ(image(0xFC), 0x0005u);
    EXPECT_EQ(get32(kRecord), 0x0601E67Au);
}

// Set-ups with the heap's cleared allocation stood in for.
void allocate(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[5] * ctx.r[6], ctx.r[6]);
    // The block's address goes into the record at offset 8, where the tasks look for it, while r0
    // returns the data 8 bytes further on.
    st32(ctx.r[4] + 8, kBlock);
    for (u32 k = 8; k < 8 + ctx.r[6]; k++)
        st8(kBlock + k, 0xEE); // not cleared: the set-ups store their starting values
    ctx.r[0] = kBlock + 8;
    rts(ctx);
}

TEST_F(ScrollTaskTest, layer_set_ups_install_their_frame_routine_and_program_the_layer) {
    struct Case {
        const char* name;
        SH2Fn setup;
        u32 next, bgon_bit, phase;
    };
    // A phase of 0xFFFFFFFF marks layers whose phase is not checked. NBG1 starts at 0x8000, half a
    // turn from NBG0, so the two zooms swing in opposition.
    const Case cases[] = {{"NBG0", f_0601D9A0, 0x0601D9C6, 0x01, 0},
                          {"NBG1", f_0601DA94, 0x0601DAB8, 0x02, 0x8000},
                          {"NBG2", f_0601DB90, 0x0601DB98, 0x04, 0xFFFFFFFF},
                          {"NBG3", f_0601DBBC, 0x0601DBD8, 0x08, 0xFFFFFFFF},
                          {"RBG0", f_0601DBFC, 0x0601DC2C, 0x10, 0}};
    stand_in(kit::kAllocate, allocate);
    stand_in(0x0601660C, recorder<0x0601660C>);
    stand_in(kit::kBlockPlacer, recorder<kit::kBlockPlacer>);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // Clearing the enable word first proves that the set-up itself turned the layer's bit on.
        put16(kVdp2Image + 0x20, 0);
        put32(kRecord, 0);
        ctx.r[4] = kRecord;
        mark_saved();
        run(c.setup);
        expect_saved();
        EXPECT_EQ(get32(kRecord), c.next);
        EXPECT_EQ(image(0x20) & c.bgon_bit, c.bgon_bit);
        if (c.phase != 0xFFFFFFFF) {
            EXPECT_EQ(get16(kBlock + 24), c.phase);
        }
        // This has to stop the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back().at, kit::kBlockPlacer);
        EXPECT_EQ(g_calls.back().r4, 0u);
        EXPECT_EQ(g_calls.back().r7, 0u);
    }
}

// The priority task's set-up: a block of 44 bytes, the full countdown, the
// first arrangement, and its per-frame routine from the next pass.
TEST_F(ScrollTaskTest, the_priority_cycle_starts_at_the_first_arrangement_with_a_full_countdown) {
    stand_in(kit::kAllocate, [](SH2Context& ctx) {
        EXPECT_EQ(ctx.r[6], 44u);
        allocate(ctx);
    });
    put32(kRecord, 0);
    mark_saved();
    run(f_0601DCA4);
    expect_saved();
    EXPECT_EQ(get32(kRecord), 0x0601DCE0u);
    EXPECT_EQ(get32(kBlock + 28), 0x100u);
    EXPECT_EQ(get32(kBlock + 32), 0u);
}

// The two task pages with a select switch already set.
class TaskPageTest : public KitTest {
  protected:
    // Replaces the drawing, set-up and scheduler calls with recorders, so the task pages run
    // without their tasks. The field wait becomes the clock that ends a page.
    void SetUp() override {
        KitTest::SetUp();
        stand_in(0x06017F2A, recorder<0x06017F2A>);
        stand_in(0x06017DF4, recorder<0x06017DF4>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kTaskPoolInit, recorder<kit::kTaskPoolInit>);
        stand_in(kit::kStartTasks, recorder<kit::kStartTasks>);
        stand_in(kit::kTaskScheduler, recorder<kit::kTaskScheduler>);
        stand_in(kit::kFieldWait, wait);
        waits_ = 0;
        passes_ = &waits_;
    }
    static void wait(SH2Context& ctx) {
        (*passes_)++;
        // Presses the ending switch on the chosen wait. An end_after_ of 0 never matches, since
        // the count is already 1 here, so such a run needs its ending switch set beforehand.
        if (*passes_ == end_after_) st16(kNew, 0x0200);
        rts(ctx);
    }
    u32 count(u32 at) const {
        u32 n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    int waits_;
    static inline int* passes_;
    static inline int end_after_;
};

TEST_F(TaskPageTest, scroll_screen_page_brackets_its_tasks) {
    for (int frames : {0, 3}) {
        SCOPED_TRACE(frames);
        g_calls.clear();
        waits_ = 0;
        // With 0x0004 pressed at the start the page leaves without running the scheduler. With
        // 0x0010 it runs three passes, until the third wait presses 0x0200.
        put16(kNew, frames == 0 ? 0x0004 : 0x0010);
        end_after_ = frames;
        put16(kVdp2Image + 0x20, 0x001F);
        put32(kTextCommit, 1);
        mark_saved();
        run(f_0601D8B0);
        expect_saved();
        EXPECT_EQ(count(kit::kTaskScheduler), u32(frames));
        // There is one more field wait than scheduler passes, even when no pass runs.
        EXPECT_EQ(waits_, frames + 1);
        // Leaving turns off NBG0, NBG1 and NBG2, bits 0 to 2, and keeps the two layers above them:
        // 0x1F becomes 0x18.
        EXPECT_EQ(image(0x20), 0x0018u);
        EXPECT_EQ(get32(kTextCommit), 1u);
        EXPECT_EQ(image(0) & 0x8000, 0x8000u);
        EXPECT_EQ(get32(kVdp2Image + 0x18), 0x01450145u);
        EXPECT_EQ(get32(kVdp2Image + 0x1C), 0x2F3F6F7Fu);
        EXPECT_EQ(get32(kPoolStart + 4), 0x0009E560u);
    }
}

TEST_F(TaskPageTest, rotation_screen_page_switches_rbg0_off_on_leaving) {
    put16(kNew, 0x0004);
    end_after_ = 0;
    put16(kVdp2Image + 0x0E, 0x1200);
    put16(kVdp2Image + 0x20, 0x0013);
    mark_saved();
    run(f_0601E4B0);
    expect_saved();
    EXPECT_EQ(count(kit::kTaskScheduler), 0u);
    EXPECT_EQ(waits_, 1);
    // One bit, 0x0100, is added to the word and the 0x1200 already there is kept.
    EXPECT_EQ(image(0x0E), 0x1300u);
    // Only bit 4, RBG0, is cleared; the other layers that were on stay on.
    EXPECT_EQ(image(0x20), 0x0003u);
    EXPECT_EQ(get32(kVdp2Image + 0x14), 0x4455FFFFu);
    EXPECT_EQ(get32(kVdp2Image + 0x1C), 0x00311FF7u);
    // These are the same two priority words that the one-shot task f_0601E65A stores, but here the
    // page writes them itself, since no task runs.
    EXPECT_EQ(image(0xFA), 0x0700u);
    EXPECT_EQ(image(0xFC), 0x0005u);
    EXPECT_EQ(count(0x06017DF4), 5u);
}

} // namespace
} // namespace kit_test
