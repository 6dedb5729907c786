// The movement programs (state table, side entry, drift, descent, crossing,
// scripted approach, the x-velocity limit), the homing projectile (set-up on
// its parent, launch, straight flight, braking and accelerating turns, its
// ends) and the entry at the eight-word table.
#include <algorithm>

#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(260);
// The word at +116 holds the movement state in its low ten bits and flags above them; the timer at
// +122 also serves as a heading in the crossing state.
constexpr u32 kWord = kSlot + 116, kTimer = kSlot + 122;
constexpr u32 kFirst = 0x06027C96, kLimit = 0x06027B34, kAimSign = 0x0602E6AC, kScript = 0x06030D30;
constexpr u32 kToward = 0x060415EC, kSteer = 0x06041698, kVelocity = 0x060423E0, kSnap = 0x06044C2C;
constexpr u32 kWhole = 0x06057B4C;

std::vector<u32> g_limits;
// Limits r4 to the range -r5 to r5 with signed comparison, so r5 must not be negative. Example:
// 0x00070000 with a limit of 0x00060000 gives 0x00060000. It logs kLimit whichever address it is
// installed at.
void limit_stand_in(SH2Context& ctx) {
    g_calls.push_back({kLimit, ctx.r[4], ctx.r[5], 0, 0, ctx.pr});
    const i32 v = i32(ctx.r[4]), l = i32(ctx.r[5]);
    ctx.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(ctx);
}
// Turns a whole number into 16.16 fixed point: 3 becomes 0x00030000.
void whole_stand_in(SH2Context& ctx) {
    g_calls.push_back({kWhole, ctx.r[4], 0, 0, 0, ctx.pr});
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}

// Runs the movement handler one call at a time. Each call logs kFirst first, so g_calls[1] is the
// first call made by the chosen state, and the x-velocity limit closes the run where no state is
// found.
class Motion : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kFirst, kAimSign, kScript, kToward, kSteer, kVelocity, kSnap>();
        stand_in(kLimit, limit_stand_in);
        stand_in(kWhole, whole_stand_in);
    }
    // The word is written anew each time, so a state change made by one call does not carry into
    // the next; position, speed and timer do.
    void frame(u32 word) {
        put16(kWord, word);
        g_calls.clear();
        handler(p_arcade_5::f_060E8048, kSlot);
    }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
};

TEST_F(Motion, unknown_states_only_limit_x_velocity) {
    // None of these low ten bits names a state, even where the low or the high byte alone belongs
    // to one.
    for (u32 word : {0x005u, 0x200u, 0x301u, 0x1FFu}) {
        SCOPED_TRACE(word);
        put32(kSlot + 64, 0x00070000);
        frame(word);
        EXPECT_EQ(order(), (std::vector<u32>{kFirst, kLimit}));
        EXPECT_EQ(get32(kSlot + 64), 0x00060000u);
        EXPECT_EQ(ctx.r[0], 0x00060000u);
        EXPECT_EQ(get16(kWord), word);
    }
}

TEST_F(Motion, side_entry_set_up_by_side_and_the_flags_never_choose_the_state) {
    struct Case {
        // The side follows the sign of x, with 0 counted as positive. The target is 100 units out
        // plus the high byte of the word at +114: 100 + 5 = 105 = 0x69, or -105 on the negative
        // side.
        u32 x, target;
    } cases[] = {{0xFFFF0000, 0xFF9C0000 - 0x00050000}, {0, 0x00690000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        put32(kSlot + 52, c.x);
        put16(kSlot + 114, 0x0503);
        frame(0x0000);
        EXPECT_EQ(get32(kSlot + 80), c.target);
        EXPECT_EQ(get16(kWord), 0x0100u);
        EXPECT_EQ(get16(kTimer), 19u) << "set to 20, counted in the same call";
        TearDown();
    }
    SetUp();
    put32(kSlot + 52, 0);
    put32(kSlot + 80, 0x00100000);
    put16(kTimer, 5);
    // 0x9300 without its flags is 0x300, the side hold, which counts the timer down and keeps the
    // word as it was.
    frame(0x9300);
    EXPECT_EQ(get16(kWord), 0x9300u);
    EXPECT_EQ(get16(kTimer), 4u) << "a word of 0x9300 runs the side hold";
    EXPECT_EQ(g_calls[1].at, kToward);
    EXPECT_EQ(g_calls[1].r4, kSlot + 52);
    EXPECT_EQ(g_calls[1].r6, 0x6666u);
}

TEST_F(Motion, side_entry_brakes_inside_the_target_and_requests_the_attack) {
    put32(kSlot + 52, 0x00100000);
    put32(kSlot + 80, 0x00640000);
    put16(kSlot + 112, 0x1100);
    g_answers[kToward] = 0xFFFFFFFF;
    frame(0x0100);
    // State 0x300 with two flag bits, 0x3000, set on top.
    EXPECT_EQ(get16(kWord), 0x3300u);
    EXPECT_EQ(get16(kTimer), 120u);
    // Bit 12 of the spawn word: y steers through the velocity toward L - 132.
    const Call& s = g_calls.back().at == kLimit ? g_calls[g_calls.size() - 2] : g_calls.back();
    EXPECT_EQ(s.at, kSteer);
    EXPECT_EQ(s.r4, kSlot + 68);
    EXPECT_EQ(s.r6, 0xFF7C0000u);
    EXPECT_EQ(s.r7, 0x1999u);
}

TEST_F(Motion, station_y_eases_directly_without_bit_12) {
    put32(kSlot + 52, 0x00100000);
    put32(kSlot + 80, 0x00640000);
    put16(kSlot + 114, 0x0004);
    put32(kSlot + 56, 0);
    frame(0x0100);
    // With 4 in the low byte of +114 the goal is 4 - 132 = -128. One call covers 1/64 of the
    // distance, so y goes from 0 to -2. The shift must be signed, or a goal above the object would
    // give a huge positive step.
    EXPECT_EQ(get32(kSlot + 56), u32(i32(0x00040000 + 0xFF7C0000) >> 6));
}

TEST_F(Motion, drift_by_the_draw_and_its_count_down) {
    put32(kSlot + 64, 0);
    // A draw of 7 adds 0xCCC to the x velocity and a draw of 8 takes the same amount away, which
    // is why the second call ends at 0.
    g_randoms = {7};
    put16(kTimer, 1);
    frame(0x0101);
    EXPECT_EQ(get32(kSlot + 64), 0xCCCu);
    EXPECT_EQ(get16(kWord), 0x8001u);
    g_randoms = {8};
    put16(kTimer, 0);
    frame(0x0101);
    EXPECT_EQ(get32(kSlot + 64), 0u);
    EXPECT_EQ(get16(kWord), 0x8001u) << "a timer at 0 ends at once";
}

TEST_F(Motion, descent_chooses_a_side_then_turns_and_requests_shots) {
    put32(kSlot + 56, 0x00010000);
    put16(kSlot + 114, 0x0080);
    put16(kSlot + 94, 0x0800);
    // 0 means that no side has been chosen yet; the first call fills it from the sign of the aim
    // answer and the second begins to turn.
    put16(kSlot + 130, 0);
    put16(kSlot + 20, 0x0005);
    put16(kTimer, 0);
    g_answers[kAimSign] = 0x00000100;
    frame(0x0002);
    EXPECT_EQ(get16(kSlot + 130), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + 94), 0x0800u) << "no turn in the frame the side is chosen";
    EXPECT_EQ(get16(kTimer), 5u);
    EXPECT_EQ(get16(kWord) & 0x800, 0x800u);
    frame(0x0002);
    // Side -1 lowers the heading by 0x100 per call.
    EXPECT_EQ(get16(kSlot + 94), 0x0700u);
    put32(kSlot + 56, 0x01000000);
    frame(0x0002);
    EXPECT_EQ(get16(kWord) & 0x3FF, 0x102u) << "a negative velocity moves on at once";
}

TEST_F(Motion, crossing_turns_back_within_8_and_slows_within_200) {
    // x is 7, just inside the 8 units where the heading turns by 0x200. The new heading is used in
    // the same call, as r5 shows.
    put32(kSlot + 52, 0x00070000);
    put16(kTimer, 0x1000);
    put16(kSlot + 88, 0x380);
    put16(kSlot + 112, 0x0100);
    frame(0x0003);
    EXPECT_EQ(get16(kTimer), 0x1200u);
    EXPECT_EQ(get16(kWord), 0xF103u);
    EXPECT_EQ(g_calls[1].r5, 0x1200u);
    // x is 199, just inside 200: the speed drops by 0x10, from 0x380 to 0x370.
    put32(kSlot + 52, 0x00C70000);
    frame(0x0003);
    EXPECT_EQ(get16(kSlot + 88), 0x370u);
    put32(kSlot + 52, 0x00650000);
    put16(kSlot + 88, 0x2F0);
    frame(0x0103);
    EXPECT_EQ(get16(kSlot + 88), 0x300u);
}

TEST_F(Motion, scripted_approach_needs_both_x_and_y) {
    put16(kSlot + 114, 0x0010);
    // Bits 0 and 4 must both be set. 0x111 shows that a further bit does no harm, 0x001 that one
    // of the two is not enough.
    for (u32 r : {0x011u, 0x111u, 0x001u}) {
        g_answers[kSnap] = r;
        frame(0x0404);
        EXPECT_EQ(get16(kWord), (r & 0x11) == 0x11 ? 0x0104u : 0x0404u) << r;
        EXPECT_EQ(g_calls[1].at, kScript);
    }
}

constexpr u32 kParent = slot_at(250);
constexpr u32 kProject = 0x0600BEF8, kStart = 0x060141CC, kSound = 0x06011B44, kKeep = 0x0602F42E;
constexpr u32 kStep = 0x0601417A, kQueue = 0x0600ECAA, kAim = 0x060439EA, kTurn = 0x0602E8B2;
constexpr u32 kCap = 0x06027B02, kMove = 0x06014412, kVisible = 0x0604AF96, kHits = 0x06024BDA;

// Drives the homing projectile by the phase byte at +2: 0 set-up, 1 waiting on the parent, 2
// flight. Bit 15 of the parent's word at +112 marks a projectile being held: the set-up raises it
// and the launch clears it.
class Homing : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kProject, kStart, kSound, kKeep, kStep, kVelocity, kQueue, kAim, kTurn, kMove, kToward, kVisible,
               kHits>();
        // Calls through kCap are logged under kLimit, since both addresses share this function.
        stand_in(kCap, limit_stand_in);
        // The defaults keep the projectile flying: 1 says the parent is still there and -1 says
        // nothing was hit.
        g_answers[kKeep] = 1;
        g_answers[kHits] = 0xFFFFFFFF;
        put8(kSlot, 1);
        put32(kSlot + 8, kParent);
        put16(kParent + 112, 0x0123);
        for (u32 i = 0; i < 8; i++)
            put16(0x060EE398 + 2 * i, 100 + i);
    }
    void frame(u32 phase) {
        put8(kSlot + 2, phase);
        g_calls.clear();
        handler(p_arcade_5::f_060E8794, kSlot);
    }
    size_t count(u32 at) const {
        const std::vector<u32> v = order();
        return size_t(std::count(v.begin(), v.end(), at));
    }
};

TEST_F(Homing, first_call_sets_up_on_its_parent) {
    frame(0);
    EXPECT_EQ(get8(kSlot), 146u);
    EXPECT_EQ(get16(kSlot + 88), 1024u);
    EXPECT_EQ(get32(kSlot + 108), 0x060F11C4u);
    EXPECT_EQ(get16(kParent + 112), 0x8123u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kProject, kStart, kSound, kKeep, kStep, kQueue}));
    EXPECT_EQ(g_calls[2].r4, 46u);
    EXPECT_EQ(get32(kStack - 40), 0x00640065u) << "the brake table copied below the saves";
}

TEST_F(Homing, launch_and_parent_loss) {
    put16(kParent + 112, 0x8123);
    // A step answer with the sign bit set ends the wait and launches.
    g_answers[kStep] = 0x80000000;
    frame(1);
    EXPECT_EQ(get16(kParent + 112), 0x0123u);
    EXPECT_EQ(get8(kSlot + 145), 0x41u);
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(order(), (std::vector<u32>{kKeep, kStep, kVelocity, kStart, kQueue}));
    EXPECT_EQ(g_calls[3].r5, 0x060EDD14u);

    put16(kParent + 112, 0x8123);
    // Without its parent the projectile frees its slot straight away and leaves the parent's word
    // alone, held bit included.
    g_answers[kKeep] = 0;
    frame(1);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kParent + 112), 0x8123u);
    EXPECT_EQ(order(), (std::vector<u32>{kKeep}));
}

TEST_F(Homing, straight_then_braking_then_accelerating) {
    // Five frames of straight flight without a new velocity; the fifth moves the steering state at
    // +116 on to 1.
    put16(kSlot + 122, 5);
    put16(kSlot + 116, 0);
    for (int i = 0; i < 5; i++) {
        frame(2);
        EXPECT_EQ(count(kVelocity), 0u) << i;
    }
    EXPECT_EQ(get16(kSlot + 116), 1u);
    // Progress 32 picks brake entry 1 (32 / 32), which is 101: 400 - 101 = 299.
    put32(0x0608DBA4, 32);
    put16(kSlot + 88, 400);
    put16(kSlot + 94, 0x1000);
    // Only the low half of the aim counts. 10239 from the heading is the widest angle that still
    // turns; 10240 does not.
    g_answers[kAim] = 0xFFFF1000 + 10239;
    g_answers[kTurn] = 0x1300;
    frame(2);
    EXPECT_EQ(get16(kSlot + 88), 299u);
    EXPECT_EQ(get16(kSlot + 94), 0x1300u);
    put16(kSlot + 94, 0x1000);
    g_answers[kAim] = 0x1000 + 10240;
    frame(2);
    // 299 - 101 = 198 would fall below the floor, so the speed stops at 256, and reaching it
    // switches from braking to accelerating.
    EXPECT_EQ(get16(kSlot + 88), 256u);
    EXPECT_EQ(get16(kSlot + 116), 2u);
    EXPECT_EQ(get16(kSlot + 94), 0x1000u) << "10240 apart: no turn";
    put16(kSlot + 88, 1530);
    frame(2);
    // Accelerating stops at 1536, here only 6 above the start.
    EXPECT_EQ(get16(kSlot + 88), 1536u);
}

TEST_F(Homing, ends_off_screen_or_on_a_hit_and_later_phases_do_nothing) {
    // Steering state 9 is past those used in flight, so the end conditions can be tested apart
    // from the turn.
    put16(kSlot + 116, 9);
    g_answers[kVisible] = 0xFFFFFFFF;
    frame(2);
    EXPECT_EQ(get8(kSlot), 0u);
    // The first ending cleared the slot, so its first byte is put back before the next.
    put8(kSlot, 146);
    g_answers[kVisible] = 0;
    g_answers[kHits] = 0;
    frame(2);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order().back(), kHits);
    put8(kSlot, 146);
    frame(3);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot), 146u);
}

TEST_F(Homing, z_eases_to_0_only_with_bit_7) {
    put16(kSlot + 116, 9);
    put16(kSlot + 112, 0x0080);
    frame(2);
    EXPECT_EQ(count(kToward), 1u);
    put16(kSlot + 112, 0x0100);
    frame(2);
    EXPECT_EQ(count(kToward), 0u);
}

TEST_F(Motion, the_table_entry_stores_r0_three_ways_and_returns_mach) {
    // r0 is added to itself to form the address, so half of a RAM address is needed: 0x03040000
    // gives 0x06080000. The square of that value has its low 32 bits all 0; the odd value gives
    // 0x06080001 and shows that the product really arrives in MACL.
    for (u32 v : {0x03040000u, 0x03040001u}) {
        SCOPED_TRACE(v);
        ctx.r[0] = v;
        // MACH is returned in r0 and then serves as the offset from r6, so the byte lands at
        // 0x06090000 + 0x10.
        ctx.mach = 0x00000010;
        ctx.r[6] = 0x06090000;
        ctx.t = 1;
        mark_saved();
        run(p_arcade_5::f_060EE070);
        expect_saved();
        const u32 a = v + v;
        EXPECT_EQ(get32(a), v);
        EXPECT_EQ(ctx.macl, v * v);
        EXPECT_EQ(ctx.r[0], 0x10u);
        EXPECT_EQ(ctx.mach, 0x10u);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(get8(0x06090010), 0x10u);
    }
}

} // namespace
