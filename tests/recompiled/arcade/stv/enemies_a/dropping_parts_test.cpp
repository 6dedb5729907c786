// The parts that drop off their parent: set-up values by game progress, the
// drop, the fall timer and depth, sideways braking, the removal below the
// screen and the two ways a falling part ends.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kStart = entry::kAnimationStart, kStep = entry::kAnimationStep;
constexpr u32 kPlace = entry::kPlaceOnParent, kVelocity = entry::kHeadingVelocity;
constexpr u32 kMove = entry::kMoveXY, kOff = entry::kOffScreen, kContact = entry::kContactTest;
constexpr u32 kDepth = entry::kDepthToZero, kBrake = entry::kBrakeX, kHits = entry::kHitPoints;
constexpr u32 kSound = 0x06011B44, kProject = 0x0600BEF8, kDraw = 0x0600E352, kConvert = 0x06005F68;

// The two scalings by the game progress, as the game computes them.
void progress_word_stand_in(SH2Context& ctx) {
    // Linear scaling in 1/256 steps, with both limits read as signed halfwords. From 2 to 12 at
    // progress 255 it gives 2 + (2550 >> 8) = 11, so the upper limit is not quite reached.
    const i32 lo = i16(ctx.r[4]), hi = i16(ctx.r[5]);
    ctx.r[0] = u32(lo + (((hi - lo) * i32(get32(kGameProgress))) >> 8));
    rts(ctx);
}
void progress_long_stand_in(SH2Context& ctx) {
    // A span above 0x00800000 is shifted before the multiplication, at the cost of its low eight
    // bits, to keep the product within 32 bits. At the threshold itself, progress 255 gives
    // 0x7F800000, which still fits.
    const i32 lo = i32(ctx.r[4]), d = i32(ctx.r[5]) - lo, p = i32(get32(kGameProgress));
    ctx.r[0] = u32(std::abs(d) > 0x00800000 ? lo + (d >> 8) * p : lo + ((d * p) >> 8));
    rts(ctx);
}

class DroppingPartTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kStart>();
        record<kStep>();
        record<kPlace>();
        record<kVelocity>();
        record<kMove>();
        record<kOff>();
        record<kContact>();
        record<kDepth>();
        record<kBrake>();
        record<kHits>();
        record<kSound>();
        record<kProject>();
        record<kDraw>();
        record<kConvert>();
        // These two compute real values instead of being recorded, so they never show up in the
        // call lists the tests compare.
        stand_in(entry::kProgressWord, progress_word_stand_in);
        stand_in(entry::kProgressLong, progress_long_stand_in);
        put8(kSlot, 1);
        put16(kSlot + slot::kHeading, 0x2000);
    }
    void go(SH2Fn fn, u32 phase) {
        put8(kSlot + object::kPhase, phase);
        g_calls.clear();
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
    // Drawing, when it happens, is the last recorded call of a frame, so checking the final entry
    // is enough.
    static bool drawn() { return !g_calls.empty() && g_calls.back().address == kDraw; }
    // Set-up and a drop in the first call: the ride script ends at once.
    void drop_at_once(SH2Fn fn) {
        // One result is queued, and the ride script's step consumes it as its end mark. The fall
        // script's first step in the same frame then gets 0 and keeps running.
        g_results[kStep] = {0xFFFFFF80};
        go(fn, 0);
    }
};

TEST_F(DroppingPartTest, DropValuesByProgress) {
    struct Case {
        u32 p;
        u32 points, speed, accel;    // shootable part
        u32 braking, accel2, speed2; // contact part, speed before the base speed
    };
    // At progress 128 half of each span is added, as in 0x3000 + 0x1800 = 0x4800. At 255 the
    // result falls just short of the full span: 0x3000 + 0x2FD0 = 0x5FD0.
    const Case cases[] = {
        {0, 2, 0x400, 0x3000, 0x400, 0xB00, 0x300},
        {128, 7, 0x700, 0x4800, 0x600, 0xF00, 0x500},
        {255, 11, 0x9FA, 0x5FD0, 0x7FC, 0x12F8, 0x6FC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        put32(kGameProgress, c.p);
        // The base speed counts for the contact part alone: 0x300 + 0x100 at progress 0, while the
        // shootable part keeps 0x400.
        put16(kSlot + slot::kWord72, 0x100);
        drop_at_once(f_0602875C);
        EXPECT_EQ(get16(kSlot + slot::kHitPoints), c.points);
        EXPECT_EQ(get16(kSlot + slot::kSpeed), c.speed);
        // Once a part falls, the offset fields hold other values: the y offset its downward
        // acceleration and, for the contact part, the x offset its braking.
        EXPECT_EQ(get32(kSlot + slot::kOffsetY), c.accel);
        EXPECT_EQ(get16(kSlot + slot::kHeading), 0x8000u);
        EXPECT_EQ(get8(kSlot + slot::kHitClass), 0xC5u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x00E0u);
        // The shootable part has just turned the heading to 0x8000. Restoring 0x2000 shows that
        // the contact part leaves it alone.
        put16(kSlot + slot::kHeading, 0x2000);
        drop_at_once(f_06028906);
        EXPECT_EQ(get32(kSlot + slot::kOffsetX), c.braking);
        EXPECT_EQ(get32(kSlot + slot::kOffsetY), c.accel2);
        EXPECT_EQ(get16(kSlot + slot::kSpeed), c.speed2 + 0x100);
        EXPECT_EQ(get16(kSlot + slot::kHeading), 0x2000u);
        EXPECT_EQ(get8(kSlot + slot::kHitClass), 0xC1u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0u);
        EXPECT_EQ(get32(kSlot + slot::kPatternTable), kDroppingPatterns);
        EXPECT_EQ(get16(kSlot + slot::kFallTimer), 30u);
        EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
        EXPECT_EQ(get8(kSlot + slot::kSizeByte), 4u);
    }
}

TEST_F(DroppingPartTest, ContactPartSpeedFloor) {
    put32(kGameProgress, 0);
    // The base is signed and is added to 0x300: 0xFE00 gives 0x100, raised to the floor of 0x200;
    // 0xFF00 lands exactly on the floor; 0xFF01 gives 0x201 and passes unchanged.
    for (u32 base : {0xFE00u, 0xFF00u, 0xFF01u}) {
        SCOPED_TRACE(base);
        put16(kSlot + slot::kWord72, base);
        drop_at_once(f_06028906);
        EXPECT_EQ(get16(kSlot + slot::kSpeed), base == 0xFF01 ? 0x201u : 0x200u);
    }
}

TEST_F(DroppingPartTest, DropSequence) {
    drop_at_once(f_0602875C);
    // Ride and fall share this one frame, so kStart appears twice: entry 1 carries the ride script
    // and entry 5 the fall script, with the sound at entry 4 between them. The checks by index
    // rely on this order.
    EXPECT_EQ(called(),
              (std::vector<u32>{kProject, kStart, kPlace, kStep, kSound, kStart, kStep, kVelocity, kDraw}));
    EXPECT_EQ(g_calls[1].r5, kShootableRideScript);
    EXPECT_EQ(g_calls[4].r4, 43u);
    EXPECT_EQ(g_calls[5].r5, kShootableFallScript);
    drop_at_once(f_06028906);
    EXPECT_EQ(g_calls[1].r5, kContactRideScript);
    EXPECT_EQ(g_calls[4].r4, 40u);
    EXPECT_EQ(g_calls[5].r5, kContactFallScript);
}

TEST_F(DroppingPartTest, RidingAndTheParentsLoss) {
    for (SH2Fn fn : {f_0602875C, f_06028906}) {
        g_results[kStep] = {0};
        go(fn, 0);
        EXPECT_EQ(get8(kSlot), 0x92u);
        EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
        EXPECT_EQ(get32(kSlot + slot::kPatternTable),
                  fn == f_0602875C ? kDroppingPatterns : kSpritePatternTable);
        EXPECT_TRUE(drawn());
        // A placement result of -1 reports that the parent is gone. The slot is then freed at
        // once, with no script step or drawing.
        g_results[kPlace] = {u32(-1)};
        go(fn, 1);
        EXPECT_EQ(called(), std::vector<u32>{kPlace});
        EXPECT_EQ(get8(kSlot), 0u);
        put8(kSlot, 0x92);
    }
}

TEST_F(DroppingPartTest, FallTimerThenDepth) {
    // With a timer of 1 the first frame only counts down to 0; the depth call starts on the next
    // frame, which finds the timer at 0.
    put16(kSlot + slot::kFallTimer, 1);
    put32(kSlot + slot::kOffsetY, 0x100);
    // Adding the acceleration 0x100 to -0x100 gives exactly 0, which does not brake yet. The next
    // frame reaches 0x100 and does.
    put32(kSlot + slot::kVelocityY, 0xFFFFFF00);
    // One answer for each of the two falling frames. The recorder's default of 0 would count as a
    // touch and end the part.
    g_results[kContact] = {u32(-1), u32(-1)};
    go(f_06028906, 3);
    EXPECT_EQ(get16(kSlot + slot::kFallTimer), 0u);
    EXPECT_EQ(called(), (std::vector<u32>{kMove, kContact, kStep, kDraw})); // y velocity 0: no braking
    go(f_06028906, 2);
    EXPECT_EQ(called(), (std::vector<u32>{kDepth, kBrake, kMove, kContact, kStep, kDraw}));
    EXPECT_EQ(g_calls[0].r5, 0x8000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0x100u);
    // The contact part still falls in phase 3 but does nothing in phase 4; the shootable part
    // already does nothing in phase 3.
    go(f_06028906, 4);
    EXPECT_TRUE(g_calls.empty());
    go(f_0602875C, 3);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DroppingPartTest, LeavingBelowAndEnds) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 y, off, hit;
        u32 kind;
        bool converted, drawn;
    };
    // Removal below needs both a y above 0 and an off-screen result. For the shootable part, hit
    // results of -1 and -2 convert it and 0 or 1 let it live; for the contact part, 0 is the touch
    // that frees it.
    const Case cases[] = {
        {"above the screen's middle stays", f_0602875C, 0, 1, 1, 0x92, false, true},
        {"below and off screen: freed, still drawn", f_0602875C, 0x10000, 1, 0, 0, false, true},
        {"hit that leaves points", f_0602875C, 0x10000, 0, 1, 0x92, false, true},
        {"used up", f_0602875C, 0x10000, 0, u32(-2), 0x92, true, false},
        {"killing entry while leaving", f_0602875C, 0x10000, 1, u32(-1), 0, true, false},
        {"contact part touches", f_06028906, 0, 0, 0, 0, false, false},
        {"contact part flies on", f_06028906, 0x10000, 0, 1, 0x92, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x92);
        put16(kSlot + slot::kFallTimer, 5);
        put32(kSlot + slot::kY, c.y);
        g_results[kOff] = {c.off};
        // Both hit tests get the same answer, because each part type calls just one of them.
        // Assigning a new queue also drops an answer the previous case left unused.
        g_results[kHits] = {c.hit};
        g_results[kContact] = {c.hit};
        go(c.fn, 2);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(drawn(), c.drawn);
        const bool converted = !g_calls.empty() && g_calls.back().address == kConvert;
        EXPECT_EQ(converted, c.converted);
        if (converted) {
            // The last two arguments are compared with themselves, so only the handler and the
            // slot are really checked.
            EXPECT_EQ(g_calls.back(),
                      (Call{kConvert, 0x0602926C, kSlot, g_calls.back().r6, g_calls.back().r7}));
        }
    }
}

} // namespace
} // namespace enemies_test
