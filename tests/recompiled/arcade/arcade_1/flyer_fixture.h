// The flying enemy's test frame: its slot with a record run and a parent, and
// stand-ins for the main program's routines it calls, the arithmetic ones
// computing as the game's do so that results can be followed.
#pragma once
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "tests/recompiled/arcade/arcade_1/arcade_1_fixture.h"

namespace arcade_1_test {

using namespace p_arcade_1;

constexpr u32 kStepToward = 0x060415EC, kToFixed = 0x06057B4C, kSettle = 0x060417BE, kAccelerate = 0x06041698;
constexpr u32 kLimit = 0x06027B34, kDivide = 0x06053098, kRemainder = 0x060531F4, kClamp = 0x06027A60;
constexpr u32 kLinkedShift = 0x06042232, kPlaceOnRecord = 0x06044DA0, kTurnToward = 0x0602E8B2;

inline void to_fixed(SH2Context& c) {
    log().push_back({kToFixed, c.r[4], 0, 0, 0, 0});
    c.r[0] = c.r[4] << 16;
    rts(c);
}
inline void limit(SH2Context& c) {
    log().push_back({kLimit, c.r[4], c.r[5], 0, 0, 0});
    const i32 v = i32(c.r[4]), l = i32(c.r[5]);
    c.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(c);
}
inline void clamp(SH2Context& c) {
    log().push_back({kClamp, c.r[4], c.r[5], c.r[6], 0, 0});
    const i32 v = i16(c.r[4]), lo = i16(c.r[5]), hi = i16(c.r[6]);
    c.r[0] = u32(v < lo ? lo : v > hi ? hi : v);
    rts(c);
}
inline void divide(SH2Context& c) {
    log().push_back({kDivide, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}
inline void remainder(SH2Context& c) {
    log().push_back({kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}

// The turn as the main program makes it: r4 toward r5 the short way, by at
// most r6.
inline void turn_toward(SH2Context& c) {
    log().push_back({kTurnToward, c.r[4], c.r[5], c.r[6], 0, 0});
    const i32 d = i16(u16(c.r[5] - c.r[4])), step = i32(c.r[6]);
    c.r[0] = d > step ? c.r[4] + u32(step) : d < -step ? c.r[4] - u32(step) : c.r[5];
    rts(c);
}

class FlyerTest : public Arcade1Test {
  protected:
    static constexpr u32 kRun = 0x060BF000;
    void SetUp() override {
        Arcade1Test::SetUp();
        stand_in(kToFixed, to_fixed);
        stand_in(kLimit, limit);
        stand_in(kClamp, clamp);
        stand_in(kDivide, divide);
        stand_in(kRemainder, remainder);
        record<kStepToward>();
        record<kSettle>();
        record<kAccelerate>();
        record<kLinkedShift>();
        record<kPlaceOnRecord>();
        put32(kSlot + flyer::kRun, kRun);
        put32(kSlot + flyer::kParent, kParentSlot);
    }
    u32 record_at(u32 i) const { return kRun + 96 * i; }
};

} // namespace arcade_1_test
