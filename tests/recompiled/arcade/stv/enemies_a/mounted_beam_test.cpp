// The mounted beam: its creation frame, the turned mount offset of sprite
// and beam frames, the script markers and their sounds, the full-width
// sweep and sparks, the push-back into the parent, and its three ends.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kStart = entry::kAnimationStart, kStep = entry::kAnimationStep;
constexpr u32 kSoundOn = entry::kSoundStart, kSoundOff = entry::kSoundStop, kPresent = entry::kParentPresent;
constexpr u32 kArea = 0x0602E00A, kRay = 0x06010854, kVelocity = entry::kHeadingVelocity;
constexpr u32 kSweep = 0x06024EA4, kSparks = 0x06028C48, kDivide = entry::kSignedDivide, kSprite = 0x0600DBAE;
// The parent sits in slot 120 of a table with 0xC0 bytes per slot.
constexpr u32 kParent = 0x0607B9C0 + 120 * 0xC0;
// Block the parent's child pointer leads to; the beam takes its heading from the word at 0x60 +
// 0x4E in it.
constexpr u32 kRun = 0x060C0000;
// Two tables of 16-bit direction factors. A heading is rounded to one of 256 directions before the
// lookup, so the entry half a turn away lies 128 words, or 256 bytes, further on.
constexpr u32 kDirX = 0x0604C550, kDirY = 0x0604C5D0;

std::vector<u32> g_stack_args;
// Really divides, because the push-back fields are checked by value. It takes the dividend in r1
// and the divisor in r0, not the usual argument registers, and logs them in the first two argument
// places.
void divide_stand_in(SH2Context& ctx) {
    g_calls.push_back({kDivide, ctx.r[1], ctx.r[0], 0, 0});
    ctx.r[0] = u32(i32(ctx.r[1]) / i32(ctx.r[0]));
    rts(ctx);
}
// Reads the long on top of the stack at entry, where r15 still points at the fifth argument, and
// then records the call as usual.
template <u32 A> void with_stack_arg(SH2Context& ctx) {
    g_stack_args.push_back(get32(ctx.r[15]));
    recorder<A>(ctx);
}

// Sets up a beam in its slot, a parent that carries it and the block with the heading, then runs
// one frame at a time with planted results.
class MountedBeamTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kStart>();
        record<kStep>();
        record<kSoundOn>();
        record<kSoundOff>();
        record<kPresent>();
        record<kArea>();
        record<kRay>();
        record<kVelocity>();
        record<kSprite>();
        stand_in(kSweep, with_stack_arg<kSweep>);
        stand_in(kSparks, with_stack_arg<kSparks>);
        stand_in(kDivide, divide_stand_in);
        // The list is global to the file, so it would otherwise keep the arguments of an earlier
        // test.
        g_stack_args.clear();
        put8(kSlot, 0x97);
        put32(kParent + object::kChildPointer, kRun);
        put_point(kParent + slot::kX, 0x100000, 0x200000, 0x300000);
        // Mount offset with 8 fraction bits that the turn drops: x counts as 0x123 and y as -1.
        put_point(kSlot + slot::kOffsetX, 0x12300, 0xFFFFFF00, 0x5000);
        // Handle of the running sound, which the end and marker cases expect to see passed to the
        // stop routine.
        put16(kSlot + 0x72, 0x0033);
        // Bit 0x8000 is the mark the beam holds on its parent; the low bits 0x0123 have to survive
        // its clearing.
        put16(kParent + slot::kWord70, 0x8123);
        // Made-up direction factors at index 0 (the heading) and 128 (turned).
        put16(kDirX, 0x0010);
        put16(kDirY, 0x0100);
        put16(kDirX + 256, 0xFFF0);
        put16(kDirY + 256, 0xFF00);
    }
    // Runs one frame with the parent present. It plants that result itself, so the test for a lost
    // parent cannot use it and calls the handler directly.
    void go(u32 phase, u32 flags) {
        g_calls.clear();
        g_results[kPresent] = {kParent};
        put8(kSlot + object::kPhase, phase);
        put8(kSlot + 0x13, flags);
        ctx.r[4] = kSlot;
        run_kept(f_06029CC0);
    }
    // The position for the mount offset, heading index 0, lifted in beam frames.
    static u32 expected_x(bool beam) {
        // Beam frames add 2048 to the mount's y before the turn. A sprite frame gives 0x100000 +
        // 0x12300 + 0x10 = 0x112310, and a beam frame gives 0x10A310.
        const u32 oy = beam ? 2048u - 1 : 0xFFFFFFFFu;
        return 0x100000 + 0x123 * 0x100 - oy * 0x10;
    }
    // The same rotation for y, with the factors swapped and the sign positive: 0x201130 for a
    // sprite frame and 0x281130 for a beam frame.
    static u32 expected_y(bool beam) {
        const u32 oy = beam ? 2048u - 1 : 0xFFFFFFFFu;
        return 0x200000 + 0x123 * 0x10 + oy * 0x100;
    }
};

// Set-up runs on into the first working frame within the same call, so presence, area and step
// follow the sound at once. Flag byte 0 means no beam yet, and the frame ends with the sprite.
TEST_F(MountedBeamTest, CreationFrameShowsItsSprite) {
    put16(kRun + 0x60 + 0x4E, 0xFF80); // rounds to direction 0
    g_results[kSoundOn] = {0x4455};
    go(0, 0);
    EXPECT_EQ(called(), (std::vector<u32>{kStart, kSoundOn, kPresent, kArea, kStep, kSprite}));
    EXPECT_EQ(g_calls[0].r5, kBeamScript);
    EXPECT_EQ(g_calls[1].r4, 0x8026u);
    // The handle returned by the start replaces the planted 0x33, so that a later stop reaches the
    // right sound.
    EXPECT_EQ(get16(kSlot + 0x72), 0x4455u);
    EXPECT_EQ(get8(kSlot), 0x97u);
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    EXPECT_EQ(get8(kSlot + slot::kHitClass), 0x41u);
    EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x2000u);
    EXPECT_EQ(get16(kSlot + 0x60), 0x100u);
    // The heading is stored unrounded. Rounding applies to the lookup alone: 0xFF80 + 0x80 wraps
    // to direction 0.
    EXPECT_EQ(get16(kSlot + slot::kHeading), 0xFF80u);
    EXPECT_EQ(get32(kSlot + slot::kX), expected_x(false));
    EXPECT_EQ(get32(kSlot + slot::kY), expected_y(false));
    EXPECT_EQ(get32(kSlot + slot::kZ), 0x305000u);
    EXPECT_EQ(g_calls.back().r4, kSlot + slot::kRecord);
    EXPECT_EQ(get32(kParent + 0xA4), 0u) << "sprite frames leave the push-back alone";
}

// The three end tests run in a fixed order, parent, area, script, and the first that fails stops
// the frame. All three stop the sound and free the slot. The parent's mark is cleared unless the
// parent is gone, since its slot is then no longer the beam's to write.
TEST_F(MountedBeamTest, Ends) {
    struct Case {
        const char* name;
        u32 parent, outside, step;
        u32 mark_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"parent gone", 0, 0, 0, 0x8123, {kPresent, kSoundOff}},
        {"parent outside the play area", kParent, 1, 0, 0x0123, {kPresent, kArea, kSoundOff}},
        {"script ended", kParent, 0, 0xFFFFFFFF, 0x0123, {kPresent, kArea, kStep, kSoundOff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x97);
        put16(kParent + slot::kWord70, 0x8123);
        g_calls.clear();
        g_results[kPresent] = {c.parent};
        g_results[kArea] = {c.outside};
        g_results[kStep] = {c.step};
        put8(kSlot + object::kPhase, 1);
        ctx.r[4] = kSlot;
        run_kept(f_06029CC0);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(g_calls.back().r4, 0x33u) << "the current handle stopped";
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get16(kParent + slot::kWord70), c.mark_after);
    }
    // A phase past the last one does nothing.
    go(2, 0);
    EXPECT_TRUE(g_calls.empty());
}

// The flag byte mixes one-shot markers with the beam width. Bit 6 is taken off and changes the
// sound: 66 becomes width 2 with a new sound, 79 becomes width 15 with none. In 17, bit 0 is taken
// off and loads the timer with 10 plus half the progress, so 255 gives 10 + 127 = 137. Width 16 is
// the full beam and adds the sweep.
TEST_F(MountedBeamTest, Markers) {
    struct Case {
        const char* name;
        u32 flags, progress, counter;
        u32 flags_after, timer_after;
        std::vector<u32> calls;
    };
    const std::vector<u32> full{kPresent, kArea, kStep, kRay, kVelocity, kSweep, kDivide, kDivide};
    const Case cases[] = {
        {"17 with progress 0: ten timer frames", 17, 0, 2, 16, 10, full},
        {"17 with progress 255", 17, 255, 2, 16, 137, full},
        {"full width, odd counter: a spark", 16, 0, 3, 16, 0,
         {kPresent, kArea, kStep, kRay, kVelocity, kSweep, kSparks, kDivide, kDivide}},
        {"66 swaps the sound", 66, 0, 0, 2, 0, {kPresent, kArea, kStep, kSoundOff, kSoundOn, kRay, kDivide, kDivide}},
        {"79 stops the sound", 79, 0, 0, 15, 0, {kPresent, kArea, kStep, kSoundOff, kRay, kDivide, kDivide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kGameProgress, c.progress);
        put16(kSlot + 0x7E, c.counter);
        put8(kSlot + 0x12, 0);
        // Non-zero values, so that the frame has to write the push-back fields, the zeroes for z
        // included.
        put_point(kParent + 0xA4, 1, 1, 1);
        g_results[kSoundOn] = {0x77};
        go(1, c.flags);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get8(kSlot + 0x13), c.flags_after);
        EXPECT_EQ(get8(kSlot + 0x12), c.timer_after);
        if (c.flags == 66) {
            EXPECT_EQ(g_calls[4].r4, 0x802Cu);
            EXPECT_EQ(get16(kSlot + 0x72), 0x77u);
        }
        const u32 w = c.flags_after;
        EXPECT_EQ(get16(kSlot + slot::kSizeWord), w * 16);
        EXPECT_EQ(get32(kSlot + slot::kX), expected_x(true));
        EXPECT_EQ(get32(kSlot + slot::kY), expected_y(true));
        // Push-back from the turned direction: X = c x -0x10, Y = c x -0x100.
        const u32 x = w * 0xFFFFFFF0u * 16, y = w * 0xFFFFFF00u * 16;
        // At width 2, x is 2 * -16 * 16 = -512 and the paired field is 512 / 30 = 17; the y pair
        // is 8192 and -273. The second field of a pair has the opposite sign and a thirtieth of
        // the size, truncated toward zero.
        EXPECT_EQ(get32(kParent + 0xA4), x);
        EXPECT_EQ(get32(kParent + 0xB0), u32(-i32(x) / 30));
        EXPECT_EQ(get32(kParent + 0xA8), 0 - y);
        EXPECT_EQ(get32(kParent + 0xB4), u32(i32(y) / 30));
        EXPECT_EQ(get32(kParent + 0xAC) | get32(kParent + 0xB8), 0u);
    }
}

// Pins the arguments of the full-width frame. The counter is 5, an odd value, so sparks are due,
// and it moves on to 6.
TEST_F(MountedBeamTest, FullWidthSweepAndSpark) {
    put16(kRun + 0x60 + 0x4E, 0x0040);
    put16(kSlot + 0x7E, 5);
    put8(kSlot + 0x12, 3);
    put16(0x0608DB92, 0x1237);
    go(1, 16);
    // The second pattern follows the low bits of the word at 0x0608DB92, where 0x1237 contributes
    // 7.
    EXPECT_EQ(get16(kBeamSecondPattern), 0x028Eu + 7);
    EXPECT_EQ(get16(kSlot + 0x7E), 6u);
    // Returns the first logged call to an address. If there was none, the empty Call makes the
    // comparison fail instead of reading past the log.
    const auto at = [](u32 a) {
        for (const Call& c : g_calls)
            if (c.address == a) return c;
        return Call{};
    };
    // The fourth argument is compared with itself, so its value is left open.
    EXPECT_EQ(at(kRay), (Call{kRay, kSlot + slot::kRecord, kSlot + slot::kX, kBeamSegments, at(kRay).r7}));
    EXPECT_EQ(at(kSweep), (Call{kSweep, kSlot, kSlot + slot::kX, kSlot + slot::kVelocityX, 32}));
    // The sparks get the heading as stored, 0x40, although the lookup rounded it to direction 0.
    EXPECT_EQ(at(kSparks), (Call{kSparks, kSlot + slot::kX, 1, 0x40, 0x3000}));
    // The sweep runs before the sparks, hence its stack argument comes first.
    EXPECT_EQ(g_stack_args, (std::vector<u32>{0x00100000, 0}));
}

} // namespace
} // namespace enemies_test
