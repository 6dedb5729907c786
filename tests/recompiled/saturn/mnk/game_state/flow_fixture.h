// Set-up for the tests of the game flow: the game-state routines' memory and
// the stand-ins for the library routines they reach by address.
#pragma once
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "tests/recompiled/saturn/mnk/game_state/stream_fixture.h"

namespace game_state_test {
namespace flow = p_mnk::flow;
namespace via = p_mnk::flow::via;

// One colour-offset or fade call: set, mask or wait, and the three values or
// the length and the two triples.
struct ColourCall {
    u32 address, r4, r5, r6, r7, fifth;
    bool operator==(const ColourCall&) const = default;
};

class FlowTest : public StreamTest {
  protected:
    void SetUp() override {
        StreamTest::SetUp();
        stub<via::kAbs>([](SH2Context& c) { c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : u32(-i32(c.r[4])); });
        stub<via::kUnsignedDivide>([](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : c.r[1] / c.r[0]; });
        stub<via::kUnsignedRemainder>([](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0]; });
        stub<via::kRemainder>(
            [](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) % i32(c.r[0])); });
        stubs<via::kColourOffset, via::kColourFade, via::kSoundRequest, via::kPrepareShip,
              via::kClearShotCounter, via::kStatusMessage, via::kDrainSoundQueue>();
    }
    std::vector<ColourCall> colour_calls() const {
        std::vector<ColourCall> out;
        for (const Call& c : g_calls)
            if (c.address == via::kColourOffset || c.address == via::kColourFade)
                out.push_back({c.address, c.r4, c.r5, c.r6, c.r7, c.stack[0]});
        return out;
    }
};

inline ColourCall offset(u32 set, u32 mask, u32 r, u32 g, u32 b) {
    return {via::kColourOffset, set, mask, r, g, b};
}
inline ColourCall fade(u32 set, u32 length, u32 from, u32 to) {
    return {via::kColourFade, set, 1, length, from, to};
}

} // namespace game_state_test
