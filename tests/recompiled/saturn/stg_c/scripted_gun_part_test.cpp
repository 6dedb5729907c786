// The scripted-direction gun part: set-up, the command intake with its
// panned sound, the direction script's shots and lists, the cycle's end and
// the destruction.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kPlace = 0x06015B4E, kHitPoints = 0x0602AE7C, kClear = 0x0602AD64, kStart = 0x0601617C,
              kStep = 0x0601612A, kDirection = 0x060355B8, kSound = 0x060505D4, kFireTimer = 0x0602B56C,
              kShot = 0x06032562, kHit = 0x06027A2E, kScore = 0x0602A246, kPieces = 0x06031F9E,
              kExplode = 0x06007EC8, kDraw = 0x0600F0B0;
constexpr u32 kScripts = 0x060E818C, kScript = 0x060EA000;

// The shot's list and the heading word of its first entry at the call.
void shot(SH2Context& c) {
    // Reads the list during the call and packs its heading word above the low word of the stack
    // argument, so one logged call covers both.
    log().push_back(
        {kShot, c.r[4], c.r[5], c.r[6], c.r[7], get16(c.r[5] + 10) << 16 | (get32(c.r[15]) & 0xFFFF)});
    rts(c);
}

class ScriptedGunTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kHitPoints, recorder<kHitPoints>);
        stand_in(kClear, recorder<kClear>);
        stand_in(kStart, recorder<kStart>);
        stand_in(kStep, recorder<kStep>);
        stand_in(kDirection, recorder<kDirection>);
        stand_in(kSound, recorder<kSound>);
        stand_in(kFireTimer, recorder<kFireTimer>);
        stand_in(kShot, shot);
        stand_in(kHit, recorder<kHit>);
        stand_in(kScore, recorder<kScore>);
        stand_in(kPieces, recorder<kPieces>);
        stand_in(kExplode, recorder<kExplode>);
        stand_in(kDraw, recorder<kDraw>);
        put8(kSlot, 124);
        put32(kSlot + 132, kControllerSlot);
        put16(kParentSlot + 94, 0x1200);
        // Entry 5 of a table of four-byte pointers, the one that the commands below select.
        put32(kScripts + 4 * 5, kScript);
    }
    // Clearing the log first means the checks see the calls of a single frame.
    void frame() {
        log().clear();
        run(p_stg_c::f_060E268C);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

TEST_F(ScriptedGunTest, set_up_neither_tests_hits_nor_draws) {
    phase(0);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHitPoints, kClear}));
    EXPECT_EQ(log()[1].r5, 0x060E5B20u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 20), 10u);
    EXPECT_EQ(get16(kSlot + 24), 0x200u);
    EXPECT_EQ(get16(kSlot + 102), 0x200u);
    EXPECT_EQ(get16(kSlot + 142), 12u);
    EXPECT_EQ(get16(kSlot + 158), 0x1000u);
}

TEST_F(ScriptedGunTest, command_intake_opens_with_a_panned_sound) {
    // Without a command, phase 1 is not tested for hits but phase 2 is. A command taken in phase 1
    // brings the hit test in that same frame. The high byte picks the script, where 0xF5 and 0x05
    // both give entry 5, and the low byte 3 goes to +150 and +151.
    struct Case {
        u32 phase;
        u16 command;
        bool taken, hit_test;
    } const cases[] = {
        {1, 0, false, false},
        {2, 0, false, true},
        {1, 0xF503, true, true},
        {2, 0x0503, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.command);
        phase(c.phase);
        put16(kControllerSlot + 128, c.command);
        // The direction call gets slot minus reference position: 0x00300000 - 0x00100000 =
        // 0x00200000 in r4, and 0x00050000 - 0x00090000 = 0xFFFC0000 in r5.
        put32(kSlot + 52, 0x00300000);
        put32(0x060900E0, 0x00100000);
        put32(kSlot + 60, 0x00050000);
        put32(0x060900E8, 0x00090000);
        answers()[kDirection] = 0x70;
        frame();
        EXPECT_EQ(calls(kHit).size(), c.hit_test ? 1u : 0u);
        EXPECT_EQ(calls(kDraw).size(), 1u);
        // Stops here because the checks below index call lists that are empty when no command was
        // taken.
        if (!c.taken) {
            EXPECT_EQ(phase(), c.phase);
            continue;
        }
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(get8(kSlot + 144), 32u);
        EXPECT_EQ(get32(kSlot + 160), kScript);
        EXPECT_EQ(get8(kSlot + 150), 3u);
        EXPECT_EQ(get8(kSlot + 151), 3u);
        EXPECT_EQ(calls(kStart)[0].r5, 0x060E6834u);
        EXPECT_EQ(calls(kDirection)[0].r4, 0x00200000u);
        EXPECT_EQ(calls(kDirection)[0].r5, 0xFFFC0000u);
        EXPECT_EQ(calls(kSound)[0].r4, 0x8031u);
        // The direction is turned by 64 and kept to seven bits: 0x70 + 64 = 176, which wraps to
        // 48.
        EXPECT_EQ(calls(kSound)[0].r5, (0x70u + 64) & 127);
        EXPECT_EQ(get16(kControllerSlot + 128), c.command); // cleared only after the opening
    }
}

TEST_F(ScriptedGunTest, opening_ends_by_clearing_the_command) {
    phase(3);
    put16(kControllerSlot + 128, 0x0777);
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kControllerSlot + 128), 0x0777u);
    // The step routine's 0xFFFFFFFF marks the end of the animation; until then both phase and
    // command stay as they are.
    answers()[kStep] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(get16(kControllerSlot + 128), 0u);
}

TEST_F(ScriptedGunTest, script_bytes_pick_the_list_and_the_heading) {
    const u8 bytes[] = {111, 112, 144, 145, 0, 0};
    put_bytes(kScript, {111, 112, 144, 145, 0});
    // Bytes up to 111 use the first list, 112 to 144 the second and 145 the third. The heading
    // word is the byte with 0x100 set, so 111 gives 0x016F.
    const u32 lists[] = {0x060E8160, 0x060E8140, 0x060E8140, 0x060E8120};
    phase(4);
    put32(kSlot + 160, kScript);
    for (u32 i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        frame();
        const std::vector<Call> shots = calls(kShot);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0],
                  (Call{kShot, kSlot, lists[i], 0x1200, 0x100, u32(bytes[i] | 0x100) << 16 | 0x8040}));
        EXPECT_EQ(get32(kSlot + 160), kScript + i + 1);
        // The byte after the one fired is checked in the same frame, so the zero behind 145 starts
        // the closing along with the fourth shot.
        EXPECT_EQ(phase(), i == 3 ? 5u : 4u);
    }
    EXPECT_EQ(calls(kStart).back().r5, 0x060E684Cu);
}

// The end test looks at the byte after the shot, so a leading zero is fired as a heading. A
// non-zero fire timer answer holds the shot back.
TEST_F(ScriptedGunTest, first_byte_fires_even_when_zero) {
    put_bytes(kScript, {0, 0});
    phase(4);
    put32(kSlot + 160, kScript);
    frame();
    EXPECT_EQ(calls(kShot).size(), 1u);
    EXPECT_EQ(phase(), 5u);
    answers()[kFireTimer] = 1;
    phase(4);
    frame();
    EXPECT_TRUE(calls(kShot).empty());
}

// The frame that ends the closing already includes the hit test, and the value 32 at +144 is
// cleared with it.
TEST_F(ScriptedGunTest, closing_returns_to_the_hittable_wait) {
    phase(5);
    put8(kSlot + 144, 32);
    answers()[kStep] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kSlot + 144), 0u);
    EXPECT_EQ(calls(kHit).size(), 1u);
}

TEST_F(ScriptedGunTest, destruction_scores_flags_and_explodes) {
    for (u32 pair : {0u, 1u}) {
        SCOPED_TRACE(pair);
        phase(2);
        // Bit 0 selects the controller bit: 4 when clear, 8 when set. It is added to the 0x10
        // already there.
        put16(kSlot + 112, 2 | pair);
        put16(kControllerSlot + 118, 0x10);
        put32(kSlot + 64, 5);
        put32(kSlot + 72, 6);
        answers()[kHit] = 0xFFFFFFFF;
        frame();
        // The destroying frame makes no draw call.
        EXPECT_EQ(order(), (std::vector<u32>{kPlace, kHit, kScore, kPieces, kExplode}));
        EXPECT_EQ(calls(kScore)[0].r5, 50000u);
        EXPECT_EQ(get16(kControllerSlot + 118), 0x10u | (pair ? 8u : 4u));
        EXPECT_EQ(get32(kSlot + 64), 0u);
        EXPECT_EQ(get32(kSlot + 72), 0u);
        EXPECT_EQ(calls(kPieces)[0],
                  (Call{kPieces, kSlot + 16, 0x0606FB60, 0x140, 64, calls(kPieces)[0].extra}));
        EXPECT_EQ(calls(kExplode)[0].r4, 0x0602C330u);
        EXPECT_EQ(calls(kExplode)[0].r5, kSlot);
    }
}

TEST_F(ScriptedGunTest, parent_gone_frees_the_slot) {
    // A placement answer of 0xFFFFFFFF ends the frame at once, even in the firing phase, and the
    // slot's first byte drops from 124 to 0.
    answers()[kPlace] = 0xFFFFFFFF;
    phase(4);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
} // namespace stg_c_test
