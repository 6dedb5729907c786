// The pages' sequencing task states, run pass by pass on one task with
// stand-ins for the allocator and the child creation that hand out blocks
// and child records.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// A record, for task or child, holds its handler at +0 and a pointer to its block at +8; the two
// blocks lie 0x100 apart, so clearing 52 bytes of one cannot reach the other.
constexpr u32 kTask = 0x06033608, kChild = 0x06033628;
constexpr u32 kTaskBlock = 0x06050000, kChildBlock = 0x06050100;
constexpr u32 kServiceEntry = 0x06001500, kQuitRoutine = 0x06001504, kPromptCheck = 0x06001508;
constexpr u32 kPrinter = 0x06017DF4, kCursorTo = 0x060182D0;

struct Child {
    u32 parent, handler;
};
inline std::vector<Child> g_children;
inline std::vector<u32> g_answers;

// Clears thirteen longs, links the block into the record in r4 and returns the address of the
// block's +8 in r0, the long that flags() reads.
void allocate(SH2Context& ctx) {
    recorder<kit::kAllocate>(ctx);
    for (u32 k = 0; k < 52; k += 4)
        put32(kTaskBlock + k, 0);
    put32(ctx.r[4] + 8, kTaskBlock);
    ctx.r[0] = kTaskBlock + 8;
}
// Hands out the same record and block for each child, so a second creation wipes the first child's
// values. A step found at block +28 afterwards must have been written by the state after the
// creation, and 0 means it wrote none.
void create_child(SH2Context& ctx) {
    g_children.push_back({ctx.r[4], ctx.r[5]});
    for (u32 k = 0; k < 52; k += 4)
        put32(kChildBlock + k, 0);
    put32(kChild, ctx.r[5]);
    put32(kChild + 8, kChildBlock);
    ctx.r[0] = kChild;
    rts(ctx);
}
// A firmware routine that answers from the queue (the last answer repeats).
template <u32 A> void answering(SH2Context& ctx) {
    recorder<A>(ctx);
    // With the queue {0x101, 0x2FF, 0x300} three calls drain it down to 0x300, which then stays.
    // An empty queue answers 0, which ends a loop that waits for a zero low byte.
    ctx.r[0] = g_answers.empty() ? 0 : g_answers.front();
    if (g_answers.size() > 1) g_answers.erase(g_answers.begin());
}

class PageSequences : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_children.clear();
        g_answers.clear();
        stand_in(kit::kAllocate, allocate);
        stand_in(kit::kChildWithBlock, create_child);
        stand_in(kServiceEntry, recorder<kServiceEntry>);
        stand_in(kQuitRoutine, answering<kQuitRoutine>);
        stand_in(kPromptCheck, answering<kPromptCheck>);
        stand_in(kPrinter, recorder<kPrinter>);
        put32(service::kStartNotice, kServiceEntry);
        g_board.firmware.assign(0x2000, 0);
        for (u32 k = 0; k < 4; k++) {
            // The routines are reached through pointers in the firmware image, stored high byte
            // first: 0x06001504 becomes 06, 00, 15, 04. The image must reach past both pointer
            // offsets.
            g_board.firmware[service::kFieldRoutineRom + k] = u8(kQuitRoutine >> (24 - 8 * k));
            g_board.firmware[service::kPromptCheckRom + k] = u8(kPromptCheck >> (24 - 8 * k));
        }
        // The run flag starts at 1 so that a page's end shows as its drop to 0.
        put32(kRunFlag, 1);
    }
    // The board is shared by the whole test program, so the made-up firmware has to go before
    // another test runs.
    void TearDown() override {
        g_board.firmware.clear();
        KitTest::TearDown();
    }
    // One pass of the task: its handler with r4 = the task.
    void pass() {
        // The handler is read anew in each pass because a state moves on by storing the next
        // state's address here; 0 means the task has ended. A failed ASSERT leaves just this
        // helper, and the test goes on.
        const u32 handler = get32(kTask);
        ASSERT_NE(handler, 0u);
        ctx.r[4] = kTask;
        run(sh2_lookup(handler));
        ASSERT_EQ(ctx.r[15], kStack);
    }
    // Stores the first state's own address as the handler, so a state that does not replace it is
    // run again by pass(). r4 is left as the caller set it.
    void start(SH2Fn first, u32 address) {
        put32(kTask, address);
        mark_saved();
        run(first);
        expect_saved();
    }
    // The meaning depends on the page: the fading pages wait for this long to fall to 0, while the
    // prompt page ends once it is 1.
    u32 flags() const { return get32(kTaskBlock + 8); }
    u32 counter() const { return get32(kTaskBlock + 28); }
    size_t calls_to(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

TEST_F(PageSequences, display_on_then_the_firmware_calls_after_29_passes) {
    for (bool quit : {false, true}) {
        // Both branches run in one test, so the second needs its own clean call list, counter and
        // run state.
        SetUp();
        SCOPED_TRACE(quit);
        // 0xBF is the low byte with every bit but 0x40 set, so the pair shows that this one bit
        // chooses the branch.
        put32(kBoardConfigWord, quit ? 0x40 : 0xBF);
        g_answers = {0x101, 0x2FF, 0x300};
        put16(kVdp2Image, 0x0012);
        ctx.r[4] = kTask;
        start(f_06010446, 0x06010446);
        EXPECT_EQ(get32(kTask), 0x06010480u);
        pass();
        // The display bit 0x8000 is added and the 0x0012 already there is kept.
        EXPECT_EQ(image(0), 0x8012u);
        EXPECT_EQ(counter(), 29u);
        // The counter goes from 29 to 1 in these 28 passes, still without a call; the pass after
        // them brings it to 0 and makes the call.
        for (int k = 0; k < 28; k++)
            pass();
        EXPECT_EQ(calls_to(kServiceEntry), 0u);
        pass();
        EXPECT_EQ(calls_to(kServiceEntry), 1u);
        EXPECT_EQ(g_calls.back().at, quit ? kQuitRoutine : kServiceEntry);
        // The ROM routine runs until its low byte is 0: twice non-zero, then 0x300.
        EXPECT_EQ(calls_to(kQuitRoutine), quit ? 3u : 0u);
        EXPECT_EQ(get32(kTask), quit ? 0u : 0x0601049Eu);
        if (!quit) {
            pass(); // counts on below 0, no second call
            EXPECT_EQ(calls_to(kServiceEntry), 1u);
        }
    }
}

TEST_F(PageSequences, fade_in_hold_fade_out_then_the_page_ends) {
    ctx.r[4] = kTask;
    start(f_06010500, 0x06010500);
    ASSERT_EQ(g_children.size(), 1u);
    EXPECT_EQ(g_children[0].handler, kit::kFadeIn);
    // The child block was cleared at creation, so this 4 is the fade step written by the state;
    // the fade-out gets the same step negated.
    EXPECT_EQ(get32(kChildBlock + 28), 4u);
    EXPECT_EQ(flags(), 2u);
    EXPECT_EQ(get32(kTask), 0x0601052Eu);
    pass(); // still fading
    EXPECT_EQ(get32(kTask), 0x0601052Eu);
    put32(kTaskBlock + 8, 0); // the fade child is done
    pass();
    EXPECT_EQ(counter(), 300u);
    // The pass that saw the fade end loaded 300 without counting. After 299 more the count is 1,
    // and the 300th creates the fade-out.
    for (int k = 0; k < 299; k++)
        pass();
    EXPECT_EQ(g_children.size(), 1u);
    pass();
    ASSERT_EQ(g_children.size(), 2u);
    EXPECT_EQ(g_children[1].handler, kit::kFadeOut);
    EXPECT_EQ(get32(kChildBlock + 28), u32(-4));
    EXPECT_EQ(get32(kTask), 0x06010582u);
    pass();
    EXPECT_EQ(get32(kRunFlag), 1u); // never while the fade-out runs
    put32(kTaskBlock + 8, 0);
    pass();
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(get32(kTask), 0u);
}

TEST_F(PageSequences, the_prompt_blinks_beside_the_picture_sequence) {
    ctx.r[4] = kTask;
    put32(kTaskBlock + 8, 0xFF); // the allocation clears it anyway
    start(f_060105A8, 0x060105A8);
    ASSERT_EQ(g_children.size(), 1u);
    EXPECT_EQ(g_children[0].handler, 0x06011454u);
    EXPECT_EQ(get32(kChildBlock + 28), 0u); // no step for this child
    struct Case {
        u32 frame, check;
        std::vector<u32> texts;
    };
    // Frames 0x1F and 0x20 lie on either side of a change of bit 5 and give different pairs of
    // texts; a non-zero prompt check prints nothing whatever the frame.
    const Case cases[] = {{0x20, 0, {0x06026974, 0x06026994}}, {0x1F, 0, {0x06033274, 0x06033274}}, {0x20, 1, {}}};
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kFrameCounter, c.frame);
        g_answers = {c.check};
        pass();
        std::vector<u32> printed;
        for (const Call& call : g_calls)
            if (call.at == kPrinter) {
                printed.push_back(call.r5);
                EXPECT_EQ(call.r4, 0x2000u);
            }
        EXPECT_EQ(printed, c.texts);
        EXPECT_EQ(get32(kTask), 0x060105D2u);
        EXPECT_EQ(get32(kRunFlag), 1u);
    }
    put32(kTaskBlock + 8, 1); // the picture sequence has finished
    g_answers = {1};
    pass();
    EXPECT_EQ(get32(kRunFlag), 0u);
}

TEST_F(PageSequences, the_fade_out_of_the_held_fade_in_starts_in_the_301st_pass) {
    ctx.r[4] = kTask;
    start(f_06010666, 0x06010666);
    EXPECT_EQ(get32(kChildBlock + 28), 8u);
    // This page does not wait for its fade-in: the flag is 0 and the hold of 300 is loaded at
    // once, so the fade runs inside the hold.
    EXPECT_EQ(flags(), 0u);
    EXPECT_EQ(counter(), 300u);
    for (int k = 0; k < 300; k++)
        pass();
    // The 300th pass just changes the handler; the fade-out child comes one pass later, unlike the
    // page with step 4, which creates it in its 300th.
    EXPECT_EQ(get32(kTask), 0x060106D0u);
    EXPECT_EQ(g_children.size(), 1u);
    pass();
    ASSERT_EQ(g_children.size(), 2u);
    EXPECT_EQ(get32(kChildBlock + 28), u32(-8));
    EXPECT_EQ(flags(), 2u);
    pass();
    EXPECT_EQ(get32(kRunFlag), 1u);
    put32(kTaskBlock + 8, 0);
    pass();
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(get32(kTask), 0x060106F6u);
}

TEST_F(PageSequences, leave_on_the_status_bit_and_the_timed_page) {
    put16(kVdp2Image, 0x8012);
    // All of the low sixteen bits but 0x100 are set, so a page that left on some other bit of them
    // would fail here.
    put32(kFirmwareStatusWord, 0xFEFF);
    start(f_06010718, 0x06010718);
    EXPECT_EQ(get32(kRunFlag), 1u);
    EXPECT_EQ(image(0), 0x8012u);
    put32(kFirmwareStatusWord, 0x100);
    pass();
    EXPECT_EQ(get32(kRunFlag), 0u);
    // Leaving clears the display bit 0x8000 and keeps the rest; the handler stays the same, so the
    // run flag alone marks the end.
    EXPECT_EQ(image(0), 0x0012u);
    EXPECT_EQ(get32(kTask), 0x06010718u);

    SetUp();
    ctx.r[4] = kTask;
    start(f_0601073E, 0x0601073E);
    // The start already loads the count: 119 passes leave the page running and the 120th drops the
    // run flag.
    for (int k = 0; k < 119; k++)
        pass();
    EXPECT_EQ(get32(kRunFlag), 1u);
    pass();
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(get32(kTask), 0x06010778u);
}

} // namespace
} // namespace kit_test
