// Shared set-up for the scene objects' tests: stand-ins that note each call
// with its return address and answer from a queue of results per callee (the
// callee's last answer once the queue runs dry), and a frame step that runs
// the handler as the object runner does.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {

struct SceneCall {
    u32 address, r4, r5, r6, r7, pr;
    u32 extra; // the long at the stack pointer
};
inline std::vector<SceneCall>& scene_log() {
    static std::vector<SceneCall> l;
    return l;
}
inline std::map<u32, std::deque<u32>>& scene_answers() {
    static std::map<u32, std::deque<u32>> a;
    return a;
}
// Run after the call is noted and before r0 is set: a stand-in's effect.
inline std::map<u32, void (*)(SH2Context&)>& scene_effects() {
    static std::map<u32, void (*)(SH2Context&)> e;
    return e;
}

template <u32 A> void scene_recorder(SH2Context& c) {
    scene_log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], c.pr, get32(c.r[15])});
    if (auto e = scene_effects().find(A); e != scene_effects().end()) e->second(c);
    std::deque<u32>& q = scene_answers()[A];
    c.r[0] = q.empty() ? 0 : q.front();
    if (q.size() > 1) q.pop_front();
    rts(c);
}

class SceneTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        scene_log().clear();
        scene_answers().clear();
        scene_effects().clear();
    }
    template <u32 A> void note(std::initializer_list<u32> answers = {}) {
        stand_in(A, scene_recorder<A>);
        answer(A, answers);
    }
    void answer(u32 address, std::initializer_list<u32> answers) { scene_answers()[address] = answers; }
    void step(SH2Fn fn, u32 slot) {
        scene_log().clear();
        run(fn, slot);
    }
    std::vector<u32> callees() const {
        std::vector<u32> out;
        for (const SceneCall& c : scene_log())
            out.push_back(c.address);
        return out;
    }
    std::vector<SceneCall> calls_of(u32 address) const {
        std::vector<SceneCall> out;
        for (const SceneCall& c : scene_log())
            if (c.address == address) out.push_back(c);
        return out;
    }
    size_t count(u32 address) const { return calls_of(address).size(); }
};

} // namespace stg_e_test
