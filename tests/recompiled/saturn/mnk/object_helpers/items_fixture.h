// Shared set-up for the tests of the shot pools, shadows, object graphics
// and items: the helper tests' library stand-ins, plus recording stand-ins
// for the routines of other subsystems that the item objects reach by
// address (each logs its call, may run a small effect and returns a queued
// r0).
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace items_test {
using namespace helpers_test;

struct Call {
    u32 at;
    u32 r4, r5, r6, r7;
};
inline std::vector<Call> g_log;
inline std::map<u32, std::deque<u32>> g_queued;
inline std::map<u32, u32> g_fixed;
inline std::map<u32, std::function<void(SH2Context&)>> g_effect;

template <u32 A> void recorder(SH2Context& c) {
    g_log.push_back({A, c.r[4], c.r[5], c.r[6], c.r[7]});
    if (auto e = g_effect.find(A); e != g_effect.end()) e->second(c);
    if (auto& q = g_queued[A]; !q.empty()) {
        c.r[0] = q.front();
        q.pop_front();
    } else if (auto f = g_fixed.find(A); f != g_fixed.end()) {
        c.r[0] = f->second;
    }
    rts(c);
}

constexpr u32 slot_address(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}

class ItemTest : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        g_log.clear();
        g_queued.clear();
        g_fixed.clear();
        g_effect.clear();
    }
    template <u32... A> void record() { (stand_in(A, recorder<A>), ...); }
    void queue(u32 at, std::initializer_list<u32> r0s) {
        for (u32 v : r0s)
            g_queued[at].push_back(v);
    }
    void always(u32 at, u32 r0) { g_fixed[at] = r0; }
    void effect(u32 at, std::function<void(SH2Context&)> fn) { g_effect[at] = std::move(fn); }
    std::vector<Call> calls_to(u32 at) const {
        std::vector<Call> v;
        for (const Call& c : g_log)
            if (c.at == at) v.push_back(c);
        return v;
    }
    std::vector<u32> order() const {
        std::vector<u32> v;
        for (const Call& c : g_log)
            v.push_back(c.at);
        return v;
    }
    static void seed(u32 v) { put32(0x0607AD6C, v); }
    // The value the next random draw returns from seed s.
    static u32 next_random(u32 s) { return s * 5 + 0x3573; }
};

} // namespace items_test
