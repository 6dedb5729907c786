// The boss core gun: set-up, mounting, arming on the body's phase 2, fans and
// their intervals by fire mode, half damage, destruction and the wreck.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Runs the handler at 0x060E2CE6 on a gun slot attached to a parent slot, with the routines it
// calls replaced by recorders. Each frame first asks whether the parent still exists. Phase 0 sets
// up, 1 waits for the parent to reach its phase 2, 3 fires and takes damage, and 4 is the wreck.
// Tests write the phase, the global fire mode and both slots, call frame() and then compare the
// logged calls and memory.
constexpr u32 kParentCheck = 0x06017412, kMount = 0x06016032, kHitPoints = 0x0602AE7C, kClear = 0x0602AD64,
              kInterval = 0x0602AEAA, kTurn = 0x06015AE6, kFan = 0x06032562, kHit = 0x06027D42,
              kRelease = 0x060321C2, kScore = 0x0602A246, kDefeated = 0x0602AB84, kFragment = 0x0602B58E,
              kTouch = 0x0602865A, kDraw = 0x0600F03E;
constexpr u32 kFireMode = 0x060EB4C6, kDamageStage = 0x060EB4C8;
constexpr u32 kProgress = 0x06090120, kAppeared = 0x060D3DBC, kDestroyed = 0x060D3DC0;
constexpr u32 kFanList = 0x060E8038, kRows = 0x060E5B60;
// Slot 330 of the table of 192-byte slots, handed back as the fragment so that the handler's
// writes to it can be read.
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;

class CoreGunTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        for (u32 a : {kParentCheck, kMount, kHitPoints, kClear, kInterval, kHit, kRelease, kScore, kDefeated,
                      kFragment, kTouch, kDraw})
            stand(a);
        stand_in(kTurn, recorder<kTurn>);
        stand_in(kFan, recorder<kFan>);
        put8(kSlot, 126);
        put8(kParentSlot, 0x50);
        put16(kParentSlot + 0x30, 0x1111);
        put16(kParentSlot + 0x32, 0x2222);
        put32(kSlot + 60, 0x00010000);
        for (u32 i = 0; i < 9; i++) {
            put16(0x060E6250 + 4 * i, 0x10 + i);
            put16(0x060E6250 + 4 * i + 2, 0x20 + i);
            put16(0x060E6274 + 2 * i, 0x10 * i);
            put16(0x060E6286 + 2 * i, 0x10 * i + 0x40);
        }
        // Each byte is unique, so an interval read back tells both its row and its column.
        for (u32 row = 0; row < 3; row++)
            for (u32 b = 0; b < 8; b++)
                put8(kRows + 8 * row + b, 0x30 + 8 * row + b);
    }
    // recorder needs its address at compile time, but SetUp loops over run-time values, so the
    // switch maps one to the other. An address without a case gets no recorder.
    void stand(u32 a) {
        switch (a) {
        case kParentCheck:
            return stand_in(a, recorder<kParentCheck>);
        case kMount:
            return stand_in(a, recorder<kMount>);
        case kHitPoints:
            return stand_in(a, recorder<kHitPoints>);
        case kClear:
            return stand_in(a, recorder<kClear>);
        case kInterval:
            return stand_in(a, recorder<kInterval>);
        case kHit:
            return stand_in(a, recorder<kHit>);
        case kRelease:
            return stand_in(a, recorder<kRelease>);
        case kScore:
            return stand_in(a, recorder<kScore>);
        case kDefeated:
            return stand_in(a, recorder<kDefeated>);
        case kFragment:
            return stand_in(a, recorder<kFragment>);
        case kTouch:
            return stand_in(a, recorder<kTouch>);
        case kDraw:
            return stand_in(a, recorder<kDraw>);
        }
    }
    // The phase is left alone, so a change made by one frame carries into the next.
    void frame() {
        log().clear();
        run(p_stg_c::f_060E2CE6);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    // Returns copies, which stay valid after the next frame() clears the log.
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

// The unchanged z at +60 confirms that no mounting took place, since mounting adds to it.
TEST_F(CoreGunTest, set_up_counts_the_enemy_and_neither_mounts_nor_draws) {
    phase(0);
    put32(kAppeared, 41);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParentCheck, kHitPoints, kClear, kInterval}));
    EXPECT_EQ(log()[1].r5, 0x060E5B10u);
    EXPECT_EQ(log()[3].r5, kRows);
    EXPECT_EQ(get32(kAppeared), 42u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kSlot), 126u);
    EXPECT_EQ(get16(kSlot + 22), 0xA0u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E7F04u);
    EXPECT_EQ(get16(kSlot + 20), 2u);
    EXPECT_EQ(get16(kSlot + 24), 0x700u);
    EXPECT_EQ(get16(kSlot + 102), 0x700u);
    EXPECT_EQ(get16(kSlot + 98), 0x100u);
    EXPECT_EQ(get16(kSlot + 92), 0u);
    EXPECT_EQ(get16(kSlot + 94), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x84u);
    EXPECT_EQ(get8(kSlot + 0x90), 0x40u);
    EXPECT_EQ(get16(kSlot + 0x8E), 10u);
    EXPECT_EQ(get16(kSlot + 0x9E), 0x3000u);
    EXPECT_EQ(get16(kSlot + 88), 0x3A00u);
    EXPECT_EQ(get32(kSlot + 60), 0x00010000u);
}

// The parent check comes before the phase is looked at, so even an armed gun stops here.
TEST_F(CoreGunTest, parent_gone_frees_the_slot) {
    answers()[kParentCheck] = 0xFFFFFFFF;
    phase(3);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kParentCheck}));
    EXPECT_EQ(get8(kSlot), 0u);
}

// The parent's phase must equal 2; 3 does not arm the gun. Arming moves it straight from phase 1
// to 3 and changes +0x90 from 0x40 to 0x20, and it is still mounted, touched and drawn in that
// frame.
TEST_F(CoreGunTest, waiting_core_is_mounted_touched_and_arms_only_on_phase_2) {
    for (u32 body : {1u, 3u, 2u}) {
        SCOPED_TRACE(body);
        phase(1);
        put8(kSlot + 0x90, 0x40);
        put8(kParentSlot + 2, body);
        // Reset for each pass because a frame adds 0x00140000 to it. The recorded mount writes
        // nothing, so the result is 0x00150000.
        put32(kSlot + 60, 0x00010000);
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kParentCheck, kMount, kTouch, kDraw}));
        EXPECT_EQ(log()[1],
                  (Call{kMount, kParentSlot + 16, kSlot + 16, log()[1].r6, log()[1].r7, log()[1].extra}));
        EXPECT_EQ(log()[2].r5, 0x060E5C50u);
        EXPECT_EQ(log()[2].r6, 1u);
        EXPECT_EQ(log()[3].r4, kSlot + 16);
        EXPECT_EQ(get16(kSlot + 92), 0x1111u);
        EXPECT_EQ(get16(kSlot + 94), 0x2222u);
        EXPECT_EQ(get32(kSlot + 60), 0x00150000u);
        EXPECT_EQ(phase(), body == 2 ? 3u : 1u);
        EXPECT_EQ(get8(kSlot + 0x90), body == 2 ? 0x20u : 0x40u);
    }
}

// Mode 0 freezes the timer; negative modes count it down and fire a fan at 0. The next interval
// comes from the row given by the parent's attack value and the column progress / 32: row 2,
// column 2 holds 0x30 + 16 + 2. Mode -2 ignores the table and takes 20 less progress * 10 / 256
// rounded up, so progress 1 already gives 19 and 255 gives 10.
TEST_F(CoreGunTest, fire_mode_decides_fans_and_their_intervals) {
    struct Case {
        const char* name;
        i16 mode;
        u32 timer, progress, attack;
        bool fan;
        u32 timer_after;
    } const cases[] = {
        {"hold fire keeps the timer", 0, 0, 0, 0, false, 0},
        {"counting down", -1, 5, 0, 0, false, 4},
        {"attack mode row", -1, 0, 0x40, 2, true, 0x30 + 16 + 2},
        {"row 0 by progress", -3, 0, 0xE0, 0, true, 0x30 + 7},
        {"fast fire at progress 0", -2, 0, 0, 1, true, 20},
        {"fast fire at progress 1", -2, 0, 1, 1, true, 19},
        {"fast fire at progress 128", -2, 0, 128, 1, true, 15},
        {"fast fire at progress 255", -2, 0, 255, 1, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phase(3);
        put16(kFireMode, u16(c.mode));
        put8(kSlot + 0x96, c.timer);
        put32(kProgress, c.progress);
        put16(kParentSlot + 0x74, c.attack);
        frame();
        EXPECT_EQ(get8(kSlot + 0x96), c.timer_after);
        EXPECT_EQ(calls(kFan).size(), c.fan ? 1u : 0u);
        EXPECT_EQ(calls(kTurn).size(), c.fan ? 9u : 0u);
        EXPECT_EQ(calls(kHit).size(), 1u);
        EXPECT_EQ(phase(), 3u);
    }
}

// The nine entries are 16 bytes apart. kTurn is only recorded here, so +4 and +6 still show the
// untransformed table values that it would turn by the parent's angle 0x2222. The marker behind
// them catches a tenth write.
TEST_F(CoreGunTest, fan_rewrites_nine_entries_and_links_the_shots) {
    phase(3);
    put16(kFireMode, 0xFFFF);
    put32(kProgress, 0);
    put32(kFanList + 16 * 9, 0xABCD0000); // the entry after the nine stays
    frame();
    const std::vector<Call> turns = calls(kTurn);
    ASSERT_EQ(turns.size(), 9u);
    for (u32 i = 0; i < 9; i++) {
        const u32 e = kFanList + 16 * i;
        EXPECT_EQ(turns[i].r4, e + 4);
        EXPECT_EQ(turns[i].r5, 0x2222u);
        EXPECT_EQ(get16(e + 4), 0x10 + i);
        EXPECT_EQ(get16(e + 6), 0x20 + i);
        EXPECT_EQ(get16(e + 10), 0x100 + 0x10 * i);
    }
    EXPECT_EQ(get32(kFanList + 16 * 9), 0xABCD0000u);
    EXPECT_EQ(calls(kFan)[0], (Call{kFan, kSlot, kFanList, 0x2222, 0x100, 0x8040}));
}

// The change needs points strictly below half the start value: 101 / 2 = 50, so 50 is not enough
// and 49 is. The -3 row tells division from a shift, since rounding down would give -2 and -2 is
// not below it. The stage goes from 0 to 1, but a 2 is kept.
TEST_F(CoreGunTest, half_damage_changes_the_pattern_once) {
    struct Case {
        i16 start, points;
        u16 stage_before;
        bool released;
        u16 stage_after;
    } const cases[] = {
        {101, 50, 0, false, 0}, {101, 49, 0, true, 1}, {101, 49, 2, true, 2},
        {1, 0, 0, false, 0},    {-3, -2, 0, true, 1}, // -3 / 2 is -1 toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.points);
        phase(3);
        put16(kFireMode, 0);
        put16(kSlot + 20, 2);
        put16(kSlot + 0x94, u16(c.start));
        put16(kSlot + 0x92, u16(c.points));
        put16(kDamageStage, c.stage_before);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.released ? 3u : 2u);
        ASSERT_EQ(calls(kRelease).size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(calls(kRelease)[0], (Call{kRelease, kSlot + 16, 0x060E80D8, 0x2222, 0xD0, 0x8030}));
        }
        EXPECT_EQ(get16(kDamageStage), c.stage_after);
        frame(); // after the change nothing more
        EXPECT_TRUE(calls(kRelease).empty());
    }
}

// A positive fire mode destroys the gun without a hit, and phase 5 does not protect it.
// Destruction sends the parent to phase 13, scores and counts once, and skips the touch check
// while still drawing. The parent's speeds are copied in either outcome.
TEST_F(CoreGunTest, destruction_ends_the_fight) {
    struct Case {
        const char* name;
        u32 phase;
        u32 hit;
        i16 mode;
        bool destroyed;
    } const cases[] = {
        {"shot down", 3, 0xFFFFFFFF, -1, true},
        {"positive fire mode", 3, 0, 1, true},
        {"phase 5 can be destroyed", 5, 0xFFFFFFFF, 0, true},
        {"survives", 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phase(c.phase);
        answers()[kHit] = c.hit;
        put16(kFireMode, u16(c.mode));
        // A running timer keeps fans out of the frame, and its fall to 0 shows that destruction
        // resets it.
        put8(kSlot + 0x96, 3);
        put8(kParentSlot + 2, 2);
        put16(kSlot + 20, 2);
        // Full points rule out the half-damage change, so pattern 3 can come only from the
        // destruction.
        put16(kSlot + 0x92, 100);
        put16(kSlot + 0x94, 100);
        put8(kSlot + 0x90, 0x21);
        put32(kDestroyed, 7);
        put32(kParentSlot + 64, 0x1000);
        put32(kParentSlot + 68, 0x2000);
        put32(kParentSlot + 72, 0x3000);
        frame();
        EXPECT_EQ(get32(kSlot + 64), 0x1000u);
        EXPECT_EQ(get32(kSlot + 68), 0x2000u);
        EXPECT_EQ(get32(kSlot + 72), 0x3000u);
        EXPECT_TRUE(calls(kFan).empty());
        if (c.destroyed) {
            EXPECT_EQ(phase(), 4u);
            EXPECT_EQ(get8(kSlot + 0x96), 0u);
            EXPECT_EQ(get8(kParentSlot + 2), 13u);
            EXPECT_EQ(get16(kSlot + 20), 3u);
            EXPECT_EQ(get16(kSlot + 24), 0x700u);
            EXPECT_EQ(get8(kSlot + 0x90), 0u);
            ASSERT_EQ(calls(kScore).size(), 1u);
            EXPECT_EQ(calls(kScore)[0].r5, 100000u);
            EXPECT_EQ(calls(kDefeated).size(), 1u);
            EXPECT_EQ(get32(kDestroyed), 8u);
            EXPECT_TRUE(calls(kTouch).empty());
        } else {
            EXPECT_EQ(phase(), c.phase);
            EXPECT_EQ(get32(kDestroyed), 7u);
        }
        EXPECT_EQ(calls(kDraw).size(), 1u);
    }
}

// The first draw's low two bits give the kind and the second draw's lowest bit the new timer. Kind
// 0 leaves the fragment as it is, 1 replaces its +4 pointer, and 2 and 3 set another pointer and
// clear the speed at +64.
TEST_F(CoreGunTest, wreck_throws_fragments_by_the_random_kind) {
    answers()[kFragment] = kFragmentSlot;
    for (u32 seed = 0; seed < 24; seed++) {
        SCOPED_TRACE(seed);
        phase(4);
        put8(kSlot + 0x96, 0);
        put8(kSlot + 0x97, 5);
        u32 s = seed * 0x3C6EF35Fu;
        put32(kRandomSeed, s);
        put32(kFragmentSlot + 4, 0x060E1234);
        put32(kFragmentSlot + 64, 1);
        frame();
        // next_random advances s, so these two lines must keep the handler's order. The final seed
        // comparison then proves that exactly two numbers were drawn.
        const u32 kind = next_random(s) & 3;
        const u32 timer = next_random(s) & 1;
        EXPECT_EQ(get32(kFragmentSlot + 4), kind == 0 ? 0x060E1234u : kind == 1 ? 0x060308A0u : 0x0602C330u);
        EXPECT_EQ(get32(kFragmentSlot + 64), kind >= 2 ? 0u : 1u);
        EXPECT_EQ(get8(kSlot + 0x96), timer);
        EXPECT_EQ(get8(kSlot + 0x97), 6u);
        EXPECT_EQ(calls(kTouch).size(), 1u);
        EXPECT_EQ(get32(kRandomSeed), s);
    }
}

// With no fragment the kind is not drawn, so the first number already decides the timer. The byte
// counter at +0x97 still advances and wraps from 0xFF to 0.
TEST_F(CoreGunTest, wreck_without_a_fragment_still_draws_its_timer) {
    phase(4);
    answers()[kFragment] = 0;
    put8(kSlot + 0x96, 0);
    put8(kSlot + 0x97, 0xFF);
    u32 s = 77;
    put32(kRandomSeed, s);
    frame();
    EXPECT_EQ(get8(kSlot + 0x96), next_random(s) & 1);
    EXPECT_EQ(get8(kSlot + 0x97), 0u);
    // A timer of 1 counts down to 0 without asking for a fragment in the same frame.
    put8(kSlot + 0x96, 1);
    frame();
    EXPECT_TRUE(calls(kFragment).empty());
    EXPECT_EQ(get8(kSlot + 0x96), 0u);
}

} // namespace
} // namespace stg_c_test
