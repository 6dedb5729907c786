// Shared set-up for the tests of the short-lived enemy parts and effects: the
// object helpers' library stand-ins plus the unsigned remainder, and calls
// that check the return and the stack.
#pragma once
#include <array>
#include <vector>

#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace enemies_test {
using namespace helpers_test;
using namespace p_mnk;

constexpr u32 kRandomSeed = 0x0607AD6C;
constexpr u32 kRuntimeError = 0x060D84C4;

constexpr u32 slot_at(u32 index) {
    return kObjectTable + index * kObjectSlotSize;
}
// The game's generator, for the expected values, and the seed after which
// it gives r.
inline u32 next_random(u32 seed) {
    return seed * 5 + 0x3573;
}
inline u32 seed_before(u32 r) {
    return (r - 0x3573) * 0xCCCCCCCDu;
}

namespace enemy_stand_ins {
inline void remainder(SH2Context& c) {
    calls()[enemy_callee::kRemainder]++;
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = c.r[1] % c.r[0];
    }
    c.r[1] = 0;
    rts(c);
}
// Sound codes requested at the default parameter, in order.
inline std::vector<u32>& sounds() {
    static std::vector<u32> s;
    return s;
}
inline void sound(SH2Context& c) {
    sounds().push_back(c.r[4]);
    rts(c);
}
// x, y velocity from the speed and heading of record r4, to the nearest of
// 256 directions.
inline void heading_velocity(SH2Context& c) {
    calls()[enemy_callee::kHeadingVelocity]++;
    const u32 rec = c.r[4];
    const i32 speed = i16(get16(rec + 72));
    if (speed == 0) {
        put32(rec + 48, 0);
        put32(rec + 52, 0);
    } else {
        const u32 i = u32(i32(i16(get16(rec + 78))) + 0x80) >> 8 & 0xFF;
        put32(rec + 48, u32(i32(i16(get16(kDirectionXTable + 2 * i))) * speed));
        put32(rec + 52, 0u - u32(i32(i16(get16(kDirectionYTable + 2 * i))) * speed));
    }
    rts(c);
}
// The 3D velocity from speed, pitch and heading, each angle to the nearest step.
inline void pitched_velocity(SH2Context& c) {
    calls()[enemy_callee::kPitchedVelocity]++;
    const u32 rec = c.r[4];
    const i32 s = i16(get16(rec + 72));
    const u32 h = u32(i32(i16(get16(rec + 78))) + 0x80) >> 8 & 0xFF;
    const u32 p = u32(i32(i16(get16(rec + 76))) + 0x80) >> 8 & 0xFF;
    auto dx = [](u32 i) { return i32(i16(get16(kDirectionXTable + 2 * i))); };
    auto dy = [](u32 i) { return i32(i16(get16(kDirectionYTable + 2 * i))); };
    if (s == 0) {
        put_vec(rec + 48, 0, 0, 0);
    } else if (get16(rec + 76) == 0) {
        put_vec(rec + 48, u32(dx(h) * s), 0u - u32(dy(h) * s), 0);
    } else {
        put_vec(rec + 48, u32(dx(h) * dy(p) * s / 256), 0u - u32(dy(h) * dy(p) * s / 256), u32(dx(p) * s));
    }
    rts(c);
}
// The hit test and the parent link answer what the test sets.
inline u32& hit_answer() {
    static u32 a;
    return a;
}
inline void hit_test(SH2Context& c) {
    calls()[enemy_callee::kHitTest]++;
    c.r[0] = hit_answer();
    rts(c);
}
inline u32& parent_answer() {
    static u32 a;
    return a;
}
inline void keep_on_parent(SH2Context& c) {
    calls()[enemy_callee::kKeepOnParent]++;
    c.r[0] = parent_answer();
    rts(c);
}
// The progress interpolations as the game computes them.
inline void progress_word(SH2Context& c) {
    const u32 p = get32(kGameProgress);
    c.r[0] = exts16(c.r[4]) + u32(i32((exts16(c.r[5]) - exts16(c.r[4])) * p) >> 8);
    rts(c);
}
inline void progress_long(SH2Context& c) {
    const u32 p = get32(kGameProgress), d = c.r[5] - c.r[4];
    const bool wide = i32(d) > 0x800000 || i32(d) < -0x800000;
    c.r[0] = c.r[4] + (wide ? u32(i32(d) >> 8) * p : u32(i32(d * p) >> 8));
    rts(c);
}
inline void z_toward_zero(SH2Context& c) {
    const i32 z = i32(get32(c.r[4] + 44)), step = i32(c.r[5]);
    put32(c.r[4] + 44, z >= step ? u32(z - step) : z <= -step ? u32(z + step) : 0);
    rts(c);
}
inline u32& damage_answer() {
    static u32 a;
    return a;
}
inline void damage_test(SH2Context& c) {
    calls()[enemy_callee::kDamageTest]++;
    c.r[0] = damage_answer();
    rts(c);
}
} // namespace enemy_stand_ins

class EnemyTest : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        stand_in(enemy_callee::kRemainder, enemy_stand_ins::remainder);
        stand_in(entry::kSoundRequestRaw, enemy_stand_ins::sound);
        stand_in(enemy_callee::kHeadingVelocity, enemy_stand_ins::heading_velocity);
        stand_in(enemy_callee::kHitTest, enemy_stand_ins::hit_test);
        stand_in(enemy_callee::kKeepOnParent, enemy_stand_ins::keep_on_parent);
        stand_in(enemy_callee::kProgressWord, enemy_stand_ins::progress_word);
        stand_in(enemy_callee::kProgressLong, enemy_stand_ins::progress_long);
        stand_in(enemy_callee::kZTowardZero, enemy_stand_ins::z_toward_zero);
        stand_in(enemy_callee::kDamageTest, enemy_stand_ins::damage_test);
        stand_in(enemy_callee::kPitchedVelocity, enemy_stand_ins::pitched_velocity);
        enemy_stand_ins::damage_answer() = 0;
        enemy_stand_ins::sounds().clear();
        enemy_stand_ins::hit_answer() = 0xFFFFFFFF;
        enemy_stand_ins::parent_answer() = kParentSlot;
        // A screen the centre of which every projected object sits at.
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 224);
    }
    // Display-list entries queued so far.
    u32 queued() { return get16(0x060B59BE); }
    void put_script(u32 at, const std::vector<std::array<u32, 3>>& entries) {
        for (const auto& e : entries) {
            put16(at, e[0]);
            put_bytes(at + 2, {u8(e[1]), u8(e[2])});
            at += 4;
        }
    }
    // Calls with a fifth argument pushed on the caller's stack.
    u32 call5(SH2Fn f, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, fifth);
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        return ctx.r[0];
    }
};

} // namespace enemies_test
