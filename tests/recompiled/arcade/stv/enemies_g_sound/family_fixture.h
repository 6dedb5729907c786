// Set-up for the scripted enemy family's tests: the callees whose effect the
// tests choose or only log stood in (random numbers, animation steps, hit and
// background tests, draws, shots, sounds, the set-up record re-read, the part
// placements), the rest of the program's routines run as they are; an enemy
// slot with a run of child records and direction tables of made-up factors.
#pragma once
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace family_test {

using namespace enemies_test;
namespace field = p_stv::enemies_g::slot;
namespace rec = p_stv::enemies_g::rec;
using p_stv::enemies_g::kExplosionKindTable;

constexpr u32 kRandom = 0x06058176, kSetUp = 0x060458D8, kShots = 0x06042974, kSound = 0x06011B44;
constexpr u32 kStep = 0x0601417A, kHit = 0x0602535C, kBackground = 0x06026BD0, kFragments = 0x0602826E;
constexpr u32 kDraw = 0x0600E352, kDrawVariant = 0x0600E63A, kDrawFlat = 0x0600ECAA;
constexpr u32 kParts = 0x06040E2C, kTurnedParts = 0x06040E88, kPartAt = 0x0604105C;
constexpr u32 kViewCopies = 0x06040B68, kViewCopy = 0x06040AD0, kCentreCopy = 0x0604086A;
constexpr u32 kFormationShot = 0x06044F0A, kScrollShare = 0x0604A3DC;
constexpr u32 kExit = 0x060484EE, kRing = 0x060487AE, kLanding = 0x06045706, kNextFormation = 0x060461F0;
constexpr u32 kPuff = 0x0602B954;

const u32 kEnemy = enemies_test::slot(100);
const u32 kRecord = kEnemy + 16;
constexpr u32 kChildren = 0x060B799C;    // the enemy's run of child records
constexpr u32 kSetupRecord = 0x060F2000; // its enemy_setup_record
constexpr u32 kOffsetList = 0x060F2100;
constexpr u32 kEntry = 0x060C1BB4; // a linked entry

// Answers of the stood-in routines, in turn; the default once a queue is empty.
inline std::deque<u32> g_random, g_step, g_hit, g_background, g_fragment;
inline std::vector<std::vector<u32>> g_templates; // templates handed to the formation shot

inline u32 take(std::deque<u32>& q, u32 otherwise) {
    if (q.empty()) return otherwise;
    const u32 v = q.front();
    q.pop_front();
    return v;
}
template <u32 Target, std::deque<u32>* Answers, u32 Otherwise> void answer(SH2Context& ctx) {
    log_call(Target, ctx);
    ctx.r[0] = take(*Answers, Otherwise);
    rts(ctx);
}
inline void fragment_stand_in(SH2Context& ctx) {
    g_calls.push_back({kFragments, ctx.r[4], ctx.r[5], ctx.r[6] << 16 | ctx.r[7]});
    ctx.r[0] = take(g_fragment, 0);
    rts(ctx);
}
inline void formation_shot_stand_in(SH2Context& ctx) {
    log_call(kFormationShot, ctx);
    std::vector<u32> t;
    for (u32 k = 0; k < 9; k++)
        t.push_back(ld32(ctx.r[15] + 4 * k));
    g_templates.push_back(t);
    rts(ctx);
}
// The part placements log r5 and r6 with r7 in place of r6 where it matters.
inline void view_copies_stand_in(SH2Context& ctx) {
    g_calls.push_back({kViewCopies, ctx.r[4], ctx.r[5], ctx.r[6] << 16 | (ctx.r[7] & 0xFFFF)});
    rts(ctx);
}

class FamilyTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        g_random.clear();
        g_step.clear();
        g_hit.clear();
        g_background.clear();
        g_fragment.clear();
        g_templates.clear();
        stand_in(kRandom, answer<kRandom, &g_random, 0>);
        stand_in(kStep, answer<kStep, &g_step, 0>);
        stand_in(kHit, answer<kHit, &g_hit, 0>);
        stand_in(kBackground, answer<kBackground, &g_background, 0xFFFFFFFF>);
        stand_in(kFragments, fragment_stand_in);
        stand_in(kFormationShot, formation_shot_stand_in);
        stand_in(kViewCopies, view_copies_stand_in);
        stand_in(kSetUp, logging<kSetUp>);
        stand_in(kShots, logging<kShots>);
        stand_in(kSound, logging<kSound>);
        stand_in(kDraw, logging<kDraw>);
        stand_in(kDrawVariant, logging<kDrawVariant>);
        stand_in(kDrawFlat, logging<kDrawFlat>);
        stand_in(kParts, logging<kParts>);
        stand_in(kTurnedParts, logging<kTurnedParts>);
        stand_in(kPartAt, logging<kPartAt>);
        stand_in(kViewCopy, logging<kViewCopy>);
        stand_in(kCentreCopy, logging<kCentreCopy>);
        stand_in(kScrollShare, logging<kScrollShare>);
        // Direction factors: the y table starts a quarter into the x table,
        // so x = 0x100 + h and y = 0x140 + h.
        for (u32 i = 0; i < 256 + 64; i++)
            put16(kDirectionXTable + 2 * i, 0x100 + i);
        put32(kEnemy + field::kChildren, kChildren);
        put32(kEnemy + field::kSetupRecord, kSetupRecord);
        put32(kEnemy + field::kEntry, kEntry);
        put8(kEnemy, 0xFF);
    }
    // One frame of handler fn on the enemy's slot; r8-r14 and r15 come back.
    void frame(SH2Fn fn, u32 obj = 0) {
        ctx.r[4] = obj ? obj : kEnemy;
        mark_saved();
        run(fn);
        expect_saved();
    }
    static u32 child(u32 k) { return kChildren + 96 * k; }
    // Targets of the logged calls, in order, of those listed.
    std::vector<u32> targets(std::initializer_list<u32> of) const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            for (u32 t : of)
                if (c.target == t) out.push_back(t);
        return out;
    }
    u32 count(u32 target) const { return u32(calls_of(target).size()); }
    // The records handed to a draw routine, in order.
    std::vector<u32> drawn(u32 draw) const {
        std::vector<u32> out;
        for (const Call& c : calls_of(draw))
            out.push_back(c.r4);
        return out;
    }
    static u32 handler(u32 s) { return get32(s + 4); }
};

} // namespace family_test
