// The fade and mosaic tasks, called once a pass as the runner would, and the
// packed block list over a stand-in unpacker.
#include <array>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kImage = 0x06060000;
// Both records share a layout: the handler at offset 0, the block's address at 8, the step byte at
// 16 and, in the task, the parent record at 20. The flags and the task's data start 8 bytes into
// their blocks.
constexpr u32 kParent = 0x06033608, kTask = 0x06033628;
constexpr u32 kParentBlock = 0x06050000, kTaskBlock = 0x06050100;
constexpr u32 kParentFlags = kParentBlock + 8, kTaskData = kTaskBlock + 8;
constexpr u32 kErrorWord = 0x06039A90;
constexpr u32 kHandler = 0x06025000;

// Links a task to a parent and both to their blocks, so an effect can be run one call at a time. A
// task ends by zeroing its handler long, which is what the loops here wait for.
class ScreenEffects : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The real division routine stands in, so a zero divisor leaves its code in the error
        // word.
        stand_in(kit::kSignedDivide, f_06026350);
        put32(kVdp2Base, kImage);
        put32(kParent + 8, kParentBlock);
        put32(kParentFlags, 0x12);
        put32(kTask, kHandler);
        put32(kTask + 8, kTaskBlock);
        put32(kTask + 20, kParent);
    }
    // Writes the six signed colour offsets: red, green and blue of the first set, then the same
    // for the second.
    void offsets(std::array<i16, 6> words) {
        for (u32 k = 0; k < 6; k++)
            put16(kImage + 0x114 + 2 * k, u16(words[k]));
    }
    std::array<i16, 6> offsets() const {
        std::array<i16, 6> words;
        for (u32 k = 0; k < 6; k++)
            words[k] = i16(get16(kImage + 0x114 + 2 * k));
        return words;
    }
    // Calls the task until it ends (at most `limit` calls); the number of the
    // call that ended it, 0 if none did.
    u32 run_task(SH2Fn fn, u32 limit) {
        for (u32 call = 1; call <= limit; call++) {
            // r4 is set again before each call because a routine is free to change it.
            ctx.r[4] = kTask;
            mark_saved();
            run(fn);
            expect_saved();
            if (get32(kTask) == 0) return call;
        }
        return 0;
    }
};

TEST_F(ScreenEffects, fades_step_colour_offsets_to_their_end_value_and_end) {
    struct Case {
        const char* name;
        SH2Fn fn;
        i32 step;
        std::array<i16, 6> from;
        u32 ends_on;
        std::array<i16, 6> last_step, end;
    };
    // Call 1 moves nothing, so -256 in steps of 8 needs 32 more and ends on call 33. From 255 by
    // -6, call 43 shows 3, and call 44 would pass zero and is set to 0. When red reaches its limit
    // the other colours jump to the end value, even from 292 or -95. f_0602525C and f_06025340
    // leave the second set alone.
    const Case cases[] = {
        {"in from black",
         f_0602525C,
         8,
         {-256, -256, -256, 7, 7, 7},
         33,
         {-8, -8, -8, 7, 7, 7},
         {0, 0, 0, 7, 7, 7}},
        {"in from white",
         f_0602525C,
         -6,
         {255, 255, 255, 0, 0, 0},
         44,
         {3, 3, 3, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"in, already there", f_0602525C, 8, {0, 0, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"in, only red is tested",
         f_0602525C,
         5,
         {-7, 100, -100, 0, 0, 0},
         3,
         {-2, 105, -95, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"out to black",
         f_06025340,
         -8,
         {0, 0, 0, 0, 0, 0},
         33,
         {-248, -248, -248, 0, 0, 0},
         {-256, -256, -256, 0, 0, 0}},
        {"out to white",
         f_06025340,
         8,
         {0, 0, 0, 0, 0, 0},
         33,
         {248, 248, 248, 0, 0, 0},
         {255, 255, 255, 0, 0, 0}},
        {"out, the others pass the limit",
         f_06025340,
         6,
         {0, -30, 40, 0, 0, 0},
         44,
         {252, 222, 292, 0, 0, 0},
         {255, 255, 255, 0, 0, 0}},
        {"both sets to black",
         f_06025440,
         -6,
         {0, 0, 0, 0, 0, 0},
         44,
         {-252, -252, -252, -252, -252, -252},
         {-256, -256, -256, -256, -256, -256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kTask, kHandler);
        put8(kTask + 16, 0);
        put32(kParentFlags, 0x12);
        put32(kTaskData + 20, u32(c.step));
        offsets(c.from);
        // The first call only picks the direction.
        ctx.r[4] = kTask;
        run(c.fn);
        EXPECT_EQ(offsets(), c.from);
        // State 1 serves the black side and state 2 the white side, so the sign of the step is
        // read the opposite way for a fade in and a fade out.
        EXPECT_EQ(get8(kTask + 16), (c.fn == f_0602525C) == (c.step > 0) ? 1u : 2u);
        std::array<i16, 6> before_last = c.from;
        u32 call = 1;
        while (get32(kTask) != 0 && call < 100) {
            // Taken before each call, so after the loop it holds the offsets as they stood ahead
            // of the ending call.
            before_last = offsets();
            ctx.r[4] = kTask;
            run(c.fn);
            call++;
        }
        EXPECT_EQ(call, c.ends_on);
        // A fade that ends on its second call has no step before the last one to compare.
        if (c.ends_on > 2) {
            EXPECT_EQ(before_last, c.last_step);
        }
        EXPECT_EQ(offsets(), c.end);
        // Ending the fade clears bit 1 of the parent's flags and keeps the others: 0x12 becomes
        // 0x10.
        EXPECT_EQ(get32(kParentFlags), 0x10u);
    }
}

TEST_F(ScreenEffects, a_fade_that_cannot_reach_its_end_runs_on) {
    struct Case {
        const char* name;
        u32 step_byte;
        i32 step;
        i16 red;
    };
    // A step of 0 is handled like a negative one and waits for red to be 0 or less, so a red of 5
    // stays there. Step byte 3 matches no state, and the call changes nothing.
    const Case cases[] = {{"step 0 above 0", 0, 0, 5}, {"an unknown step byte", 3, 8, -256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kTask, kHandler);
        put8(kTask + 16, c.step_byte);
        put32(kTaskData + 20, u32(c.step));
        offsets({c.red, 0, 0, 0, 0, 0});
        EXPECT_EQ(run_task(f_0602525C, 50), 0u);
        EXPECT_EQ(get32(kParentFlags), 0x12u);
        EXPECT_EQ(offsets()[0], c.red);
    }
    // Step 0 at or below 0 ends on the second call.
    put8(kTask + 16, 0);
    // The handler long is still in place from the last case, since that task did not end.
    put32(kTaskData + 20, 0);
    offsets({-3, 0, 0, 0, 0, 0});
    EXPECT_EQ(run_task(f_0602525C, 50), 2u);
    EXPECT_EQ(offsets()[0], 0);
}

TEST_F(ScreenEffects, the_mosaic_grows_over_the_frame_count_and_ends_a_call_later) {
    struct Case {
        u32 frames;
        u32 step;
        std::vector<u32> sizes;
        u32 ends_on;
        u32 error;
    };
    // The step is 0xF00 / frames, shifted left by 8: 0xF00 / 7 is 0x224, giving 0x22400. The size
    // is 15 less the whole part of step * count, so 7 frames begin at 15 - 14 = 1. The second call
    // repeats the first size, and the end comes on call frames + 2. Zero frames divide by zero,
    // which leaves step 0 and size 15.
    const Case cases[] = {
        {15, 0x00010000, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 17, 0},
        {7, 0x00022400, {1, 1, 3, 5, 7, 9, 11, 13}, 9, 0},
        {4, 0x0003C000, {0, 0, 4, 8, 12}, 6, 0},
        {1, 0x000F0000, {0, 0}, 3, 0},
        {0, 0, {15}, 2, 0x44E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        put32(kErrorWord, 0);
        put32(kTask, kHandler);
        put8(kTask + 16, 0);
        put32(kParentFlags, 0x12);
        put32(kTaskData + 20, c.frames);
        put16(kImage + 0x22, 0x001F);
        std::vector<u32> sizes;
        u32 call = 0;
        while (get32(kTask) != 0 && call < 100) {
            const u32 before = get16(kImage + 0x22);
            ctx.r[4] = kTask;
            ctx.macl = 0x600D;
            mark_saved();
            run(f_06025536);
            expect_saved();
            EXPECT_EQ(ctx.macl, 0x600Du);
            call++;
            if (call == 1) {
                // Bit 2 of the parent's flags is up while the mosaic runs: 0x12 becomes 0x16 on
                // the first call and 0x12 again at the end.
                EXPECT_EQ(get32(kParentFlags), 0x16u);
                EXPECT_EQ(get32(kTaskData + 4), c.step);
            }
            const u32 after = get16(kImage + 0x22);
            EXPECT_EQ(after & 0xFF, 0x1Fu);
            // The top two hex digits carry the same size for both directions, and the low byte
            // must keep its 0x1F.
            EXPECT_EQ(after >> 12, (after >> 8) & 15);
            if (get32(kTask) != 0) {
                sizes.push_back(after >> 12);
            } else {
                // The ending call leaves the mosaic word alone, so the last size stays on.
                EXPECT_EQ(after, before);
            }
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(call, c.ends_on);
        EXPECT_EQ(get32(kParentFlags), 0x12u);
        EXPECT_EQ(get32(kErrorWord), c.error);
    }
}

TEST_F(ScreenEffects, a_long_mosaic_drops_the_low_fraction_bits_and_keeps_the_low_byte) {
    put8(kTask + 16, 0);
    put32(kTaskData + 20, 300);
    put16(kImage + 0x22, 0x1234);
    ctx.r[4] = kTask;
    run(f_06025536);
    // 0xF00 / 300 is 12, or 0xC00 after the shift. 300 * 0xC00 is 0xE1000, whose whole part 14
    // gives size 1 and the word 0x1134.
    EXPECT_EQ(get32(kTaskData + 4), 0x00000C00u);
    EXPECT_EQ(get16(kImage + 0x22), 0x1134u);
    EXPECT_EQ(get32(kTaskData + 8), 0x000E1000u); // from the count before its decrement
    EXPECT_EQ(get32(kTaskData + 20), 299u);
    // A step byte past the last state does nothing.
    put8(kTask + 16, 3);
    run(f_06025536);
    EXPECT_EQ(get32(kTask), kHandler);
    EXPECT_EQ(get16(kImage + 0x22), 0x1134u);
}

// An unpacker that writes a block's length in bytes of its first byte.
std::vector<std::pair<u32, u32>> g_unpacked;
// Follows the contract the list routine relies on: source in r4, destination in r5, the byte count
// returned in r0 and r5 moved past the output.
void unpacker(SH2Context& ctx) {
    const u32 length = get8(ctx.r[4]);
    g_unpacked.push_back({ctx.r[4], ctx.r[5]});
    for (u32 k = 0; k < length; k++)
        put8(ctx.r[5] + k, 0xAB);
    ctx.r[5] += length;
    ctx.r[0] = length;
    rts(ctx);
}

TEST_F(ScreenEffects, the_block_list_unpacks_in_order_and_totals_the_bytes) {
    constexpr u32 kList = 0x06052000, kPacked = 0x06052100;
    stand_in(0x0602570C, unpacker);
    put8(kPacked, 100);
    put8(kPacked + 1, 28);
    struct Case {
        const char* name;
        std::vector<u32> list;
        u32 total, r5;
        std::vector<std::pair<u32, u32>> unpacked;
    };
    // The list is pairs of source and destination, closed by a zero source. Lengths 100 and 28 add
    // up to 128, and r5 is left where the second block ends. An empty list makes no call, so r5
    // keeps its starting value.
    const Case cases[] = {
        {"empty", {0}, 0, 0x11111111, {}},
        {"two blocks",
         {kPacked, 0x06053000, kPacked + 1, 0x06054000, 0},
         128,
         0x06054000 + 28,
         {{kPacked, 0x06053000}, {kPacked + 1, 0x06054000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_unpacked.clear();
        u32 a = kList;
        for (u32 v : c.list) {
            put32(a, v);
            a += 4;
        }
        ctx.r[4] = kList;
        ctx.r[5] = 0x11111111;
        mark_saved();
        run(f_0602564C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.total);
        // r4 ends holding the zero that closed the list, and T is set by the test that found it.
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[5], c.r5);
        EXPECT_EQ(g_unpacked, c.unpacked);
    }
}

} // namespace
} // namespace kit_test
