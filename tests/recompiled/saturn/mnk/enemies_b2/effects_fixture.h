// Shared set-up for the tests of the effect objects: stand-ins that record
// the sound requests, the bearing asked for and the group spawns,
// and a toward step that does what the game's does.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace effects_test {
using namespace enemies_test;
using namespace helper_slot;

constexpr u32 kEffect = slot_at(350);
constexpr u32 kCount = 0x060B59BE;

struct Request {
    u32 code, parameter;
    bool operator==(const Request&) const = default;
};
struct Spawn {
    u32 record, list, first, count;
    bool operator==(const Spawn&) const = default;
};

// Everything the stand-ins saw, in order of calls where it matters.
struct Seen {
    std::vector<Request> requests;
    std::vector<Spawn> spawns;
    std::vector<u32> order; // callee addresses
    u32 direction = 0;      // the answer of the bearing
    u32 direction_args[2] = {};
};
inline Seen& seen() {
    static Seen s;
    return s;
}

namespace effect_stand_ins {
inline void sound_request(SH2Context& c) {
    seen().order.push_back(enemy_callee::kSoundRequest);
    seen().requests.push_back({c.r[4], c.r[5]});
    c.r[0] = 3;
    rts(c);
}
inline void vector_direction(SH2Context& c) {
    seen().order.push_back(enemy_callee::kVectorDirection);
    seen().direction_args[0] = c.r[4];
    seen().direction_args[1] = c.r[5];
    c.r[0] = seen().direction;
    rts(c);
}
inline void group_spawn(SH2Context& c) {
    seen().order.push_back(b2_callee::kGroupSpawn);
    seen().spawns.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
    c.r[0] = 0;
    rts(c);
}
// r4 moved toward r5 by r6, or onto it when no farther than the step.
inline void toward(SH2Context& c) {
    const i32 d = i16(u16(c.r[5] - c.r[4]));
    const i32 step = i32(c.r[6]);
    if (d == 0)
        c.r[0] = c.r[4];
    else if (d > 0)
        c.r[0] = d > step ? c.r[4] + c.r[6] : c.r[5];
    else
        c.r[0] = -d > step ? c.r[4] - c.r[6] : c.r[5];
    rts(c);
}
} // namespace effect_stand_ins

class EffectTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        seen() = {};
        stand_in(enemy_callee::kSoundRequest, effect_stand_ins::sound_request);
        stand_in(enemy_callee::kVectorDirection, effect_stand_ins::vector_direction);
        stand_in(b2_callee::kGroupSpawn, effect_stand_ins::group_spawn);
        stand_in(b2_callee::kToward, effect_stand_ins::toward);
        put_vec(kCameraPosition, 0x50000, 0, 0x2000000);
        put_script(kExplosionScript, {{1, 1, 0}, {2, 0, 0}, {3, 0, 0x80}});
        put_script(kLargeExplosionScript, {{4, 1, 0}, {5, 0, 0}, {6, 0, 0x80}});
    }
    void install(u32 phase, u32 start_scale = 0x100, u32 second_scale = 0x200) {
        put_bytes(kEffect, {1, 0, u8(phase), 0});
        put_vec(kEffect + kX, 0x10000, 0x20000, 0x30000);
        put_vec(kEffect + kVelocityX, 0x100, 0x200, 0x300);
        put_bytes(kEffect + enemy_slot::kPlayerBits, {0x21, 0xC1});
        put16(kEffect + b2_slot::kStartScale, start_scale);
        put16(kEffect + b2_slot::kStartSecondScale, second_scale);
        put16(kEffect + kScale, 0x7777);
        put16(kEffect + kPerspectiveScale, 0x6666);
    }
    void step(SH2Fn f) {
        ctx.r[4] = kEffect;
        mark_saved();
        run(f);
        expect_saved();
    }
};

} // namespace effects_test
