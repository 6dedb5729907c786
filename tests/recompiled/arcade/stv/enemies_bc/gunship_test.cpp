// The flame-jet gunship: set-up, the active frame's order, the volleys, the
// flame jets, destruction, dying and removal.
#include <cstring>

#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

namespace e = enemies_entry;
namespace g = gunship;
constexpr u32 kReserve = 0x0601562A, kRelease = 0x06015792, kParts = 0x0602EF48, kScriptRun = 0x06030D30;
constexpr u32 kStart = 0x06030BDC, kHit = 0x06024826, kGroups = 0x0602EB30, kBecome = 0x06005F68;
constexpr u32 kVolleyA = 0x0602EFC0, kVolleyB = 0x0602F07E, kProject = 0x06013894, kShadow = 0x0602DE2C;
constexpr u32 kQueue15 = 0x0600E352, kQueue1 = 0x0600DBAE, kPool = 0x0600DB80;
// The reservation test sees r5 = 2 and one address answered, so two records of 96 bytes lie side
// by side: the gun's first, then the shadow's at +96.
constexpr u32 kSlot = 0x0607C000, kGun = 0x060A0000, kShadowRecord = kGun + 96;
constexpr u32 kFlameA = 0x060A1000, kFlameB = 0x060A1100;

// Stand-ins that answer a value of their own.
template <u32 A> inline u32 g_value = 0;
template <u32 A> void valued(SH2Context& ctx) {
    log_call(A, ctx);
    ctx.r[0] = g_value<A>;
    rts(ctx);
}
void reserve_stand_in(SH2Context& ctx) {
    log_call(kReserve, ctx);
    ctx.r[0] = g_value<kReserve>;
    // r4 is the slot, and a successful reservation also leaves the records' address in its kRun
    // field. On a 0 answer the field keeps its old value, so the caller has to go by r0.
    if (ctx.r[0]) st32(ctx.r[4] + g::kRun, ctx.r[0]);
    rts(ctx);
}
inline std::deque<u32> g_pool;
// Hands out the queued addresses in order and answers 0 once they are gone. A test therefore sets
// how many flame jets can appear by the length of g_pool.
void pool_stand_in(SH2Context& ctx) {
    log_call(kPool, ctx);
    ctx.r[0] = g_pool.empty() ? 0 : g_pool.front();
    if (!g_pool.empty()) g_pool.pop_front();
    rts(ctx);
}
// The slot turned into the handler r4, kind 1 and phase 1, as the game's.
void become_stand_in(SH2Context& ctx) {
    log_call(kBecome, ctx);
    // Byte 0 stops being kDying here, which is what ends the loop in DestructionDyingAndHandOver.
    st8(ctx.r[5], 1);
    st32(ctx.r[5] + 4, ctx.r[4]);
    st8(ctx.r[5] + 2, 1);
    rts(ctx);
}
void remainder_stand_in(SH2Context& ctx) {
    // The dividend comes in r1 and the divisor in r0, so they are logged in the places of r4 and
    // r5. The long on top of the stack goes in the place of r6, which lets VolleysByMode check
    // what was pushed before the call.
    g_calls.push_back({e::kRemainder, ctx.r[1], ctx.r[0], ld32(ctx.r[15])});
    // A zero divisor answers 0, since the C++ remainder by zero is undefined.
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}
// The double routines, by their stack protocol.
double stacked(u32 at) {
    // The high long lies at the lower address, and memcpy moves the bits without breaking the
    // aliasing rules.
    const u64 bits = u64(ld32(at)) << 32 | ld32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
void store_double(u32 at, double d) {
    u64 bits;
    std::memcpy(&bits, &d, 8);
    st32(at, u32(bits >> 32));
    st32(at + 4, u32(bits));
}
void to_double(SH2Context& ctx) {
    // The top of the stack holds the address for the result, and the integer comes in r0. The
    // routine itself pops that address, hence the 4 added below.
    store_double(ld32(ctx.r[15]), double(i32(ctx.r[0])));
    ctx.r[15] += 4;
    rts(ctx);
}
void add_doubles(SH2Context& ctx) {
    // Under the destination address lie two operands of 8 bytes, at +4 and +12. The callee pops
    // all of it: 4 + 8 + 8 = 20.
    store_double(ld32(ctx.r[15]), stacked(ctx.r[15] + 4) + stacked(ctx.r[15] + 12));
    ctx.r[15] += 20;
    rts(ctx);
}
void from_double(SH2Context& ctx) {
    // The operand itself is on the stack, with no destination address; the cast cuts toward zero,
    // so -1.5 becomes -1.
    ctx.r[0] = u32(i32(stacked(ctx.r[15])));
    ctx.r[15] += 8;
    rts(ctx);
}

class Gunship : public EnemiesTest {
  protected:
    // Tests also call this in mid-test to start again. The answers and the pool are globals that
    // outlive a fixture object, so they have to be reset here or one case would leak into the
    // next.
    void SetUp() override {
        EnemiesTest::SetUp();
        g_pool.clear();
        g_value<kReserve> = kGun;
        g_value<kHit> = 0;
        g_value<e::kOffScreen> = 0;
        g_value<e::kScriptStep> = 0;
        stand_in(kReserve, reserve_stand_in);
        stand_in(kPool, pool_stand_in);
        stand_in(kBecome, become_stand_in);
        stand_in(e::kRemainder, remainder_stand_in);
        stand_in(e::kToDouble, to_double);
        stand_in(e::kAddDoubles, add_doubles);
        stand_in(e::kFromDouble, from_double);
        stand_in(kHit, valued<kHit>);
        stand_in(e::kOffScreen, valued<e::kOffScreen>);
        stand_in(e::kScriptStep, valued<e::kScriptStep>);
        log_all<kRelease, kParts, kScriptRun, kStart, kGroups, kVolleyA, kVolleyB, kProject, kShadow,
                kQueue15, kQueue1, e::kProgressHitPoints, e::kScriptStart, e::kMove, e::kAwardScore,
                e::kDepthFlag>();
        put32(kCurrentStage, 4);
        put32(kGameProgress, 0x40);
        // Two words for each stage from 4 on, the body's colour and then the flames'. Stage 4
        // gives 0x0111 and 0x0222, and stage 6 gives 0x0555 as its body colour.
        put_words(g::kColours, {0x0111, 0x0222, 0x0333, 0x0444, 0x0555, 0x0666});
        // This and the next three writes fill only entry 2 of their tables: a long at +8, words at
        // +4, a byte at +2. Reading any other entry would miss the values the tests expect.
        put32(g::kScripts + 8, 0x060F3000);
        // Only the low byte of this word and of the next reaches the slot: 0x1203 gives a wait of
        // 3 and 0x3407 a reload of 7. The high bytes differ so that taking the wrong half would
        // show.
        put16(g::kFirstWaits + 4, 0x1203);
        put16(g::kReloads + 4, 0x3407);
        put8(g::kProgressBytes + 2, 0x77);
        // The list addresses differ by their index alone, so subtracting 0x060F4000 from a logged
        // r5 gives back which of the four was chosen.
        for (u32 k = 0; k < 4; k++)
            put32(g::kExplosionLists + 4 * k, 0x060F4000 + k);
        put32(g::kHitBlock, 0x01020304);
        put32(g::kHitBlock + 4, 0x05060708);
        put16(kSlot + slot::kWord112, 2);
    }
    template <u32... A> void log_all() { (stand_in(A, logging<A>), ...); }
    // Runs the handler once on the slot and returns the addresses it called, in order. The log is
    // cleared first, so a later calls_of sees this frame alone; the registers a routine must
    // preserve are checked every time.
    std::vector<u32> frame() {
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_06030538);
        expect_saved();
        std::vector<u32> order;
        for (const Call& c : g_calls)
            order.push_back(c.target);
        return order;
    }
    // Phase 0 makes the next frame do the set-up, which must leave phase 1. Tests write their own
    // slot values after this call, because the set-up would overwrite many of them.
    void active() {
        put8(kSlot + slot::kPhase, 0);
        frame();
        ASSERT_EQ(get8(kSlot + slot::kPhase), 1u);
    }
};

TEST_F(Gunship, SetUpFillsTheSlotAndItsRecords) {
    // Old values in two fields that the set-up has to clear; both are expected to be 0 below.
    put8(kSlot + 0x9A, 5);
    put32(kSlot + 0xA4, 9);
    const std::vector<u32> order = frame();
    EXPECT_EQ(order, (std::vector<u32>{e::kProgressHitPoints, kStart, kReserve, e::kScriptStart, kParts}));
    EXPECT_EQ(get8(kSlot), g::kLiving);
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), g::kPatterns);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x0111u);
    EXPECT_EQ(get16(kSlot + slot::kBaseColour), 0x0111u);
    EXPECT_EQ(get8(kSlot + slot::kHit), 0x84u);
    EXPECT_EQ(get16(kSlot + g::kHitKindWord), 46u);
    EXPECT_EQ(get8(kSlot + 0x9A), 0u);
    EXPECT_EQ(get8(kSlot + slot::kSize), 0xA4u);
    EXPECT_EQ(get8(kSlot + g::kProgressByte), 0x77u);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x180u);
    EXPECT_EQ(get32(kSlot + 0xA4), 0u);
    EXPECT_EQ(calls_of(kStart)[0].r5, 0x060F3000u);
    EXPECT_EQ(calls_of(kReserve)[0].r5, 2u);
    EXPECT_EQ(calls_of(e::kScriptStart)[0].r4, kGun);
    EXPECT_EQ(calls_of(e::kScriptStart)[0].r5, g::kGunScript);
    // r6 is the first slot number of the range searched for parts, the same 208 that
    // LinkedSpawners passes to this routine.
    EXPECT_EQ(calls_of(kParts)[0].r6, 208u);
    EXPECT_EQ(get16(kGun + 4), 0u);
    EXPECT_EQ(get16(kGun + 82), 0x180u);
    EXPECT_EQ(get32(kGun + 92), g::kPatterns);
    EXPECT_EQ(get16(kShadowRecord + 4), 13u);
    // The shadow takes the body's colour plus a fixed amount: 0x0111 + 0x2840 = 0x2951.
    EXPECT_EQ(get16(kShadowRecord + 8), 0x0111u + 0x2840u);
    EXPECT_EQ(get8(kSlot + g::kVolleyWait), 0x03u);
    EXPECT_EQ(get8(kSlot + g::kVolleyReload), 0x07u);
    EXPECT_EQ(get32(p_stv::kEnemiesAppeared), 1u);
    // Stage 6 has its own patterns; no records free the slot, uncounted.
    SetUp();
    put32(kCurrentStage, 6);
    g_value<kReserve> = 0;
    EXPECT_EQ(frame(), (std::vector<u32>{e::kProgressHitPoints, kStart, kReserve}));
    EXPECT_EQ(get32(kSlot + slot::kPatternTable), g::kStage6Patterns);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x0555u);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(p_stv::kEnemiesAppeared), 0u);
}

TEST_F(Gunship, ActiveFrameOrderOffScreenAndFlames) {
    active();
    // Positions are 16.16 fixed point: x is 100.0 and y is -16.0.
    put32(kSlot + slot::kX, 0x00640000);
    put32(kSlot + slot::kY, 0xFFF00000);
    // The smallest negative value, so the sign alone must select the rising patterns.
    put32(kSlot + slot::kVelocityY, 0xFFFFFFFF);
    put16(kSlot + slot::kColour, 0x0999);
    g_pool = {kFlameA, kFlameB};
    const std::vector<u32> order = frame();
    EXPECT_EQ(order, (std::vector<u32>{kScriptRun, e::kMove, kHit, kShadow, e::kDepthFlag, kQueue15, e::kDepthFlag,
                                       kQueue15, kPool, e::kRemainder, kQueue1, kPool, e::kRemainder, kQueue1}));
    EXPECT_EQ(calls_of(kHit)[0].r5, stv_test::kStack - 32 - 12); // the local copy of the hit block
    // The frame has already returned, but its local copy can still be read below the stack pointer
    // because nothing has written there since.
    EXPECT_EQ(get32(stv_test::kStack - 32 - 12), 0x01020304u);
    EXPECT_EQ(get32(kGun + rec::kX), 0x00640000u);
    EXPECT_EQ(get16(kGun + 8), 0x0999u);
    // Consecutive counter values, the rising set for a negative velocity y;
    // x - 18.0 and x + 16.5, y + 43.5, the stage's flame colour.
    EXPECT_EQ(get16(kFlameA + 4), 14u + 1);
    EXPECT_EQ(get16(kFlameB + 4), 14u + 2);
    // The jets come out at x 82.0 and 116.5. For y, -16.0 + 43.5 = 27.5, where the unsigned sum
    // wraps to 0x001B8000.
    EXPECT_EQ(get32(kFlameA + rec::kX), 0x00640000u - 0x00120000u);
    EXPECT_EQ(get32(kFlameB + rec::kX), 0x00640000u + 0x00108000u);
    EXPECT_EQ(get32(kFlameA + rec::kY), 0xFFF00000u + 0x002B8000u);
    EXPECT_EQ(get16(kFlameA + 8), 0x0222u);
    EXPECT_EQ(get16(kSlot + g::kFlames), 2u);
    // One record left: one jet; the counter counts records obtained.
    put32(kSlot + slot::kVelocityY, 0);
    g_pool = {kFlameA};
    frame();
    EXPECT_EQ(get16(kSlot + g::kFlames), 3u);
    // The counter is now 3. Values 1, 2 and 3 gave 1, 2 and 0, which fits a remainder by 3, added
    // to 14 when rising and to 17 otherwise.
    EXPECT_EQ(get16(kFlameA + 4), 17u + 0);
    // Stage 5: the shadow record is placed, and queued only with the flag.
    put32(kCurrentStage, 5);
    frame();
    EXPECT_EQ(calls_of(kProject)[0].r5, kShadowRecord + rec::kX);
    EXPECT_EQ(calls_of(kQueue15).size(), 2u);
    // With the flag set the shadow record goes into the queue ahead of the others, so it is the
    // first call logged.
    put8(kShadowFlag, 1);
    frame();
    EXPECT_EQ(calls_of(kQueue15)[0].r4, kShadowRecord);
    // Off screen counts only with bit 0; that frame only moves.
    g_value<e::kOffScreen> = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot + slot::kPhase), 1u);
    put16(kSlot + g::kVariable, g::kLeaveOffScreen);
    EXPECT_EQ(frame(), (std::vector<u32>{kScriptRun, e::kMove, e::kOffScreen}));
    EXPECT_EQ(get8(kSlot + slot::kPhase), 3u);
    // Leaving takes two frames: the first only sets phase 3, and the second releases the records
    // and frees the slot.
    EXPECT_EQ(frame(), (std::vector<u32>{kRelease}));
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(Gunship, VolleysByMode) {
    struct Case {
        u32 variable;
        u32 spawner, lists, stride, groups, reload;
    };
    // With both bits set, mode A wins: the second case expects the same spawner, lists and reload
    // as the first.
    const Case cases[] = {
        {g::kModeA, kVolleyA, g::kModeALists, 108, 3, 7},
        {g::kModeA | g::kModeB, kVolleyA, g::kModeALists, 108, 3, 7},
        {g::kModeB, kVolleyB, g::kModeBLists, 144, 2, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        active();
        put16(kSlot + g::kVariable, c.variable);
        put32(kGameProgress, 0xFF);
        // One tick remains, so the next frame brings the wait to 0 and has to reload it.
        put8(kSlot + g::kVolleyWait, 1);
        // The wait runs out and the animation ends: reloaded, and flags start a volley.
        g_value<e::kScriptStep> = 0xFFFFFFFF;
        put8(kGun + 3, 1);
        frame();
        EXPECT_EQ(get8(kSlot + g::kVolleyWait), c.reload);
        EXPECT_EQ(get16(kSlot + g::kCounter), c.groups);
        // Clears the reload just checked; otherwise the first group would be held back for that
        // many frames.
        put8(kSlot + g::kVolleyWait, 0);
        std::vector<u32> lists;
        for (u32 n = 0; n < c.groups; n++) {
            frame();
            const std::vector<Call> spawns = calls_of(c.spawner);
            ASSERT_EQ(spawns.size(), 1u);
            lists.push_back(spawns[0].r5);
            EXPECT_EQ(spawns[0].r6, 0u);
            EXPECT_EQ(calls_of(e::kRemainder)[0].r6, 0x8040u); // pushed before the remainder
            EXPECT_TRUE(calls_of(e::kScriptStep).empty());
            // At progress 255 the wait between groups is 1, none after the last.
            EXPECT_EQ(get8(kSlot + g::kVolleyWait), n + 1 < c.groups ? 1u : 0u);
            put8(kSlot + g::kVolleyWait, 0);
        }
        std::vector<u32> expected;
        // The list follows the parity of the groups still to come. Three groups read lists 1, 0,
        // 1, at +108, +0 and +108; two groups read 0, 1, at +0 and +144.
        for (u32 n = c.groups; n > 0; n--)
            expected.push_back(c.lists + c.stride * (n % 2));
        EXPECT_EQ(lists, expected);
    }
    // No mode bit: the wait stands still and the animation does not step.
    SetUp();
    active();
    put8(kSlot + g::kVolleyWait, 5);
    frame();
    EXPECT_EQ(get8(kSlot + g::kVolleyWait), 5u);
    EXPECT_TRUE(calls_of(e::kScriptStep).empty());
}

TEST_F(Gunship, DestructionDyingAndHandOver) {
    active();
    // Two different colours, so that the check below proves the base colour is put back when the
    // gunship is destroyed.
    put16(kSlot + slot::kBaseColour, 0x0123);
    put16(kSlot + slot::kColour, 0x7FFF);
    g_value<kHit> = 0xFFFFFFFF;
    const std::vector<u32> first = frame();
    // The frame of destruction still draws, but it queues one record where an active frame queues
    // two, and it asks the pool for no flames.
    EXPECT_EQ(first, (std::vector<u32>{kScriptRun, e::kMove, kHit, e::kAwardScore, kShadow, e::kDepthFlag, kQueue15}));
    EXPECT_EQ(calls_of(e::kAwardScore)[0].r5, 40000u);
    EXPECT_EQ(get32(p_stv::kEnemiesDestroyed), 1u);
    EXPECT_EQ(get8(kSlot), g::kDying);
    EXPECT_EQ(get8(kSlot + slot::kHit), 0u);
    EXPECT_EQ(get16(kSlot + slot::kColour), 0x0123u);
    EXPECT_EQ(get16(kSlot + g::kCounter), 59u);
    std::vector<u32> lists;
    // Starts at 1 because the frame of destruction counts too: with the counter at 59, another 59
    // frames follow, 60 in all.
    u32 calls = 1;
    while (get8(kSlot) == g::kDying) {
        frame();
        calls++;
        EXPECT_TRUE(calls_of(kScriptRun).empty()); // it stays put
        for (const Call& c : calls_of(kGroups)) {
            lists.push_back(c.r5 - 0x060F4000);
            EXPECT_EQ(c.r4, kSlot + slot::kRecord);
        }
        // Ends the loop if the slot never leaves kDying, so the test fails on the count below
        // instead of hanging.
        if (calls > 70) break;
    }
    EXPECT_EQ(calls, 60u);
    // Fits one explosion whenever the counter is a multiple of 4, from 56 down to 0, with list
    // (counter / 4) % 4: 56 gives 14 % 4 = 2, 52 gives 1, 48 gives 0, 44 gives 3.
    EXPECT_EQ(lists, (std::vector<u32>{2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}));
    const Call become = calls_of(kBecome)[0];
    EXPECT_EQ(become.r4, 0x0602F746u);
    EXPECT_EQ(become.r5, kSlot);
    EXPECT_EQ(calls_of(kRelease).size(), 1u);
    EXPECT_EQ(get16(kSlot + slot::kScale), 0x200u);
    EXPECT_EQ(get16(kSlot + slot::kSizeWord), 0x600u);
    EXPECT_EQ(get16(kSlot + slot::kHeading), 0u);
    EXPECT_TRUE(calls_of(kQueue15).empty()); // the last call draws nothing
}

} // namespace
} // namespace enemies_test
