// Shared set-up for the stage 1 overlay's routine tests: the arcade machine
// with ARCADE_1 active beside STV, and recording stand-ins for the callees,
// each handing back results the test queues for it.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace arcade_1_test {
using namespace stv_test;

constexpr u32 kSlot = 0x0607B9C0 + 240 * 192;       // an enemy slot of object_table
constexpr u32 kParentSlot = 0x0607B9C0 + 232 * 192; // its parent
constexpr u32 kRandom = 0x06058176;

inline u32 fx(i32 whole) {
    return u32(whole) << 16;
}
// The game's generator, one step.
inline u32 next_random(u32& seed) {
    return seed = seed * 5 + 0x3573;
}

struct Call {
    u32 address, r4, r5, r6, r7;
    u32 stacked; // the long at r15 when the callee started (a fifth argument)
    bool operator==(const Call&) const = default;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
inline std::map<u32, std::deque<u32>>& queued_results() {
    static std::map<u32, std::deque<u32>> r;
    return r;
}
// Records r4-r7 and the stacked long, and hands back the next queued result,
// 0 once none is left.
template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    std::deque<u32>& q = queued_results()[A];
    c.r[0] = 0;
    if (!q.empty()) {
        c.r[0] = q.front();
        q.pop_front();
    }
    rts(c);
}
// The random number as the main program makes it, logged like the others.
inline void random_stand_in(SH2Context& c) {
    log().push_back({kRandom, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    u32 seed = get32(p_arcade_1::kRandomSeed);
    put32(p_arcade_1::kRandomSeed, next_random(seed));
    c.r[0] = seed;
    rts(c);
}

class Arcade1Test : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        sh2_activate(&p_arcade_1::module);
        log().clear();
        queued_results().clear();
        stand_in(kRandom, random_stand_in);
    }
    template <u32 A> void record() { stand_in(A, recorder<A>); }
    void queue(u32 address, std::initializer_list<u32> values) {
        for (u32 v : values)
            queued_results()[address].push_back(v);
    }
    std::vector<u32> order() const {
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
    // Runs the routine as its caller does and checks the frame it must leave.
    void run_frame(SH2Fn fn, u32 r4) {
        mark_saved();
        ctx.r[4] = r4;
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.pr, kReturn);
    }
};

} // namespace arcade_1_test
