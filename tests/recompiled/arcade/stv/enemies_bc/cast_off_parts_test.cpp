// The parts carried until their script ends and cast off as wrecks.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kProject = 0x0600BEF8, kScriptStart = 0x060141CC, kScriptStep = 0x0601417A;
constexpr u32 kQueue = 0x0600E48E, kAim = 0x0602E6AC;
constexpr u32 kWreck = 0x0602D046;
constexpr u32 kWhole = 0x10000;
constexpr u32 kTables = 0x060F2000; // where the test's heading-offset table lies

// A part in slot 100 hangs on a parent in slot 40. The outside routines are replaced and logged,
// so the tests can check the order of calls as well as the memory left behind.
class CastOffParts : public EnemiesTest {
  protected:
    const u32 s = slot(100), parent = slot(40);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kProject, logging<kProject>);
        stand_in(kScriptStart, logging<kScriptStart>);
        stand_in(kScriptStep, answering<kScriptStep>);
        stand_in(kQueue, logging<kQueue>);
        // The script step and the aim draw on the same g_answers list in call order, so a test
        // must list the script's answer first.
        stand_in(kAim, answering<kAim>);
        put8(parent, 0x55);
        put32(parent + slot::kX, 10 * kWhole);
        put32(parent + slot::kY, 20 * kWhole);
        put32(parent + slot::kZ, 30 * kWhole);
        // Bit 15 is the one a cast-off clears; the two low bits are set so that a write of the
        // whole word would show.
        put16(parent + slot::kWord112, 0x8003);
        put32(s + slot::kParent, parent);
        // The link holds while this byte equals the first byte of the parent's slot. Both are 0x55
        // here; a test breaks the link by changing the parent's byte.
        put8(s + slot::kLinkByte, 0x55);
        put32(s + slot::kOffsetX, 1 * kWhole);
        put32(s + slot::kOffsetY, 2 * kWhole);
        put32(s + slot::kOffsetZ, 3 * kWhole);
    }
    void frame(SH2Fn fn) {
        ctx.r[4] = s;
        mark_saved();
        run(fn);
        expect_saved();
    }
    // The calls in order, past the orbit placement's products.
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.target != enemies_entry::kMultiply) out.push_back(c.target);
        return out;
    }
};

TEST_F(CastOffParts, SetUpWritesTheLookStartsTheScriptAndRunsTheFirstStep) {
    struct Case {
        SH2Fn fn;
        u8 kind;
        bool base_colour, projected;
    };
    // The two entries of kind 0x93 leave the base colour alone, and f_0602CD5A is the one that
    // runs without the projection.
    const Case cases[] = {
        {f_0602CA20, 0x92, true, true},  {f_0602CACE, 0x93, false, true}, {f_0602CBB2, 0x92, true, true},
        {f_0602CC72, 0x93, false, true}, {f_0602CD5A, 0x92, true, false}, {f_0602CE74, 0x92, true, true},
    };
    put32(parts::kHeadingOffsetTables, kTables); // table 0, all zero offsets
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s + slot::kPhase, 0);
        // Distinct markers: the base colour must still be 0x1111 where the entry does not write
        // it, and the pattern must go from 0x2222 to 0.
        put16(s + slot::kBaseColour, 0x1111);
        put16(s + slot::kPattern, 0x2222);
        put8(s + slot::kCredit, 7);
        put8(s + slot::kHit, 7);
        frame(c.fn);
        EXPECT_EQ(get8(s + slot::kKind), c.kind);
        EXPECT_EQ(get8(s + slot::kPhase), 1u);
        EXPECT_EQ(get16(s + slot::kDrawMode), 0x0080u);
        EXPECT_EQ(get32(s + slot::kPatternTable), 0x06070768u);
        EXPECT_EQ(get16(s + slot::kColour), 0x0670u);
        EXPECT_EQ(get16(s + slot::kBaseColour), c.base_colour ? 0x0670u : 0x1111u);
        EXPECT_EQ(get16(s + slot::kPattern), 0u);
        EXPECT_EQ(get8(s + slot::kSize), 8u);
        // The OR is 0 just when both bytes were cleared from their preset 7.
        EXPECT_EQ(get8(s + slot::kCredit) | get8(s + slot::kHit), 0u);
        std::vector<u32> want = {kScriptStart, kScriptStep, kQueue};
        // Where the projection runs, it comes before the script start.
        if (c.projected) want.insert(want.begin(), kProject);
        EXPECT_EQ(order(), want) << int(c.kind);
        EXPECT_EQ(calls_of(kScriptStart).at(0).r4, s + 16);
        EXPECT_EQ(calls_of(kScriptStart).at(0).r5, 0x0606311Cu);
        EXPECT_EQ(calls_of(kQueue).at(0).r4, s + 16);
    }
}

TEST_F(CastOffParts, AGoneParentFreesTheSlotUndrawnAndUntouched) {
    for (SH2Fn fn : {f_0602CA20, f_0602CACE, f_0602CBB2, f_0602CC72, f_0602CD5A, f_0602CE74}) {
        // Both phases are tried because set-up and the carried flight each have to notice that the
        // parent is gone.
        for (u8 phase : {0, 1}) {
            g_calls.clear();
            put8(parent, 0x81); // taken over by another kind
            put8(s + slot::kPhase, phase);
            frame(fn);
            EXPECT_EQ(get8(s + slot::kKind), 0u);
            EXPECT_TRUE(calls_of(kQueue).empty());
            EXPECT_TRUE(calls_of(kScriptStep).empty());
            // The parent's slot now belongs to something else, so clearing the bit there would
            // damage the new owner's word.
            EXPECT_EQ(get16(parent + slot::kWord112), 0x8003u);
            // In phase 0 the script is still started, although the slot is freed in the same call.
            EXPECT_EQ(calls_of(kScriptStart).size(), phase == 0 ? 1u : 0u);
        }
    }
}

TEST_F(CastOffParts, CastOffChoosesTheWrecksHeadingAndClearsThePartOutBit) {
    struct Case {
        SH2Fn fn;
        u16 own, parent_heading;
        u32 aim;
        u16 heading;
        bool parent_cleared, stack_cleared;
    };
    // The first entry keeps the part's own heading. The second adds the parent's, 0x8000 + 0x9000
    // = 0x11000, cut to 0x1000. The last two add the aim, 0xFF00 + 0x4000 = 0x13F00, cut to
    // 0x3F00.
    const Case cases[] = {
        {f_0602CA20, 0x1234, 0x9000, 0x4000, 0x1234, true, false},
        {f_0602CACE, 0x8000, 0x9000, 0x4000, 0x1000, true, false},
        {f_0602CBB2, 0xFF00, 0x9000, 0x4000, 0x3F00, true, false},
        {f_0602CC72, 0xFF00, 0x9000, 0x4000, 0x3F00, false, true},
    };
    const u32 stack_word = stv_test::kStack + 100;
    for (const Case& c : cases) {
        g_calls.clear();
        // The case before left this slot handed over as kind 1, so kind and phase are put back to
        // a carried part.
        put8(s, 0x92);
        put8(s + slot::kPhase, 1);
        put16(s + slot::kHeading, c.own);
        put16(parent + slot::kHeading, c.parent_heading);
        put16(parent + slot::kWord112, 0x8003);
        put16(stack_word, 0xC001);
        g_answers = {1, c.aim}; // the script ends; then the aim
        frame(c.fn);
        EXPECT_EQ(get16(s + slot::kHeading), c.heading) << std::hex << c.own;
        EXPECT_EQ(get16(parent + slot::kWord112), c.parent_cleared ? 0x0003u : 0x8003u);
        EXPECT_EQ(get16(stack_word), c.stack_cleared ? 0x4001u : 0xC001u);
        // The first two entries do not ask for the aim, so their second answer stays unused.
        EXPECT_EQ(calls_of(kAim).size(), c.aim != 0 && (c.fn == f_0602CBB2 || c.fn == f_0602CC72) ? 1u : 0u);
        // Handed over to the wreck and still drawn in this frame.
        EXPECT_EQ(get8(s + slot::kKind), 1u);
        // The second long of a slot holds the routine that runs it, so this write is the hand-over
        // itself. Phase 1 goes with it, the phase in which the wreck does its own set-up.
        EXPECT_EQ(get32(s + 4), kWreck);
        EXPECT_EQ(get8(s + slot::kPhase), 1u);
        EXPECT_EQ(calls_of(kQueue).size(), 1u);
    }
}

TEST_F(CastOffParts, PartByHeadingTakesTheEntryOfTheParentsHeading) {
    struct Case {
        u16 heading;
        u32 entry;
    };
    // The entry is (heading + 0x80) >> 11, with the carry kept: 0x077F + 0x80 = 0x07FF gives 0,
    // 0x0780 + 0x80 = 0x0800 gives 1. 0xFF80 reaches 0x10000 and gives 32, so a table needs 33
    // entries, not 32.
    const Case cases[] = {{0x0000, 0}, {0x077F, 0}, {0x0780, 1}, {0x8000, 16}, {0xFF7F, 31}, {0xFF80, 32}};
    put32(parts::kHeadingOffsetTables - 4, kTables);        // table -1: a signed index
    for (u32 e = 0; e <= 32; e++) {
        put32(kTables + 8 * e, e * kWhole);
        // An entry is 8 bytes, x then y. The y values are negated so that swapped fields would
        // show in the result.
        put32(kTables + 8 * e + 4, 0u - e * kWhole);
    }
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s + slot::kPhase, 1);
        // The table index is this word read as signed: 0xFFFF picks the pointer just before the
        // first one.
        put16(s + slot::kWord112, 0xFFFF);
        put16(s + slot::kWord114, 9);
        put16(parent + slot::kHeading, c.heading);
        g_answers = {0};
        frame(f_0602CD5A);
        EXPECT_EQ(get16(s + slot::kHeading), c.heading);
        // The position is the parent's 10 plus the table's entry; the part's own x offset of 1.0,
        // set in SetUp, is not added.
        EXPECT_EQ(get32(s + slot::kX), (10 + c.entry) * kWhole) << std::hex << c.heading;
        EXPECT_EQ(get32(s + slot::kY), (20 - c.entry) * kWhole);
        EXPECT_EQ(get32(s + slot::kZ), 30 * kWhole); // no offset
        EXPECT_EQ(calls_of(kQueue).size(), 1u);
    }
    // Its cast-off: handed over, its words cleared, the parent's word kept.
    g_answers = {1};
    put16(parent + slot::kHeading, 0x4000);
    frame(f_0602CD5A);
    EXPECT_EQ(get32(s + 4), kWreck);
    EXPECT_EQ(get16(s + slot::kHeading), 0x4000u);
    // The part used this word as its table index and the wreck reads it as flags, so an index left
    // behind would steer the wreck's choice of script.
    EXPECT_EQ(get16(s + slot::kWord112), 0u);
    EXPECT_EQ(get16(s + slot::kWord114), 0u);
    EXPECT_EQ(get16(parent + slot::kWord112), 0x8003u);
}

TEST_F(CastOffParts, SeriesMemberPushesOutThenCastsAWreckEverySevenFrames) {
    // Set-up: heading 0x40C0 rounds to direction 0x41.
    put16(kDirectionXTable + 2 * 0x41, 0x0100);
    // The offset moves by the factor in kWord112 times the direction vector, added in x and
    // subtracted in y: -2 * 0x100 = -0x200, and -(-2 * -0x10) = -0x20.
    put16(kDirectionYTable + 2 * 0x41, 0xFFF0);
    put16(s + slot::kHeading, 0x40C0);
    put16(s + slot::kWord112, 0xFFFE); // -2
    // The number of wrecks to cast.
    put16(s + slot::kWord114, 3);
    put16(s + parts::kWreckWait, 0x1234); // stale: no effect on the first wreck
    put8(s + slot::kPhase, 0);
    g_answers = {0};
    frame(f_0602CE74);
    EXPECT_EQ(get32(s + slot::kOffsetX), 1 * kWhole - 0x200);
    EXPECT_EQ(get32(s + slot::kOffsetY), 2 * kWhole - 0x20);
    EXPECT_EQ(get32(s + slot::kOffsetZ), 3 * kWhole);
    EXPECT_EQ(calls_of(kQueue).size(), 1u);

    // Frames from the end of the animation: wrecks in slots 319, 318, 317.
    std::vector<u32> wreck_frames;
    // The bound of 20 keeps the test finite if the slot is never freed; with three wrecks it
    // should be freed in frame 14.
    for (u32 f = 0; f < 20 && get8(s) != 0; f++) {
        g_calls.clear();
        g_answers = {f == 0 ? 1u : 0u};
        // The heading changes every frame, so each wreck shows in which frame it was made: 0x9000
        // for frame 0, 0x9007 for frame 7.
        put16(s + slot::kHeading, 0x9000 + f);
        // A slot taken from empty changes this sum, which marks the frame as one that cast a
        // wreck.
        const u32 before = get8(slot(319)) + get8(slot(318)) + get8(slot(317));
        frame(f_0602CE74);
        EXPECT_TRUE(calls_of(kQueue).empty());
        if (get8(slot(319)) + get8(slot(318)) + get8(slot(317)) != before) wreck_frames.push_back(f);
        // The parent's bit has to stay set through the whole series and falls with the last wreck.
        if (f < 14) {
            EXPECT_EQ(get16(parent + slot::kWord112), 0x8003u);
        }
    }
    EXPECT_EQ(wreck_frames, (std::vector<u32>{0, 7, 14}));
    EXPECT_EQ(get8(s), 0u);
    EXPECT_EQ(get16(parent + slot::kWord112), 0x0003u);
    for (u32 n : {319u, 318u, 317u}) {
        EXPECT_EQ(get32(slot(n) + 4), kWreck);
        // Parent 10 plus offset 1, less the 0x200 of the push made in set-up.
        EXPECT_EQ(get32(slot(n) + slot::kX), 11 * kWhole - 0x200);
        EXPECT_EQ(get16(slot(n) + slot::kWord112), 0u);
    }
    EXPECT_EQ(get16(slot(319) + slot::kHeading), 0x9000u);
    EXPECT_EQ(get16(slot(318) + slot::kHeading), 0x9007u);
}

TEST_F(CastOffParts, SeriesCountsOnWhenNoSlotIsFreeAndEndsAtOnceWithOne) {
    // All wreck slots taken: nothing spawned, the count still goes down.
    occupy(256, 64);
    put8(s, 0x92);
    // Phase 2 is the running series, entered directly without playing the script.
    put8(s + slot::kPhase, 2);
    put16(s + slot::kWord114, 2);
    // A wait of 0 acts in this frame and reloads to 7. The wait is counted down before it is
    // tested, so the next attempt comes on the seventh frame after.
    put16(s + parts::kWreckWait, 0);
    frame(f_0602CE74);
    EXPECT_EQ(get16(s + slot::kWord114), 1u);
    EXPECT_EQ(get16(s + parts::kWreckWait), 7u);
    EXPECT_EQ(get8(s), 0x92u);
    // One left: the wreck, the clearing and the freeing in one frame.
    put16(s + parts::kWreckWait, 1);
    // The wreck slots are still taken here, so the end of the series follows from the count
    // reaching 0, not from a successful spawn.
    frame(f_0602CE74);
    EXPECT_EQ(get8(s), 0u);
    EXPECT_EQ(get16(parent + slot::kWord112), 0x0003u);
    // A count of 0 wraps and the series goes on.
    put8(s, 0x92);
    put16(s + slot::kWord114, 0);
    put16(s + parts::kWreckWait, 0);
    frame(f_0602CE74);
    // The count is lowered before it is tested for 0, so 0 becomes 0xFFFF and the slot is not
    // freed.
    EXPECT_EQ(get16(s + slot::kWord114), 0xFFFFu);
    EXPECT_EQ(get8(s), 0x92u);
}

TEST_F(CastOffParts, LaterPhasesLeaveTheSlotUntouched) {
    for (SH2Fn fn : {f_0602CA20, f_0602CACE, f_0602CBB2, f_0602CC72, f_0602CD5A, f_0602CE74}) {
        for (u8 phase : {2, 3, 0xFF}) {
            // For this entry phase 2 is the wreck series, which does act.
            if (fn == f_0602CE74 && phase == 2) continue;
            g_calls.clear();
            put8(s, 0x92);
            put8(s + slot::kPhase, phase);
            frame(fn);
            // The log also holds the multiplications, so an empty one shows that the part is not
            // even placed.
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(get8(s), 0x92u);
            EXPECT_EQ(get8(s + slot::kPhase), phase);
        }
    }
}

} // namespace
} // namespace enemies_test
