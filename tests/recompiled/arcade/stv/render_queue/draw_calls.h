// Stand-ins for the VDP1 library's command writers that record each call's
// arguments and the vertex words they were handed, for the draw routines' tests.
#pragma once
#include <array>
#include <vector>

#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {

// One writer call: r4-r7, the first stack long, and up to four vertices read
// through the vertex address (the second stack long for sprites, r7 for lines).
struct DrawCall {
    u32 writer, level, control, mode, colour, first;
    std::array<u16, 8> v;
    bool operator==(const DrawCall&) const = default;
};
inline std::vector<DrawCall> g_draws;

template <u32 Writer, u32 Words, bool Sprite> void draw_call_stand_in(SH2Context& ctx) {
    const u32* r = ctx.r;
    DrawCall c{Writer, r[4], r[5], r[6], r[7], ld32(r[15]), {}};
    const u32 at = Sprite ? ld32(r[15] + 4) : r[7];
    for (u32 k = 0; k < Words; k++)
        c.v[k] = u16(ld16(at + 2 * k));
    g_draws.push_back(c);
    rts(ctx);
}

class DrawTest : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_draws.clear();
        stand_in(rq::kNormalSprite, draw_call_stand_in<rq::kNormalSprite, 2, true>);
        stand_in(rq::kScaledSprite, draw_call_stand_in<rq::kScaledSprite, 4, true>);
        stand_in(rq::kDistortedSprite, draw_call_stand_in<rq::kDistortedSprite, 8, true>);
        stand_in(rq::kLine, draw_call_stand_in<rq::kLine, 4, false>);
        stand_in(rq::kPolyline, draw_call_stand_in<rq::kPolyline, 8, false>);
        stand_in(rq::kPolygon, draw_call_stand_in<rq::kPolygon, 8, false>);
    }
    // Record kRecord with part list `list` as its pattern 1.
    void parts(u32 list, std::initializer_list<u16> words) {
        constexpr u32 kTable = 0x06071000;
        put32(kRecord + rq::sprite::kPatternTable, kTable - 4);
        put16(kRecord + rq::sprite::kPattern, 2);
        put32(kTable, list);
        put_words(list, words);
    }
};

} // namespace stv_test
