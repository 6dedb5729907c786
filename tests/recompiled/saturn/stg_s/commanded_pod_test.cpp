// The commanded pod: hidden until commanded, its cycles and restarts, the
// damage gate, self-destruction on order, the bursts and the wreck.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kAttach = 0x06015B4E;
constexpr u32 kHitPoints = 0x0602AE7C;
constexpr u32 kStart = 0x0601617C;
constexpr u32 kStep = 0x0601612A;
constexpr u32 kPattern = 0x060322D0;
constexpr u32 kFragment = 0x0602B58E;
constexpr u32 kAimed = 0x060320C0;
constexpr u32 kDamage = 0x06027A2E;
constexpr u32 kNoDamage = 0x06027C02;
constexpr u32 kAward = 0x0602A246;
constexpr u32 kDraw = 0x0600F1BC;
constexpr u32 kPhase = 0x060F14B0;
// Address 330 steps of 192 bytes past the base, returned by the fragment spawner so that the pod's
// writes to the new object can be checked.
constexpr u32 kFragmentSlot = 0x0607DEF8 + 330 * 192;

class PodTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kAttach>();
        record<kHitPoints>();
        record<kStart>();
        record<kStep>();
        record<kPattern>();
        record<kAimed>();
        record<kDamage>();
        record<kNoDamage>();
        record<kAward>();
        record<kDraw>();
        record<kFragment>(kFragmentSlot);
        put32(kSlot + 0x08, kParentSlot);
        // Two pairs of pointers, each indexed by the variant. Variant 0 starts its animation from
        // 0x060EB100, and variant 1 spawns from the pattern at 0x060EC600.
        put32(0x060EED74, 0x060EB100);
        put32(0x060EED78, 0x060EB200);
        put32(0x060EED7C, 0x060EC500);
        put32(0x060EED80, 0x060EC600);
        // Variant 1 uses the second word of each pair: 0x0B0B becomes the wreck's own word and
        // 0x2222 goes to the parent.
        put_words(0x060EC080, {0x0A0A, 0x0B0B, 0x1111, 0x2222});
        // Phase 3 is the lowest that allows damage, so tests that do not set a phase get a pod
        // that can be hurt.
        put32(kPhase, 3);
    }
    void pod(u8 state, u16 variant = 1) {
        put_bytes(kSlot, {0x7C, 0, state});
        put16(kSlot + 0x70, variant);
    }
    // Clearing the log first makes each check see the calls of a single frame.
    void frame() {
        log().clear();
        run(p_stg_s::f_060E3E70);
    }
    u32 state() const { return get8(kSlot + 2); }
    // Each variant has two bytes here: byte 0 is the status the pod reports and byte 1 the command
    // it obeys.
    u32 rec(u32 v, u32 b) const { return get8(0x060F14A4 + 2 * v + b); }
};

// Only a command above 0 as a signed byte starts the pod, so 0xFF leaves it waiting just as 0
// does. Command 3 also sets the number of cycles to 3. Set-up, waiting and starting can all pass
// within one frame, which is why the state is already 2.
TEST_F(PodTest, set_up_waits_hidden_until_commanded) {
    for (const u8 command : {u8(0), u8(0xFF), u8(3)}) {
        SCOPED_TRACE(int(command));
        pod(0, 0x0100); // variant 0
        put_bytes(0x060F14A4, {0x55, command});
        frame();
        EXPECT_EQ(get8(kSlot), 0x7Cu);
        EXPECT_EQ(get8(kSlot + 0x91), 2u);
        EXPECT_EQ(get16(kSlot + 0x8E), 6u);
        EXPECT_EQ(get16(kSlot + 0x66), 0x4200u);
        EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA74u);
        const bool go = command == 3;
        EXPECT_EQ(state(), go ? 2u : 1u);
        EXPECT_EQ(rec(0, 0), go ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 0x90), go ? 0x20u : 0u);
        if (go) {
            EXPECT_EQ(get16(kSlot + 0x80), 3u);
            EXPECT_EQ(calls_to(kStart)[0].r5, 0x060EB100u);
        }
        EXPECT_TRUE(calls_to(kDraw).empty()); // first drawn on the next frame
        EXPECT_TRUE(calls_to(kDamage).empty());
    }
}

// A negative step result ends a cycle and takes one off the count. The animation restarts while
// cycles remain and the command is still set. A cleared command stops the pod with 3 cycles left,
// and a destroy order moves it to state 3 without touching the count.
TEST_F(PodTest, running_cycles_spawn_on_flagged_frames_and_stop) {
    struct Case {
        const char* name;
        u32 step;
        u16 cycles;
        u8 command;
        u32 state_after;
        u16 cycles_after;
        bool spawns, restarts, stops;
    } const cases[] = {
        {"counting down", 0, 2, 5, 2, 2, false, false, false},
        {"flagged frame", 0x41, 2, 5, 2, 2, true, false, false},
        {"cycle end, more to play", 0xFFFFFF80, 2, 5, 2, 1, false, true, false},
        {"jump, more to play", 0x80000001, 2, 5, 2, 1, false, true, false},
        {"last cycle", 0xFFFFFF80, 1, 5, 1, 0, false, false, true},
        {"command cleared", 0xFFFFFF80, 4, 0, 1, 3, false, false, true},
        {"destroy order", 0, 4, 0xFF, 3, 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pod(2);
        put_bytes(0x060F14A6, {1, c.command});
        put16(kSlot + 0x80, c.cycles);
        put16(kSlot + 0x14, 0x0345);
        put_bytes(kSlot + 0x90, {0x21});
        // The pod takes the parent's value plus one, 0x40 giving 0x41, and copies the word at
        // +0x5E unchanged.
        put16(kParentSlot + 0x20, 0x0040);
        put16(kParentSlot + 0x5E, 0x6000);
        returns(kStep, c.step);
        frame();
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(get16(kSlot + 0x80), c.cycles_after);
        ASSERT_EQ(calls_to(kPattern).size(), c.spawns ? 1u : 0u);
        if (c.spawns) {
            const Call p = calls_to(kPattern)[0];
            EXPECT_EQ(p.r4, kSlot + 16);
            EXPECT_EQ(p.r5, 0x060EC600u);
            EXPECT_EQ(p.r6, 0u);
            EXPECT_EQ(p.r7, 256u);
            EXPECT_EQ(p.extra, 64u);
        }
        EXPECT_EQ(calls_to(kStart).size(), c.restarts ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 0x14), c.stops ? 0u : 0x0345u);
        EXPECT_EQ(get8(kSlot + 0x90), c.stops ? 0u : 0x21u);
        EXPECT_EQ(rec(1, 0), c.stops ? 0u : 1u);
        // Every running frame is hit-tested and drawn.
        EXPECT_EQ(get16(kSlot + 0x20), 0x41u);
        EXPECT_EQ(get16(kSlot + 0x5E), 0x6000u);
        EXPECT_EQ(log().back().address, kDraw);
        EXPECT_EQ(calls_to(kDamage).size(), 1u);
    }
}

// Damage needs a phase of at least 3, compared as signed, since 0x80000000 is refused, and a
// parent state below 17. Otherwise the other hit routine runs with the same table, so contact is
// still tested but cannot kill. A result of -1 means killed and moves the pod to state 3.
TEST_F(PodTest, damage_only_in_the_fight_phase_and_below_boss_state_17) {
    struct Case {
        const char* name;
        u32 phase;
        u8 boss_state;
        u32 hit;
        bool damage, killed;
    } const cases[] = {
        {"phase 3", 3, 16, 1, true, false},
        {"phase 2", 2, 0, 0, false, false},
        {"negative phase", 0x80000000, 0, 0, false, false},
        {"boss state 17", 5, 17, 0, false, false},
        {"killed", 3, 4, 0xFFFFFFFF, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pod(2);
        put_bytes(0x060F14A6, {1, 5});
        put32(kPhase, c.phase);
        put_bytes(kParentSlot + 2, {c.boss_state});
        returns(kStep, 0);
        returns(kDamage, c.hit);
        frame();
        EXPECT_EQ(calls_to(kDamage).size(), c.damage ? 1u : 0u);
        EXPECT_EQ(calls_to(kNoDamage).size(), c.damage ? 0u : 1u);
        const auto& hits = c.damage ? calls_to(kDamage) : calls_to(kNoDamage);
        EXPECT_EQ(hits[0].r5, 0x060ECACCu);
        ASSERT_EQ(calls_to(kAward).size(), c.killed ? 1u : 0u);
        if (c.killed) {
            EXPECT_EQ(calls_to(kAward)[0].r5, 20000u);
        }
        EXPECT_EQ(state(), c.killed ? 3u : 2u);
    }
}

TEST_F(PodTest, destruction_bursts_then_the_aimed_list_and_the_wreck) {
    const u32 seed = 0x5EED1234;
    put32(kRandomSeed, seed);
    pod(3);
    put_bytes(0x060F14A6, {1, 0xFF});
    put16(kSlot + 0x66, 0x4321);
    put32(kSlot + 0x4C, fx(7));
    put32(kSlot + 0x50, fx(8));
    put32(kSlot + 0x54, fx(9));
    // A fragment's field at +0x40 starts at 1 so that the later 0 proves that the pod cleared it.
    put32(kFragmentSlot + 0x40, 1);
    frame();
    u32 s = seed;
    // The low two bits plus 3 give between 3 and 6 bursts.
    const u32 bursts = (next_random(s) & 3) + 3;
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(rec(1, 0), 0xFFu);
    EXPECT_EQ(get16(kSlot + 0x18), 0x4321u);
    EXPECT_EQ(get16(kSlot + 0x7A), 0u);
    EXPECT_EQ(get16(kSlot + 0x7C), bursts);
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kDraw}));
    u32 fragments = 0, frames = 1;
    // The limit of 40 frames ends the loop even if the pod never leaves state 4. The count starts
    // at 1 for the frame already run.
    while (state() == 4 && frames < 40) {
        frame();
        frames++;
        fragments += u32(calls_to(kFragment).size());
        EXPECT_EQ(log().back().address, kDraw);
        EXPECT_TRUE(calls_to(kDamage).empty());
        EXPECT_TRUE(calls_to(kNoDamage).empty());
    }
    EXPECT_EQ(fragments, bursts);
    EXPECT_EQ(get32(kFragmentSlot + 0x40), 0u);
    // The log now holds just the last frame, so this also proves that the aimed list is fired in
    // the frame that enters state 5.
    EXPECT_EQ(calls_to(kAimed).size(), 1u);
    EXPECT_EQ(calls_to(kAimed)[0].r5, 0x060ECD24u);
    EXPECT_EQ(state(), 5u);
    EXPECT_EQ(get16(kSlot + 0x14), 0x0B0Bu);
    EXPECT_EQ(get32(kSlot + 0x4C), 0u);
    EXPECT_EQ(get32(kSlot + 0x50), 0u);
    // The first two components of the velocity are cleared while the third keeps its 9, and the
    // parent is put into state 11.
    EXPECT_EQ(get32(kSlot + 0x54), fx(9));
    EXPECT_EQ(get8(kParentSlot + 2), 11u);
    EXPECT_EQ(get16(kParentSlot + 0x78), 0x2222u);
    frame(); // the wreck: drawn, never hit-tested
    EXPECT_EQ(addresses(), (std::vector<u32>{kAttach, kDraw}));
}

// The attachment is checked before the state is looked at. A result of -1 frees the slot with no
// other call in that frame, so a dying pod or a wreck goes as well.
TEST_F(PodTest, boss_gone_frees_the_pod_in_any_state) {
    for (const u8 st : {u8(0), u8(2), u8(4), u8(5)}) {
        pod(st);
        returns(kAttach, u32(-1));
        frame();
        EXPECT_EQ(addresses(), std::vector<u32>{kAttach}) << int(st);
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

// The order is a negative command, and an idle pod waits for a positive one. It therefore stays in
// state 1, undrawn and not hit-tested.
TEST_F(PodTest, an_idle_pod_ignores_a_destroy_order) {
    pod(1);
    put_bytes(0x060F14A6, {0, 0x80});
    frame();
    EXPECT_EQ(addresses(), std::vector<u32>{kAttach});
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(rec(1, 0), 0u);
}

} // namespace
} // namespace stg_s_test
