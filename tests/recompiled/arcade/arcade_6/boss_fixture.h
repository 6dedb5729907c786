// The stage 6 boss's tests: every callee stood in, the spawners recording
// the long stacked for them, the clamp writing its work long as the main
// program's does.
#pragma once
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace arcade_6_test {

// The slot under test; SetUp marks it live after the base fixture has prepared memory.
constexpr u32 kBoss = slot_at(210);
constexpr u32 kHitPoints = 0x06027B5C, kBossParts = 0x0602EFC0, kScriptStart = 0x06030BDC, kScript = 0x06030D30;
constexpr u32 kSteps3 = 0x06014E84, kSteps = 0x06014EFE, kSlowDown = 0x060150DE, kMove = 0x06014412;
constexpr u32 kHitsFirst = 0x06024998, kHits = 0x06024A90, kChoose = 0x0602E804, kDirection = 0x06031E14;
constexpr u32 kVelocity = 0x060315C4, kClamp = 0x0602E928, kScore = 0x06026F26, kDebris = 0x0602EBDC;
constexpr u32 kBossBit = 0x06027864, kRemoveKinds = 0x06037A3A, kResult = 0x0603764A, kQueue = 0x0600E352;
constexpr u32 kSpawn = 0x06005D8C, kSpawnDown = 0x06005CD8, kVolley = 0x0602F07E, kAimAt = 0x0602E6AC;
constexpr u32 kClampLong = 0x060CF314;

// A call with its fifth argument, which the SH-2 calling convention passes on the stack rather
// than in r4 to r7.
struct Stacked {
    u32 at, r4, r5, r6, r7, fifth;
    bool operator==(const Stacked&) const = default;
};
inline std::vector<Stacked> g_stacked;
template <u32 A>
void stacked(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_stacked.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15])});
    ctx.r[0] = 0;
    rts(ctx);
}
// The signed distance from r4 to r5 is limited to r6 either way: from 0x100 to 0x400 with a step
// of 0x200 gives 0x200, and the reverse gives -0x200. The step must not be negative. The result
// goes to kClampLong alone; r0 gets an unrelated pattern, so code that took it from there would
// fail its test.
inline void clamp(SH2Context& ctx) {
    g_calls.push_back({kClamp, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    const i32 d = i32(ctx.r[5] - ctx.r[4]), s = i32(ctx.r[6]);
    st32(kClampLong, u32(d > s ? s : d < -s ? -s : d));
    ctx.r[0] = 0x5A5A5A5A;
    rts(ctx);
}
// Slots handed out by spawn in order. Once the queue is empty spawn returns 0, which is how a test
// makes a spawn fail.
inline std::deque<u32> g_spawned;
inline void spawn(SH2Context& ctx) {
    g_calls.push_back({kSpawn, ctx.r[4], ctx.r[5], ctx.r[6], 0});
    ctx.r[0] = 0;
    if (!g_spawned.empty()) {
        ctx.r[0] = g_spawned.front();
        g_spawned.pop_front();
    }
    rts(ctx);
}

class BossTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kHitPoints, kScriptStart, kScript, kSteps3, kSteps, kSlowDown, kMove, kHitsFirst, kHits, kChoose,
               kDirection, kVelocity, kScore, kDebris, kBossBit, kRemoveKinds, kResult, kQueue, kSpawnDown,
               kAimAt>();
        stand_in(kBossParts, stacked<kBossParts>);
        stand_in(kVolley, stacked<kVolley>);
        stand_in(kClamp, clamp);
        stand_in(kSpawn, spawn);
        // Both lists are globals that outlive a test, so they are emptied here; a test must queue
        // its slots after SetUp.
        g_stacked.clear();
        g_spawned.clear();
        put8(kBoss, 0xA4);
    }
    void frame() { handler(p_arcade_6::f_060E6660, kBoss); }
    // A fight frame that neither re-aims nor is hit: the attack machine runs.
    void fight_frame() {
        // These two writes happen on each call, so a test cannot hold its own phase or value at
        // +64 across fight frames.
        put8(kBoss + 2, 2);
        put32(kBoss + 64, 1);
        frame();
    }
};

} // namespace arcade_6_test
