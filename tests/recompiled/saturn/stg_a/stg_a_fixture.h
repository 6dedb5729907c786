// Shared set-up for the stage 2 overlay's routine tests: the MNK machine with
// STG_A active, and stand-ins that record the calls of the main program's
// routines and hand back results queued by the test.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/saturn/stg_a/stg_a.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stg_a_test {
using namespace mnk_test;

constexpr u32 kSlot = 0x0607DEF8 + 230 * 192; // an enemy slot of object_table
constexpr u32 kParentSlot = 0x0607DEF8 + 229 * 192;
constexpr u32 kChildSlot = 0x0607DEF8 + 300 * 192;
constexpr u32 kRandomSeed = 0x0607AD6C;

inline u32 fx(i32 whole) {
    return u32(whole) << 16;
}
// The game's generator, one step: what the main program's routine returns.
inline u32 next_random(u32& seed) {
    return seed = seed * 5 + 0x3573;
}

struct Call {
    u32 address, r4, r5, r6, r7;
    u32 stack; // the long at the stack pointer when the call was made
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
// Results the stand-ins return, per callee address, in call order; 0 once used up.
inline std::map<u32, std::deque<u32>>& results() {
    static std::map<u32, std::deque<u32>> r;
    return r;
}

// A recording stand-in for the routine at address A.
template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    std::deque<u32>& queued = results()[A];
    c.r[0] = 0;
    if (!queued.empty()) {
        c.r[0] = queued.front();
        queued.pop_front();
    }
    rts(c);
}

class StgATest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_stg_a::module);
        log().clear();
        results().clear();
    }
    template <u32 A> void record() { stand_in(A, recorder<A>); }
    void queue(u32 address, std::initializer_list<u32> values) {
        for (u32 v : values)
            results()[address].push_back(v);
    }
    // Runs the routine as the object table runner does and checks the frame it must leave.
    // MACL is checked for the routines that save it.
    void run(SH2Fn fn, bool keeps_macl = false) {
        mark_saved();
        ctx.r[4] = kSlot;
        ctx.macl = 0x5A5A1234;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
        if (keeps_macl) {
            EXPECT_EQ(ctx.macl, 0x5A5A1234u);
        }
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : log())
            out.push_back(c.address);
        return out;
    }
    // A linked child on the parent slot: kind bytes equal, offsets given.
    void link(u32 slot, u32 parent, u8 kind, i32 ox, i32 oy, i32 oz) {
        put32(slot + 8, parent);
        put_bytes(parent, {kind});
        put_bytes(slot + 0x99, {kind});
        put32(slot + 76, fx(ox));
        put32(slot + 80, fx(oy));
        put32(slot + 84, fx(oz));
    }
};

} // namespace stg_a_test
