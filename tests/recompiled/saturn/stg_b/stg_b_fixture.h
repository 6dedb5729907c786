// Shared set-up for the stage 1 overlay's routine tests: the MNK machine
// with STG_B active, and stand-ins that record the calls of the library
// routines the overlay reaches by address.
#pragma once
#include <vector>

#include "recompiled/saturn/stg_b/stg_b.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_b_test {
using namespace mnk_test;

constexpr u32 kSlot = 0x0607DEF8 + 230 * 192; // an enemy slot of object_table
constexpr u32 kParentSlot = 0x0607DEF8 + 229 * 192;
constexpr u32 kRun = 0x060BF44C + 8 * 96; // its run in the first shot_lists pool
constexpr u32 kLinked = 0x060A0000;       // its linked_entry_table entry
constexpr u32 kRandomSeed = 0x0607AD6C;

inline u32 child(u32 k) {
    return kRun + 96 * k;
}
inline u32 fx(i32 whole) {
    return u32(whole) << 16;
}
// The game's generator, one step: what the main program's routine returns.
inline u32 next_random(u32& seed) {
    return seed = seed * 5 + 0x3573;
}

struct Call {
    u32 address, r4, r5, r6, r7;
    u32 extra; // a pushed argument, or what the callee saw of memory
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}

namespace stand_ins {
inline void divide(SH2Context& c) {
    log().push_back({p_stg_b::stg_b_callee::kDivide, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}
inline void remainder(SH2Context& c) {
    log().push_back({p_stg_b::stg_b_callee::kRemainder, c.r[1], c.r[0], 0, 0, 0});
    c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}
// The child placement: records the part's angle word as it stood at the call.
inline void place_child(SH2Context& c) {
    log().push_back({p_stg_b::stg_b_callee::kPlaceChild, c.r[4], c.r[5], c.r[6], c.r[7], get16(c.r[5] + 78)});
    rts(c);
}
} // namespace stand_ins

class StgBTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_b::module);
        log().clear();
        stand_in(p_stg_b::stg_b_callee::kDivide, stand_ins::divide);
        stand_in(p_stg_b::stg_b_callee::kRemainder, stand_ins::remainder);
        stand_in(p_stg_b::stg_b_callee::kPlaceChild, stand_ins::place_child);
        put32(kSlot + 188, kRun);
        put32(kSlot + 160, kLinked);
        put32(kSlot + 8, kParentSlot);
    }
    // Runs the routine as its caller does and checks the frame it must leave.
    void run(SH2Fn fn) {
        mark_saved();
        ctx.r[4] = kSlot;
        ctx.macl = 0x5A5A1234;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

} // namespace stg_b_test
