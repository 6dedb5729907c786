// The opening gun enemy's open, fire and close cycle: whole cycles run frame
// by frame against a phase step that wraps as the main program's does, and
// the stages' single frames at their edges.
#include "tests/recompiled/arcade/arcade_2/overlay_fixture.h"

namespace {
using namespace arcade_2_test;

constexpr u32 kSlot = slot_at(50);
constexpr u32 kPartSpawn = 0x0602EFC0;
constexpr u32 kFanList = 0x060ED754, kAimedList = 0x06068A64;
// The handler's 52 bytes of locals: a scratch long at the bottom, then a 48-byte copy of the fan
// list at kFrame + 4.
constexpr u32 kFrame = kStack - 32 - 52;

struct Spawn {
    int frame;
    u32 list, angle;
};

class OpenFireClose : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        record<kPartSpawn>();
        stand_in(kPhaseStep, phase_step_stand_in);
        put8(kSlot, 1);
        put8(kSlot + 2, 2);
    }
    void call() {
        // A marker value that the handler must hand back intact, so it has to save and restore
        // MACL around any multiply.
        ctx.macl = 0x13572468;
        handler(p_arcade_2::f_060E6998, kSlot);
        EXPECT_EQ(ctx.macl, 0x13572468u);
    }
    // The cycle as the handler starts it, run until the phase byte leaves 2.
    int cycle(std::vector<Spawn>& spawns) {
        put16(kSlot + 0x7E, 0x0700);
        put16(kSlot + 0x14, 8);
        for (int f = 1; f <= 400; f++) {
            // Cleared each frame so that a spawn is stored once, with the frame that made it.
            g_calls.clear();
            call();
            for (const Call& k : g_calls)
                if (k.at == kPartSpawn) spawns.push_back({f, k.r5, k.r6});
            if (get8(kSlot + 2) != 2) return f;
        }
        return -1;
    }
};

TEST_F(OpenFireClose, a_fan_cycle_fires_eight_turning_groups_and_sends_the_enemy_away) {
    put16(kSlot + 0x70, 0x0400);
    std::vector<Spawn> spawns;
    EXPECT_EQ(cycle(spawns), 151);
    // At a step of 48 a pattern lasts 256 / 48 = 5 1/3 frames, so three groups take 16 frames: 75,
    // 91, 107.
    const int frames[] = {75, 80, 86, 91, 96, 102, 107, 112};
    ASSERT_EQ(spawns.size(), 8u);
    for (size_t i = 0; i < 8; i++) {
        EXPECT_EQ(spawns[i].frame, frames[i]) << i;
        EXPECT_EQ(spawns[i].list, kFrame + 4);
        // The product wraps in unsigned arithmetic and is cut to 32 bits, so group 1 expects
        // 0xFFFFF600, which is -2560.
        EXPECT_EQ(spawns[i].angle, u32(-2560 * i)) << i;
    }
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get16(kSlot + 0x74), 0xC000u);
    // The stage bits are back to 0 while the fan bit stays set.
    EXPECT_EQ(get16(kSlot + 0x70), 0x0400u);
    EXPECT_EQ(get16(kSlot + 0x14), 32u);
    EXPECT_EQ(get16(kSlot + 0x7C), 0x80u);
    EXPECT_EQ(get16(kSlot + 0x7E), 0u);
}

// The depth limit is on the magnitude: 0x1FFFF fires, while 0x20000 and its negative 0xFFFE0000 do
// not. 0x80000000 negates to itself in 32 bits, stays negative and so still counts as below the
// limit. A shot cuts the cycle from 151 frames to 109, because the rest of the firing stage is
// skipped.
TEST_F(OpenFireClose, an_aimed_cycle_fires_once_near_in_depth_and_goes_back_to_idle) {
    struct Case {
        u32 z;
        int frames;
        size_t spawns;
    } cases[] = {{0x0001FFFF, 109, 1}, {0x80000000, 109, 1}, {0x00020000, 151, 0}, {0xFFFE0000, 151, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        SetUp();
        put32(kSlot + 0x3C, k.z);
        g_answers[kPartSpawn] = 0;
        std::vector<Spawn> spawns;
        put16(kSlot + 0x70, 0x0000);
        EXPECT_EQ(cycle(spawns), k.frames);
        ASSERT_EQ(spawns.size(), k.spawns);
        if (k.spawns) {
            EXPECT_EQ(spawns[0].frame, 75);
            EXPECT_EQ(spawns[0].list, kAimedList);
        }
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 0x74), 0u);
        TearDown();
    }
}

TEST_F(OpenFireClose, the_aimed_shot_aims_with_its_stack_arguments_and_moves_to_closing_at_once) {
    put16(kSlot + 0x70, 0x0200);
    put16(kSlot + 0x14, 19);
    put16(kSlot + 0x7E, 0x0280);
    stand_in(kAim, [](SH2Context& ctx) {
        g_calls.push_back({kAim, ctx.r[4], get32(ctx.r[15]), get32(ctx.r[15] + 4), ctx.r[7]});
        ctx.r[0] = 0xFFFFA300;
        rts(ctx);
    });
    call();
    // No phase step appears in the order: the shot itself sets the stage to 3, the pattern to 25
    // and the phase to 0.
    ASSERT_EQ(order(), (std::vector<u32>{kAim, kPartSpawn}));
    EXPECT_EQ(g_calls[0], (Call{kAim, kSlot + 0x10, 0x100, 64, 0x100}));
    EXPECT_EQ(g_calls[1], (Call{kPartSpawn, kSlot, kAimedList, 0xFFFFA300, 0x100}));
    EXPECT_EQ(get32(kFrame - 4), 64u);
    EXPECT_EQ(get16(kSlot + 0x14), 25u);
    EXPECT_EQ(get16(kSlot + 0x7E), 0u);
    EXPECT_EQ(get16(kSlot + 0x70), 0x0300u);
}

// The pattern shown is a stage base plus the whole part of the phase: 1 + 14 = 15 when opening, 17
// + 1 = 18 when firing, 25 + 0 when closing. In the last row 0x07F0 + 48 = 0x0820 passes 8
// patterns, which moves the stage on to closing. A fan group fires when its angle differs from the
// one kept at +0x72: pattern 18 gives -2560, or 0xF600 as a word.
TEST_F(OpenFireClose, single_frames_at_the_stage_edges) {
    struct Case {
        const char* what;
        u32 flags, pattern, hold, step, phase, last_fan;
        u32 step_after, pattern_after, flags_after;
        size_t steps, spawns;
    } cases[] = {
        {"opening from 15 steps at 48", 0x0000, 15, 0, 0, 0x0E00, 0, 48, 15, 0x0000, 1, 0},
        {"opening from 0 steps at 224", 0x0000, 0, 0, 0, 0x0000, 0, 224, 1, 0x0000, 1, 0},
        {"closing from 25 steps at 32", 0x0300, 25, 0, 0, 0x0000, 0, 32, 25, 0x0300, 1, 0},
        {"a hold freezes the open stage", 0x0100, 20, 1, 48, 0x0300, 0, 48, 20, 0x0100, 0, 0},
        {"a held fan fires its pattern's group once", 0x0600, 18, 1, 48, 0x0100, 0xFF, 48, 18, 0x0600, 0, 1},
        {"the same fan angle again fires nothing", 0x0600, 18, 1, 48, 0x0100, 0xF600, 48, 18, 0x0600, 0, 0},
        {"a wrap in the firing stage shows 25", 0x0600, 24, 0, 48, 0x07F0, 0xE600 + 0x0000, 48, 25, 0x0700, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        // Distinct longs, so that a missing or misplaced one in the stack copy shows up; rows that
        // spawn nothing are checked too.
        for (u32 i = 0; i < 48; i += 4)
            put32(kFanList + i, 0x22220000 + i);
        put16(kSlot + 0x70, k.flags);
        put16(kSlot + 0x14, k.pattern);
        put16(kSlot + 0x5A, k.hold);
        put16(kSlot + 0x7C, k.step);
        put16(kSlot + 0x7E, k.phase);
        put16(kSlot + 0x72, k.last_fan);
        call();
        EXPECT_EQ(get16(kSlot + 0x7C), k.step_after);
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern_after);
        EXPECT_EQ(get16(kSlot + 0x70), k.flags_after);
        EXPECT_EQ(count(kPhaseStep), k.steps);
        EXPECT_EQ(count(kPartSpawn), k.spawns);
        if (k.steps) {
            EXPECT_EQ(first(kPhaseStep)->r4, kSlot + 0x7E);
            EXPECT_EQ(get32(kFrame), kSlot + 0x7A) << "the scratch long";
        }
        for (u32 i = 0; i < 48; i += 4)
            EXPECT_EQ(get32(kFrame + 4 + i), 0x22220000 + i) << "the fan list copied on every call";
        TearDown();
    }
}

} // namespace
