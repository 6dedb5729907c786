// Shared set-up for the stage 5 overlay's routine tests: the MNK machine with
// STG_S active, and a recording stand-in for any callee the test names.
#pragma once
#include <map>
#include <vector>

#include "recompiled/saturn/stg_s/stg_s.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_s_test {
using namespace mnk_test;

constexpr u32 kSlot = 0x0607DEF8 + 230 * 192; // an enemy slot of object_table
constexpr u32 kParentSlot = 0x0607DEF8 + 229 * 192;
constexpr u32 kRandomSeed = 0x0607AD6C;

inline u32 fx(i32 whole) {
    return u32(whole) << 16;
}
inline u32 next_random(u32& seed) {
    return seed = seed * 5 + 0x3573;
}

struct Call {
    u32 address, r4, r5, r6, r7;
    u32 extra; // the long at the stack pointer: a pushed argument
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
// What the recording stand-in at an address returns in r0.
inline std::vector<std::pair<u32, u32>>& results() {
    static std::vector<std::pair<u32, u32>> r;
    return r;
}

template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = 0;
    for (auto& [address, value] : results())
        if (address == A) c.r[0] = value;
    rts(c);
}

class StgSTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_s::module);
        log().clear();
        results().clear();
    }
    template <u32 A> void record(u32 result = 0) {
        stand_in(A, recorder<A>);
        returns(A, result);
    }
    void returns(u32 address, u32 value) {
        for (auto& r : results())
            if (r.first == address) {
                r.second = value;
                return;
            }
        results().push_back({address, value});
    }
    // Runs the routine as its caller does and checks the frame it must leave.
    void run(SH2Fn fn, u32 r4 = kSlot) {
        mark_saved();
        ctx.r[4] = r4;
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

} // namespace stg_s_test
