// The tracking cannon: set-up, commands, opening, the approach and its attack
// choice by level, firing from two muzzles, the return to rest, the facing
// images and the explosion.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// An unscoped enum over u32, so the names serve both as template arguments for recorder and as
// plain u32 values in the expected call lists.
enum : u32 {
    kOnParent = 0x06015A52,
    kHitPoints = 0x0602AE7C,
    kScriptStart = 0x0601617C,
    kScriptStep = 0x0601612A,
    kTurn = 0x0602B358,
    kHit = 0x06027A2E,
    kShielded = 0x06027C02,
    kAward = 0x0602A246,
    kFragment = 0x0602B58E,
    kFinal = 0x060320C0,
    kDraw = 0x0600EC4C,
    kNearest = 0x0602B0E8,
    kFirePeriod = 0x0602AEAA,
    kCountdown = 0x0602B56C,
    kLinked = 0x06032562,
};
// The cannon under test uses two bytes of kTableB, status at +4 and command at +5. kCount holds
// the number of cannons alive, raised at set-up and lowered when one is gone.
constexpr u32 kTableB = 0x060F1488, kCount = 0x060F14B4;
constexpr u32 kShotList = 0x060EECC4;

// The turn: reaches the target unless told to keep turning.
bool g_keep_turning = false;
// Takes the angle's address in r4, the target in r5 and the speed in r6. It either jumps to the
// target and returns 0, or leaves the angle alone and returns -1. A plain recorder would not do,
// since the cannon acts on both the angle and the result.
void turn(SH2Context& c) {
    log().push_back({kTurn, c.r[4], c.r[5], c.r[6], 0, 0});
    if (!g_keep_turning) put16(c.r[4], c.r[5]);
    c.r[0] = g_keep_turning ? u32(-1) : 0;
    rts(c);
}
// The linked spawner, recorded with the first list entry as it stood.
void linked(SH2Context& c) {
    // The fifth argument is read from the top of the stack.
    log().push_back({kLinked, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    // The shot list is reused for the next shot, so its words have to be read during the call.
    // They go into a second entry with address 0, right after the call's own, where
    // calls_to(kLinked) does not pick them up.
    log().push_back({0, get16(kShotList + 4), get16(kShotList + 6), get16(kShotList + 10), 0, 0});
    rts(c);
}

// kTurn and kLinked are left out because SetUp gives them functions of their own.
const std::map<u32, SH2Fn> kRecorders = {
    {kOnParent, recorder<kOnParent>},
    {kHitPoints, recorder<kHitPoints>},
    {kScriptStart, recorder<kScriptStart>},
    {kScriptStep, recorder<kScriptStep>},
    {kHit, recorder<kHit>},
    {kShielded, recorder<kShielded>},
    {kAward, recorder<kAward>},
    {kFragment, recorder<kFragment>},
    {kFinal, recorder<kFinal>},
    {kDraw, recorder<kDraw>},
    {kNearest, recorder<kNearest>},
    {kFirePeriod, recorder<kFirePeriod>},
    {kCountdown, recorder<kCountdown>},
};

class CannonTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        for (auto& [address, fn] : kRecorders)
            stand_in(address, fn);
        stand_in(kTurn, turn);
        stand_in(kLinked, linked);
        g_keep_turning = false;
        put16(kSlot + 0x70, 6); // index 2
        // The same seed is kept in the fixture, so a test can replay the generator and predict the
        // cannon's draws.
        put32(kRandomSeed, seed);
        // Each entry carries its own index in its value, so a read through the wrong index or the
        // wrong table fails. For index 2 the tests expect image 0x32, rest angle 0x3000 and
        // closing script 0x060E8502.
        for (u32 k = 0; k < 4; k++) {
            put16(0x060EBEF0 + 2 * k, 0x30 + k);
            put16(0x060EBEF8 + 2 * k, 0x1000 * (k + 1));
            put32(0x060EECEC + 4 * k, 0x060E8400 + k);
            put32(0x060EECFC + 4 * k, 0x060E8500 + k);
        }
        for (u32 k = 0; k < 8; k++) {
            put16(0x060EBF00 + 2 * k, 0x100 + k);
            put16(0x060EBF10 + 2 * k, 0x200 + k);
            put16(0x060EBF28 + 2 * k, 0x300 + k);
            put16(0x060EBF38 + 2 * k, 0x400 + k);
        }
        // Attack phases by level. The values are not real phases, so the one chosen can be read
        // back from the phase byte.
        for (u32 k = 0; k < 16; k++)
            put_bytes(0x060EDB40 + k, {u8(0x40 + k)});
        // Muzzle offsets, two words for each of 32 facing sectors, with one table per muzzle: the
        // leading digit 1 or 2 tells which muzzle fired.
        for (u32 k = 0; k < 32; k++) {
            put_words(0x060EBD82 + 4 * k, {u16(0x1000 + k), u16(0x1100 + k)});
            put_words(0x060EBE02 + 4 * k, {u16(0x2000 + k), u16(0x2100 + k)});
        }
    }
    void phase(u32 p) { put_bytes(kSlot + 2, {u8(p)}); }
    u32 phase() const { return get8(kSlot + 2); }
    void command(u32 c) { put_bytes(kTableB + 5, {u8(c)}); }
    u32 status() const { return get8(kTableB + 4); }
    u32 seed = 0x0BADF00D;
};

TEST_F(CannonTest, set_up_draws_without_a_hit_step_and_counts_itself) {
    put32(kCount, 2);
    phase(0);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(get8(kSlot), 0x77u);
    EXPECT_EQ(get16(kSlot + 20), 0x32u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get32(kCount), 3u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kOnParent, kHitPoints, kDraw}));
    EXPECT_EQ(calls_to(kHitPoints)[0].r5, 0x060ECA14u);
    // The attack-phase table is copied into the frame every call.
    const u32 frame = kStack - 5 * 4 - 20; // below r14-r11 and PR
    // The 20 local bytes hold one longword and then the 16 table bytes. SH-2 memory is big-endian,
    // so the first four, 0x40 to 0x43, read back as 0x40414243.
    EXPECT_EQ(get32(frame), 8u);
    EXPECT_EQ(get32(frame + 4), 0x40414243u);
}

// Command 0 waits behind the shield. Both 1 and 0x90 start the opening and set the status to 1.
// 0xFF goes straight to the explosion with kind 0xFF, and the status stays 0 because it is
// reported only when the explosion ends.
TEST_F(CannonTest, waiting_commands) {
    struct Case {
        u32 command;
        std::vector<u32> calls;
        u32 next_phase, status, kind;
    } const cases[] = {
        {0, {kOnParent, kShielded, kDraw}, 1, 0, 0x77},
        {1, {kOnParent, kScriptStart, kShielded, kDraw}, 2, 1, 0x77},
        {0x90, {kOnParent, kScriptStart, kShielded, kDraw}, 2, 1, 0x77},
        {0xFF, {kOnParent, kDraw}, 10, 0, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        put_bytes(kSlot, {0x77, 0, 1});
        put_bytes(kTableB + 4, {0});
        command(c.command);
        run(p_stg_s::f_060E0D5E);
        EXPECT_EQ(addresses(), c.calls);
        EXPECT_EQ(phase(), c.next_phase);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(get8(kSlot), c.kind);
        EXPECT_EQ(get8(kTableB + 5), c.command); // never reset by the cannon
    }
    // The log was cleared for the last case, 0xFF, so this says that the destroy command starts no
    // script.
    EXPECT_EQ(calls_to(kScriptStart).empty(), true);
}

// The level is the base for the number alive plus progress / 32, capped at 7. Base 1 with 0x40
// gives 3, and base 6 gives 8, capped to 7. The cap is unsigned: a base of -1 becomes a huge
// number and also ends at 7, not 0.
TEST_F(CannonTest, opening_end_sets_rest_angle_and_timer_by_level) {
    struct Case {
        u32 alive, base, progress, level8;
    } const cases[] = {{0, 1, 0x40, 3}, {1, 6, 0x40, 7}, {2, 0xFFFFFFFF, 0, 7}, {0, 0, 0x1F, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alive);
        log().clear();
        put_bytes(kSlot, {0x77, 0, 2});
        command(1);
        put32(kCount, c.alive);
        put32(0x060EBE84 + 4 * c.alive, c.base);
        put32(0x06090120, c.progress);
        returns(kScriptStep, u32(-1));
        run(p_stg_s::f_060E0D5E);
        EXPECT_EQ(get16(kSlot + 94), 0x3000u);
        EXPECT_EQ(get16(kSlot + 0x82), 0x200 + c.level8);
        EXPECT_EQ(get8(kSlot + 0x90), 0x20u);
        EXPECT_EQ(phase(), 3u);
        EXPECT_EQ(log().back().address, kDraw);
        EXPECT_EQ(calls_to(kHit).size(), 1u);
    }
}

// Each of 32 images covers 0x800 of angle, centred on its direction: (aim + 0x400) >> 11, with the
// sum kept to 16 bits, plus 43. So 0xFC00 wraps to 0 and gives 43, 0x8000 gives sector 16 and
// image 59, and 0xFBFF gives 31 and image 74.
TEST_F(CannonTest, facing_image_by_aim_sector) {
    struct Case {
        u32 aim, pattern;
    } const cases[] = {{0xFC00, 43}, {0x03FF, 43}, {0x0400, 44}, {0x8000, 59}, {0xFBFF, 74}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        put_bytes(kSlot, {0x77, 0, 2});
        command(2); // an unusual command shows the facing image even while opening
        returns(kScriptStep, 0);
        put16(kSlot + 94, c.aim);
        run(p_stg_s::f_060E0D5E);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(phase(), 2u);
    }
}

// Three conditions must hold in one frame: the turn has arrived, the distance is above 0x400 and
// the timer has run out. The timer drops before it is tested, so 1 attacks at once while 2 waits
// another frame.
TEST_F(CannonTest, approach_starts_an_attack_only_facing_a_far_player_after_the_timer) {
    struct Case {
        u32 timer;
        bool turning;
        u32 distance;
        bool attacks;
    } const cases[] = {
        {1, false, 0x500, true},  {2, false, 0x500, false}, {0, true, 0x500, false},
        {0, false, 0x400, false}, {0, false, 0x401, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " " << c.turning << " " << c.distance);
        log().clear();
        put_bytes(kSlot, {0x77, 0, 3});
        command(1);
        put32(kCount, 0);
        put32(0x060EBE84, 0);
        put32(0x060EBE98, 3);
        put32(0x06090120, 0x10); // level8 0, level16 4
        put16(kSlot + 0x82, c.timer);
        put16(kSlot + 0x76, c.distance);
        g_keep_turning = c.turning;
        run(p_stg_s::f_060E0D5E);
        // A timer at 0 stays there; wrapping to 0xFFFF would hold the attack back for a long time
        // while the cannon is still turning or the player is near.
        EXPECT_EQ(get16(kSlot + 0x82), c.timer == 0 ? 0u : c.timer - 1);
        EXPECT_EQ(calls_to(kTurn)[0].r6, 0x200u);
        EXPECT_EQ(given(calls_to(kNearest)[0], 3),
                  (Call{kNearest, kSlot + 52, kSlot + 0x76, kSlot + 0x78, 0, get32(kStack - 40)}));
        // The second level is base 3 plus 0x10 / 16, that is 4, and entry 4 of the phase table is
        // 0x44.
        EXPECT_EQ(phase(), c.attacks ? 0x44u : 3u);
        if (c.attacks) {
            EXPECT_EQ(get16(kSlot + 0x80), 0x300u);
            EXPECT_EQ(calls_to(kFirePeriod)[0].r5, 0x060EBF20u);
        }
    }
}

// Three frames take the count from 2 to 0xFFFF, but just two shots leave: the frame that drops it
// below zero ends the attack. The shots come from the second muzzle's table and then the first's.
TEST_F(CannonTest, attack_fires_alternate_muzzles_then_returns_to_the_approach) {
    put_bytes(kSlot, {0x77, 0, 4});
    command(1);
    put16(kSlot + 94, 0x1800); // sector 3
    put16(kSlot + 0x80, 2);
    returns(kCountdown, 0);
    put32(0x060EBE84, 0);
    put32(0x06090120, 0x20); // level8 1
    std::vector<std::vector<u32>> shots;
    for (int k = 0; k < 3; k++) {
        log().clear();
        run(p_stg_s::f_060E0D5E);
        // Stops one short of the end because each kLinked entry is read together with the entry
        // behind it.
        for (size_t j = 0; j + 1 < log().size(); j++)
            if (log()[j].address == kLinked) {
                EXPECT_EQ(log()[j], (Call{kLinked, kSlot, kShotList, 0, 256, 0xFFFF8040}));
                shots.push_back({log()[j + 1].r4, log()[j + 1].r5, log()[j + 1].r6});
            }
        EXPECT_EQ(get16(kSlot + 20), 43u + 3);
    }
    const std::vector<std::vector<u32>> expected = {{0x2003, 0x2103, 0x18}, {0x1003, 0x1103, 0x18}};
    EXPECT_EQ(shots, expected);
    EXPECT_EQ(get16(kSlot + 0x80), 0xFFFFu);
    EXPECT_EQ(phase(), 3u);
    // Level 1 comes from 0x20 / 32. The pause after an attack uses the 0x100 table, not the 0x200
    // one used after opening.
    EXPECT_EQ(get16(kSlot + 0x82), 0x101u);

    // Command 0 at the end of an attack goes to the return to rest.
    put_bytes(kSlot + 2, {5});
    put16(kSlot + 0x80, 0);
    command(0);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(phase(), 8u);
}

// The index uses the count before it drops: with 4 it would be 7, not 8. Adding 0x0123 to the
// target 0x1000 gives 0x1123, and the turn must already receive that sum, at twice the approach's
// speed.
TEST_F(CannonTest, wobble_is_added_to_the_target_before_the_turn) {
    put_bytes(kSlot, {0x77, 0, 7});
    command(1);
    returns(kCountdown, u32(-1));
    put16(kSlot + 0x78, 0x1000);
    put16(kSlot + 0x80, 5);
    put16(kSlot + 0x7E, 0x0013); // (5 + 0x13) & 15 = 8
    put16(0x060EBF48 + 16, 0x0123);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(get16(kSlot + 0x78), 0x1123u);
    EXPECT_EQ(calls_to(kTurn)[0].r5, 0x1123u);
    EXPECT_EQ(calls_to(kTurn)[0].r6, 0x400u);
}

// The closing script may start only once the turn to rest has arrived. Until then phase 8 asks
// again for the rest angle 0x3000.
TEST_F(CannonTest, return_to_rest_closes_and_reports_idle) {
    put_bytes(kSlot, {0x77, 0, 8});
    command(0);
    put16(kSlot + 94, 0x7000);
    g_keep_turning = true;
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(phase(), 8u);
    EXPECT_EQ(calls_to(kTurn)[0].r5, 0x3000u);
    g_keep_turning = false;
    // A nonzero value here lets the check below show that closing clears it.
    put_bytes(kSlot + 0x90, {0x20});
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(phase(), 9u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(calls_to(kScriptStart).back().r5, 0x060E8502u);
    // Command 0 changes nothing while closing; the end reports idle.
    put_bytes(kTableB + 4, {1});
    returns(kScriptStep, 0);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(phase(), 9u);
    log().clear();
    returns(kScriptStep, u32(-1));
    put16(kSlot + 24, 0x1111);
    put16(kSlot + 102, 0x4200);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(status(), 0u);
    // The word at 102 is copied to 24 as the cannon goes back to waiting, and that last closing
    // frame takes no hit test.
    EXPECT_EQ(get16(kSlot + 24), 0x4200u);
    EXPECT_TRUE(calls_to(kHit).empty());
}

// A lethal hit pays the award and changes the kind at once, but the status stays 1 and the count
// stays 4 until the last frame, which sets 0xFF, lowers the count to 3 and frees the slot.
TEST_F(CannonTest, destroyed_explodes_then_reports_and_uncounts) {
    put_bytes(kSlot, {0x77, 0, 3});
    command(1);
    put_bytes(kTableB + 4, {1});
    put32(kCount, 4);
    returns(kHit, u32(-1));
    g_keep_turning = true;
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(calls_to(kAward)[0].r5, 30000u);
    EXPECT_EQ(get8(kSlot), 0xFFu);
    EXPECT_EQ(phase(), 10u);
    // The low three bits plus 3 give 3 to 10 bursts. next_random advances the fixture's seed, so
    // this must run once, from the value SetUp stored in memory.
    const u32 bursts = (next_random(seed) & 7) + 3;
    EXPECT_EQ(status(), 1u);
    u32 fragments = 0, calls = 0;
    while (get8(kSlot) != 0 && calls < 100) {
        log().clear();
        run(p_stg_s::f_060E0D5E);
        calls++;
        fragments += u32(calls_to(kFragment).size());
    }
    EXPECT_EQ(fragments, bursts);
    EXPECT_EQ(status(), 0xFFu);
    EXPECT_EQ(get32(kCount), 3u);
    EXPECT_EQ(calls_to(kFinal)[0].r5, 0x060ECCD4u);
}

// Losing the parent in mid-explosion cuts it short. The status and count must still be settled
// here, because the explosion's last frame will not come.
TEST_F(CannonTest, parent_gone_frees_reports_and_uncounts) {
    returns(kOnParent, u32(-1));
    put_bytes(kSlot, {0xFF, 0, 10});
    put32(kCount, 2);
    run(p_stg_s::f_060E0D5E);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(status(), 0xFFu);
    EXPECT_EQ(get32(kCount), 1u);
    EXPECT_EQ(addresses(), std::vector<u32>{kOnParent});
}

} // namespace
} // namespace stg_s_test
