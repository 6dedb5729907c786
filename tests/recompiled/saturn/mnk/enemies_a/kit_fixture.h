// Shared set-up for the tests of the enemies' per-frame kit: the enemy-test
// stand-ins plus the direction routine and the byte copy, recorded in order.
#pragma once
#include <cmath>
#include <numbers>

#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace kit_test {
using namespace enemies_test;

constexpr u32 kDirectionEntry = 0x060355B8;
constexpr u32 kByteCopyEntry = 0x06056998;
constexpr u32 kZeroVectorAngle = 0x40; // the direction stand-in's answer for (0, 0)
constexpr u32 kShip1 = 0x0607E978;
constexpr u32 kShip2 = 0x0607E978 + 192;

// The byte angle of (x, y): 0 toward -y, 64 toward +x, to the nearest step.
inline u32 angle_of(u32 x, u32 y) {
    const double a = std::atan2(double(i32(x)), -double(i32(y))) * 128.0 / std::numbers::pi;
    return exts8(u32(i32(std::lround(a))) & 0xFF);
}

struct Direction {
    u32 x, y;
};
inline std::vector<Direction>& directions() {
    static std::vector<Direction> d;
    return d;
}

namespace kit_stand_ins {
inline void direction(SH2Context& c) {
    directions().push_back({c.r[4], c.r[5]});
    if (c.r[4] == 0 && c.r[5] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = kZeroVectorAngle;
    } else {
        c.r[0] = angle_of(c.r[4], c.r[5]);
    }
    rts(c);
}
inline void byte_copy(SH2Context& c) {
    calls()[kByteCopyEntry]++;
    for (u32 i = 0; i < c.r[0]; i++)
        put_bytes(c.r[1] + i, {u8(get8(c.r[2] + i))});
    c.r[1] += c.r[0];
    c.r[0] = 0;
    rts(c);
}
} // namespace kit_stand_ins

class KitTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        directions().clear();
        stand_in(kDirectionEntry, kit_stand_ins::direction);
        stand_in(kByteCopyEntry, kit_stand_ins::byte_copy);
    }
    void players(bool p1, bool p2) { put_bytes(kPlayerPresent, {u8(p1 ? 1 : 0), u8(p2 ? 0x80 : 0)}); }
    void player_at(u32 p, u32 x, u32 y, u32 z) { put_vec(kPlayerPositions + 12 * p, x, y, z); }
    int randoms() { return calls()[helper_callee::kRandom]; }
};

} // namespace kit_test
