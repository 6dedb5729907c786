// The stage's picture effects: the two screen flashes, the stage-clear
// sequence, the set-up blanking and the fade-in with its mode-6 finish.
#include <array>

#include "tests/recompiled/saturn/mnk/game_state/flow_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
using namespace p_mnk::flow;

// The effect routines get this slot's address in r4. A nonzero first byte keeps the slot in use,
// and the loops below run until an effect sets it to 0.
constexpr u32 kSlot = kObjectTable + 3 * kObjectSlotSize;

class EffectsTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Stands in for the routine that moves a signed 16-bit value toward 0 by an unsigned step
        // without crossing it: -15 with step 10 gives -5, and 10 with step 10 gives 0.
        stub<via::kMoveToward>([](SH2Context& c) {
            const i32 v = i32(exts16(c.r[4]));
            const i32 s = i32(c.r[5] & 0xFFFF);
            const i32 m = v < 0 ? -v : v;
            c.r[0] = m <= s ? 0 : u32(v > 0 ? v - s : v + s);
        });
        stubs<via::kStopAllSound, gs_entry::kSoundLevel>();
        put_bytes(kSlot, {1});
    }
    // The five step tables of a flash, each triple (r, g, b).
    void steps(u32 tables, std::initializer_list<std::array<i16, 3>> t) {
        // The triples are stored as consecutive 16-bit words, so each table starts 6 bytes after
        // the one before.
        u32 a = tables;
        for (const auto& triple : t)
            for (i16 v : triple) {
                put16(a, u16(v));
                a += 2;
            }
    }
    std::vector<i16> offsets(u32 field) const {
        std::vector<i16> out;
        for (u32 i = 0; i < 3; i++)
            out.push_back(i16(get16(kSlot + field + 2 * i)));
        return out;
    }
    void call(SH2Fn fn) {
        ctx.r[4] = kSlot;
        run(fn);
    }
};

// The five tables are, in order, A's rise, B's first fall, B's rise, and the settling steps of A
// and B. Both flashes follow the same course and differ in their tables and in the masks of their
// two colour offsets.
TEST_F(EffectsTest, flash_runs_its_phases_and_frees_its_slot) {
    struct Kind {
        SH2Fn fn;
        u32 tables, mask_a, mask_b;
    };
    const Kind kinds[] = {{f_06014F54, kBossFlashTables, 29, 0x100},
                          {f_0601522C, kEndFlashTables, 28, 0x101}};
    for (const Kind& k : kinds) {
        SetUp();
        // A reaches 255 in 3 calls (the last one exact), B -255 in 2;
        // B's rise lands exactly on 255 once before it overshoots.
        steps(k.tables, {{100, 85, 255}, {200, 128, 255}, {255, 255, 255}, {300, 300, 300}, {300, 300, 300}});
        std::vector<u32> phases;
        int calls = 0;
        // The limit of 100 calls ends the loop if the slot is never freed; the comparison of
        // phases then fails instead of the test hanging.
        while (get8(kSlot) != 0 && calls < 100) {
            g_calls.clear();
            call(k.fn);
            calls++;
            phases.push_back(get8(kSlot + slot::kPhase));
            if (get8(kSlot) == 0) {
                EXPECT_TRUE(colour_calls().empty()) << "the freeing call applies nothing";
                break;
            }
            EXPECT_EQ(get8(kSlot), kFlashKind);
            // The expected colour calls are built from the offsets in the slot, sign-extended to
            // 32 bits. This ties what is shown to what is stored on each call before the freeing
            // one.
            const auto a = offsets(effect_slot::kOffsetA), b = offsets(effect_slot::kOffsetB);
            EXPECT_EQ(colour_calls(),
                      (std::vector<ColourCall>{offset(0, k.mask_a, u32(a[0]), u32(a[1]), u32(a[2])),
                                               offset(1, k.mask_b, u32(b[0]), u32(b[1]), u32(b[2]))}));
            if (calls == 1) {
                EXPECT_EQ(a, (std::vector<i16>{100, 85, 255}));
                EXPECT_EQ(b, (std::vector<i16>{-200, -128, -255}));
            }
        }
        // Phase 1 for 3 calls, the hold of 17, phase 3 for 3 (0, 255 exact,
        // then over), phase 4 once, the freeing call.
        std::vector<u32> expected = {1, 1, 2};
        // Each entry is the phase after a call. The third call already leaves 2, so the 17 calls
        // of the hold add sixteen more 2s and then the first 3. The last 5 is there twice because
        // the freeing call leaves the phase byte alone.
        expected.insert(expected.end(), 16, 2);
        expected.insert(expected.end(), {3, 3, 3, 4, 5, 5});
        EXPECT_EQ(phases, expected);
    }
}

// A moves by 10 and B by 20 in each component, from either side of zero: -15 goes to -5 and -255
// to -235. The phase stays 4 because some components have not reached 0 yet.
TEST_F(EffectsTest, flash_settle_moves_both_sets_toward_zero_by_their_steps) {
    steps(kBossFlashTables, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 10, 10}, {20, 20, 20}});
    put_bytes(kSlot + slot::kPhase, {4});
    for (u32 i = 0; i < 3; i++) {
        put16(kSlot + effect_slot::kOffsetA + 2 * i, u16(std::array<i16, 3>{255, -15, 10}[i]));
        put16(kSlot + effect_slot::kOffsetB + 2 * i, u16(std::array<i16, 3>{255, -255, 20}[i]));
    }
    call(f_06014F54);
    EXPECT_EQ(offsets(effect_slot::kOffsetA), (std::vector<i16>{245, -5, 0}));
    EXPECT_EQ(offsets(effect_slot::kOffsetB), (std::vector<i16>{235, -235, 0}));
    EXPECT_EQ(get8(kSlot + slot::kPhase), 4u);
}

TEST_F(EffectsTest, stage_clear_waits_fades_and_marks_the_stage_cleared) {
    put16(kPlayerFlags, play_flag::kFastLatched | 0x0100);
    put_bytes(kMusicHandle, {0xFF}); // no music: the fade-out request does nothing
    bool stopped_at_end = false;
    // Samples the flags while the sound is being stopped. The cleared mark must already be set at
    // that moment, which the final state alone could not show.
    stub<via::kStopAllSound>([&](SH2Context&) { stopped_at_end = get16(kPlayerFlags) & play_flag::kCleared; });
    int music_fade = -1, fade_start = -1;
    // This counter hides the fixture's call() helper, so the loop loads r4 and runs the routine
    // itself.
    int call = 0;
    while (get8(kSlot) != 0 && call < 400) {
        g_calls.clear();
        call++;
        ctx.r[4] = kSlot;
        run(f_06014CC4);
        if (count(via::kColourFade) > 0) {
            fade_start = call;
            EXPECT_EQ(colour_calls(), (std::vector<ColourCall>{offset(0, 0x13D, 0, 0, 0),
                                                               fade(0, 60, kNormalColour, kColourOffsetDark)}));
            EXPECT_TRUE(get16(kPlayerFlags) & play_flag::kNoPause);
        }
        if (call == 1) {
            EXPECT_EQ(get8(kSlot), kStageClearKind);
            EXPECT_EQ(get16(kPlayerFlags), 0x0140u);
        }
        // The timer passes 60 on call 181. At one step per call it needs sixty more to reach 0, on
        // call 241, and the colour fade starts on the next, 242. The slot is freed on call 304, 62
        // calls after that.
        if (get16(kSlot + effect_slot::kTimer) == 60 && get8(kSlot + slot::kPhase) == 1) music_fade = call;
        // Checked after every call: the cleared mark appears in the same call that frees the slot,
        // neither earlier nor later.
        EXPECT_EQ((get16(kPlayerFlags) & play_flag::kCleared) != 0, get8(kSlot) == 0);
    }
    EXPECT_EQ(call, 304);
    EXPECT_TRUE(stopped_at_end);
    EXPECT_EQ(music_fade, 181);
    EXPECT_EQ(fade_start, 242);
}

TEST_F(EffectsTest, stage_clear_music_fade_is_its_tail_call_at_timer_60) {
    // Starting at timer 61 reaches the music request in a single call. The caller's return address
    // in it shows a tail jump, so the timer must have been stored as 60 before the jump.
    put_bytes(kSlot + slot::kPhase, {1});
    put16(kSlot + effect_slot::kTimer, 61);
    put_bytes(kMusicHandle, {2});
    call(f_06014CC4);
    ASSERT_EQ(addresses(), (std::vector<u32>{gs_entry::kSoundLevel}));
    EXPECT_EQ(g_calls[0].r4, 2u);
    EXPECT_EQ(g_calls[0].pr, kReturn);
    EXPECT_EQ(get16(kSlot + effect_slot::kTimer), 60u);
}

// An unknown phase must leave the slot in use and the flags untouched, with no call made.
TEST_F(EffectsTest, stage_clear_with_another_phase_does_nothing) {
    put_bytes(kSlot + slot::kPhase, {4});
    put16(kPlayerFlags, 0x1234);
    call(f_06014CC4);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kPlayerFlags), 0x1234u);
    EXPECT_EQ(get8(kSlot), 1u);
}

TEST_F(EffectsTest, set_up_blanking_darkens_all_but_nbg3) {
    put16(kColourOffsetEnable, 0x007F);
    put_bytes(kVdp2ChangedGroups, {0x01});
    // The second pass starts from the results of the first and must end the same: the enable word
    // loses only 0x0008, from 0x7F to 0x77, and the change byte gains only 0x04, from 0x01 to
    // 0x05.
    for (int i = 0; i < 2; i++) {
        g_calls.clear();
        run(f_06014E4C);
        EXPECT_EQ(colour_calls(),
                  (std::vector<ColourCall>{offset(0, 0x0008011D, u32(-255), u32(-255), u32(-255))}));
        EXPECT_EQ(get16(kColourOffsetEnable), 0x0077u);
        EXPECT_EQ(get8(kVdp2ChangedGroups), 0x05u);
    }
}

TEST_F(EffectsTest, fade_in_ends_at_the_intermediate_colour_in_mode_6_and_the_finish_goes_on) {
    for (u32 mode : {6u, 7u, 14u}) {
        SetUp();
        put16(kModeByte, mode << 8);
        run(f_06014E7A);
        // In mode 6 the 60-frame fade stops at the dimmed colour, and f_06014F28 later covers the
        // rest in 30 frames. In modes 7 and 14 the first fade already reaches the normal colour,
        // so the finish makes no colour call.
        const u32 to = mode == 6 ? kColourOffsetDimmed : kNormalColour;
        EXPECT_EQ(colour_calls(),
                  (std::vector<ColourCall>{offset(0, 0x11D, u32(-255), u32(-255), u32(-255)),
                                           offset(1, 32, 0, 0, 0), fade(0, 60, kColourOffsetDark, to)}));
        g_calls.clear();
        // With all flags set beforehand, the result 0xEFBF shows that the finish clears exactly
        // 0x1000 and 0x0040, in all three modes.
        put16(kPlayerFlags, 0xFFFF);
        run(f_06014F28);
        std::vector<ColourCall> finish;
        if (mode == 6) finish.push_back(fade(0, 30, kColourOffsetDimmed, kNormalColour));
        EXPECT_EQ(colour_calls(), finish);
        EXPECT_EQ(get16(kPlayerFlags), 0xEFBFu);
    }
}

} // namespace
