// Shared set-up for the spawner's tests: a spawner slot, a children's range
// and stand-ins for the draws, counts and aims they make.
#pragma once
#include <deque>

#include "tests/recompiled/saturn/mnk/enemies_b2/motion_fixture.h"

namespace spawner_test {
using namespace motion_test;

constexpr u32 kSpawner = kObjectTable + 7 * kObjectSlotSize;
constexpr u32 kFirstChild = 40;
constexpr u32 kChildHandler = 0x06033000;

inline u32 child(u32 i) {
    return kObjectTable + (kFirstChild + i) * kObjectSlotSize;
}

struct Draws {
    static std::deque<u32>& next() {
        static std::deque<u32> v;
        return v;
    }
    static int& made() {
        static int v;
        return v;
    }
    static u32& present() {
        static u32 v;
        return v;
    }
    static u32& aimed_from_x() {
        static u32 v;
        return v;
    }
};
// Random numbers from the test's list, 1 once it runs out.
inline void random(SH2Context& c) {
    Draws::made()++;
    u32 v = 1;
    if (!Draws::next().empty()) {
        v = Draws::next().front();
        Draws::next().pop_front();
    }
    c.r[0] = v;
    rts(c);
}
inline void remainder(SH2Context& c) {
    if (c.r[0] == 0) {
        put32(kRuntimeError, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = c.r[1] % c.r[0];
    }
    rts(c);
}
inline void kind_count(SH2Context& c) {
    c.r[0] = Draws::present();
    rts(c);
}
inline void int_to_fixed(SH2Context& c) {
    c.r[0] = c.r[4] << 16;
    rts(c);
}
// The direction to the player: 0x7000, noting where the child stood.
inline void aim(SH2Context& c) {
    Draws::aimed_from_x() = get32(c.r[4] + 36);
    c.r[0] = 0x7000;
    rts(c);
}

class SpawnerTest : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        stand_in(helper_callee::kRandom, random);
        stand_in(motion_callee::kRemainder, remainder);
        stand_in(motion_callee::kKindCount, kind_count);
        stand_in(motion_callee::kIntToFixed, int_to_fixed);
        stand_in(motion_callee::kPlayerDirection, aim);
        Draws::next().clear();
        Draws::made() = 0;
        Draws::present() = 0;
        put_bytes(kSpawner, {kSpawnerKind, 0, 1, 0});
        put16(kSpawner + spawner_slot::kChildFirstSlot, kFirstChild);
        put16(kSpawner + spawner_slot::kChildSlotCount, 4);
    }
    // A spawn entry at `at`.
    void entry(u32 at, i16 x, i16 y, i16 z, u16 direction, u16 param, u16 param2) {
        put32(at, kChildHandler);
        put_words(at + 4, {u16(x), u16(y), u16(z), direction, param, param2});
    }
};

} // namespace spawner_test
