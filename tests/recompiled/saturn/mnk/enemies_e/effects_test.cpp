// The destroyed-enemy explosion, the expanding two-sprite burst and the
// one-shot sprite effect: their start fields and sounds, their running
// frames and timelines, and how each ends.
#include "tests/recompiled/saturn/mnk/enemies_e/kind_fixture.h"

namespace {
using namespace kind_test;

// Steps three effect handlers from their start phase to their end and checks slot fields, sounds
// and draw calls frame by frame. The explosion starts an animation script and, when it ends, turns
// its slot over to another handler. The burst borrows a second sprite record, grows with it to a
// target size and then fades alone. The one-shot effect moves and scales one sprite through a
// fixed run of patterns and frees its slot. In each case the first call only prepares the effect;
// drawing starts with the next one.
constexpr u32 kLevel = 0x060C970C + 0x140;
constexpr u32 kAfterEffect = 0x0604923A;

class DestroyedEnemyExplosion : public KindTest {};

TEST_F(DestroyedEnemyExplosion, start_in_phase_0_or_1) {
    for (const u32 phase : {0u, 1u}) {
        // Bit 3 of the random number picks the sound: 0x08 has it and gives 33, while 0x17 has
        // other bits set but not this one and gives 32.
        for (const u32 random : {0x08u, 0x17u}) {
            log().clear();
            make_enemy(phase, 0x1234);
            put_bytes(kEnemy + ks::kHitBytes, {5, 5});
            // The seed is worked backwards so that the handler's next draw yields the chosen
            // number.
            put32(kRandomSeed, seed_before(random));
            handle_enemy(f_0604DA10);
            EXPECT_EQ(get16(kEnemy + ks::kHitBytes), 0u);
            EXPECT_EQ(get16(kEnemy + ks::kDrawMode), 0x80u);
            EXPECT_EQ(get32(kEnemy + ks::kPatternTable), kCommonPatternTable);
            EXPECT_EQ(get16(kEnemy + ks::kPattern), 1u);
            EXPECT_EQ(get16(kEnemy + ks::kColour), 0x1EB0u);
            EXPECT_EQ(get8(kEnemy + 2), 2u);
            EXPECT_EQ(get16(kEnemy + ks::kParam1), 1u);
            EXPECT_EQ(get32(kEnemy + 16 + 88), kExplosionScript);
            EXPECT_EQ(requests(), (std::vector<std::pair<u32, u32>>{{random & 8 ? 33u : 32u, 64u}}));
            EXPECT_EQ(order(), (std::vector<u32>{kAnimationStart, kDirection, kSound}));
        }
    }
}

TEST_F(DestroyedEnemyExplosion, second_sound_once_then_hand_over_on_the_script_end) {
    make_enemy(1, 0x1234);
    // The pointer leads to a block whose long at +32 becomes the effect's Z at the hand-over,
    // which is why -7 is expected there while X stays at 10.
    put32(p_mnk::kShadowPlane2, kLevel);
    put32(kLevel + 32, fx(-7));
    handle_enemy(f_0604DA10);
    // Drops the start sound from the log, so the requests below come from running frames only.
    log().clear();
    // One script result per running frame. The third has its top bit set, which ends the script;
    // that frame draws nothing and hands over.
    steps({0, 0, 0x80000000});
    handle_enemy(f_0604DA10);
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, u32>>{{70, 64}}));
    EXPECT_EQ(calls_to(kDrawScaled).size(), 1u);
    handle_enemy(f_0604DA10);
    EXPECT_EQ(requests().size(), 1u) << "only on the first running frame";
    log().clear();
    handle_enemy(f_0604DA10);
    EXPECT_TRUE(calls_to(kDrawScaled).empty());
    // The next handler starts in phase 1 of the same slot and finds these words already in place.
    EXPECT_EQ(get16(kEnemy + ks::kScriptWord), 0x200u);
    EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 0u);
    EXPECT_EQ(get16(kEnemy + ks::kFlags), 0xFFu);
    EXPECT_EQ(get32(kEnemy + ks::kZ), fx(-7));
    EXPECT_EQ(get32(kEnemy + ks::kX), fx(10));
    EXPECT_EQ(get32(kEnemy + 4), kAfterEffect);
    EXPECT_EQ(get8(kEnemy), 1u);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
}

TEST_F(DestroyedEnemyExplosion, second_sound_also_when_the_first_running_frame_ends_it) {
    make_enemy(1, 0);
    put32(p_mnk::kShadowPlane2, kLevel);
    handle_enemy(f_0604DA10);
    log().clear();
    // The very first running frame already gets a negative result, so the sound has to be
    // requested before or regardless of the hand-over.
    steps({0xFFFFFF80});
    handle_enemy(f_0604DA10);
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, u32>>{{70, 64}}));
    EXPECT_EQ(get32(kEnemy + 4), kAfterEffect);
}

TEST_F(DestroyedEnemyExplosion, phase_3_does_nothing) {
    make_enemy(3, 0);
    const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
    handle_enemy(f_0604DA10);
    EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
}

class TwoSpriteBurst : public KindTest {
  protected:
    // The script word carries the target size in its low bits and the quiet flag in bit 15.
    void burst(u32 script_word, u32 heading = 0x1280) {
        make_enemy(0, script_word);
        put16(kEnemy + ks::kHeading, heading);
    }
    // The slot keeps the address of the borrowed record at +0xBC, which is how later frames and
    // the final release find it.
    u32 child() const { return get32(kEnemy + 0xBC); }
    // Calls until the slot is freed, counting them.
    u32 run_out() {
        for (u32 n = 1; n < 200; n++) {
            handle_enemy(f_0604DB76);
            if (get8(kEnemy) == 0) return n;
        }
        return 0;
    }
};

TEST_F(TwoSpriteBurst, start_takes_a_record_and_requests_the_sound) {
    burst(0x0400);
    handle_enemy(f_0604DB76);
    const u32 c = child();
    // All records are free, so the search returns the first one.
    EXPECT_EQ(c, kRunBase);
    EXPECT_EQ(get8(kEnemy + 0x9D), 1u);
    EXPECT_EQ(get8(c), 0x20u);
    EXPECT_EQ(get16(c + 4), 0x9Du);
    EXPECT_EQ(get16(c + 8), 0x06B0u);
    EXPECT_EQ(get16(c + 86), 0x86B0u);
    EXPECT_EQ(get16(c + 82), 0x80u);
    EXPECT_EQ(get32(c + 92), kCommonPatternTable);
    EXPECT_EQ(get32(c + 44), fx(34));
    EXPECT_EQ(get32(kEnemy + ks::kZ), fx(34));
    EXPECT_EQ(get16(kEnemy + ks::kColour), 0x86B0u);
    EXPECT_EQ(get16(kEnemy + ks::kSizeWord), 0x100u);
    // The heading is moved into this word and its own field cleared. It stays here until the tenth
    // fading frame.
    EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 0x1280u);
    EXPECT_EQ(get16(kEnemy + ks::kHeading), 0u);
    EXPECT_EQ(get16(kEnemy + ks::kParam2), 0x100u);
    EXPECT_EQ(get16(kEnemy + ks::kParam3), 10u);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    EXPECT_EQ(requests(), (std::vector<std::pair<u32, u32>>{{36, 64}}));
    EXPECT_EQ(queued(), 0u);
}

TEST_F(TwoSpriteBurst, quiet_flag_tints_and_silences) {
    burst(0x8400);
    handle_enemy(f_0604DB76);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(get16(child() + 8), 0x7EB0u);
    EXPECT_EQ(get16(kEnemy + ks::kFlags), 1u);
    // Bit 15 is removed from the script word and kept as a flag instead; left in place, it would
    // make the target size negative.
    EXPECT_EQ(get16(kEnemy + ks::kScriptWord), 0x0400u);
    while (get16(kEnemy + ks::kParam1) != 0)
        handle_enemy(f_0604DB76);
    EXPECT_EQ(get16(kEnemy + ks::kColour), 0x7EB0u);
}

TEST_F(TwoSpriteBurst, no_free_record_frees_the_slot_at_once) {
    // All 128 records, 96 bytes apart, are marked as taken, so the search must fail.
    for (u32 i = 0; i < 128; i++)
        put_bytes(kRunBase + 96 * i, {0x80});
    burst(0x0400);
    // The copy starts at +1 because the first byte, cleared to free the slot, is the only one
    // allowed to change.
    const std::vector<u8> before = bytes(kEnemy + 1, kObjectSlotSize - 1);
    handle_enemy(f_0604DB76);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(bytes(kEnemy + 1, kObjectSlotSize - 1), before);
    EXPECT_TRUE(requests().empty());
}

TEST_F(TwoSpriteBurst, timeline_grows_then_fades_through_its_patterns) {
    struct Case {
        u32 target, growing;
    } const cases[] = {{0x80, 0}, {0x40, 0}, {0x0, 0}, {0x140, 1}, {0x400, 5}, {0x1000, 21}};
    // The second sprite sets the length: it starts at 0x80 and gains 0xC0 a frame, while the first
    // gains 0x100 from 0x100. For 0x400 the first is there after 3 frames and the second after 5.
    // Targets up to 0x80 have no growing frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        reset_memory();
        log().clear();
        burst(c.target);
        handle_enemy(f_0604DB76);
        std::vector<u32> own, child_sizes;
        for (u32 k = 0; k < c.growing; k++) {
            handle_enemy(f_0604DB76);
            own.push_back(get16(kEnemy + ks::kSizeWord));
            child_sizes.push_back(get16(child() + 82));
            EXPECT_EQ(own.back(), std::min(0x100 + 0x100 * (k + 1), c.target));
            EXPECT_EQ(child_sizes.back(), std::min(0x80 + 0xC0 * (k + 1), c.target));
        }
        EXPECT_EQ(calls_to(kDrawFlat).size(), 2 * c.growing);
        handle_enemy(f_0604DB76); // the full-size frame
        // A target below the starting size of 0x100 is taken over directly, so 0x40 or 0 shrinks
        // the sprite in this one frame.
        EXPECT_EQ(get16(kEnemy + ks::kSizeWord), c.target);
        EXPECT_EQ(get16(kEnemy + ks::kDrawMode), 0x180u);
        EXPECT_EQ(get16(kEnemy + ks::kColour), 0x06B0u);
        EXPECT_EQ(calls_to(kDrawFlat).back().r4, kEnemy + 16);
        std::vector<u32> patterns;
        u32 fading = 0;
        // The bound of 100 turns a burst that never ends into a failed count instead of a hang.
        while (get8(kEnemy) != 0 && fading < 100) {
            handle_enemy(f_0604DB76);
            patterns.push_back(get16(kEnemy + ks::kPattern));
            fading++;
            if (fading == 9) { EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 0x1280u); }
            if (fading == 10) { EXPECT_EQ(get16(kEnemy + ks::kScriptCount), 0u); }
            if (fading == 1) {
                // The first fading frame takes off 0x40 but holds the size at 0x180 or more: 0x400
                // becomes 0x3C0, while 0 rises to 0x180. The subtraction must be signed, or 0 -
                // 0x40 would pass as a huge size.
                EXPECT_EQ(get16(kEnemy + ks::kSizeWord), u32(std::max<i32>(i32(c.target) - 0x40, 0x180)));
            }
        }
        EXPECT_EQ(fading, 48u);
        EXPECT_EQ(patterns.front(), 0x9Eu);
        EXPECT_EQ(patterns[1], 0x9Fu);
        EXPECT_EQ(patterns[2], 0x9Fu);
        // After the first frame each pattern lasts two: frame i, counted from 0, shows 0x9E + (i +
        // 1) / 2, so frame 46 shows 0x9E + 23 = 0xB5. The last frame goes back to 0x9D.
        EXPECT_EQ(patterns[46], 0xB5u);
        EXPECT_EQ(patterns.back(), 0x9Du);
        EXPECT_EQ(get8(kRunBase), 0u) << "the record is given back";
        EXPECT_EQ(get8(kEnemy + 0x9D), 0u);
        // Growing frames queue two records, full-size and fading frames one,
        // the last frame none.
        EXPECT_EQ(calls_to(kDrawFlat).size(), 2 * c.growing + 1 + 47);
    }
}

TEST_F(TwoSpriteBurst, a_grow_step_past_0x7FFF_is_not_held_to_the_target) {
    burst(0x7FF0);
    handle_enemy(f_0604DB76);
    // Placed one step short of the sign change: 0x7F80 + 0x100 = 0x8080, which is -32640 as a
    // signed word, so the test against the target does not cut it.
    put16(kEnemy + ks::kSizeWord, 0x7F80);
    handle_enemy(f_0604DB76);
    EXPECT_EQ(get16(kEnemy + ks::kSizeWord), 0x8080u) << "negative, so below the target";
    EXPECT_EQ(get16(child() + 82), 0x140u);
}

TEST_F(TwoSpriteBurst, phase_2_does_nothing) {
    burst(0x0400);
    // This effect has only phases 0 and 1, whereas the other two run in phase 2.
    put_bytes(kEnemy + 2, {2});
    const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
    handle_enemy(f_0604DB76);
    EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
}

class OneShotEffect : public KindTest {
  protected:
    // The factor takes the place of the script word. The velocities are raw units, so X gains
    // 1/65536 a frame and Z three times that.
    void effect(u32 phase, u32 factor) {
        make_enemy(phase, factor);
        put_vec(kEnemy + ks::kVelocityX, 1, 2, 3);
    }
};

TEST_F(OneShotEffect, start_in_phase_0_or_1) {
    for (const u32 phase : {0u, 1u}) {
        log().clear();
        effect(phase, 0x100);
        // A leftover value that the start has to clear before the frames begin.
        put16(kEnemy + ks::kParam2, 0x1234);
        handle_enemy(f_0604DE1C);
        EXPECT_EQ(get8(kEnemy + 16), 0x20u);
        EXPECT_EQ(get16(kEnemy + ks::kDrawMode), 0x80u);
        EXPECT_EQ(get32(kEnemy + ks::kPatternTable), kCommonPatternTable);
        EXPECT_EQ(get16(kEnemy + ks::kPattern), 1u);
        EXPECT_EQ(get16(kEnemy + ks::kColour), 0x6B0u);
        EXPECT_EQ(get8(kEnemy + 2), 2u);
        EXPECT_EQ(get16(kEnemy + ks::kParam2), 0u);
        EXPECT_EQ(get32(kEnemy + 16 + 88), kExplosionScript);
        EXPECT_EQ(order(), (std::vector<u32>{kAnimationStart}));
        EXPECT_EQ(get32(kEnemy + ks::kX), fx(10)) << "not moved";
    }
}

// Call i, counted from 0, shows pattern 159 + (i + 1) / 2, so call 44 shows 181, the last of the
// 23. Call 45 puts back 159 and frees the slot without drawing or moving, hence 45 draws for 46
// calls.
TEST_F(OneShotEffect, plays_23_patterns_at_half_speed_then_frees_itself) {
    effect(1, 0x100);
    handle_enemy(f_0604DE1C);
    std::vector<u32> patterns;
    u32 calls = 0;
    while (get8(kEnemy) != 0 && calls < 100) {
        handle_enemy(f_0604DE1C);
        patterns.push_back(get16(kEnemy + ks::kPattern));
        calls++;
    }
    EXPECT_EQ(calls, 46u);
    EXPECT_EQ(patterns[0], 159u);
    EXPECT_EQ(patterns[1], 160u);
    EXPECT_EQ(patterns[44], 181u);
    EXPECT_EQ(patterns[45], 159u);
    EXPECT_EQ(calls_to(kDrawPlain).size(), 45u);
    EXPECT_EQ(get32(kEnemy + ks::kX), fx(10) + 45) << "the last frame does not move";
}

TEST_F(OneShotEffect, scale_is_the_factor_over_the_depth) {
    // The depth is 200 - Z and a factor of 0x100 stands for 1.0: at Z = 100 this gives 65536 / 100
    // = 655 = 0x028F. The factor is signed, so 0xFF00 gives -655, stored as 0xFD71.
    struct Case {
        u32 factor, z, scale;
    } const cases[] = {
        {0x100, fx(100), 0x028F},                                             // 1.0 / 100.0 in 16.16
        {0x200, fx(100), 0x051E}, {0, fx(100), 0}, {0xFF00, fx(100), 0xFD71}, // the low word of -1.0 / 100.0
        {0x100, fx(200), 0xFFFF}, // at the camera's depth: the divider's overflow value
    };
    for (const Case& c : cases) {
        effect(1, c.factor);
        // The running frame moves before it scales and adds 3 to Z, so the start value lies 3
        // lower to make the division use exactly c.z.
        put32(kEnemy + ks::kZ, c.z - 3);
        // This call only starts the effect and does not move it; the log is then cleared so that
        // the order covers the running frame alone.
        handle_enemy(f_0604DE1C);
        log().clear();
        handle_enemy(f_0604DE1C);
        EXPECT_EQ(order(), (std::vector<u32>{kPhaseStep, kMove, kDrawPlain}));
        EXPECT_EQ(get16(kEnemy + ks::kScale), c.scale) << c.factor;
    }
}

TEST_F(OneShotEffect, phase_3_does_nothing) {
    effect(3, 0x100);
    const std::vector<u8> before = bytes(kEnemy, kObjectSlotSize);
    handle_enemy(f_0604DE1C);
    EXPECT_EQ(bytes(kEnemy, kObjectSlotSize), before);
}

} // namespace
