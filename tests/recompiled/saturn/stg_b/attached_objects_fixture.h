// Recording stand-ins for the main program's routines that the stage 1
// overlay's layer-hung objects and animators call, with results the test
// queues per routine.
#pragma once
#include <deque>
#include <map>

#include "recompiled/saturn/stg_b/attached_objects.h"
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {

inline std::map<u32, std::deque<u32>>& queued_results() {
    static std::map<u32, std::deque<u32>> r;
    return r;
}
// Records r4-r7 and hands back the next queued result, 0 once none is left.
template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    std::deque<u32>& q = queued_results()[A];
    c.r[0] = 0;
    if (!q.empty()) {
        c.r[0] = q.front();
        q.pop_front();
    }
    rts(c);
}

class AttachedObjectsTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        queued_results().clear();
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
};

} // namespace stg_b_test
