// Shared set-up for the tests of hit registration and application, the
// contact pushes, the map cell tests and the score awards: the hit-routine
// fixture plus recording stand-ins for the direction routine, the signed
// remainder, the raw sound request, the lives redraw and the award flash.
#pragma once
#include <cmath>
#include <numbers>

#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace contact_test {
using namespace hits_test;

constexpr u32 kRuntimeError = 0x060D84C4;
constexpr u32 kSoundRaw = 0x060505D0;
constexpr u32 kZeroVectorAngle = 0x40; // what the direction stand-in gives for (0, 0)

// The byte angle of (x, y): 0 toward -y, 64 toward +x, to the nearest step.
inline u32 angle_of(u32 x, u32 y) {
    const double a = std::atan2(double(i32(x)), -double(i32(y))) * 128.0 / std::numbers::pi;
    return exts8(u32(i32(std::lround(a))) & 0xFF);
}

namespace contact_stand_ins {
inline void direction(SH2Context& c) {
    record(hit_callee::kDirection, c);
    if (c.r[4] == 0 && c.r[5] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = kZeroVectorAngle;
    } else {
        c.r[0] = angle_of(c.r[4], c.r[5]);
    }
    rts(c);
}
inline void signed_remainder(SH2Context& c) {
    record(hit_callee::kSignedRemainder, c);
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    }
    rts(c);
}
template <u32 A> inline void recorder(SH2Context& c) {
    record(A, c);
    rts(c);
}
} // namespace contact_stand_ins

class ContactTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        stand_in(hit_callee::kDirection, contact_stand_ins::direction);
        stand_in(hit_callee::kSignedRemainder, contact_stand_ins::signed_remainder);
        stand_in(kSoundRaw, contact_stand_ins::recorder<kSoundRaw>);
        stand_in(hit_callee::kLivesRedraw, contact_stand_ins::recorder<hit_callee::kLivesRedraw>);
        stand_in(hit_callee::kAwardFlash, contact_stand_ins::recorder<hit_callee::kAwardFlash>);
    }
    // Calls of one callee, in order.
    static std::vector<Call> calls_of(u32 address) {
        std::vector<Call> v;
        for (const Call& c : log())
            if (c.address == address) v.push_back(c);
        return v;
    }
};

} // namespace contact_test
