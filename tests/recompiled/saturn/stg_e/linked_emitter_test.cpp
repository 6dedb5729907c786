// The linked emitter part: its set-up, the volleys of its wait sized and
// spaced by the parent's pattern word, the quiet phase, the activation's
// flag, sounds and burst, and the random pairs until the parent's last phase.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Objects sit in slots of 192 bytes, so the emitter, its parent and the shot are slots 9, 3 and
// 330 of one array and cannot overlap.
constexpr u32 kObj = 0x0607DEF8 + 9 * 192;
constexpr u32 kParent = 0x0607DEF8 + 3 * 192;
constexpr u32 kShot = 0x0607DEF8 + 330 * 192;
constexpr u32 kFlags = 0x060EFAB8;
constexpr u32 kLists = 0x060E9C9C;
constexpr u32 kSpawn = 0x060324A4;
constexpr u32 kFollow = 0x06032912;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kQueue = 0x0600DF42;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kSound = 0x060120EC;

// The spawn stand-in notes the list's first long and the stack long.
std::vector<u32> g_heads;
// Returns 0 unless results() holds a value for kSpawn; with several, the last one wins. The list's
// first long is read during the call, because r5 is just an address and the log alone would not
// show what it pointed to.
void spawning(SH2Context& c) {
    log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    g_heads.push_back(get32(c.r[5]));
    c.r[0] = 0;
    for (auto& [address, value] : results())
        if (address == kSpawn) c.r[0] = value;
    rts(c);
}

class LinkedEmitterTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kSpawn, spawning);
        record<kFollow>();
        record<kProject>();
        record<kScript>();
        record<kAnimate>();
        record<kQueue>();
        // A draw of 1 gives no random pair at either rate, 1 in 16 or 1 in 32, so the shots
        // counted in a step come from volleys and bursts unless a test sets another draw.
        record<kRandom>(1);
        record<kSound>();
        g_heads.clear();
        // The long copy's table as the image holds it: its 48-byte copy goes
        // through it.
        for (u32 c = 0; c <= 64; c += 4)
            put32(0x06056934 + c, 0x0605692E - c);
        // Each long of the lists carries its own index, so the head noted by the spawn tells where
        // a list starts: 0x4C000000 is the first list, 0x4C000006 the one that begins 24 bytes in.
        for (u32 i = 0; i < 12; i++)
            put32(kLists + 4 * i, 0x4C000000 + i);
        // The whole slot gets a pattern that differs from long to long, so a field the set-up must
        // write cannot look right by chance. The fields that the waiting state depends on are then
        // set over it.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x1E1E0000 + i);
        // Byte 2 is the state the tests follow: 0 is the set-up, 1 the wait, 2 the activation and
        // 3 the active state. Most tests start in the wait.
        put_bytes(kObj, {0x10, 0, 1});
        put32(kObj + 8, kParent);
        put32(kObj + 52, 0x00050000);
        put32(kObj + 56, 0x00060000);
        // These four words drive the timing: 112 is the quiet mark, 114 says that the second sound
        // is still owed, 122 counts down to the next volley and 124 counts down to the second
        // sound.
        put16(kObj + 112, 0);
        put16(kObj + 114, 1);
        put16(kObj + 122, 0);
        put16(kObj + 124, 10);
        put_bytes(kParent, {0x22, 0, 2});
        put16(kParent + 20, 0);
        put16(kParent + 112, 0);
        put32(kFlags, 0x00000005);
    }
    // Clears the log and the heads first, so every count after it covers one run of the routine,
    // not a sum over several.
    void step() {
        log().clear();
        g_heads.clear();
        run(p_stg_e::f_060E32F6, kObj);
    }
    size_t shots() const { return calls_to(kSpawn).size(); }
};

TEST_F(LinkedEmitterTest, set_up_picks_its_pattern_table_and_draws_nothing) {
    // Zero picks the first table, anything else tried here the second. 0x8000 is included because
    // it is negative as a signed word and must still count as not zero.
    for (u16 variant : {u16(0), u16(1), u16(0x8000)}) {
        SCOPED_TRACE(variant);
        put_bytes(kObj, {0x10, 0, 0});
        put16(kObj + 112, variant);
        step();
        EXPECT_EQ(get8(kObj), 0xF0u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get8(kObj + 16), 30u);
        EXPECT_EQ(get16(kObj + 20), 0u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get16(kObj + 24), 0x0600u);
        EXPECT_EQ(get16(kObj + 98), 0x0100u);
        EXPECT_EQ(get32(kObj + 108), variant == 0 ? 0x060EDB6Cu : 0x060EDBBCu);
        // Word 112 comes in as the variant and leaves as 0, since from the wait on the same word
        // serves as the quiet mark.
        EXPECT_EQ(get16(kObj + 112), 0u);
        EXPECT_EQ(get16(kObj + 114), 1u);
        // The volley timer starts at 0, so the first volley is due on the first step of the wait.
        EXPECT_EQ(get16(kObj + 122), 0u);
        EXPECT_EQ(get16(kObj + 124), 10u);
        EXPECT_EQ(addresses(), (std::vector<u32>{kFollow, kProject, kScript}));
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E9728u);
    }
}

// The figures fit level / 2 + 1 shots and a reload of 10 - level. Level 9 gives 4 + 1 = 5 shots
// and a timer of 1; level 11 gives 6 shots and -1, seen as 0xFFFF. The level is signed: 0xFFFE is
// -2, which gives -1 + 1 = 0 shots and a timer of 12.
TEST_F(LinkedEmitterTest, volley_size_and_spacing_follow_the_parent_pattern) {
    struct Case {
        u16 level;
        size_t shots;
        u16 timer;
    } const cases[] = {
        {0, 1, 10}, {1, 1, 9}, {9, 5, 1}, {10, 6, 0}, {11, 6, 0xFFFF}, {0xFFFE, 0, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        put_bytes(kObj, {0x10, 0, 1});
        // A timer of 0 makes the volley due in this very step; left over from the case before, it
        // could hold the shots back.
        put16(kObj + 122, 0);
        put16(kParent + 20, k.level);
        step();
        EXPECT_EQ(shots(), k.shots);
        EXPECT_EQ(get16(kObj + 122), u32(k.timer));
        for (const Call& c : calls_to(kSpawn)) {
            EXPECT_EQ(c.r4, kObj);
            EXPECT_EQ(c.r6, 0x8000u);
            EXPECT_EQ(c.r7, 320u);
            EXPECT_EQ(c.extra, 64u);
        }
        for (u32 head : g_heads)
            EXPECT_EQ(head, 0x4C000000u); // list A
        EXPECT_EQ(get8(kObj + 2), 1u);
    }
}

// From 2 the first step leaves 1 and draws no shot. The second reaches 0, fires and reloads with
// 10 - 1 = 9 in the same step.
TEST_F(LinkedEmitterTest, waiting_timer_counts_down_to_the_next_volley) {
    put16(kParent + 20, 1);
    put16(kObj + 122, 2);
    step();
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(get16(kObj + 122), 1u);
    step();
    EXPECT_EQ(shots(), 1u);
    EXPECT_EQ(get16(kObj + 122), 9u);
}

TEST_F(LinkedEmitterTest, shots_start_from_the_emitter_lifted_along_y) {
    // A real slot address is needed here: the other tests have the spawn return 0, which leaves no
    // shot to place.
    returns(kSpawn, kShot);
    put32(kShot + 60, 0x12345678);
    put32(kShot + 84, 0);
    step();
    EXPECT_EQ(get32(kShot + 52), 0x00050000u);
    EXPECT_EQ(get32(kShot + 76), 0x00050000u);
    // 0x00060000 plus a lift of 0x001C0000 gives 0x00220000. Both copies of the position, at 52
    // and 56 and at 76 and 80, must agree, while the long at 60 is left as the spawn made it.
    EXPECT_EQ(get32(kShot + 56), 0x00220000u);
    EXPECT_EQ(get32(kShot + 80), 0x00220000u);
    EXPECT_EQ(get32(kShot + 60), 0x12345678u);
}

TEST_F(LinkedEmitterTest, quiet_phase_holds_the_volleys_and_the_burst) {
    // Phase 2 of the parent sets the quiet mark and a timer of 60, and no shot comes although the
    // timer stood at 0. Phase 1 then moves the emitter on to its activation, and the mark set here
    // is what holds the burst back.
    put16(kParent + 112, 2);
    put16(kParent + 20, 5);
    step();
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(get16(kObj + 112), 1u);
    EXPECT_EQ(get16(kObj + 122), 60u);
    put16(kParent + 112, 1);
    step();
    EXPECT_EQ(get8(kObj + 2), 2u);
    step(); // activation: no burst, one draw
    EXPECT_EQ(shots(), 0u);
    EXPECT_EQ(get8(kObj + 2), 3u);
    returns(kRandom, 0x10); // a pair at 1 in 16 only when quiet
    step();
    EXPECT_EQ(shots(), 2u);
}

// Parent states 2 and 3 sound 0x803B as the wait ends; 4 and 9 sound 24 one step later, with the
// burst. The case values are put back each time because both steps change the state, the timers
// and the flag word.
TEST_F(LinkedEmitterTest, activation_flags_bursts_and_sounds_by_the_parent_state) {
    struct Case {
        u8 parent_state;
        bool first_sound, late_sound;
    } const cases[] = {{2, true, false}, {3, true, false}, {4, false, true}, {9, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.parent_state));
        put_bytes(kObj, {0x10, 0, 1});
        put16(kObj + 112, 0);
        put16(kObj + 114, 1);
        put16(kObj + 124, 10);
        put32(kFlags, 5);
        put_bytes(kParent + 2, {k.parent_state});
        put16(kParent + 112, 1);
        step();
        EXPECT_EQ(get8(kObj + 2), 2u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        // The bit 0x1000 is added to the word: the 5 that was there must survive.
        EXPECT_EQ(get32(kFlags), 0x1005u);
        EXPECT_EQ(shots(), 0u);
        EXPECT_EQ(calls_to(kSound).size(), k.first_sound ? 1u : 0u);
        if (k.first_sound) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 0x803Bu);
        }

        step();
        // An assert, since the loop below indexes both lists up to 27.
        ASSERT_EQ(shots(), 28u);
        const auto spawns = calls_to(kSpawn);
        // Indexed by 2 * second + list_b. Shots 0 to 13 alternate between 0x5000 from the first
        // list and 0x7400 from the second; shots 14 to 27 do the same with 0xD000 and 0x8C00. Shot
        // 15 is odd and in the second half, so it takes entry 3, 0x8C00.
        const u32 angles[] = {0x5000, 0x7400, 0xD000, 0x8C00};
        for (size_t i = 0; i < 28; i++) {
            const bool second = i >= 14;
            const bool list_b = i % 2 == 1;
            EXPECT_EQ(spawns[i].r6, angles[2 * second + list_b]) << i;
            EXPECT_EQ(g_heads[i], list_b ? 0x4C000006u : 0x4C000000u) << i;
        }
        EXPECT_EQ(calls_to(kSound).size(), k.late_sound ? 1u : 0u);
        if (k.late_sound) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 24u);
        }
        // The activation step already makes the active state's draw, and its countdown too, which
        // is why word 124 goes from 10 to 9 below.
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
        EXPECT_EQ(get8(kObj + 2), 3u);
        EXPECT_EQ(get16(kObj + 124), 9u);
    }
}

TEST_F(LinkedEmitterTest, active_pairs_second_sound_and_last_phase) {
    put_bytes(kObj, {0xF0, 0, 3});
    // With 2 on the timer the first step is silent and leaves 1, and the second one brings the
    // sound.
    put16(kObj + 124, 2);
    returns(kRandom, 0x10); // not quiet: 1 in 32, so no pair
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kAnimate, kFollow, kQueue}));
    // The draw counts when its low five bits are zero: 0x20 passes and 0x10 does not. In the quiet
    // case four bits are enough, so 0x10 passes there.
    returns(kRandom, 0x20);
    step(); // the timer runs out: the second sound, then a pair
    EXPECT_EQ(addresses(), (std::vector<u32>{kSound, kRandom, kSpawn, kSpawn, kAnimate, kFollow, kQueue}));
    EXPECT_EQ(calls_to(kSound)[0].r4, 0x803Cu);
    EXPECT_EQ(get16(kObj + 114), 0u);
    EXPECT_EQ(calls_to(kSpawn)[0].r6, 0x7400u);
    EXPECT_EQ(calls_to(kSpawn)[1].r6, 0x8C00u);
    EXPECT_EQ(g_heads, (std::vector<u32>{0x4C000006u, 0x4C000006u}));
    // Word 114 was cleared with the sound, so the sound is not repeated on later steps.
    step();
    EXPECT_TRUE(calls_to(kSound).empty());

    // The last phase frees the slot after a due second sound, drawing nothing.
    put16(kObj + 114, 1);
    // A timer of 1 runs out in the same step in which the parent reaches its last phase, which
    // shows that the sound comes before the slot is given up.
    put16(kObj + 124, 1);
    put16(kParent + 112, 3);
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kSound}));
    EXPECT_EQ(get8(kObj), 0u);
}

// Phase 3 frees the slot from the active state, but in the wait neither the state nor the slot's
// first byte changes. State 7, outside the states used above, makes no recorded call at all.
TEST_F(LinkedEmitterTest, last_phase_while_waiting_is_not_acted_on) {
    put16(kParent + 112, 3);
    step();
    EXPECT_EQ(get8(kObj), 0x10u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    put_bytes(kObj + 2, {7});
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test
