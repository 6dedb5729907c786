// Stand-ins the stage's object tests share: a callee that answers with the
// values a test queued, in turn and 0 once they ran out, and the game's
// limit of a value to plus or minus a bound.
#pragma once
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
// Each test file keeps its own queues.
namespace {

template <u32 Address> struct Queued {
    static std::vector<u32>& next() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({Address, 0, 0, 0, 0, 0});
        c.r[0] = next().empty() ? 0 : next().front();
        if (!next().empty()) next().erase(next().begin());
        rts(c);
    }
};

template <u32 Address> void limit_to_bound(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], 0, 0, 0});
    const i32 v = i32(c.r[4]), l = i32(c.r[5]);
    c.r[0] = u32(v > l ? l : v < -l ? -l : v);
    rts(c);
}

} // namespace
} // namespace stg_l_test
