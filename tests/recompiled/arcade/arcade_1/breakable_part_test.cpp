// The breakable part: its set-up from the spawn word, the three ways it
// breaks up on and off the screen, its emission while broken, and the
// follow that frees it.
#include "tests/recompiled/arcade/arcade_1/large_flyer_fixture.h"

namespace arcade_1_test {
namespace {

constexpr u32 kClearHits = 0x06027A44, kStartScript = 0x06030BDC, kPartHit = 0x06024826, kFollow = 0x06013728;
constexpr u32 kScreen = 0x0604AE64, kLists = 0x0602EB30, kEmit = 0x0602826E, kStep = 0x06030D30;
constexpr u32 kVisible = 0x0604AF96, kDraw = 0x0600ECAA;
constexpr u32 kBrokenPatterns = 0x060EA7C4, kBreakLists = 0x060EA7D0, kHitPointTable = 0x060ECD50;
// Object slots are 192 bytes apart: the part sits in slot 50, and slot 330 is handed out as the
// spawned object.
constexpr u32 kPart = 0x0607B9C0 + 50 * 192, kSpawned = 0x0607B9C0 + 330 * 192;
// The lowest address of the routine's stack frame. The 48 bytes of break lists are copied to
// offset 36 and the broken patterns right behind them, to 36 + 48 = 84.
constexpr u32 kPartFrame = stv_test::kStack - 32 - 96;

// Runs f_060E5C7A on one slot with its callees recorded, so a test steers it by the answers it
// queues and reads the path taken from the order of the calls. The byte at offset 2 is the phase:
// 0 is set up, 1 intact, 2 broken.
class BreakablePartTest : public LargeFlyerTest {
  protected:
    void SetUp() override {
        LargeFlyerTest::SetUp();
        record<kClearHits>();
        record<kStartScript>();
        record<kPartHit>();
        record<kFollow>();
        record<kScreen>();
        record<kLists>();
        record<kEmit>();
        record<kStep>();
        record<kVisible>();
        record<kDraw>();
        // Draws come from the queue instead of the seeded generator, so a test can name them.
        stand_in(kRandom, recorder<kRandom>);
        for (u32 i = 0; i < 5; i++)
            put16(kBrokenPatterns + 2 * i, u16(0x20 + i));
        // The words carry their own byte offset, which shows where a copied list began: the first
        // list starts with 0x4000 and the second, 24 bytes on, with 0x4018.
        for (u32 i = 0; i < 48; i += 2)
            put16(kBreakLists + i, u16(0x4000 + i));
        for (u32 i = 0; i < 16; i++)
            put16(kHitPointTable + 2 * i, u16(100 + i));
        // Objects the part spawns must receive this same long, which the break-up and emission
        // tests look for.
        put32(kPart + 0xA0, 0x060C1BB4);
    }
    void frame() {
        log().clear();
        run_frame(f_060E5C7A, kPart);
    }
    void spawn(u16 word) {
        put8(kPart, 1);
        put8(kPart + 2, 0);
        put16(kPart + 0x70, word);
    }
    void intact(u16 pattern, u16 spawn_low) {
        put8(kPart, 0xE6);
        put8(kPart + 2, 1);
        put16(kPart + 0x14, pattern);
        put16(kPart + 0x70, spawn_low);
        // The current colour at 0x18 differs from the saved one at 0x66, so a break-up that
        // restores it can be seen.
        put16(kPart + 0x18, 0x1111);
        put16(kPart + 0x66, 0x0290);
        put16(kPart + 0x72, 0);
        put8(kPart + 0x90, 0x40);
        put8(kPart + 0x91, 2);
    }
    // Leaves out the depth scale calls, so the expected orders need not name them; the screen
    // margin test looks at those by themselves.
    std::vector<u32> calls() const {
        std::vector<u32> out;
        for (u32 a : order())
            if (a != kDepthScale) out.push_back(a);
        return out;
    }
};

TEST_F(BreakablePartTest, set_up_reads_the_spawn_word_and_goes_on_into_its_first_frame) {
    const struct {
        // The lowest digit of the spawn word is the pattern and the highest goes to 0x74: 0x7A13
        // gives pattern 3 and 7. Patterns 6 and 15 start in phase 2, as already broken, while 0
        // and 3 start intact.
        u16 spawn;
        u32 id, pattern, variable, phase;
    } cases[] = {{0x0300, 32, 0, 0, 1}, {0x7A13, 4, 3, 7, 1}, {0xF506, 2, 6, 15, 2}, {0x040F, 1, 15, 0, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.spawn);
        spawn(k.spawn);
        put32(kGameProgress, 0x35);
        queued_results().clear();
        // The timer at 0x7A takes the low three bits of the draw, 0x0D giving 5. The progress of
        // 0x35 set above picks entry 3 of the hit point table, hence the 103 below.
        queue(kRandom, {0x0D});
        queue(kScreen, {0xFFFFFFFF});
        frame();
        EXPECT_EQ(calls(), (std::vector<u32>{kLink, kClearHits, kLinkedPlace, kProject, kStartScript, kRandom,
                                             kPartHit, kFollow, kScreen, kProject}));
        EXPECT_EQ(calls_to(kLink)[0].r5, k.id);
        EXPECT_EQ(calls_to(kStartScript)[0].r5, 0x0603EB5Cu);
        EXPECT_EQ(calls_to(kPartHit)[0].r5, 0x060ECC88u);
        EXPECT_EQ(get8(kPart), 0xE6u);
        EXPECT_EQ(get8(kPart + 2), k.phase);
        EXPECT_EQ(get16(kPart + 0x14), k.pattern);
        EXPECT_EQ(get16(kPart + 0x74), k.variable);
        EXPECT_EQ(get16(kPart + 0x7A), 5u);
        EXPECT_EQ(get16(kPart + 0x92), 103u);
        EXPECT_EQ(get8(kPart + 0x10), 0xD8u);
        EXPECT_EQ(get16(kPart + 0x18), 0x290u);
        EXPECT_EQ(get16(kPart + 0x62), 0x300u);
        EXPECT_EQ(get32(kPart + 0x6C), 0x060F17B4u);
    }
    spawn(0x0100);
    // When linking fails the slot is freed at once, with nothing else called.
    queue(kLink, {0xFFFFFFFF});
    frame();
    EXPECT_EQ(calls(), (std::vector<u32>{kLink}));
    EXPECT_EQ(get8(kPart), 0u);
    EXPECT_EQ(get8(kPart + 2), 0u);
}

TEST_F(BreakablePartTest, a_hit_an_order_or_the_game_flag_breaks_it_up_in_place) {
    // A hit answer of -1, a nonzero order word or game flag 0x200 is enough alone. The new pattern
    // is the table entry one below the old pattern: 2 reads entry 1, 0x21, and 5 reads entry 4,
    // 0x24.
    const struct {
        u32 hit, order, flags, pattern;
        bool screen;
        u32 list_b, after_pattern;
    } cases[] = {
        {0xFFFFFFFF, 0, 0, 2, false, 0, 0x21},
        {0, 1, 0, 5, true, 0, 0x24},
        {0, 0, 0x200, 4, true, kSpawned, 0x23},
        {0xFFFFFFFF, 0, 0, 7, true, kSpawned, 7}, // a broken pattern is kept
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        intact(u16(k.pattern), u16(k.pattern));
        put16(kPart + 0x72, k.order);
        put16(kGameFlags, k.flags);
        put32(kSpawned + 0xA0, 0);
        queued_results().clear();
        queue(kPartHit, {k.hit});
        queue(kScreen, {k.screen ? 0u : 0xFFFFFFFFu});
        queue(kLists, {0x1234, k.list_b});
        frame();
        std::vector<u32> expected{kPartHit, kShotPattern, kScreen};
        // Off the screen the part breaks up without spawning its two lists. In either case the
        // frame ends there, before the follow.
        if (k.screen) expected.insert(expected.end(), {kLists, kLists});
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(calls_to(kShotPattern)[0].r5, 3u);
        if (k.screen) {
            const Call a = calls_to(kLists)[0];
            EXPECT_EQ(a, (Call{kLists, kPart + 16, a.r5, 0x140, 64, a.stacked}));
            EXPECT_EQ(get16(a.r5), 0x4000u); // list A's copy in the frame
            EXPECT_EQ(calls_to(kLists)[1].r5, a.r5 + 24);
        }
        // The long is handed on to what the second list call returns, and a result of 0 is
        // skipped.
        EXPECT_EQ(get32(kSpawned + 0xA0), k.list_b ? 0x060C1BB4u : 0u);
        EXPECT_EQ(get16(kPart + 0x14), k.after_pattern);
        EXPECT_EQ(get16(kPart + 0x18), 0x290u);
        EXPECT_EQ(get8(kPart + 0x90), 0u);
        EXPECT_EQ(get8(kPart + 0x91), 0u);
        EXPECT_EQ(get8(kPart + 2), 2u);
    }
    put16(kGameFlags, 0);
}

TEST_F(BreakablePartTest, the_follow_emits_every_eighth_screen_frame_and_frees_the_part) {
    // Emission needs phase 2, a pattern of 6 or more, the screen, and a timer that reaches a
    // multiple of 8 after counting: 7 becomes 8 and emits, 0 becomes 1 and does not. Off the
    // screen the part is freed once its height is above 256.0; exactly 0x01000000 still keeps it.
    const struct {
        u32 phase, pattern, timer, visible;
        bool screen;
        u32 y;
        bool emit, freed;
    } cases[] = {
        {2, 6, 7, 0, true, 0, true, false},
        {2, 6, 0, 0, true, 0, false, false},
        {2, 5, 7, 0, true, 0, false, false},
        {1, 3, 7, 0, true, 0, false, false},
        {2, 9, 15, 0xFFFFFFFF, true, 0, true, true},
        {2, 6, 7, 0, false, 0x01000000, false, false},
        {2, 6, 7, 0, false, 0x01000001, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        intact(u16(k.pattern), 0);
        put8(kPart + 2, u8(k.phase));
        put16(kPart + 0x7A, k.timer);
        put32(kPart + 0x38, k.y);
        put32(kSpawned + 0xA0, 0);
        queued_results().clear();
        queue(kScreen, {k.screen ? 0u : 0xFFFFFFFFu});
        queue(kVisible, {k.visible});
        queue(kEmit, {kSpawned});
        frame();
        std::vector<u32> expected;
        if (k.phase == 1) expected.push_back(kPartHit);
        expected.insert(expected.end(), {kFollow, kScreen});
        if (!k.screen) {
            expected.push_back(kProject);
        } else {
            if (k.emit) expected.push_back(kEmit);
            if (k.phase == 1) expected.insert(expected.end(), {kStep, kMoveXY});
            expected.push_back(kVisible);
            if (k.visible == 0) expected.push_back(kDraw);
        }
        EXPECT_EQ(calls(), expected);
        // The timer stands still off the screen and for the unbroken patterns.
        EXPECT_EQ(get16(kPart + 0x7A), k.screen && k.pattern >= 6 ? k.timer + 1 : k.timer);
        EXPECT_EQ(get32(kSpawned + 0xA0), k.emit ? 0x060C1BB4u : 0u);
        if (k.emit) { EXPECT_EQ(get16(calls_to(kEmit)[0].r5 + 84), 0x20u); } // the frame's base
        // On the screen it is the -1 from the visibility call that frees the part, after that
        // frame's emission has been made.
        EXPECT_EQ(get8(kPart), k.freed ? 0u : 0xE6u);
    }
}

TEST_F(BreakablePartTest, the_screen_margin_is_the_size_at_the_parts_depth) {
    intact(6, 0);
    put8(kPart + 2, 2);
    put8(kPart + 0x10, 0xD8);
    put32(kPart + 0x3C, fx(60));
    put32(0x0608DB60, fx(100));
    queue(kDepthScale, {0x0400});
    frame();
    // The depth is measured from the long at 0x0608DB60: 100 - 60 = 40.
    EXPECT_EQ(calls_to(kDepthScale)[0].r5, fx(40));
    // The scale counts 0x100 as one, so 0x400 makes the size byte four times as large: 0xD8
    // becomes 0x360.
    EXPECT_EQ(calls_to(kScreen)[0].r5, (0xD8u * 0x400) >> 8);
}

TEST_F(BreakablePartTest, later_phases_copy_the_tables_and_leave_the_part) {
    intact(3, 0);
    put8(kPart + 2, 3);
    // The tables are copied to the frame before the phase is looked at, so phase 3 shows both
    // copies though it calls nothing. Offset 46 is the last word of the break lists.
    frame();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get16(kPartFrame + 84), 0x20u);
    EXPECT_EQ(get16(kPartFrame + 36 + 46), 0x402Eu);
    EXPECT_EQ(get8(kPart + 2), 3u);
}

} // namespace
} // namespace arcade_1_test
