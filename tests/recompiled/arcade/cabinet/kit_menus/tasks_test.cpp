/*
 * Steps the handlers of the timed screens, the rotation background and the swinging text line, and
 * checks the random number routine. A task keeps the address of its current handler in its first
 * long and moves on by rewriting it, so step looks the function up again for each pass. Work data
 * sits 8 bytes into the newest block of the list at task +8. Child tasks are created but not run,
 * so fade_done clears the flag that a finished fade would clear.
 */
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kTask = 0x06033608;
constexpr u32 kChild = 0x06033628;
constexpr u32 kHeap = 0x06041AA0;

// The allocator as the tasks see it: a cleared block linked at the head of
// the owner's list, blocks handed out one after another.
inline u32 g_next_block = kHeap;
// A block is an 8-byte header, link and size, followed by the data. The length n + 8 is rounded up
// to 16, so 44 bytes take 64 and 232 take 240. The new block becomes the head of the owner's list,
// and the address returned is that of its data.
u32 take_block(u32 owner, u32 n) {
    const u32 header = g_next_block;
    g_next_block += (n + 23) & ~15u;
    st32(header, ld32(owner + 8));
    st32(header + 4, n);
    for (u32 k = 0; k < n; k++)
        st8(header + 8 + k, 0);
    st32(owner + 8, header);
    return header + 8;
}
void allocate(SH2Context& ctx) {
    g_calls.push_back({kit::kAllocate, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    ctx.r[0] = take_block(ctx.r[4], ctx.r[5] * ctx.r[6]);
    rts(ctx);
}
// A child task with a 44-byte block of its own.
void child_with_block(SH2Context& ctx) {
    g_calls.push_back({kit::kChildWithBlock, ctx.r[4], ctx.r[5], 0, 0});
    st32(kChild, ctx.r[5]);
    // The list must be empty before take_block links to it, or the new block would point at an
    // older one. Every child uses this same record, so a later child replaces the one before.
    st32(kChild + 8, 0);
    st32(kChild + 20, ctx.r[4]);
    take_block(kChild, 44);
    ctx.r[0] = kChild;
    rts(ctx);
}

class Tasks : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_next_block = kHeap;
        stand_in(kit::kAllocate, allocate);
        stand_in(kit::kChildWithBlock, child_with_block);
    }
    void step() {
        ctx.r[4] = kTask;
        run(ostrel_fn(get32(kTask)));
    }
    static SH2Fn ostrel_fn(u32 handler) {
        for (const auto& [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {0x06012B8A, f_06012B8A}, {0x06012B94, f_06012B94}, {0x06012BB8, f_06012BB8},
                 {0x06012BE6, f_06012BE6}, {0x06012C1C, f_06012C1C}, {0x06012C46, f_06012C46},
                 {0x06012C6C, f_06012C6C}, {0x0601392C, f_0601392C}, {0x060139DA, f_060139DA},
                 {0x0601850C, f_0601850C}, {0x06018534, f_06018534}})
            if (a == handler) return fn;
        // An unknown handler fails the test, but step still needs some function to run, so one is
        // returned anyway. A finished task has handler 0 and would end up here too.
        ADD_FAILURE() << std::hex << handler;
        return f_06018508;
    }
    static u32 flags() { return get32(get32(kTask + 8) + 8); }
    static void fade_done() { put32(get32(kTask + 8) + 8, flags() & ~2u); }
};

TEST_F(Tasks, timed_screen_runs_fade_in_hold_fade_out) {
    // Hold times by variant. The first step sets the variant byte at +13 to 1, so the hold is 2
    // passes and the 5 stays unused.
    put16(0x06026FA0, 5);
    put16(0x06026FA2, 2);
    put32(kRunFlag, 1);
    put32(kTask, 0x06012B94);
    step();
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(get8(kTask + 13), 1u);
    step(); // start the fade-in
    EXPECT_EQ(flags(), 2u);
    EXPECT_EQ(get32(kTask), 0x06012BE6u);
    EXPECT_EQ(get32(get32(kChild + 8) + 8 + 20), 8u);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], (Call{kit::kAllocate, kTask, 1, 44, 0}));
    EXPECT_EQ(g_calls[1], (Call{kit::kChildWithBlock, kTask, kit::kFadeIn, 0, 0}));
    // Bit 1 of the flags stays set until fade_done, and the handler has to stay the same for as
    // long as it is.
    for (int pass = 0; pass < 3; pass++)
        step(); // waits while the child runs
    EXPECT_EQ(get32(kTask), 0x06012BE6u);
    fade_done();
    step();
    EXPECT_EQ(get32(kTask), 0x06012C1Cu);
    EXPECT_EQ(get32(get32(kTask + 8) + 8 + 20), 2u);
    step();
    EXPECT_EQ(get32(kTask), 0x06012C1Cu);
    step(); // the pass that reaches 0 starts the fade-out
    EXPECT_EQ(get32(kTask), 0x06012C46u);
    EXPECT_EQ(flags(), 2u);
    // The fade-out is the same kind of child as the fade-in, with 8 negated in its block.
    EXPECT_EQ(get32(get32(kChild + 8) + 8 + 20), u32(-8));
    EXPECT_EQ(g_calls.back().at, kit::kChildWithBlock);
    step();
    EXPECT_EQ(get32(kRunFlag), 1u);
    fade_done();
    step();
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(get32(kTask), 0u);
    EXPECT_EQ(ctx.r[15], kStack);
}

// The count is lowered before it is compared with 0. A hold of 1 would end in this pass, but 0
// wraps to 0xFFFFFFFF and goes on.
TEST_F(Tasks, hold_of_zero_does_not_stop_at_zero) {
    put32(kTask, 0x06012C1C);
    put32(kTask + 8, kHeap);
    put32(kHeap + 8 + 20, 0);
    step();
    EXPECT_EQ(get32(kHeap + 8 + 20), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kTask), 0x06012C1Cu);
    EXPECT_TRUE(g_calls.empty());
}

// This entry goes straight to the fade-out in one step. The marker 0x77 shows that the variant
// byte is not written on the way.
TEST_F(Tasks, fade_out_only_entry_skips_the_variant) {
    put8(kTask + 13, 0x77);
    put32(kTask, 0x06012C6C);
    step();
    EXPECT_EQ(get32(kTask), 0x06012C46u);
    EXPECT_EQ(flags(), 2u);
    EXPECT_EQ(get8(kTask + 13), 0x77u);
    EXPECT_EQ(get32(get32(kChild + 8) + 8 + 20), u32(-8));
    EXPECT_EQ(g_calls[1].r5, kit::kFadeOut);
}

TEST_F(Tasks, rotation_background_set_up_and_scroll) {
    put16(kSines, 0);
    put16(kSines + 0x800, 0x4000);
    put32(kRotationTable, kRotationParams);
    put32(kTask, 0x0601392C);
    step();
    EXPECT_EQ(get32(kTask), 0x060139DAu);
    EXPECT_EQ(get32(kRotationParams + 28), 0x8000u);
    EXPECT_EQ(get32(kRotationParams + 44), 0x8000u);
    EXPECT_EQ(get32(kRotationParams + 32), 0u);
    EXPECT_EQ(get32(kRotationParams + 40), 0u);
    EXPECT_EQ(g_calls[0], (Call{kit::kAllocate, kTask, 1, 232, 0}));
    struct Case {
        u32 layout, field, before, after;
    };
    // Each pass adds 0x10000 to one field, chosen by the layout. In layout 0 it wraps from 255 to
    // 0. In layout 1 it is kept from 128 to 255, so 255 goes to 128 and 0 goes to 129.
    for (const Case& c : {Case{0, 0, 0x00FF0000, 0}, {0, 0, 0x00050000, 0x00060000}, {1, 4, 0x00FF0000, 0x00800000},
                          {1, 4, 0, 0x00810000}}) {
        put8(kLayoutByte, c.layout);
        put32(kRotationParams + c.field, c.before);
        step();
        EXPECT_EQ(get32(kRotationParams + c.field), c.after) << c.before;
    }
}

// The rotated-square builder as the swinging line calls it: centre x, the
// angle and the three stack words.
void square(SH2Context& ctx) {
    g_calls.push_back({0x06013CD8, ctx.r[5], ctx.r[7], ld32(ctx.r[15] + 4), ld32(ctx.r[15] + 8)});
    rts(ctx);
}

TEST_F(Tasks, swinging_line) {
    stand_in(0x06013CD8, square);
    constexpr u32 kText = 0x06070000;
    // Byte 0xF3 draws nothing itself, and its low digit matches the colour number 3 of both
    // squares. The 0 ends the text.
    put_bytes(kText, {0xF3, 0x41, 0x42, 0x00});
    put32(kScrollText, kText);
    put32(kScrollStep, 0xFFFE0000);
    put32(kCommandCursor, kCommandRecords);
    put32(kNodeCursor, kNodeStore);
    put32(kTask, 0x0601850C);
    step();
    EXPECT_EQ(get32(kTask), 0x06018534u);
    const u32 a = get32(kTask + 8);
    EXPECT_EQ(get32(a + 92), 384u);
    EXPECT_EQ(get32(a + 96), 0xFFFE0000u);
    // Drops the calls of the set-up step, so that only the squares are counted.
    g_calls.clear();
    mark_saved();
    step();
    expect_saved();
    EXPECT_EQ(get32(a + 8), 0x009E0000u);
    EXPECT_EQ(get32(a + 12), 64u);
    EXPECT_EQ(get16(a + 24), 384u);
    ASSERT_EQ(g_calls.size(), 2u);
    // The line starts at 160 and moves by -2, so the first square is at 158 and the second 16
    // further on.
    EXPECT_EQ(g_calls[0], (Call{0x06013CD8, 158, 384, 0xFFFFE000 + 4 * 0x41, 3}));
    EXPECT_EQ(g_calls[1], (Call{0x06013CD8, 174, 384, 0xFFFFE000 + 4 * 0x42, 3}));
    // Two nodes of 8 bytes were filed with the newest first, and two records of 32 bytes make up
    // the 64.
    EXPECT_EQ(get32(bucket_head(8)), kNodeStore + 8);
    EXPECT_EQ(get32(kCommandCursor), kCommandRecords + 64);

    struct Case {
        u32 x, step, angle, swing, want_x, want_angle, want_swing;
    };
    // Positions have 16 fraction bits. -1370 less 10 is -1380, which is past -1376, so x returns
    // to 160. In the last row 8064 + 384 would be 8448; the angle stays at 8064 for this pass and
    // the swing turns to -384.
    const Case cases[] = {
        {0xFAA20000, 0xFFFE0000, 0, 384, 0xFAA00000, 384, 384},  // exactly -1376.0 stays
        {0xFAA00000, 0xFFFE0000, 0, 384, 0x00A00000, 384, 384},  // below it starts again
        {0xFAA60000, 0xFFF60000, 0, 384, 0x00A00000, 384, 384},
        {0x00500000, 0, 8064, 384, 0x00500000, 8064, u32(-384)},
    };
    for (const Case& c : cases) {
        put32(a + 8, c.x);
        put32(a + 96, c.step);
        put16(a + 24, c.angle);
        put32(a + 92, c.swing);
        step();
        EXPECT_EQ(get32(a + 8), c.want_x) << std::hex << c.x;
        EXPECT_EQ(get16(a + 24), c.want_angle) << c.angle;
        EXPECT_EQ(get32(a + 92), c.want_swing) << c.angle;
    }
    // Any other phase: nothing moves, nothing is queued.
    put8(kTask + 16, 2);
    g_calls.clear();
    put32(a + 8, 0x00500000);
    step();
    EXPECT_EQ(get32(a + 8), 0x00500000u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Tasks, random_numbers) {
    struct Case {
        u32 state, next;
    };
    // A state of 0 does not get stuck at 0. The second and fourth rows start from the result of
    // the row before, and the new number is both returned and kept as the next state.
    for (const Case& c : {Case{0, 0x8016B499}, {0x8016B499, 0x7027EC85}, {1, 0x00290029}, {0x00290029, 0x0D220691},
                          {0x12340000, 0xBADCB493}, {0xFFFFFFFF, 0xFFDDFFDE}}) {
        put32(kRandomSeed, c.state);
        run(f_06018B1A);
        EXPECT_EQ(ctx.r[0], c.next) << std::hex << c.state;
        EXPECT_EQ(get32(kRandomSeed), c.next);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

} // namespace
} // namespace kit_test
