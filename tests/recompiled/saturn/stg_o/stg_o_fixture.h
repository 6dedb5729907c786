// Shared set-up for the stage 3 overlay's routine tests: the enemy-part test
// machine with STG_O active, a parent slot, a camera the objects lie in front
// of, made-up direction tables, and the run that checks the frame a handler
// must leave.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_o_test {
using namespace enemies_test;
using namespace p_stg_o::o_slot;

constexpr u32 kObj = slot_at(230);
constexpr u32 kMount = slot_at(229);
constexpr u32 kPlayerPresent = 0x060C5540;  // bytes, players 1 and 2
constexpr u32 kPlayerPosition = 0x060C554C; // x, y, z longs, 12 bytes a player

inline u32 fx(i32 whole) {
    return u32(whole) << 16;
}
// Made-up direction factors, distinct at every index. The y table starts a
// quarter turn into the x table, so one run of 320 words holds both.
inline i32 made_up_factor(u32 j) {
    return i32(j) * 3 - 500;
}
inline i32 made_up_x(u32 i) {
    return made_up_factor(i);
}
inline i32 made_up_y(u32 i) {
    return made_up_factor(i + 64);
}

// Calls of a stand-in, in order: its address, argument registers and the
// long on top of the caller's stack.
struct Call {
    u32 address, r4, r5, r6, r7, stacked;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
// A stand-in that records its call and answers a set value.
template <u32 Address> struct Answer {
    static u32& value() {
        static u32 v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
        c.r[0] = value();
        rts(c);
    }
};

class StgOTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_o::module);
        log().clear();
        for (u32 j = 0; j < 320; j++)
            put16(kDirectionXTable + 2 * j, u32(made_up_factor(j)));
        put_vec(kCameraPosition, 0, 0, 0x1000000);
        put_bytes(kMount, {0x99});
        put_vec(kMount + kX, fx(10), fx(20), fx(30));
        put16(kMount + kDurability, 5);
        put32(kObj + kParent, kMount);
        put_bytes(kObj + kParentKind, {0x99});
    }
    // Runs the handler as the object runner does and checks the frame it leaves.
    void run_handler(SH2Fn fn, u32 slot = kObj) {
        mark_saved();
        ctx.r[4] = slot;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

} // namespace stg_o_test
