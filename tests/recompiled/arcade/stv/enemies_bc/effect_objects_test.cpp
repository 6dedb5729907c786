// The explosion, burst, wreck and wandering-flyer handlers: the order of
// their calls in each phase, the look they take, their countdowns and the
// velocities they hand on.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kSound = 0x06011B44, kGroup = 0x0602EABA, kVector = 0x0602E3D8;
constexpr u32 kQueue1 = 0x0600DBAE, kQueue15 = 0x0600E352, kAppend = 0x0600ECAA;
constexpr u32 kExplosion = 0x0602FB9A;
namespace e = enemies_entry;

constexpr u32 kSlot = 0x0607C000;
constexpr u32 kRecord = kSlot + slot::kRecord;
constexpr u32 kChild = 0x0607D000;

// The remainder as the game's.
void remainder_stand_in(SH2Context& ctx) {
    g_calls.push_back({e::kRemainder, ctx.r[1], ctx.r[0], 0});
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) % i32(ctx.r[0]));
    rts(ctx);
}
// The spawn at a position logs its stacked words in r6's place: +94, +112,
// first slot and count packed as bytes would lose them, so keep them apart.
struct Spawn {
    u32 handler, x, w94, w112, first, count;
};
inline std::vector<Spawn> g_spawns;
inline u32 g_spawn_answer = kChild;
void spawn_at_stand_in(SH2Context& ctx) {
    log_call(e::kSpawnAt, ctx);
    const u32 sp = ctx.r[15];
    g_spawns.push_back({ctx.r[4], ctx.r[5], ld32(sp), ld32(sp + 4), ld32(sp + 8), ld32(sp + 12)});
    ctx.r[0] = g_spawn_answer;
    rts(ctx);
}
// The direction vector fills work_vector with (length, 2 x length, 3 x length).
void vector_stand_in(SH2Context& ctx) {
    log_call(kVector, ctx);
    st32(kWorkVector, ctx.r[6]);
    st32(kWorkVector + 4, 2 * ctx.r[6]);
    st32(kWorkVector + 8, 3 * ctx.r[6]);
    ctx.r[0] = kWorkVector;
    rts(ctx);
}

class EffectObjects : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        g_spawns.clear();
        g_spawn_answer = kChild;
        stand_in(e::kScriptStart, logging<e::kScriptStart>);
        stand_in(e::kScriptStep, answering<e::kScriptStep>);
        stand_in(e::kRandom, answering<e::kRandom>);
        stand_in(e::kRemainder, remainder_stand_in);
        stand_in(e::kSpawnAt, spawn_at_stand_in);
        stand_in(kVector, vector_stand_in);
        stand_in(e::kVelocitySteps, logging<e::kVelocitySteps>);
        stand_in(e::kSlowVelocity, logging<e::kSlowVelocity>);
        stand_in(e::kSlowExtra, logging<e::kSlowExtra>);
        stand_in(e::kMove, logging<e::kMove>);
        stand_in(e::kMovePlanar, logging<e::kMovePlanar>);
        stand_in(e::kScrollDrift, logging<e::kScrollDrift>);
        stand_in(e::kCapSpeed, logging<e::kCapSpeed>);
        stand_in(kGroup, logging<kGroup>);
        stand_in(kSound, logging<kSound>);
        stand_in(kQueue1, logging<kQueue1>);
        stand_in(kQueue15, logging<kQueue15>);
        stand_in(kAppend, logging<kAppend>);
        put8(kSlot, 5);
        put16(kSlot + slot::kBaseColour, 0x1234);
        put8(kSlot + slot::kCredit, 3);
        put8(kSlot + slot::kHit, 3);
    }
    std::vector<u32> frame(SH2Fn fn) {
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(fn);
        expect_saved();
        std::vector<u32> order;
        for (const Call& c : g_calls)
            order.push_back(c.target);
        return order;
    }
    void phase(u32 p) { put8(kSlot + slot::kPhase, p); }
    u32 phase() const { return get8(kSlot + slot::kPhase); }
    void velocity(u32 x, u32 y, u32 z) {
        put32(kSlot + slot::kVelocityX, x);
        put32(kSlot + slot::kVelocityY, y);
        put32(kSlot + slot::kVelocityZ, z);
    }
    void expect_blast_look() {
        EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x80u);
        EXPECT_EQ(get32(kSlot + slot::kPatternTable), 0x0607114Cu);
        EXPECT_EQ(get16(kSlot + slot::kPattern), 1u);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x680u);
    }
};

TEST_F(EffectObjects, ExplosionsAndBurstSetUpAndRun) {
    using V = std::vector<u32>;
    struct Case {
        SH2Fn fn;
        V setup, run;
        u32 patterns, colour, script, sound;
    };
    const Case cases[] = {
        {f_0602FB9A, V{e::kScriptStart, e::kVelocitySteps, kGroup, kSound},
         V{e::kScriptStep, e::kSlowVelocity, e::kSlowExtra, e::kMove, kQueue1}, 0x0607114C, 0x680, 0x060654F2, 32},
        {f_06030296, V{e::kScriptStart, e::kVelocitySteps, kGroup, kSound},
         V{e::kScriptStep, e::kSlowVelocity, e::kSlowExtra, e::kMove, e::kScrollDrift, kQueue1}, 0x0607114C, 0x680,
         0x060654F2, 32},
        {f_0602FACE, V{e::kScriptStart, kSound}, V{e::kScriptStep, e::kMovePlanar, kQueue15}, 0x06070768, 0x6B0,
         0x06063258, 34},
    };
    for (const Case& c : cases) {
        for (u32 p : {0u, 1u}) {
            SetUp();
            phase(p);
            velocity(0x60000, 0x50000, 0xFFFD0000);
            EXPECT_EQ(frame(c.fn), c.setup);
            EXPECT_EQ(phase(), 2u);
            EXPECT_EQ(get8(kSlot + slot::kCredit), 0u);
            EXPECT_EQ(get8(kSlot + slot::kHit), 0u);
            EXPECT_EQ(get16(kSlot + slot::kDrawMode), 0x80u);
            EXPECT_EQ(get32(kSlot + slot::kPatternTable), c.patterns);
            EXPECT_EQ(get16(kSlot + slot::kPattern), 1u);
            EXPECT_EQ(get16(kSlot + slot::kColour), c.colour);
            EXPECT_EQ(calls_of(e::kScriptStart)[0].r5, c.script);
            EXPECT_EQ(calls_of(kSound)[0].r4, c.sound);
            // Only the burst spawned fresh starts at rest on x and y.
            const bool rest = c.fn == f_0602FACE && p == 0;
            EXPECT_EQ(get32(kSlot + slot::kVelocityX), rest ? 0u : 0x60000u);
            EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0xFFFD0000u);
            if (c.fn != f_0602FACE) {
                EXPECT_EQ(calls_of(e::kVelocitySteps)[0].r5, 60u);
                const Call g = calls_of(kGroup)[0];
                EXPECT_EQ(g.r4, kRecord);
                EXPECT_EQ(g.r5, 0x06066830u);
                EXPECT_EQ(g.r6, 0x140u);
                EXPECT_EQ(ctx.r[7], 0x8040u);
            }
        }
        put32(p_stv::kScrollStepXYZ, 0x00030000);
        put32(p_stv::kScrollStepXYZ + 4, 0xFFFFFFFF);
        velocity(0x10, 0x20, 0x30);
        EXPECT_EQ(frame(c.fn), c.run);
        if (c.fn == f_0602FACE) {
            EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x10u + 0x18000u);
            EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0x20u - 1u);
            EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0x30u);
        }
        // The script's end frees the slot without a move or a draw.
        g_answers = {0xFFFFFFFF};
        EXPECT_EQ(frame(c.fn), V{e::kScriptStep});
        EXPECT_EQ(get8(kSlot), 0u);
        // Phases past 2 do nothing.
        put8(kSlot, 5);
        phase(3);
        EXPECT_TRUE(frame(c.fn).empty());
    }
}

TEST_F(EffectObjects, WreckCountsDownDropsPuffsAndExplodes) {
    for (SH2Fn fn : {f_0602FC80, f_0603037E}) {
        SetUp();
        phase(0);
        g_answers = {0xFFE0}; // countdown (0 & 0x1F) + 30
        std::vector<u32> setup = frame(fn);
        EXPECT_EQ(get16(kSlot + slot::kColour), 0x1234u);
        EXPECT_EQ(get8(kSlot + slot::kCredit), 0u);
        EXPECT_EQ(get16(kSlot + slot::kWord112), 29u); // the set-up frame counts
        EXPECT_EQ(calls_of(e::kVelocitySteps)[0].r5, 120u);
        EXPECT_EQ(calls_of(kGroup)[0].r5, 0x06066898u);
        EXPECT_EQ(phase(), 2u);
        std::vector<u32> tail{e::kSlowVelocity, e::kSlowExtra, e::kMove};
        if (fn == f_0603037E) tail.push_back(e::kScrollDrift);
        tail.push_back(kAppend);
        EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), setup.rbegin()));
        // Puffs at 24, 18, 12, 6 from the top of the effect range, at rest.
        std::vector<u32> drops;
        for (u32 f = 2; f < 30; f++) {
            put32(kChild + slot::kVelocityX, 7);
            const size_t before = g_spawns.size();
            frame(fn);
            if (g_spawns.size() > before) {
                drops.push_back(get16(kSlot + slot::kWord112));
                EXPECT_EQ(get32(kChild + slot::kVelocityX), 0u);
            }
        }
        EXPECT_EQ(drops, (std::vector<u32>{24, 18, 12, 6}));
        EXPECT_EQ(g_spawns[0].handler, 0x0602B954u);
        EXPECT_EQ(g_spawns[0].count, 0x8040u);
        EXPECT_EQ(g_spawns[0].first, 0x140u);
        EXPECT_EQ(g_spawns[0].w94, 0u);
        EXPECT_EQ(g_spawns[0].w112, 0u);
        // The 30th frame explodes, with a plain sound call, and still moves and draws.
        const std::vector<u32> last = frame(fn);
        EXPECT_EQ(phase(), 3u);
        expect_blast_look();
        EXPECT_EQ(calls_of(kGroup)[0].r5, 0x06066818u);
        EXPECT_EQ(calls_of(kGroup)[0].r6, 0x140u);
        EXPECT_EQ(last.back(), kAppend);
        EXPECT_EQ(calls_of(kSound).size(), 1u);
        // No free slot: nothing dropped, nothing written.
        SetUp();
        phase(2);
        put16(kSlot + slot::kWord112, 7);
        g_spawn_answer = 0;
        frame(fn);
        EXPECT_EQ(g_spawns.size(), 1u);
        g_answers = {0xFFFFFFFF};
        phase(3);
        EXPECT_EQ(frame(fn), std::vector<u32>{e::kScriptStep});
        EXPECT_EQ(get8(kSlot), 0u);
    }
}

TEST_F(EffectObjects, WanderingFlyersSteerDropAndBurst) {
    // Variant A: two draws (timer, heading turn); variant B five.
    SetUp();
    phase(0);
    put16(kSlot + slot::kSpeed, 0x0100);
    put16(kSlot + slot::kHeading, 0xFFF0);
    velocity(0xFFFFFFFD, 5, 0);
    g_answers = {0x1F + 0x20, 0x0123}; // timer 61, turn 0x123 - 0x800
    frame(f_0602FE16);
    EXPECT_EQ(get16(kSlot + slot::kWord112), 60u);
    EXPECT_EQ(get16(kSlot + slot::kWord114), 0xF923u);
    EXPECT_EQ(get16(kSlot + slot::kHeading), u16(0xFFF0 + 0xF923));
    EXPECT_EQ(calls_of(e::kRandom).size(), 2u);
    const Call v = calls_of(kVector)[0];
    EXPECT_EQ(v.r4, exts16(0xFFF0 + 0xF923));
    EXPECT_EQ(v.r6, 0x100u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x100u - 3); // the stand-in's vector added
    EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0x300u);
    EXPECT_EQ(calls_of(e::kCapSpeed)[0].r5, 0x10000u);
    EXPECT_TRUE(g_spawns.empty()); // 60 is no multiple of 8
    // Drops at 56, 48, ... 8 with half the velocity, rounded toward zero
    // (a zero speed steers by a zero vector).
    put16(kSlot + slot::kSpeed, 0);
    std::vector<u32> drops;
    for (u32 f = 2; f <= 60; f++) {
        velocity(0xFFFFFFFD, 5, 0);
        const size_t before = g_spawns.size();
        frame(f_0602FE16);
        if (g_spawns.size() > before) {
            drops.push_back(get16(kSlot + slot::kWord112));
            EXPECT_EQ(get32(kChild + slot::kVelocityX), 0xFFFFFFFFu);
            EXPECT_EQ(get32(kChild + slot::kVelocityY), 2u);
        }
    }
    EXPECT_EQ(drops, (std::vector<u32>{56, 48, 40, 32, 24, 16, 8}));
    EXPECT_EQ(g_spawns[0].handler, kExplosion);
    EXPECT_EQ(g_spawns[0].count, 64u);
    // The 61st frame bursts: no drop, the blast look, the burst group, then moved and drawn.
    const size_t before = g_spawns.size();
    const std::vector<u32> last = frame(f_0602FE16);
    EXPECT_EQ(g_spawns.size(), before);
    EXPECT_EQ(phase(), 3u);
    expect_blast_look();
    EXPECT_EQ(calls_of(kGroup)[0].r5, 0x06066818u);
    EXPECT_EQ(calls_of(kSound)[0].r4, 32u);
    EXPECT_EQ(last, (std::vector<u32>{kVector, e::kCapSpeed, e::kScriptStart, e::kVelocitySteps, kGroup, kSound,
                                      e::kSlowExtra, e::kMove, kAppend}));
    // Exploding: slowed, moved, drawn; the script's end frees the slot.
    EXPECT_EQ(frame(f_0602FE16),
              (std::vector<u32>{e::kScriptStep, e::kSlowVelocity, e::kSlowExtra, e::kMove, kAppend}));
    g_answers = {0x80000000};
    EXPECT_EQ(frame(f_0602FE16), std::vector<u32>{e::kScriptStep});
    EXPECT_EQ(get8(kSlot), 0u);

    // Variant B: a drop before the kick (R2 heading, R1 pitch, length 0x400),
    // a pitch turn, the cap 2.0 above the speed, and a drop at a timer of 36.
    SetUp();
    phase(1);
    put16(kSlot + slot::kSpeed, 0);
    put16(kSlot + slot::kPitch, 0x0010);
    velocity(8, 0, 0);
    g_answers = {0x11112222, 0x33334444, 0x27, 0x0800, 0x0FFF};
    frame(f_0602FFE6);
    ASSERT_EQ(g_spawns.size(), 2u); // the set-up's drop and timer 36's
    const std::vector<Call> kicks = calls_of(kVector);
    ASSERT_EQ(kicks.size(), 2u);
    EXPECT_EQ(kicks[0].r4 & 0xFFFF, 0x4444u);
    EXPECT_EQ(kicks[0].r5 & 0xFFFF, 0x2222u);
    EXPECT_EQ(kicks[0].r6, 0x400u);
    EXPECT_EQ(get16(kSlot + slot::kWord112), 36u);
    EXPECT_EQ(get16(kSlot + slot::kWord114), 0u);
    EXPECT_EQ(get16(kSlot + slot::kWord116), 0x07FFu);
    EXPECT_EQ(get16(kSlot + slot::kPitch), 0x080Fu);
    EXPECT_EQ(calls_of(e::kCapSpeed)[0].r5, 0x20000u);
    EXPECT_EQ(calls_of(e::kRemainder)[0].r4, 36u);
    EXPECT_EQ(calls_of(e::kRandom).size(), 5u);
}

} // namespace
} // namespace enemies_test
