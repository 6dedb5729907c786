// Shared set-up for the tests of the large-enemy kit: the enemy-test
// stand-ins plus the whole-to-16.16 conversion, the nearer player's distance
// and direction and the off-screen test, each recording what it was given.
#pragma once
#include <cstdlib>
#include <vector>

#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace kit_d_test {
using namespace enemies_test;

constexpr u32 kRun = 0x060BF44C + 4 * 96; // a run inside the first shot_lists pool
constexpr u32 kPart = 0x060BC448;         // part_pool's first record
constexpr u32 kList = 0x06031000;         // offset lists and tables
constexpr u32 kWord = 0x06031800;         // a control or flag word

struct Call {
    u32 address, r4, r5;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
struct Answers {
    u32 distance = 0, direction = 0;
};
inline Answers& answers() {
    static Answers a;
    return a;
}

namespace kit_stand_ins {
inline void int_to_fixed(SH2Context& c) {
    log().push_back({kit_callee::kIntToFixed, c.r[4], 0});
    c.r[0] = c.r[4] << 16;
    rts(c);
}
inline void nearest_distance(SH2Context& c) {
    log().push_back({kit_callee::kNearestDistance, c.r[4], 0});
    c.r[0] = answers().distance;
    rts(c);
}
inline void player_direction(SH2Context& c) {
    log().push_back({kit_callee::kPlayerDirection, c.r[4], 0});
    c.r[0] = answers().direction;
    rts(c);
}
// The screen box 352 x 224 about the centre, widened by the margin.
inline void off_screen(SH2Context& c) {
    log().push_back({kit_callee::kOffScreen, c.r[4], c.r[5]});
    const i32 margin = i16(c.r[5]);
    const i32 x = i16(get16(c.r[4] + 12)), y = i16(get16(c.r[4] + 14));
    const bool inside = std::abs(x) < 176 + margin && std::abs(y) < 112 + margin;
    c.r[0] = inside ? 0 : 0xFFFFFFFF;
    rts(c);
}
} // namespace kit_stand_ins

class KitTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        log().clear();
        answers() = {};
        stand_in(kit_callee::kIntToFixed, kit_stand_ins::int_to_fixed);
        stand_in(kit_callee::kNearestDistance, kit_stand_ins::nearest_distance);
        stand_in(kit_callee::kPlayerDirection, kit_stand_ins::player_direction);
        stand_in(kit_callee::kOffScreen, kit_stand_ins::off_screen);
    }
    // The r4 values of the conversions made so far, in order.
    std::vector<u32> converted() const {
        std::vector<u32> v;
        for (const Call& c : log())
            if (c.address == kit_callee::kIntToFixed) v.push_back(c.r4);
        return v;
    }
    u32 record(u32 k) const { return kRun + 96 * k; }
    void give_run(u32 slot = kSlot) { put32(slot + kit_slot::kRun, kRun); }
    // A call with longs pushed on the caller's stack, first at its r15.
    u32 call_stacked(SH2Fn f, u32 r4, u32 r5, u32 r6, u32 r7, std::initializer_list<u32> stacked) {
        const u32 sp = kStack - 4 * u32(stacked.size());
        u32 at = sp;
        for (u32 v : stacked) {
            put32(at, v);
            at += 4;
        }
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        ctx.r[15] = sp;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        return ctx.r[0];
    }
    int count(u32 address) { return calls()[address]; }
};

} // namespace kit_d_test
