// The random numbers in place of the game's, for the stage's object tests:
// each call takes the next of the values the test queued, 0 once they ran out.
#pragma once
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
// Each test file keeps its own queue.
namespace {

constexpr u32 kRandom = 0x0605B91E;

struct Randoms {
    static std::vector<u32>& next() {
        static std::vector<u32> v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kRandom, 0, 0, 0, 0, 0});
        c.r[0] = next().empty() ? 0 : next().front();
        if (!next().empty()) next().erase(next().begin());
        rts(c);
    }
};

} // namespace
} // namespace stg_e_test
