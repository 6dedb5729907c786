// The spawner object, its condition check and its spawn script.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace enemies_bc::spawner;

// kBatch is the address of the batch routine: the wave tests replace it with a logger, while the
// script tests run the routine itself.
constexpr u32 kBatch = 0x060330F0, kCount = 0x0604B006, kOverlay = 0x060E0000;
constexpr u32 kParameterRecord = 0x060F3000, kScriptAt = 0x060F3100;
constexpr u32 kWhole = 0x10000;

class Spawner : public EnemiesTest {
  protected:
    const u32 s = slot(9);
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kRandom, answering<enemies_entry::kRandom>);
        stand_in(kCount, answering<kCount>);
        put8(s, 1);
        put32(s + 4, 0x06032D04);
        put32(s + kParameters, kParameterRecord);
        put_words(kParameterRecord, {5, 0x0003}); // interval 5, no skip, 3 waves
        put32(kParameterRecord + 4, kScriptAt);
        // The game's offsets: mode m takes the m-th of the twelve bodies.
        const u16 offsets[] = {34, 38, 86, 106, 126, 146, 208, 272, 330, 384, 410, 414};
        for (u32 m = 0; m < 12; m++)
            put16(kModeOffsets + 2 * m, offsets[m]);
    }
    void frame() {
        ctx.r[4] = s;
        mark_saved();
        run(f_06032D04);
        expect_saved();
    }
    void check() {
        ctx.r[4] = s;
        mark_saved();
        run(f_06032E2C);
        expect_saved();
    }
    // Frames until the slot is freed (at most limit); the frames with a batch.
    std::vector<u32> batches(u32 limit = 100) {
        std::vector<u32> out;
        for (u32 f = 0; f < limit && get8(s) != 0; f++) {
            // This needs kBatch to be stood in by the logger, and g_calls must not be cleared
            // while the loop runs.
            const size_t before = calls_of(kBatch).size();
            frame();
            if (calls_of(kBatch).size() != before) out.push_back(f);
        }
        return out;
    }
};

TEST_F(Spawner, SetUpThenAWaveEachIntervalUntilTheWavesRunOut) {
    stand_in(kBatch, logging<kBatch>);
    put16(s + kControl, 12); // always goes
    // The origin and the mark counter start nonzero, so the zeros checked below prove that the
    // set-up clears them.
    put32(s + kOriginX, kOld);
    put8(s + kMarkCounter, 7);
    frame();
    EXPECT_EQ(get8(s), kKind);
    EXPECT_EQ(get8(s + slot::kPhase), 1u);
    EXPECT_EQ(get16(s + kInterval), 1u);
    EXPECT_EQ(get16(s + kWaves), 3u);
    EXPECT_EQ(get32(s + kScript), kScriptAt);
    EXPECT_EQ(get32(s + kOriginX), 0u);
    EXPECT_EQ(get8(s + kMarkCounter), 0u);
    // The set-up leaves the timer at 1, so the next frame lowers it to 0 and runs a wave. Each
    // wave loads 5 again, which gives frames 0, 5 and 10, and the third wave frees the slot.
    EXPECT_EQ(batches(), (std::vector<u32>{0, 5, 10}));
    EXPECT_EQ(get8(s), 0u);

    struct Case {
        u16 counts;
        size_t waves;
    };
    // A wave count of 0 still gives one wave, the same as a count of 1.
    for (const Case& c : {Case{0x0000, 1}, Case{0x0001, 1}, Case{0x0002, 2}}) {
        put8(s, 1);
        put8(s + slot::kPhase, 0);
        put16(kParameterRecord + 2, c.counts);
        frame();
        EXPECT_EQ(batches().size(), c.waves) << c.counts;
    }
    // Phase 2 ends at once; other phases do nothing.
    put8(s, kKind);
    put8(s + slot::kPhase, 3);
    frame();
    EXPECT_EQ(get8(s), kKind);
    put8(s + slot::kPhase, 2);
    frame();
    EXPECT_EQ(get8(s), 0u);
}

TEST_F(Spawner, AnIntervalOfZeroWrapsTheTimer) {
    stand_in(kBatch, logging<kBatch>);
    put16(s + kControl, 12);
    put16(kParameterRecord, 0);
    frame();
    frame(); // the first wave
    EXPECT_EQ(get16(s + kInterval), 0u);
    // The wave before this loaded 0, and the timer is lowered before it is tested, so this frame
    // leaves 0xFFFF and runs no wave.
    frame();
    EXPECT_EQ(get16(s + kInterval), 0xFFFFu);
    EXPECT_EQ(calls_of(kBatch).size(), 1u);
}

TEST_F(Spawner, AFailedCheckEndsOrSkipsByTheControlBits) {
    stand_in(kBatch, logging<kBatch>);
    struct Case {
        u16 control;
        std::vector<u32> answers; // counts, wave by wave (limit 2)
        std::vector<u32> batches;
        u32 frames; // run until freed
    };
    // Mode 1 passes while the count is at most 2. Bit 14 has the first wave alone checked and
    // frees the slot if that fails; bit 15 frees it when a later check fails. In the last case the
    // first and third waves fail and the second runs at frame 5, yet all three are used up, so the
    // slot is freed in the eleventh frame.
    const Case cases[] = {
        {0x4001, {3}, {}, 1},             // check once, failed: freed at once
        {0x4001, {0, 9, 9}, {0, 5, 10}, 11}, // only the first wave is tested
        {0x8001, {0, 3}, {0}, 6},         // failed in a later wave: freed
        {0x0001, {3, 0, 3}, {5}, 11},     // neither bit: the wave still counts
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(s, 1);
        put8(s + slot::kPhase, 0);
        put16(s + kControl, c.control);
        put16(s + kParamB, 0x0102); // limit 2
        // The set-up frame isn't counted, so frame 0 below is the first wave.
        frame();
        g_answers = std::deque<u32>(c.answers.begin(), c.answers.end());
        u32 frames = 0;
        std::vector<u32> got;
        for (; frames < 100 && get8(s) != 0; frames++) {
            const size_t before = calls_of(kBatch).size();
            frame();
            if (calls_of(kBatch).size() != before) got.push_back(frames);
        }
        EXPECT_EQ(got, c.batches) << std::hex << c.control;
        EXPECT_EQ(frames, c.frames) << std::hex << c.control;
    }
}

TEST_F(Spawner, ConditionModesGoOrHoldAndExtendTheWaves) {
    struct Case {
        u32 mode, rank;
        u16 a, b;
        u32 count;
        u16 control_bits, waves;
        bool go;
        u16 waves_after, b_after;
    };
    // Mode 5 adds 0xA0 >> 4 = 10 waves to 3, giving 13, or 8 when B caps it; mode 6 shifts by 5
    // and mode 9 by 6. Modes 7 and 8 raise the count's limit by the shifted rank instead, and in
    // mode 7 just 8 bits of the sum are kept: 2 + 0xFF = 0x101 becomes 1, so a count of 2 holds.
    // Mode 11 tests against the low byte of B and, when it goes, leaves the high byte in B as the
    // cap.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 3, true, 3, 0},
        {1, 0, 0x90, 0x0305, 5, 0, 3, true, 3, 0x0305},  // count = limit
        {1, 0, 0x90, 0x0305, 6, 0, 3, false, 3, 0x0305},
        {1, 0, 0x90, 0x0305, 0x105, 0, 3, true, 3, 0x0305}, // low 8 bits of the count
        {2, 0x40, 0x40, 0, 0, 0, 3, true, 3, 0},         // rank at the bound
        {2, 0x41, 0x40, 0, 0, 0, 3, false, 3, 0},
        {2, 0x41, 0xFFFF, 0, 0, 0, 3, true, 3, 0},       // -1: unsigned, the top
        {3, 0x3F, 0x40, 0, 0, 0, 3, false, 3, 0},
        {3, 0x40, 0x40, 0, 0, 0, 3, true, 3, 0},
        {5, 0xA0, 0, 0, 0, 0x4000, 3, true, 13, 0},      // +R>>4, no cap
        {5, 0xA0, 0, 8, 0, 0x4000, 3, true, 8, 8},       // capped by B
        {5, 0xA0, 0, 8, 0, 0, 3, true, 3, 8},            // no extension
        {6, 0xA0, 0, 0, 0, 0x4000, 3, true, 8, 0},       // R>>5
        {7, 0x30, 0x90, 0x0002, 5, 0, 3, true, 3, 2},    // 2 + 3
        {7, 0x30, 0x90, 0x0002, 6, 0, 3, false, 3, 2},
        {7, 0xFF0, 0x90, 0x0002, 0, 0, 3, true, 3, 2},   // 2 + 0xFF wraps to 1
        {7, 0xFF0, 0x90, 0x0002, 2, 0, 3, false, 3, 2},
        {8, 0x60, 0x90, 0x0002, 5, 0, 3, true, 3, 2},    // 2 + 3
        {9, 0xC0, 0, 1, 0, 0x4000, 3, true, 6, 1},       // R>>6, never capped
        {10, 0, 0, 0, 99, 0, 3, true, 3, 0},
        {11, 0x20, 0x90, 0x0402, 2, 0x4000, 3, true, 4, 4}, // 3 + 2 capped by 4
        {11, 0x20, 0x90, 0x0A02, 2, 0x4000, 3, true, 5, 10},
        {11, 0x20, 0x90, 0x0002, 2, 0x4000, 3, true, 5, 0}, // cap 0: none
        {11, 0x20, 0x90, 0x0402, 3, 0x4000, 3, false, 3, 0x0402},
        {12, 0, 0, 0, 0, 0, 3, true, 3, 0},
        {255, 0, 0, 0, 0, 0, 3, true, 3, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kGameProgress, c.rank);
        put16(s + kControl, c.control_bits | c.mode);
        put16(s + kParamA, c.a);
        put16(s + kParamB, c.b);
        put16(s + kWaves, c.waves);
        // The flag starts as the opposite of the expected result, so a check that never writes it
        // fails here.
        put16(s + kGo, c.go ? 0 : 1);
        put16(s + kFirstSlot, 208);
        put16(s + kSlotCount, 48);
        g_answers = {c.count};
        check();
        EXPECT_EQ(get16(s + kGo), c.go ? 1u : 0u) << c.mode << " " << std::hex << c.rank;
        EXPECT_EQ(get16(s + kWaves), c.waves_after) << c.mode << " " << std::hex << c.rank;
        EXPECT_EQ(get16(s + kParamB), c.b_after) << c.mode;
        // These four modes call the count routine, with parameter A, the first slot and the slot
        // count in r4, r5 and r6; the others must not call it.
        const bool counted = c.mode == 1 || c.mode == 7 || c.mode == 8 || c.mode == 11;
        ASSERT_EQ(calls_of(kCount).size(), counted ? 1u : 0u) << c.mode;
        if (counted) {
            EXPECT_EQ(calls_of(kCount)[0], (Call{kCount, 0x90, 208, 48}));
        }
    }
}

TEST_F(Spawner, TheOverlayConditionGoesOnMinusOne) {
    put16(s + kControl, 4);
    put32(kGameProgress, 0x77);
    stand_in(kOverlay, answering<kOverlay>);
    // The answer 1 is there to show that a nonzero result isn't enough to go.
    for (u32 answer : {0xFFFFFFFFu, 0u, 1u}) {
        g_answers = {answer};
        check();
        EXPECT_EQ(get16(s + kGo), answer == kYes ? 1u : 0u);
        EXPECT_EQ(calls_of(kOverlay).back().r4, 0x77u);
    }
}

TEST_F(Spawner, AnOverlayRoutineThatLeavesR0Holds) {
    put16(s + kControl, 4);
    // 126 is the table's offset for mode 4, still in r0 after the dispatch. It isn't -1, so the
    // spawner holds.
    stand_in(kOverlay, [](SH2Context& c) { rts(c); }); // r0 stays 126
    check();
    EXPECT_EQ(get16(s + kGo), 0u);
}

TEST_F(Spawner, TheOpeningSkipPassesEntriesByItsOwnRule) {
    // 0, a record, a jump to a 0 elsewhere, -3 (counted as a jump), a record.
    put32(kScriptAt, 0);
    put32(kScriptAt + 4, 0x06031000);
    put32(kScriptAt + 20, 0xFFFFFFFF);
    put32(kScriptAt + 24, kScriptAt + 0x80);
    put32(kScriptAt + 0x80, 0xFFFFFFFD);
    put32(kScriptAt + 0x84, kScriptAt + 0x40);
    put32(kScriptAt + 0x40, 0x06031000);
    struct Case {
        u16 skip;
        u32 random, pointer;
        bool go;
    };
    // Bit 3 of the draw decides: 8 is that bit alone and keeps the pointer, while 0xF7 is the low
    // byte without it and skips. Three entries are the 0, the 16-byte record and the jump, which
    // leads to +0x80. Five also pass the -3 with its operand, which leads to +0x40, and the record
    // there, so the pointer ends at +0x50.
    const Case cases[] = {
        {5, 8, kScriptAt, true},              // the draw says no
        {5, 0xF7, kScriptAt + 0x50, true},   // five entries, the jumps one each
        {3, 0, kScriptAt + 0x80, true},
        {0xFFFF, 0, kScriptAt, true},         // negative: no entries
        {5, 0, kScriptAt, false},             // held: no skip, the count kept
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Mode 0 goes; mode 1 with limit 0 and a count of 9 holds, and then no draw is made.
        put16(s + kControl, c.go ? 0 : 1);
        put16(s + kParamB, 0);
        put32(s + kScript, kScriptAt);
        put16(s + kSkip, c.skip);
        g_answers = {9, c.random}; // the count (for the held case), the draw
        if (c.go) g_answers = {c.random};
        check();
        EXPECT_EQ(get32(s + kScript), c.pointer) << c.skip << " " << c.random;
        // Once the spawner goes, the skip count is cleared even when the draw refuses the skip, so
        // the choice is made a single time.
        EXPECT_EQ(get16(s + kSkip), c.go ? 0u : c.skip);
        EXPECT_EQ(calls_of(enemies_entry::kRandom).size(), c.go ? 1u : 0u);
    }
}

class SpawnScript : public Spawner {
  protected:
    void SetUp() override {
        Spawner::SetUp();
        stand_in(enemies_entry::kAimWord, answering<enemies_entry::kAimWord>);
        put8(s, kKind);
        put32(s + kScript, kScriptAt);
        put16(s + kFirstSlot, 320);
        put16(s + kSlotCount, 4);
    }
    void batch() {
        ctx.r[4] = s;
        mark_saved();
        run(f_060330F0);
        expect_saved();
    }
    void script(std::initializer_list<u32> longs, u32 at = kScriptAt) {
        for (u32 v : longs) {
            put32(at, v);
            at += 4;
        }
    }
};

TEST_F(SpawnScript, CommandsSetTheOriginJumpAndEndTheBatch) {
    script({0});
    batch();
    EXPECT_EQ(get32(s + kScript), kScriptAt + 4);

    script({0xFFFFFFFF, kScriptAt + 0x40, 0}); // the 0 here is not reached
    // Commands -6, -5 and -4 set x, y and z from the long after them. With the closing 0 these are
    // seven longs, so the pointer ends 28 bytes past the jump target.
    script({0xFFFFFFFA, 0x11, 0xFFFFFFFB, 0x22, 0xFFFFFFFC, 0x33, 0}, kScriptAt + 0x40);
    put32(s + kScript, kScriptAt);
    batch();
    EXPECT_EQ(get32(s + kScript), kScriptAt + 0x40 + 28);
    EXPECT_EQ(get32(s + kOriginX), 0x11u);
    EXPECT_EQ(get32(s + kOriginY), 0x22u);
    EXPECT_EQ(get32(s + kOriginZ), 0x33u);

    // Pick commands by selector: 2 z, 1 y, anything else x.
    struct Case {
        u16 selector;
        u32 random, field;
    };
    const Case cases[] = {{2, 4, kOriginZ}, {1, 5, kOriginY}, {0, 6, kOriginX}, {3, 7, kOriginX}, {0xFFFF, 3, kOriginX}};
    for (const Case& c : cases) {
        // The operand of -2 holds the selector in its high half and the number of choices in its
        // low half, and the choices follow it. With three choices a draw of 4 takes 4 % 3 = 1,
        // which is 0xA1.
        script({0xFFFFFFFE, u32(c.selector) << 16 | 3, 0xA0, 0xA1, 0xA2, 0});
        put32(s + kScript, kScriptAt);
        g_answers = {c.random};
        batch();
        EXPECT_EQ(get32(s + c.field), 0xA0 + c.random % 3) << c.selector;
        EXPECT_EQ(get32(s + kScript), kScriptAt + 24);
    }
    // A count of 0: the remainder gives 0 and sets the error word; the pointer
    // stays on the long after the operand, which here is the 0 that ends.
    script({0xFFFFFFFE, 0, 0});
    put32(s + kScript, kScriptAt);
    put32(s + kOriginX, 1);
    batch();
    EXPECT_EQ(get32(s + kOriginX), 0u);
    EXPECT_EQ(get32(s + kScript), kScriptAt + 12);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);
}

TEST_F(SpawnScript, RecordsSpawnPlacedAimedAndWithTheirWords) {
    put16(s + kControl, 0x1A03); // bits 0x0A00 passed on
    put32(s + kOriginX, 0x8000);
    put32(s + kOriginY, 0xFFFF0000);
    put32(s + kOriginZ, 0x7FFF0000);
    // In the first record 0x0001FFFE is x 1 and y -2, and 0x00030140 is z 3, the aim bit 0x100 and
    // direction 0x40. The aim's 0xF0 is added in 8 bits: 0x40 + 0xF0 = 0x130 leaves 0x30, so the
    // heading is 0x3000. Word 112 joins the control's 0x0A00 with the record's 5.
    script({0x06031100, 0x0001FFFE, 0x00030140, 0x00050006,  // absolute, aimed
            0xFFFFFFFD, 0x06031101, 0x00010002, 0x00010040, 0x00000007, // relative
            0x06031102, 0, 0x1E40, 0, 0});
    g_answers = {0xFFFFF000}; // the nearer player at direction 0xF0
    batch();
    EXPECT_EQ(get32(s + kScript), kScriptAt + 56);
    const u32 a = slot(320), b = slot(321), c = slot(322);
    EXPECT_EQ(get32(a + 4), 0x06031100u);
    EXPECT_EQ(get32(a + slot::kX), 1 * kWhole);
    EXPECT_EQ(get32(a + slot::kY), 0u - 2 * kWhole);
    EXPECT_EQ(get32(a + slot::kZ), 3 * kWhole);
    EXPECT_EQ(get16(a + slot::kHeading), 0x3000u);
    EXPECT_EQ(get16(a + slot::kWord112), 0x0A05u);
    EXPECT_EQ(get16(a + slot::kWord114), 6u);
    EXPECT_EQ(calls_of(enemies_entry::kAimWord).at(0).r4, a + 16);
    EXPECT_EQ(get32(b + 4), 0x06031101u);
    // The -3 ahead of the second record adds the origin to its place: x is 1 + 0.5, y is 2 - 1,
    // and z is 1 + 0x7FFF, which passes the signed range.
    EXPECT_EQ(get32(b + slot::kX), 1 * kWhole + 0x8000);
    EXPECT_EQ(get32(b + slot::kY), kWhole);
    EXPECT_EQ(get32(b + slot::kZ), 0x80000000u); // wraps
    EXPECT_EQ(get16(b + slot::kHeading), 0x4000u);
    EXPECT_EQ(get16(b + slot::kWord112), 0x0A00u);
    EXPECT_EQ(get16(b + slot::kWord114), 7u);
    EXPECT_EQ(get16(c + slot::kHeading), 0x4000u); // bits 9-15 unused
    EXPECT_EQ(calls_of(enemies_entry::kAimWord).size(), 1u);
    EXPECT_EQ(get8(a + slot::kPhase), 0u);

    // The range full: nothing spawned, the script goes on.
    occupy(320, 4);
    put32(s + kScript, kScriptAt);
    // The records are read to the end although no slot is free: 14 longs, or 56 bytes.
    batch();
    EXPECT_EQ(get32(s + kScript), kScriptAt + 56);
}

TEST_F(SpawnScript, ModeTenMarksOneSpawnInEachCycle) {
    auto spawns = [&](u32 n) {
        u32 at = kScriptAt;
        for (u32 i = 0; i < n; i++) {
            script({0x06031100, 0, 0, 0x00000001}, at);
            at += 16;
        }
        script({0}, at);
    };
    struct Case {
        u16 cycle;
        u32 spawns;
        std::vector<u32> draws, marked;
    };
    // A draw of 0 wins the mark, and the N-th spawn of a cycle takes it without a draw if no
    // earlier one won. In the second case spawn 0 draws 1 and loses, spawn 1 is the N-th and is
    // marked, spawn 2 draws 0 and wins, and spawn 3 is the N-th again but stays unmarked.
    const Case cases[] = {
        {1, 4, {}, {0, 1, 2, 3}},
        {2, 4, {1, 0}, {1, 2}},       // 1st loses, 2nd is the N-th; 3rd wins
        {2, 4, {0, 0}, {0, 2}},       // a win clears nothing until the N-th
        {3, 6, {2, 1, 1, 0}, {2, 4}}, // a cycle without a win: the 3rd
        {0x100, 4, {0}, {0}},           // never matched: the flag stays set
        {0xFFFF, 3, {1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        for (u32 n = 320; n < 330; n++)
            put8(slot(n), 0);
        put16(s + kSlotCount, 10);
        put16(s + kControl, kMarkMode);
        put16(s + kParamA, 0x8000);
        put16(s + kParamB, c.cycle);
        put8(s + kMarkCounter, 0);
        put8(s + kMarkFlag, 0);
        put32(s + kScript, kScriptAt);
        spawns(c.spawns);
        g_calls.clear();
        g_answers = std::deque<u32>(c.draws.begin(), c.draws.end());
        // Draws past the end of the list lose, and the check on the number of calls below catches
        // them.
        g_answer_default = 1;
        batch();
        std::vector<u32> marked;
        // Slots are filled in order from 320, so spawn i is in slot 320 + i. The records leave
        // word 112 at 0, so bit 15 can only come from parameter A.
        for (u32 i = 0; i < c.spawns; i++)
            if (get16(slot(320 + i) + slot::kWord112) & 0x8000) marked.push_back(i);
        EXPECT_EQ(marked, c.marked) << c.cycle;
        EXPECT_EQ(calls_of(enemies_entry::kRandom).size(), c.draws.size()) << c.cycle;
    }
    // A full range still counts: the N-th spawn marks nothing.
    occupy(320, 10);
    put16(s + kParamB, 2);
    // A counter of 1 with N = 2 makes the next spawn the last of its cycle, so the counter has to
    // return to 0 though no slot was filled.
    put8(s + kMarkCounter, 1);
    put8(s + kMarkFlag, 0);
    put32(s + kScript, kScriptAt);
    spawns(1);
    batch();
    EXPECT_EQ(get8(s + kMarkCounter), 0u);
    EXPECT_EQ(get8(s + kMarkFlag), 0u);
}

} // namespace
} // namespace enemies_test
