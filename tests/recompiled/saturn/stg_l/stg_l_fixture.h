// Shared set-up for the stage 6 overlay's routine tests: the MNK machine with
// STG_L active, an object slot with its parent, and stand-ins that record the
// calls of the main-program routines the handlers reach.
#pragma once
#include <vector>

#include "recompiled/saturn/stg_l/stg_l.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_l_test {
using namespace mnk_test;
using namespace p_stg_l::l_slot;

constexpr u32 slot_at(u32 index) {
    return p_mnk::kObjectTable + index * p_mnk::kObjectSlotSize;
}
constexpr u32 kObj = slot_at(230);
constexpr u32 kParentSlot = slot_at(229);
constexpr u32 kRandomSeed = 0x0607AD6C;

inline u32 fx(i32 whole) {
    return u32(whole) << 16;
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

class StgLTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_l::module);
        log().clear();
    }
    // Runs the routine as its caller does and checks the frame it must leave.
    void run(SH2Fn fn, u32 r4 = kObj) {
        mark_saved();
        ctx.r[4] = r4;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    std::vector<u32> addresses() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
};

} // namespace stg_l_test
