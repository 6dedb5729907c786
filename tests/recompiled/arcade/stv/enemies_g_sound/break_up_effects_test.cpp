// The break-ups riding on a linked entry, the hand-off break-up and the two
// bursts.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kDrawUnit = 0x0600DBAE, kReserve = 0x0601562A, kRecordLook = 0x06040DC8, kRatio = 0x06057B38;
// Entries lie 0x140 bytes apart, with a state word at +0 and an id at +2. Index 2 is therefore at
// 0x060C1BB4 + 0x280 = 0x060C1E34.
constexpr u32 kEntries = 0x060C1BB4, kEntryBytes = 0x140;
// Step result that marks the end of a script. Queued as {0, 0, kEnded}, it lets two frames run and
// ends the break-up on the third.
constexpr u32 kEnded = 0x80000000;

// One row per linked break-up routine, holding what its set-up must leave behind. Bit 3 of the
// random value chooses between sound_clear and sound_set, and closing_sound says whether sound
// 0x24 follows.
struct Member {
    SH2Fn fn;
    u32 address, twin, patterns, colour, script, sound_clear, sound_set, draw;
    bool closing_sound;
};
const Member kMembers[] = {
    {f_0604990C, 0x0604990C, 0x06028F6C, 0x06070768, 0x06B0, 0x06063258, 0x22, 0x23, kDraw, true},
    {f_06049A98, 0x06049A98, 0x060290B0, 0x06070768, 0x06B0, 0x06063258, 0x22, 0x23, kDrawUnit, false},
    {f_06049BEA, 0x06049BEA, 0x060291EC, 0x0607114C, 0x0680, 0x060654F2, 0x20, 0x21, kDraw, false},
};

class Effects : public FamilyTest {
  protected:
    // Cases call this again to start over, so it has to restore everything they change. The
    // nonzero velocities, credit and hit class are markers: zeros afterwards show that the set-up
    // ran, and surviving values show that it was skipped.
    void SetUp() override {
        FamilyTest::SetUp();
        stand_in(kDrawUnit, logging<kDrawUnit>);
        put8(kEnemy, 1);
        put8(kEnemy + 2, 0);
        put32(kEnemy + field::kVelocityX, 0x11111111);
        put32(kEnemy + field::kVelocityY, 0x22222222);
        put32(kEnemy + field::kVelocityZ, 0x33333333);
        put8(kEnemy + field::kCredit, 3);
        put8(kEnemy + field::kHitClass, 3);
    }
    // Sound numbers in call order, taken from r4 of each logged call. Comparing the whole list
    // also catches extra or swapped sounds.
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : calls_of(kSound))
            out.push_back(c.r4);
        return out;
    }
};

TEST_F(Effects, ALinkedBreakUpSetsUpItsLookAndSound) {
    struct Case {
        u32 direction, random;
        u32 draw_mode, colour_bits;
        bool random_sound;
    };
    // The low byte of the heading selects the look: bits 0-3 give draw mode 0x180, bits 4-7 give
    // colour bit 0x8000, and 0xFFFF gives both. With neither set, as in 0x1200, a random sound
    // plays instead. The values 0x08 and 0xFFFFFFF7 differ in every bit, yet only bit 3 may decide
    // the sound.
    const Case cases[] = {{0x1200, 0x08, 0x80, 0, true},
                          {0x1200, 0xFFFFFFF7, 0x80, 0, true},
                          {0x000F, 0x08, 0x180, 0, false},
                          {0x00F0, 0x08, 0x80, 0x8000, false},
                          {0xFFFF, 0x08, 0x180, 0x8000, false}};
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            SetUp();
            put32(kEnemy + 4, m.address);
            put16(kEnemy + field::kHeading, c.direction);
            g_random = {c.random};
            frame(m.fn);
            EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0u);
            EXPECT_EQ(get32(kEnemy + field::kVelocityY), 0u);
            EXPECT_EQ(get32(kEnemy + field::kVelocityZ), 0u);
            EXPECT_EQ(get8(kEnemy + 16), 0x20u);
            EXPECT_EQ(get8(kEnemy + field::kCredit), 0u);
            EXPECT_EQ(get8(kEnemy + field::kHitClass), 0u);
            EXPECT_EQ(get32(kEnemy + field::kPatternTable), m.patterns);
            EXPECT_EQ(get16(kEnemy + field::kPattern), 1u);
            EXPECT_EQ(get16(kEnemy + field::kColour), m.colour | c.colour_bits);
            EXPECT_EQ(get16(kEnemy + field::kDrawFlags), c.draw_mode) << std::hex << c.direction;
            EXPECT_EQ(get8(kEnemy + 2), 2u);
            // The rec:: offsets count from the record, which begins 16 bytes into the slot, unlike
            // the field:: offsets, which count from the slot itself.
            EXPECT_EQ(get32(kEnemy + 16 + rec::kScript), m.script);
            std::vector<u32> want;
            if (c.random_sound) want.push_back((c.random & 8) ? m.sound_set : m.sound_clear);
            if (m.closing_sound) want.push_back(0x24);
            EXPECT_EQ(sounds(), want);
            // The random routine must not even be called when the heading rules the random sound
            // out.
            EXPECT_EQ(count(kRandom), c.random_sound ? 1u : 0u);
        }
    }
}

TEST_F(Effects, AnUnlinkedBreakUpGoesToItsTwinOrTakesEntryFour) {
    for (const Member& m : kMembers) {
        // Bits 4-7 not all set: only the switch to the plain twin.
        SetUp();
        put32(kEnemy + field::kEntry, 0);
        put32(kEnemy + 4, m.address);
        // Three of the four bits are set, so a routine that tested for any of them instead of all
        // would take the wrong branch here.
        put16(kEnemy + field::kHeading, 0x0070);
        frame(m.fn);
        EXPECT_EQ(handler(kEnemy), m.twin);
        EXPECT_EQ(get8(kEnemy + 2), 1u);
        // The marker velocity survives because the switch to the twin returns before any set-up.
        EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0x11111111u);
        EXPECT_TRUE(sounds().empty());
        // Bits 4-7 set and no entry 4 in use: freed, silent.
        SetUp();
        put32(kEnemy + field::kEntry, 0);
        put16(kEnemy + field::kHeading, 0x00F0);
        put16(kEntries + 2, 4); // id 4, but not in use
        frame(m.fn);
        EXPECT_EQ(get8(kEnemy), 0u);
        EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0x11111111u);
        EXPECT_TRUE(sounds().empty());
        // Entry 4 in use: linked to it and set up, flashing and without the random sound.
        SetUp();
        put32(kEnemy + field::kEntry, 0);
        put16(kEnemy + field::kHeading, 0x00F0);
        // Only the entry at index 2 is marked in use with id 4, so the search has to step over the
        // earlier ones and check both the state word and the id.
        put16(kEntries + 2 * kEntryBytes, 0x8000);
        put16(kEntries + 2 * kEntryBytes + 2, 4);
        frame(m.fn);
        EXPECT_EQ(get32(kEnemy + field::kEntry), kEntries + 2 * kEntryBytes);
        EXPECT_EQ(get16(kEnemy + field::kColour), m.colour | 0x8000);
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        // The heading 0x00F0 has low bits set, which leaves only the closing sound for the member
        // that has one.
        EXPECT_EQ(sounds(), m.closing_sound ? std::vector<u32>{0x24} : std::vector<u32>{});
    }
}

TEST_F(Effects, ALinkedBreakUpRunsWithItsEntryAndTheScrollUntilTheScriptEnds) {
    for (const Member& m : kMembers) {
        SetUp();
        put8(kEnemy + 2, 2);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kVelocityX, 0);
        // The entry's shift is taken off the position on each running frame, while the scroll step
        // is added to the velocity and so builds up.
        put32(kEntry + 48, 0x00001000);
        put32(kScrollStepXYZ, 0x00000100);
        g_step = {0, 0, kEnded};
        frame(m.fn);
        frame(m.fn);
        // Velocity n x s, position s x n (n + 1) / 2, less the entry's shift.
        EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0x200u);
        // After two frames the velocities 0x100 and 0x200 have added 0x300, and the shift has
        // removed 2 x 0x1000, which gives 0x000FE300.
        EXPECT_EQ(get32(kEnemy + field::kX), 0x00100000u - 0x2000 + 0x300);
        EXPECT_EQ(drawn(m.draw), (std::vector<u32>{kRecord, kRecord}));
        // The ended script frees the slot before drawing or moving, so the draw count and the
        // position stay as they were.
        frame(m.fn);
        EXPECT_EQ(get8(kEnemy), 0u);
        EXPECT_EQ(count(m.draw), 2u);
        EXPECT_EQ(get32(kEnemy + field::kX), 0x00100000u - 0x2000 + 0x300);
    }
}

TEST_F(Effects, LaterPhasesDoNothing) {
    for (SH2Fn fn : {f_0604990C, f_06049A98, f_06049BEA, f_06049D44, f_06049E4E, f_0604A09C}) {
        SetUp();
        put8(kEnemy + 2, 3);
        frame(fn);
        EXPECT_TRUE(g_calls.empty());
        // The slot stays in use: a phase past the last one neither frees it nor touches its
        // fields.
        EXPECT_EQ(get8(kEnemy), 1u);
        EXPECT_EQ(get8(kEnemy + field::kCredit), 3u);
    }
}

TEST_F(Effects, TheHandOffBreakUpPlaysAndHandsTheSlotOnAtTheEntryDepth) {
    // The entry is reached through this pointer, and its depth at +32 becomes the slot's Z only
    // when the script ends.
    put32(kSecondFrameEntry, kEntries + kEntryBytes);
    put32(kEntries + kEntryBytes + 32, 0x00ABC000);
    put8(kEnemy + 2, 1);
    // Bits 0-2 are set and bit 3 is clear, so sound 0x20 is expected; the all-ones value at the
    // end of the test gives 0x21.
    g_random = {7};
    frame(f_06049D44);
    EXPECT_EQ(get16(kEnemy + field::kDrawFlags), 0x80u);
    EXPECT_EQ(get32(kEnemy + field::kPatternTable), 0x06070768u);
    EXPECT_EQ(get16(kEnemy + field::kColour), 0x1EB0u);
    EXPECT_EQ(get32(kEnemy + 16 + rec::kScript), 0x06063258u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x20}));
    EXPECT_EQ(count(kDraw), 0u);
    g_step = {0, kEnded};
    frame(f_06049D44);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x20, 0x46}));
    // The second sound comes before the script step in the first running frame, and the check
    // after the next frame shows that it plays once only.
    EXPECT_EQ(targets({kSound, kStep}), (std::vector<u32>{kSound, kSound, kStep}));
    EXPECT_EQ(drawn(kDraw), (std::vector<u32>{kRecord}));
    frame(f_06049D44);
    EXPECT_EQ(sounds().size(), 2u);
    EXPECT_EQ(count(kDraw), 1u);
    EXPECT_EQ(get16(kEnemy + field::kControl), 0x0200u);
    EXPECT_EQ(get16(kEnemy + field::kWord114), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord118), 0x00FFu);
    EXPECT_EQ(get32(kEnemy + field::kZ), 0x00ABC000u);
    // The slot is not freed at the end but passed on: it stays in use with a new handler, phase 1
    // and fresh control words.
    EXPECT_EQ(handler(kEnemy), kLanding);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    // Bit 3 of the random value picks the first sound.
    SetUp();
    // SetUp leaves phase 0 here, while the run above began at phase 1; the set-up runs from both.
    g_random = {0xFFFFFFFF};
    frame(f_06049D44);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x21}));
}

// The record reservation: the run at +0xBC of one record, or none.
inline bool g_reserve_fails = false;
// Success links one child record and returns its address in r0. Failure returns 0 and writes
// nothing, so the caller has only r0 to tell the two apart.
void reserve_stand_in(SH2Context& ctx) {
    log_call(kReserve, ctx);
    if (g_reserve_fails) {
        ctx.r[0] = 0;
    } else {
        put32(ctx.r[4] + 0xBC, kChildren);
        put8(ctx.r[4] + 0x9D, 1);
        ctx.r[0] = kChildren;
    }
    rts(ctx);
}

class ExpandingBurst : public Effects {
  protected:
    void SetUp() override {
        Effects::SetUp();
        // The flag is a global, so without this reset the failing case would leak into whatever
        // runs next.
        g_reserve_fails = false;
        stand_in(kReserve, reserve_stand_in);
        stand_in(kRecordLook, logging<kRecordLook>);
        put32(kEnemy + field::kX, 0x00100000);
        put32(kEnemy + field::kY, 0x00200000);
        put32(kEnemy + field::kZ, 0x00300000);
        put16(kEnemy + field::kHeading, 0x4567);
    }
    // Running frames up to and with the switch.
    u32 grow(u32 spawn) {
        // The spawn word must be in place before the first frame, which does the set-up and is not
        // counted. The result counts the running frames including the one that clears kWord116;
        // the limit of 300 stops the loop if that does not happen.
        put16(kEnemy + field::kControl, spawn);
        frame(f_06049E4E);
        u32 frames = 0;
        while (get16(kEnemy + field::kWord116) != 0 && frames < 300) {
            frame(f_06049E4E);
            frames++;
        }
        return frames;
    }
};

TEST_F(ExpandingBurst, SetUpTakesARecordAndRises) {
    struct Case {
        u32 spawn, record_colour, variant;
        std::vector<u32> sounds;
    };
    // Bit 15 of the spawn word selects the variant: another colour, no sound, and a 1 in kWord118.
    // The bit is then stripped, so 0x8200 leaves size 0x200 in kControl.
    const Case cases[] = {{0x0300, 0x06B0, 0, {0x24}}, {0x8200, 0x7EB0, 1, {}}};
    for (const Case& c : cases) {
        SetUp();
        put16(kEnemy + field::kControl, c.spawn);
        frame(f_06049E4E);
        EXPECT_EQ(calls_of(kReserve)[0].r5, 1u);
        EXPECT_EQ(calls_of(kRecordLook), (std::vector<Call>{{kRecordLook, kEnemy, 0, 0x06070768}}));
        EXPECT_EQ(get16(kEnemy + field::kDrawFlags), 0x80u);
        EXPECT_EQ(get16(kEnemy + field::kPattern), 0x9Du);
        EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x100u);
        EXPECT_EQ(get16(kEnemy + field::kColour), 0x86B0u);
        EXPECT_EQ(get32(kEnemy + field::kVelocityX), 0u);
        EXPECT_EQ(get32(kEnemy + field::kZ), 0x00340000u);
        EXPECT_EQ(get16(child(0) + rec::kScaleY), 0x80u);
        EXPECT_EQ(get16(child(0) + rec::kColour), c.record_colour);
        EXPECT_EQ(get32(child(0) + 36), 0x00100000u);
        // The child gets the raised depth, 0x00300000 + 0x40000, so the slot's Z has to be raised
        // before the position is copied.
        EXPECT_EQ(get32(child(0) + 44), 0x00340000u);
        EXPECT_EQ(get16(child(0) + rec::kHeading), 0u);
        EXPECT_EQ(get16(kEnemy + field::kWord118), c.variant);
        EXPECT_EQ(get16(kEnemy + field::kControl), c.spawn & 0x7FFF);
        // The heading is parked in kWord114 and then zeroed, so the order of these two writes
        // matters.
        EXPECT_EQ(get16(kEnemy + field::kWord114), 0x4567u);
        EXPECT_EQ(get16(kEnemy + field::kHeading), 0u);
        EXPECT_EQ(get16(kEnemy + field::kWord116), 1u);
        EXPECT_EQ(get16(kEnemy + field::kWord122), 0x100u);
        EXPECT_EQ(get16(kEnemy + field::kWord124), 10u);
        EXPECT_EQ(get8(kEnemy + 2), 1u);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(count(kDrawFlat), 0u);
    }
    // No record free: the slot is freed and nothing else happens.
    SetUp();
    // This has to follow SetUp, which clears the flag.
    g_reserve_fails = true;
    frame(f_06049E4E);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get16(kEnemy + field::kWord116), 0u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ExpandingBurst, GrowsToItsSizeSwitchesAndFadesOut) {
    // The record starts at 0x80 and gains 0xC0 a frame. The fourth step would reach 0x380 and is
    // held at the spawn size 0x300; the fifth frame switches.
    EXPECT_EQ(grow(0x0300), 5u); // record 0x140, 0x200, 0x2C0, 0x300, then the switch
    EXPECT_EQ(get16(kEnemy + field::kDrawFlags), 0x180u);
    EXPECT_EQ(get16(kEnemy + field::kColour), 0x06B0u);
    EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x300u);
    // Both queued while growing, the slot alone at the switch.
    EXPECT_EQ(drawn(kDrawFlat), (std::vector<u32>{kRecord, child(0), kRecord, child(0), kRecord, child(0),
                                                  kRecord, child(0), kRecord}));
    u32 k = 0;
    std::vector<u32> patterns;
    while (get8(kEnemy) != 0 && k < 60) {
        frame(f_06049E4E);
        k++;
        patterns.push_back(get16(kEnemy + field::kPattern));
        if (k == 9) {
            EXPECT_EQ(get16(kEnemy + field::kWord114), 0x4567u);
        }
        if (k == 10) {
            EXPECT_EQ(get16(kEnemy + field::kWord114), 0u);
        }
    }
    EXPECT_EQ(k, 48u);
    EXPECT_EQ(patterns[0], 0x9Eu);
    // From 0x9E to 0xB5 is 23 patterns over 46 frames, or one every two frames on average. The
    // 48th frame frees the slot.
    EXPECT_EQ(patterns[46], 0xB5u);
    EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x180u);
    EXPECT_EQ(get8(kEnemy + field::kChildCount), 0u);
}

TEST_F(ExpandingBurst, SmallAndVariantSizes) {
    // At or below the record's start scale the first running frame switches.
    EXPECT_EQ(grow(0x0080), 1u);
    EXPECT_EQ(count(kDrawFlat), 1u);
    // Below 0x180 the fading raises the scale to 0x180.
    frame(f_06049E4E);
    EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x180u);
    SetUp();
    grow(0x8200);
    EXPECT_EQ(get16(kEnemy + field::kColour), 0x7EB0u);
    // The size is the spawn word without its variant bit.
    EXPECT_EQ(get16(kEnemy + field::kScaleY), 0x200u);
}

TEST_F(Effects, TheDriftingBurstCountsItsPatternsMovesAndScales) {
    // The answer is wider than 16 bits on purpose: the scale must end as 0x2345, its low half.
    stand_in(kRatio, answer<kRatio, &g_fragment, 0x12345>);
    put8(kEnemy + 2, 1);
    put32(kEnemy + field::kZ, 0x00300000);
    put32(kEnemy + field::kVelocityZ, 0xFFFF0000);
    put32(0x0608DB60, 0x00500000);
    // Read as a signed word this is -0x80, and times 0x100 it becomes the 0xFFFF8000 expected as
    // the ratio's first argument.
    put16(kEnemy + field::kControl, 0xFF80);
    frame(f_0604A09C);
    EXPECT_EQ(get8(kEnemy + 16), 0x20u);
    EXPECT_EQ(get16(kEnemy + field::kColour), 0x06B0u);
    EXPECT_EQ(get8(kEnemy + 2), 2u);
    EXPECT_EQ(get32(kEnemy + 16 + rec::kScript), 0x06063258u);
    EXPECT_EQ(count(kDrawUnit), 0u);
    u32 k = 0;
    std::vector<u32> patterns;
    while (get8(kEnemy) != 0 && k < 60) {
        frame(f_0604A09C);
        k++;
        patterns.push_back(get16(kEnemy + field::kPattern));
    }
    EXPECT_EQ(k, 46u);
    EXPECT_EQ(patterns[0], 0x9Fu);
    EXPECT_EQ(patterns[44], 0xB5u);
    // The set-up frame draws nothing and the last of the 46 running frames frees the slot first,
    // which leaves 45 draws.
    EXPECT_EQ(count(kDrawUnit), 45u);
    // Freed before the move on the last frame; the scale from the spawn word and the depth.
    EXPECT_EQ(get32(kEnemy + field::kZ), 0x00300000u - 45 * 0x10000);
    const Call ratio = calls_of(kRatio).back();
    EXPECT_EQ(ratio.r4, 0xFFFF8000u);
    EXPECT_EQ(ratio.r5, 0x00500000u - (0x00300000u - 45 * 0x10000));
    EXPECT_EQ(get16(kEnemy + field::kScale), 0x2345u);
}

} // namespace
} // namespace family_test
