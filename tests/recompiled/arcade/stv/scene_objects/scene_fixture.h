// Set-up for the scene tests: callees stood in by recorders that log each
// call with r4-r7 and the long on top of the stack, answer r0 from a queue
// per address and may act on memory, and object slots to run handlers on.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace scene_test {
using namespace stv_test;
using namespace p_stv::scene_objects;

struct Call {
    u32 address, r4, r5, r6, r7, top;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline std::map<u32, std::vector<u32>> g_answers;
inline std::map<u32, std::function<void(SH2Context&)>> g_actions;

template <u32 A>
void recorder(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({A, r[4], r[5], r[6], r[7], ld32(r[15])});
    auto& q = g_answers[A];
    r[0] = 0;
    if (!q.empty()) {
        r[0] = q.front();
        if (q.size() > 1) q.erase(q.begin());
    }
    if (auto a = g_actions.find(A); a != g_actions.end()) a->second(ctx);
    rts(ctx);
}

constexpr u32 kObjectTable = 0x0607B9C0, kSlotSize = 192;
inline u32 slot_at(u32 index) {
    return kObjectTable + kSlotSize * index;
}

class SceneTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_answers.clear();
        g_actions.clear();
    }
    template <u32... A>
    void record() {
        (stand_in(A, recorder<A>), ...);
    }
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // A handler run on slot s as the object runner calls it.
    void handle(SH2Fn handler, u32 s) {
        ctx.r[4] = s;
        run(handler);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

} // namespace scene_test
