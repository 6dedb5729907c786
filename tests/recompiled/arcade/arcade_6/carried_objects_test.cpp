// Objects carried by a parent: the beam emitter on a parent's record, the
// carried shot launched at a player and the carried part launched along its
// parent's heading.
#include "tests/recompiled/arcade/arcade_6/structure_fixture.h"

namespace {
using namespace arcade_6_test;

// Addresses of the callees, used to install the recorders and then to look up their calls and
// answers.
constexpr u32 kScript = 0x060141CC, kTracked = 0x0604C3DC, kParentOf = 0x0602F418, kStep = 0x0601417A;
constexpr u32 kOutside = 0x0602E00A, kStopTracked = 0x0604C4F8, kSprite = 0x0600E63A, kBeam = 0x06010854;
constexpr u32 kVelocity = 0x060315C4, kSweep = 0x06024EA4, kCarry = 0x0602F42E, kAim = 0x0602E6AC;
constexpr u32 kSound = 0x06011B44, kMove = 0x06014412, kOffScreen = 0x06014634, kHitFill = 0x06024BDA;
constexpr u32 kPlainDraw = 0x0600ECAA;
// The parent's run starts at record 50 of the 96-byte records; a child picks its own record in the
// run by the number at its +0x70.
constexpr u32 kParent = slot_at(226), kParentRun = 0x060B799C + 96 * 50;

// By default both parent lookups find kParent and the hit test answers -1, which means no hit. The
// parent's +0x70 has its top bit set, so tests can see a child clear it: 0x8123 becomes 0x0123
// when the child launches or ends.
class Carried : public StructureTest {
  protected:
    void SetUp() override {
        StructureTest::SetUp();
        record<kScript, kTracked, kParentOf, kStep, kOutside, kStopTracked, kSprite, kBeam, kVelocity, kCarry,
               kAim, kSound, kMove, kOffScreen, kHitFill, kPlainDraw>();
        record_with_stack_long<kSweep>();
        g_answers[kParentOf] = kParent;
        g_answers[kCarry] = kParent;
        g_answers[kHitFill] = 0xFFFFFFFF;
        put32(kParent + 0xBC, kParentRun);
        put16(kParent + 0x70, 0x8123);
    }
};

constexpr u32 kEmitter = slot_at(302);

// The value kTracked returns must be kept and handed to kStopTracked, so 0x21 is expected to come
// back there. The call that sets the emitter up also ends it, releasing the parent's bit and
// drawing nothing.
TEST_F(Carried, an_emitter_whose_script_starts_with_pattern_0_ends_in_its_set_up_call) {
    put8(kEmitter, 1);
    g_answers[kTracked] = 0x21;
    handler(p_arcade_6::f_060E8D5E, kEmitter);
    EXPECT_EQ(get8(kEmitter), 0u);
    EXPECT_EQ(first(kTracked)->r4, 0x8026u);
    EXPECT_EQ(first(kStopTracked)->r4, 0x21u);
    EXPECT_EQ(get16(kParent + 0x70), 0x0123u);
    EXPECT_EQ(count(kSprite), 0u);
}

// With 1 or 2 set in the flags the emitter draws the beam in colour 0x230, otherwise the sprite in
// 0x100. The 0x40 bit acts once: it stops the tracked request and is cleared, and a new request
// follows with 0x40 but not with 0x42. The sweep runs for flags 1 but not for 5.
TEST_F(Carried, the_emitters_flags_choose_sprite_beam_or_firing_frames) {
    struct Case {
        u32 flags, pattern;
        size_t sprites, beams, sweeps, stops, requests;
        u32 flags_after, colour;
    } cases[] = {{0, 40, 1, 0, 0, 0, 0, 0, 0x100},
                 {0x40, 40, 1, 0, 0, 1, 1, 0, 0x100},
                 {0x42, 40, 0, 1, 0, 1, 0, 2, 0x230},
                 {1, 39, 0, 1, 1, 0, 0, 1, 0x230},
                 {5, 58, 0, 1, 0, 0, 0, 5, 0x230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SetUp();
        put8(kEmitter, 0x9F);
        put8(kEmitter + 2, 1);
        put16(kEmitter + 0x70, 2);
        put16(kEmitter + 0x72, 5);
        put16(kEmitter + 0x14, c.pattern);
        put8(kEmitter + 0x13, c.flags);
        // Number 2 selects the record 2 * 96 = 192 bytes into the run. Its long at +36 and its
        // word at +78 become the emitter's +0x34 and +0x5E.
        put32(kParentRun + 192 + 36, 0x123456);
        put16(kParentRun + 192 + 78, 0x4321);
        handler(p_arcade_6::f_060E8D5E, kEmitter);
        EXPECT_EQ(get32(kEmitter + 0x34), 0x123456u) << "from record 2 of the parent's run";
        EXPECT_EQ(get16(kEmitter + 0x5E), 0x4321u);
        EXPECT_EQ(count(kSprite), c.sprites);
        EXPECT_EQ(count(kBeam), c.beams);
        EXPECT_EQ(count(kSweep), c.sweeps);
        EXPECT_EQ(count(kStopTracked), c.stops);
        EXPECT_EQ(count(kTracked), c.requests);
        EXPECT_EQ(get8(kEmitter + 0x13), c.flags_after);
        EXPECT_EQ(get16(kEmitter + 0x18), c.colour);
        if (c.beams) {
            // The pattern chooses which entry of the data at 0x060F8720 goes to the beam routine:
            // 39 the start, 40 offset 14 and 58 offset 10.
            const u32 offset = c.pattern == 39 ? 0 : c.pattern == 40 ? 14 : 10;
            EXPECT_EQ(first(kBeam)->r6, 0x060F8720u + offset);
        }
        // A firing frame also uses up one count, so 5 becomes 4.
        if (c.sweeps) {
            EXPECT_EQ(g_stack_longs[kSweep][0], 0x00080000u);
            EXPECT_EQ(get16(kEmitter + 0x72), 4u);
        }
        TearDown();
    }
}

// A count of 1 runs out in this call, and 0 is treated as already run out, so both start the
// script. With 3 the emitter goes on firing.
TEST_F(Carried, the_emitters_firing_count_starts_the_follow_script) {
    for (u32 count_left : {0u, 1u, 3u}) {
        SCOPED_TRACE(count_left);
        SetUp();
        put8(kEmitter, 0x9F);
        put8(kEmitter + 2, 1);
        put16(kEmitter + 0x14, 40);
        put8(kEmitter + 0x13, 1);
        put16(kEmitter + 0x72, count_left);
        handler(p_arcade_6::f_060E8D5E, kEmitter);
        const bool follows = count_left <= 1;
        EXPECT_EQ(count(kScript), follows ? 1u : 0u);
        if (follows) {
            EXPECT_EQ(g_calls.back().at, kScript) << "the follow script is the routine's tail";
            EXPECT_EQ(g_calls.back().r4, kEmitter + 0x10);
            EXPECT_EQ(g_calls.back().r5, 0x060F0C48u);
        }
        TearDown();
    }
}

constexpr u32 kShot = slot_at(304);

// One call takes the shot from its start to phase 2, releases the parent and draws it. A rank of
// 0x1F selects speed entry 1, the word at 0x060F4D62, and 0x1200, the low half of the aim, becomes
// the heading.
TEST_F(Carried, a_carried_shot_launches_in_the_call_that_loads_its_flagged_entry) {
    put8(kShot, 1);
    put32(kRank, 0x1F);
    put16(0x060F4D62, 0x0333);
    g_answers[kStep] = 0x81;
    g_answers[kAim] = 0xABCD1200;
    handler(p_arcade_6::f_060E960C, kShot);
    EXPECT_EQ(get8(kShot), 0xA1u);
    EXPECT_EQ(get8(kShot + 2), 2u);
    EXPECT_EQ(get16(kParent + 0x70), 0x0123u);
    EXPECT_EQ(get8(kShot + 0x91), 0x41u);
    EXPECT_EQ(get16(kShot + 0x8E), 1u);
    EXPECT_EQ(get16(kShot + 0x58), 0x0333u) << "speed entry 1";
    EXPECT_EQ(get16(kShot + 0x5E), 0x1200u);
    EXPECT_EQ(first(kSound)->r4, 40u);
    EXPECT_EQ(given(g_calls.back(), 1), (Call{kSprite, kShot + 0x10, 0, 0, 0}));
}

// Leaving the screen is checked first and skips the hit test. A hit answer of 0 is a real hit and
// frees the slot, while 0xFFFFFFFF lets the shot live; a freed shot is not drawn.
TEST_F(Carried, a_flying_shot_retires_off_screen_or_on_a_hit) {
    struct Case {
        u32 off_screen, hit, kind;
        size_t tests;
    } cases[] = {{0, 0xFFFFFFFF, 0xA1, 1}, {1, 0xFFFFFFFF, 0, 0}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        SetUp();
        put8(kShot, 0xA1);
        put8(kShot + 2, 2);
        g_answers[kOffScreen] = c.off_screen;
        g_answers[kHitFill] = c.hit;
        handler(p_arcade_6::f_060E960C, kShot);
        EXPECT_EQ(get8(kShot), c.kind);
        EXPECT_EQ(count(kHitFill), c.tests);
        EXPECT_EQ(count(kSprite), c.kind ? 1u : 0u);
        TearDown();
    }
}

constexpr u32 kPart = slot_at(306);

// Offsets are scaled by 5/4 and rounded down, not towards zero: 10 gives 12.5 and so 12, -10 gives
// -12.5 and so -13, and -1 gives -2. The results are 16.16 fixed point, hence the shift by 16.
TEST_F(Carried, the_carried_part_follows_its_parents_pattern_offsets_at_five_quarters) {
    struct Case {
        u32 selector, table;
        u16 x, y;
        u32 dx, dy;
    } cases[] = {{1, 0x060EFCEC, 10, 0xFFF6, 12u << 16, u32(-13) << 16},
                 {0, 0x060EFD70, 1, 0xFFFF, 1u << 16, u32(-2) << 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        SetUp();
        put8(kPart, 0xA3);
        put8(kPart + 2, 1);
        put16(kPart + 0x70, c.selector);
        put16(kParent + 0x14, 3);
        put16(kParent + 0x5E, 0x7700);
        // An entry is two words, x then y, so the parent's pattern 3 lies at 3 * 4 = 12.
        put_words(c.table + 12, {c.x, c.y});
        handler(p_arcade_6::f_060E9B2E, kPart);
        EXPECT_EQ(get32(kPart + 0x34), c.dx);
        EXPECT_EQ(get32(kPart + 0x38), c.dy);
        EXPECT_EQ(get16(kPart + 0x5E), 0x7700u);
        EXPECT_EQ(given(g_calls.back(), 1), (Call{kPlainDraw, kPart + 0x10, 0, 0, 0}));
        TearDown();
    }
}

// A rank of 0x20 selects speed entry 2, at 2 * 2 = 4 bytes into the table. The launch frame sets
// speed and script but leaves the first move to the next frame.
TEST_F(Carried, the_carried_part_launches_along_its_parents_heading) {
    put8(kPart, 1);
    put32(kRank, 0x20);
    put16(0x060F4DC8 + 4, 0x0444);
    g_answers[kStep] = 1;
    handler(p_arcade_6::f_060E9B2E, kPart);
    EXPECT_EQ(get8(kPart), 0xA3u);
    EXPECT_EQ(get16(kPart + 0x18), 0x670u);
    EXPECT_EQ(get16(kPart + 0x62), 0x140u);
    EXPECT_EQ(get8(kPart + 2), 2u);
    EXPECT_EQ(get16(kParent + 0x70), 0x0123u);
    EXPECT_EQ(get16(kPart + 0x58), 0x0444u) << "speed entry 2";
    EXPECT_EQ(calls_to(kScript).back().r5, 0x06063410u);
    EXPECT_EQ(count(kMove), 0u) << "no move in the launch frame";
    // The second half reuses the slot without a new SetUp, so the phase must go back to 0 and the
    // call log be emptied, or the counts would include the launch.
    put8(kPart, 1);
    g_answers[kCarry] = 0;
    put8(kPart + 2, 0);
    g_calls.clear();
    handler(p_arcade_6::f_060E9B2E, kPart);
    EXPECT_EQ(get8(kPart), 0u) << "a parent gone at the first call";
    EXPECT_EQ(count(kPlainDraw), 0u);
}

} // namespace
