// The firmware ROM's copies of the cabinet start, page loop and final texts,
// the entries around them, and the task handlers in the ROM: their calls
// with the ROM return addresses, and the stores their cabinet twins make.
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace p_firmware {
void f_00007768(SH2Context& ctx);
void f_00007DD0(SH2Context& ctx);
void f_00007E46(SH2Context& ctx);
void f_00007E9A(SH2Context& ctx);
void f_00007EEC(SH2Context& ctx);
void f_00008000(SH2Context& ctx);
void f_0000808A(SH2Context& ctx);
void f_00008174(SH2Context& ctx);
void f_00008300(SH2Context& ctx);
void f_00008338(SH2Context& ctx);
void f_0000849E(SH2Context& ctx);
void f_00008500(SH2Context& ctx);
void f_000085D2(SH2Context& ctx);
void f_00008666(SH2Context& ctx);
} // namespace p_firmware

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u32 kImage = 0x06033480;
constexpr u32 kTask = 0x06035000, kBlock = 0x06036000, kChild = 0x06035100, kChildBlock = 0x06036100;

class CabinetCopies : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put32(kCabinetVdp2Image, kImage);
        put32(kTask + kTaskBlock, kBlock);
        put32(kChild + kTaskBlock, kChildBlock);
    }
    // Finds the PR of the nth call to an address, counting from 0. The short circuit makes nth
    // fall only on matching calls, so nth = 1 passes over the first match and returns the second.
    // A missing call gives 0, which differs from the return addresses expected here.
    u32 pr_of(u32 address, size_t nth = 0) const {
        for (const Call& c : g_calls)
            if (c.address == address && nth-- == 0) return c.pr;
        return 0;
    }
};

TEST_F(CabinetCopies, the_start_keeps_pr_as_its_caller_left_it_and_sets_up_like_its_twin) {
    put32(kServiceRegisterHandler, 0x7000);
    put32(kServiceSetMask, 0x7010);
    put32(kServiceChangeMask, 0x7020);
    stand_in<0x7000>();
    stand_in<0x7010>();
    stand_in<0x7020>();
    stand_in<0x83C4>();
    stand_in<kCabDisplayReset>();
    stand_in<kCabSpriteQueueSetUp>();
    stand_in<kCabWaitVblank>();
    stand_in<kCabPictureSetUp>();
    stand_in<kCabLoadSpriteSets>();
    stand_in<kCabLoadPalettes>();
    stand_in<kCabUnpack>();
    stand_in<kCabNbg0List>();
    // Every long of the source differs, so checking the first and the last one in work RAM proves
    // both the place and the length of the copy: 0x2800 longs, the last being 0x10000 + 0x27FF =
    // 0x127FF.
    for (u32 k = 0; k < 0x2800; k++)
        put_rom32(0x66000 + 4 * k, 0x10000 + k);
    for (u32 layout : {0u, 1u}) {
        g_calls.clear();
        put8(kCabinetLayout, layout);
        // Bits 0 and 4 are set beforehand to show that the start adds bit 3 and keeps the rest:
        // 0x11 becomes 0x19.
        put32(kFirmwareControlFlags, 0x11);
        put16(kImage, 0x8011);
        // Begins with interrupts masked at the highest level, so the 0 checked after the run must
        // come from the start itself.
        ctx.i = 7;
        mark_saved();
        run(f_00008000);
        expect_saved();
        // Its call sites are not on record: every call, the jump at the end
        // too, finds PR as the start's caller left it, never a made-up
        // address that a callee saving PR would write to the stack.
        for (const Call& c : g_calls)
            EXPECT_EQ(c.pr, kReturn) << std::hex << c.address;
        // The indexes fix the order of the set-up: vectors 0x40 and 0x41 get their vblank handlers
        // first, then the mask is set to all ones, and only then changed with 0xFFFF7FFC. That
        // value has bits 0, 1 and 15 clear, the first two being vblank-in and vblank-out in the
        // SCU's mask, so neither interrupt opens before its handler is in place.
        EXPECT_EQ(g_calls[1].r4, 0x40u);
        EXPECT_EQ(g_calls[1].r5, kCabVblankIn);
        EXPECT_EQ(g_calls[2].r4, 0x41u);
        EXPECT_EQ(g_calls[2].r5, kCabVblankOut);
        EXPECT_EQ(g_calls[3].r4, 0xFFFFFFFFu);
        EXPECT_EQ(g_calls[4].r4, 0xFFFF7FFCu);
        EXPECT_EQ(get32(kFirmwareStatus), 0u);
        EXPECT_EQ(get32(0x06000804), 1u);
        EXPECT_EQ(get32(kFirmwareControlFlags), 0x19u);
        EXPECT_EQ(get32(kCabinetDisplayState), 1u);
        EXPECT_EQ(get32(0x060F0000), 0x10000u);
        EXPECT_EQ(get32(0x060F0000 + 4 * 0x27FF), 0x127FFu);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get16(kImage + kImageColourOffset + 2 * k), 0xFF00u);
        EXPECT_EQ(ctx.i, 0u) << "interrupts open on return";
        const Call& last = g_calls.back();
        // The layouts part at the end. Layout 0 finishes with the unpacking and leaves the image's
        // first word alone; layout 1 sets bits 6 and 7 in it (0x8011 | 0xC0 = 0x80D1) and goes on
        // to the list routine.
        if (layout == 0) {
            EXPECT_EQ(last.address, kCabUnpack);
            EXPECT_EQ(get16(kImage), 0x8011u);
        } else {
            EXPECT_EQ(last.address, kCabNbg0List) << "ends in the list routine";
            EXPECT_EQ(last.r4, 0x060269B0u);
            EXPECT_EQ(last.pr, kReturn) << "as a jump";
            EXPECT_EQ(get16(kImage), 0x80D1u);
            EXPECT_EQ(get32(kImage + 0x7C), 0x0000C924u);
        }
    }
}

TEST_F(CabinetCopies, the_slot_run_leaves_its_pushes_and_the_fragment_pops_one) {
    stand_in<0x8000>();
    // Each register holds a value that names it, 0x108 for r8 up to 0x10D for r13, so the stack
    // check below can tell which one was pushed where.
    for (int k = 8; k <= 13; k++)
        ctx.r[k] = 0x100 + k;
    run(f_00007EEC);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].pr, kReturn) << "reached by branches, not a call";
    EXPECT_EQ(ctx.r[15], kStack - 32);
    EXPECT_EQ(ctx.r[8], 0x20202020u);
    EXPECT_EQ(ctx.r[13], 0x10Du);
    // Push order from the top of the stack down: r13 first, r8 sixth, PR last. These seven longs
    // take 28 of the 32 bytes by which r15 falls; the content of the lowest long is not checked.
    const u32 want[7] = {0x10D, 0x10C, 0x10B, 0x10A, 0x109, 0x108, kReturn};
    for (u32 k = 0; k < 7; k++)
        EXPECT_EQ(get32(kStack - 4 - 4 * k), want[k]) << k;

    g_calls.clear();
    stand_in<0x06020000>();
    // Builds the stack the fragment expects, with one long waiting. It pops that long into r14,
    // moves r15 up by 4 and goes to the address in r3 with PR unchanged.
    ctx.r[15] = kStack;
    put32(kStack, 0xCAFE);
    ctx.r[3] = 0x06020000;
    run(f_00008300);
    EXPECT_EQ(ctx.r[14], 0xCAFEu);
    EXPECT_EQ(ctx.r[15], kStack + 4);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].pr, kReturn);
}

TEST_F(CabinetCopies, the_page_loop_runs_frames_until_a_task_ends_it) {
    static u32 passes;
    passes = 0;
    stand_in<kCabMatrixReset>();
    stand_in<kCabEmptyTasks>();
    stand_in<kCabStartTasks>();
    stand_in<kCabFrameCommands>();
    stand_in<kCabRunTasks>([](SH2Context&) {
        if (++passes == 3) put32(kCabinetPageActive, 0);
    });
    stand_in<0x06018688>();
    stand_in<kCabDrawSprites>();
    stand_in<kCabWaitVblank>();
    // All eight low bits are set so that the loss of bit 3 alone shows: 0xFF becomes 0xF7.
    put32(0x06000824, 0xFF);
    put32(0x0600060C, 0x7030);
    stand_in<0x7030>();
    mark_saved();
    run(f_0000808A);
    expect_saved();
    EXPECT_EQ(calls_of(0x06018688), 3u) << "the per-frame routine each pass";
    EXPECT_EQ(calls_of(kCabWaitVblank), 3u);
    EXPECT_EQ(g_calls[2].r4, 0x06026948u) << "the task table";
    // The heap starts out as a single block: the head points at its start and the long at +4 holds
    // the whole size.
    EXPECT_EQ(get32(kCabinetHeapHead), kCabinetHeapStart);
    EXPECT_EQ(get32(kCabinetHeapStart + 4), kCabinetHeapSize);
    EXPECT_EQ(get32(0x06000824), 0xF7u);
    EXPECT_EQ(g_calls.back().address, 0x7030u);
    EXPECT_EQ(g_calls.back().r4, 1u);
    EXPECT_EQ(g_calls.back().pr, kReturn);
}

TEST_F(CabinetCopies, the_final_texts) {
    // Moving the column by 10 on each print imitates a real printer. Four prints without a fresh
    // column would add up to 40 or more, so the final 17 shows that the last line sets column 7
    // for itself.
    stand_in<p_cabinet::kit::kStringPrinter>([](SH2Context& c) {
        put32(kCabinetColumn, get32(kCabinetColumn) + 10); // the cursor moves on
        rts(c);
    });
    stand_in<kCabFirstFrame>();
    run(f_00008338);
    ASSERT_EQ(calls_of(p_cabinet::kit::kStringPrinter), 4u);
    const u32 attributes[4] = {0x1000, 0x6000, 0x1000, 0x1000};
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(g_calls[k].r4, attributes[k]) << k;
    EXPECT_EQ(get32(kCabinetColumn), 17u) << "column 7 of the last line, moved on";
    EXPECT_EQ(get32(kCabinetRow), 12u);
    EXPECT_EQ(get16(kImage + kImagePriorities + 6), 0x0606u);
    EXPECT_EQ(g_calls.back().address, kCabFirstFrame);
}

TEST_F(CabinetCopies, task_handlers_in_the_rom_store_their_twins_handlers) {
    stand_in<kCabClearedBlock>();
    stand_in<kCabMakeTask>([](SH2Context& c) { c.r[0] = kChild; });
    mark_saved();
    ctx.r[4] = kTask;
    // The return addresses lie in the ROM, 0x850E and 0x851C, while the handler stored in the task
    // is an address in the cabinet image. The next frame therefore goes on in the cabinet's code,
    // not in the ROM's copy.
    run(f_00008500);
    expect_saved();
    EXPECT_EQ(pr_of(kCabClearedBlock), 0x850Eu);
    EXPECT_EQ(pr_of(kCabMakeTask), 0x851Cu);
    EXPECT_EQ(g_calls[0].r6, 44u);
    EXPECT_EQ(g_calls[1].r5, 0x0602525Cu);
    EXPECT_EQ(get32(kBlock + 8), 2u);
    EXPECT_EQ(get32(kChildBlock + 28), 4u);
    EXPECT_EQ(get32(kTask), 0x0601052Eu);

    // Runs on the state the first handler left, so the child's long at +28 is seen going from 4 to
    // 8.
    ctx.r[4] = kTask;
    run(f_00008666);
    EXPECT_EQ(get32(kChildBlock + 28), 8u);
    EXPECT_EQ(get32(kBlock + 28), 300u);
    EXPECT_EQ(get32(kTask), 0x0601069Cu);
}

TEST_F(CabinetCopies, the_countdown_handler_polls_the_sound_routine_only_when_asked) {
    put32(kServiceAfterFirstFrame, 0x7040);
    put_rom32(0x10F8, 0x7050);
    stand_in<0x7040>();
    static u32 answers;
    // With answers at 3 the routine returns 1, 1 and then 0x100. The last is not 0 as a long but
    // has a low byte of 0, so a poll that tested the whole register would miss it and go on.
    stand_in<0x7050>([](SH2Context& c) { c.r[0] = --answers == 0 ? 0x100 : 1; });
    // Bit 0x40 of the settings decides the ending: with it the handler polls and then clears the
    // task's handler word, without it there is no poll and the word stays.
    for (u32 settings : {0x40u, 0u}) {
        g_calls.clear();
        answers = 3;
        put32(kFirmwareSettings, settings);
        put32(kTask, 0x0601049E);
        // A count of 2 takes two runs: the first brings it to 1 and calls nothing, the second
        // reaches 0 and calls the service. The third wraps to 0xFFFFFFFF, as there is no stop at
        // 0.
        put32(kBlock + 28, 2);
        ctx.r[4] = kTask;
        run(f_0000849E);
        EXPECT_TRUE(g_calls.empty());
        ctx.r[4] = kTask;
        run(f_0000849E);
        EXPECT_EQ(calls_of(0x7040), 1u);
        EXPECT_EQ(calls_of(0x7050), settings != 0 ? 3u : 0u) << "until the low byte is 0";
        EXPECT_EQ(get32(kTask), settings != 0 ? 0u : 0x0601049Eu);
        ctx.r[4] = kTask;
        run(f_0000849E);
        EXPECT_EQ(get32(kBlock + 28), 0xFFFFFFFFu) << "counts on below 0";
    }
}

TEST_F(CabinetCopies, the_check_handler_prints_by_the_text_bit_and_may_end_the_page) {
    put_rom32(0x10E4, 0x7060);
    stand_in<0x7060>();
    stand_in<kCabCursorToEntry>();
    stand_in<p_cabinet::kit::kStringPrinter>();
    struct Case {
        u32 answer, counter, flags;
        u32 text, page;
    };
    // An answer of 0 prints two lines and any text is left out for 5. The page ends when the
    // block's long at +8 is 1, whatever the answer: the third case prints nothing and still ends
    // it.
    const Case cases[] = {
        {0, 0x20, 0, 0x06026974, 1},
        {0, 0, 1, 0x06033274, 0},
        {5, 0x20, 1, 0, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        g_behaviour[0x7060] = [a = c.answer](SH2Context& x) { x.r[0] = a; };
        put32(kCabinetFrameCounter, c.counter);
        put32(kBlock + 8, c.flags);
        // Set again for each case, because a case that ends the page leaves 0 behind.
        put32(kCabinetPageActive, 1);
        ctx.r[4] = kTask;
        mark_saved();
        run(f_000085D2);
        expect_saved();
        EXPECT_EQ(pr_of(0x7060), 0x85E8u);
        EXPECT_EQ(calls_of(p_cabinet::kit::kStringPrinter), c.text != 0 ? 2u : 0u);
        // The fixed indexes are valid only when both lines are printed; the third case logs too
        // few calls for them. Call 2 is the first print, call 3 moves the cursor and the second
        // print follows.
        if (c.text != 0) {
            EXPECT_EQ(g_calls[2].r5, c.text);
            EXPECT_EQ(g_calls[2].r4, 0x2000u);
            EXPECT_EQ(g_calls[3].r4, 5u) << "layout entry 5 for the second line";
            EXPECT_EQ(pr_of(p_cabinet::kit::kStringPrinter, 1), 0x864Cu);
        }
        EXPECT_EQ(get32(kCabinetPageActive), c.page);
    }
}

TEST_F(CabinetCopies, handler_shapes_below_the_image) {
    stand_in<0xE4687776>();
    stand_in<0xE5947788>([](SH2Context& c) { c.r[0] = kChild; });
    ctx.r[4] = kTask;
    run(f_00007768);
    EXPECT_EQ(pr_of(0xE4687776), 0x7776u);
    EXPECT_EQ(g_calls[1].r5, 0xE5947780u);
    EXPECT_EQ(get32(kBlock + 8), 2u);
    EXPECT_EQ(get32(kChildBlock + 28), 4u);
    EXPECT_EQ(get32(kTask), 0x0030CCD6u);
    EXPECT_EQ(ctx.r[0], 0x7794u);

    // The log still holds the calls of the first handler, and the empty check below would fail on
    // them. The count of 1 is there to show that this handler makes no call and leaves the task's
    // handler word alone.
    g_calls.clear();
    put32(kBlock + 28, 1);
    put32(kTask, 0x1234);
    ctx.r[4] = kTask;
    run(f_00007E46);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kTask), 0x1234u);

    stand_in<0x48D484A8>();
    stand_in<0x80007EBC>();
    stand_in<0x42D0AEB0>();
    g_calls.clear();
    ctx.r[4] = kTask;
    // The long at 0x48D40602 is not work RAM: the bus answers it, so only the
    // calls and the bits that the routine sets are checked.
    run(f_00007E9A);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0].pr, 0x7EA6u);
    EXPECT_EQ(g_calls[1].pr, 0x7EBCu);
    // Asks for bits 16 to 30 of r1 to be set. Bit 31 is taken from r1 itself on both sides and the
    // low half is masked off, because both depend on what the bus answered.
    EXPECT_EQ(g_calls[1].r1 & 0xFFFF0000u, 0x7FFF0000u | (g_calls[1].r1 & 0x80000000u));
    EXPECT_EQ(g_calls[2].r4, 15u);
    EXPECT_EQ(g_calls[2].r7, 0xFCC80000u);
    EXPECT_EQ(g_calls[2].pr, kReturn) << "the jump carries the caller's PR";
}

} // namespace
