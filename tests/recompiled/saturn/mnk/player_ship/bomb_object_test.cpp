// The bomb object's flight, burst and explosion, and the launch overseer of
// a lock launch.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

constexpr u32 kBomb = 0x0607DEF8 + 120 * 192;
constexpr u32 kSchedule = kBombSchedule;

// Follows one bomb of player 1 through its kinds and phases: set up, flight in phase 1, then the
// explosion, riding on a parent in phase 2 or free in phase 3. Callees whose results the flight or
// the rays need are given working substitutes through effect().
class Bomb : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kAnimStart, se::kAnimStep, se::kVelocityFromDirection, se::kMove2, se::kHitCube,
               se::kDoubleMultiply, se::kDoubleToInt, se::kAbs, se::kDirection, se::kSoundStart,
               se::kLoadSpriteSet, se::kFollowParent, se::kRandom, se::kRay, se::kTransferPattern>();
        effect(se::kMove2, fake::move2);
        effect(se::kDoubleMultiply, fake::double_multiply);
        effect(se::kDoubleToInt, fake::double_to_int);
        effect(se::kRandom, fake::random);
        put_words(kShardFirstSlot, {200, 200});
        // Filling the shard range keeps the burst from spawning shards, so the calls recorded
        // belong to the bomb itself.
        for (u32 i = 0; i < kShardRange; i++)
            put_bytes(slot_at(200 + i), {9}); // no shard slot free
        put_bytes(kBomb, {1});
        put16(kBomb + obj::kWord70, 1);
        put_bytes(kBomb + obj::kCredit, {2});
        put32(kBomb + obj::kY, 0x01000000);
        // The tables hold one 4-byte pointer per player, so +4 is player 1's. The burst must pick
        // these addresses and the character 6 from the second word.
        put32(kExplosionDrawing + 4, 0x06071111);
        put32(kExplosionScripts + 4, 0x06072222);
        put_words(kExplosionCharacter, {5, 6});
        returns_always(se::kAbs, 0x00300000);
        returns_always(se::kDirection, 0x00000010);
    }
    void frame() { run(f_0601A6F2, kBomb); }
    u32 phase() const { return get8(kBomb + slot::kPhase); }
    // Skips the flight: writes the bomb straight into kind 5 with the wanted phase and supplies
    // its own schedule, one word for each explosion frame.
    void explosion(u32 phase_byte, std::initializer_list<u16> schedule) {
        put_bytes(kBomb, {5, 0, u8(phase_byte)});
        put_words(kSchedule, schedule);
        put16(kBomb + obj::kPattern, 3);
    }
};

TEST_F(Bomb, set_up_writes_its_fields_and_flies_from_the_next_frame) {
    frame();
    EXPECT_EQ(get8(kBomb), 5u);
    EXPECT_EQ(phase(), 1u);
    // kWord7A is the flight fuse and kWord7E the delay before the first ray sequence. Later tests
    // count both down.
    const std::pair<u32, u32> words[] = {
        {obj::kDrawFlags, 0x0080}, {obj::kColour, 0x00A0}, {obj::kScale2, 0x180}, {obj::kWeight, 4},
        {obj::kSpeed, 0x1000},     {obj::kWord7A, 20},     {obj::kWord7E, 15},    {obj::kDepthBias, 10}};
    for (auto [field, value] : words)
        EXPECT_EQ(get16(kBomb + field), value) << field;
    EXPECT_EQ(get32(kBomb + obj::kDrawing), kCommonPatternTable);
    EXPECT_EQ(get8(kBomb + obj::kTargetMask), 0x3Eu);
    // The credit keeps the owner bits it was spawned with and gains 0x54, so 2 becomes 0x56.
    EXPECT_EQ(get8(kBomb + obj::kCredit), 0x56u);
    EXPECT_EQ(get8(kBomb + obj::kDamage), 3u);
    EXPECT_EQ(get8(kBomb + obj::kSizeByte), 4u);
    EXPECT_EQ(called(), (std::vector<u32>{se::kAnimStart, se::kVelocityFromDirection}));
    EXPECT_EQ(calls_to(se::kAnimStart)[0].r4, kBomb + 16);
    EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, kBombScript);
    EXPECT_EQ(calls_to(se::kVelocityFromDirection)[0].r5, 0u);
}

TEST_F(Bomb, an_untouched_bomb_bursts_on_its_21st_flight_frame) {
    frame();
    int flights = 0;
    // The limit of 40 ends the loop if the bomb never bursts, and the count below then fails
    // instead of the test hanging.
    while (phase() == 1 && flights < 40) {
        frame();
        flights++;
    }
    // The fuse starts at 20 and the burst comes when it reaches -1, which takes 21 frames. Each of
    // those frames also adds 0x4000 to the vertical velocity.
    EXPECT_EQ(flights, 21);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(i16(get16(kBomb + obj::kWord7A)), -1);
    EXPECT_EQ(get32(kBomb + obj::kVy), 21u * 0x4000);
    EXPECT_EQ(calls_to(se::kHitCube).size(), 21u);
    EXPECT_EQ(calls_to(se::kHitCube)[20].r5, 0x000A0000u);
    EXPECT_EQ(calls_to(se::kDoubleToInt).size(), 21u);
    const auto sound = calls_to(se::kSoundStart);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].r4, 0x8019u);
    EXPECT_EQ(sound[0].r5, 80u);
    // The absolute value of 0x00300000 returned by the fake is negated before the direction call,
    // giving 0xFFD00000.
    EXPECT_EQ(calls_to(se::kDirection)[0].r5, 0xFFD00000u);
    EXPECT_EQ(get32(kBomb + obj::kDrawing), 0x06071111u);
    EXPECT_EQ(calls_to(se::kAnimStart).back().r5, 0x06072222u);
    const Call load = calls_to(se::kLoadSpriteSet)[0];
    EXPECT_EQ(load.r4, kBomb);
    EXPECT_EQ(load.r5, 2u);
    EXPECT_EQ(load.r6, 6u);
    EXPECT_EQ(get32(kBomb + obj::kWord88), kRayWidthLists);
    EXPECT_EQ(get16(kBomb + obj::kWord7C), 0u);
    EXPECT_EQ(get8(kBomb + obj::kDamage), 10u);
    EXPECT_EQ(get8(kBomb + obj::kTargetMask), 0x3Fu);
}

TEST_F(Bomb, a_touch_or_the_top_of_the_play_area_bursts_at_once) {
    struct Case {
        const char* name;
        u8 touched, parent;
        u32 y;
        u32 want_phase;
    };
    // A touch leads to phase 2 when a parent is recorded and to phase 3 when none is. Without a
    // touch the height decides: with kPlayYMin at 4.0, a y of 0x00440000, exactly 64.0 beyond it,
    // flies on, while the row that comes to 0x00438000 bursts.
    const Case cases[] = {
        {"touch, attached", 0x30, 0x30, 0x01000000, 2},
        {"touch, not attached", 0x30, 0, 0x01000000, 3},
        {"below the top margin", 0, 0, 0x0043C000 - 0x4000, 3},
        {"at the top margin", 0, 0, 0x00440000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        frame();
        put32(kPlayYMin, 0x00040000);
        put_bytes(kBomb + obj::kHitFlag, {c.touched});
        put_bytes(kBomb + obj::kParentKind, {c.parent});
        put32(kBomb + obj::kY, c.y - 0x4000); // the fall adds 0.25 first
        put32(kBomb + obj::kVy, 0);
        frame();
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(calls_to(se::kHitCube).size(), 1u); // the burst frame still registers
    }
}

// The fuse is a signed word, judged by the word a flight frame stores: 0x8000
// lowers to 0x7FFF and flies on.
TEST_F(Bomb, the_fuse_bursts_by_the_word_it_stores) {
    struct Case {
        u32 fuse, stored, want_phase;
    };
    // The fuse is lowered first and the stored word is then tested for its sign. 0x8001 becomes
    // 0x8000, still negative, and bursts; 0x8000 wraps to the positive 0x7FFF and does not.
    const Case cases[] = {{1, 0, 1}, {0, 0xFFFF, 3}, {0x8000, 0x7FFF, 1}, {0x8001, 0x8000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fuse);
        SetUp();
        frame();
        put16(kBomb + obj::kWord7A, c.fuse);
        frame();
        EXPECT_EQ(get16(kBomb + obj::kWord7A), c.stored);
        EXPECT_EQ(phase(), c.want_phase);
        EXPECT_EQ(calls_to(se::kSoundStart).size(), c.want_phase == 3 ? 1u : 0u);
    }
}

TEST_F(Bomb, the_schedules_zero_word_ends_the_bomb_and_its_owners_bomb_bits) {
    struct Case {
        u8 owners;
        u32 want_word;
    };
    // The low two credit bits name the owners: 1 clears 0x4000, 2 clears 0x8000 and 3 clears both.
    // A credit without an owner clears both as well.
    const Case cases[] = {{0, 0x3FFF}, {1, 0xBFFF}, {2, 0x7FFF}, {3, 0x3FFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.owners));
        SetUp();
        // A schedule word becomes a cube size by multiplying with 0x4000: 0x100 gives 0x00400000
        // and 0xC0 gives 0x00300000. The closing 0 still registers a cube, of size 0, before the
        // slot is freed.
        explosion(3, {0x100, 0xC0, 0});
        put_bytes(kBomb + obj::kCredit, {u8(0x54 | c.owners)});
        put32(kBomb + obj::kWord88, 0x06076000); // a list of zero words
        put16(kShipWord, 0xFFFF);
        put16(kDisplayListCount, 7);
        frame();
        frame();
        EXPECT_EQ(get8(kBomb), 5u);
        frame();
        EXPECT_EQ(get8(kBomb), 0u);
        EXPECT_EQ(get16(kShipWord), c.want_word);
        const auto cubes = calls_to(se::kHitCube);
        ASSERT_EQ(cubes.size(), 3u);
        EXPECT_EQ(cubes[0].r5, 0x00400000u);
        EXPECT_EQ(cubes[1].r5, 0x00300000u);
        EXPECT_EQ(cubes[2].r5, 0u); // a last entry of size 0
        EXPECT_EQ(calls_to(se::kTransferPattern).size(), 2u);
        // The two live frames each queue one drawing and take the count from 7 to 9. The frame
        // that frees the bomb queues none and transfers no pattern.
        EXPECT_EQ(get16(kDisplayListCount), 9u);
        EXPECT_EQ(get32(kDisplayList + 4 * 8), kBomb + 16);
        EXPECT_EQ(get8(kBomb + 17), 2u);
        EXPECT_EQ(get16(kBomb + obj::kHeading), 0u);
    }
}

TEST_F(Bomb, the_ray_delay_ends_in_a_random_ray_sequence) {
    explosion(3, {0x200, 0x200, 0x200});
    put16(kBomb + obj::kScale2, 0x180);
    // A delay of 2 passes one quiet frame. The second frame reaches 0 and draws one random number,
    // but no ray yet.
    put16(kBomb + obj::kWord7E, 2);
    put32(fake::kRandomSeed, 0x00ABCDEF);
    frame();
    EXPECT_TRUE(calls_to(se::kRandom).empty());
    EXPECT_EQ(get16(kBomb + obj::kWord7E), 1u);
    frame();
    // The fake's next number, from which all five fields are cut; here it is 0x035B3B1E. The low
    // two bits give 2, the list at +32. The low ten bits less 512 give a signed step, 0x31E - 512
    // = 286. The remaining fields use other bits of the same number.
    const u32 R = 0x00ABCDEF * 5 + 0x3573;
    EXPECT_EQ(get32(fake::kRandomSeed), R);
    EXPECT_EQ(get32(kBomb + obj::kWord88), kRayWidthLists + 16 * (R & 3));
    EXPECT_EQ(get16(kBomb + obj::kWord72), ((R & 0x3FF) - 512) & 0xFFFF);
    EXPECT_EQ(get16(kBomb + obj::kWord74), (((R >> 11) & 0x3FF) - 512) & 0xFFFF);
    EXPECT_EQ(get16(kBomb + obj::kAccumulator), (R >> 16) & 0xFF00);
    EXPECT_EQ(get16(kBomb + obj::kPitch), (((R >> 8) & 0x1F00) - 0x1000) & 0xFFFF);
    EXPECT_TRUE(calls_to(se::kRay).empty());
}

TEST_F(Bomb, a_ray_frame_draws_one_ray_of_its_list) {
    explosion(3, {0x90, 0x90});
    put32(kBomb + obj::kWord88, 0x06076000);
    // One width followed by the 0 that ends the list. The width is copied to four places in the
    // ray's segments, and the list pointer moves on by one word.
    put_words(0x06076000, {0x0123, 0});
    put16(kBomb + obj::kAccumulator, 0x1000);
    put16(kBomb + obj::kWord72, 0x0100);
    put16(kBomb + obj::kPitch, 0x0200);
    put16(kBomb + obj::kWord74, 0xFF00);
    frame();
    for (u32 off : {2u, 8u, 14u, 20u})
        EXPECT_EQ(get16(kRaySegments + off), 0x0123u) << off;
    EXPECT_EQ(get32(kBomb + obj::kWord88), 0x06076002u);
    EXPECT_EQ(get16(kBomb + obj::kScale), 0x180u);
    // The two angles advance by their own signed steps: 0x1000 + 0x0100 = 0x1100 here, and for the
    // pitch 0x0200 + 0xFF00 wraps to 0x0100, a step of -0x0100.
    EXPECT_EQ(get16(kBomb + obj::kAccumulator), 0x1100u);
    EXPECT_EQ(get16(kBomb + obj::kPitch), 0x0100u);
    const auto ray = calls_to(se::kRay);
    ASSERT_EQ(ray.size(), 1u);
    EXPECT_EQ(ray[0].r4, kBomb + 16);
    EXPECT_EQ(ray[0].r5, kBomb + 52);
    EXPECT_EQ(ray[0].r6, kRaySegments);
    EXPECT_EQ(get16(kBomb + obj::kHeading), 0u); // after the explosion step
    // The list's 0 word sets a random delay of 0-3 and leaves the pointer.
    frame();
    EXPECT_EQ(calls_to(se::kRandom).size(), 1u);
    EXPECT_EQ(get16(kBomb + obj::kWord7E), get32(fake::kRandomSeed) & 3);
    EXPECT_EQ(get32(kBomb + obj::kWord88), 0x06076002u);
}

TEST_F(Bomb, the_explosion_rides_on_its_parent_until_it_is_gone) {
    explosion(2, {0x90, 0x90, 0x90});
    put32(kBomb + obj::kWord88, 0x06076000);
    // The answer 0 means the parent is still there and all ones that it is gone, which moves the
    // explosion to phase 3. The third frame no longer asks, while the animation is stepped in all
    // three.
    returns(se::kFollowParent, {0, 0xFFFFFFFF});
    frame();
    EXPECT_EQ(phase(), 2u);
    frame();
    EXPECT_EQ(phase(), 3u);
    frame();
    EXPECT_EQ(calls_to(se::kFollowParent).size(), 2u);
    EXPECT_EQ(calls_to(se::kAnimStep).size(), 3u);
}

TEST_F(Bomb, a_phase_above_three_runs_only_the_schedule) {
    // Phase 9 runs no animation step and no rays, yet the cube and the pattern transfer go on, and
    // the zero word still frees the slot.
    explosion(9, {0x90, 0});
    frame();
    EXPECT_EQ(called(), (std::vector<u32>{se::kHitCube, se::kTransferPattern}));
    frame();
    EXPECT_EQ(get8(kBomb), 0u);
}

// The overseer sits in slot 97 for player 1 and lives as long as that player's seekers. It starts
// as kind 1 in phase 0, and its set up turns it into kind 7 in phase 1.
class Overseer : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kAnimStart, se::kAnimStep, se::kLoadSpriteSet, se::kCountKind, se::kTransferPattern>();
        put_bytes(kAt, {1, 0, 0});
        put16(kAt + obj::kWord74, 1);
        put32(kExplosionDrawing + 4, 0x06071111);
        put32(kExplosionScripts + 4, 0x06072222);
        put_words(kExplosionCharacter, {5, 6});
        put_words(kMarkerFirstSlot, {230, 260});
        put_words(kBombBitMasks, {0x4000, 0x8000});
    }
    static constexpr u32 kAt = 0x0607DEF8 + 97 * 192;
};

TEST_F(Overseer, set_up_loads_the_players_explosion_graphics) {
    run(f_06019AE8, kAt);
    EXPECT_EQ(get8(kAt), 7u);
    EXPECT_EQ(get8(kAt + slot::kPhase), 1u);
    EXPECT_EQ(get32(kAt + obj::kDrawing), 0x06071111u);
    EXPECT_EQ(get16(kAt + obj::kPattern), 1u);
    EXPECT_EQ(called(), (std::vector<u32>{se::kAnimStart, se::kLoadSpriteSet}));
    EXPECT_EQ(calls_to(se::kAnimStart)[0].r4, kAt + 16);
    EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, 0x06072222u);
    EXPECT_EQ(calls_to(se::kLoadSpriteSet)[0].r5, 2u);
    EXPECT_EQ(calls_to(se::kLoadSpriteSet)[0].r6, 6u);
}

TEST_F(Overseer, it_streams_while_seekers_live_and_then_frees_the_bomb_bit) {
    put_bytes(kAt + slot::kPhase, {1});
    put_bytes(kAt, {7});
    put16(kShipWord, 0xC030);
    // The first frame finds sixteen seekers and goes on streaming. The second finds none, so it
    // frees the slot without another animation step.
    returns(se::kCountKind, {16, 0});
    run(f_06019AE8, kAt);
    EXPECT_EQ(called(), (std::vector<u32>{se::kCountKind, se::kAnimStep, se::kTransferPattern}));
    const Call count = calls_to(se::kCountKind)[0];
    // Seekers are kind 16, and the count covers 24 slots from 260, player 1's first marker slot.
    // Counting player 0's range would keep the wrong bomb bit alive.
    EXPECT_EQ(count.r4, 16u);
    EXPECT_EQ(count.r5, 260u);
    EXPECT_EQ(count.r6, 24u);
    EXPECT_EQ(calls_to(se::kTransferPattern)[0].r4, kAt);
    EXPECT_EQ(get8(kAt), 7u);
    run(f_06019AE8, kAt);
    EXPECT_EQ(get8(kAt), 0u);
    // Just player 1's 0x8000 goes. Player 0's 0x4000 and the low bits stay as they were.
    EXPECT_EQ(get16(kShipWord), 0x4030u);
    EXPECT_EQ(calls_to(se::kAnimStep).size(), 1u);

    SetUp();
    // In a phase above 1 the overseer makes no calls at all, not even the seeker count.
    put_bytes(kAt + slot::kPhase, {2});
    run(f_06019AE8, kAt);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
