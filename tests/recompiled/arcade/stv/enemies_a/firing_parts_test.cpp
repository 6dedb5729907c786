// The muzzle part, its shot and the launching part: set-up, the fire mark,
// the parent's loss, the shot's speed and stage adjustment, and the ends of
// the flight.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

// Runs the handlers of the muzzle, its shot and the launching part one phase at a time and checks
// their slots and the order of their calls. The muzzle follows a parent, and when its animation
// step reports the mark it fills a free slot with a shot that carries its position, heading and
// word 0x72. The launching part instead turns into the projectile itself and stops following.
// Replies from the follow, step, off-screen and contact routines are queued in g_results before
// go(), and they decide which path a run takes.
constexpr u32 kStart = entry::kAnimationStart, kStep = entry::kAnimationStep;
constexpr u32 kFollow = entry::kFollowParent, kVelocity = entry::kHeadingVelocity;
constexpr u32 kMove = entry::kMoveXY, kOff = entry::kOffScreen, kContact = entry::kContactTest;
constexpr u32 kSound = 0x06011B44, kProject = 0x0600BEF8, kDraw = 0x0600ECAA;
// Slots are 0xC0 bytes apart, so slot 200 lies 0x9600 bytes after the table's start.
constexpr u32 kParent = 0x0607B9C0 + 200 * 0xC0;
// The first slot of the range 256 to 319 in which the muzzle looks for room, and so where a shot
// lands when the range is empty.
constexpr u32 kShotSlot = 0x0607B9C0 + 256 * 0xC0;
constexpr u32 kLinkedEntry = 0x060C0000;

class FiringPartTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        record<kStart>();
        record<kStep>();
        record<kFollow>();
        record<kVelocity>();
        record<kMove>();
        record<kOff>();
        record<kContact>();
        record<kSound>();
        record<kProject>();
        record<kDraw>();
        put16(kStageColour, 0x1234);
        put8(kSlot, 1);
        put_point(kSlot + slot::kX, 0x00010000, 0x00020000, 0x00030000);
        put16(kSlot + slot::kHeading, 0x4400);
        // Firing must clear the top bit alone; the low bit is set to show that the rest of the
        // word survives, leaving 0x0001.
        put16(kParent + slot::kWord70, 0x8001);
    }
    // Queued results are not cleared here, so a looping test has to queue the replies each case
    // needs.
    void go(SH2Fn fn, u32 phase) {
        put8(kSlot + object::kPhase, phase);
        g_calls.clear();
        ctx.r[4] = kSlot;
        run_kept(fn);
    }
    // True only if drawing was the last call of the run, not merely one of them.
    static bool drawn() { return !g_calls.empty() && g_calls.back().address == kDraw; }
};

TEST_F(FiringPartTest, MuzzleFiresAtTheMarkOfItsFirstEntry) {
    // A non-zero word selects the bonus script and is handed on to the shot, which adds it to its
    // speed.
    put16(kSlot + slot::kWord72, 0xFF80);
    g_results[kFollow] = {kParent};
    g_results[kStep] = {1};
    go(f_0602835E, 0);
    EXPECT_EQ(get8(kSlot), 0x92u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x1234u);
    EXPECT_EQ(get16(kSlot + slot::kColourRestore), 0x1234u);
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), kSpritePatternTable);
    EXPECT_EQ(get8(kSlot + slot::kSizeByte), 8u);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x0180u);
    // Set-up does not end the frame: the same run goes on to follow the parent, step the script
    // and draw.
    EXPECT_EQ(called(), (std::vector<u32>{kProject, kStart, kFollow, kStep, kDraw}));
    EXPECT_EQ(g_calls[1].r5, kMuzzleBonusScript);
    EXPECT_EQ(get16(kParent + slot::kWord70), 0x0001u);
    EXPECT_EQ(get8(kShotSlot), 1u);
    // The new slot holds the address of the shot's handler, the one the shot tests below call
    // directly.
    EXPECT_EQ(get32(kShotSlot + 4), 0x060284ACu);
    EXPECT_EQ(get32(kShotSlot + slot::kY), 0x00020000u);
    EXPECT_EQ(get32(kShotSlot + slot::kZ), 0x00030000u);
    EXPECT_EQ(get16(kShotSlot + slot::kHeading), 0x4400u);
    EXPECT_EQ(get16(kShotSlot + slot::kWord72), 0xFF80u);
    // Firing on the very first run takes the phase from 0 straight past the attached phase 1.
    EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
}

TEST_F(FiringPartTest, MuzzleAttachedWithoutMarkOrParent) {
    put16(kSlot + slot::kWord72, 0);
    g_results[kFollow] = {kParent};
    // A step result of 2 is no mark, while 1 and 0x81 are; the muzzle stays attached in phase 1
    // and the shot slot stays empty.
    g_results[kStep] = {2};
    go(f_0602835E, 0);
    EXPECT_EQ(g_calls[1].r5, kMuzzleScript);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(get8(kSlot + object::kPhase), 1u);
    EXPECT_EQ(get8(kShotSlot), 0u);
    // The parent gone: freed, not drawn, nothing fired.
    go(f_0602835E, 1);
    // Losing the parent ends the run before the script step, so a mark due in that frame is never
    // seen.
    EXPECT_EQ(called(), std::vector<u32>{kFollow});
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kParent + slot::kWord70), 0x8001u);
}

TEST_F(FiringPartTest, MuzzleWithNoFreeShotSlot) {
    // Fills the whole range of 64 slots so that the search for a shot slot fails.
    for (u32 i = 256; i < 320; i++)
        put8(slot_address(i), 1);
    g_results[kFollow] = {kParent};
    g_results[kStep] = {0x81};
    go(f_0602835E, 1);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_FALSE(drawn());
    // The parent's top bit is cleared even though no shot could be made, and the muzzle is freed
    // without being drawn.
    EXPECT_EQ(get16(kParent + slot::kWord70), 0x0001u);
}

TEST_F(FiringPartTest, MuzzleFiredPhaseAndOthers) {
    struct Case {
        const char* name;
        u32 phase, parent, step;
        bool freed, drawn;
    };
    const Case cases[] = {
        {"following", 2, kParent, 1, false, true},
        {"script end", 2, kParent, 0x80000000, true, false},
        {"parent gone", 2, 0, 0, true, false},
        {"phase 3 draws only", 3, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that free the slot zero this byte, so it is restored before each run.
        put8(kSlot, 0x92);
        g_results[kFollow] = {c.parent};
        g_results[kStep] = {c.step};
        go(f_0602835E, c.phase);
        EXPECT_EQ(get8(kSlot) == 0, c.freed);
        EXPECT_EQ(drawn(), c.drawn);
        // Phase 3 neither follows the parent nor steps the script, so an absent parent cannot free
        // the part here.
        if (c.phase == 3) {
            EXPECT_EQ(called(), std::vector<u32>{kDraw});
        }
    }
}

TEST_F(FiringPartTest, ShotSpeed) {
    struct Case {
        u32 progress, index, word, bonus, speed;
    };
    // The progress divided by 16 picks the table word, the bonus is added, and a result below
    // 0x200 is raised to it. Progress 16 reads entry 1: 0x300 plus 0xFE00, which is -0x200, gives
    // 0x100 and so 0x200. The last case reaches 0x8010 and must keep it, so the sum may not be
    // taken for a negative 16-bit number.
    const Case cases[] = {
        {0, 0, 0x280, 0x080, 0x300}, {15, 0, 0x180, 0, 0x200},   {16, 1, 0x300, 0xFE00, 0x200},
        {255, 15, 0x200, 0, 0x200},  {255, 15, 0x201, 0, 0x201}, {128, 8, 0x7FF0, 0x20, 0x8010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The other entries hold 0x5555, so reading the wrong one shows up as a wrong speed.
        for (u32 i = 0; i < 16; i++)
            put16(kShotSpeedTable + 2 * i, i == c.index ? c.word : 0x5555);
        put32(kGameProgress, c.progress);
        put16(kSlot + slot::kWord72, c.bonus);
        go(f_060284AC, 0);
        EXPECT_EQ(get16(kSlot + slot::kSpeed), c.speed & 0xFFFF);
    }
}

TEST_F(FiringPartTest, ShotSetUpAndStageAdjustment) {
    // Only stage 2 has its flag set, so stage 3 serves as the unadjusted case.
    put_bytes(kStageShotFlags, {0, 0, 1, 0, 0, 0, 0});
    put32(kLinkedEntryPointer, kLinkedEntry);
    put32(kLinkedEntry + kLinkedEntryStepY, 0x00008000);
    // The signed word times 256 becomes the z velocity: 0xFFF0 is -16, giving -0x1000, or
    // 0xFFFFF000.
    put16(kSlot + slot::kWord70, 0xFFF0);
    for (u32 stage : {2u, 3u}) {
        SCOPED_TRACE(stage);
        put32(kCurrentStage, stage);
        put32(kSlot + slot::kVelocityY, 0x00010000); // as the velocity stand-in leaves it
        // A contact result of -1 means nothing was touched; 0 would already end the shot in its
        // first frame.
        g_results[kContact] = {u32(-1)};
        go(f_060284AC, 1);
        // A flagged stage subtracts the linked entry's y step: 0x10000 - 0x8000 leaves 0x8000.
        EXPECT_EQ(get32(kSlot + slot::kVelocityY), stage == 2 ? 0x00008000u : 0x00010000u);
        EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0xFFFFF000u);
        EXPECT_EQ(get8(kSlot), 0x81u);
        EXPECT_EQ(get8(kSlot + slot::kHitClass), 0xC1u);
        EXPECT_EQ(get16(kSlot + slot::kWeight), 0x0100u);
        EXPECT_EQ(get16(kSlot + slot::kHitSize), 1u);
        EXPECT_EQ(get8(kSlot + slot::kSizeByte), 4u);
        EXPECT_EQ(get8(kSlot + slot::kHitStrength), 10u);
        EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
        // Set-up runs on into the first flight frame, so movement, both end tests and drawing
        // belong to the same run.
        EXPECT_EQ(called(), (std::vector<u32>{kVelocity, kSound, kProject, kStart, kMove, kOff, kContact,
                                              kStep, kDraw}));
        EXPECT_EQ(g_calls[1].r4, 46u);
        EXPECT_EQ(g_calls[3].r5, kShotScript);
    }
}

TEST_F(FiringPartTest, StageSevenReadsTheFramesEighthByte) {
    // The table has seven bytes; stage 7 reads the byte of the local area
    // that nothing writes, whatever the stack held there.
    put_bytes(kStageShotFlags, {1, 1, 1, 1, 1, 1, 1});
    put32(kLinkedEntryPointer, kLinkedEntry);
    put32(kLinkedEntry + kLinkedEntryStepY, 0x00001000);
    put32(kCurrentStage, 7);
    for (u8 held : {u8(0), u8(0x5A)}) {
        // The local area begins 12 bytes below the stack's top, so its byte 7 is at kStack - 5; it
        // is written before the run because the handler leaves it as it is.
        put8(kStack - 4 - 8 + 7, held);
        put32(kSlot + slot::kVelocityY, 0x00010000);
        g_results[kContact] = {u32(-1)};
        go(f_060284AC, 0);
        // The table holds only ones, so an unchanged velocity for a held 0 shows that the byte
        // came from the stack. For 0x5A the step is taken off: 0x10000 - 0x1000 is 0xF000.
        EXPECT_EQ(get32(kSlot + slot::kVelocityY), held ? 0x0000F000u : 0x00010000u);
    }
}

TEST_F(FiringPartTest, FlightEnds) {
    struct Case {
        const char* name;
        SH2Fn fn;
        // Any non-zero off-screen reply ends the flight, as the -1 and 1 cases show. Contact works
        // the other way round: -1 is no touch, and 0 is a touch.
        u32 off, contact;
        bool freed;
    };
    const Case cases[] = {
        {"shot flies on", f_060284AC, 0, u32(-1), false},
        {"shot off screen", f_060284AC, u32(-1), u32(-1), true},
        {"shot touches", f_060284AC, 0, 0, true},
        {"launched part flies on", f_0602862A, 0, u32(-1), false},
        {"launched part off screen", f_0602862A, 1, u32(-1), true},
        {"launched part touches", f_0602862A, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kSlot, 0x81);
        g_results[kOff] = {c.off};
        g_results[kContact] = {c.contact};
        go(c.fn, 2);
        EXPECT_EQ(get8(kSlot) == 0, c.freed);
        // A part that ends in this frame must not be drawn in it.
        EXPECT_EQ(drawn(), !c.freed);
    }
    // Beyond the flight phase the two handlers differ: the shot does nothing, while the launched
    // part is still drawn.
    go(f_060284AC, 3);
    EXPECT_TRUE(g_calls.empty());
    go(f_0602862A, 3);
    EXPECT_EQ(called(), std::vector<u32>{kDraw});
}

TEST_F(FiringPartTest, LauncherLeavesItsParentAtTheMark) {
    put32(kGameProgress, 0);
    put16(kShotSpeedTable, 0);
    // With the table at zero, a handler that added this word would get 0x300, so a speed of 0
    // shows that the launching part ignores it.
    put16(kSlot + slot::kWord72, 0x300);
    g_results[kFollow] = {kParent};
    g_results[kStep] = {1};
    go(f_0602862A, 0);
    EXPECT_EQ(get8(kSlot), 0x92u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x4670u);
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), kLauncherPatterns);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x0100u);
    EXPECT_EQ(get16(kSlot + slot::kSpeed), 0u); // no bonus, no lower bound
    // The mark is seen in the step, after which the part plays its sound and takes its velocity
    // from the heading. Movement starts only with the next run.
    EXPECT_EQ(called(), (std::vector<u32>{kProject, kStart, kFollow, kStep, kSound, kVelocity, kDraw}));
    EXPECT_EQ(g_calls[1].r5, kLauncherScript);
    EXPECT_EQ(g_calls[4].r4, 40u);
    EXPECT_EQ(get8(kSlot + object::kPhase), 2u);
    // Flight no longer looks at the parent.
    g_results[kContact] = {u32(-1)};
    go(f_0602862A, 2);
    // The follow call is gone, so the parent's loss can no longer free the part. The script steps
    // before the move here, whereas the shot steps after its end tests.
    EXPECT_EQ(called(), (std::vector<u32>{kStep, kMove, kOff, kContact, kDraw}));
}

} // namespace
} // namespace enemies_test
