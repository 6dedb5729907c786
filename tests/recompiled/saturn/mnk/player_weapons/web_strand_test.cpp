// The web strand: its set-up, the hold with its staggered hits and the end of
// the hold (vanishing early, or the release), the released strand's frame
// list and its ends, and the fourth ship's additions.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Steps one strand record through f_0601F5CA and checks the memory it writes and the calls it
// makes. The phase byte picks the path: 0 sets up, 1 holds the target, 2 plays the released
// strand, and a phase of 3 frees it. A test reaches a phase by stepping from 0 or by writing the
// byte, and in the second case the changes an earlier phase would have made are absent.
constexpr u32 kStrand = 0x0607DEF8 + 192 * 110;
constexpr u32 kEntry = 0x060C8C38; // player 0, entry 1
constexpr u32 kRandomValue = 0x12345676;

class WebStrand : public WeaponsTest {
  protected:
    bool parent_ok = true;
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        parent_ok = true;
        // When the ship is lost the stub itself clears the first byte of the object in r4, so the
        // kind of 0 can come from here, while freeing the entry is left to the strand code.
        stub<weapon_entry::kParentCheck>([this](SH2Context& c) {
            if (!parent_ok) put_bytes(c.r[4], {0});
            c.r[0] = parent_ok ? 0 : 0xFFFFFFFF;
        });
        stub<weapon_entry::kRandom>([](SH2Context& c) { c.r[0] = kRandomValue; });
        stub<weapon_entry::kStepCounts>();
        stub<weapon_entry::kDecelerate>();
        stub<weapon_entry::kMove>();
        stub<weapon_entry::kProject>();
        stub<weapon_entry::kOffScreen>([](SH2Context& c) { c.r[0] = 0; });
        stub<weapon_entry::kHitEntry>();
        stub<weapon_entry::kDrawStrand>();
        // Pair i holds 10 + i and 20 + i, so the words copied to 0x5A and 0x5C show which pair was
        // read: 11 and 21 mean pair 1.
        for (u32 i = 0; i < 8; i++)
            put_words(kStrandOffsets + 4 * i, {u16(10 + i), u16(20 + i)});
        object(kShip, 3, 0x00010000, 0x00020000, 0x00030000);
        object(enemy(0), 9, 0x00500000, 0x00600000, 0x00700000);
        hold(0, 1, enemy(0), 9, 0xFF, 5);
        // The strand as the spawner and the launch leave it.
        put_bytes(kStrand, {1, 0, 0});
        put32(kStrand + slot::kParent, kShip);
        put_bytes(kStrand + slot::kParentKind, {3});
        put32(kStrand + slot::kEntry, kEntry);
        put16(kStrand + slot::kIndex, 1);
        put16(kStrand + slot::kEntryIndex, 1);
        put16(kStrand + slot::kPlayer, 0);
        put32(kCameraPosition + 8, 0x01000000);
    }
    void step() {
        g_calls.clear();
        ctx.r[4] = kStrand;
        run(f_0601F5CA);
    }
    u32 phase() const { return get8(kStrand + slot::kPhase); }
    u32 kind() const { return get8(kStrand); }
    u32 tag() const { return get8(kEntry); }
    std::vector<Call> draws() const { return calls_to(weapon_entry::kDrawStrand); }
};

TEST_F(WebStrand, set_up_takes_the_target_and_draws_nothing) {
    put32(kStrand + slot::kVelocity, 0x999);
    step();
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kStrand + slot::kSprite + 8), 112u);
    EXPECT_EQ(get16(kStrand + slot::kSprite + 6), 128u);
    EXPECT_EQ(get16(kStrand + slot::kCounter), 60u);
    EXPECT_EQ(get8(kStrand + slot::kHitMask), 55u);
    EXPECT_EQ(get16(kStrand + slot::kStrandWord), 16u);
    EXPECT_EQ(get8(kStrand + slot::kPower), 2u);
    EXPECT_EQ(get32(kStrand + slot::kVelocity), 0u);
    EXPECT_EQ(get32(kStrand + slot::kTarget), enemy(0));
    EXPECT_EQ(get16(kStrand + 0x5A), 11u);
    EXPECT_EQ(get16(kStrand + 0x5C), 21u);
    EXPECT_TRUE(draws().empty());
    put16(kStrand + slot::kIndex, 9);
    put_bytes(kStrand + slot::kPhase, {0});
    step();
    EXPECT_EQ(get16(kStrand + 0x5A), 11u) << "index 9 AND 7";
}

TEST_F(WebStrand, a_target_held_throughout_is_hit_15_times_and_released_on_the_61st_call) {
    step();
    u32 hits = 0;
    // The set-up left the counter at 60 and a hold call takes one off. Hits fall where the counter
    // is 1 modulo 4: 57 at n = 3, then 53, down to 1 at n = 59, which makes 15. The call after n =
    // 60 finds 0 and releases.
    for (u32 n = 1; n <= 60; n++) {
        // The target moves one unit of x a frame.
        put32(enemy(0) + slot::kPosition, 0x00500000 + n * 0x10000);
        step();
        ASSERT_EQ(phase(), 1u) << n;
        const u32 counter = 60 - n;
        EXPECT_EQ(get16(kStrand + slot::kCounter), counter);
        hits += calls_to(weapon_entry::kHitEntry).size();
        EXPECT_EQ(calls_to(weapon_entry::kHitEntry).size(), counter % 4 == 1 ? 1u : 0u);
        ASSERT_EQ(draws().size(), 1u);
        EXPECT_EQ(draws()[0].r4, kStrand + slot::kSprite);
        EXPECT_EQ(draws()[0].r5, kShip + slot::kPosition);
        EXPECT_EQ(draws()[0].r6, enemy(0) + slot::kPosition);
        // The remainder modulo 4 picks one of four 18-byte drawings: n = 1 gives counter 59,
        // remainder 3, offset 54.
        EXPECT_EQ(draws()[0].r7, kStrandDrawings + 18 * (counter % 4));
        EXPECT_EQ(draws()[0].stack[0], kShip);
        EXPECT_EQ(get32(kStrand + slot::kPosition), get32(enemy(0) + slot::kPosition));
        if (n > 1) {
            EXPECT_EQ(get32(kStrand + slot::kVelocity), 0x10000u);
        }
    }
    EXPECT_EQ(hits, 15u);
    EXPECT_EQ(tag(), 9u);
    step();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(tag(), 0u) << "the release frees the entry";
    EXPECT_EQ(kind(), 1u);
    // 0x12345676 AND 3 is 2, so the random value picks which of the first four frame list places
    // the released strand starts from.
    EXPECT_EQ(get16(kStrand + slot::kCounter), kRandomValue & 3);
    EXPECT_EQ(get32(kStrand + slot::kPosition), 0x00500000u + 60 * 0x10000);
    ASSERT_EQ(calls_to(weapon_entry::kStepCounts).size(), 1u);
    EXPECT_EQ(calls_to(weapon_entry::kStepCounts)[0].r5, 52u);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].r6, kStrand + slot::kPosition);
    EXPECT_EQ(draws()[0].r7, kStrandDrawings + 54);
}

// With no hold frame or one behind it, the loss clears the strand's kind, draws nothing and leaves
// the phase at 1. With two it passes to phase 2 and draws once. The entry is freed on both paths.
TEST_F(WebStrand, a_target_lost_early_vanishes_and_later_is_released) {
    struct Case {
        u32 frames_held; // hold frames before the one that loses the target
        bool released;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames_held);
        // gtest runs SetUp once per test, so each case calls it again; the case before has freed
        // the entry and moved the phase off 0.
        SetUp();
        step();
        for (u32 n = 0; n < c.frames_held; n++)
            step();
        put_bytes(enemy(0) + slot::kFlags, {0}); // no longer lockable
        step();
        EXPECT_EQ(tag(), 0u);
        EXPECT_EQ(kind(), c.released ? 1u : 0u);
        EXPECT_EQ(phase(), c.released ? 2u : 1u);
        EXPECT_EQ(draws().size(), c.released ? 1u : 0u);
    }
}

// Entry index 1 hits at n = 3 and 7, where the counter is 57 and 53. Index 4 gives the same frames
// as index 0, so the stagger repeats after four entries.
TEST_F(WebStrand, hits_are_staggered_by_the_entry_index) {
    const auto hit_frames = [&](u32 index) {
        SetUp();
        put16(kStrand + slot::kEntryIndex, index);
        step();
        std::vector<u32> frames;
        for (u32 n = 1; n <= 8; n++) {
            step();
            if (!calls_to(weapon_entry::kHitEntry).empty()) frames.push_back(n);
        }
        return frames;
    };
    EXPECT_NE(hit_frames(0), hit_frames(1));
    EXPECT_EQ(hit_frames(0), hit_frames(4));
    EXPECT_EQ(hit_frames(1), (std::vector<u32>{3, 7}));
}

TEST_F(WebStrand, lost_ship_frees_the_strand_in_any_phase) {
    step();
    parent_ok = false;
    step();
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(tag(), 0u);

    SetUp();
    // Writing phase 2 directly skips the release that would have freed the entry, so its tag is
    // still 9 and shows whether this path touches it.
    put_bytes(kStrand + slot::kPhase, {2});
    parent_ok = false;
    step();
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(tag(), 9u) << "the released strand's entry is already free of it";
    EXPECT_TRUE(draws().empty());
}

// The list is read at the counter's value before it goes up: counter 3 reads byte 3 and ends at 4.
// A frame byte of 2 draws at 2 * 18 = 36. For 15 the product 270 keeps just its low byte, 14. A
// negative byte ends the strand.
TEST_F(WebStrand, released_strand_follows_its_frame_list_to_its_ends) {
    struct Case {
        const char* name;
        i8 frame;
        u32 z;
        u32 off_screen;
        bool kept;
        u32 drawing;
    } cases[] = {
        {"drawn", 2, 0, 0, true, kStrandDrawings + 36},
        {"frame byte 15 wraps", 15, 0, 0, true, kStrandDrawings + 14},
        {"negative frame byte", -1, 0, 0, false, 0},
        {"at the camera's depth", 2, 0x01000000, 0, false, 0},
        {"off the screen", 2, 0, 0xFFFFFFFF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kStrand + slot::kPhase, {2});
        put16(kStrand + slot::kCounter, 3);
        put_bytes(kStrandFrames + 3, {u8(c.frame)});
        put32(kStrand + slot::kPosition + 8, c.z);
        const u32 off = c.off_screen;
        stub<weapon_entry::kOffScreen>([off](SH2Context& x) { x.r[0] = off; });
        step();
        EXPECT_EQ(get16(kStrand + slot::kCounter), 4u);
        EXPECT_EQ(kind(), c.kept ? 1u : 0u);
        // The screen check is reached after the frame byte and the depth have both passed, so an
        // ended list or a strand at the camera's depth makes no such call.
        EXPECT_EQ(calls_to(weapon_entry::kOffScreen).size(), c.z == 0 && c.frame >= 0 ? 1u : 0u);
        ASSERT_EQ(draws().size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(draws()[0].r7, c.drawing);
        }
        if (c.frame >= 0) {
            EXPECT_EQ(calls_to(weapon_entry::kDecelerate).size(), 1u);
            EXPECT_EQ(calls_to(weapon_entry::kDecelerate)[0].r4, kStrand + slot::kSprite);
        }
    }
}

TEST_F(WebStrand, unknown_phase_frees_entry_and_slot) {
    put_bytes(kStrand + slot::kPhase, {3});
    step();
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(tag(), 0u);
}

TEST_F(WebStrand, fourth_ship_power_offsets_and_far_targets) {
    roster::fourth[0] = true;
    roster::available = true;
    roster::legacy = false;
    for (u32 i = 0; i < 160; i++)
        roster::web_data[i] = u8(i);
    entry_count(0, 9);
    hold(0, 1, enemy(0), 9, 0xFF, 5);
    struct Case {
        u32 state, index, power;
    } cases[] = {{2, 8, 5}, {1, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        put16(kAppliedState, c.state);
        put16(kStrand + slot::kIndex, c.index);
        put_bytes(kStrand + slot::kPhase, {0});
        step();
        EXPECT_EQ(get8(kStrand + slot::kPower), c.power);
        // Four bytes per index from 108: index 8 gives 140, so the words are 0x8C8D and 0x8E8F.
        // Index 8 is not wrapped to 0 here, as AND 7 would do.
        const u32 b = 108 + 4 * c.index;
        EXPECT_EQ(get16(kStrand + 0x5A), (b << 8) | (b + 1));
        EXPECT_EQ(get16(kStrand + 0x5C), ((b + 2) << 8) | (b + 3));
    }
    // Two held frames come first, because a target lost sooner makes the strand vanish in phase 1
    // instead of reaching phase 2.
    step();
    step();
    put32(enemy(0) + slot::kPosition + 4, 0x01800000);
    step();
    EXPECT_EQ(phase(), 2u) << "a target at y 384 is let go";
    EXPECT_EQ(ld8(entry_address(0, 1)), 0u);
    roster::available = false;
}

} // namespace
