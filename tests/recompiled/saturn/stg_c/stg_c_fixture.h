// Shared set-up for the stage 4 overlay's routine tests: the MNK machine with
// STG_C active, and a log that the stand-ins of the callees write.
#pragma once
#include <map>
#include <vector>

#include "recompiled/saturn/stg_c/stg_c.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_c_test {
using namespace mnk_test;

constexpr u32 kSlot = 0x0607DEF8 + 230 * 192; // an enemy slot of object_table
constexpr u32 kParentSlot = 0x0607DEF8 + 229 * 192;
constexpr u32 kControllerSlot = 0x0607DEF8 + 228 * 192;
constexpr u32 kRun = 0x060BF44C + 8 * 96; // a run of shot_lists records
constexpr u32 kRandomSeed = 0x0607AD6C;

inline u32 record(u32 k) {
    return kRun + 96 * k;
}
// The game's generator, one step: what the main program's routine returns.
inline u32 next_random(u32& seed) {
    return seed = seed * 5 + 0x3573;
}
inline void put8(u32 a, u32 v) {
    put_bytes(a, {u8(v)});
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
// The answer the next recording stand-in gives in r0.
inline u32& answer() {
    static u32 a;
    return a;
}
// Answers by callee address, for the callees that answer otherwise.
inline std::map<u32, u32>& answers() {
    static std::map<u32, u32> a;
    return a;
}
// Records its call with the long at the stack top, answers answer() or
// its own entry of answers().
template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    const auto own = answers().find(A);
    c.r[0] = own != answers().end() ? own->second : answer();
    rts(c);
}

class StgCTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_c::module);
        log().clear();
        answer() = 0;
        answers().clear();
        put32(kSlot + 8, kParentSlot);
        put32(kParentSlot + 8, kControllerSlot);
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
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
};

} // namespace stg_c_test
