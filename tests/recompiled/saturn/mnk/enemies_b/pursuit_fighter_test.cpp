// The pursuit fighter: the choice of its entry, the approach from behind and
// from the side, the phase table, the hovering attack with its swoop, shots
// and ways out, and the phases after it.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kFighter = slot_at(216);
// The table index is 4, while 8 is the number the test writes into the entry's second word.
constexpr u32 kEntry8 = kLinkedEntryTable + 4 * kLinkedEntrySize;
constexpr u32 kScriptArea = 0x06031000;

class PursuitTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The phase table holds offsets from 0x0602D630, so phase 0's 0x0030 leads to 0x0602D660,
        // right behind the twelve words. The handler reads the table from memory, so it must be
        // filled before any step.
        const u32 bodies[12] = {0x0030, 0x0290, 0x0364, 0x04B0, 0x076A, 0x07B6,
                                0x083C, 0x0890, 0x08E6, 0x09A6, 0x0A24, 0x0B58};
        for (u32 k = 0; k < 12; k++)
            put16(0x0602D648 + 2 * k, bodies[k]);
        // These are the left and right edges, -160.0 and 160.0, where the side entry starts.
        put32(kPlayBounds, 0xFF600000);
        put32(kPlayXMax, 0x00A00000);
        put32(kGameProgress, 0x35);
        // The fighter shoots only when the nearest player is farther than this: 101 fires and 100
        // doesn't.
        put32(kFiringDistances + 12, 100);
        put32(kNearFragment + 24, 0x06041110);
        for (u32 h = 0; h < 256; h++)
            put_direction(h, h, 0x100 - h);
        // A bank pattern of 0x200 + i lets a test read the chosen table index straight from the
        // drawn pattern.
        for (u32 i = 0; i < 32; i++)
            put16(kBankPatterns + 2 * i, 0x200 + i);
        reference(0xFF000000, 0);
    }
    // Builds a blank fighter in the given phase. The stay goes to two places because set-up reads
    // it from 114, while the later phases count down the copy at 124. Logs and call counts are
    // cleared as well, so what a test finds afterwards belongs to its own step.
    void install(u32 phase, u32 word112 = 0, u32 stay = 0) {
        std::memset(g_wram_h + (kFighter & 0xFFFFF), 0, kObjectSlotSize);
        put_bytes(kFighter, {0x90, 0, u8(phase), 0});
        put_vec(kFighter + kX, 0x00050000, 0x00100000, 0x00200000);
        put16(kFighter + 112, word112);
        put16(kFighter + 114, stay);
        put16(kFighter + 124, stay);
        put16(kFighter + 20, 1);
        put16(kDisplayListCount, 0);
        clear_slots(256, 128);
        log().clear();
        calls().clear();
    }
    // Gives the fighter a script of a single entry. Call it after install, which wipes the slot
    // and with it the script pointer at 104.
    void script(u32 flags, u32 pattern = 9, u32 frames = 50) {
        put_script(kScriptArea, {{pattern, frames, flags}});
        put32(kFighter + 104, kScriptArea);
        put_bytes(kFighter + 18, {0});
    }
    u32 phase() { return get8(kFighter + slot::kPhase); }
};

// Bit 2 of the word always asks for the approach from behind. Without it, mode 1 picks that
// approach when the depth is below -64.0, strictly, and bit 1 is clear; otherwise the fighter
// comes from the side. From behind it starts 32.0 short of entry 8's depth if that entry is in
// use, else of the reference depth. From the side it starts 1.0 short of the camera depth.
TEST_F(PursuitTest, set_up_chooses_the_approach_from_behind_or_the_side) {
    struct Case {
        const char* name;
        u32 word, mode, depth, entry8, phase, z;
    } const cases[] = {
        {"bit 2 at entry 8", 0x0004, 0, 0xFF000000, kEntry8, 1, 0x00400000 - 0x00200000},
        {"bit 2 without entry 8", 0x0004, 0, 0xFF000000, 0, 1, 0xFF000000 - 0x00200000},
        {"mode 1 far behind", 0x0000, 1, 0xFFBFFFFF, 0, 1, 0xFFBFFFFF - 0x00200000},
        {"mode 1, bit 1 forbids", 0x0002, 1, 0xFFBFFFFF, 0, 2, kCameraDepth - 0x10000},
        {"mode 1 at -64.0", 0x0000, 1, 0xFFC00000, 0, 2, kCameraDepth - 0x10000},
        {"mode 0", 0x0000, 0, 0xFF000000, 0, 2, kCameraDepth - 0x10000},
    };
    put32(kEntry8 + 32, 0x00400000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bit 7 marks a swoop already made. It is set here so that the check below can show set-up
        // clearing it.
        install(0, c.word | 0x0080);
        reference(c.depth, c.mode);
        put16(kEntry8, c.entry8 ? 0x8000 : 0);
        put16(kEntry8 + 2, 8);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get32(kFighter + kZ), c.z);
        EXPECT_EQ(get16(kFighter + 112) & 0x80, 0u);
        EXPECT_EQ(queued(), 0u);
    }
}

// The word's high byte is the placement kind, so 0x0304 asks for kind 3 and a zero high byte asks
// for none. Bit 0 selects colour 0x240 instead of 0x200. A stay of 0 means the default of 180
// frames, and other values are copied unchanged, 0xFFF0 included.
TEST_F(PursuitTest, set_up_takes_the_placement_kind_the_colour_and_the_stay) {
    struct Case {
        u32 word, stay, colour, stay_timer;
        bool placed;
    } const cases[] = {
        {0x0304, 0, 0x200, 180, true},
        {0x0005, 25, 0x240, 25, false},
        {0x0004, 0xFFF0, 0x200, 0xFFF0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        install(0, c.word, c.stay);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(get16(kFighter + 24), c.colour);
        EXPECT_EQ(get16(kFighter + 102), c.colour);
        EXPECT_EQ(get16(kFighter + 124), c.stay_timer);
        const Call* p = find(b_callee::kPlacement);
        EXPECT_EQ(p != nullptr, c.placed);
        if (p) {
            EXPECT_EQ(p->r5, 3u);
            EXPECT_EQ(get32(kFighter + 0xA0), 0x0606F5B0u);
        }
    }
}

// A negative x enters from the left and a positive one from the right, whatever the seed. Only x 0
// is decided by the low bit of the next random number, odd meaning left, so the expected side is
// computed with the same generator.
TEST_F(PursuitTest, the_side_entry_starts_at_the_edge_of_its_sign) {
    struct Case {
        u32 x, seed;
        bool left;
    } const cases[] = {{0, 0x10, (next_random(0x10) & 1) != 0},
                       {0, 0x11, (next_random(0x11) & 1) != 0},
                       {0xFFFF0000, 0x10, true},
                       {0x00010000, 0x10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        install(0);
        put32(kFighter + kX, c.x);
        put32(kRandomSeed, c.seed);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(get32(kFighter + kX), c.left ? 0xFF600000u : 0x00A00000u);
        EXPECT_EQ(get32(kFighter + 104), c.left ? kLeftEntryScript : kRightEntryScript);
        EXPECT_EQ(phase(), 2u);
    }
}

// At z 2.0 the approach goes on; at 1.0 and just above -2.0 it changes to the hover. A fighter
// behind the reference depth (1.0 against 2.0) changes phase too but isn't drawn. The fragment
// appears when the fighter is only a little in front of that depth: 9.0 is near enough and about
// 254 isn't.
TEST_F(PursuitTest, from_behind_it_reaches_the_hover_a_frame_after_depth_2) {
    struct Case {
        u32 z, depth;
        u32 phase;
        bool drawn, fragment;
    } const cases[] = {
        {0x00020000, 0xFF000000, 1, true, false},
        {0xFFFE0001, 0xFF000000, 3, true, false},
        {0x00010000, 0x00020000, 3, false, false},
        {0x00010000, 0xFFF80000, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        install(1);
        put32(kFighter + kZ, c.z);
        reference(c.depth, 0);
        std::memset(g_wram_h + (slot_at(320) & 0xFFFFF), 0, kObjectSlotSize);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase);
        if (c.phase == 3) {
            EXPECT_EQ(get32(kFighter + 80), 0x00200000u);
        }
        EXPECT_EQ(queued(), c.drawn ? 1u : 0u);
        EXPECT_EQ(get32(slot_at(320) + 4), c.fragment ? 0x06041110u : 0u);
        const Call* approach = find(b_callee::kDepthApproach);
        EXPECT_EQ(approach->r5, 0x003E0000u);
        EXPECT_EQ(approach->r6, 0x0606F5D0u);
    }
}

TEST_F(PursuitTest, from_the_side_it_steers_by_the_flags_and_holds_pattern_25_while_far) {
    install(2);
    script(3);
    put_vec(kFighter + kVelocityX, 0x100, 0x200, 0x300);
    reference(0xFF000000, 0);
    step(f_0602D5E8, kFighter);
    const u32 d = 6, y = get16(kDirectionYTable + 2 * d);
    // Flags 3 steer in direction 6. x and z add 32 times the table values to the old velocity, so
    // x becomes 0x100 + 192 = 0x1C0. y is replaced, not added to: the old 0x200 is gone.
    EXPECT_EQ(get32(kFighter + kVelocityX), 0x100 + d * 32);
    EXPECT_EQ(get32(kFighter + kVelocityY), y * 2);
    EXPECT_EQ(get32(kFighter + kVelocityZ), 0x300 + y * 32);
    EXPECT_EQ(queued(), 1u);
    // Steered past 4.0 a frame, the velocity is cut back to that length.
    install(2);
    script(0);
    put_vec(kFighter + kVelocityX, 0x00080000, 0, 0);
    step(f_0602D5E8, kFighter);
    // The length is cut back in fixed point, so the test allows a small loss: anything above
    // 3.9375 and up to 4.0 passes.
    EXPECT_LE(i32(get32(kFighter + kVelocityX)), 0x00040000);
    EXPECT_GT(i32(get32(kFighter + kVelocityX)), 0x0003F000);
    // How far counts as far depends on the mode: beyond 96.0 in mode 1 and beyond 120.0 in mode 0,
    // both strict. Nearer than that, the script's pattern 11 replaces 25.
    struct Case {
        u32 z, mode;
        bool held;
    } const cases[] = {
        {0x00600001, 1, true}, {0x00600001, 0, false}, {0x00780001, 0, true}, {0x00600000, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        install(2);
        script(0, 11);
        put16(kFighter + 20, 25);
        put32(kFighter + kZ, c.z);
        reference(0xFF000000, c.mode);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(get16(kFighter + 20), c.held ? 25u : 11u);
    }
}

// The phase table decides; an offset of none of the bodies is jumped to.
u32 g_jumped;
// Counts its calls and returns through PR, as a real body would, so control comes back to the
// test.
void odd_body(SH2Context& c) {
    g_jumped++;
    rts(c);
}

// Phase 12 must leave the slot in use and call nothing, while phase 11 frees it by zeroing the
// kind byte.
TEST_F(PursuitTest, the_phase_table_picks_the_body_and_phases_from_12_do_nothing) {
    install(12);
    step(f_0602D5E8, kFighter);
    EXPECT_EQ(get8(kFighter), 0x90u);
    EXPECT_TRUE(log().empty());
    install(11);
    step(f_0602D5E8, kFighter);
    EXPECT_EQ(get8(kFighter), 0u);
    // Phase 5 pointed at the body of phase 11.
    put16(0x0602D648 + 10, 0x0B58);
    install(5);
    step(f_0602D5E8, kFighter);
    EXPECT_EQ(get8(kFighter), 0u);
    // 0x0602D630 + 0x0100 = 0x0602D730, the address at which the override is registered.
    put16(0x0602D648 + 10, 0x0100);
    RoutineOverride odd(0x0602D730, odd_body);
    g_jumped = 0;
    install(5);
    ctx.r[4] = kFighter;
    ctx.pr = kReturn;
    f_0602D5E8(ctx);
    EXPECT_EQ(g_jumped, 1u);
}

// The hovering attack.
class HoverTest : public PursuitTest {
  protected:
    void SetUp() override {
        PursuitTest::SetUp();
        // The hover is tested against player 2, whose x is 37.0. The nearest distance of 50 is
        // under the firing limit of 100, so no test gets a shot unless it raises that answer.
        answers()[b_callee::kChoosePlayer] = 1;
        put32(kPlayerPositions + 12, 0x00250000); // player 2's x
        answers()[b_callee::kNearestPlayer] = 50;
    }
    void hover(u32 word = 0, u32 stay = 100) {
        install(3, word, stay);
        script(0);
    }
};

// The target is the fighter's x plus half the way to the player, then 32.0 to one side: minus if
// the player is to the right, plus if level or to the left. From 5.0 with the player at 37.0 that
// is 5 + 16 - 32 = -11.0. The half is rounded toward zero, which the odd last case shows:
// -0x10FFFF halves to -0x87FFF, or 0xFFF78001.
TEST_F(HoverTest, keeps_beside_the_player_and_banks) {
    struct Case {
        u32 player_x, target;
    } const cases[] = {
        {0x00250000, 0x00050000u + 0x00100000u - 0x00200000u},
        {0x00050000, 0x00050000 + 0x00200000},
        {0xFFF40001, 0x00050000 + 0xFFF78001 + 0x00200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_x);
        hover();
        put32(kPlayerPositions + 12, c.player_x);
        put32(kFighter + kVelocityX, 0xFFFF8000);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(get32(kFighter + 76), c.target);
        // A velocity of -0.5 picks entry 15 of the bank patterns.
        EXPECT_EQ(get16(kFighter + 20), 0x20Fu);
        EXPECT_EQ(get16(kFighter + 124), 99u);
        EXPECT_EQ(phase(), 3u);
    }
}

// The swoop needs the angle test to succeed and bit 7 of the word to be clear. A y velocity
// strictly between -2.0 and -1.0 gives the pitched swoop, phase 5; exactly -1.0 or -2.0 gives the
// plain one, phase 4.
TEST_F(HoverTest, swoops_once_at_a_player_straight_behind) {
    struct Case {
        const char* name;
        u32 word, within, vy, phase;
    } const cases[] = {
        {"pitched swoop", 0, 0xFFFFFFFF, 0xFFFE8000, 5},
        {"at exactly -1.0", 0, 0xFFFFFFFF, 0xFFFF0000, 4},
        {"at exactly -2.0", 0, 0xFFFFFFFF, 0xFFFE0000, 4},
        {"not behind", 0, 0, 0xFFFE8000, 3},
        {"swooped before", 0x80, 0xFFFFFFFF, 0xFFFE8000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.word);
        answers()[b_callee::kAngleWithin] = c.within;
        put32(kFighter + kVelocityY, c.vy);
        put16(kFighter + 88, 0x100);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase);
        const Call* w = find(b_callee::kAngleWithin);
        EXPECT_EQ(w->r4, 0xFFFFFF80u);
        EXPECT_EQ(w->r5, 8u);
        if (c.phase == 5) {
            // The pitched swoop adds 0x280 to the word at 88: 0x100 + 0x280 = 0x380. Phase 5 takes
            // the same amount off again when it ends.
            EXPECT_EQ(get16(kFighter + 88), 0x380u);
            EXPECT_EQ(get32(kFighter + 104), 0x0606F780u);
        }
        if (c.phase == 4) {
            EXPECT_EQ(get32(kFighter + 104), kLeftEntryScript);
        }
    }
}

// Byte 0x96 counts down and is refilled from byte 0x97, here 9, when the fighter fires. With the
// player too near it isn't refilled but stays at 0, so the shot remains due. Bit 0 of the word
// turns the single shot into the volley of phase 6, which fires nothing on this frame, and bit 6
// forbids firing.
TEST_F(HoverTest, fires_a_single_shot_or_starts_the_volley_when_due) {
    struct Case {
        const char* name;
        u32 word, countdown, distance;
        u32 phase;
        int shots;
        u32 countdown_after;
    } const cases[] = {
        {"single shot", 0, 0, 101, 3, 1, 9},    {"volley", 1, 0, 101, 6, 0, 9},
        {"not yet", 0, 2, 101, 3, 0, 1},        {"player too near", 0, 0, 100, 3, 0, 0},
        {"never fires", 0x40, 0, 101, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.word);
        put_bytes(kFighter + 0x96, {u8(c.countdown), 9});
        answers()[b_callee::kNearestPlayer] = c.distance;
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(shots(), u32(c.shots));
        if (c.shots) {
            EXPECT_EQ(get32(kTopShot + 4), kShotHandler);
            // The shot keeps the address of its shooter at offset 8.
            EXPECT_EQ(get32(kTopShot + 8), kFighter);
        }
        EXPECT_EQ(get8(kFighter + 0x96), c.countdown_after);
        if (c.phase == 6) {
            EXPECT_EQ(get32(kFighter + 104), 0x0606F630u);
        }
    }
}

// Either a stay that has run out or bit 8 of the player flags ends the hover. The fighter then
// heads 512.0 to the side it is already on, and the exact middle counts as left.
TEST_F(HoverTest, leaves_when_the_stay_is_over_or_the_players_flags_say_so) {
    struct Case {
        const char* name;
        u32 stay, flags, x, target;
    } const cases[] = {
        {"stay over, right of the middle", 0, 0, 0x00050000, 0x02000000},
        {"sent off", 50, 0x0100, 0x00050000, 0x02000000},
        {"left of the middle", 0, 0, 0xFFF00000, 0xFE000000},
        {"at the middle", 0, 0, 0, 0xFE000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(0, c.stay);
        put32(kFighter + kX, c.x);
        put32(kPlayerPositions + 12, c.x);
        put16(kPlayerFlags, c.flags);
        step(f_0602D5E8, kFighter);
        // The flags live in shared memory, so they are cleared right after the step to keep them
        // out of the next case.
        put16(kPlayerFlags, 0);
        EXPECT_EQ(phase(), 7u);
        EXPECT_EQ(get32(kFighter + 76), c.target);
        EXPECT_EQ(get32(kFighter + 80), 0x02000000u);
        EXPECT_EQ(get32(kFighter + 84), 0x02000000u);
        EXPECT_EQ(shots(), 0u);
    }
}

TEST_F(HoverTest, in_mode_1_two_random_bits_pick_the_way_out) {
    // Seeds whose first draw is odd, then whose second has bit 1 set or clear.
    u32 pitched = 0, curved = 0, straight = 0;
    // Finds one seed for each way out by running the generator ahead. An odd first draw leads to a
    // second, whose bit 1 picks pitched or curved; an even one means straight ahead with no second
    // draw.
    for (u32 seed = 0; seed < 64 && !(pitched && curved && straight); seed++) {
        const u32 a = next_random(seed), b = next_random(a);
        u32& found = (a & 1) ? ((b & 2) ? pitched : curved) : straight;
        // Seeds are stored plus one, so that 0 can mean not found yet and seed 0 stays usable. The
        // case table takes the one off again.
        if (!found) found = seed + 1;
    }
    struct Case {
        u32 seed, phase;
        int randoms;
    } const cases[] = {{pitched - 1, 10, 2}, {curved - 1, 8, 2}, {straight - 1, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        hover(0, 0);
        reference(0xFF000000, 1);
        put32(kRandomSeed, c.seed);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase);
        // The number of draws matters as well, since each one moves the shared seed on for later
        // users.
        EXPECT_EQ(calls()[helper_callee::kRandom], c.randoms);
        if (c.phase == 10) {
            EXPECT_EQ(get32(kFighter + kVelocityY), 0xFFFC0000u);
            EXPECT_EQ(get16(kFighter + 88), 0x400u);
            EXPECT_EQ(get32(kFighter + 104), 0x0606F870u);
        }
    }
}

// The phases after the hover.
TEST_F(PursuitTest, swoops_and_volley_return_to_the_hover_when_their_script_ends) {
    struct Case {
        u32 phase, word_after, speed_after;
    } const cases[] = {{4, 0x80, 0x500}, {5, 0x80, 0x280}, {6, 0, 0x500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        install(c.phase, 0, 7);
        put16(kFighter + 88, 0x500);
        script(0x80);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get16(kFighter + 112), c.word_after);
        EXPECT_EQ(get16(kFighter + 88), c.speed_after);
        // The stay keeps counting during these phases, from 7 to 6, so a swoop or volley doesn't
        // lengthen the visit.
        EXPECT_EQ(get16(kFighter + 124), 6u);
        EXPECT_EQ(count(b_callee::kAimedShots), 0);
    }
}

// Bits 0 and 4 of the entry's flags fire, while bits 5 and 6 alone don't. The fighter stays in
// phase 6, since flag 0x80 isn't set.
TEST_F(PursuitTest, the_volley_fires_on_entries_with_low_flag_bits) {
    struct Case {
        u32 flags;
        int shots;
    } const cases[] = {{0x01, 1}, {0x10, 1}, {0x60, 0}, {0x00, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        install(6);
        script(c.flags);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(count(b_callee::kAimedShots), c.shots);
        if (c.shots) {
            const Call* s = find(b_callee::kAimedShots);
            EXPECT_EQ(s->r4, kFighter + 16);
            EXPECT_EQ(s->r5, 0x0606F4E4u);
            // 0x100 is slot 256 and 0x8040 the count word with bit 15 set, the same pair with
            // which the list spawner tests fill slots 319 and 318 first.
            EXPECT_EQ(s->r6, 0x100u);
            EXPECT_EQ(s->r7, 0x8040u);
        }
        EXPECT_EQ(phase(), 6u);
    }
}

// On the way out the stay no longer counts, so it remains 5 both off and on the screen. Once out
// of view the fighter goes to phase 11 without being drawn on that frame; phase 11 frees the slot
// on a later step.
TEST_F(PursuitTest, the_ways_out_end_in_phase_11_when_out_of_view) {
    for (u32 p : {7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(p);
        install(p, 0, 5);
        script(0);
        off_screen(kFighter);
        // The second view is switched on so that a count of 0 means the fighter was left out of
        // it, not that the view was off.
        second_view_on();
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), 11u);
        EXPECT_EQ(queued(), 0u);
        EXPECT_EQ(second_views(), 0u);
        EXPECT_EQ(get16(kFighter + 124), 5u);
        second_view_off();
        install(p, 0, 5);
        script(0);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), p);
        EXPECT_EQ(queued(), 1u);
        EXPECT_EQ(count(b_callee::kDepthFlag), 1);
        EXPECT_EQ(get16(kFighter + 124), 5u);
    }
}

// Pattern 25 is the cue that ends the curve. The braking comes before the push: 1.0 less 1/64 is
// 0xFC00, and 4.0 is taken from that. In the other order the braking would also shrink the 4.0.
TEST_F(PursuitTest, the_curve_turns_into_the_way_out_at_pattern_25) {
    install(8);
    script(0, 25);
    put32(kFighter + kVelocityY, 0x00010000);
    step(f_0602D5E8, kFighter);
    EXPECT_EQ(phase(), 9u);
    // Braked toward 0 by 1/64, then sent up by 4.0.
    EXPECT_EQ(get32(kFighter + kVelocityY), 0x0000FC00u - 0x00040000u);
    EXPECT_EQ(get32(kFighter + 104), 0x0606F834u);
    EXPECT_EQ(count(b_callee::kVelocityAngles), 1);
}

// install puts the fighter at z 32.0. A reference depth one bit above that leaves it behind, and
// it goes to phase 11. At equal depth it stays in phase 10 and leaves a fragment; 16.0 in front it
// leaves none.
TEST_F(PursuitTest, the_pitched_ways_out_end_behind_the_reference_depth) {
    struct Case {
        u32 phase, depth, rise;
        u32 phase_after;
        bool fragment;
    } const cases[] = {
        {9, 0x00200001, 0x00040000, 11, false},
        {10, 0x00200000, 0x00020000, 10, true},
        {10, 0x00100000, 0x00020000, 10, false},
    };
    // 0x280 bytes are 320 words: 256 directions and the 64 more that a cosine read needs. With all
    // of them 0, y changes by just the rise column, 4.0 in phase 9 and 2.0 in phase 10.
    std::memset(g_wram_h + (kDirectionXTable & 0xFFFFF), 0, 0x280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        install(c.phase);
        script(0x20);
        put16(kFighter + 88, 0x200);
        answers()[b_callee::kTowardWord] = 0x210;
        reference(c.depth, 0);
        std::memset(g_wram_h + (slot_at(320) & 0xFFFFF), 0, kObjectSlotSize);
        step(f_0602D5E8, kFighter);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(get32(kFighter + kY), 0x00100000 + c.rise);
        // The script flags also set the angle at 92: 0x20 * 512 = 0x4000.
        EXPECT_EQ(get16(kFighter + 92), 0x20u * 512);
        // Only phase 9 moves the word at 88 toward its goal, so it alone stores the 0x210 answered
        // by kTowardWord.
        EXPECT_EQ(get16(kFighter + 88), c.phase == 9 ? 0x210u : 0x200u);
        EXPECT_EQ(get32(slot_at(320) + 4), c.fragment ? 0x06041110u : 0u);
    }
}

} // namespace
