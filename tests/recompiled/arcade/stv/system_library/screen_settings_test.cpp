// The colour offset's words and screen bits, the sprite window's three passes
// of the window-control bit routine, the back screen's table and mode, and the
// colour-offset fade's start.
#include "tests/recompiled/arcade/stv/system_library/library_fixture.h"

namespace syslib_test {
namespace {

// The SH-2 C convention passes four arguments in r4 to r7 and the fifth on the stack, so this is
// the slot one long below the usual stack top.
constexpr u32 kFifthAt = kStack - 4;

class ScreenSettings : public LibraryTest {
  protected:
    // A caller's call with a fifth argument pushed.
    void run5(SH2Fn fn, u32 fifth) {
        ctx.r[15] = kFifthAt;
        put32(kFifthAt, fifth);
        // The check after the call expects r8 to r14 to hold 0xA5A50000 plus their number, so they
        // have to be marked before the routine runs and not touched in between.
        mark_saved();
        run(fn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        // The caller owns the pushed argument: the routine must return with r15 still pointing at
        // it, and the next line is the caller's own pop.
        EXPECT_EQ(ctx.r[15], kFifthAt);
        ctx.r[15] = kStack;
    }
    // Puts the first four arguments in r4 to r7 and hands blue to run5, since it is the fifth. Set
    // 0 selects the A words and set 1 the B words.
    void colour_offset(u32 set, u32 mask, u32 red, u32 green, u32 blue) {
        ctx.r[4] = set;
        ctx.r[5] = mask;
        ctx.r[6] = red;
        ctx.r[7] = green;
        run5(f_0605D668, blue);
    }
};

// The group is marked before each of its writes: a commit between the two
// copies the old word and the next mark carries the new one.
TEST_F(ScreenSettings, colour_offset_marks_the_group_before_each_word) {
    // The preset 0x10 shows that the mark is ORed in: the stores below must carry 0x14, that is
    // 0x10 with 4 added, and not a bare 4.
    put8(kRegisterChanges, 0x10);
    put16(kColourOffsetEnable, 0);
    put16(kColourOffsetSelect, 0xFFFF);
    watch(0x060D192A, 0x13);
    // The colours are passed sign-extended as longs, but only the low half is stored, so
    // 0xFFFFFF01 is expected back as the word 0xFF01.
    colour_offset(0, 0xFF3F, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01);
    EXPECT_EQ(get16(kColourOffsetEnable), 0x5Fu);   // NBG0-3, RBG0, sprite
    // Set A is chosen by a cleared select bit, so 0xFFFF loses just the enabled bits: 0xFFFF &
    // ~0x5F = 0xFFA0.
    EXPECT_EQ(get16(kColourOffsetSelect), 0xFFA0u); // their select bits cleared, the back screen's kept
    for (u32 c = 0; c < 3; c++)
        EXPECT_EQ(get16(kCoarImage + 2 * c), 0xFF01u);
    // Three colour words come first, then an enable and a select word for six screens, which makes
    // 15 writes. With the mark in front of each write there are 30 stores: marks at even indexes,
    // words at odd ones.
    ASSERT_EQ(g_stores.size(), 2u * (3 + 2 * 6));
    for (size_t i = 0; i < g_stores.size(); i += 2) {
        EXPECT_EQ(g_stores[i].address, kRegisterChanges);
        EXPECT_EQ(g_stores[i].value, 0x14u);
    }
    EXPECT_EQ(g_stores[1], (Store{kCoarImage, 0xFF01, 2}));
    EXPECT_EQ(g_stores[7].address, kColourOffsetEnable); // the sprite's bits first
    // The enable word grows screen by screen in memory. It began at 0, so its first store holds
    // the sprite's bit alone, and the full 0x5F stands only after the last screen.
    EXPECT_EQ(g_stores[7].value, 0x40u);
}

TEST_F(ScreenSettings, colour_offset_sets_only_the_screens_of_its_mask) {
    struct Case {
        const char* name;
        u32 set, mask, enable, select;
    };
    // In the mask the back screen is 0x80000, while in the enable and select words it is 0x20. A
    // mask bit with no counterpart, such as 0x2, changes neither word, yet the three colour words
    // are written all the same.
    const Case cases[] = {
        {"mask 0 writes only the words", 0, 0, 0x0000, 0x0000},
        {"set B with mask 0 still writes the B words", 1, 0, 0x0000, 0x0000},
        {"the back screen through set B", 1, 0x80000, 0x0020, 0x0020},
        {"RBG1 alone has no bit", 0, 0x2, 0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kColourOffsetEnable, 0);
        put16(kColourOffsetSelect, 0);
        for (u32 w = 0; w < 6; w++)
            put16(kCoarImage + 2 * w, 0x1111);
        // Blue carries junk in its upper half to show that the stack argument is cut to 16 bits
        // like the others: 0x12340007 is stored as 7.
        colour_offset(c.set, c.mask, 5, 6, 0x12340007);
        EXPECT_EQ(get16(kColourOffsetEnable), c.enable);
        EXPECT_EQ(get16(kColourOffsetSelect), c.select);
        const u32 words = c.set == 0 ? kCoarImage : kCobrImage;
        const u32 other = c.set == 0 ? kCobrImage : kCoarImage;
        EXPECT_EQ(get16(words), 5u);
        EXPECT_EQ(get16(words + 2), 6u);
        EXPECT_EQ(get16(words + 4), 7u);
        EXPECT_EQ(get16(other), 0x1111u);
    }
}

// The game's darkening pair: every screen but NBG3 dark through A, NBG3 on B of 0.
TEST_F(ScreenSettings, colour_offset_pair_of_the_screen_colour_routine) {
    put16(kColourOffsetEnable, 0);
    // The seed 0x77 is exactly the select bits of the six screens in the first call's mask. That
    // call has to clear them all, and the second then sets 0x08, so a select bit left uncleared
    // would show in the final word.
    put16(kColourOffsetSelect, 0x77);
    colour_offset(0, 0x8011D, 0xFFFFFF01, 0xFFFFFF01, 0xFFFFFF01);
    colour_offset(1, 0x20, 0, 0, 0);
    EXPECT_EQ(get16(kColourOffsetEnable), 0x7Fu);
    EXPECT_EQ(get16(kColourOffsetSelect), 0x08u);
    for (u32 c = 0; c < 3; c++) {
        EXPECT_EQ(get16(kCoarImage + 2 * c), 0xFF01u);
        EXPECT_EQ(get16(kCobrImage + 2 * c), 0u);
    }
}

// One recorded call of the window-control routine. The first four fields are r4 to r7, and keep is
// the low byte of the fifth argument, read from the stack; in the expected calls it is the
// complement of bits, as 0xDF is of 0x20.
struct WindowCall {
    u32 set, touch, image, bits, keep;
    bool operator==(const WindowCall&) const = default;
};
std::vector<WindowCall> g_window_calls;
void window_bits_stand_in(SH2Context& ctx) {
    g_window_calls.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15]) & 0xFF});
    rts(ctx);
}

TEST_F(ScreenSettings, sprite_window_makes_its_passes_and_marks_its_changes) {
    stand_in(0x0605F400, window_bits_stand_in); // the window-control bits
    struct Case {
        u32 r4, r5, r6;
        std::vector<WindowCall> calls;
        u32 spctl;
    };
    // The third pass as expected when r5 is 0. It is made even then, with nothing to set, so the
    // 0x20 bits are still handled.
    const WindowCall enable_none{0, 0xFFFEFFFF, kWindowControlImage, 0x20, 0xDF};
    // The first pass takes r4 and r5 and is skipped when both are 0; the second does the same with
    // r6 and r5. The third gets r5 as its set. With r5 at 0 the SPCTL image also loses bit 0x10,
    // from 0xFF3F to 0xFF2F; with r5 at 8 it keeps it.
    const Case cases[] = {
        {0,
         8,
         0,
         {{0, 8, kWindowControlImage, 0x80, 0x7F},
          {0, 8, kWindowControlImage, 0x10, 0xEF},
          {8, 0xFFFEFFFF, kWindowControlImage, 0x20, 0xDF}},
         0xFF3F},
        {0, 0, 0, {enable_none}, 0xFF2F},
        {8, 0, 0, {{8, 0, kWindowControlImage, 0x80, 0x7F}, enable_none}, 0xFF2F},
        {0, 0, 4, {{4, 0, kWindowControlImage, 0x10, 0xEF}, enable_none}, 0xFF2F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r4 << " " << c.r5 << " " << c.r6);
        g_window_calls.clear();
        put16(kSpctlImage, 0xFF3F);
        put8(kRegisterChanges, 0);
        put16(kVdp2Dirty, 0);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run_saved(f_0605D80C);
        EXPECT_EQ(g_window_calls, c.calls);
        EXPECT_EQ(get16(kSpctlImage), c.spctl);
        EXPECT_EQ(get8(kRegisterChanges), 0x80u);
        EXPECT_EQ(get16(kVdp2Dirty), 1u);
    }
    // The dirty word goes from 0 to 1 but is not lowered: a 2 already there must survive another
    // run.
    put16(kVdp2Dirty, 2);
    run(f_0605D80C);
    EXPECT_EQ(get16(kVdp2Dirty), 2u);
}

// long_then is the back screen's long as it stood when the copy was called, which lets the test
// check the order of steps and not only the final value.
struct Copy {
    u32 to, from, bytes, long_then;
    bool operator==(const Copy&) const = default;
};
std::vector<Copy> g_copies;
void copy_stand_in(SH2Context& ctx) {
    g_copies.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ld32(kBackScreenImage)});
    rts(ctx);
}

TEST_F(ScreenSettings, back_screen_takes_one_colour_or_one_per_line) {
    stand_in(callee::kCopyWords, copy_stand_in);
    // The height decides which counts are accepted: 1 for a single colour, or 224 here for one
    // colour per line. Any other count in the table below is refused.
    put16(kVdp2ScreenHeight, 224);
    struct Case {
        const char* name;
        u32 r4, r5, r6, dirty_before;
        bool accepted;
        u32 table, dirty_after;
    };
    // The table value is the byte offset in VRAM halved to a word address, with the top bit added
    // for one colour per line. For 0x25E71000 the offset is 0x71000 and the halved value 0x38800,
    // so 224 colours give 0x80038800.
    const Case cases[] = {
        {"one colour at the top of VRAM", 0x25E7FFFE, 1, 0x06061508, 0, true, 0x0003FFFF, 1},
        {"the bits above 18 are dropped", 0x0006FFFE, 1, 0x06061508, 0, true, 0x00037FFF, 1},
        {"the same from a bank address", 0x25E6FFFE, 1, 0x06061508, 0, true, 0x00037FFF, 1},
        {"only the low count half counts", 0x25E70000, 0x10001, 0x06061508, 0, true, 0x00038000, 1},
        {"one colour per line", 0x25E71000, 224, 0x06061508, 0, true, 0x80038800, 1},
        {"a pending 2 stays", 0x25E71000, 1, 0x06061508, 2, true, 0x00038800, 2},
        {"no colours still sets the table", 0x25E71000, 1, 0, 0, true, 0x00038800, 1},
        {"count 0", 0x25E71000, 0, 0x06061508, 0, false, 0xEEEEEEEE, 0},
        {"count 2", 0x25E71000, 2, 0x06061508, 0, false, 0xEEEEEEEE, 0},
        {"one line short", 0x25E71000, 223, 0x06061508, 0, false, 0xEEEEEEEE, 0},
        {"one line over", 0x25E71000, 225, 0x06061508, 0, false, 0xEEEEEEEE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_copies.clear();
        // A filler that no accepted case produces, so a refused call can be seen to leave the long
        // alone.
        put32(kBackScreenImage, 0xEEEEEEEE);
        put16(kVdp2Dirty, c.dirty_before);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        run_saved(f_0605D8BC);
        EXPECT_EQ(get32(kBackScreenImage), c.table);
        EXPECT_EQ(get16(kVdp2Dirty), c.dirty_after);
        if (!c.accepted) {
            EXPECT_TRUE(g_copies.empty());
            continue;
        }
        const u32 offset = c.r4 & 0x7FFFF, count = c.r5 & 0xFFFF;
        // At the time of the copy the long still holds the unhalved byte offset; the halving comes
        // afterwards. The length is two bytes per colour, 448 for 224 lines, and the copy is
        // called even in the case whose source is 0.
        EXPECT_EQ(g_copies, (std::vector<Copy>{{0x25E00000 + offset, c.r6, 2 * count, offset}}));
    }
}

// The fade's start: the record filled, nothing of the set's words written.
TEST_F(ScreenSettings, fade_start_fills_the_record_or_refuses) {
    constexpr u32 kFrom = 0x06070F70, kTo = 0x06070F76;
    struct Case {
        const char* name;
        u32 state, r4, r5, r6;
        std::vector<u16> from, to;
        bool started;
        std::vector<u16> steps;
        u32 interval, divisions;
    };
    // A distance longer than r6 is divided by it: 100 / 30 gives a step of 3. A shorter or equal
    // one gets a step of 1 or -1 without a division, because -10 / 30 would truncate to 0 and
    // never arrive. A distance of 0 gets -1 too. With r6 at 0 the steps are fixed and r5 becomes
    // the interval.
    const Case cases[] = {
        {"a running fade", 2, 0, 1, 30, {0, 0, 0}, {100, 0, 0}, false, {}, 0, 0},
        {"r5 and r6 both 0", 0, 0, 0, 0, {0, 0, 0}, {100, 0, 0}, false, {}, 0, 0},
        {"over 30 commits", 0, 1, 0, 30, {0, 0, 0}, {100, 0xFFF6, 0}, true, {3, 0xFFFF, 0xFFFF}, 0, 1},
        {"over 60 commits", 0, 0, 1, 60, {0, 0, 0}, {120, 120, 120}, true, {2, 2, 2}, 0, 3},
        {"fixed steps every r5 + 1", 0, 0, 4, 0, {0, 0, 0}, {3, 0xFF01, 0}, true, {1, 0xFFFF, 0xFFFF}, 4, 0},
        {"distance at most r6", 0, 0, 1, 30, {0x10, 0, 0}, {0x2E, 0, 0}, true, {1, 0xFFFF, 0xFFFF}, 0, 0},
    };
    // The division's stand-in gives back the truncated quotient.
    stand_in(callee::kDivide16, [](SH2Context& x) {
        g_calls.push_back({callee::kDivide16, x.r[1], x.r[0], 0, 0, x.pr});
        // r1 is the dividend and r0 the divisor on entry, and r0 takes the quotient. Both are
        // narrowed to signed 16 bits first, so a negative distance divides correctly.
        x.r[0] = u32(i32(i16(x.r[1])) / i32(i16(x.r[0])));
        rts(x);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        // Fills the whole fade record, so a field the start leaves unwritten still reads 0xEE in
        // the checks below.
        for (u32 a = 0x060D1968; a < 0x060D1992; a++)
            put8(a, 0xEE);
        put8(kFadeMode, c.state);
        for (u32 i = 0; i < 3; i++) {
            put16(kFrom + 2 * i, c.from[i]);
            put16(kTo + 2 * i, c.to[i]);
            put16(kCoarImage + 2 * i, 0x0123);
        }
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        ctx.r[7] = kFrom;
        run5(f_0605D514, kTo);
        EXPECT_EQ(get16(kCoarImage), 0x0123u);
        if (!c.started) {
            EXPECT_EQ(get8(kFadeMode), c.state);
            EXPECT_EQ(get32(kFadeSelect), 0xEEEEEEEEu);
            continue;
        }
        EXPECT_EQ(get8(kFadeMode), 3u);
        EXPECT_EQ(get32(kFadeSelect), c.r4);
        EXPECT_EQ(get32(kFadeInterval), c.interval);
        EXPECT_EQ(get32(kFadeWait), c.interval);
        for (u32 i = 0; i < 3; i++) {
            EXPECT_EQ(get16(kFadeOffsetStep + 2 * i), c.steps[i]) << i;
            // The distance left is a 16-bit difference that wraps for a downward fade: from 0 to
            // 0xFFF6 it is stored as 0xFFF6, which reads as -10.
            EXPECT_EQ(get16(kFadeOffsetLeft + 2 * i), u16(c.to[i] - c.from[i])) << i;
            EXPECT_EQ(get16(kFadeOffsetTarget + 2 * i), c.to[i]) << i;
        }
        EXPECT_EQ(g_calls.size(), c.divisions);
        EXPECT_EQ(get8(0x060D198E), 0xEEu); // the value fade's bytes stay
    }
}

} // namespace
} // namespace syslib_test
