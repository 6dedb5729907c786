// Set-up for the riding parts, the carrier and the part drawers: a parent
// and a part slot, the run-time shift stood in, direction factors and
// animation scripts written where the routines read them.
#pragma once
#include <map>

#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {

namespace part = p_stv::enemies_f::part;
namespace run = p_stv::enemies_f::run;

constexpr u32 kShift = p_stv::kit_entry::kShiftLeft;
constexpr u32 kOutOfView = p_stv::kit_entry::kOutOfView;
const u32 kParent = enemies_test::slot(30);
const u32 kPart = enemies_test::slot(31);
constexpr u32 kRun = 0x060B799C; // the first shot_lists pool

inline void shift_stand_in(SH2Context& ctx) {
    g_calls.push_back({kShift, ctx.r[0], ctx.r[1], 0});
    ctx.r[0] = ctx.r[1] < 32 ? ctx.r[0] << ctx.r[1] : 0;
    rts(ctx);
}

// Answers by target, each in turn; 0 once used up.
inline std::map<u32, std::deque<u32>> g_by_target;
template <u32 Target> void per_target(SH2Context& ctx) {
    log_call(Target, ctx);
    auto& q = g_by_target[Target];
    ctx.r[0] = 0;
    if (!q.empty()) {
        ctx.r[0] = q.front();
        q.pop_front();
    }
    rts(ctx);
}

class PartsTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_by_target.clear();
        stand_in(kShift, shift_stand_in);
        put16(p_stv::render_queue::kDisplayListCount, 0);
    }
    // Factors (x, y) of one direction.
    static void factors(u32 direction, i16 x, i16 y) {
        put16(p_stv::kDirectionXTable + 2 * direction, u16(x));
        put16(p_stv::kDirectionYTable + 2 * direction, u16(y));
    }
    // Script entries: pattern word, duration byte, flags byte.
    struct Step {
        u16 pattern;
        u8 duration, flags;
    };
    static void script(u32 at, std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            put16(at, s.pattern);
            put8(at + 2, s.duration);
            put8(at + 3, s.flags);
            at += 4;
        }
    }
    static u32 listed() { return get16(p_stv::render_queue::kDisplayListCount); }
    static u32 listed_at(u32 i) { return get32(p_stv::render_queue::kDisplayList + 4 * i); }
    // The parent present with kind 0x40 and the part linked to it.
    static void link(u32 part_slot = kPart) {
        put8(kParent, 0x40);
        put32(part_slot + part::kParent, kParent);
        put8(part_slot + part::kSerial, 0x40);
    }
};

} // namespace kit_test
