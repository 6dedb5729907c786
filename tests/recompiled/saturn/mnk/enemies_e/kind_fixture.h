// Shared set-up for the tests of the kind handlers and the effects beside
// them: the remains tests' recorders plus recording stand-ins for the
// animation, drawing, sound and movement routines (each logs its call in
// order; the movers also move), the phase-word step as the game computes it,
// and an enemy slot with the fields the handlers read.
#pragma once
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace kind_test {
using namespace remains_test;
namespace ks = p_mnk::kind_slot;
namespace kd = p_mnk::kind_data;

constexpr u32 kEnemy = slot_at(60);
constexpr u32 kAnimationStep = 0x0601612A;
constexpr u32 kAnimationStart = 0x0601617C;
constexpr u32 kDrawScaled = 0x0600E6E6; // perspective at 1.5
constexpr u32 kDrawPlain = 0x0600DF42;  // perspective at 1.0
constexpr u32 kDrawFlat = 0x0600F03E;   // appended, not projected
constexpr u32 kScroll = 0x0602AAF4;
constexpr u32 kMove = 0x06016330;
constexpr u32 kSound = 0x060505D4;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kPhaseStep = 0x06031A92;
constexpr u32 kActivate = 0x06007EC8;
constexpr u32 kRelease = 0x0601788A;
constexpr u32 kScrollStepAt = 0x060900C8;
constexpr u32 kWrapFlag = 0x060D6E68;
constexpr u32 kKindTable[9] = {0x0602C28C, 0x0602C422, 0x0602C5C0, 0x0602C330, 0x0602C500,
                               0x0602C69E, 0x0604D512, 0x0604D6B0, 0x0604D882};

inline void animation_start(SH2Context& c) {
    log().push_back({kAnimationStart, c.r[4], c.r[5], 0, 0, {}});
    put32(c.r[4] + 88, c.r[5]);
    put_bytes(c.r[4] + 2, {0, 0});
    c.r[0] = 0;
    rts(c);
}
inline void scroll(SH2Context& c) {
    log().push_back({kScroll, c.r[4], 0, 0, 0, {}});
    for (u32 k = 0; k < 12; k += 4)
        put32(c.r[4] + 48 + k, get32(c.r[4] + 48 + k) + get32(kScrollStepAt + k));
    rts(c);
}
inline void move(SH2Context& c) {
    log().push_back({kMove, c.r[4], 0, 0, 0, {}});
    for (u32 k = 0; k < 12; k += 4)
        put32(c.r[4] + 52 + k, get32(c.r[4] + 52 + k) + get32(c.r[4] + 64 + k));
    rts(c);
}
// The 8.8 phase-word step: the wrap flag, the sum and its remainder at r6 whole units.
inline void phase_step(SH2Context& c) {
    log().push_back({kPhaseStep, c.r[4], c.r[5], c.r[6], 0, {}});
    put_bytes(kWrapFlag, {0});
    u32 word = (get16(c.r[4]) + c.r[5]) & 0xFFFF;
    const u32 limit = (c.r[6] * 256) & 0xFFFF;
    if (word >= limit) {
        word = limit == 0 ? 0 : word % limit;
        put_bytes(kWrapFlag, {0xFF});
    }
    put16(c.r[4], word);
    c.r[0] = word >> 8;
    rts(c);
}

class KindTest : public RemainsTest {
  protected:
    void SetUp() override {
        RemainsTest::SetUp();
        stand_in(kAnimationStep, recorder<kAnimationStep>);
        stand_in(kAnimationStart, animation_start);
        stand_in(kDrawScaled, recorder<kDrawScaled>);
        stand_in(kDrawPlain, recorder<kDrawPlain>);
        stand_in(kDrawFlat, recorder<kDrawFlat>);
        stand_in(kScroll, scroll);
        stand_in(kMove, move);
        stand_in(kSound, recorder<kSound>);
        stand_in(kDirection, recorder<kDirection>);
        stand_in(kPhaseStep, phase_step);
        put_vec(kCameraPosition, fx(1), fx(2), fx(200));
    }
    // An active slot in the given phase at (x, y, z).
    void make_enemy(u32 phase, u32 script_word, u32 x = fx(10), u32 y = fx(20), u32 z = fx(30)) {
        put_bytes(kEnemy, {1, 0, u8(phase), 0});
        put32(kEnemy + 4, 0x0604C022);
        put16(kEnemy + ks::kScriptWord, script_word);
        put_vec(kEnemy + ks::kX, x, y, z);
    }
    void handle_enemy(SH2Fn f) {
        mark_saved();
        call(f, kEnemy);
        expect_saved();
    }
    // The animation step's answers for the coming frames.
    static void steps(std::initializer_list<u32> results) {
        for (u32 r : results)
            answers()[kAnimationStep].push_back(r);
    }
    // The sound requests as (code, parameter) pairs.
    std::vector<std::pair<u32, u32>> requests() const {
        std::vector<std::pair<u32, u32>> r;
        for (const Call& c : calls_to(kSound))
            r.push_back({c.r4, c.r5});
        return r;
    }
};

} // namespace kind_test
